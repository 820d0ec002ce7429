// The scenario sample tree's pictures and sounds, drawn and synthesised by program. Pictures are
// drawn at twice their size and box-filtered down, so edges and alpha are smooth.
#include "sample_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "graphics/zpx.h"
#include "platform/charset.h"
#include "platform/picture.h"
#include "text/text_dib32.h"

namespace fs = std::filesystem;

namespace {

struct Pt {
    double x, y;
};

// 0xAARRGGBB pixels, drawn with "over" blending.
struct Canvas {
    // Size in pixels; px holds w * h entries row by row, so pixel (x, y) sits at y * w + x. The
    // colour channels are straight, not premultiplied by alpha.
    int w, h;
    std::vector<uint32_t> px;
    Canvas(int width, int height, uint32_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}

    // Points outside the canvas are dropped here, so shapes may hang over an edge. `cover` scales
    // the colour's own alpha. A source alpha of zero returns early, which also keeps `oa` above
    // zero for the division below.
    void Blend(int x, int y, uint32_t c, double cover = 1.0) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const double a = ((c >> 24) / 255.0) * cover;
        if (a <= 0) return;
        uint32_t& d = px[size_t(y) * w + x];
        const double da = (d >> 24) / 255.0;
        const double oa = a + da * (1 - a);
        // Each channel is weighted by its alpha and divided by the resulting alpha to get back to
        // straight colour. Half-opaque white over an empty pixel therefore stays 0xFFFFFF at alpha
        // 0x80 and does not turn grey.
        auto ch = [&](int s) {
            const double sc = (c >> s) & 0xFF, dc = (d >> s) & 0xFF;
            return uint32_t(std::lround((sc * a + dc * da * (1 - a)) / oa)) & 0xFF;
        };
        d = (uint32_t(std::lround(oa * 255)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
    // Works in whole pixels: the start is cut down and the end rounded up, so fractional edges
    // widen outward. A span from 101.25 to 388.75 covers columns 101 to 388.
    void Fill(double x0, double y0, double x1, double y1, uint32_t c) {
        for (int y = std::max(0, int(y0)); y < std::min(h, int(std::ceil(y1))); ++y)
            for (int x = std::max(0, int(x0)); x < std::min(w, int(std::ceil(x1))); ++x) Blend(x, y, c);
    }
    // Pixels whose centre lies inside the shape.
    void Shape(double x0, double y0, double x1, double y1, const std::function<bool(double, double)>& inside,
               const std::function<uint32_t(double, double)>& colour) {
        // The box only limits the search and its last row and column are included, so `inside` has
        // to reject what lies beyond the true edge. A pixel is either in or out here; soft edges
        // come later from Half().
        for (int y = std::max(0, int(y0)); y <= std::min(h - 1, int(y1)); ++y)
            for (int x = std::max(0, int(x0)); x <= std::min(w - 1, int(x1)); ++x)
                if (inside(x + 0.5, y + 0.5)) Blend(x, y, colour(x + 0.5, y + 0.5));
    }
    void Ellipse(double cx, double cy, double rx, double ry, uint32_t c) {
        Shape(cx - rx, cy - ry, cx + rx, cy + ry,
              [=](double x, double y) { return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1; },
              [=](double, double) { return c; });
    }
    void Round(double x0, double y0, double x1, double y1, double r, uint32_t c) {
        Shape(x0, y0, x1, y1,
              [=](double x, double y) {
                  // dx and dy measure how far the point lies beyond the corner circle's centre,
                  // and are zero in the middle bands. With a box from (0, 0) and r = 20, (5.5,
                  // 5.5) gives 14.5 twice, 420.5 > 400, so it is cut; (6.5, 6.5) gives 364.5 and
                  // stays.
                  const double dx = std::max({x0 + r - x, 0.0, x - (x1 - r)});
                  const double dy = std::max({y0 + r - y, 0.0, y - (y1 - r)});
                  return x >= x0 && x < x1 && y >= y0 && y < y1 && dx * dx + dy * dy <= r * r;
              },
              [=](double, double) { return c; });
    }
    void Poly(const std::vector<Pt>& p, uint32_t c) { PolyShaded(p, [=](double, double) { return c; }); }
    // Finds the bounding box, then lets Shape test each pixel in it. An empty list leaves the box
    // inverted, so nothing is drawn. The outline closes itself from the last point to the first.
    void PolyShaded(const std::vector<Pt>& p, const std::function<uint32_t(double, double)>& colour) {
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const Pt& q : p) {
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
        Shape(x0, y0, x1, y1,
              [&](double x, double y) {
                  bool in = false;
                  // Even-odd rule: each edge crossing the row to the right of the point flips
                  // `in`. The first condition holds only when the edge's two ends differ in y, so
                  // the division after it cannot be by zero; keep that order.
                  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                      if ((p[i].y > y) != (p[j].y > y) &&
                          x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                          in = !in;
                  }
                  return in;
              },
              colour);
    }
    // Builds a quad by moving both ends half the width along the normal, so the ends are flat. A
    // vertical line of width 4 gets nx = 2 in size and ny = 0, a strip 4 pixels wide. A
    // zero-length line draws nothing, as it has no direction to divide by.
    void Line(double xa, double ya, double xb, double yb, double width, uint32_t c) {
        const double len = std::hypot(xb - xa, yb - ya);
        if (len <= 0) return;
        const double nx = -(yb - ya) / len * width / 2, ny = (xb - xa) / len * width / 2;
        Poly({{xa + nx, ya + ny}, {xb + nx, yb + ny}, {xb - nx, yb - ny}, {xa - nx, ya - ny}}, c);
    }
    // Lettering in the IPA Gothic face (UTF-8 text), top-left at (x, y).
    void Text(int x, int y, const std::string& utf8, int size, uint32_t rgb, bool bold = false, uint32_t shadow = 0) {
        CTextDIB32 t;
        CFont* f = t.GetFont();
        f->SetFace(0);
        f->SetSize(size);
        f->SetWeight(bold ? 700 : 400);
        // COLORREF order.
        auto ref = [](uint32_t v) { return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF); };
        // `ref` swaps red and blue, so 0xF8E8A0 is passed as 0xA0E8F8. Any top byte in the given
        // colour is dropped.
        f->SetColor(ref(rgb));
        // A shadow of 0 means none. A black shadow needs a non-zero top byte, such as 0xFF000000,
        // which the mask then removes.
        f->SetShadowColor(shadow ? ref(shadow & 0xFFFFFF) : kNoColor);
        f->SetText(platform::Utf8ToSjis(utf8));
        // When rendering fails the canvas stays as it was and the caller gets no sign of it.
        if (t.UpdateTextAA() != 0) return;
        int tw = 0, th = 0;
        t.GetSize(&tw, &th);
        CDIB32Base* s = t.GetSurface();
        for (int j = 0; j < th; ++j)
            for (int i = 0; i < tw; ++i) {
                // The rendered pixels carry their own alpha in the top byte, so Blend lays the
                // smoothed glyph edges over whatever is already drawn.
                const uint32_t v = s->GetPixel(i, j);
                if (v >> 24) Blend(x + i, y + j, v);
            }
    }
    // Width of a lettering, for centring.
    static int TextWidth(const std::string& utf8, int size, bool bold = false) {
        // Face, size and weight have to be set as in Text, or centred labels shift away from the
        // middle.
        CFont f;
        f.SetFace(0);
        f.SetSize(size);
        f.SetWeight(bold ? 700 : 400);
        f.SetText(platform::Utf8ToSjis(utf8));
        int w = 0, h = 0;
        f.GetSize(&w, &h);
        return w;
    }
    // Half size, each pixel the premultiplied mean of a 2 x 2 block.
    Canvas Half() const {
        // An odd last row or column is left out, so canvases are made with even sizes.
        Canvas o(w / 2, h / 2);
        for (int y = 0; y < o.h; ++y)
            for (int x = 0; x < o.w; ++x) {
                double a = 0, r = 0, g = 0, b = 0;
                for (int k = 0; k < 4; ++k) {
                    // k runs through the block: k / 2 picks the row and k % 2 the column.
                    const uint32_t v = px[size_t(2 * y + k / 2) * w + 2 * x + k % 2];
                    const double va = (v >> 24) / 255.0;
                    a += va;
                    // Weighting by alpha keeps empty pixels from darkening an edge. One opaque red
                    // pixel beside three empty ones gives alpha 64 with red still at 255; a plain
                    // mean would give red 64.
                    r += va * ((v >> 16) & 0xFF);
                    g += va * ((v >> 8) & 0xFF);
                    b += va * (v & 0xFF);
                }
                // A wholly transparent block keeps the zero fill, and the divisions by `a` are
                // skipped.
                if (a <= 0) continue;
                o.px[size_t(y) * o.w + x] = (uint32_t(std::lround(a / 4 * 255)) << 24) |
                                            (uint32_t(std::lround(r / a)) << 16) |
                                            (uint32_t(std::lround(g / a)) << 8) | uint32_t(std::lround(b / a));
            }
        return o;
    }
};

// Blends all four channels, alpha included, from `a` at t = 0 to `b` at t = 1. Clamping lets
// gradients run past their end without the channels overflowing into each other.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [&](int s) { return uint32_t(std::lround(((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t)) << s; };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

// A failure to create the folder is not reported by itself. If the folder is missing, the stream
// does not open, the write fails and the result is false. An existing file is replaced.
bool WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

bool WriteZpx(const fs::path& p, const Canvas& c) { return WriteBytes(p, EncodeZpx(c.px.data(), c.w, c.h, true)); }

// Alpha is dropped, so this suits only opaque canvases. The backgrounds start from an opaque fill,
// and blending over opaque pixels keeps them opaque.
bool WriteBmp(const fs::path& p, const Canvas& c) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::vector<uint32_t> rgb(c.px.size());
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = c.px[i] & 0xFFFFFF;
    return platform::SaveBmp24(p.c_str(), rgb.data(), c.w, c.h) == 0;
}

// ---- backgrounds (drawn at 1280 x 960) ----

Canvas Classroom() {
    // Everything below is painted back to front, each step covering the ones before it, in
    // coordinates twice those of the 640 x 480 result.
    Canvas c(1280, 960, 0xFFF2E8D0);
    // Wall, wainscot and floor boards.
    c.PolyShaded({{0, 0}, {1280, 0}, {1280, 600}, {0, 600}},
                 [](double, double y) { return Mix(0xFFF6EEDC, 0xFFE4D6B8, y / 600); });
    c.Fill(0, 560, 1280, 600, 0xFF9C7650);
    c.PolyShaded({{0, 600}, {1280, 600}, {1280, 960}, {0, 960}},
                 [](double x, double y) {
                     // The skew makes the 90-pixel boards lean: every 100 rows down, their edges
                     // move 60 pixels left. At y = 600, x = 95 falls in the second board; at y =
                     // 700, x = 35 does.
                     const uint32_t base = (int(x + (y - 600) * 0.6) / 90) % 2 ? 0xFFB88A5A : 0xFFAE8052;
                     // The floor is 360 rows high but the divisor is 500, so the darkening stops
                     // at 0.72 of the way.
                     return Mix(base, 0xFF7A5430, (y - 600) / 500);
                 });
    // Windows with sky and clouds on the left.
    for (int k = 0; k < 2; ++k) {
        const double x0 = 40 + k * 300;
        c.PolyShaded({{x0, 80}, {x0 + 270, 80}, {x0 + 270, 500}, {x0, 500}},
                     [](double, double y) { return Mix(0xFF5AA8E8, 0xFFCFE8FA, (y - 80) / 420); });
        c.Ellipse(x0 + 90, 200, 70, 26, 0xE0FFFFFF);
        c.Ellipse(x0 + 150, 190, 60, 32, 0xE0FFFFFF);
        c.Ellipse(x0 + 200, 330, 50, 18, 0xC0FFFFFF);
        // The frame and its cross bars follow the clouds, so that they pass in front of them.
        c.Fill(x0 - 8, 72, x0 + 278, 84, 0xFFE8E4DC);
        c.Fill(x0 - 8, 496, x0 + 278, 510, 0xFFE8E4DC);
        c.Fill(x0 - 8, 72, x0 + 4, 510, 0xFFE8E4DC);
        c.Fill(x0 + 266, 72, x0 + 278, 510, 0xFFE8E4DC);
        c.Fill(x0 + 129, 80, x0 + 141, 500, 0xFFE8E4DC);
        c.Fill(x0, 286, x0 + 270, 294, 0xFFE8E4DC);
    }
    // Curtain folds.
    for (int i = 0; i < 6; ++i) c.Fill(640 + i * 12, 60, 648 + i * 12, 530, i % 2 ? 0xFFEADFB4 : 0xFFDCCF9C);
    // Blackboard with chalk lettering.
    c.Fill(760, 110, 1240, 400, 0xFF6E4E30);
    // The board is inset 16 pixels in its wooden frame. Half the shade comes from x and half from
    // y, so it runs from 0 at the top left to 1 at the bottom right.
    c.PolyShaded({{776, 126}, {1224, 126}, {1224, 384}, {776, 384}},
                 [](double x, double y) { return Mix(0xFF2E5A3E, 0xFF244A32, (x - 776) / 448 * 0.5 + (y - 126) / 258 * 0.5); });
    c.Text(820, 160, "麻雀部", 72, 0xF4F4EC, true);
    c.Text(820, 270, "部員募集中！", 44, 0xF8E8A0);
    c.Text(1090, 300, "あと一人", 28, 0xF4C0C0);
    c.Fill(800, 384, 1200, 396, 0xFF8A6A48);
    c.Fill(900, 380, 940, 388, 0xFFF8F8F0);
    // Desks in two rows.
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 4; ++k) {
            // The second row is nearer the viewer: a quarter larger, lower and 40 pixels further
            // right. Its last desk reaches x = 1288.75 and is clipped at the canvas edge.
            const double s = row ? 1.25 : 1.0;
            const double x = 80 + k * 300 + row * 40, y = row ? 760 : 640;
            // The front edge is wider than the back one by 15 * s on either side, which gives the
            // top its perspective.
            c.Poly({{x, y}, {x + 200 * s, y}, {x + 215 * s, y + 34 * s}, {x - 15 * s, y + 34 * s}}, 0xFFC89A64);
            c.Fill(x - 15 * s, y + 34 * s, x + 215 * s, y + 44 * s, 0xFF8C6440);
            c.Fill(x, y + 44 * s, x + 10 * s, y + 160 * s, 0xFF6A6A72);
            c.Fill(x + 190 * s, y + 44 * s, x + 200 * s, y + 160 * s, 0xFF6A6A72);
        }
    return c.Half();
}

