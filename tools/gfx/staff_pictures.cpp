// The staff roll's pictures: sepia scenes of the story composed from the club's backgrounds, the
// cast's standing pictures and drawn props, and the credits lettered in the IPA fonts.
#include "staff_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "sample_files.h"
#include "sample_painter.h"

namespace fs = std::filesystem;

namespace {

using namespace sample_painter;
using namespace sample_files;

// Composes the staff roll as pictures in memory and writes them with two numbered lists, one for
// the left half's sepia scenes and one for the right half's lettering. WriteStaffPictures drives
// it all: SepiaScenes paints the scenes in colour from shared props and figures, Sepia tones each
// one as it is saved, and then the card, heading, frame and credit lines follow. Within a picture
// the order of calls is the depth, since later strokes cover earlier ones. The order of pictures
// is also their numbering, because the position in a list is the entry number. Random details come
// from fixed seeds, so a rerun repeats them.
constexpr int kW = 320, kH = 480;
const Rgb kBlack = {0, 0, 0};
const Rgb kWhite = {255, 255, 255};
const Rgb kIvory = {250, 246, 232};
const Rgb kFelt = {40, 120, 80};
const Rgb kGold = {226, 190, 112};
const Rgb kCream = {248, 238, 214};

// ---- the scenes' parts (drawn in colour, toned afterwards) ----

// 320 columns of a 640 x 480 background of the tree from x0; a plain wall when it is missing.
Image Backdrop(const fs::path& root, const char* name, int x0) {
    // The picture is read from the data tree again on each call, so scenes sharing a background
    // each get a copy they may paint over.
    const Image bg = ReadPicture(root / "kelo/scn/bg" / (std::string(name) + ".bmp"));
    // One test catches both an unreadable background and one too small to crop. With x0 = 300 the
    // crop needs 620 columns, which a 640-wide picture has; an x0 above 320 would turn that same
    // picture into the plain wall.
    if (bg.w < x0 + kW || bg.h < kH) {
        Image img(kW, kH, {0, 0, 0});
        img.VGradient(0, 0, kW, kH, {220, 210, 190}, {150, 120, 90});
        return img;
    }
    return bg.Crop(x0, 0, kW, kH);
}

// A cast member's standing picture, its feet's centre at (cx, bottom); `shadow` draws it black.
void Person(Image& img, const fs::path& root, const char* stem, int cx, int bottom, double scale, bool shadow = false) {
    // The stem gets the suffix 01, so "yuki" reads yuki01.zpx.
    Image fig = ReadPicture(root / "common/tati" / (std::string(stem) + "01.zpx"));
    // Without the figure the scene is still painted, just with nobody there, and no failure is
    // reported to the caller.
    if (fig.w == 0) return;
    // Scaling comes before placing because the position below depends on the scaled width and
    // height.
    fig = Scale(fig, int(fig.w * scale), int(fig.h * scale));
    // Clearing the three colour bytes and keeping the top one blackens the figure without altering
    // its outline or soft edges.
    if (shadow)
        for (uint32_t& p : fig.px) p &= 0xFF000000u;
    // Several scenes pass a bottom beyond 480, such as 500, which sinks the feet 20 rows under the
    // lower edge, so Draw has to accept figures crossing the border.
    img.Draw(fig, cx - fig.w / 2, bottom - fig.h);
}

// A tile standing or lying face up with its lettering (empty: a back).
void Tile(Image& img, int x, int y, int w, int h, const std::string& face, Rgb ink) {
    // The shadow is the same shape moved 2 right and 3 down, and must come first so the tile
    // covers all but its rim.
    img.RoundRect(x + 2, y + 3, x + w + 2, y + h + 3, 3, kBlack, 80);
    img.RoundRect(x, y, x + w, y + h, 3, face.empty() ? Rgb{214, 150, 60} : kIvory);
    if (face.empty()) return;
    // The lowest sixth shows the coloured back of the tile: 10 rows for a height of 60, 4 for a
    // height of 24.
    img.Fill(x, y + h - h / 6, x + w, y + h, {214, 150, 60});
    // The lettering follows the tile's height but stays at 8 or more: height 60 gives 27, height
    // 24 gives 10.
    const Mask m = TextMask(face, std::max(8, h * 5 / 11), 2, true);
    // Centring uses only the ivory part above the strip, so at height 60 the face is centred
    // within the upper 50 rows.
    LetterCentred(img, m, x + w / 2, y + (h - h / 6 - m.h) / 2, ink, Mix(ink, kBlack, 0.3));
}

// A hand of tiles from the player's seat, faces from the list.
void HandRow(Image& img, int x, int y, int w, int h, int gap, const std::vector<const char*>& faces) {
    const Rgb inks[3] = {{30, 30, 110}, {170, 30, 40}, {30, 100, 50}};
    // Tiles advance by w + gap, so 13 tiles of width 20 with gap 1 from x = 24 end at 296. Ink
    // goes by position in the row, not by face, so equal faces may differ in colour.
    for (size_t k = 0; k < faces.size(); ++k) Tile(img, x + int(k) * (w + gap), y, w, h, faces[k], inks[k % 3]);
}

// Felt from y0 down, the table's wooden edge at its top.
void Felt(Image& img, int y0) {
    // Everything from y0 down is painted over, so whatever should sit behind the table is drawn
    // before this and whatever lies on it after.
    img.VGradient(0, y0, kW, kH, Mix(kFelt, kWhite, 0.1), Mix(kFelt, kBlack, 0.3));
    // The edge takes ten rows, and the second fill darkens the last two of them where wood meets
    // felt.
    img.Fill(0, y0, kW, y0 + 10, {110, 70, 40});
    img.Fill(0, y0 + 8, kW, y0 + 10, {70, 44, 26});
}

// Cherry petals drifting over the picture.
void Petals(Image& img, uint32_t seed, int count) {
    // The seed fixes where the petals fall, so two scenes look different only if they pass
    // different seeds.
    Lcg r{seed};
    for (int k = 0; k < count; ++k) {
        const double x = r.Next() * kW, y = r.Next() * kH;
        // The radius runs from 2 up to 5 pixels.
        img.Disc(x, y, 2 + 3 * r.Next(), {250, 214, 226}, 210);
    }
}

// A glow of light around (cx, cy).
void Glow(Image& img, int cx, int cy, double radius, Rgb c, int strength) {
    // Strength fades exponentially with distance and has no hard border: with strength 70 and
    // radius 140, a pixel 140 away is blended at 25. The whole canvas is visited, so whatever was
    // painted before the call is lit too.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) img.Blend(x, y, c, int(strength * std::exp(-std::hypot(x - cx, y - cy) / radius)));
}

// The hall of the tournament: rows of tables under lights, players at each.
Image HallInside() {
    // Also serves as the backdrop of the rivals' scene, which darkens its own copy.
    Image img(kW, kH, {0, 0, 0});
    img.VGradient(0, 0, kW, 200, {60, 56, 60}, {120, 112, 104});
    img.VGradient(0, 200, kW, kH, {150, 130, 110}, {90, 74, 60});
    for (int k = 0; k < 5; ++k) img.Disc(32 + k * 64, 28, 10, {255, 250, 220});
    img.Fill(20, 56, 300, 110, {150, 30, 30});
    img.Fill(24, 60, 296, 106, {190, 44, 40});
    const Mask title = TextMask("全国高校麻雀選手権", 26, 2, true);
    LetterCentred(img, title, 160, 70, kWhite, {240, 230, 220});
    // Rows go from the far end to the front, growing so that nearer ones overlap farther ones.
    // Scales are 0.45, 0.67, 0.89 and 1.11, at y = 200, 264, 364 and 500. The last row's tables
    // therefore lie below the picture, and only its players' heads and shoulders show at the lower
    // edge.
    for (int row = 0; row < 4; ++row) {
        const double s = 0.45 + row * 0.22;
        const int y = 200 + row * (46 + row * 18);
        const int tw = int(90 * s), th = int(40 * s);
        // Starting at -1 puts a table across the left border: in row 0 its centre is 10 and its
        // width 40, so it spans -10 to 30. Odd rows are shifted by 40 * s so the tables do not
        // line up.
        for (int col = -1; col < 4; ++col) {
            const int cx = int(60 + col * 110 * s + (row % 2) * 40 * s);
            for (int p = 0; p < 4; ++p) {
                // Odd p sits to the right and even p to the left; the first two are half a table
                // higher, as the far seats. Players are drawn before their table, which covers the
                // inner shoulders once the scale is large enough for them to meet.
                const int px = cx + (p % 2 ? tw / 2 + 6 : -tw / 2 - 6), py = y - (p < 2 ? th / 2 : 0);
                img.Disc(px, py - 14 * s, 9 * s, {60, 44, 36});
                img.RoundRect(px - int(10 * s), int(py - 6 * s), px + int(10 * s), int(py + 18 * s), int(5 * s), {70, 60, 80});
            }
            img.RoundRect(cx - tw / 2, y, cx + tw / 2, y + th, 3, {90, 60, 40});
            img.RoundRect(cx - tw / 2 + 3, y + 3, cx + tw / 2 - 3, y + th - 3, 3, kFelt);
        }
    }
    return img;
}

// Builds the hall's front from back to front: sky, building, windows, banner, doors, ground, then
// the visitors and flags.
Image HallOutside() {
    Image img(kW, kH, {0, 0, 0});
    img.VGradient(0, 0, kW, 300, {140, 190, 240}, {230, 240, 250});
    for (int k = 0; k < 3; ++k) img.Disc(60 + k * 110, 60 + (k % 2) * 30, 30 + k * 6, {250, 250, 252}, 200);
    img.Fill(30, 110, 290, 380, {200, 196, 188});
    img.Fill(20, 100, 300, 116, {150, 146, 140});
    // The full grid of windows is painted without regard for what hangs in front; the banner and
    // the doors painted afterwards hide the ones they cross.
    for (int row = 0; row < 6; ++row)
        for (int k = 0; k < 8; ++k) img.Fill(44 + k * 30, 130 + row * 34, 64 + k * 30, 152 + row * 34, {110, 150, 190});
    // The banner down the front.
    img.Fill(232, 126, 270, 360, {170, 36, 36});
    const char* const banner[] = {"全", "国", "大", "会", "会", "場"};
    // The banner is read downwards, one character at a time with a step of 37, so the tops run
    // from 134 to 319 inside the cloth's 126 to 360.
    for (int k = 0; k < 6; ++k) {
        const Mask m = TextMask(banner[k], 26, 2, true);
        LetterCentred(img, m, 251, 134 + k * 37, kWhite, {240, 230, 220});
    }
    img.Fill(110, 300, 210, 380, {80, 90, 100});
    img.Fill(158, 300, 162, 380, {200, 200, 200});
    img.Fill(0, 380, kW, kH, {176, 170, 160});
    Lcg r{7};
    for (int k = 0; k < 12; ++k) {
        // Visitors stay on the paved part: y lies between 410 and 460 and the head is 22 higher,
        // below the ground's upper edge at 380.
        const int x = int(10 + r.Next() * 300), y = int(410 + r.Next() * 50);
        img.Disc(x, y - 22, 6, {40, 34, 30});
        img.RoundRect(x - 7, y - 16, x + 7, y + 10, 5, {50, 46, 60});
    }
    for (int k = 0; k < 2; ++k) {
        // Poles stand at 16 and 296; the right one's flag ends at 296 + 24 = 320, exactly the
        // picture's border.
        const int x = 16 + k * 280;
        img.Fill(x, 220, x + 3, 390, {120, 120, 120});
        img.Fill(x + 3, 222, x + 24, 236, {200, 60, 60});
    }
    return img;
}

// A die seen from above with its pips at (column, row) of a 3 x 3 grid; a single pip is large and red.
void Die(Image& img, int x, int y, int size, const std::vector<std::pair<int, int>>& pips) {
    img.RoundRect(x + 3, y + 4, x + size + 3, y + size + 4, size / 6, kBlack, 90);
    img.RoundRect(x, y, x + size, y + size, size / 6, {248, 246, 240});
    // Only the number of pips decides the look, so a lone pip is enlarged wherever it is placed in
    // the grid.
    const bool one = pips.size() == 1;
    // Columns and rows 0, 1 and 2 fall at 0.22, 0.50 and 0.78 of the side, so (1, 1) is the exact
    // centre: 42 pixels in on a die of 84.
    for (const auto& [c, r] : pips)
        img.Disc(x + size * (0.22 + 0.28 * c), y + size * (0.22 + 0.28 * r), size * (one ? 0.14 : 0.08),
                 one ? Rgb{190, 30, 40} : Rgb{30, 30, 40});
}

// A point stick lying at (x, y), `dots` red marks in its middle.
void Stick(Image& img, int x, int y, int length, int dots) {
    img.RoundRect(x + 2, y + 3, x + length + 2, y + 15, 6, kBlack, 70);
    img.RoundRect(x, y, x + length, y + 12, 6, {250, 250, 246});
    // Marks are spaced 14 apart around the middle. Dividing by 2.0 keeps the half step for even
    // counts: two marks sit at -7 and +7, three at -14, 0 and +14.
    for (int k = 0; k < dots; ++k) img.Disc(x + length / 2 + (k - (dots - 1) / 2.0) * 14, y + 6, 4, {200, 30, 40});
}

// A hand reaching in from the lower edge towards (x, y).
void Reach(Image& img, int x, int y, double angle) {
    const Rgb skin = {240, 206, 180}, sleeve = {40, 50, 90};
    // The angle is in radians and points from the fingertips back along the arm. As y grows
    // downwards, 1.2 leads down and slightly to the right.
    const double dx = std::cos(angle), dy = std::sin(angle);
    // The arm is 220 overlapping discs one pixel apart: the first 46 are skin, the rest a thicker
    // sleeve. From y = 284 at angle 1.2 the last disc is near 488, so the sleeve runs out of the
    // picture instead of ending in view.
    for (int k = 0; k < 220; ++k) {
        const double px = x + dx * k, py = y + dy * k;
        img.Disc(px, py, k < 46 ? 13 : 19, k < 46 ? skin : sleeve);
    }
    // Four fingertips lie 8 pixels beyond the palm, spread 6 apart along (dy, -dx), which is at
    // right angles to the arm, so they turn with it.
    for (int f = -1; f <= 2; ++f) img.Disc(x - dx * 8 + f * 6 * dy, y - dy * 8 - f * 6 * dx, 5, skin);
}

// Looks straight down on a game in progress; tiles with an empty face are the backs that form the
// walls.
Image TableFromAbove() {
    Image img(kW, kH, kFelt);
    img.VGradient(0, 0, kW, kH, Mix(kFelt, kWhite, 0.1), Mix(kFelt, kBlack, 0.2));
    img.Fill(0, 0, 14, kH, {100, 64, 36});
    img.Fill(kW - 14, 0, kW, kH, {100, 64, 36});
    // The four walls, then each player's discards in rows of six.
    for (int k = 0; k < 9; ++k) {
        Tile(img, 70 + k * 20, 96, 18, 14, "", kBlack);
        Tile(img, 70 + k * 20, 330, 18, 14, "", kBlack);
    }
    for (int k = 0; k < 10; ++k) {
        Tile(img, 46, 118 + k * 20, 14, 18, "", kBlack);
        Tile(img, 260, 118 + k * 20, 14, 18, "", kBlack);
    }
    const char* const discards[] = {"北", "九", "一", "中", "8", "西", "2", "発", "白", "南", "七", "3"};
    // Tile 6 starts the second row: column 0 again, 26 lower.
    for (int k = 0; k < 12; ++k) Tile(img, 106 + (k % 6) * 19, 244 + (k / 6) * 26, 18, 24, discards[k], {30, 30, 110});
    // The opposite player's row takes entries 5 to 10 of the same list, so it does not repeat the
    // first row in the same order.
    for (int k = 0; k < 6; ++k) Tile(img, 106 + k * 19, 150, 18, 24, discards[(k + 5) % 12], {170, 30, 40});
    img.Disc(160, 214, 16, {30, 90, 60});
    const Mask east = TextMask("東", 18, 2, true);
    LetterCentred(img, east, 160, 204, kIvory, kIvory);
    // The arm comes after the discards it reaches over and before the player's own hand, whose
    // tiles then cover the sleeve.
    Reach(img, 186, 284, 1.2);
    HandRow(img, 24, 400, 20, 30, 1, {"一", "二", "三", "4", "5", "6", "七", "八", "九", "東", "東", "南", "南"});
    return img;
}

// Shows the hand large, with the stick and the call above it.
Image HandCloseUp() {
    Image img(kW, kH, {0, 0, 0});
    Felt(img, 150);
    img.VGradient(0, 0, kW, 150, {90, 70, 60}, {50, 40, 34});
    Stick(img, 70, 210, 180, 1);
    const Mask riichi = TextMask("リーチ！", 30, 1, true);
    LetterCentred(img, riichi, 160, 90, kWhite, {240, 236, 220}, 2, {60, 30, 20});
    // At this size 12 tiles would need 12 * 44 pixels, far more than the 320 available, so the
    // hand is split into two rows, the second shifted right by 22, half a step.
    HandRow(img, 8, 300, 42, 60, 2, {"一", "二", "三", "五", "六", "七"});
    HandRow(img, 30, 372, 42, 60, 2, {"4", "5", "6", "8", "8", "中"});
    return img;
}

// The felt starts at 0 and fills the whole picture, so there is no wall behind; the glow comes
// last and lights dice and sticks together with the cloth.
Image DiceAndSticks() {
    Image img(kW, kH, {0, 0, 0});
    Felt(img, 0);
    Die(img, 62, 130, 84, {{1, 1}});
    Die(img, 170, 170, 84, {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}});
    Stick(img, 30, 320, 260, 1);
    Stick(img, 50, 350, 220, 2);
    Stick(img, 20, 380, 250, 3);
    Glow(img, 150, 200, 140, {255, 250, 230}, 70);
    return img;
}

