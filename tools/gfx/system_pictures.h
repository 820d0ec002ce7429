#pragma once
#include <string>

// Writes the pictures of the save screen ("save", "menu" 112-123), the data slot list ("data",
// "kazu" 47-52) and the settings ("settei"), and their captions ("koumoku" 11-13, 26, 29) under
// `root`, keeping the other entries of the shared lists. 0, or 1 when a file cannot be written.
int WriteSystemPictures(const std::string& root);
