/*
 * Paints the sample interface pictures in code and writes them under a root folder, along with the
 * numbered text lists that name them. The painter functions take sizes, labels and colours and
 * return an Image; WriteMenuPictures stores the images and puts their paths at the matching list
 * numbers. The menu, koumoku and sentaku lists are built afresh, while common, status, kazu and
 * bgchange are read first and have chosen entries set. One ok flag runs through the work: after a
 * failure the remaining writes are skipped and the result is 1. A first progress file comes last,
 * if none exists.
 */
#include "menu_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "sample_files.h"
#include "sample_painter.h"
#include "text/text_dib32.h"

namespace fs = std::filesystem;

namespace {

using namespace sample_files;
using namespace sample_painter;

// ---- menu buttons ----

constexpr int kButtonW = 192;
// MenuButtonPicture puts its two label rows at fixed heights (26 and 76), so a new height here
// means moving those rows too.
constexpr int kButtonH = 120;

// A button takes three list numbers in a row, so bases have to lie at least 3 apart: base 4 fills
// 4, 5 and 6.
struct MenuButton {
    int base;             // pictures base (lit), base + 1 (normal), base + 2 (pressed)
    const char* line1;    // label (UTF-8)
    const char* line2;    // smaller second line, or empty
    Rgb colour;
};

// These are the normal faces. The lit, pressed and shaded tones are mixed from them, so a change
// here recolours the three looks together.
constexpr Rgb kStory = {40, 90, 170}, kFree = {30, 130, 90}, kExtra = {120, 70, 160}, kSystem = {90, 96, 110},
              kBack = {150, 90, 50}, kPlay = {180, 60, 60};

// The largest base plus 2 must stay below the 136 entries reserved in WriteMenuPictures: 133 + 2 =
// 135 is the last one. Numbers that no row claims, such as 7 to 9, keep the spare picture.
const MenuButton kMenuButtons[] = {
    {1, "はじめから", "プロローグ", kStory},
    {4, "つづきから", "セーブデータ", kStory},
    {10, "鑑賞", "音楽・ＣＧ・回想", kExtra},
    {13, "設定", "システム", kSystem},
    {16, "終了", "ゲームを終える", kSystem},
    {19, "指導対局", "打ち筋を教える", kPlay},
    {22, "クイズ", "知識を高める", kStory},
    {25, "コンビ打ち", "イカサマあり", kPlay},
    {28, "通常対局", "イカサマなし", kFree},
    {31, "ＣＧ・回想", "イベント鑑賞", kExtra},
    {34, "音楽鑑賞", "ＢＧＭ", kExtra},
    {37, "部内決定戦", "順位を争う", kPlay},
    {40, "雀士指導", "指導する", kStory},
    {43, "フリー対局", "自由な組み合わせ", kFree},
    {46, "データ", "対局の記録", kSystem},
    {52, "ペア", "ペア対局用", kStory},
    {55, "１対１", "個人指導", kStory},
    {58, "セーブ", "", kSystem},
    {61, "ロード", "", kSystem},
    {64, "ロード", "セーブ", kSystem},
    {67, "大会", "九つの大会", kPlay},
    {70, "ペア大会", "二人で出場", kPlay},
    {73, "シングル大会", "一人で出場", kPlay},
    {76, "育成雀士", "ステータス", kFree},
    {79, "ペア順位", "部活内", kStory},
    {82, "シングル順位", "部活内", kStory},
    {85, "日程", "部内決定戦", kStory},
    {88, "開始", "", kPlay},
    {91, "ストーリー", "シナリオ", kStory},
    {94, "育成モード", "雀士を育てる", kFree},
    {97, "高打点", "高い役を狙う", kStory},
    {100, "早アガリ", "速さを重視", kStory},
    {103, "リプレイ", "対局の再生", kExtra},
    {109, "次回作資料", "", kExtra},
    {124, "戻る", "メインメニューへ", kBack},
    {127, "育成データ", "指導の記録", kFree},
    {130, "シングル戦", "個人データ", kSystem},
    {133, "ペア戦", "個人データ", kSystem},
};

// look: 0 lit (under the pointer), 1 normal, 2 pressed.
Image MenuButtonPicture(const MenuButton& b, int look) {
    // The canvas starts with alpha 0, so the corners outside the rounded outline stay see-through.
    Image img(kButtonW, kButtonH, {0, 0, 0}, 0);
    const Rgb base = look == 0 ? Mix(b.colour, {255, 255, 255}, 0.25) : look == 2 ? Mix(b.colour, {0, 0, 0}, 0.3) : b.colour;
    const Rgb rim = look == 0 ? Rgb{255, 220, 90} : Rgb{245, 245, 250};
    // Outline, rim and inner edge are nested rounded rectangles, 3 pixels further in each time
    // with a radius 2 smaller. The later ones cover the earlier, so their order matters.
    img.RoundRect(0, 0, kButtonW, kButtonH, 14, {16, 18, 28});
    img.RoundRect(3, 3, kButtonW - 3, kButtonH - 3, 12, rim);
    img.RoundRect(6, 6, kButtonW - 6, kButtonH - 6, 10, Mix(base, {0, 0, 0}, 0.35));
    // Upper half lighter: a glassy face.
    for (int y = 8; y < kButtonH - 8; ++y) {
        // t runs from 0 at row 8 to 103/104 at row 111. Both gradients give the plain base colour
        // at t = 0.5 (row 60), so the two halves meet without a step.
        const double t = double(y - 8) / (kButtonH - 16);
        const Rgb c = t < 0.5 ? Mix(Mix(base, {255, 255, 255}, 0.3), base, t * 2) : Mix(base, Mix(base, {0, 0, 0}, 0.25), (t - 0.5) * 2);
        for (int x = 8; x < kButtonW - 8; ++x) {
            // Rounds the face's corners by hand: the pixel centre is clamped to a rectangle 16
            // pixels inside the button, and a pixel more than 8 from the clamped point is left
            // out. Pixel (8, 8) has its centre 7.5 off both ways, a distance of about 10.6, so it
            // is skipped; along the straight edges the distance is at most 7.5.
            const double cx = std::clamp(x + 0.5, 16.0, kButtonW - 16.0), cy = std::clamp(y + 0.5, 16.0, kButtonH - 16.0);
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 8.0) img.Set(x, y, c);
        }
    }
    // The pressed look moves its lettering 2 pixels right and down, so the button seems to sink
    // while its outline stays in place.
    const int shift = look == 2 ? 2 : 0;
    // The first byte is read without a null test, so a button with no second line needs "" and not
    // a null pointer.
    const bool two = b.line2[0] != 0;
    // size() counts UTF-8 bytes, and the kana and kanji used here take 3 each. Five characters
    // make 15 bytes and keep size 30; six make 18 and drop to 26 so that the label fits the width.
    const Mask m = TextMask(b.line1, std::string(b.line1).size() > 15 ? 26 : 30, 1, true);
    // A lone label is centred by its mask height; with a second line it moves up to row 26 to
    // leave room.
    const int y1 = two ? 26 : (kButtonH - m.h) / 2;
    LetterCentred(img, m, kButtonW / 2 + shift, y1 + shift, {255, 255, 255}, {230, 236, 255}, 2, {10, 14, 30}, 2);
    if (two) {
        const Mask s = TextMask(b.line2, 16, 1, true);
        LetterCentred(img, s, kButtonW / 2 + shift, 76 + shift, {255, 240, 190}, {250, 225, 160}, 1, {10, 14, 30});
    }
    if (look == 0) {
        // A small marker at the left edge of the lit button.
        img.Disc(20 + shift, kButtonH / 2.0 + shift, 6, {255, 220, 90});
        img.Ring(20 + shift, kButtonH / 2.0 + shift, 7, 1.5, {16, 18, 28});
    }
    return img;
}

