// The story's talk and name-entry pictures, drawn by program with lettering in the IPA fonts.
#include "story_pictures.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sample_files.h"
#include "sample_painter.h"

namespace fs = std::filesystem;

namespace {

using namespace sample_painter;
using namespace sample_files;

const Rgb kInk = {34, 36, 58};
const Rgb kWhite = {255, 255, 255};
const Rgb kGold = {232, 196, 96};

// ---- the talk's button bar: look 0 normal, 1 lit, 2 pushed or on ----

Image BarButton(int w, int h, const std::string& top, const std::string& label, int look, Rgb colour) {
    Image img(w, h, {0, 0, 0}, 0);
    // The lit look goes 35% of the way to white and the pushed look 55% of the way to amber, so
    // {70, 90, 170} pushed comes out near {169, 145, 110}.
    const Rgb face = look == 1 ? Mix(colour, kWhite, 0.35) : look == 2 ? Mix(colour, {250, 190, 60}, 0.55) : colour;
    img.RoundRect(0, 0, w, h, 7, look == 2 ? Rgb{255, 230, 150} : Rgb{210, 220, 245}, 235);
    img.RoundRect(2, 2, w - 2, h - 2, 5, Mix(face, {0, 0, 0}, 0.25), 235);
    img.RoundRect(3, 3, w - 3, h / 2, 4, Mix(face, kWhite, 0.25), 200);
    img.RoundRect(3, h / 2, w - 3, h - 3, 4, face, 220);
    // This height serves a button without a top line: it centres a 16-pixel line, giving 8 in a
    // button 32 high. A button with a top line overrides it with 15, just below the small
    // lettering.
    int y = (h - 16) / 2;
    if (!top.empty()) {
        const Mask small = TextMask(top, 10, 1, false);
        LetterCentred(img, small, w / 2, 4, {230, 236, 255}, {210, 220, 250});
        y = 15;
    }
    // Two full-width characters at size 17 take about 34 of the 40 pixels of a bar button, so a
    // longer label needs a smaller size.
    const Mask m = TextMask(label, top.empty() ? 14 : 17, 1, true);
    LetterCentred(img, m, w / 2, y, kWhite, {235, 238, 250}, 1, Mix(face, {0, 0, 0}, 0.5));
    return img;
}

// ---- the date card ----

Image CardBase() {
    // The card itself is 140 x 76. The four spare pixels at the right and bottom hold the shadow,
    // which is drawn first so that the card covers all but its edge.
    Image img(144, 80, {0, 0, 0}, 0);
    img.RoundRect(3, 4, 144, 80, 8, {0, 0, 0}, 90);
    img.RoundRect(0, 0, 140, 76, 8, {120, 60, 40});
    img.RoundRect(1, 1, 139, 75, 7, {252, 248, 236});
    img.RoundRect(1, 1, 139, 9, 6, {200, 58, 52});
    // Squares off the lower corners that the rounded red band leaves, so the band meets the paper
    // in a straight line.
    img.Fill(1, 6, 139, 9, {200, 58, 52});
    for (int x = 10; x < 134; x += 12) img.Disc(x + 2, 5, 1.6, {120, 30, 30});
    img.Fill(10, 47, 130, 48, {210, 196, 170});
    return img;
}

// Centres the lettering by the measured size of its mask, not by the font size, so digits and
// kanji can share it. The second lettering colour is the ink darkened by a quarter, so callers
// pass just one.
Image Glyph(int w, int h, const std::string& text, int size, Rgb colour, int face = 2) {
    Image img(w, h, {0, 0, 0}, 0);
    const Mask m = TextMask(text, size, face, true);
    Letter(img, m, (w - m.w) / 2, (h - m.h) / 2, colour, Mix(colour, {0, 0, 0}, 0.25));
    return img;
}

// The season's mark beside the month: April cherry blossom, May carp streamer, June hydrangea,
// July the star of Tanabata.
Image MonthMark(int month) {
    // Months 4 to 6 have their own branches and any other number falls through to the star, so a
    // card that runs past July needs a new branch here.
    Image img(32, 24, {0, 0, 0}, 0);
    if (month == 4) {
        for (int k = 0; k < 5; ++k) {
            // Starts at -90 degrees because y grows downwards: petal 0 sits straight above the
            // centre at (16, 6) and the others follow 72 degrees apart.
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            img.Disc(16 + 6 * std::cos(a), 12 + 6 * std::sin(a), 4.6, {244, 170, 196});
        }
        img.Disc(16, 12, 2.4, {230, 90, 120});
    } else if (month == 5) {
        img.Fill(3, 2, 5, 24, {120, 90, 60});
        img.RoundRect(5, 6, 26, 16, 5, {60, 110, 200});
        for (int x = 8; x < 24; x += 4) img.Disc(x, 11, 1.5, {140, 180, 240});
        // The two strips leave rows 9 to 12 open between them beyond the body's end at x 26, which
        // makes the forked tail.
        img.Fill(24, 6, 30, 9, {60, 110, 200});
        img.Fill(24, 13, 30, 16, {60, 110, 200});
        // The eye comes after the scales because it overlaps the first one, at (8, 11).
        img.Disc(9, 10, 2, kWhite);
        img.Disc(9, 10, 1, kInk);
    } else if (month == 6) {
        const Rgb petals[3] = {{140, 120, 220}, {110, 150, 230}, {180, 130, 220}};
        // A fixed seed keeps the flower head the same from run to run. Each disc takes two draws,
        // angle then distance, so an extra draw in the loop would move the discs after it.
        Lcg r{6};
        for (int k = 0; k < 14; ++k) {
            // The distance is used without a square root, so the discs crowd towards the middle;
            // Blossoms takes the root to spread its discs evenly.
            const double a = r.Next() * 2 * M_PI, d = r.Next() * 7;
            img.Disc(16 + d * std::cos(a), 11 + d * std::sin(a), 3.2, petals[k % 3]);
        }
        img.Fill(15, 18, 17, 24, {70, 130, 70});
    } else {
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) {
                const double dx = x + 0.5 - 16, dy = y + 0.5 - 12.5;
                // The added quarter turn makes the angle 0 straight up, so one tip of the star
                // points to the top.
                const double r = std::hypot(dx, dy), a = std::atan2(dy, dx) + M_PI / 2;
                // The star's outline as a radius per angle: |cos(5a/2)| peaks five times in a full
                // turn. At a = 0 the edge is 10, a tip; 36 degrees further the cosine is 0 and the
                // edge is 5, a notch. The absolute value is needed because a negative base with
                // the power 2.2 gives NaN.
                const double edge = 5 + 5 * std::pow(std::fabs(std::cos(a * 5 / 2)), 2.2);
                if (r <= edge) img.Blend(x, y, {250, 206, 60}, 255);
            }
        img.Disc(16, 12, 2, {255, 244, 180});
    }
    return img;
}

