// The club ranking screens' pictures: the schedule and the standings, drawn by program with
// lettering in the IPA fonts.
#include "ranking_pictures.h"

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

// Besides the day items' lettering, this ink is mixed into the rims of the unlit days and passed
// with the side panel's lines of text, so a change here shows in all of those places.
const Rgb kInk = {20, 24, 48};
const Rgb kWhite = {255, 255, 255};
const Rgb kGold = {232, 196, 96};
const Rgb kNavy = {22, 32, 72};
const Rgb kCream = {252, 248, 236};
const Rgb kRed = {206, 46, 52};

// ---- shapes ----

// Coverage (0-1) of a pixel by a convex polygon of either winding, 4 x 4 samples.
double PolygonCover(const std::vector<std::pair<double, double>>& pts, int x, int y) {
    // Counts the sample points, 16 to a pixel, that fall inside the polygon. With no points in the
    // list no edge can reject a sample, so the pixel would count as fully covered.
    int in = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            // Samples sit at the centres of a 4 x 4 grid, at offsets 0.125, 0.375, 0.625 and 0.875
            // from the pixel's corner.
            const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
            int left = 0, right = 0;
            for (size_t i = 0; i < pts.size(); ++i) {
                const auto& [ax, ay] = pts[i];
                const auto& [bx, by] = pts[(i + 1) % pts.size()];
                // The sign of the cross product tells on which side of the edge a to b the sample
                // lies. Inside a convex polygon the sign is the same for each edge, whichever way
                // the points run; a sample exactly on an edge gives 0 and counts for neither side.
                // A concave outline breaks this test, so it has to be split into convex pieces
                // first.
                const double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
                left += cross > 0;
                right += cross < 0;
            }
            in += left == 0 || right == 0;
        }
    return in / 16.0;
}

// Tests each pixel of the whole image, so points may lie outside it, but the cost grows with the
// image and not with the polygon. Coverage becomes alpha: 8 samples of 16 give 0.5 and int(255 *
// 0.5) = 127.
void Polygon(Image& img, const std::vector<std::pair<double, double>>& pts, Rgb c) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (const double a = PolygonCover(pts, x, y); a > 0) img.Blend(x, y, c, int(255 * a));
}

// A rounded rectangle filled with a vertical gradient.
void GradientRect(Image& img, int x0, int y0, int x1, int y1, int r, Rgb top, Rgb bottom) {
    for (int y = y0; y < y1; ++y) {
        // The mix runs from 0 on the first row to exactly 1 on the last, y1 - 1. The max keeps a
        // rectangle one row high from dividing by zero.
        const Rgb c = Mix(top, bottom, double(y - y0) / std::max(1, y1 - y0 - 1));
        for (int x = x0; x < x1; ++x) {
            // The nearest point of the rectangle shrunk by r: for a corner pixel this is the
            // centre of the corner's circle. Each side must be at least 2 * r long, since
            // std::clamp needs its lower bound not above the upper one.
            const double cx = std::clamp(x + 0.5, double(x0 + r), double(x1 - r));
            const double cy = std::clamp(y + 0.5, double(y0 + r), double(y1 - r));
            // The distance to that point gives the edge its smoothness. A pixel centre at distance
            // r - 0.5 is still solid, one at exactly r gets half alpha (127) and one at r + 0.5
            // gets none, so straight sides stay sharp and only the corners are softened.
            img.Blend(x, y, c, int(255 * std::clamp(r - std::hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5, 0.0, 1.0)));
        }
    }
}