// Lays the finished hand out in two rows with a hand reaching in from the right.
Image WinningHand() {
    Image img(kW, kH, {0, 0, 0});
    Felt(img, 120);
    img.VGradient(0, 0, kW, 120, {80, 64, 56}, {46, 38, 32});
    const Mask tsumo = TextMask("ツモ", 48, 2, true);
    LetterCentred(img, tsumo, 160, 30, kWhite, {246, 240, 224}, 3, {40, 20, 10});
    HandRow(img, 10, 220, 28, 40, 1, {"二", "三", "四", "5", "6", "7", "三", "三", "三"});
    HandRow(img, 30, 272, 28, 40, 1, {"中", "中", "中", "北", "北"});
    // The row before ends at 30 + 4 * 29 + 28 = 174, so this tile stands 26 pixels clear of it and
    // reads as separate from the hand.
    Tile(img, 200, 272, 28, 40, "北", {30, 100, 50});
    Reach(img, 250, 300, 1.0);
    Stick(img, 40, 360, 200, 1);
    return img;
}

// Draws a pinned sheet with five ruled lines; all positions within a line derive from its y, which
// steps by 56 from 120 to 344.
Image Standings() {
    Image img(kW, kH, {0, 0, 0});
    img.VGradient(0, 0, kW, kH, {200, 190, 170}, {150, 136, 116});
    img.Fill(16, 40, 304, 420, {90, 80, 70});
    img.Fill(22, 46, 298, 414, {250, 250, 244});
    const Mask title = TextMask("順位表", 28, 2, true);
    LetterCentred(img, title, 160, 60, {30, 30, 30}, {50, 50, 50});
    const char* const rows[5][3] = {{"1", "桜ヶ丘高校", "+86.4"},
                                    {"2", "星嵐女学院", "+31.2"},
                                    {"3", "清風高校", "-22.8"},
                                    {"4", "白鷺学園", "-38.6"},
                                    {"5", "流星会", "-56.2"}};
    for (int k = 0; k < 5; ++k) {
        const int y = 120 + k * 56;
        img.Fill(34, y + 40, 286, y + 42, {180, 180, 176});
        // The first line alone is red. The same ink is passed for both colour arguments below, so
        // the letters have no gradient.
        const Rgb ink = k == 0 ? Rgb{170, 30, 30} : Rgb{30, 30, 40};
        Letter(img, TextMask(rows[k][0], 22, 1, true), 40, y + 8, ink, ink);
        Letter(img, TextMask(rows[k][1], 20, 2, true), 70, y + 10, ink, ink);
        const Mask pts = TextMask(rows[k][2], 18, 1, true);
        // Points are aligned on their right end at 282, using the measured width, so signs and
        // digits of different widths still line up.
        Letter(img, pts, 282 - pts.w, y + 12, ink, ink);
    }
    img.Disc(160, 30, 7, {180, 40, 40});
    return img;
}