// ---- the message window, the back-log thumb and the name plates ----

Image TalkWindow() {
    Image img(516, 120, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 516, 120, 14, {220, 228, 255}, 230);
    img.RoundRect(3, 3, 513, 117, 12, {36, 42, 86}, 230);
    for (int y = 5; y < 115; ++y) {
        const Rgb c = Mix({28, 34, 74}, {12, 14, 36}, (y - 5) / 110.0);
        for (int x = 5; x < 511; ++x) img.Set(x, y, c, 214);
    }
    img.RoundRect(5, 5, 511, 115, 10, {0, 0, 0}, 0);
    img.Fill(20, 10, 496, 11, {220, 228, 255}, 70);
    // The face's frame at the left.
    img.RoundRect(4, 3, 118, 117, 10, {255, 255, 255}, 26);
    return img;
}

// Part 0 is the head, 1 the middle and 2 the tail. The middle is a single row of pixels, so
// repeating it lengthens the thumb without changing its look.
Image Thumb(int part) {
    Image img(6, part == 1 ? 1 : 4, {0, 0, 0}, 0);
    const Rgb c = {240, 204, 100};
    if (part == 1) {
        img.Fill(0, 0, 6, 1, c);
        img.Set(0, 0, {180, 140, 50});
        img.Set(5, 0, {180, 140, 50});
    } else {
        // Draws a rounded bar 8 high into a picture 4 high, so that just one rounded end shows:
        // the head spans 0 to 8 and keeps its top half, the tail spans -4 to 4 and keeps its
        // bottom half. This relies on RoundRect clipping at the picture's edges.
        img.RoundRect(0, part == 0 ? 0 : -4, 6, part == 0 ? 8 : 4, 3, c);
    }
    return img;
}

