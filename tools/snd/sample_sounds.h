#pragma once
#include <string>

// Writes the sample tree's sounds under `root` (kelo/sound/...): effects, two pieces of music
// and, when the lame encoder is installed, an MP3. Files are rewritten only when they change.
// 0, or 1 when a file cannot be written.
int WriteSampleSounds(const std::string& root);