// Paints the cup from its parts, with the curtain first and the shine last.
Image Trophy() {
    Image img(kW, kH, {0, 0, 0});
    for (int x = 0; x < kW; ++x) {
        // The sine is mapped to 0..1 as the mix between two reds, giving a fold about every 57
        // columns.
        const double fold = 0.5 + 0.5 * std::sin(x / 9.0);
        for (int y = 0; y < 330; ++y) img.Set(x, y, Mix({70, 20, 24}, {130, 40, 44}, fold));
    }
    img.Fill(0, 330, kW, kH, {120, 80, 50});
    img.Fill(0, 330, kW, 338, {160, 110, 70});
    const Rgb gold = {230, 190, 80}, dark = {170, 130, 40};
    img.Fill(110, 370, 210, 400, {60, 40, 30});
    img.Fill(130, 330, 190, 372, dark);
    img.Fill(146, 250, 174, 332, gold);
    // The handles are whole rings; the bowl painted next hides their inner parts, so only the
    // outer curves remain.
    img.Ring(92, 170, 36, 9, gold);
    img.Ring(228, 170, 36, 9, gold);
    for (int y = 110; y < 250; ++y) {
        // The bowl narrows along a parabola: half width 70 at the top, 56 halfway down and close
        // to 14 at the bottom, which meets the 28-wide stem below it.
        const double half = 70 - std::pow((y - 110) / 140.0, 2) * 56;
        img.Fill(int(160 - half), y, int(160 + half), y + 1, Mix(gold, dark, (y - 110) / 140.0));
    }
    img.Fill(86, 104, 234, 114, dark);
    img.Fill(142, 376, 178, 394, {230, 220, 190});
    const Mask plate = TextMask("優勝", 14, 2, true);
    LetterCentred(img, plate, 160, 377, {40, 30, 20}, {40, 30, 20});
    Glow(img, 130, 160, 60, {255, 255, 240}, 120);
    return img;
}