Canvas Rooftop() {
    Canvas c(1280, 960, 0xFF000000);
    c.PolyShaded({{0, 0}, {1280, 0}, {1280, 960}, {0, 960}},
                 [](double, double y) {
                     // Two gradients meet at a hard horizon at y = 520. The lower one reaches its
                     // end colour at 720, where the roof floor begins.
                     return y < 520 ? Mix(0xFF3A2E6A, 0xFFF08A48, y / 520) : Mix(0xFFF6B060, 0xFFF8D890, (y - 520) / 200);
                 });
    // The sun low over the town, with a halo.
    for (int r = 200; r > 90; r -= 10) c.Ellipse(980, 380, r, r, 0x10FFE0A0);
    // The halo's eleven faint discs add up towards the middle, to about half opacity where they
    // all overlap; the solid disc then covers their centre.
    c.Ellipse(980, 380, 84, 84, 0xFFFFE6A8);
    for (int k = 0; k < 5; ++k) c.Ellipse(200 + k * 260, 160 + (k % 2) * 60, 150, 18, 0x50FFC0A0);
    // Town silhouette.
    const int heights[] = {120, 180, 90, 240, 150, 200, 110, 170, 260, 130, 190, 100, 220, 140, 160, 120};
    // Houses are 76 wide at a pitch of 82, so 6 pixels of sky show between them. The last one runs
    // to 1306 and is clipped. `heights` needs an entry for each of the 16.
    for (int k = 0; k < 16; ++k) {
        const double x = k * 82;
        c.Fill(x, 640 - heights[k], x + 76, 720, 0xFF4A3050);
        // Windows are lit by arithmetic on their position, not at random, so each run draws the
        // same town. In the first house's top row, offsets 10 and 32 leave remainders 1 and 2 and
        // stay dark, while 54 is lit.
        for (int wy = 0; wy < heights[k] - 30; wy += 34)
            for (int wx = 10; wx < 64; wx += 22)
                if ((k * 7 + wy / 34 + wx) % 3 == 0) c.Fill(x + wx, 660 - heights[k] + wy, x + wx + 10, 674 - heights[k] + wy, 0xFFF8D880);
    }
    // Roof floor and the chain-link fence.
    c.PolyShaded({{0, 720}, {1280, 720}, {1280, 960}, {0, 960}},
                 [](double, double y) { return Mix(0xFF8A7A80, 0xFF5A4A58, (y - 720) / 240); });
    c.Fill(0, 700, 1280, 724, 0xFF6A5A64);
    for (int x = -400; x < 1680; x += 40) {
        // Each pair of wires crosses 400 pixels over and 400 down. The loop starts at -400 so that
        // the mesh is already complete at the left edge.
        c.Line(x, 300, x + 400, 700, 3, 0xC0403848);
        c.Line(x + 400, 300, x, 700, 3, 0xC0403848);
    }
    // The rail and the posts come after the wires, covering their upper ends at y = 300.
    c.Fill(0, 290, 1280, 306, 0xFF504858);
    for (int x = 0; x < 1280; x += 160) c.Fill(x, 290, x + 14, 720, 0xFF504858);
    return c.Half();
}