Image NamePlate(const std::string& name, Rgb accent) {
    Image img(160, 32, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 160, 32, 10, {230, 236, 255}, 240);
    img.RoundRect(2, 2, 158, 30, 8, {24, 28, 60}, 235);
    img.RoundRect(2, 2, 14, 30, 6, accent);
    // Covers the right half of the rounded accent strip, so it is round on the plate's side and
    // straight towards the name.
    img.Fill(8, 2, 14, 30, accent);
    const Mask m = TextMask(name, 17, 1, true);
    // 86 is the middle of the space left beside the accent strip, (14 + 158) / 2, not the middle
    // of the plate.
    LetterCentred(img, m, 86, (32 - m.h) / 2, kWhite, {226, 230, 246}, 1, {10, 10, 24});
    return img;
}

// ---- backgrounds ----

// Cherry blossoms: a cloud of pink discs around (cx, cy).
void Blossoms(Image& img, double cx, double cy, double rx, double ry, uint32_t seed, int count) {
    Lcg r{seed};
    const Rgb pinks[3] = {{248, 196, 212}, {240, 170, 196}, {252, 224, 232}};
    for (int k = 0; k < count; ++k) {
        // The square root spreads the discs evenly over the ellipse: a quarter of the draws fall
        // within half the radius, which holds a quarter of the area. Without it they would bunch
        // at the centre.
        const double a = r.Next() * 2 * M_PI, d = std::sqrt(r.Next());
        // A disc's radius is 6 to 16 and is added outside rx and ry, so the cloud can reach 16
        // pixels beyond the given ellipse.
        img.Disc(cx + rx * d * std::cos(a), cy + ry * d * std::sin(a), 6 + 10 * r.Next(), pinks[k % 3], 235);
    }
}

// Painted from back to front, each step covering what lies behind it, so the order of the blocks
// is part of the picture. It has no transparent parts and is saved as a BMP.
Image ClubRoom() {
    Image img(640, 480, {0, 0, 0});
    img.VGradient(0, 0, 640, 330, {240, 230, 206}, {218, 204, 178});
    img.Fill(0, 318, 640, 330, {150, 110, 76});
    for (int y = 330; y < 480; ++y) {
        const Rgb c = Mix({170, 122, 80}, {120, 82, 52}, (y - 330) / 150.0);
        // Floorboards 30 pixels deep: a dark seam where y is a multiple of 30, and two-pixel
        // joints every 160 pixels. Each row shifts the joints by 57, so they don't line up: in the
        // row from y 330 one falls at x 13, in the row from 360 at x 116.
        for (int x = 0; x < 640; ++x) img.Set(x, y, ((x + (y / 30) * 57) % 160) < 2 || y % 30 == 0 ? Mix(c, {0, 0, 0}, 0.3) : c);
    }
    // The window with a cherry tree outside.
    img.Fill(36, 56, 254, 254, {130, 96, 64});
    img.VGradient(44, 64, 246, 246, {150, 196, 240}, {214, 232, 250});
    img.Fill(120, 150, 128, 246, {110, 80, 60});
    Blossoms(img, 150, 120, 90, 60, 11, 70);
    // The window's bars and sill follow the tree, so that it stands behind them.
    img.Fill(142, 64, 148, 246, {130, 96, 64});
    img.Fill(44, 152, 246, 158, {130, 96, 64});
    img.Fill(30, 254, 260, 262, {150, 112, 78});
    // The clock.
    img.Disc(292, 84, 22, {120, 90, 60});
    img.Disc(292, 84, 19, {250, 248, 240});
    // The long hand points up and the short one right, so the clock shows three.
    img.Fill(291, 70, 293, 85, kInk);
    img.Fill(292, 83, 303, 85, kInk);
    // The blackboard.
    img.Fill(326, 46, 614, 206, {130, 96, 64});
    img.VGradient(332, 52, 608, 200, {46, 84, 66}, {36, 68, 54});
    const Mask title = TextMask("麻雀部", 30, 2, true);
    Letter(img, title, 350, 64, {240, 244, 236}, {220, 226, 216});
    const Mask goal = TextMask("今週の目標：押し引きを考える", 16, 1, false);
    Letter(img, goal, 350, 112, {236, 240, 230}, {220, 226, 216});
    const Mask note = TextMask("部員募集中！初心者歓迎", 16, 1, false);
    Letter(img, note, 350, 142, {250, 220, 120}, {240, 200, 100});
    img.Fill(332, 200, 608, 206, {160, 124, 90});
    // The mahjong table with a game laid out.
    img.Fill(180, 420, 192, 478, {70, 48, 32});
    img.Fill(448, 420, 460, 478, {70, 48, 32});
    img.RoundRect(140, 318, 500, 430, 12, {92, 60, 38});
    img.RoundRect(152, 326, 488, 420, 8, {34, 120, 82});
    // Twelve tiles, 16 wide and 19 apart, run from x 208 to 433, centred on the table at 320. The
    // far row shows backs; the near row shows faces with a coloured lower edge.
    for (int k = 0; k < 12; ++k) {
        const int x = 208 + 19 * k;
        img.Fill(x, 334, x + 16, 346, {44, 110, 70});
        img.Fill(x, 398, x + 16, 412, {250, 246, 232});
        img.Fill(x, 409, x + 16, 412, {230, 170, 60});
    }
    for (int k = 0; k < 3; ++k) {
        img.Fill(166, 350 + 15 * k, 180, 363 + 15 * k, {44, 110, 70});
        img.Fill(460, 350 + 15 * k, 474, 363 + 15 * k, {44, 110, 70});
    }
    img.Disc(320, 372, 14, {28, 96, 64});
    const Mask east = TextMask("東", 16, 2, true);
    LetterCentred(img, east, 320, 364, {250, 246, 232}, {236, 230, 210});
    return img;
}