// An arrow in a w x h box pointing up or down, with an edge of `edge` pixels.
void Arrow(Image& img, int x0, int y0, int w, int h, bool up, Rgb fill, Rgb rim, double edge) {
    // Builds the arrow's two convex parts, head and shaft, pushed outwards by `grow`. They stay
    // separate because a whole arrow is concave and PolygonCover could not test it.
    auto shape = [&](double grow) {
        // The head takes 55% of the height and the shaft reaches 22% of the width to each side of
        // the middle. In the 28 x 30 box of MoveMark that is a head 16.5 high and a shaft about
        // 12.3 wide.
        const double head = h * 0.55, shaft = w * 0.22;
        const double cx = x0 + w / 2.0, top = y0 - grow, bottom = y0 + h + grow;
        std::vector<std::pair<double, double>> head_pts, shaft_pts;
        if (up) {
            head_pts = {{cx, top}, {x0 + w + grow, y0 + head + grow}, {x0 - grow, y0 + head + grow}};
            // The shaft starts one pixel inside the head, so no soft seam shows where the two
            // parts meet.
            shaft_pts = {{cx - shaft - grow, y0 + head - 1},
                         {cx + shaft + grow, y0 + head - 1},
                         {cx + shaft + grow, bottom},
                         {cx - shaft - grow, bottom}};
        } else {
            head_pts = {{cx, bottom}, {x0 - grow, y0 + h - head - grow}, {x0 + w + grow, y0 + h - head - grow}};
            shaft_pts = {{cx - shaft - grow, top},
                         {cx + shaft + grow, top},
                         {cx + shaft + grow, y0 + h - head + 1},
                         {cx - shaft - grow, y0 + h - head + 1}};
        }
        return std::pair{head_pts, shaft_pts};
    };
    // Both grown parts are painted in the rim colour before either inner part. Finishing the head
    // first would let the shaft's rim cut across its fill. The rim reaches `edge` pixels outside
    // the box, so the caller has to leave that much room.
    const auto [outer_head, outer_shaft] = shape(edge);
    Polygon(img, outer_head, rim);
    Polygon(img, outer_shaft, rim);
    const auto [head, shaft] = shape(0);
    Polygon(img, head, fill);
    Polygon(img, shaft, fill);
}

// A small rounded tag with its text centred.
void Tag(Image& img, int x, int y, int w, int h, const std::string& text, Rgb colour, int size) {
    // The darker shape is one pixel larger on each side than the coloured one, which leaves a thin
    // edge. The radius of half the height makes the ends round.
    img.RoundRect(x, y, x + w, y + h, h / 2, Mix(colour, {0, 0, 0}, 0.3));
    img.RoundRect(x + 1, y + 1, x + w - 1, y + h - 1, h / 2 - 1, colour);
    const Mask m = TextMask(text, size, 1, true);
    LetterCentred(img, m, x + w / 2, y + (h - m.h) / 2, kWhite, {240, 240, 248});
}

// ---- the schedule ----

struct Month {
    // Also sets the layout of the heading: the English name starts to the right of this one, by
    // its measured width.
    const char* name;
    const char* english;
    Rgb colour;
    const char* note;
};
// Indexed by month number from 0, the same number that SeasonMark and kMonthOfDay use; the file
// names add 4, so index 0 becomes month4.zpx.
const Month kMonths[4] = {{"4月", "April", {214, 96, 140}, "ランキング戦 2回"},
                          {"5月", "May", {52, 146, 92}, "ランキング戦 2回"},
                          {"6月", "June", {116, 96, 188}, "ランキング戦 2回"},
                          {"7月", "July", {34, 124, 196}, "ランキング戦 2回・決勝大会"}};

struct Day {
    const char* date;
    const char* title;
    const char* kind;
};
// The day items in schedule order: the ranking days 1-8, the special matches, the final.
const Day kDays[10] = {{"4/13", "第1回 ランキング戦", "個人戦"},    {"4/27", "第2回 ランキング戦", "個人戦"},
                       {"5/11", "第3回 ランキング戦", "個人戦"},    {"5/25", "第4回 ランキング戦", "個人戦"},
                       {"6/8", "第5回 ランキング戦", "個人・ペア"}, {"6/22", "第6回 ランキング戦", "個人・ペア"},
                       {"7/6", "第7回 ランキング戦", "個人・ペア"}, {"7/20", "第8回 ランキング戦", "個人・ペア"},
                       {"7/23・24", "特別指導対局", "個人・ペア"},  {"7/25", "決勝大会", "上位者"}};
// Index into kMonths for each entry of kDays, used for the item's colour. The two arrays have to
// stay in step: the last four days, 6 to 9, are all in index 3.
constexpr int kMonthOfDay[10] = {0, 0, 1, 1, 2, 2, 3, 3, 3, 3};