Canvas Parlour() {
    Canvas c(1280, 960, 0xFF2A1A14);
    c.PolyShaded({{0, 0}, {1280, 0}, {1280, 560}, {0, 560}},
                 [](double x, double) { return (int(x) / 64) % 2 ? 0xFF4A3024 : 0xFF553828; });
    c.Fill(0, 540, 1280, 560, 0xFF2A1A12);
    // Wall scroll with a calligraphy.
    c.Fill(130, 90, 330, 470, 0xFFEFE6CC);
    c.Fill(120, 80, 340, 96, 0xFF6A4A30);
    c.Fill(120, 466, 340, 482, 0xFF6A4A30);
    c.Text(172, 120, "南", 110, 0x302018, true);
    c.Text(172, 270, "風", 110, 0x302018, true);
    c.Ellipse(230, 430, 16, 16, 0xFFC03020);
    // Hanging lamps with warm glows.
    for (int k = 0; k < 3; ++k) {
        const double x = 560 + k * 280;
        c.Line(x, 0, x, 120, 4, 0xFF1A1008);
        // Eight faint ellipses, radii 220 down to 80, build up to roughly a third opacity near the
        // lamp. They come before the shade, so the shade keeps its full colour.
        for (int r = 220; r > 60; r -= 20) c.Ellipse(x, 170, r, r * 0.8, 0x0CFFD890);
        c.Poly({{x - 60, 170}, {x + 60, 170}, {x + 30, 120}, {x - 30, 120}}, 0xFFE8C070);
        c.Fill(x - 60, 166, x + 60, 176, 0xFFFFF0C0);
    }
    // The floor and the table in perspective with its green felt and tiles.
    c.Fill(0, 560, 1280, 960, 0xFF3A2418);
    // Table and felt are trapezoids, narrower at the far side. The felt is inset so that the wood
    // shows as a rim.
    c.Poly({{300, 600}, {980, 600}, {1180, 940}, {100, 940}}, 0xFF5A3A22);
    c.PolyShaded({{330, 620}, {950, 620}, {1130, 910}, {150, 910}},
                 [](double, double y) { return Mix(0xFF2A8A4A, 0xFF1E6E3A, (y - 620) / 290); });
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 14; ++k) {
            // Spreads 14 tiles evenly with t from 0 to 1, hence the divisor 13. The near row has a
            // pitch of 60 for tiles 48 wide; the far row is drawn at 0.6 of the size with a pitch
            // of about 34.
            const double t = k / 13.0;
            const double y = side ? 872 : 640, s = side ? 1.0 : 0.6;
            const double x = side ? 250 + t * 780 : 420 + t * 440;
            c.Fill(x, y, x + 48 * s, y + 30 * s, 0xFFF2ECDC);
            // The coloured strip starts exactly where the pale face ends, giving each tile a
            // visible back.
            c.Fill(x, y + 30 * s, x + 48 * s, y + 38 * s, 0xFFE0A030);
        }
    c.Ellipse(640, 760, 40, 24, 0xFF1A5A30);
    c.Text(605, 742, "東", 34, 0xF0F0E0, true);
    return c.Half();
}