// Four of the cast as black figures against an evening sky.
Image Silhouettes(const fs::path& root) {
    Image img(kW, kH, {0, 0, 0});
    img.VGradient(0, 0, kW, 380, {130, 110, 120}, {255, 210, 150});
    // The sun reaches down to 420, but the ground painted next starts at 380 and cuts it off at
    // the horizon.
    img.Disc(160, 360, 60, {255, 240, 200});
    img.Fill(0, 380, kW, kH, {40, 30, 30});
    Person(img, root, "kaede", 52, 470, 0.62, true);
    Person(img, root, "shizuku", 124, 476, 0.68, true);
    Person(img, root, "hinata", 200, 478, 0.66, true);
    Person(img, root, "yuki", 270, 472, 0.62, true);
    return img;
}

// The seventeen scenes of the roll in order.
std::vector<Image> SepiaScenes(const fs::path& root) {
    // A scene's position here becomes its file number, its list entry and its grain seed, so
    // inserting one in the middle renumbers those after it.
    std::vector<Image> s;
    Image gate = Backdrop(root, "gate", 160);
    Person(gate, root, "hero", 120, 490, 0.95);
    Person(gate, root, "hinata", 220, 486, 0.9);
    // Petals come after the figures so that some drift in front of them.
    Petals(gate, 3, 40);
    s.push_back(gate);

    Image club = Backdrop(root, "clubroom", 300);
    Person(club, root, "shizuku", 96, 500, 1.0);
    Person(club, root, "kaede", 236, 496, 0.95);
    s.push_back(club);

    s.push_back(TableFromAbove());
    s.push_back(HandCloseUp());
    s.push_back(Silhouettes(root));

    Image yuki = Backdrop(root, "clubroom", 120);
    Person(yuki, root, "yuki", 170, 470, 1.0);
    // The table goes over the figure, whose feet at 470 would otherwise show, so she appears
    // seated behind it.
    Felt(yuki, 400);
    HandRow(yuki, 36, 416, 18, 26, 1, {"一", "二", "三", "5", "5", "中", "中", "北", "北", "北", "七", "八", "九"});
    s.push_back(yuki);

    s.push_back(HallOutside());
    s.push_back(HallInside());

    Image rivals = HallInside();
    // Darkening before the figures are drawn dims only the hall and leaves the two rivals at full
    // brightness.
    rivals.Darken(70);
    Person(rivals, root, "ayame", 100, 500, 1.0);
    Person(rivals, root, "tomoe", 226, 496, 0.95);
    s.push_back(rivals);

    s.push_back(DiceAndSticks());
    s.push_back(WinningHand());
    s.push_back(Standings());

    Image evening = Backdrop(root, "gate", 200);
    Glow(evening, 60, 120, 120, {255, 230, 180}, 160);
    Person(evening, root, "hero", 180, 470, 0.7);
    Person(evening, root, "hinata", 110, 468, 0.66);
    // Here the darkening comes last, so figures and glow sink into dusk along with the backdrop.
    evening.Darken(85);
    s.push_back(evening);

    s.push_back(Trophy());

    Image members = Backdrop(root, "clubroom", 0);
    Person(members, root, "hinata", 50, 490, 0.72);
    Person(members, root, "shizuku", 125, 494, 0.76);
    Person(members, root, "kaede", 200, 492, 0.74);
    Person(members, root, "yuki", 274, 488, 0.7);
    s.push_back(members);

    Image night = Backdrop(root, "clubroom", 200);
    // The room is darkened first, then lit, so the lamp's glow and the figure keep their full
    // strength.
    night.Darken(45);
    Glow(night, 200, 140, 90, {255, 230, 170}, 150);
    Person(night, root, "yuki", 160, 500, 1.0);
    s.push_back(night);

    Image photo = Backdrop(root, "gate", 160);
    Person(photo, root, "kaede", 40, 484, 0.6);
    Person(photo, root, "shizuku", 100, 490, 0.64);
    Person(photo, root, "hero", 162, 494, 0.68);
    Person(photo, root, "hinata", 224, 490, 0.64);
    Person(photo, root, "yuki", 284, 484, 0.6);
    // A different seed and a higher count than the opening scene's keep the two gate pictures,
    // which use the same crop, from having the same petals.
    Petals(photo, 9, 60);
    s.push_back(photo);
    return s;
}

