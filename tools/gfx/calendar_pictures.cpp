// The story calendar's pictures: the date caption's Sunday.
#include "calendar_pictures.h"

#include <filesystem>
#include <string>
#include <vector>

#include "sample_files.h"
#include "sample_painter.h"

namespace fs = std::filesystem;

int WriteCalendarPictures(const std::string& root_text) {
    using namespace sample_files;
    using namespace sample_painter;
    const fs::path root = root_text;
    const fs::path list = root / "kelo/interface/cfg/telop.txt";
    std::vector<std::string> lines = ReadList(list);
    if (lines.empty()) return 1;
    // Lettered as the other weekdays of the caption, in the red of a calendar's holiday.
    const Mask m = TextMask("日曜日", 34, 0, true);
    const int pad = 4;
    Image sunday(m.w + 2 * pad, m.h + 2 * pad, {0, 0, 0}, 0);
    Letter(sunday, m, pad, pad, {255, 236, 232}, {250, 150, 140}, 3, {40, 10, 16}, 2);
    const std::string name = "kelo/interface/telop/sun.bmp";
    if (!WriteBmp(root / name, sunday)) return 1;
    SetEntry(lines, 35, name, name);
    return WriteList(list, lines) ? 0 : 1;
}