// ---- standing characters, drawn in a 240 x 440 space ----

struct Look {
    // The colours are opaque ARGB. The darker hair shade serves the back hair, lashes and brows,
    // and the darker uniform shade the sleeves.
    uint32_t hair, hair_dark, eye, uniform, uniform_dark, ribbon, skirt;
    bool long_hair;
};

const Look kYukari{0xFF4A2A22, 0xFF2E1A16, 0xFF7A3A2A, 0xFF26305A, 0xFF1A2242, 0xFFD0303A, 0xFF2A3A66, true};
const Look kAoi{0xFFC89050, 0xFF9A6A36, 0xFF2A6A5A, 0xFF7A7A86, 0xFF5A5A66, 0xFF2A9A6A, 0xFF5A4A48, false};

// Draws the figure scaled by s and moved by (ox, oy) in canvas pixels.
void Figure(Canvas& c, const Look& l, double s, double ox, double oy, bool smile) {
    // P and E turn figure coordinates into canvas pixels; E scales the radii too. Parts are
    // painted back to front, so the order of the calls below decides what hides what.
    auto P = [&](double x, double y) { return Pt{ox + x * s, oy + y * s}; };
    auto E = [&](double x, double y, double rx, double ry, uint32_t col) { c.Ellipse(ox + x * s, oy + y * s, rx * s, ry * s, col); };
    // Takes the points by value because it maps them in place before passing them to the canvas.
    auto Poly = [&](std::vector<Pt> p, uint32_t col) {
        for (Pt& q : p) q = P(q.x, q.y);
        c.Poly(p, col);
    };
    const uint32_t skin = 0xFFFBE2D0, skin_shade = 0xFFEEC6AE;
    // Long back hair comes first, so the body and the face cover its middle.
    if (l.long_hair) Poly({{62, 70}, {178, 70}, {196, 300}, {44, 300}}, l.hair_dark);
    // Legs, skirt, body, arms.
    Poly({{92, 380}, {112, 380}, {110, 440}, {94, 440}}, skin);
    Poly({{128, 380}, {148, 380}, {146, 440}, {130, 440}}, skin);
    Poly({{70, 300}, {170, 300}, {198, 392}, {42, 392}}, l.skirt);
    // Pleats are translucent black strips that darken any skirt colour. They fan out downwards:
    // the pitch is 22 at the top and 26 at the hem. They start at 312, just below the jacket's
    // edge at 310.
    for (int k = 0; k < 6; ++k) Poly({{62.0 + k * 22, 312}, {66.0 + k * 22, 312}, {54.0 + k * 26, 392}, {50.0 + k * 26, 392}}, 0x40000000);
    Poly({{78, 168}, {162, 168}, {176, 310}, {64, 310}}, l.uniform);
    Poly({{60, 176}, {82, 170}, {72, 300}, {50, 296}}, l.uniform_dark);
    Poly({{158, 170}, {180, 176}, {190, 296}, {168, 300}}, l.uniform_dark);
    E(60, 304, 12, 14, skin);
    E(180, 304, 12, 14, skin);
    // Collar and ribbon.
    Poly({{88, 166}, {152, 166}, {120, 214}}, 0xFFF4F4F8);
    // The skin triangle lies inside the white one and leaves only a V-shaped band of it as the
    // collar.
    Poly({{100, 166}, {140, 166}, {120, 196}}, skin);
    Poly({{120, 204}, {96, 192}, {98, 222}}, l.ribbon);
    Poly({{120, 204}, {144, 192}, {142, 222}}, l.ribbon);
    Poly({{114, 206}, {108, 246}, {120, 240}}, l.ribbon);
    Poly({{126, 206}, {132, 246}, {120, 240}}, l.ribbon);
    // The knot covers the point where the four ribbon pieces meet.
    E(120, 206, 7, 7, l.ribbon);
    // Neck, face, ears.
    Poly({{108, 140}, {132, 140}, {134, 172}, {106, 172}}, skin_shade);
    // The face follows the neck and hides its upper end.
    E(120, 106, 50, 58, skin);
    E(70, 112, 8, 12, skin_shade);
    E(170, 112, 8, 12, skin_shade);
    // Hair: back crown, then bangs.
    E(120, 78, 58, 44, l.hair);
    // Five overlapping triangles form the fringe, their tips pointing down over the forehead.
    Poly({{62, 80}, {80, 60}, {92, 102}}, l.hair);
    Poly({{84, 56}, {112, 54}, {104, 104}}, l.hair);
    Poly({{104, 50}, {138, 52}, {124, 100}}, l.hair);
    Poly({{130, 54}, {160, 58}, {148, 104}}, l.hair);
    Poly({{152, 60}, {178, 80}, {166, 110}}, l.hair);
    if (l.long_hair) {
        Poly({{62, 80}, {74, 90}, {66, 190}, {52, 170}}, l.hair);
        Poly({{178, 80}, {166, 90}, {174, 190}, {188, 170}}, l.hair);
    } else {
        Poly({{64, 84}, {76, 92}, {72, 142}, {60, 130}}, l.hair);
        Poly({{176, 84}, {164, 92}, {168, 142}, {180, 130}}, l.hair);
    }
    E(108, 48, 22, 6, 0x50FFFFFF);
    // Eyes, brows, blush, mouth.
    for (int side = -1; side <= 1; side += 2) {
        // The hair crown reaches down to y = 122, past the eye centres at 114, so the eyes have to
        // be drawn after it. `side` is -1 or 1 and places them 21 units either side of the middle.
        const double ex = 120 + side * 21;
        E(ex, 114, 10, 12, 0xFFFFFFFF);
        E(ex, 116, 8, 10, l.eye);
        E(ex, 118, 4, 5, 0xFF1A1010);
        // The glint is shifted left in both eyes, not mirrored, as if lit from one side.
        E(ex - 3, 111, 3, 3, 0xFFFFFFFF);
        // There is no mapping helper for lines, so the ends and the width are scaled by hand; at s
        // = 2 a width of 2.6 becomes 5.2 pixels.
        c.Line(ox + (ex - 11) * s, oy + 101 * s, ox + (ex + 11) * s, oy + (101 - side * 0) * s, 2.6 * s, l.hair_dark);
        c.Line(ox + (ex - 10) * s, oy + 92 * s, ox + (ex + 9) * s, oy + (90 + side * 1.5) * s, 3 * s, l.hair_dark);
        E(120 + side * 30, 132, 9, 4, 0x50F07080);
    }
    if (smile) {
        Poly({{110, 140}, {130, 140}, {124, 148}, {116, 148}}, 0xFFB84850);
    } else {
        c.Line(ox + 113 * s, oy + 143 * s, ox + 127 * s, oy + 143 * s, 2.4 * s, 0xFFB84850);
    }
}