// The picture toned sepia: brightness mapped from dark umber to old paper, a little grain, a
// vignette, and the right edge sinking into the credits' dark.
Image Sepia(const Image& src, uint32_t seed) {
    // The source must cover at least 320 x 480 pixels, as the loops read that area without
    // checking its size.
    Image img(kW, kH, {0, 0, 0});
    Lcg r{seed};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = src.px[size_t(y) * src.w + x];
            // The weights add up to 1, so white gives 1.0 and black 0.0, with green counting most
            // and blue least.
            double l = (0.30 * ((p >> 16) & 255) + 0.59 * ((p >> 8) & 255) + 0.11 * (p & 255)) / 255.0;
            // The power lifts the middle tones slightly and the offset keeps black from being
            // fully dark: 0.5 becomes about 0.56 and 0 becomes 0.06. Grain adds at most 0.025
            // either way, and the clamp keeps the sum within the range the ramps expect.
            l = std::clamp(0.06 + 0.94 * std::pow(l, 0.9) + (r.Next() - 0.5) * 0.05, 0.0, 1.0);
            // Two ramps meet at 0.5 in the same brown, so no step shows where one takes over from
            // the other.
            Rgb c = l < 0.5 ? Mix({34, 20, 12}, {156, 112, 72}, l / 0.5) : Mix({156, 112, 72}, {246, 230, 194}, (l - 0.5) / 0.5);
            // Distance is measured on an ellipse, so the vignette follows the tall format. It
            // begins at 0.7; a corner has d of about 1.2, which reaches the limit of 0.6.
            const double d = std::hypot((x - 160) / 190.0, (y - 240) / 280.0);
            c = Mix(c, {24, 16, 10}, std::clamp((d - 0.7) * 1.2, 0.0, 0.6));
            // The fade grows from 1/28 in column 293 to 27/28 in column 319, so it nearly reaches
            // the dark tone where the credits' half begins. It follows the vignette so that it has
            // the last word at the edge.
            if (x > kW - 28) c = Mix(c, {20, 14, 10}, (x - (kW - 28)) / 28.0);
            img.Set(x, y, c);
        }
    return img;
}

