#pragma once
#include <string>

// Writes the pictures and interface lists of the rule preset and switch screens ("rsettei",
// "rule", "koumoku/kou46.bmp"), the tournament choice ("taikai", "koumoku"), the caption card
// ("telop"), the match start screen's captions ("taikyoku") and the OK button of "common"
// (pictures 16-18), after the other writers of "koumoku" and "common". 0, or 1 when a file
// cannot be written.
int WriteRulePictures(const std::string& root);