Canvas StandingFigure(const Look& l, bool smile) {
    // At scale 2 the 240 x 440 figure space fills this canvas exactly, and after Half() one unit
    // is one pixel. The background stays transparent.
    Canvas c(480, 880);
    Figure(c, l, 2.0, 0, 0, smile);
    return c.Half();
}

// The head and shoulders in a 96 x 96 frame with a rounded backing.
Canvas Face(const Look& l, uint32_t backing) {
    Canvas c(192, 192);
    c.Round(0, 0, 192, 192, 24, 0xFF1E2440);
    c.Round(6, 6, 186, 186, 20, backing);
    // The figure gets a canvas of its own so that the copy below can stop 6 pixels short of each
    // side and leave the straight edges of the border uncovered.
    Canvas fig(192, 192);
    // The offsets put figure point (120, 112), between the eyes, at the frame's centre (96, 96).
    // About 132 units fit across the frame; the legs and skirt fall outside and are dropped.
    Figure(fig, l, 1.45, 96 - 120 * 1.45, 96 - 112 * 1.45, true);
    for (int y = 6; y < 186; ++y)
        for (int x = 6; x < 186; ++x) c.Blend(x, y, fig.px[size_t(y) * 192 + x]);
    return c.Half();
}

Canvas NamePlate(const std::string& name, uint32_t accent) {
    Canvas c(320, 64);
    c.Round(0, 0, 320, 64, 20, 0xF0161A30);
    c.Round(4, 4, 316, 60, 16, 0xF02A3258);
    c.Fill(14, 12, 22, 52, accent);
    const int tw = Canvas::TextWidth(name, 36, true);
    // The text is centred on 168, not on the plate's middle of 160, to make room for the accent
    // bar at the left. A text 100 wide starts at 118. Longer names are not shrunk to fit.
    c.Text(168 - tw / 2, 12, name, 36, 0xFFFFFF, true, 0x101020);
    return c.Half();
}

