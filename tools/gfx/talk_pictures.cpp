/*
 * Paints a row of tile glyphs and five speech balloons in memory, then writes them as BMP files
 * together with the list that numbers the balloons. WriteTalkPictures drives the work: DrawTile
 * lays a blank in each cell and adds lettering, circles or bamboo, while Balloon derives its
 * outline from a mask. Later strokes cover earlier ones in a Picture, so the order of paint calls
 * matters. Outlines that meet a colour key use full pixels, since a blended pixel would no longer
 * equal the key and would show as a fringe.
 */
#include "talk_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "sample_files.h"
#include "text/text_dib32.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
};

constexpr Rgb kKeyGreen{0, 255, 0};
constexpr Rgb kKeyMagenta{255, 0, 255};

// An opaque RGB picture with coverage-weighted painting.
struct Picture {
    int w, h;
    std::vector<uint32_t> px;
    Picture(int width, int height, Rgb fill) : w(width), h(height), px(size_t(width) * height, Pack(fill)) {}
    // Packs to 0x00RRGGBB without masking, so each channel must already be 0-255; a larger value
    // would spill into its neighbour.
    static uint32_t Pack(Rgb c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b); }
    // Mixes c into one pixel by coverage a. It is also the clip for the shapes: points outside the
    // picture do nothing, so callers may scan past its borders. It knows nothing of tile cells, so
    // a shape wider than its cell would run into the next one. White over black at a = 0.5 gives
    // 127.5, stored as 128.
    void Blend(int x, int y, Rgb c, double a) {
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
        a = std::min(a, 1.0);
        uint32_t& d = px[size_t(y) * w + x];
        const int dr = int((d >> 16) & 255), dg = int((d >> 8) & 255), db = int(d & 255);
        d = Pack({int(std::lround(dr + (c.r - dr) * a)), int(std::lround(dg + (c.g - dg) * a)),
                  int(std::lround(db + (c.b - db) * a))});
    }
    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Blend(x, y, c, 1.0);
    }
    // A rounded rectangle; `hard` paints full pixels only (edges against a colour key).
    void RoundRect(double x0, double y0, double x1, double y1, double r, Rgb c, bool hard = false) {
        for (int y = int(y0); y < int(std::ceil(y1)); ++y)
            for (int x = int(x0); x < int(std::ceil(x1)); ++x) {
                // The nearest point of the rectangle shrunk by r; the pixel's distance from it
                // serves edges and corners alike. Width and height must be at least 2 r, or
                // std::clamp gets reversed bounds, which is undefined.
                const double cx = std::clamp(x + 0.5, x0 + r, x1 - r), cy = std::clamp(y + 0.5, y0 + r, y1 - r);
                // Coverage falls from 1 to 0 across one pixel. An edge on a whole coordinate stays
                // sharp: the pixel just inside lies at r - 0.5 and gets 1, the one just outside at
                // r + 0.5 and gets 0.
                const double cover = std::clamp(r - std::hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5, 0.0, 1.0);
                if (hard ? cover >= 0.5 : cover > 0) Blend(x, y, c, hard ? 1.0 : cover);
            }
    }
    void Disc(double cx, double cy, double r, Rgb c) {
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x)
                Blend(x, y, c, std::clamp(r - std::hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5, 0.0, 1.0));
    }
    // The band lies inward from r: the one of circles passes r = 10.2 and width 1.2, so it runs
    // from 9.0 to 10.2, right round the disc of radius 9.
    void Ring(double cx, double cy, double r, double width, Rgb c) {
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
                const double d = std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - (r - width / 2));
                Blend(x, y, c, std::clamp(width / 2 - d + 0.5, 0.0, 1.0));
            }
    }
    // A filled triangle, full pixels whose centre lies inside.
    void Triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgb c) {
        const int x0 = int(std::min({ax, bx, cx})), x1 = int(std::max({ax, bx, cx})) + 1;
        const int y0 = int(std::min({ay, by, cy})), y1 = int(std::max({ay, by, cy})) + 1;
        // Cross product whose sign tells on which side of the line p-q the point lies.
        auto side = [](double px, double py, double qx, double qy, double x, double y) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double fx = x + 0.5, fy = y + 0.5;
                const double d1 = side(ax, ay, bx, by, fx, fy), d2 = side(bx, by, cx, cy, fx, fy),
                             d3 = side(cx, cy, ax, ay, fx, fy);
                // A centre is inside when no two signs disagree, so the corners may come in either
                // winding. A centre exactly on an edge gives 0 and counts as inside.
                const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
                if (!(neg && pos)) Blend(x, y, c, 1.0);
            }
    }
};

// ---- lettering with the game's fonts ----

struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> a;
};