// Has the button's size and corner radius, so the shadow keeps the same shape when drawn at an
// offset.
Image MenuShadow() {
    Image img(kButtonW, kButtonH, {0, 0, 0}, 0);
    img.RoundRect(0, 0, kButtonW, kButtonH, 14, {0, 0, 0}, 120);
    return img;
}

// ---- page captions ----

Image Caption(const std::string& label, int size = 28) {
    const Mask m = TextMask(label, size, 1, true);
    // The text starts at x = 36, after the gold dot, and 56 extra pixels leave 20 to its right: a
    // mask 200 wide gives a 256 wide caption. Short labels fall back to a minimum width, which is
    // smaller for the small lettering.
    const int w = std::max(size < 28 ? 200 : 220, m.w + 56);
    Image img(w, 52, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, 46, 10, {12, 16, 40});
    img.RoundRect(2, 2, w - 2, 44, 9, {32, 48, 110});
    img.VGradient(4, 4, w - 4, 24, {70, 96, 180}, {40, 60, 140});
    // The plate ends at row 46; this gold rule uses the rows below it, which is why the picture is
    // 52 high.
    img.Fill(14, 46, w - 14, 50, {230, 190, 70});
    img.Disc(20, 23, 6, {230, 190, 70});
    Letter(img, m, 36, (46 - m.h) / 2, {255, 255, 255}, {225, 232, 255}, 2, {8, 10, 30});
    return img;
}