Canvas Window() {
    Canvas c(1200, 260);
    c.Round(0, 0, 1200, 260, 28, 0xFFDCE4FF);
    c.Round(5, 5, 1195, 255, 24, 0xFF2A3158);
    // Shape also visits column 1191 and row 251, so the test repeats the bounds to shut them out.
    // The panel's alpha of 0xE0 lets some of the blue beneath show through, but the result stays
    // opaque because that layer is opaque.
    c.Shape(9, 9, 1191, 251, [](double x, double y) { return x >= 9 && y >= 9 && x < 1191 && y < 251; },
            [](double, double y) { return Mix(0xE0141A36, 0xE00A0E20, (y - 9) / 242); });
    c.Fill(28, 20, 1172, 22, 0x60DCE4FF);
    return c.Half();
}

// Window buttons: 0 normal, 1 lit, 2 on, 3 on and lit.
Canvas Button(const std::string& label, int w, int state) {
    // `w` is the finished width in pixels. On the doubled canvas it is therefore also the centre
    // line, which the label's position below relies on.
    Canvas c(2 * w, 48);
    const uint32_t edge = state >= 2 ? 0xFFFFD870 : 0xFFB8C4F0;
    const uint32_t fill = state == 0 ? 0xD0263058 : state == 1 ? 0xE04A5AA0 : state == 2 ? 0xE0A06A18 : 0xE0C8862A;
    c.Round(0, 0, 2 * w, 48, 22, edge);
    // The 3-pixel inset leaves the edge colour visible as a rim, with the corner radius reduced by
    // the same 3 so that both curves stay parallel.
    c.Round(3, 3, 2 * w - 3, 45, 19, fill);
    const int tw = Canvas::TextWidth(label, 26, true);
    c.Text(w - tw / 2, 8, label, 26, state >= 2 ? 0xFFF4D0 : 0xFFFFFF, true);
    return c.Half();
}