// face: 0 Gothic, 2 Mincho.
Mask Letters(const std::string& utf8, int size, int face, bool bold) {
    CTextDIB32 text;
    CFont* font = text.GetFont();
    font->SetFace(face);
    font->SetSize(size);
    font->SetWeight(bold ? 700 : 400);
    font->SetColor(0xFFFFFF);
    font->SetShadowColor(kNoColor);
    font->SetText(platform::Utf8ToSjis(utf8));
    Mask m;
    // A failed render returns the empty 0 × 0 mask, for which Letter paints nothing.
    if (text.UpdateTextAA() != 0) return m;
    CDIB32Base* s = text.GetSurface();
    m.w = s->Width();
    m.h = s->Height();
    m.a.resize(size_t(m.w) * m.h);
    // Only the alpha byte is kept as coverage; the colour is chosen later, in Letter.
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) m.a[size_t(y) * m.w + x] = uint8_t(s->Row(y)[x] >> 24);
    return m;
}

// The inked box of a mask (its glyphs without the cell's blank rows and columns).
void InkBox(const Mask& m, int& x0, int& y0, int& x1, int& y1) {
    // The box starts inside out so that the first inked pixel sets all four sides; x1 and y1 are
    // one past the ink.
    x0 = m.w, y0 = m.h, x1 = 0, y1 = 0;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.a[size_t(y) * m.w + x] > 40) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
            }
    // Without ink above the threshold the whole cell becomes the box, so blank text still has a
    // usable centre.
    if (x1 <= x0) x0 = y0 = 0, x1 = m.w, y1 = m.h;
}

// Lettering centred (by its ink) on (cx, cy).
void Letter(Picture& p, const std::string& utf8, int size, int face, bool bold, double cx, double cy, Rgb c) {
    const Mask m = Letters(utf8, size, face, bold);
    int x0, y0, x1, y1;
    InkBox(m, x0, y0, x1, y1);
    // Offset that brings the ink's middle to the target: ink from 3 to 15 has its middle at 9, so
    // cx = 14 gives ox = 5.
    const int ox = int(std::lround(cx - (x0 + x1) / 2.0)), oy = int(std::lround(cy - (y0 + y1) / 2.0));
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) p.Blend(ox + x, oy + y, c, m.a[size_t(y) * m.w + x] / 255.0);
}

// ---- tiles ----

constexpr int kTileW = 28;
constexpr int kTileH = 38;
constexpr Rgb kIvory{250, 246, 232};
constexpr Rgb kInk{24, 24, 28};
constexpr Rgb kRed{200, 30, 36};
constexpr Rgb kGreen{20, 130, 60};
constexpr Rgb kBlue{30, 70, 170};
constexpr Rgb kBack{236, 150, 40};

