#pragma once
#include <string>

// The story calendar's pictures under `root` that the caption card ("telop") lacks: the Sunday
// of the date caption (entry 35, weekday 7), the list's other entries kept. Runs after the
// caption card's writer. 0, or 1 when a file cannot be written.
int WriteCalendarPictures(const std::string& root);