Image SchoolGate() {
    Image img(640, 480, {0, 0, 0});
    img.VGradient(0, 0, 640, 300, {132, 184, 236}, {226, 238, 250});
    // The hills are whole discs. The grass filled in from y 262 hides their lower parts, so it has
    // to come later.
    img.Disc(120, 300, 220, {150, 190, 130});
    img.Disc(540, 310, 240, {140, 182, 124});
    // The school behind the gate.
    img.Fill(210, 120, 430, 262, {236, 232, 222});
    img.Fill(210, 112, 430, 122, {180, 170, 160});
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 8; ++k) img.Fill(222 + 26 * k, 132 + 32 * row, 240 + 26 * k, 152 + 32 * row, {150, 186, 214});
    img.Disc(320, 100, 12, {250, 250, 246});
    img.Ring(320, 100, 12, 2, {120, 120, 120});
    // Grass and the slope up to the gate.
    img.Fill(0, 262, 640, 480, {124, 170, 96});
    for (int y = 262; y < 480; ++y) {
        // The path widens by 1.1 pixels a side per row, from 60 at y 262 to about 299 at the last
        // row. It then spans x 21 to 617, so Set stays inside the 640-pixel width; a steeper slope
        // or taller picture has to keep that true.
        const double half = 60 + (y - 262) * 1.1;
        const Rgb c = Mix({200, 196, 186}, {168, 162, 150}, (y - 262) / 218.0);
        for (int x = int(320 - half); x < int(320 + half); ++x) img.Set(x, y, c);
    }
    // The gate's pillars with the school's name.
    for (int side = 0; side < 2; ++side) {
        // The pillars are 40 wide and mirror each other about x 320: 176 to 216 and 424 to 464.
        const int x = side == 0 ? 176 : 424;
        img.Fill(x, 186, x + 40, 344, {170, 166, 158});
        img.Fill(x - 4, 180, x + 44, 190, {150, 146, 140});
        img.Fill(x + 4, 190, x + 8, 344, {190, 186, 178});
    }
    // The name board hangs on the left pillar alone. Its centre is x 196, and six characters 19
    // apart from y 208 end near 320, just inside its lower edge at 326.
    img.Fill(181, 204, 211, 326, {240, 236, 220});
    const char* const name[] = {"県", "立", "桜", "坂", "高", "校"};
    for (int k = 0; k < 6; ++k) {
        const Mask m = TextMask(name[k], 17, 2, true);
        LetterCentred(img, m, 196, 208 + 19 * k, {30, 30, 30}, {50, 50, 50});
    }
    // Cherry trees on both sides, and petals in the air.
    for (auto [x, seed] : {std::pair{70, 21u}, {560, 22u}, {20, 23u}, {620, 24u}}) {
        img.Fill(x - 7, 150, x + 7, 400, {104, 76, 58});
        img.Fill(x - 30, 190, x, 196, {104, 76, 58});
        Blossoms(img, x, 130, 110, 90, seed, 110);
    }
    // The petals are drawn last so that they drift in front of the gate and the trees.
    Lcg r{31};
    for (int k = 0; k < 60; ++k) img.Disc(r.Next() * 640, r.Next() * 460, 2 + 1.5 * r.Next(), {250, 206, 220}, 220);
    return img;
}