const char* const kNumerals[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

// A tile blank: edge, side and face, on the key colour.
void TileBlank(Picture& p, int x, bool face_up) {
    // The outer shape is hard because it borders the key. The two softer ones share its upper
    // corner centre, (x + 5, 5): they fade out at distance 3.5 while the hard shape reaches 4, so
    // they blend with the edge colour and not with the key.
    p.RoundRect(x + 1, 1, x + kTileW - 1, kTileH - 1, 4, {90, 80, 60}, true);
    p.RoundRect(x + 2, 2, x + kTileW - 2, kTileH - 2, 3, face_up ? Rgb{214, 206, 184} : Rgb{176, 100, 20});
    // Ends three rows above the side colour, which stays visible as the tile's thickness.
    p.RoundRect(x + 2, 2, x + kTileW - 2, kTileH - 5, 3, face_up ? kIvory : kBack);
}

// Circles: positions of n dots (1-9) in a 24 × 30 face, and their radius.
void DrawCircles(Picture& p, int x, int n, bool red_five) {
    struct Dot {
        double x, y;
    };
    static const std::vector<Dot> layouts[9] = {
        {{12, 15}},
        {{12, 8}, {12, 23}},
        {{6, 6}, {12, 15}, {18, 24}},
        {{7, 8}, {17, 8}, {7, 22}, {17, 22}},
        {{7, 7}, {17, 7}, {12, 15}, {7, 23}, {17, 23}},
        {{7, 6}, {17, 6}, {7, 15}, {17, 15}, {7, 24}, {17, 24}},
        {{5, 5}, {12, 8}, {19, 11}, {7, 18}, {17, 18}, {7, 25}, {17, 25}},
        {{7, 5}, {17, 5}, {7, 12}, {17, 12}, {7, 19}, {17, 19}, {7, 26}, {17, 26}},
        {{5, 6}, {12, 6}, {19, 6}, {5, 15}, {12, 15}, {19, 15}, {5, 24}, {12, 24}, {19, 24}},
    };
    // Radii shrink as the dots crowd: eight has rows 7 apart, so 3.3 (6.6 across) keeps them from
    // touching.
    const double r = n == 1 ? 9.0 : n <= 4 ? 4.6 : n <= 6 ? 4.0 : 3.3;
    for (size_t i = 0; i < layouts[n - 1].size(); ++i) {
        const Dot d = layouts[n - 1][i];
        Rgb c = kBlue;
        if (red_five || (n == 5 && i == 2) || (n == 1) || (n == 3 && i == 1) || (n == 9 && i >= 3 && i < 6) ||
            (n == 7 && i < 3) || (n == 6 && i >= 2))
            c = kRed;
        // Overrides the choice above for the even layouts listed here: two is blue over green,
        // four has its right column green, eight its left.
        if (n == 2 || n == 4 || n == 8) c = i % 2 == (n == 8 ? 0 : 1) ? kGreen : kBlue;
        const double cx = x + 2 + d.x, cy = 3 + d.y;
        // Three discs from large to small leave a coloured rim, an ivory ring and a coloured
        // centre; another order would bury the small ones.
        p.Disc(cx, cy, r, c);
        p.Disc(cx, cy, r * 0.55, kIvory);
        p.Disc(cx, cy, r * 0.3, c);
        if (n == 1) p.Ring(cx, cy, r + 1.2, 1.2, kGreen);
    }
}

// Bamboo: n sticks (1-9) on a 24 × 30 face.
void DrawBamboo(Picture& p, int x, int n) {
    auto stick = [&](double cx, double top, double len, Rgb c) {
        p.RoundRect(cx - 1.6, top, cx + 1.6, top + len, 1.4, c);
        // An ivory row across the middle makes the joint. It is wider than the stick, which does
        // not show on the ivory face.
        p.Fill(int(cx - 2), int(top + len / 2), int(cx + 2), int(top + len / 2) + 1, kIvory);
    };
    const int fx = x + 2, fy = 3;
    if (n == 1) {
        // A single tall stick with a red knot: the one of bamboo.
        p.RoundRect(fx + 9, fy + 2, fx + 15, fy + 28, 2.5, kGreen);
        p.Disc(fx + 12, fy + 9, 3.2, kRed);
        p.Disc(fx + 12, fy + 20, 2.2, kRed);
        return;
    }
    struct Row {
        int count;
        double y;
    };
    std::vector<Row> rows;
    switch (n) {
        case 2: rows = {{1, 2}, {1, 16}}; break;
        case 3: rows = {{1, 2}, {2, 16}}; break;
        case 4: rows = {{2, 2}, {2, 16}}; break;
        case 5: rows = {{2, 2}, {1, 9}, {2, 16}}; break;
        case 6: rows = {{3, 2}, {3, 16}}; break;
        case 7: rows = {{1, 1}, {3, 11}, {3, 20}}; break;
        case 8: rows = {{4, 2}, {4, 16}}; break;
        default: rows = {{3, 1}, {3, 11}, {3, 20}}; break;
    }
    // Three rows need shorter sticks: seven and nine start at 11 and 20, so 8.5 ends at 19.5, just
    // clear. Five's rows overlap in height, but its middle stick stands between the pairs.
    const double len = rows.size() == 3 ? 8.5 : 12.0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int c = rows[r].count;
        for (int i = 0; i < c; ++i) {
            // Centres the row on the face: three sticks sit at -7, 0 and 7 from the middle. Four
            // use 5.6, since 7.0 would put the outer sticks' edges 0.1 beyond the face.
            const double cx = fx + 12 + (i - (c - 1) / 2.0) * (c == 4 ? 5.6 : 7.0);
            const bool red = (n == 5 && r == 1) || (n == 7 && r == 0) || (n == 9 && i == 1);
            stick(cx, fy + rows[r].y, len, red ? kRed : kGreen);
        }
    }
}

// Glyph n: 0 back, 1-9 characters, 10-18 circles, 19-27 bamboo, 28-31 winds, 32-34 dragons,
// 35 red five of circles, 36 a blank face.
void DrawTile(Picture& p, int n) {
    const int x = n * kTileW;
    TileBlank(p, x, n != 0);
    const double cx = x + kTileW / 2.0;
    if (n >= 1 && n <= 9) {
        Letter(p, kNumerals[n - 1], 14, 2, true, cx, 11, kInk);
        Letter(p, "萬", 15, 2, true, cx, 25, kRed);
    } else if (n >= 10 && n <= 18) {
        DrawCircles(p, x, n - 9, false);
    } else if (n >= 19 && n <= 27) {
        DrawBamboo(p, x, n - 18);
    } else if (n >= 28 && n <= 31) {
        static const char* const winds[4] = {"東", "南", "西", "北"};
        Letter(p, winds[n - 28], 22, 2, true, cx, 17, kInk);
    } else if (n == 32) {
        // The ivory shape inside the blue one leaves a frame two pixels wide.
        p.RoundRect(x + 5, 6, x + kTileW - 5, kTileH - 9, 2, kBlue);
        p.RoundRect(x + 7, 8, x + kTileW - 7, kTileH - 11, 1, kIvory);
    } else if (n == 33) {
        Letter(p, "發", 21, 2, true, cx, 17, kGreen);
    } else if (n == 34) {
        Letter(p, "中", 22, 2, true, cx, 17, kRed);
    } else if (n == 35) {
        DrawCircles(p, x, 5, true);
    }
}

