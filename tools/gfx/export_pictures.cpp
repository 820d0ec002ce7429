// The export and import screens' pictures, drawn by program with lettering in the IPA fonts.
#include "export_pictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "sample_files.h"
#include "sample_painter.h"

namespace fs = std::filesystem;

namespace {

using namespace sample_painter;
using namespace sample_files;

const Rgb kNavy = {16, 22, 56};
const Rgb kGold = {230, 190, 70};
const Rgb kWhite = {255, 255, 255};
const char kSpare[] = "kelo/interface/menu/spare.bmp";

// Entry n of a list := name, unless another writer already put a picture there.
void SetIfFree(std::vector<std::string>& lines, int n, const std::string& name) {
    int k = -1;
    for (const std::string& l : lines) {
        if (l.empty() || l.rfind("//", 0) == 0) continue;
        if (++k == n) {
            if (l.find("spare") == std::string::npos) return;
            break;
        }
    }
    SetEntry(lines, n, name, kSpare);
}

std::vector<std::string> Extend(const fs::path& p, const char* comment) {
    std::vector<std::string> lines = ReadList(p);
    bool any = false;
    for (const std::string& l : lines) any = any || (!l.empty() && l.rfind("//", 0) != 0);
    if (!any) lines = {comment};
    return lines;
}

// A list frame: a title band above six rows of 20 pixels, 32 apart.
Image ListFrame() {
    Image img(288, 248, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 288, 248, 12, {8, 10, 30}, 200);
    img.RoundRect(2, 2, 286, 246, 11, {30, 44, 100}, 215);
    img.VGradient(6, 6, 282, 40, {70, 96, 180}, {36, 54, 128});
    img.Fill(14, 42, 274, 44, kGold);
    for (int k = 0; k < 6; ++k) {
        const int y = 48 + 32 * k;
        img.RoundRect(28, y - 2, 236, y + 22, 4, {12, 18, 48}, 170);
    }
    return img;
}

// The mark of a row that is no place.
Image NoPlace() {
    Image img(200, 20, {0, 0, 0}, 0);
    for (int x = 4; x < 196; ++x)
        if ((x / 8) % 2 == 0) img.Fill(x, 9, x + 1, 11, {120, 130, 160}, 200);
    return img;
}

// A kind tab: look 0 under the pointer, 1 at rest, 2 the kind shown.
Image Tab(const std::string& label, int look) {
    Image img(200, 40, {0, 0, 0}, 0);
    const Rgb face = look == 0 ? Rgb{80, 120, 210} : look == 2 ? Rgb{190, 120, 40} : Rgb{40, 64, 150};
    img.RoundRect(0, 0, 200, 40, 10, {10, 12, 30});
    img.RoundRect(2, 2, 198, 38, 9, look == 2 ? Rgb{255, 226, 120} : Rgb{220, 226, 240});
    img.RoundRect(4, 4, 196, 36, 8, face);
    img.VGradient(6, 5, 194, 20, Mix(face, kWhite, 0.3), face);
    const Mask m = TextMask(label, 18, 1, true);
    LetterCentred(img, m, 100, (40 - m.h) / 2, kWhite, {235, 240, 255}, 1, {8, 10, 30});
    return img;
}

Image Shadow(int w, int h, int r) {
    Image img(w, h, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, h, r, {0, 0, 0}, 110);
    return img;
}

// A square arrow button pointing left, right, up or down (0-3); look as the tabs.
Image ArrowButton(int dir, int look) {
    const int s = 32;
    Image img(s, s, {0, 0, 0}, 0);
    img.RoundRect(0, 0, s, s, 7, {10, 12, 30});
    img.RoundRect(2, 2, s - 2, s - 2, 6, look == 2 ? Rgb{255, 226, 120} : Rgb{220, 226, 240});
    img.RoundRect(4, 4, s - 4, s - 4, 5, look == 0 ? Rgb{80, 120, 210} : Rgb{40, 64, 150});
    const double c = s / 2.0, r = s * 0.28;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            double u = x + 0.5 - c, v = y + 0.5 - c;  // v along the arrow, towards its point
            if (dir == 0) std::swap(u, v);
            if (dir == 1) { std::swap(u, v); v = -v; }
            if (dir == 3) v = -v;
            if (v > -r && v < r * 0.7 && std::fabs(u) < (v + r) * 0.75) img.Set(x, y, kWhite);
        }
    return img;
}