// ---- name entry ----

// Command buttons: look 0 lit, 1 normal, 2 pressed in.
Image CommandButton(const std::string& label, int look, Rgb colour) {
    // The look numbers differ from BarButton's: 0 is lit here but normal there. A look can't be
    // passed from one to the other unchanged.
    Image img(176, 48, {0, 0, 0}, 0);
    const Rgb face = look == 0 ? Mix(colour, kWhite, 0.3) : look == 2 ? Mix(colour, {0, 0, 0}, 0.3) : colour;
    img.RoundRect(0, 0, 176, 48, 12, look == 2 ? kGold : Rgb{228, 234, 250});
    img.RoundRect(3, 3, 173, 45, 10, Mix(face, {0, 0, 0}, 0.2));
    img.RoundRect(4, 4, 172, 24, 9, Mix(face, kWhite, 0.22));
    img.RoundRect(4, 22, 172, 44, 9, face);
    const Mask m = TextMask(label, 20, 1, true);
    LetterCentred(img, m, 88, (48 - m.h) / 2, kWhite, {236, 240, 252}, 2, Mix(face, {0, 0, 0}, 0.55));
    return img;
}

Image CharPanel() {
    Image img(258, 324, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 258, 324, 12, kGold, 240);
    img.RoundRect(3, 3, 255, 321, 10, {20, 26, 60}, 225);
    // The lines make a grid of 11 columns and 14 rows of 22-pixel cells, starting 8 pixels in.
    // CellCursor is 22 x 22 to fit one cell, so the two sizes must change together.
    for (int k = 0; k <= 11; ++k) img.Fill(8 + 22 * k, 8, 9 + 22 * k, 316, {120, 140, 200}, 60);
    for (int k = 0; k <= 14; ++k) img.Fill(8, 8 + 22 * k, 250, 9 + 22 * k, {120, 140, 200}, 60);
    return img;
}

Image CellCursor() {
    Image img(22, 22, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 22, 22, 4, {255, 220, 90});
    img.RoundRect(2, 2, 20, 20, 3, {255, 246, 200});
    return img;
}

Image NameCaption() {
    Image img(336, 300, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 336, 300, 14, {228, 234, 250}, 235);
    img.RoundRect(3, 3, 333, 297, 12, {24, 30, 68}, 225);
    img.RoundRect(12, 12, 190, 50, 10, {200, 58, 52});
    const Mask title = TextMask("名前入力", 24, 1, true);
    Letter(img, title, 30, 17, kWhite, {250, 236, 230}, 1, {110, 20, 20});
    const Mask hint = TextMask("あなたの名前を決めてください", 16, 1, false);
    Letter(img, hint, 24, 66, {236, 240, 255}, {210, 220, 246});
    const Mask limit = TextMask("全角で五文字まで", 14, 1, false);
    Letter(img, limit, 190, 252, {250, 220, 130}, {240, 200, 110});
    // The face's frame and, under it, the field the name is written in.
    img.RoundRect(50, 138, 172, 250, 8, kGold, 200);
    img.RoundRect(53, 141, 169, 247, 6, {40, 48, 96});
    // The name field overlaps the bottom ten rows of the face's frame (240 to 250), so it is drawn
    // after it.
    img.RoundRect(48, 240, 182, 276, 6, kGold);
    img.RoundRect(50, 242, 180, 274, 5, {10, 14, 40});
    return img;
}

