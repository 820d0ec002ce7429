#pragma once
#include <string>

// Writes the galleries' pictures under `root`: the event pictures and their list
// (kelo/cfg/bg_define.txt), the event-picture gallery's set (cgkansho2), the recollection
// gallery's set (Kaisou2) and the music gallery's set (music2). The event pictures are drawn
// from the club's backgrounds and the cast's standing pictures already in the tree. 0, or 1
// when a file cannot be written or read.
int WriteGalleryPictures(const std::string& root);