// ---- the right half ----

Image Frame() {
    Image img(kW, kH, {0, 0, 0});
    img.VGradient(0, 0, kW, kH, {34, 26, 20}, {12, 10, 8});
    Lcg r{5};
    for (int k = 0; k < 900; ++k) img.Blend(int(r.Next() * kW), int(r.Next() * kH), {120, 100, 80}, 40);
    img.Fill(16, 84, 304, 85, kGold, 150);
    img.Fill(16, 448, 304, 449, kGold, 150);
    // Dots close both ends of each gold rule; y + 0.5 is the middle of the rule's single row.
    for (int side = 0; side < 2; ++side) {
        const int y = side == 0 ? 84 : 448;
        img.Disc(16, y + 0.5, 2.5, kGold);
        img.Disc(304, y + 0.5, 2.5, kGold);
    }
    const Mask foot = TextMask("ヌピラ 制作スタッフ", 11, 1, false);
    LetterCentred(img, foot, 160, 456, Mix(kGold, kBlack, 0.2), Mix(kGold, kBlack, 0.3));
    return img;
}

// "STAFF" over its reading, centred over the right half when drawn at x = 348.
Image Heading() {
    Image img(264, 60, {0, 0, 0}, 0);
    // 132 is half the width, and 348 + 132 = 480 is the middle of the right half, so the width and
    // the drawing position belong together.
    const Mask big = TextMask("S T A F F", 30, 2, true);
    LetterCentred(img, big, 132, 2, {250, 226, 150}, kGold, 1, {40, 26, 12});
    const Mask small = TextMask("スタッフ", 13, 1, false);
    LetterCentred(img, small, 132, 40, kCream, kCream);
    return img;
}

