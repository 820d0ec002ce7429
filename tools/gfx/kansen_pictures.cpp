#include "kansen_pictures.h"

#include <filesystem>
#include <string>
#include <vector>

#include "sample_files.h"
#include "sample_painter.h"

namespace fs = std::filesystem;

namespace {

using namespace sample_painter;
using namespace sample_files;

// A gold line across the tiles' part of a band.
Image Separator() {
    Image img(456, 5, {0, 0, 0}, 0);
    img.Fill(0, 0, 456, 1, {40, 30, 10});
    img.VGradient(0, 1, 456, 4, {230, 200, 110}, {150, 110, 40});
    img.Fill(0, 4, 456, 5, {40, 30, 10});
    return img;
}

// The caption plate at the top left: what is being watched.
Image Caption(const std::string& text, Rgb base) {
    Image img(196, 36, {0, 0, 0}, 0);
    img.RoundRect(0, 2, 196, 34, 6, {30, 24, 10});
    img.RoundRect(1, 3, 195, 33, 5, {220, 180, 80});
    img.RoundRect(3, 5, 193, 31, 4, Mix(base, {0, 0, 0}, 0.2));
    img.VGradient(4, 6, 192, 18, Mix(base, {255, 255, 255}, 0.25), base);
    const Mask small = TextMask("観戦", 11, 1, true);
    Letter(img, small, 10, 12, {255, 230, 150}, {230, 190, 90});
    const Mask m = TextMask(text, 17, 1, true);
    LetterCentred(img, m, 112, (36 - m.h) / 2, {255, 255, 255}, {225, 230, 245}, 1, {20, 20, 40});
    return img;
}

// A control button: 0 pause (two bars), 1 fast speed (two arrows), 2 skip (arrow and bar); on
// when its toggle is on.
Image Control(int kind, bool on) {
    Image img(36, 36, {0, 0, 0}, 0);
    const Rgb base = on ? Rgb{230, 150, 40} : Rgb{50, 70, 130};
    img.RoundRect(0, 0, 36, 36, 8, {15, 15, 25});
    img.VGradient(2, 2, 34, 34, Mix(base, {255, 255, 255}, on ? 0.1 : 0.3), Mix(base, {0, 0, 0}, on ? 0.1 : 0.3));
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) {
            // Round the gradient's corners back to the edge colour.
            const double cx = std::clamp(x + 0.5, 8.0, 28.0), cy = std::clamp(y + 0.5, 8.0, 28.0);
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > 6.5 && std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 8.0)
                img.Set(x, y, {15, 15, 25});
        }
    const Rgb ink = on ? Rgb{60, 30, 0} : Rgb{255, 255, 255};
    const int d = on ? 1 : 0;  // a pressed button's icon sits a pixel lower
    auto triangle = [&](int x0, int w) {
        for (int y = 10; y < 26; ++y) {
            const int half = y < 18 ? y - 10 : 25 - y;
            img.Fill(x0, y + d, x0 + w * half / 8 + 1, y + d + 1, ink);
        }
    };
    switch (kind) {
    case 0:
        img.Fill(11, 10 + d, 16, 26 + d, ink);
        img.Fill(20, 10 + d, 25, 26 + d, ink);
        break;
    case 1:
        triangle(8, 10);
        triangle(18, 10);
        break;
    default:
        triangle(9, 12);
        img.Fill(23, 10 + d, 27, 26 + d, ink);
        break;
    }
    return img;
}

}  // namespace

int WriteKansenPictures(const std::string& root_text) {
    const fs::path root = root_text;
    const std::string dir = "kelo/interface/kansen/";
    const std::string spare = "kelo/interface/common/spare.bmp";
    std::vector<std::string> names(19, spare);
    bool ok = WriteBmp(root / (dir + "separator.bmp"), Separator());
    names[0] = dir + "separator.bmp";
    // Captions: 1-9 the free-play tournaments by rule preset, 10 a replay, 17 a story match,
    // 18 a free match.
    struct Entry {
        int n;
        const char* text;
        Rgb base;
    };
    const Entry captions[] = {{1, "標準ルール大会", {50, 100, 180}}, {2, "連荘なし大会", {60, 130, 90}},
                              {3, "全役一飜大会", {120, 80, 160}},   {4, "一万点単位大会", {180, 60, 80}},
                              {5, "場代あり大会", {150, 100, 60}},   {6, "沈み倍払い大会", {100, 60, 120}},
                              {7, "偶然役三飜大会", {60, 90, 160}},  {8, "単騎倍大会", {40, 130, 130}},
                              {9, "親倍大会", {170, 70, 120}},       {10, "リプレイ", {90, 60, 140}},
                              {17, "公式戦", {150, 40, 40}},         {18, "フリー対局", {40, 120, 80}}};
    for (const Entry& c : captions) {
        const std::string name = dir + "caption" + std::to_string(c.n) + ".bmp";
        ok = ok && WriteBmp(root / name, Caption(c.text, c.base));
        names[size_t(c.n)] = name;
    }
    static const char* const kControls[3] = {"pause", "fast", "skip"};
    for (int k = 0; k < 3; ++k)
        for (int on = 0; on < 2; ++on) {
            const std::string name = dir + kControls[k] + (on ? "_on" : "") + ".bmp";
            ok = ok && WriteBmp(root / name, Control(k, on != 0));
            names[size_t(11) + size_t(2 * k) + size_t(on)] = name;
        }

    // The list: these nineteen entries in place of its first ones, the dialog's kept.
    const fs::path list = root / "kelo/interface/cfg/kansen.txt";
    std::vector<std::string> lines = ReadList(list);
    if (lines.empty()) lines.push_back("// Watching table");
    for (int n = 0; n < 19; ++n) SetEntry(lines, n, names[size_t(n)], spare);
    return ok && WriteList(list, lines) ? 0 : 1;
}