// n is both the list number and part of the file name (28 gives k28.bmp), so two rows must not
// share it.
struct CaptionEntry {
    int n;
    const char* label;
};

// Each n indexes a list of 35 entries without a check, so it has to stay below 35.
const CaptionEntry kCaptions[] = {
    {1, "メインメニュー"}, {2, "鑑賞モード"}, {3, "データ"},       {4, "部活動"},
    {5, "セーブ・ロード"}, {6, "雀士指導"},   {7, "フリー対局"},   {8, "大会"},
    {9, "部内順位"},       {28, "キャラクター選択"}, {30, "指導方針"}, {32, "育成モード"},
    {34, "データ書き出し"},
};

// ---- help bar ----

Image HelpBar() {
    Image img(640, 32, {0, 0, 0}, 0);
    for (int y = 0; y < 32; ++y) {
        // Rows 0, 1, 30 and 31 form the gold edges and are nearly opaque; the 28 rows between are
        // more translucent, so the screen shows through behind the text.
        const int a = y < 2 || y >= 30 ? 230 : 170;
        const Rgb c = y < 2 || y >= 30 ? Rgb{230, 190, 70} : Mix(Rgb{16, 22, 56}, Rgb{8, 10, 30}, y / 31.0);
        for (int x = 0; x < 640; ++x) img.Set(x, y, c, a);
    }
    return img;
}

// ---- character selection ----

// A labelled button: look 0 normal, 1 lit, 2 on (pressed in).
Image LabelButton(int w, int h, const std::string& label, int look, Rgb colour, int size) {
    // The look numbers run in another order than in MenuButtonPicture, where 0 is lit, so a look
    // value cannot be passed from one to the other.
    Image img(w, h, {0, 0, 0}, 0);
    const Rgb face = look == 1 ? Mix(colour, {255, 255, 255}, 0.3) : look == 2 ? Mix(colour, {0, 0, 0}, 0.35) : colour;
    img.RoundRect(0, 0, w, h, 8, {16, 18, 28});
    img.RoundRect(2, 2, w - 2, h - 2, 7, look == 2 ? Rgb{255, 220, 90} : Rgb{240, 240, 248});
    img.RoundRect(4, 4, w - 4, h - 4, 6, face);
    // The gradient covers the upper half only and ends in the plain face colour, so it runs into
    // the lower half without an edge.
    img.VGradient(6, 5, w - 6, h / 2, Mix(face, {255, 255, 255}, 0.25), face);
    const Mask m = TextMask(label, size, 1, true);
    const int shift = look == 2 ? 1 : 0;
    LetterCentred(img, m, w / 2 + shift, (h - m.h) / 2 + shift, {255, 255, 255}, {235, 240, 255}, 1, {10, 14, 30});
    return img;
}

