#pragma once
// Puts the rule screens, the match host and its screens and the caption card into the scene
// factory's table.
void RegisterMatchScenes();