Canvas NextCursor(bool shade) {
    Canvas c(32, 32);
    const uint32_t col = shade ? 0x60000000 : 0xFFFFE070;
    // Shade and cursor share this outer triangle, so the two pictures match in outline; only the
    // bright one gets the inner highlight.
    c.Poly({{3, 6}, {29, 6}, {16, 28}}, col);
    if (!shade) c.Poly({{9, 9}, {23, 9}, {16, 21}}, 0xFFFFF6C8);
    return c.Half();
}

// ---- sounds: 16-bit mono at 22,050 Hz ----

constexpr int kRate = 22050;

std::vector<uint8_t> Wave(const std::vector<double>& samples) {
    std::vector<uint8_t> out;
    // Writes the low `n` bytes, lowest first, as WAVE requires: 22050 in four bytes becomes 22 56
    // 00 00 in hex.
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes plus the data, less 8, is 36
    // plus the data.
    put(uint32_t(36 + samples.size() * 2), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The format block: 16 bytes long, PCM, one channel, then the sample rate, bytes per second,
    // bytes per sample and bits per sample. The 2s follow from 16-bit mono and must change along
    // with it.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(uint32_t(samples.size() * 2), 4);
    // Values beyond -1 to 1 are clipped, and full level is 30000, a little under the 16-bit limit.
    // -1.0 becomes -30000, stored as D0 8A.
    for (double s : samples) put(uint32_t(uint16_t(int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 30000)))), 2);
    return out;
}

// A soft bell note added into `out` from `start` seconds.
void Note(std::vector<double>& out, double start, double freq, double length, double gain) {
    const size_t first = size_t(start * kRate), n = size_t(length * kRate);
    // The buffer grows to hold the note but never shrinks, so notes may be added in any order and
    // may overlap; they are summed.
    if (out.size() < first + n) out.resize(first + n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The level rises over 5 ms to avoid a click, then falls to e^-3, about 5 %, by the end,
        // whatever the note's length.
        const double env = std::min(1.0, t * 200) * std::exp(-t * 3.0 / length);
        out[first + i] += gain * env * (std::sin(2 * M_PI * freq * t) + 0.3 * std::sin(4 * M_PI * freq * t));
    }
}

// Semitones count from A at 440 Hz, and negative values go below it: 12 gives 880 and -12 gives
// 220.
double Freq(int semitone) { return 440.0 * std::pow(2.0, semitone / 12.0); }

std::vector<double> Chime() {
    std::vector<double> s;
    // About 659 Hz, then 523 Hz. The second note enters while the first still rings, and the whole
    // lasts 1.15 s.
    Note(s, 0.0, Freq(7), 0.6, 0.4);
    Note(s, 0.25, Freq(3), 0.9, 0.4);
    return s;
}

