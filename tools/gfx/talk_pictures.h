#pragma once
#include <string>

// The table talk's pictures under `root`: the tile glyphs named by "kelo/cfg/hai_define.txt"
// (37 drawn tiles in one row) and the "serifu" speech balloons with their list
// "kelo/interface/cfg/serifu.txt". 0, or 1 when a file cannot be written.
int WriteTalkPictures(const std::string& root);

constexpr int kTalkGlyphs = 37;
constexpr const char* kTalkGlyphPicture = "kelo/interface/hai/hai_glyph.bmp";
