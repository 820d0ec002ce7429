#pragma once
#include <string>

// Writes the 27 tracks of the music gallery under `root` (kelo/sound/bgm/track01.wav to
// track27.wav): short looping pieces, each in a key, tempo and mood of its own. Files are
// rewritten only when they change. 0, or 1 when a file cannot be written.
int WriteGalleryMusic(const std::string& root);
