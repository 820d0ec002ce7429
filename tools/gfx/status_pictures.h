#pragma once
#include <string>

// The pictures of the status pages, the trust ranking and the personal statistics under `root`:
// the lists "kojin", "sinrai", "jyun" and "status_yaku" whole, and entries added to "status",
// "taikai", "koumoku" and "common" (their other entries kept). Runs after the other writers of
// those lists. 0, or 1 when a file cannot be written.
int WriteStatusPictures(const std::string& root);