std::vector<double> Knock() {
    std::vector<double> s(size_t(0.12 * kRate));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // A 180 Hz thump with a quieter 610 Hz part that dies away faster, so the knock starts
        // bright and ends dull.
        s[i] = 0.7 * std::exp(-t * 60) * std::sin(2 * M_PI * 180 * t) + 0.2 * std::exp(-t * 90) * std::sin(2 * M_PI * 610 * t);
    }
    return s;
}

std::vector<double> Tick() {
    std::vector<double> s(size_t(0.5 * kRate), 0.0);
    // Only the first 400 samples, about 18 ms, carry sound. The rest of the half second stays
    // silent.
    for (size_t i = 0; i < 400; ++i) s[i] = 0.35 * std::exp(-double(i) / 60) * std::sin(2 * M_PI * 2400 * double(i) / kRate);
    return s;
}

// An arpeggio over four chords, `beats` eighth notes each at 0.25 s.
std::vector<double> Tune(const int (&chords)[4][3], int beats) {
    // Starts at the exact loop length; the last notes then lengthen the buffer. b % 3 walks the
    // chord and every second group of three goes up an octave, so {0, 4, 7} plays 0, 4, 7, 12, 16,
    // 19 and then starts again.
    std::vector<double> s(size_t(4 * beats * 0.25 * kRate), 0.0);
    for (int c = 0; c < 4; ++c)
        for (int b = 0; b < beats; ++b) Note(s, (c * beats + b) * 0.25, Freq(chords[c][b % 3] + (b % 6 >= 3 ? 12 : 0)), 0.7, 0.22);
    // Fold the tail over the start so that the loop has no seam.
    const size_t length = size_t(4 * beats * 0.25 * kRate);
    // The last note starts 0.25 s before the end and lasts 0.7 s, so about 0.45 s is moved to the
    // front. At most three notes sound together, which keeps the sum under 3 * 0.22 * 1.3 = 0.86
    // and clear of the clipping in Wave.
    for (size_t i = length; i < s.size(); ++i) s[i - length] += s[i];
    s.resize(length);
    return s;
}

}  // namespace

int WriteScenarioSamples(const std::string& root_text) {
    const fs::path root = fs::path(root_text) / "kelo/scn";
    // The && chains stop at the first failure: later pictures are not even drawn, while files
    // already written stay in place.
    bool ok = WriteBmp(root / "bg/classroom.bmp", Classroom()) && WriteBmp(root / "bg/rooftop.bmp", Rooftop()) &&
              WriteBmp(root / "bg/parlour.bmp", Parlour()) && WriteZpx(root / "window.zpx", Window());
    ok = ok && WriteZpx(root / "chara/yukari.zpx", StandingFigure(kYukari, true)) &&
         WriteZpx(root / "chara/aoi.zpx", StandingFigure(kAoi, false)) &&
         WriteZpx(root / "face/yukari.zpx", Face(kYukari, 0xFFF8D8E0)) &&
         WriteZpx(root / "face/aoi.zpx", Face(kAoi, 0xFFD8F0E8));
    const char* names[] = {"案内係", "桜井 ゆかり", "水野 あおい", "あなた"};
    // Matched to `names` by index, and the index also becomes the number in the plate's file name.
    const uint32_t accents[] = {0xFFFFE080, 0xFFE04858, 0xFF40B888, 0xFF80A0E0};
    for (int i = 0; i < 4 && ok; ++i) ok = WriteZpx(root / ("name/plate" + std::to_string(i) + ".zpx"), NamePlate(names[i], accents[i]));
    const char* labels[] = {"×", "ログ", "スキップ"};
    // Finished widths in pixels, matched to `labels` by index. File names join the button and
    // state digits, so b12.zpx is button 1 in state 2.
    const int widths[] = {28, 52, 64};
    for (int b = 0; b < 3 && ok; ++b)
        for (int s = 0; s < 4 && ok; ++s)
            ok = WriteZpx(root / ("button/b" + std::to_string(b) + std::to_string(s) + ".zpx"), Button(labels[b], widths[b], s));
    ok = ok && WriteZpx(root / "button/next.zpx", NextCursor(false)) && WriteZpx(root / "button/next_shade.zpx", NextCursor(true));
    // Semitones from A: A major, F sharp minor, D major and E major. The other set starts on F
    // sharp minor and has C sharp minor in third place.
    const int warm[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
    const int evening[4][3] = {{-3, 0, 4}, {-7, -3, 0}, {-8, -5, -1}, {-5, -1, 2}};
    // Eight notes per chord make an 8 s loop, and six make a 6 s one.
    ok = ok && WriteBytes(root / "se/chime.wav", Wave(Chime())) && WriteBytes(root / "se/knock.wav", Wave(Knock())) &&
         WriteBytes(root / "se/tick.wav", Wave(Tick())) && WriteBytes(root / "bgm/houkago.wav", Wave(Tune(warm, 8))) &&
         WriteBytes(root / "bgm/yuugure.wav", Wave(Tune(evening, 6)));
    return ok ? 0 : 1;
}