// Interface list entries with a spare picture for the numbers nobody uses.
struct ListWriter {
    fs::path root;
    std::vector<std::string> lines;
    // Relative to the root, like the names in the list.
    std::string spare;
    bool ok = true;
    void Put(int n, const std::string& name, const Image& img) {
        // After the first failure no more pictures are written, though entries are still added to
        // the lines. The callers check ok before saving the list, so a list naming a picture that
        // failed is not written.
        ok = ok && WriteZpx(root / name, img);
        SetEntry(lines, n, name, spare);
    }
};

bool WriteTalkSet(const fs::path& root) {
    const std::string dir = "kelo/interface/cgkaiwa/";
    ListWriter set{root, {"// Talk bar buttons 9-27 (normal, lit, pushed) and the date card 0-7, 31-50"}, dir + "spare.zpx"};
    // The spare is written before the entries because the list has gaps that point to it: 8,
    // 15-18, 28-30 and 33-35.
    set.ok = WriteZpx(root / set.spare, Image(4, 4, {0, 0, 0}, 0));
    struct Bar {
        // The list number of the normal look; the lit and pushed looks take the next two. Base 22
        // pushed is entry 24, file "b24.zpx".
        int base;
        int w, h;
        const char* top;
        // Empty for a button with a single line, which BarButton then centres.
        const char* label;
        Rgb colour;
    } bars[] = {
        {9, 40, 32, "", "消す", {150, 70, 90}},     {12, 40, 32, "", "早送", {60, 110, 170}},
        {19, 40, 32, "", "設定", {70, 120, 100}},   {22, 40, 44, "文字", "速く", {70, 90, 170}},
        {25, 40, 44, "文字", "遅く", {70, 90, 170}},
    };
    for (const Bar& b : bars)
        for (int look = 0; look < 3; ++look)
            set.Put(b.base + look, dir + "b" + std::to_string(b.base + look) + ".zpx",
                    BarButton(b.w, b.h, b.top, b.label, look, b.colour));
    // The date card: weeks 1-4 (0-3) and the fifth (50), months 4-7 (4-7) with their marks
    // (37-40), the card (32) and its words.
    const Rgb week_ink = {40, 60, 130}, month_ink = {190, 44, 40};
    // Entries count weeks from 0, but the digit and the file name count from 1: entry 0 is
    // "week1.zpx". The fifth week can't follow on at 4, because April has that number.
    for (int w = 0; w < 4; ++w) set.Put(w, dir + "week" + std::to_string(w + 1) + ".zpx", Glyph(24, 40, std::to_string(w + 1), 34, week_ink));
    set.Put(50, dir + "week5.zpx", Glyph(24, 40, "5", 34, week_ink));
    for (int m = 4; m <= 7; ++m) {
        set.Put(m, dir + "month" + std::to_string(m) + ".zpx", Glyph(24, 40, std::to_string(m), 34, month_ink));
        // Adding 33 takes months 4-7 to entries 37-40.
        set.Put(m + 33, dir + "mark" + std::to_string(m) + ".zpx", MonthMark(m));
    }
    set.Put(32, dir + "card.zpx", CardBase());
    set.Put(31, dir + "tsuki.zpx", Glyph(16, 24, "月", 15, kInk));
    set.Put(36, dir + "shuu.zpx", Glyph(24, 24, "週", 15, kInk));
    set.Put(41, dir + "you.zpx", Glyph(32, 24, "曜", 18, kInk));
    set.Put(42, dir + "bi.zpx", Glyph(32, 24, "日", 18, kInk));
    // Weekday 1 is Monday (1 April of the story's year), 7 Sunday.
    const char* const days[7] = {"月", "火", "水", "木", "金", "土", "日"};
    for (int d = 0; d < 7; ++d) {
        // Saturday (d = 5, entry 48) is blue and Sunday (d = 6, entry 49) red, as on Japanese
        // calendars.
        const Rgb ink = d == 5 ? Rgb{40, 80, 190} : d == 6 ? Rgb{200, 40, 40} : kInk;
        set.Put(43 + d, dir + "day" + std::to_string(d + 1) + ".zpx", Glyph(32, 24, days[d], 18, ink));
    }
    // The list is saved last and only when every picture was written. It is built from nothing
    // here, so entries from an earlier file are not kept.
    return set.ok && WriteList(root / "kelo/interface/cfg/cgkaiwa.txt", set.lines);
}