// Draws four directions with one triangle test: the pixel's offset from the centre is turned until
// the arrow points to negative v. For a right arrow u and v are swapped and v is negated, so a
// pixel 8.5 to the right becomes v = -8.5, close to the tip.
Image Arrow(int w, int h, bool up_or_left, bool vertical, bool lit) {
    Image img(w, h, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, h, 8, {16, 18, 28});
    img.RoundRect(2, 2, w - 2, h - 2, 7, lit ? Rgb{255, 220, 90} : Rgb{230, 232, 240});
    img.RoundRect(4, 4, w - 4, h - 4, 6, lit ? Rgb{70, 110, 200} : Rgb{40, 70, 150});
    // The size follows the shorter side, so the 40 x 40 and 56 x 40 buttons get the same triangle:
    // r = 11.2, tip at v = -11.2 and base at v = 7.84.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.28;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double u = x + 0.5 - cx, v = y + 0.5 - cy;
            if (!vertical) std::swap(u, v);
            if (!up_or_left) v = -v;
            // A triangle pointing to -v.
            const bool in = v > -r && v < r * 0.7 && std::fabs(u) < (v + r) * 0.75;
            if (in) img.Set(x, y, {255, 255, 255});
        }
    return img;
}

// The frame of an empty place: a translucent card with a dashed border, drawn in the edge colour
// that also letters its label.
Image Slot(bool lit) {
    Image img(112, 128, {0, 0, 0}, 0);
    const Rgb edge = lit ? Rgb{255, 220, 90} : Rgb{200, 206, 220};
    img.RoundRect(0, 0, 112, 128, 10, {10, 14, 30}, 150);
    // Dividing by 6 makes dashes of 6 pixels with gaps of 6: x = 12 to 17 is drawn, 18 to 23 is
    // not. The two rows at top and bottom share the pattern.
    for (int x = 6; x < 106; ++x)
        if ((x / 6) % 2 == 0) {
            img.Set(x, 4, edge);
            img.Set(x, 5, edge);
            img.Set(x, 122, edge);
            img.Set(x, 123, edge);
        }
    for (int y = 6; y < 122; ++y)
        if ((y / 6) % 2 == 0) {
            img.Set(4, y, edge);
            img.Set(5, y, edge);
            img.Set(106, y, edge);
            img.Set(107, y, edge);
        }
    const Mask m = TextMask("空き", 18, 1, true);
    LetterCentred(img, m, 56, 54, edge, edge);
    return img;
}

// Paints a full gold card and then clears its middle, leaving a rim 5 pixels wide through which
// the card beneath can be seen.
Image CarouselFrame() {
    Image img(112, 128, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 112, 128, 10, {230, 190, 70});
    // Writes zero straight into the pixel store, which is row by row with 112 pixels to a row; the
    // 112 must match the picture's width.
    for (int y = 5; y < 123; ++y)
        for (int x = 5; x < 107; ++x) img.px[size_t(y) * 112 + x] = 0;
    return img;
}

Image SidePanel() {
    Image img(150, 480, {0, 0, 0}, 0);
    // The rectangle reaches 12 pixels past the top and bottom, as much as its corner radius, so
    // the rounding falls outside the picture and the panel's sides run straight. This needs
    // RoundRect to clip.
    img.RoundRect(0, -12, 150, 492, 12, {10, 14, 40}, 170);
    img.Fill(140, 0, 144, 480, {230, 190, 70}, 200);
    const Mask m = TextMask("雀士", 18, 1, true);
    LetterCentred(img, m, 84, 150, {255, 240, 190}, {250, 225, 160});
    return img;
}

Image PairMark() {
    Image img(52, 26, {0, 0, 0}, 0);
    // A radius of 12 on a height of 26 rounds the ends almost fully, which gives a pill shape.
    img.RoundRect(0, 0, 52, 26, 12, {16, 18, 28});
    img.RoundRect(2, 2, 50, 24, 10, {220, 60, 110});
    const Mask m = TextMask("ペア", 16, 1, true);
    LetterCentred(img, m, 26, (26 - m.h) / 2, {255, 255, 255}, {255, 230, 240});
    return img;
}

// Matches the 112 x 40 tool buttons in size and corner radius, so one shadow serves all four of
// them.
Image ToolShadow() {
    Image img(112, 40, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 112, 40, 8, {0, 0, 0}, 110);
    return img;
}

