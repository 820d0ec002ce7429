#pragma once
#include <string>

// Writes the menu screens' pictures under `root`: the "menu" buttons with their labels, the
// "koumoku" page captions and the help bar ("common" 45, the list's other entries kept).
// 0, or 1 when a file cannot be written.
int WriteMenuPictures(const std::string& root);
