#pragma once
#include <string>

// Writes the game screens' pictures and their interface lists under `root`: the title set, the
// dialogs' "kakunin", "common" and "kansen" sets, the menu background's tiles and rule masks, the
// pointing-hand cursor, and an empty list for every other interface set that has none yet.
// Lettering is rendered with the game's fonts. 0, or 1 when a file cannot be written.
int WriteGamePictures(const std::string& root);