Image Plate(int w, int h, const std::string& label, int size, Rgb colour) {
    Image img(w, h, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, h, 6, {12, 16, 40}, 220);
    img.RoundRect(2, 2, w - 2, h - 2, 5, colour, 230);
    // An empty label gives a bare plate, as the page header uses it, and no mask is made for it.
    if (!label.empty()) {
        const Mask m = TextMask(label, size, 1, true);
        LetterCentred(img, m, w / 2, (h - m.h) / 2, {255, 255, 255}, {235, 240, 255}, 1, {10, 14, 30});
    }
    return img;
}

// Makes either the frame or the filling of a bar. The caller's sizes belong together: 176 x 12
// inside 184 x 20 leaves 4 pixels on each side.
Image Gauge(int w, int h, bool frame) {
    Image img(w, h, {0, 0, 0}, 0);
    if (frame) {
        img.RoundRect(0, 0, w, h, 5, {16, 18, 28});
        img.RoundRect(2, 2, w - 2, h - 2, 4, {60, 64, 80});
    } else {
        for (int x = 0; x < w; ++x) {
            // The colour depends on x alone, so it goes from green at the left to yellow at the
            // right; the top third of the rows is lightened as a highlight.
            const Rgb c = Mix({90, 200, 120}, {240, 200, 60}, double(x) / w);
            for (int y = 0; y < h; ++y) img.Set(x, y, Mix(c, {255, 255, 255}, y < h / 3 ? 0.3 : 0.0));
        }
    }
    return img;
}

// A small triangle pointing down. Row y reaches (11 - y) / 2 pixels to either side of column 4, so
// row 0 fills the 9 columns, row 6 has 5 and rows 10 and 11 have 1. The top row is dark.
Image Marker(Rgb colour) {
    Image img(9, 12, {0, 0, 0}, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 9; ++x)
            if (std::abs(x - 4) <= (11 - y) / 2) img.Set(x, y, y == 0 ? Rgb{16, 18, 28} : colour);
    return img;
}

// Every digit gets the same 12 x 20 cell, centred by its mask, so numbers put together from them
// keep an even spacing. d is meant to be one digit; a longer number would not fit.
Image Digit(int d) {
    Image img(12, 20, {0, 0, 0}, 0);
    const Mask m = TextMask(std::to_string(d), 20, 0, true);
    LetterCentred(img, m, 6, (20 - m.h) / 2, {255, 255, 255}, {255, 230, 160}, 1, {16, 18, 28});
    return img;
}

// ---- menu background groups 1-4 (the free-play cast's clubs) ----

Image GroupTile(int group, int background, int half) {
    static const Rgb kGroupColours[5] = {{40, 90, 160}, {150, 60, 110}, {60, 130, 90}, {170, 110, 50}, {80, 80, 150}};
    // The background number lightens the group's colour by 0, 5 or 10 percent, and the second half
    // is then made 10 percent darker.
    const Rgb base = Mix(kGroupColours[group % 5], {255, 255, 255}, 0.05 * (background % 3));
    const Rgb c = half == 0 ? base : Mix(base, {0, 0, 0}, 0.1);
    const Rgb line = Mix(c, {255, 255, 255}, 0.25);
    Image img(80, 80, c);
    // Adding the group shifts the order of patterns: in group 1 background 0 has stripes, 1 has
    // squares and 2 has rings. Lightness repeats after three as well, so backgrounds 0 and 3 of a
    // group look alike.
    switch ((background + group) % 3) {
    case 0:
        for (int k = 0; k < 4; ++k) img.Ring(40, 40, 10 + 8 * k, 2.5, line);
        break;
    case 1:
        // The stripe period of 20 divides the tile's 80 pixels, so the diagonals join up where
        // tiles meet.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                if ((x + y) % 20 < 3) img.Set(x, y, line);
        break;
    default:
        // A second box in the tile's own colour covers the middle of the first, leaving an outline
        // 6 pixels wide.
        img.RoundRect(18, 18, 62, 62, 8, line);
        img.RoundRect(24, 24, 56, 56, 6, c);
        break;
    }
    return img;
}

