#pragma once
#include <string>

// The pictures of the export and import screens under `root`: the import's list frames, row
// marker, kind tabs and blinking arrow ("replay" 0, 2-11), its page arrows ("common" 0-2, 5-6,
// 9-15 where those entries are free), the import's caption ("koumoku" 31) and the export
// result's frame ("save" 0). Entries that another writer filled are kept. 0, or 1 when a file
// cannot be written.
int WriteExportPictures(const std::string& root);
