#pragma once
#include <string>

// Writes the sample tree's pictures under `root`: a 640x480 background, the cursor picture
// "kelo/interface/common/ic.bmp" keyed on green, a zpx picture with alpha, a sprite sheet with its
// definition file and a picture-set list naming them. 0, or 1 when a file cannot be written.
int WriteSamplePictures(const std::string& root);