// Pictures stand at x 240; their first 16 columns stay clear of the scroll buttons' edge.
constexpr int kMargin = 16, kItemW = 384;

// A little seasonal mark in a 28 x 28 box: blossom, leaf, hydrangea, star.
void SeasonMark(Image& img, int x, int y, int month) {
    const double cx = x + 14, cy = y + 14;
    if (month == 0) {
        for (int k = 0; k < 5; ++k) {
            // Starts at -90 degrees, which is straight up because y grows downwards, and places a
            // petal every 72 degrees.
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            img.Disc(cx + 6.5 * std::cos(a), cy + 6.5 * std::sin(a), 5, {255, 214, 228});
        }
        img.Disc(cx, cy, 2.6, {236, 120, 150});
    } else if (month == 1) {
        Polygon(img, {{cx, cy - 12}, {cx + 9, cy}, {cx, cy + 12}, {cx - 9, cy}}, {180, 236, 160});
        img.Fill(int(cx), int(cy - 10), int(cx) + 1, int(cy + 11), {60, 130, 70});
    } else if (month == 2) {
        // Nine petals take the three colours in turn, so neighbours differ, also where the ring
        // closes: petal 8 has colour 2 and petal 0 has colour 0.
        const Rgb petals[3] = {{210, 196, 255}, {180, 206, 255}, {236, 200, 250}};
        for (int k = 0; k < 9; ++k) {
            const double a = k * 2 * M_PI / 9;
            img.Disc(cx + 7 * std::cos(a), cy + 7 * std::sin(a), 4, petals[k % 3]);
        }
        img.Disc(cx, cy, 4, petals[0]);
    } else {
        // Ten points, 36 degrees apart, with the radius switching between 13 at the tips and 5.5
        // in the notches; the even ones are tips, so the first tip points up.
        std::vector<std::pair<double, double>> star;
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 5.5 : 13;
            star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        // Five rays as triangles from the centre (the star is not convex).
        for (int k = 0; k < 10; ++k)
            Polygon(img, {{cx, cy}, star[size_t(k)], star[size_t((k + 1) % 10)]}, {255, 226, 100});
    }
}

// Draws from back to front on a transparent ground: shadow, light rim, gradient body, highlight,
// then mark and lettering. b must be 0 to 3.
Image MonthHeading(int b) {
    const Month& m = kMonths[b];
    Image img(kItemW, 56, {0, 0, 0}, 0);
    img.RoundRect(kMargin + 2, 6, kItemW, 56, 12, {0, 0, 0}, 90);
    img.RoundRect(kMargin, 2, kItemW - 2, 52, 12, Mix(m.colour, kWhite, 0.55));
    GradientRect(img, kMargin + 2, 4, kItemW - 4, 50, 10, Mix(m.colour, kWhite, 0.2), Mix(m.colour, {0, 0, 0}, 0.25));
    img.Fill(kMargin + 12, 7, kItemW - 14, 8, kWhite, 80);
    SeasonMark(img, kMargin + 10, 13, b);
    const Mask name = TextMask(m.name, 34, 2, true);
    Letter(img, name, kMargin + 46, (54 - name.h) / 2, kWhite, {246, 240, 230}, 2, Mix(m.colour, {0, 0, 0}, 0.55), 2);
    const Mask english = TextMask(m.english, 15, 1, true);
    Letter(img, english, kMargin + 52 + name.w, 30, {255, 250, 230}, {240, 232, 210}, 1, Mix(m.colour, {0, 0, 0}, 0.5));
    const Mask note = TextMask(m.note, 14, 1, true);
    // Placed from the right edge by its measured width, so a longer note grows to the left towards
    // the English name.
    Letter(img, note, kItemW - 14 - note.w, 20, kWhite, {236, 236, 246}, 1, Mix(m.colour, {0, 0, 0}, 0.5));
    return img;
}

