#pragma once
#include <string>

// The coaching screens' pictures under `root`: the status panel, gauge, room band, experience
// panel with its large digits, level-up plate and compatibility panel ("status", entries of
// other writers kept) and the four captions ("koumoku" 21, 22, 25, 35). Runs after the other
// writers of those lists. 0, or 1 when a file cannot be written.
int WriteCoachPictures(const std::string& root);