// A list with placeholders only is replaced; any other list keeps its entries.
std::vector<std::string> ListToExtend(const fs::path& p) {
    // One line that is neither empty nor a // comment is enough to keep the list as it was read.
    std::vector<std::string> lines = ReadList(p);
    for (const std::string& l : lines)
        if (!l.empty() && l.rfind("//", 0) != 0) return lines;
    // Reached for an empty list too; the old comment lines are dropped and a single heading takes
    // their place.
    return {"// Interface pictures"};
}

// The sample tree's first state: the stories seen and cleared, so that every mode can be
// reached and the free-play cast is unlocked at start-up. Kept once the game has saved its own.
bool WriteSampleProgress(const fs::path& root) {
    const fs::path p = root / "kelo/data/system.dat";
    // An existing file counts as success and is not looked into, so running the tool again leaves
    // progress alone. Delete the file to get the sample state back.
    if (fs::exists(p)) return true;
    // The whole file: 22,000 words, the four question decks in their first order.
    std::vector<int32_t> words(22000, 0);
    words[2] = words[3] = words[4] = 1;
    // Deck d starts at word 500 + 500 * d and holds the question numbers 0 to 499 in order, so
    // deck 3 fills words 2000 to 2499.
    for (int d = 0; d < 4; ++d)
        for (int q = 0; q < 500; ++q) words[500 + 500 * size_t(d) + size_t(q)] = q;
    for (int w = 200; w < 208; ++w) words[size_t(w)] = 1;
    // Words go out low byte first whatever the host's byte order: 300 becomes 2C 01 00 00. Word w
    // therefore starts at byte 4 * w, and the file is 88,000 bytes long.
    std::string bytes;
    for (int32_t w : words)
        for (int b = 0; b < 4; ++b) bytes.push_back(char((uint32_t(w) >> (8 * b)) & 0xFF));
    // Scenario 43 seen: byte 20043.
    bytes[20043] = 1;
    return WriteBytes(p, bytes);
}

}  // namespace