// Day item d; lit: the day of the current round.
Image DayItem(int d, bool lit) {
    const Day& day = kDays[d];
    const Rgb colour = kMonths[kMonthOfDay[d]].colour;
    Image img(kItemW, 44, {0, 0, 0}, 0);
    img.RoundRect(kMargin + 2, 3, kItemW, 44, 8, {0, 0, 0}, 80);
    // The lit and normal pictures share size and layout and differ in colours and tag, so a screen
    // can swap one for the other without anything moving.
    img.RoundRect(kMargin, 0, kItemW - 2, 41, 8, lit ? Rgb{220, 120, 20} : Mix(colour, kInk, 0.35));
    if (lit)
        GradientRect(img, kMargin + 2, 2, kItemW - 4, 39, 6, {255, 240, 160}, {250, 200, 80});
    else
        GradientRect(img, kMargin + 2, 2, kItemW - 4, 39, 6, kCream, {232, 226, 212});
    img.Fill(kMargin + 2, 4, kMargin + 8, 37, lit ? kRed : colour);
    // Counts bytes, not characters. \"7/23・24\" is over 6 and gets the smaller size 17, while
    // plain dates such as \"4/13\" have 4 bytes and get 24.
    const bool long_date = std::string(day.date).size() > 6;
    const Mask date = TextMask(day.date, long_date ? 17 : 24, 1, true);
    LetterCentred(img, date, kMargin + 52, (41 - date.h) / 2, kInk, Mix(kInk, colour, 0.3));
    img.Fill(kMargin + 94, 8, kMargin + 95, 33, Mix(colour, kWhite, 0.3));
    const Mask title = TextMask(day.title, 17, 1, true);
    Letter(img, title, kMargin + 104, (41 - title.h) / 2, kInk, Mix(kInk, {0, 0, 0}, 0.4));
    // Today's match wears the badge where the other days show their kind.
    const int tag_w = std::string(day.kind).size() > 9 ? 72 : 56;
    // Both tags end at x 372: the badge runs from 314 for 58 pixels, and the kind tag starts at
    // 372 - tag_w. The width is chosen by bytes: three kanji make 9 in UTF-8 and get 56, the
    // longer pair label gets 72.
    if (lit)
        Tag(img, kItemW - 70, 8, 58, 26, "本日", kRed, 16);
    else
        Tag(img, kItemW - 12 - tag_w, 11, tag_w, 20, day.kind, colour, 12);
    return img;
}

// The schedule's side panel ("koumoku" 23 at (8, 8)): the caption and how the days run.
Image SchedulePanel() {
    const int w = 184, h = 464;
    Image img(w, h, {0, 0, 0}, 0);
    img.RoundRect(3, 4, w, h, 12, {0, 0, 0}, 90);
    img.RoundRect(0, 0, w - 3, h - 4, 12, kGold);
    img.RoundRect(3, 3, w - 6, h - 7, 10, kNavy, 235);
    GradientRect(img, 6, 6, w - 9, 70, 8, {60, 84, 170}, {30, 46, 110});
    img.Fill(12, 72, w - 15, 74, kGold);
    const Mask caption = TextMask("日程表", 34, 2, true);
    // Centred on (w - 3) / 2 = 90 and not on w / 2, because the last 3 columns belong to the
    // shadow.
    LetterCentred(img, caption, (w - 3) / 2, 10, kWhite, {230, 232, 255}, 2, {8, 10, 30}, 2);
    const Mask sub = TextMask("SCHEDULE", 11, 1, true);
    LetterCentred(img, sub, (w - 3) / 2, 54, kGold, {220, 180, 80});
    // The running top of the next line of text; the `line` helper moves it on.
    int y = 88;
    // Draws one line at y and then moves y by the lettering's real height plus the gap, so the
    // text flows with the font. The legend below stands at fixed heights: the start at 88 and the
    // gaps add up to 153, so the ten lines together can be 203 pixels high before they reach the
    // rule at 356.
    auto line = [&](const std::string& text, int size, Rgb c, int gap) {
        const Mask m = TextMask(text, size, 1, true);
        Letter(img, m, 16, y, c, Mix(c, {0, 0, 0}, 0.12), 1, kInk);
        y += m.h + gap;
    };
    line("部内ランキング戦", 17, kGold, 8);
    for (const char* t : {"4月から7月まで、", "月に2回、部員8人で", "順位を争います。"}) line(t, 14, kWhite, 3);
    y += 10;
    line("ペア戦", 17, kGold, 8);
    for (const char* t : {"6月からはペアの", "順位も決まります。"}) line(t, 14, kWhite, 3);
    y += 10;
    line("決勝大会 7/25", 17, kGold, 8);
    for (const char* t : {"上位の部員が", "優勝を争います。"}) line(t, 14, kWhite, 3);
    // The legend at the foot.
    img.Fill(12, 356, w - 15, 357, Mix(kGold, kNavy, 0.4));
    Tag(img, 14, 368, 48, 22, "本日", kRed, 13);
    const Mask today = TextMask("の対局", 14, 1, true);
    Letter(img, today, 68, 371, kWhite, {230, 230, 240});
    const Mask scroll = TextMask("▲▼  月の切り替え", 14, 1, true);
    Letter(img, scroll, 16, 402, kWhite, {230, 230, 240});
    const Mask back = TextMask("右クリック  戻る", 14, 1, true);
    Letter(img, back, 16, 428, kWhite, {230, 230, 240});
    return img;
}

