#pragma once
#include <string>

// Writes the sample cast's binary files under `root`: the faces of every face set (six per
// stem in each of the four face folders), the group plates, one standing picture (zpx) per
// character and the skill files. 0, or 1 when a file cannot be written or a plate's lettering
// cannot be rendered.
int WriteSampleCast(const std::string& root);
