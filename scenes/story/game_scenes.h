#pragma once
// Fills the scene factory's table with the creators of every game scene: the scenes that are
// built, and the placeholder scene for the others.
void RegisterGameScenes();
// Whether the scene of an id is still the placeholder.
bool IsPlaceholderScene(int id);