// ---- the standings ----

// A row's ground (written keyed: green outside the rim): the gold rim, the navy body, the face
// windows and a rule under the rank.
Image RowGround(int w, int h, int faces) {
    // The pixels outside the rounded rim keep alpha 0, and the caller writes this picture as a
    // .bmp and not as a .zpx.
    Image img(w, h, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, h, 10, kGold);
    GradientRect(img, 3, 3, w - 3, h - 3, 8, {40, 56, 118}, {14, 20, 50});
    for (int f = 0; f < faces; ++f) {
        // Windows are 114 wide but only 112 apart, so two neighbours share a 2-pixel border: the
        // first spans x 6 to 120, the second 118 to 232.
        const int x = 6 + 112 * f;
        img.Fill(x, 6, x + 114, 122, Mix(kGold, kNavy, 0.3));
        img.Fill(x + 2, 8, x + 112, 120, {232, 236, 246});
    }
    // The rule begins 8 pixels past the last window's step: at x 126 in the single row and 238 in
    // the pair row. A narrower w would leave it no length.
    img.Fill(6 + 112 * faces + 8, 62, w - 12, 64, Mix(kGold, kNavy, 0.45));
    return img;
}

// The mark of a rise (up, red) or a fall (down, blue), with its word beneath.
Image MoveMark(bool up) {
    Image img(64, 48, {0, 0, 0}, 0);
    const Rgb fill = up ? Rgb{238, 64, 56} : Rgb{56, 124, 232};
    // The arrow's box starts at (18, 2), so its 2-pixel rim just fits at the top of the picture.
    Arrow(img, 18, 2, 28, 30, up, fill, kWhite, 2);
    const Mask m = TextMask(up ? "上昇" : "下降", 13, 1, true);
    LetterCentred(img, m, 32, 33, kWhite, {240, 240, 248}, 1, Mix(fill, {0, 0, 0}, 0.5));
    return img;
}

// A standings heading: the table kind in a tag over the big caption.
Image StandingsHeading(int w, int h, const std::string& kind, Rgb colour) {
    Image img(w, h, {0, 0, 0}, 0);
    img.RoundRect(3, 4, w, h, 12, {0, 0, 0}, 90);
    img.RoundRect(0, 0, w - 3, h - 4, 12, kGold);
    GradientRect(img, 3, 3, w - 6, h - 7, 10, {178, 52, 60}, {104, 20, 30});
    const Mask top = TextMask("部内ランキング", 14, 1, true);
    LetterCentred(img, top, (w - 3) / 2, 12, kGold, {240, 210, 120}, 1, {40, 8, 12});
    // The single heading is 144 high and takes size 40; the pair heading is 112 high and takes 32,
    // which leaves space for the tag placed from the bottom edge.
    const Mask caption = TextMask("順位表", h > 120 ? 40 : 32, 2, true);
    LetterCentred(img, caption, (w - 3) / 2, 32, kWhite, {250, 236, 220}, 2, {40, 8, 12}, 2);
    Tag(img, (w - 3) / 2 - 40, h - 38, 80, 24, kind, colour, 14);
    return img;
}

