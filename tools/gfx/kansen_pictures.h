#pragma once
#include <string>

// Writes the watching table's own "kansen" pictures under `root`: 0 the band separator, the
// captions 1-10, 17 and 18, the control buttons 11-16 (pause, fast speed, skip; off and on), in
// place of the list's first entries (the dialog entries from 19 on are kept). 0, or 1 when a
// file cannot be written.
int WriteKansenPictures(const std::string& root);
