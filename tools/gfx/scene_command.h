#pragma once
// gfx scene: one scene of the game started by itself, headless, in the current data tree.
#include <string>
#include <vector>

// gfx scene N OUT.bmp [--frames K] [--click X,Y@F ...]: the application started straight at scene
// N with the parameter words and play state its caller in a new free-play run gives, K frames run
// (60 by default) with left clicks at X,Y in frame F, the last frame written as a BMP. Prints the
// scene's name; 0 done, 3 for a scene not built yet (its placeholder ran), 2 bad arguments, 1 a
// failure (no data tree, the picture not written).
int SceneCommand(const std::vector<std::string>& args);