// The blinking arrow from the file list to the places, and its shadow.
Image BigArrow(bool shadow) {
    Image img(40, 40, {0, 0, 0}, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const double u = y + 0.5 - 20, v = 20 - (x + 0.5);
            const bool head = v > 2 && v < 18 && std::fabs(u) < (18 - v) * 0.9;
            const bool tail = v <= 2 && v > -18 && std::fabs(u) < 6;
            if (head || tail) img.Set(x, y, shadow ? Rgb{0, 0, 0} : kGold, shadow ? 120 : 255);
        }
    return img;
}

// The title caption of a screen.
Image Caption(const std::string& label) {
    const Mask m = TextMask(label, 28, 1, true);
    const int w = std::max(220, m.w + 56);
    Image img(w, 52, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, 46, 10, {12, 16, 40});
    img.RoundRect(2, 2, w - 2, 44, 9, {32, 48, 110});
    img.VGradient(4, 4, w - 4, 24, {70, 96, 180}, {40, 60, 140});
    img.Fill(14, 46, w - 14, 50, kGold);
    img.Disc(20, 23, 6, kGold);
    Letter(img, m, 36, (46 - m.h) / 2, kWhite, {225, 232, 255}, 2, {8, 10, 30});
    return img;
}

// The result window: a frame for the face at the left and the text beside it.
Image ResultFrame() {
    Image img(464, 160, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 464, 160, 14, {8, 10, 30}, 210);
    img.RoundRect(3, 3, 461, 157, 12, kNavy, 225);
    img.RoundRect(6, 6, 124, 154, 8, kGold, 230);
    img.RoundRect(8, 8, 122, 152, 7, {230, 234, 244}, 240);
    img.Fill(132, 150, 452, 152, kGold, 200);
    return img;
}

}  // namespace

int WriteExportPictures(const std::string& root_text) {
    const fs::path root = root_text;
    const fs::path cfg = root / "kelo/interface/cfg";
    bool ok = true;
    auto put = [&](const std::string& name, const Image& img) {
        ok = ok && WriteZpx(root / name, img);
        return name;
    };

    const std::string rd = "kelo/interface/replay/";
    std::vector<std::string> replay = Extend(cfg / "replay.txt", "// The replay and import screens");
    SetIfFree(replay, 0, put(rd + "list_frame.zpx", ListFrame()));
    SetIfFree(replay, 2, put(rd + "no_place.zpx", NoPlace()));
    for (int look = 0; look < 3; ++look) {
        SetIfFree(replay, 3 + look, put(rd + "tab_chara" + std::to_string(look) + ".zpx", Tab("育成雀士", look)));
        SetIfFree(replay, 6 + look, put(rd + "tab_replay" + std::to_string(look) + ".zpx", Tab("リプレイ", look)));
    }
    SetIfFree(replay, 9, put(rd + "arrow.zpx", BigArrow(false)));
    SetIfFree(replay, 10, put(rd + "arrow_shadow.zpx", BigArrow(true)));
    SetIfFree(replay, 11, put(rd + "tab_shadow.zpx", Shadow(200, 40, 10)));
    ok = ok && WriteList(cfg / "replay.txt", replay);

    // "common": from each base 0, 4, 8, 12 the arrow under the pointer, at rest, pushed, and its
    // shadow, where the entries are free.
    const std::string cd = "kelo/interface/common/";
    std::vector<std::string> common = Extend(cfg / "common.txt", "// Common interface pictures");
    const int dirs[4] = {0, 1, 2, 3};
    const char* names[4] = {"left", "right", "up", "down"};
    for (int a = 0; a < 4; ++a) {
        for (int look = 0; look < 3; ++look)
            SetIfFree(common, 4 * a + look,
                      put(cd + "arrow_" + names[a] + std::to_string(look) + ".zpx", ArrowButton(dirs[a], look)));
        SetIfFree(common, 4 * a + 3, put(cd + "arrow_shadow.zpx", Shadow(32, 32, 7)));
    }
    ok = ok && WriteList(cfg / "common.txt", common);

    std::vector<std::string> koumoku = Extend(cfg / "koumoku.txt", "// Page captions by number");
    SetIfFree(koumoku, 31, put("kelo/interface/koumoku/k31.zpx", Caption("データ追加")));
    ok = ok && WriteList(cfg / "koumoku.txt", koumoku);

    std::vector<std::string> save = Extend(cfg / "save.txt", "// The save and result screens");
    SetIfFree(save, 0, put("kelo/interface/save/result_frame.zpx", ResultFrame()));
    ok = ok && WriteList(cfg / "save.txt", save);
    return ok ? 0 : 1;
}
