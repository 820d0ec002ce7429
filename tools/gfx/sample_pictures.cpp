/*
 * Draws a small set of test pictures in memory and writes them under the root folder, with a
 * sprite definition and a picture list that name them. The drawing functions each return a
 * finished picture, and WriteSamplePictures passes these to the writers of sample_files. It then
 * runs the cast, talk and table writers on the same root. Everything is chained with &&, so the
 * first failure skips the rest and leaves the files written so far in place.
 */
#include "sample_pictures.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/zpx.h"
#include "sample_cast.h"
#include "sample_files.h"
#include "table_pictures.h"
#include "talk_pictures.h"

namespace fs = std::filesystem;

namespace {

// Plain 0x00RRGGBB pixels without alpha or blending, so key colours reach the file unchanged. Set
// does the clipping for Fill and Disc.
struct Canvas {
    int w;
    int h;
    std::vector<uint32_t> px;
    Canvas(int width, int height, uint32_t fill) : w(width), h(height), px(size_t(width) * height, fill) {}
    void Set(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
    }
    void Fill(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, c);
    }
    void Disc(int cx, int cy, int r, uint32_t c) {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Set(x, y, c);
    }
};

using namespace sample_files;

bool WriteBmp(const fs::path& p, const Canvas& c) { return sample_files::WriteBmp(p, c.px.data(), c.w, c.h); }

// Background: a blue-to-violet gradient with a grid every 40 pixels and three panels.
Canvas Background() {
    Canvas c(640, 480, 0);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // The ranges keep each channel within its 8 bits: red runs from 20 to 119, green from
            // 30 to 89, blue from 90 to 209. The shifts below rely on that.
            const uint32_t r = uint32_t(20 + x * 100 / 640);
            const uint32_t g = uint32_t(30 + y * 60 / 480);
            const uint32_t b = uint32_t(90 + y * 120 / 480);
            uint32_t v = (r << 16) | (g << 8) | b;
            if (x % 40 == 0 || y % 40 == 0) v = 0x506070;
            c.Set(x, y, v);
        }
    c.Fill(40, 40, 200, 120, 0xC04040);
    c.Fill(240, 40, 400, 120, 0x40C040);
    c.Fill(440, 40, 600, 120, 0x4040C0);
    c.Disc(320, 300, 80, 0xE0D060);
    return c;
}

// Cursor: a white arrow with a black edge all round on green (the key), tip at (1, 1).
Canvas Cursor() {
    Canvas c(16, 24, 0x00FF00);
    // Row y is y + 1 pixels wide until the cap of 12, which makes the slanted side. The offset of
    // 1 leaves a green margin above and to the left of the tip.
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x <= y && x < 12; ++x)
            c.Set(1 + x, 1 + y, (x == 0 || x == y || x == 11 || y == 16) ? 0x000000 : 0xFFFFFF);
    // The tail moves right by one pixel every two rows. Its first row, 17, is also the arrow's
    // bottom edge (1 + 16), so it must be drawn after the arrow for its white pixel to open that
    // edge.
    for (int y = 17; y < 23; ++y) {
        c.Set(5 + (y - 17) / 2, y, 0x000000);
        c.Set(7 + (y - 17) / 2, y, 0x000000);
        c.Set(6 + (y - 17) / 2, y, 0xFFFFFF);
    }
    return c;
}

// A 96 x 96 disc whose alpha falls off toward its edge.
std::vector<uint32_t> AlphaDisc() {
    std::vector<uint32_t> px(96 * 96, 0);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const double d = std::sqrt(double((x - 48) * (x - 48) + (y - 48) * (y - 48))) / 48.0;
            // Alpha is 255 at the centre and 191 halfway out (255 * 0.75). From the rim outward it
            // is set to 0 directly, because the formula would go negative there and must not be
            // converted to unsigned.
            const uint32_t a = d >= 1.0 ? 0 : uint32_t(255.0 * (1.0 - d * d));
            const uint32_t r = uint32_t(255 - x * 2), g = uint32_t(80 + y), b = 200;
            px[size_t(y) * 96 + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return px;
}

// Sprite sheet: eight 32 x 32 cells on magenta (the key), cell k holds k + 1 dots.
Canvas Sheet() {
    Canvas c(128, 64, 0xFF00FF);
    const uint32_t colours[8] = {0xE04040, 0xE0A040, 0xE0E040, 0x40E040, 0x40E0E0, 0x4040E0, 0xA040E0, 0xF0F0F0};
    for (int k = 0; k < 8; ++k) {
        // Cells run left to right, then down: k = 5 starts at (32, 32).
        const int x0 = (k % 4) * 32, y0 = (k / 4) * 32;
        c.Disc(x0 + 16, y0 + 16, 14, colours[k]);
        // Dots are 4 x 4 pixels, four to a row: k = 5 gets four in the first row and two in the
        // second. They are drawn after the disc, which would otherwise cover them.
        for (int d = 0; d <= k; ++d) c.Fill(x0 + 4 + (d % 4) * 7, y0 + 10 + (d / 4) * 8, x0 + 8 + (d % 4) * 7, y0 + 14 + (d / 4) * 8, 0x101010);
    }
    return c;
}

}  // namespace

int WriteSamplePictures(const std::string& root_text) {
    const fs::path root = root_text;
    const std::vector<uint32_t> disc = AlphaDisc();
    // The numbers in sheet.txt repeat the layout that Sheet draws, 4 x 2 cells of 32 x 32 in a 128
    // x 64 picture, so the two must change together. The paths in both lists must likewise match
    // the files written here.
    const bool ok = WriteBmp(root / "kelo/sample/bg.bmp", Background()) &&
                    WriteBmp(root / "kelo/interface/common/ic.bmp", Cursor()) &&
                    WriteBytes(root / "kelo/sample/alpha.zpx", EncodeZpx(disc.data(), 96, 96, true)) &&
                    WriteBmp(root / "kelo/sample/sheet.bmp", Sheet()) &&
                    WriteList(root / "kelo/sample/sheet.txt",
                              {"// Sample sprite sheet: eight 32x32 cells, keyed on magenta",
                               "#SpriteMax 9",
                               "#Plane 0 \"kelo/sample/sheet.bmp\"",
                               "#RectA 0 0 0 0 32 32 4 2",
                               "#RectOffset 0 7 -16 -16",
                               "#Sprite 0 0 1 2 3 4 5 6 7",
                               "#Sprite 1 0", "#Sprite 2 1", "#Sprite 3 2", "#Sprite 4 3",
                               "#Sprite 5 4", "#Sprite 6 5", "#Sprite 7 6",
                               "#SpriteF 8 7"}) &&
                    WriteList(root / "kelo/sample/list.txt",
                              {"// Sample picture set", "kelo/sample/bg.bmp", "kelo/interface/common/ic.bmp",
                               "kelo/sample/alpha.zpx", "kelo/sample/sheet.bmp"}) &&
                    WriteSampleCast(root_text) == 0 && WriteTalkPictures(root_text) == 0;
    // The writers called here return 0 for success, the reverse of the bool helpers, hence the
    // comparisons.
    return ok && WriteTablePictures(root_text) == 0 ? 0 : 1;
}