// Lettering no wider than max_w: the size is lowered until it fits.
Mask Fit(const std::string& text, int size, int face, int max_w) {
    // The size never drops below 9 here, so very long text can still come back wider than max_w,
    // and callers cannot take the limit as guaranteed. A starting size of 9 or less is used as it
    // is.
    Mask m = TextMask(text, size, face, true);
    while (m.w > max_w && size > 9) m = TextMask(text, --size, face, true);
    return m;
}

// One credit line drawn at x = 360: the role right-aligned in gold before the name, or the name
// alone under the line before.
Image Credit(const std::string& role, const std::string& name) {
    Image img(272, 36, {0, 0, 0}, 0);
    // With no role the left column stays transparent and the name keeps its place at 124, so names
    // of one group stand in line.
    if (!role.empty()) {
        // Roles end at 112 and may take 110, so a fitted one starts at 2 or later; the name begins
        // 12 pixels further right.
        const Mask r = Fit(role, 13, 1, 110);
        Letter(img, r, 112 - r.w, (36 - r.h) / 2 + 1, kGold, Mix(kGold, kBlack, 0.15), 1, {20, 12, 6});
    }
    // The name may take 144 pixels, from 124 to 268, which leaves 4 at the right for its outline.
    const Mask n = Fit(name, 20, 3, 272 - 124 - 4);
    Letter(img, n, 124, (36 - n.h) / 2, kCream, {230, 216, 188}, 1, {20, 12, 6});
    return img;
}