bool WriteNameSet(const fs::path& root) {
    const std::string dir = "kelo/interface/name/";
    ListWriter set{root, {"// Name entry: buttons 3i + (lit, normal, pressed), 18 shadow, 19 panel, 20 cursor"}, dir + "spare.zpx"};
    set.ok = WriteZpx(root / set.spare, Image(4, 4, {0, 0, 0}, 0));
    struct Command {
        const char* label;
        Rgb colour;
    } commands[6] = {{"ひらがな", {60, 100, 190}}, {"カタカナ", {60, 100, 190}}, {"英数・記号", {60, 100, 190}},
                     {"全部消す", {190, 110, 50}}, {"一字消す", {190, 110, 50}},  {"決定", {190, 56, 70}}};
    for (int i = 0; i < 6; ++i)
        for (int look = 0; look < 3; ++look)
            set.Put(3 * i + look, dir + "c" + std::to_string(i) + std::to_string(look) + ".zpx",
                    CommandButton(commands[i].label, look, commands[i].colour));
    Image shadow(176, 48, {0, 0, 0}, 0);
    shadow.RoundRect(0, 0, 176, 48, 12, {0, 0, 0}, 110);
    set.Put(18, dir + "shadow.zpx", shadow);
    set.Put(19, dir + "panel.zpx", CharPanel());
    // The cursor is blended on its key, so it is a picture without alpha.
    set.ok = set.ok && WriteBmp(root / (dir + "cursor.bmp"), CellCursor());
    // Put writes ZPX files, so the BMP is written and entered in the list by separate steps.
    SetEntry(set.lines, 20, dir + "cursor.bmp", set.spare);
    set.ok = set.ok && WriteList(root / "kelo/interface/cfg/name.txt", set.lines);
    // "koumoku" 10: the caption panel.
    const fs::path koumoku = root / "kelo/interface/cfg/koumoku.txt";
    // Unlike the two lists above, this one is shared with other writers, so it is read first and
    // only entry 10 is changed. An empty result gets a heading line.
    std::vector<std::string> lines = ReadList(koumoku);
    if (lines.empty()) lines.push_back("// Page captions by number");
    set.ok = set.ok && WriteZpx(root / "kelo/interface/koumoku/k10.zpx", NameCaption());
    SetEntry(lines, 10, "kelo/interface/koumoku/k10.zpx", set.spare);
    return set.ok && WriteList(koumoku, lines);
}

}  // namespace

int WriteStoryPictures(const std::string& root_text) {
    const fs::path root = root_text;
    const fs::path scn = root / "kelo/scn";
    // The steps are chained with &&, so the first failure skips everything after it. Files already
    // written stay in place, so a result of 1 can leave a partial set.
    bool ok = WriteTalkSet(root) && WriteNameSet(root);
    ok = ok && WriteZpx(scn / "talk_window.zpx", TalkWindow()) && WriteZpx(scn / "slider/head.zpx", Thumb(0)) &&
         WriteZpx(scn / "slider/middle.zpx", Thumb(1)) && WriteZpx(scn / "slider/tail.zpx", Thumb(2)) &&
         WriteBmp(scn / "bg/clubroom.bmp", ClubRoom()) && WriteBmp(scn / "bg/gate.bmp", SchoolGate());
    // Plates 4-7 the first story's heroines, 8-11 the second's.
    const char* const names[8] = {"春野 ひなた", "水瀬 しずく", "秋月 かえで", "白石 ゆき",
                                  "朝倉 みのり", "夜野 すみれ", "若葉 ことね", "金城 れいか"};
    // Runs parallel to the names: index i gives the name, its accent and the file number i + 4, so
    // both arrays must keep the same order.
    const Rgb accents[8] = {{240, 120, 150}, {80, 140, 220}, {236, 120, 50}, {170, 140, 220},
                            {250, 170, 60},  {120, 90, 190}, {110, 190, 120}, {220, 180, 60}};
    for (int i = 0; i < 8 && ok; ++i)
        ok = WriteZpx(scn / ("name/plate" + std::to_string(i + 4) + ".zpx"), NamePlate(names[i], accents[i]));
    return ok ? 0 : 1;
}