int WriteMenuPictures(const std::string& root_text) {
    const fs::path root = root_text;
    const fs::path cfg = root / "kelo/interface/cfg";
    bool ok = true;
    // Fills list numbers that have no picture of their own, so that they still name a file that
    // exists.
    const std::string spare = "kelo/interface/menu/spare.bmp";
    {
        Image s(32, 32, {90, 90, 110});
        s.Fill(2, 2, 30, 30, {150, 150, 170});
        ok = ok && WriteBmp(root / spare, s);
    }

    // "menu": 0 the buttons' shadow, then lit / normal / pressed of each button from its base.
    const std::string dir = "kelo/interface/menu/";
    // Sized for the last button, base 133 plus 2. The entries are written by index below without a
    // range check.
    std::vector<std::string> menu(136, spare);
    ok = ok && WriteZpx(root / (dir + "shadow.zpx"), MenuShadow());
    menu[0] = dir + "shadow.zpx";
    for (const MenuButton& b : kMenuButtons)
        for (int look = 0; look < 3; ++look) {
            const std::string name = dir + "b" + std::to_string(b.base) + "_" + std::to_string(look) + ".bmp";
            ok = ok && WriteBmp(root / name, MenuButtonPicture(b, look));
            // The file name repeats base and look: base 4 pressed is b4_2.bmp, at entry 6.
            menu[size_t(b.base) + size_t(look)] = name;
        }
    // The heading goes in last, because it moves every entry down by one and would spoil the
    // indexing above.
    menu.insert(menu.begin(), "// Menu buttons: 0 shadow; from each base: lit, normal, pressed");
    ok = ok && WriteList(cfg / "menu.txt", menu);

    // "koumoku": page captions by number.
    std::vector<std::string> koumoku(35, spare);
    for (const CaptionEntry& c : kCaptions) {
        const std::string name = "kelo/interface/koumoku/k" + std::to_string(c.n) + ".bmp";
        // Caption 28 sits at the right edge of the character selection.
        ok = ok && WriteBmp(root / name, Caption(c.label, c.n == 28 ? 22 : 28));
        koumoku[size_t(c.n)] = name;
    }
    koumoku.insert(koumoku.begin(), "// Page captions by number");
    ok = ok && WriteList(cfg / "koumoku.txt", koumoku);

    // "common" 45: the help line's bar (the list's other entries are kept).
    std::vector<std::string> common = ReadList(cfg / "common.txt");
    if (common.empty()) common.push_back("// Common interface pictures");
    ok = ok && WriteZpx(root / "kelo/interface/common/helpbar.zpx", HelpBar());
    SetEntry(common, 45, "kelo/interface/common/helpbar.zpx", spare);
    // "common": page arrows 3-4 (left) and 7-8 (right), the page header 32 (the frame 8 right and
    // down of the 120 x 40 group plate, between the arrows).
    const std::string cd = "kelo/interface/common/";
    // The flags of Arrow are up-or-left, vertical and lit. Left and right arrows differ in the
    // first one, the lit versions in the last.
    ok = ok && WriteBmp(root / (cd + "page_left.bmp"), Arrow(40, 40, true, false, false)) &&
         WriteBmp(root / (cd + "page_left_lit.bmp"), Arrow(40, 40, true, false, true)) &&
         WriteBmp(root / (cd + "page_right.bmp"), Arrow(40, 40, false, false, false)) &&
         WriteBmp(root / (cd + "page_right_lit.bmp"), Arrow(40, 40, false, false, true)) &&
         WriteZpx(root / (cd + "page_header.zpx"), Plate(120, 40, "", 16, {40, 60, 140}));
    SetEntry(common, 3, cd + "page_left.bmp", spare);
    SetEntry(common, 4, cd + "page_left_lit.bmp", spare);
    SetEntry(common, 7, cd + "page_right.bmp", spare);
    SetEntry(common, 8, cd + "page_right_lit.bmp", spare);
    SetEntry(common, 32, cd + "page_header.zpx", spare);
    // SetEntry ran whatever became of the pictures, but the list is saved only if all writes so
    // far worked, so a failed run does not leave it naming files that were not written.
    ok = ok && WriteList(cfg / "common.txt", common);

    // "sentaku": the character selection.
    const std::string sd = "kelo/interface/sentaku/";
    std::vector<std::string> sentaku(40, spare);
    // Writes one picture and enters it at number n. The zpx flag alone picks the format, so it has
    // to agree with the ending in name. n must be below 40, and the calls have to come before the
    // heading is inserted.
    auto put = [&](int n, const std::string& name, const Image& img, bool zpx = false) {
        ok = ok && (zpx ? WriteZpx(root / (sd + name), img) : WriteBmp(root / (sd + name), img));
        sentaku[size_t(n)] = sd + name;
    };
    // In this vertical list "next" points up and "prev" points down.
    put(0, "next.bmp", Arrow(56, 40, true, true, false));
    put(1, "next_lit.bmp", Arrow(56, 40, true, true, true));
    put(2, "prev.bmp", Arrow(56, 40, false, true, false));
    put(3, "prev_lit.bmp", Arrow(56, 40, false, true, true));
    put(4, "slot.zpx", Slot(false), true);
    put(5, "slot_lit.zpx", Slot(true), true);
    put(12, "panel.zpx", SidePanel(), true);
    const struct {
        int base;
        const char* label;
        Rgb colour;
    } tools[] = {{13, "ペア指定", {200, 70, 120}}, {16, "決定", {200, 80, 50}}, {19, "個人データ", {40, 110, 180}},
                 {22, "信頼度", {60, 140, 90}}};
    // Fills 13 to 24 without gaps, in LabelButton's order: for base 16 that is 16 normal, 17 lit
    // and 18 pressed in.
    for (const auto& t : tools)
        for (int look = 0; look < 3; ++look)
            put(t.base + look, "tool" + std::to_string(t.base) + "_" + std::to_string(look) + ".bmp",
                LabelButton(112, 40, t.label, look, t.colour, 18));
    put(25, "tool_shadow.zpx", ToolShadow(), true);
    put(26, "frame.zpx", CarouselFrame(), true);
    put(27, "pair.bmp", PairMark());
    const char* const variants[4] = {"基", "１", "２", "３"};
    // Four variants with three looks take 28 to 39, which uses up the list's 40 entries; a fifth
    // variant needs a longer list.
    for (int k = 0; k < 4; ++k)
        for (int look = 0; look < 3; ++look)
            put(28 + 3 * k + look, "variant" + std::to_string(k) + "_" + std::to_string(look) + ".bmp",
                LabelButton(32, 24, variants[k], look, {70, 80, 110}, 14));
    sentaku.insert(sentaku.begin(), "// Character selection");
    ok = ok && WriteList(cfg / "sentaku.txt", sentaku);

    // "status": the preview's level plate, row labels, gauge and markers (other entries kept).
    std::vector<std::string> status = ListToExtend(cfg / "status.txt");
    const std::string st = "kelo/interface/status/";
    const struct {
        int n;
        const char* label;
        int w;
    } labels[] = {{10, "攻撃力", 72}, {11, "速度", 72}, {12, "守備力", 72}, {13, "読み", 72}, {14, "守", 32},
                  {15, "攻", 32},     {16, "遅", 32},   {17, "速", 32},   {18, "低", 32},   {19, "高", 32}};
    for (const auto& l : labels) {
        const std::string name = st + "label" + std::to_string(l.n) + ".bmp";
        // The four wide row names (10 to 13) are blue, the narrow one-character end labels from 14
        // on are grey.
        ok = ok && WriteBmp(root / name, Plate(l.w, 22, l.label, 14, l.n < 14 ? Rgb{40, 60, 140} : Rgb{90, 96, 110}));
        SetEntry(status, l.n, name, spare);
    }
    ok = ok && WriteBmp(root / (st + "level.bmp"), Plate(140, 28, "知識レベル", 15, {120, 70, 160})) &&
         WriteBmp(root / (st + "marker_shift.bmp"), Marker({240, 90, 60})) &&
         WriteBmp(root / (st + "marker_base.bmp"), Marker({255, 255, 255})) &&
         WriteBmp(root / (st + "gauge_frame.bmp"), Gauge(184, 20, true)) &&
         WriteBmp(root / (st + "gauge.bmp"), Gauge(176, 12, false));
    SetEntry(status, 20, st + "level.bmp", spare);
    SetEntry(status, 21, st + "marker_shift.bmp", spare);
    SetEntry(status, 22, st + "marker_base.bmp", spare);
    SetEntry(status, 53, st + "gauge_frame.bmp", spare);
    SetEntry(status, 54, st + "gauge.bmp", spare);
    ok = ok && WriteList(cfg / "status.txt", status);

    // "kazu": digits 0-9 (other entries kept).
    std::vector<std::string> kazu = ListToExtend(cfg / "kazu.txt");
    // The entry number equals the digit, so a digit can be used directly as an index.
    for (int d = 0; d < 10; ++d) {
        const std::string name = "kelo/interface/kazu/d" + std::to_string(d) + ".bmp";
        ok = ok && WriteBmp(root / name, Digit(d));
        SetEntry(kazu, d, name, spare);
    }
    ok = ok && WriteList(cfg / "kazu.txt", kazu);

    // Menu background: groups 1-4 after group 0 (12 tiles each), so that every group the mode
    // menus pick has its pictures.
    std::vector<std::string> tiles = ReadList(cfg / "bgchange.txt");
    // The entry is 12 * g + 2 * b + half: group 1 starts at 12, and group 4, background 5, second
    // half is 48 + 10 + 1 = 59. Entries 0 to 11 belong to group 0 and are not touched.
    for (int g = 1; g < 5; ++g)
        for (int b = 0; b < 6; ++b)
            for (int half = 0; half < 2; ++half) {
                const std::string name = "kelo/interface/bg/bg/g" + std::to_string(g) + "_" + std::to_string(b) +
                                         std::to_string(half) + ".bmp";
                ok = ok && WriteBmp(root / name, GroupTile(g, b, half));
                SetEntry(tiles, 12 * g + 2 * b + half, name, spare);
            }
    ok = ok && WriteList(cfg / "bgchange.txt", tiles);

    // Comes after the pictures, so a run that failed earlier writes no progress file.
    ok = ok && WriteSampleProgress(root);
    return ok ? 0 : 1;
}