// Logo, rule and closing word all share the centre x = 120, not the middle of the 272-wide
// picture; the rule from 40 to 200 is centred there too.
Image Closing() {
    Image img(272, 130, {0, 0, 0}, 0);
    const Mask logo = TextMask("ヌピラ", 46, 2, true);
    LetterCentred(img, logo, 120, 4, {252, 232, 160}, kGold, 2, {40, 26, 12}, 2);
    img.Fill(40, 68, 200, 69, kGold, 200);
    const Mask end = TextMask("おわり", 24, 3, true);
    LetterCentred(img, end, 120, 80, kCream, {230, 216, 188}, 1, {20, 12, 6});
    return img;
}

// An empty role marks a name belonging to the role above. Both fields are turned into std::string,
// so neither may be null.
struct Line {
    const char* role;
    const char* name;
};

// "staff" pictures 3-33 (0 the closing card, 1 the heading, 2 the frame). Pictures 8 and 14 are
// names that follow several roles.
const Line kLines[] = {
    {"企画・原案", "水野 恭平"},     {"シナリオ", "桐島 あかね"},   {"", "早瀬 湊"},
    {"プログラム", "北条 誠"},       {"", "安達 陽介"},             {"", "水野 恭平"},
    {"グラフィック", "白石 ゆかり"}, {"", "篠原 真琴"},             {"音楽", "遠野 響"},
    {"", "椎名 律"},                 {"効果音", "佐伯 悠"},         {"", "三上 玲"},
    {"テストプレイ", "岡村 拓海"},   {"", "小野寺 沙織"},           {"", "宮坂 隼人"},
    {"", "森本 千尋"},               {"麻雀監修", "黒田 剛"},       {"", "藤代 夏美"},
    {"演出", "樋口 蓮"},             {"ツール開発", "榊 大地"},     {"協力", "桜坂高校麻雀部"},
    {"", "遊んでくれたあなた"},      {"背景", "中里 葵"},           {"制作進行", "久保 拓也"},
    {"", "石田 奈々"},               {"スペシャルサンクス", "麻雀部のみんな"}, {"監督", "水野 恭平"},
    {"制作", "ヌピラ制作委員会"},    {"広報", "片桐 美咲"},         {"", "高森 舞"},
    {"", "大槻 絵里"},
};

}  // namespace

int WriteStaffPictures(const std::string& root_text) {
    const fs::path root = root_text;
    const fs::path cfg = root / "kelo/interface/cfg";
    // Once this is false, the && chains skip all further painting and writing, so a list is
    // written only after its pictures have been.
    bool ok = true;

    // The first line is a remark; entry numbers count from the line after it, so scene 0 is entry
    // 0.
    std::vector<std::string> sepia = {"// Staff roll: sepia scenes of the story, one per entry"};
    const std::vector<Image> scenes = SepiaScenes(root);
    for (size_t k = 0; k < scenes.size(); ++k) {
        const std::string name = "kelo/interface/sepia/scene" + std::to_string(k) + ".bmp";
        // Seeds 100 to 116 give each scene its own grain, the same on each run.
        ok = ok && WriteBmp(root / name, Sepia(scenes[k], uint32_t(100 + k)));
        sepia.push_back(name);
    }
    ok = ok && WriteList(cfg / "sepia.txt", sepia);

    const std::string dir = "kelo/interface/staff/";
    std::vector<std::string> staff = {"// Staff roll: 0 closing card, 1 heading, 2 right half, 3-33 credit lines",
                                      dir + "closing.zpx", dir + "heading.zpx", dir + "frame.bmp"};
    // The card and heading have transparent ground and are saved as ZPX, while the opaque frame is
    // a BMP. Their order in the list is fixed above, not by these calls.
    ok = ok && WriteZpx(root / (dir + "closing.zpx"), Closing()) && WriteZpx(root / (dir + "heading.zpx"), Heading()) &&
         WriteBmp(root / (dir + "frame.bmp"), Frame());
    // Credit k becomes entry k + 3 because three entries come before it; the 31 lines end at 33.
    // Adding a line shifts the ones after it.
    for (size_t k = 0; k < sizeof kLines / sizeof kLines[0]; ++k) {
        const std::string name = dir + "credit" + std::to_string(k + 3) + ".zpx";
        ok = ok && WriteZpx(root / name, Credit(kLines[k].role, kLines[k].name));
        staff.push_back(name);
    }
    ok = ok && WriteList(cfg / "staff.txt", staff);
    return ok ? 0 : 1;
}