// Entry n of a list := name, unless another writer put a picture there.
void SetIfFree(std::vector<std::string>& lines, int n, const std::string& name, const std::string& spare) {
    // Counts entries and not lines: blank lines and // comments are skipped, so n means the same
    // as in the lists' own numbering.
    int entry = 0;
    for (const std::string& l : lines) {
        if (l.empty() || l.rfind("//", 0) == 0) continue;
        // An entry is taken when its name does not contain \"spare\", and then the list stays as
        // it is. A second run finds this program's own name here and leaves it too.
        if (entry++ == n && l.find("spare") == std::string::npos) return;
    }
    // Reached when entry n holds a spare picture or the list is too short to have it.
    SetEntry(lines, n, name, spare);
}

}  // namespace

int WriteRankingPictures(const std::string& root_text) {
    const fs::path root = root_text;
    const fs::path cfg = root / "kelo/interface/cfg";
    // Handed to SetEntry as the filler for gaps; this function names the picture but does not
    // write it.
    const std::string spare = "kelo/interface/common/spare.bmp";
    bool ok = true;
    auto put = [&](const std::string& name, const Image& img, bool zpx) {
        // After the first failure no further picture is written, as && skips the call. The name
        // still comes back, so the lists can be built up in memory, but none is written once ok is
        // false.
        ok = ok && (zpx ? WriteZpx(root / name, img) : WriteBmp(root / name, img));
        return name;
    };

    // "nittei": 0-3 the month headings, from 4 each day item normal then lit.
    const std::string nd = "kelo/interface/nittei/";
    // This list is built from nothing and replaces what was there. Day d stands at 4 + 2 * d, plus
    // 1 when lit, so the last entry is 4 + 18 + 1 = 23.
    std::vector<std::string> nittei = {"// Schedule: 0-3 month headings (April-July); from 4 each day normal, lit"};
    for (int b = 0; b < 4; ++b)
        nittei.push_back(put(nd + "month" + std::to_string(b + 4) + ".zpx", MonthHeading(b), true));
    for (int d = 0; d < 10; ++d)
        for (int lit = 0; lit < 2; ++lit)
            nittei.push_back(put(nd + "day" + std::to_string(d) + (lit ? "_lit" : "") + ".zpx", DayItem(d, lit), true));
    ok = ok && WriteList(cfg / "nittei.txt", nittei);

    // "jyun" 8-9 the marks, 10-11 the single and pair rows (keyed: the rows are drawn onto).
    const std::string jd = "kelo/interface/jyun/";
    std::vector<std::string> jyun = ReadList(cfg / "jyun.txt");
    // An empty list gets a comment as its first line, which the entry count passes over.
    if (jyun.empty()) jyun.push_back("// jyun");
    // The picture is an argument and so is written before the entry is looked at: risen.zpx
    // appears on disk even when entry 8 already has another name.
    SetIfFree(jyun, 8, put(jd + "risen.zpx", MoveMark(true), true), spare);
    SetIfFree(jyun, 9, put(jd + "fallen.zpx", MoveMark(false), true), spare);
    SetIfFree(jyun, 10, put(jd + "row_single.bmp", RowGround(200, 144, 1), false), spare);
    SetIfFree(jyun, 11, put(jd + "row_pair.bmp", RowGround(316, 158, 2), false), spare);
    ok = ok && WriteList(cfg / "jyun.txt", jyun);

    // "koumoku" 19 and 20 the standings headings, 23 the schedule's panel.
    const std::string kd = "kelo/interface/koumoku/";
    std::vector<std::string> koumoku = ReadList(cfg / "koumoku.txt");
    if (koumoku.empty()) koumoku.push_back("// Page captions by number");
    SetIfFree(koumoku, 19, put(kd + "rank_single.zpx", StandingsHeading(200, 144, "個人戦", {40, 96, 190}), true),
              spare);
    SetIfFree(koumoku, 20, put(kd + "rank_pair.zpx", StandingsHeading(208, 112, "ペア戦", {40, 150, 96}), true), spare);
    SetIfFree(koumoku, 23, put(kd + "schedule.zpx", SchedulePanel(), true), spare);
    ok = ok && WriteList(cfg / "koumoku.txt", koumoku);
    // 1 does not mean that nothing changed: pictures and lists written before the failure stay on
    // disk.
    return ok ? 0 : 1;
}