// ---- speech balloons ----

constexpr Rgb kBalloon{26, 38, 72};
constexpr Rgb kBalloonEdge{232, 238, 250};

// A balloon: a rounded body and a tail triangle, edged in light blue-white on the key colour.
Picture Balloon(int w, int h, int x0, int y0, int x1, int y1, const double tail[6]) {
    // Body and tail are first merged in a black and white mask, so no edge is drawn where they
    // overlap.
    Picture shape(w, h, {0, 0, 0});
    shape.RoundRect(x0, y0, x1, y1, 12, {255, 255, 255}, true);
    shape.Triangle(tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], {255, 255, 255});
    // Points beyond the picture count as outside, which gives a body flush with the border its
    // edge too.
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && shape.px[size_t(y) * w + x] != 0; };
    Picture p(w, h, kKeyGreen);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!in(x, y)) continue;
            bool inner = true;
            // A pixel is inner when its neighbours up to (2, 1) away are in the shape; the corners
            // (2, 2) are left out to round the test. The edge comes out about two pixels wide.
            for (int dy = -2; dy <= 2 && inner; ++dy)
                for (int dx = -2; dx <= 2 && inner; ++dx)
                    if (dx * dx + dy * dy <= 5 && !in(x + dx, y + dy)) inner = false;
            p.px[size_t(y) * w + x] = Picture::Pack(inner ? kBalloon : kBalloonEdge);
        }
    return p;
}

bool WriteBmp(const fs::path& path, const Picture& p) { return sample_files::WriteBmp(path, p.px.data(), p.w, p.h); }

}  // namespace

int WriteTalkPictures(const std::string& root_text) {
    const fs::path root = root_text;
    // The tile glyphs: 37 cells of 28 × 38 in one row on magenta (the key, at the top-left pixel).
    Picture tiles(kTileW * kTalkGlyphs, kTileH, kKeyMagenta);
    // The glyph number is also the cell index, so kTalkGlyphs must match DrawTile's numbering, 0
    // to 36.
    for (int n = 0; n < kTalkGlyphs; ++n) DrawTile(tiles, n);
    bool ok = WriteBmp(root / kTalkGlyphPicture, tiles);

    // Balloons: 0 tail left (text at + 16), 1 tail right (text at + 8), 39-41 over the faces of
    // seats 1, 2 and 3 of the match start (text at + 8).
    const double left_tail[6] = {14, 22, 14, 58, 0, 34};
    const double right_tail[6] = {186, 22, 186, 58, 198, 34};
    ok = ok && WriteBmp(root / "kelo/interface/serifu/fukidasi0.bmp", Balloon(200, 100, 8, 0, 200, 100, left_tail)) &&
         WriteBmp(root / "kelo/interface/serifu/fukidasi1.bmp", Balloon(198, 100, 0, 0, 192, 100, right_tail));
    // Tail tips over the face centres of seats 1-3 (faces at x 8, 264, 520; frames at 8, 208, 304).
    const int tips[3] = {56, 112, 272};
    for (int i = 0; i < 3; ++i) {
        // The tail's base at y 84 lies inside the body, which ends at 88, so the two join without
        // a gap.
        const double tail[6] = {tips[i] - 14.0, 84, tips[i] + 10.0, 84, double(tips[i]), 103};
        ok = ok && WriteBmp(root / ("kelo/interface/serifu/fukidasi_start" + std::to_string(i + 1) + ".bmp"),
                            Balloon(332, 104, 0, 0, 332, 88, tail));
    }
    std::vector<std::string> list = {"// Table talk balloons (kelo/interface/serifu): 0, 1 the table, 39-41 the match start"};
    // Lines carry no number of their own, so entries 2 to 38 repeat balloon 1 to bring the start
    // balloons to 39-41.
    for (int n = 0; n < 42; ++n) {
        if (n >= 39) list.push_back("kelo/interface/serifu/fukidasi_start" + std::to_string(n - 38) + ".bmp");
        else list.push_back(n == 0 ? "kelo/interface/serifu/fukidasi0.bmp" : "kelo/interface/serifu/fukidasi1.bmp");
    }
    // After a failed write, `ok` skips the list as well as the later pictures.
    ok = ok && sample_files::WriteList(root / "kelo/interface/cfg/serifu.txt", list);
    return ok ? 0 : 1;
}
