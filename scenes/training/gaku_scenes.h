#pragma once
// Puts the quiz scenes (level choice, lesson, result, question viewer) into the scene factory.
void RegisterQuizScenes();
