#pragma once
#include <string>

// Writes the playing table's picture sets under `root` (lists "hai", "hai_button", "kazu",
// "kekka", "syaku", "siji", "bg" in kelo/interface/cfg/, their pictures, and the felt tables
// kelo/interface/taku/taku01-03.bmp with their "b" variants). 0, or 1 when a file cannot be written.
int WriteTablePictures(const std::string& root);
