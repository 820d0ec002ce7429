// The playing table's pictures: tiles of all kinds in the four orientations with their backs,
// the call buttons and table marks, digits, result plates, yaku name plates and felt tables.
// Everything is keyed on pure green (0, 255, 0) except the tables and backgrounds.
#include "table_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "platform/font.h"
#include "sample_files.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kIvory = 0xF6F1E2;
constexpr uint32_t kIvoryShade = 0xD9D2BC;
constexpr uint32_t kEdge = 0x5E584A;
constexpr uint32_t kBack = 0xD8802A;
constexpr uint32_t kBackDark = 0x8C4A12;
constexpr uint32_t kNavy = 0x1C2250;
constexpr uint32_t kRed = 0xC41C1C;
constexpr uint32_t kGreen = 0x1C7A38;
constexpr uint32_t kBlue = 0x1E4EA6;

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        const double x = double((a >> s) & 0xFF) * (1.0 - t) + double((b >> s) & 0xFF) * t;
        return uint32_t(std::lround(std::clamp(x, 0.0, 255.0))) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

struct Img {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    Img() = default;
    Img(int width, int height, uint32_t fill) : w(width), h(height), px(size_t(width) * height, fill) {}
    uint32_t Get(int x, int y) const { return px[size_t(y) * w + x]; }
    void Set(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
    }
    void Fill(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) px[size_t(y) * w + x] = c;
    }
    void Frame(int x0, int y0, int x1, int y1, uint32_t c) {
        Fill(x0, y0, x1, y0 + 1, c);
        Fill(x0, y1 - 1, x1, y1, c);
        Fill(x0, y0, x0 + 1, y1, c);
        Fill(x1 - 1, y0, x1, y1, c);
    }
    // Rounded rectangle [x0, x1) x [y0, y1) with corner radius r.
    void Round(int x0, int y0, int x1, int y1, int r, uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const int dx = x < x0 + r ? x0 + r - x : (x >= x1 - r ? x - (x1 - r - 1) : 0);
                const int dy = y < y0 + r ? y0 + r - y : (y >= y1 - r ? y - (y1 - r - 1) : 0);
                if (dx * dx + dy * dy <= r * r) Set(x, y, c);
            }
    }
    // Antialiased disc (blended over what is there).
    void Disc(double cx, double cy, double r, uint32_t c) {
        for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
            for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
                // The key is not blended with: the game draws it as a hole, and a blend as green.
                if (Get(x, y) == kKey) {
                    if (cover >= 0.5) Set(x, y, c);
                } else if (cover > 0) {
                    Set(x, y, Mix(Get(x, y), c, cover));
                }
            }
    }
    void Blit(const Img& s, int dx, int dy, bool keyed = true) {
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const uint32_t c = s.Get(x, y);
                if (!keyed || c != kKey) Set(dx + x, dy + y, c);
            }
    }
};

// Quarter turns clockwise.
Img Rotate(const Img& s, int quarter) {
    quarter &= 3;
    if (quarter == 0) return s;
    Img d(quarter == 2 ? s.w : s.h, quarter == 2 ? s.h : s.w, 0);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const uint32_t c = s.Get(x, y);
            if (quarter == 1) d.Set(s.h - 1 - y, x, c);
            else if (quarter == 2) d.Set(s.w - 1 - x, s.h - 1 - y, c);
            else d.Set(y, s.w - 1 - x, c);
        }
    return d;
}

// Area-averaged reduction to w x h.
Img Shrink(const Img& s, int w, int h) {
    Img d(w, h, 0);
    const double fx = double(s.w) / w, fy = double(s.h) / h;
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx) {
            const double x0 = tx * fx, x1 = (tx + 1) * fx, y0 = ty * fy, y1 = (ty + 1) * fy;
            double r = 0, g = 0, b = 0, area = 0;
            for (int y = int(y0); y < std::min(s.h, int(std::ceil(y1))); ++y) {
                const double wy = std::min(y1, y + 1.0) - std::max(y0, double(y));
                for (int x = int(x0); x < std::min(s.w, int(std::ceil(x1))); ++x) {
                    const double wx = std::min(x1, x + 1.0) - std::max(x0, double(x));
                    const double a = wx * wy;
                    const uint32_t c = s.Get(x, y);
                    r += a * ((c >> 16) & 0xFF);
                    g += a * ((c >> 8) & 0xFF);
                    b += a * (c & 0xFF);
                    area += a;
                }
            }
            if (area <= 0) continue;
            d.Set(tx, ty, (uint32_t(std::lround(r / area)) << 16) | (uint32_t(std::lround(g / area)) << 8) |
                              uint32_t(std::lround(b / area)));
        }
    return d;
}

// Text in the IPA fonts (UTF-8 source text), centred on (cx, cy) when centre is set, else top-left.
struct Pen {
    int face = 2;
    int size = 24;
    bool bold = true;
};

void Text(Img& img, const std::string& utf8, double cx, double cy, const Pen& pen, uint32_t rgb, bool centre = true) {
    const std::string sjis = platform::Utf8ToSjis(utf8);
    platform::FontStyle st;
    st.face = pen.face;
    st.size = pen.size;
    st.bold = pen.bold;
    st.antialias = true;
    int tw = 0, th = 0;
    platform::MeasureText(st, sjis, &tw, &th);
    platform::PixelTarget t{img.px.data(), int32_t(img.w * 4), int32_t(img.w), int32_t(img.h)};
    const int x = centre ? int(std::lround(cx - tw / 2.0)) : int(cx);
    const int y = centre ? int(std::lround(cy - th / 2.0)) : int(cy);
    platform::DrawText(st, t, x, y, sjis, rgb);
}

// Text with a dark outline, for labels over the felt.
void OutlinedText(Img& img, const std::string& utf8, double cx, double cy, const Pen& pen, uint32_t rgb,
                  uint32_t outline, int width = 2) {
    for (int dy = -width; dy <= width; ++dy)
        for (int dx = -width; dx <= width; ++dx)
            if (dx * dx + dy * dy <= width * width + 1 && (dx || dy)) Text(img, utf8, cx + dx, cy + dy, pen, outline);
    Text(img, utf8, cx, cy, pen, rgb);
}

// ---- tile faces, drawn at the size they are shown -------------------------------------------
//
// Every face is drawn for its own pixel size (four times larger, then averaged down), with the
// pips of real tiles spaced so that an ivory gap of at least a pixel parts them, and the lettering
// rendered by the font at the size it is shown.

constexpr int kSuper = 4;

// A face of fw x fh pixels drawn at kSuper times its size; coordinates are face pixels.
class FaceCanvas {
public:
    FaceCanvas(int fw, int fh) : fw_(fw), fh_(fh), big_(fw * kSuper, fh * kSuper, kIvory) {}
    int Width() const { return fw_; }
    int Height() const { return fh_; }
    void Disc(double cx, double cy, double r, uint32_t c) { big_.Disc(cx * kSuper, cy * kSuper, r * kSuper, c); }
    // A bar of width `wid` from (x0, y0) to (x1, y1) with round ends.
    void Bar(double x0, double y0, double x1, double y1, double wid, uint32_t c) {
        const double r = wid * kSuper / 2, ax = x0 * kSuper, ay = y0 * kSuper, bx = x1 * kSuper, by = y1 * kSuper;
        const double dx = bx - ax, dy = by - ay, len2 = std::max(1e-9, dx * dx + dy * dy);
        const int left = int(std::min(ax, bx) - r - 1), right = int(std::max(ax, bx) + r + 1);
        const int top = int(std::min(ay, by) - r - 1), bottom = int(std::max(ay, by) + r + 1);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0);
                if (std::hypot(px - ax - t * dx, py - ay - t * dy) <= r) big_.Set(x, y, c);
            }
    }
    // A rectangle [x0, x1) x [y0, y1) with corners of radius r.
    void Rect(double x0, double y0, double x1, double y1, double r, uint32_t c) {
        big_.Round(int(std::lround(x0 * kSuper)), int(std::lround(y0 * kSuper)), int(std::lround(x1 * kSuper)),
                   int(std::lround(y1 * kSuper)), int(std::lround(r * kSuper)), c);
    }
    void Frame(double x0, double y0, double x1, double y1, double wid, uint32_t c) {
        Bar(x0, y0, x1, y0, wid, c);
        Bar(x1, y0, x1, y1, wid, c);
        Bar(x1, y1, x0, y1, wid, c);
        Bar(x0, y1, x0, y0, wid, c);
    }
    Img Finish() const { return Shrink(big_, fw_, fh_); }

private:
    int fw_, fh_;
    Img big_;
};

// The ink bounds of a text at a size: x, y, w, h relative to the drawing point.
struct Ink {
    int x = 0, y = 0, w = 0, h = 0;
};

Ink MeasureInk(const std::string& utf8, const Pen& pen) {
    platform::FontStyle st;
    st.face = pen.face;
    st.size = pen.size;
    st.bold = pen.bold;
    const std::string sjis = platform::Utf8ToSjis(utf8);
    int tw = 0, th = 0;
    platform::MeasureText(st, sjis, &tw, &th);
    Img scratch(tw + 4, th + 4, 0x000000);
    platform::PixelTarget t{scratch.px.data(), int32_t(scratch.w * 4), int32_t(scratch.w), int32_t(scratch.h)};
    platform::DrawText(st, t, 2, 2, sjis, 0xFFFFFF);
    int x0 = scratch.w, y0 = scratch.h, x1 = -1, y1 = -1;
    for (int y = 0; y < scratch.h; ++y)
        for (int x = 0; x < scratch.w; ++x)
            if (scratch.Get(x, y) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return Ink{};
    return Ink{x0 - 2, y0 - 2, x1 - x0 + 1, y1 - y0 + 1};
}

// A text at the largest size at which the ink of `probe` fits w x h, its own ink centred on
// (cx, cy): texts of one probe share a size whatever their strokes.
void FitText(Img& img, const std::string& utf8, const std::string& probe, double cx, double cy, double w, double h,
             uint32_t rgb) {
    Pen pen{0, 4, true};
    for (int size = 5; size <= 64; ++size) {
        const Pen trial{0, size, true};
        const Ink i = MeasureInk(probe, trial);
        if (i.w > w || i.h > h) break;
        pen = trial;
    }
    const Ink ink = MeasureInk(utf8, pen);
    platform::FontStyle st;
    st.face = pen.face;
    st.size = pen.size;
    st.bold = pen.bold;
    st.antialias = true;
    platform::PixelTarget t{img.px.data(), int32_t(img.w * 4), int32_t(img.w), int32_t(img.h)};
    const int x = int(std::lround(cx - ink.w / 2.0)) - ink.x, y = int(std::lround(cy - ink.h / 2.0)) - ink.y;
    platform::DrawText(st, t, x, y, platform::Utf8ToSjis(utf8), rgb);
}

struct Pip {
    double x, y;  // 0-1 across and down the face's inner box
    uint32_t c;
};

// The circles of a number tile as on real tiles.
std::vector<Pip> CirclePips(int n) {
    const uint32_t B = kBlue, G = kGreen, R = kRed;
    switch (n) {
    case 1: return {{0.5, 0.5, R}};
    case 2: return {{0.5, 0.24, G}, {0.5, 0.76, B}};
    case 3: return {{0.17, 0.15, B}, {0.5, 0.5, R}, {0.83, 0.85, G}};
    case 4: return {{0.24, 0.24, B}, {0.76, 0.24, G}, {0.24, 0.76, G}, {0.76, 0.76, B}};
    case 5: return {{0.2, 0.17, B}, {0.8, 0.17, G}, {0.5, 0.5, R}, {0.2, 0.83, G}, {0.8, 0.83, B}};
    case 6: return {{0.25, 0.13, G}, {0.75, 0.13, G}, {0.25, 0.59, R}, {0.75, 0.59, R}, {0.25, 0.87, R}, {0.75, 0.87, R}};
    case 7:
        return {{0.16, 0.08, G}, {0.5, 0.22, G}, {0.84, 0.36, G}, {0.25, 0.64, R},
                {0.75, 0.64, R}, {0.25, 0.9, R}, {0.75, 0.9, R}};
    case 8: {
        std::vector<Pip> p;
        for (int i = 0; i < 8; ++i) p.push_back({i % 2 ? 0.75 : 0.25, 0.125 + 0.25 * (i / 2), B});
        return p;
    }
    default: {
        std::vector<Pip> p;
        for (int i = 0; i < 9; ++i) p.push_back({(1 + 2 * (i % 3)) / 6.0, (1 + 2 * (i / 3)) / 6.0, i / 3 == 0 ? B : i / 3 == 1 ? R : G});
        return p;
    }
    }
}

struct Box {
    double x, y, w, h;
    double X(double u) const { return x + u * w; }
    double Y(double v) const { return y + v * h; }
};

// The inner box of a face: a pixel of margin all round.
Box Inner(const FaceCanvas& f) {
    return Box{1, 1, f.Width() - 2.0, f.Height() - 2.0};
}

// A centre for a mark of whole-pixel size `size`: on a pixel's middle for an odd size, on a
// pixel corner for an even one, so that the mark's edges fall on pixel edges.
double Snap(double v, int size) { return size % 2 ? std::floor(v) + 0.5 : std::round(v); }

void DrawCircles(FaceCanvas& f, int n, bool red_five) {
    const Box b = Inner(f);
    const std::vector<Pip> pips = CirclePips(n);
    // The largest whole diameter whose circles, centred on the pixel grid, keep a whole pixel of
    // ivory between neighbours and stay inside the face.
    int d = int(std::min(b.w, b.h));
    std::vector<std::pair<double, double>> at;
    for (;; --d) {
        at.clear();
        for (const Pip& p : pips) at.emplace_back(Snap(b.X(p.x), d), Snap(b.Y(p.y), d));
        bool fits = true;
        for (size_t i = 0; i < at.size() && fits; ++i) {
            const auto [x, y] = at[i];
            fits = x - d / 2.0 >= 0 && y - d / 2.0 >= 0 && x + d / 2.0 <= f.Width() && y + d / 2.0 <= f.Height();
            // Apart across or down by the diameter and a pixel: not even the corners touch.
            for (size_t j = i + 1; j < at.size() && fits; ++j)
                fits = std::max(std::fabs(x - at[j].first), std::fabs(y - at[j].second)) >= d + 1;
        }
        if (fits || d <= 2) break;
    }
    const double r = d / 2.0;
    for (size_t i = 0; i < pips.size(); ++i) {
        const uint32_t c = red_five ? kRed : pips[i].c;
        const auto [x, y] = at[i];
        f.Disc(x, y, r, c);
        if (n == 1) {  // the large circle: rings and a flower
            f.Disc(x, y, r * 0.78, kIvory);
            f.Disc(x, y, r * 0.62, kGreen);
            f.Disc(x, y, r * 0.42, kIvory);
            f.Disc(x, y, r * 0.26, kRed);
        } else if (d >= 7) {
            f.Disc(x, y, r * 0.62, kIvory);
            f.Disc(x, y, r * 0.38, c);
        } else if (d >= 5) {
            f.Disc(x, y, r * 0.34, kIvory);
        }
    }
}

// One bamboo stick from (x0, y0) to (x1, y1), with a lighter node across its middle.
void Stick(FaceCanvas& f, double x0, double y0, double x1, double y1, double wid, uint32_t c) {
    if (x0 == x1) {
        f.Rect(x0 - wid / 2, y0, x0 + wid / 2, y1, std::min(wid / 2, 1.5), c);
    } else {
        f.Bar(x0, y0, x1, y1, wid, c);
    }
    if (wid < 2.5) return;
    const double len = std::hypot(x1 - x0, y1 - y0);
    const double nx = -(y1 - y0) / len * wid * 0.3, ny = (x1 - x0) / len * wid * 0.3;
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    f.Bar(mx - nx, my - ny, mx + nx, my + ny, std::max(0.7, wid * 0.22), Mix(c, 0xFFFFFF, 0.6));
}

void DrawBamboo(FaceCanvas& f, int n) {
    const Box b = Inner(f);
    if (n == 1) {  // the bird: a red head with a beak over a green body and a fanned tail
        const double u = std::min(b.w, b.h * 0.62);
        const double cx = b.X(0.5);
        for (int k = -1; k <= 1; ++k)  // tail feathers
            f.Bar(cx, b.Y(0.55), cx + k * u * 0.34, b.Y(0.96), std::max(1.5, u * 0.16), k ? kBlue : kGreen);
        f.Bar(cx, b.Y(0.36), cx, b.Y(0.6), u * 0.5, kGreen);  // body
        f.Disc(cx + u * 0.08, b.Y(0.2), u * 0.22, kRed);    // head
        f.Bar(cx + u * 0.26, b.Y(0.2), cx + u * 0.44, b.Y(0.23), std::max(1.2, u * 0.1), 0xD89820);  // beak
        f.Disc(cx + u * 0.12, b.Y(0.18), std::max(0.6, u * 0.06), kIvory);  // eye
        return;
    }
    struct S {
        double x0, y0, x1, y1;  // ends in the inner box (0-1)
        uint32_t c;
    };
    std::vector<S> s;
    const uint32_t G = kGreen, B = kBlue, R = kRed;
    // Two rows: the upper from 0 to 0.47, the lower from 0.53 to 1; three rows: thirds.
    auto upper = [](double x, uint32_t c) { return S{x, 0, x, 0.47, c}; };
    auto lower = [](double x, uint32_t c) { return S{x, 0.53, x, 1, c}; };
    switch (n) {
    case 2: s = {upper(0.5, G), lower(0.5, B)}; break;
    case 3: s = {upper(0.5, G), lower(0.22, B), lower(0.78, B)}; break;
    case 4: s = {upper(0.22, G), upper(0.78, B), lower(0.22, B), lower(0.78, G)}; break;
    case 5: s = {upper(0.15, G), upper(0.85, B), S{0.5, 0.27, 0.5, 0.73, R}, lower(0.15, B), lower(0.85, G)}; break;
    case 6: s = {upper(0.15, G), upper(0.5, G), upper(0.85, G), lower(0.15, B), lower(0.5, B), lower(0.85, B)}; break;
    case 7:
        s = {S{0.5, 0, 0.5, 0.29, R}, S{0.15, 0.36, 0.15, 0.65, G}, S{0.5, 0.36, 0.5, 0.65, G}, S{0.85, 0.36, 0.85, 0.65, G},
             S{0.15, 0.71, 0.15, 1, G}, S{0.5, 0.71, 0.5, 1, G}, S{0.85, 0.71, 0.85, 1, G}};
        break;
    case 8:
        if (b.w >= 14) {  // an M over a W
            s = {upper(0.08, G), S{0.3, 0, 0.45, 0.44, B}, S{0.7, 0, 0.55, 0.44, B}, upper(0.92, G),
                 lower(0.08, G), S{0.45, 0.56, 0.3, 1, B}, S{0.55, 0.56, 0.7, 1, B}, lower(0.92, G)};
        } else {  // too narrow for the slant: two rows of four
            for (int i = 0; i < 8; ++i) {
                const double x = 0.1 + 0.8 * (i % 4) / 3.0;
                s.push_back(i < 4 ? upper(x, i % 3 ? B : G) : lower(x, i % 3 ? B : G));
            }
        }
        break;
    default:
        for (int i = 0; i < 9; ++i) {
            const double y0 = (i / 3) / 3.0 + (i / 3 ? 0.03 : 0), y1 = (i / 3 + 1) / 3.0 - (i / 3 < 2 ? 0.03 : 0);
            s.push_back(S{0.15 + 0.35 * (i % 3), y0, 0.15 + 0.35 * (i % 3), y1, i % 3 == 1 ? R : (i / 3 == 1 ? B : G)});
        }
        break;
    }
    // The widest whole width whose upright sticks, centred on the pixel grid, keep a pixel of
    // ivory between neighbours; the M and the W take narrower sticks.
    int wid = std::max(2, int(b.w * (n == 2 ? 0.3 : n == 8 ? (b.w >= 14 ? 0.16 : 0.2) : 0.27)));
    for (; wid > 1; --wid) {
        bool fits = true;
        for (size_t i = 0; i < s.size() && fits; ++i)
            for (size_t j = i + 1; j < s.size() && fits; ++j)
                if (s[i].x0 == s[i].x1 && s[j].x0 == s[j].x1 && s[i].y0 < s[j].y1 && s[j].y0 < s[i].y1)
                    fits = std::fabs(Snap(b.X(s[i].x0), wid) - Snap(b.X(s[j].x0), wid)) >= wid + 1;
        if (fits) break;
    }
    for (const S& k : s) {
        if (k.x0 == k.x1) {
            const double x = Snap(b.X(k.x0), wid);
            Stick(f, x, std::ceil(b.Y(k.y0)), x, std::floor(b.Y(k.y1)), wid, k.c);
        } else {  // slanted: the round caps stay in the box
            const double inset = wid / 2.0 / b.h;
            Stick(f, b.X(k.x0), b.Y(k.y0 + inset), b.X(k.x1), b.Y(k.y1 - inset), wid, k.c);
        }
    }
}

// Face of tile kind k (0-33) at fw x fh pixels, upright.
Img TileFace(int kind, bool red_five, int fw, int fh) {
    FaceCanvas f(fw, fh);
    if (kind >= 9 && kind < 18) DrawCircles(f, kind - 9 + 1, red_five);
    else if (kind >= 18 && kind < 27) DrawBamboo(f, kind - 18 + 1);
    else if (kind == 31) f.Frame(fw * 0.16, fh * 0.12, fw * 0.84, fh * 0.88, std::max(1.0, fw / 10.0), kBlue);
    Img face = f.Finish();
    // Lettering in the gothic face, which reads best at these sizes.
    if (kind < 9) {  // characters: the numeral over 萬, a pixel apart
        static const char* const kNum[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
        const double split = std::round(fh * 0.45);
        FitText(face, kNum[kind], "四", fw / 2.0, (split + 0.5) / 2.0, fw - 2.0, split - 1.0, kNavy);
        FitText(face, "萬", "萬", fw / 2.0, (split + 1 + fh - 0.5) / 2.0, fw - 1.0, fh - split - 1.5, kRed);
    } else if (kind >= 27 && kind < 31) {  // winds
        static const char* const kWind[4] = {"東", "南", "西", "北"};
        FitText(face, kWind[kind - 27], "東", fw / 2.0, fh / 2.0, fw - 2.0, fh - 4.0, kNavy);
    } else if (kind == 32 || kind == 33) {
        FitText(face, kind == 32 ? "發" : "中", "發", fw / 2.0, fh / 2.0, fw - 2.0, fh - 4.0, kind == 32 ? kGreen : kRed);
    }
    return face;
}

// The face of kind k for a tile picture of w x h with its thickness, turned by `quarter`.
Img TurnedFace(int kind, bool red_five, int w, int h, int thick, int quarter) {
    const int fw = w - 2, fh = h - thick - 2;
    const bool sideways = quarter % 2 != 0;
    return Rotate(TileFace(kind, red_five, sideways ? fh : fw, sideways ? fw : fh), quarter);
}

// How a tile picture looks: the top face (a face of w - 2 x h - thick - 2 pixels, or its back)
// and the thickness seen at the lower edge.
Img TilePicture(int w, int h, int thick, const Img* face, bool face_down) {
    Img t(w, h, kKey);
    // Body: lower layer shows the other colour.
    t.Round(0, 0, w, h, 2, face_down ? kIvoryShade : kBackDark);
    t.Round(0, h - thick - 1, w, h, 2, face_down ? Mix(kIvoryShade, kEdge, 0.3) : kBack);
    // Top face with an edge.
    t.Round(0, 0, w, h - thick, 2, kEdge);
    if (face_down) {
        t.Round(1, 1, w - 1, h - thick - 1, 1, kBack);
        t.Frame(3, 3, w - 3, h - thick - 3, Mix(kBack, 0xFFFFFF, 0.25));
    } else {
        t.Round(1, 1, w - 1, h - thick - 1, 1, kIvory);
        if (face) t.Blit(*face, 1, 1, false);
    }
    return t;
}

// A concealed tile of another seat standing in its row: the back, with the tile's ivory side
// toward its owner (side: 0 bottom, 1 right, 2 top, 3 left).
Img StandingBack(int w, int h, int side) {
    Img t(w, h, kKey);
    t.Round(0, 0, w, h, 2, kEdge);
    t.Round(1, 1, w - 1, h - 1, 1, kBack);
    const int s = 5;
    switch (side) {
    case 1: t.Fill(w - s, 1, w - 1, h - 1, kIvory); break;
    case 2: t.Fill(1, 1, w - 1, s, kIvory); break;
    case 3: t.Fill(1, 1, s, h - 1, kIvory); break;
    default: t.Fill(1, h - s, w - 1, h - 1, kIvory); break;
    }
    t.Frame(3, 3, w - 3, h - 3, Mix(kBack, 0xFFFFFF, 0.2));
    return t;
}

// ---- plates and labels --------------------------------------------------------------------------

// A plate with rounded corners, a light rim and a label.
Img Plate(int w, int h, const std::string& label, uint32_t fill, uint32_t rim, uint32_t ink, int size, int face = 1) {
    Img p(w, h, kKey);
    p.Round(0, 0, w, h, std::min(5, h / 4), rim);
    p.Round(2, 2, w - 2, h - 2, std::min(4, h / 4), fill);
    // A soft highlight over the upper half.
    for (int y = 2; y < h / 2; ++y)
        for (int x = 2; x < w - 2; ++x)
            if (p.Get(x, y) == fill) p.Set(x, y, Mix(fill, 0xFFFFFF, 0.18 * (1.0 - double(y) / (h / 2.0))));
    if (!label.empty()) Text(p, label, w / 2.0, h / 2.0, Pen{face, size, true}, ink);
    return p;
}

// Text alone on the key, outlined.
Img Label(int w, int h, const std::string& text, int size, uint32_t ink, uint32_t outline, int face = 1, int ow = 2) {
    // Antialiased over its own outline colour, then cut out where the outlined text covers less
    // than half a pixel: no edge blends with the key (the game would show it as a green fringe).
    Img p(w, h, outline);
    OutlinedText(p, text, w / 2.0, h / 2.0, Pen{face, size, true}, ink, outline, ow);
    Img cover(w, h, 0x000000);
    OutlinedText(cover, text, w / 2.0, h / 2.0, Pen{face, size, true}, 0xFFFFFF, 0xFFFFFF, ow);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((cover.Get(x, y) & 0xFF) < 128) p.Set(x, y, kKey);
    return p;
}

Img Dot() { return Img(1, 1, kKey); }

Img Die(int n) {
    Img d(16, 16, kKey);
    d.Round(0, 0, 16, 16, 3, 0x505050);
    d.Round(1, 1, 15, 15, 3, 0xFAFAF5);
    static const int kPips[7][6][2] = {{},
                                       {{8, 8}},
                                       {{4, 4}, {12, 12}},
                                       {{4, 4}, {8, 8}, {12, 12}},
                                       {{4, 4}, {12, 4}, {4, 12}, {12, 12}},
                                       {{4, 4}, {12, 4}, {8, 8}, {4, 12}, {12, 12}},
                                       {{4, 4}, {12, 4}, {4, 8}, {12, 8}, {4, 12}, {12, 12}}};
    for (int i = 0; i < n; ++i)
        d.Disc(kPips[n][i][0], kPips[n][i][1], n == 1 ? 2.6 : 1.7, n == 1 ? kRed : 0x202020);
    return d;
}

// A point stick: white with dots (1000: one red dot; 100: rows of black dots).
Img PointStick(int len, int wid, bool thousand, bool vertical) {
    Img s(len, wid, kKey);
    s.Round(0, 0, len, wid, wid / 2, 0x707070);
    s.Round(1, 1, len - 1, wid - 1, wid / 2 - 1, 0xFBFBF6);
    if (thousand) {
        s.Disc(len / 2.0, wid / 2.0, wid * 0.32, kRed);
    } else {
        for (int i = 0; i < 4; ++i) s.Disc(len / 2.0 - 6 + 4 * i, wid / 2.0, 0.9, 0x202020);
    }
    return vertical ? Rotate(s, 1) : s;
}

// A wind plate: a disc with the wind's character, turned toward its seat.
Img WindPlate(int wind, int quarter, bool round_wind) {
    static const char* const kWind[4] = {"東", "南", "西", "北"};
    const int sz = 24;
    Img p(sz, sz, kKey);
    p.Disc(sz / 2.0, sz / 2.0, sz / 2.0 - 0.5, 0x303030);
    p.Disc(sz / 2.0, sz / 2.0, sz / 2.0 - 2, round_wind ? 0xB01818 : (wind == 0 ? 0xE6B422 : 0xF2EEE0));
    Text(p, kWind[wind], sz / 2.0, sz / 2.0 + 0.5, Pen{2, 18, true}, round_wind ? 0xFFFFFF : kNavy);
    // A stroke reaching past the disc is cut off (over the key it would show green).
    for (int y = 0; y < sz; ++y)
        for (int x = 0; x < sz; ++x)
            if (std::hypot(x + 0.5 - sz / 2.0, y + 0.5 - sz / 2.0) > sz / 2.0 - 0.5) p.Set(x, y, kKey);
    return Rotate(p, quarter);
}

// ---- digits -------------------------------------------------------------------------------------

Img Digit(const std::string& d, int w, int h, int size, uint32_t ink, uint32_t outline, int quarter = 0) {
    Img p = Label(w, h, d, size, ink, outline, 0, 1);
    return Rotate(p, quarter);
}

// ---- felt ---------------------------------------------------------------------------------------

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

Img Felt(uint32_t cloth, bool watching) {
    Img t(640, 480, 0);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const double vx = (x - 320) / 360.0, vy = (y - 240) / 300.0;
            const double shade = 1.0 - 0.35 * (vx * vx + vy * vy);
            const int n = int(Hash(uint32_t(y * 640 + x) * 2654435761u) & 15) - 8;
            uint32_t c = Mix(0x000000, cloth, std::clamp(shade, 0.4, 1.0));
            const int r = std::clamp(int((c >> 16) & 0xFF) + n / 2, 0, 255);
            const int g = std::clamp(int((c >> 8) & 0xFF) + n, 0, 255);
            const int b = std::clamp(int(c & 0xFF) + n / 2, 0, 255);
            t.Set(x, y, uint32_t(r << 16 | g << 8 | b));
        }
    if (watching) {
        // Four bands of 112 rows under a bar of 40 for the caption, buttons and counters: the
        // tiles on the cloth, the winds and faces in a darker column on the right.
        t.Fill(0, 0, 640, 40, Mix(cloth, 0x000000, 0.55));
        t.Fill(0, 39, 640, 40, Mix(cloth, 0xFFFFFF, 0.2));
        for (int s = 1; s < 4; s += 2)
            for (int y = 40 + 112 * s; y < std::min(480, 152 + 112 * s); ++y)
                for (int x = 0; x < 456; ++x) t.Set(x, y, Mix(t.Get(x, y), 0x000000, 0.15));
        t.Fill(456, 40, 640, 480, Mix(cloth, 0x000000, 0.5));
        t.Fill(456, 40, 457, 480, Mix(cloth, 0xFFFFFF, 0.2));
    } else {
        // The centre panel where dice, sticks, winds and tiles left sit.
        const uint32_t panel = Mix(cloth, 0x000000, 0.45);
        t.Round(240, 184, 408, 292, 8, Mix(cloth, 0xFFFFFF, 0.25));
        t.Round(242, 186, 406, 290, 7, panel);
        t.Frame(248, 228, 400, 229, Mix(panel, 0xFFFFFF, 0.2));
        // Frames along the edges: points and names.
        const uint32_t rim = Mix(cloth, 0x000000, 0.6);
        t.Fill(0, 452, 640, 480, rim);   // player's row of points and buttons
        t.Fill(0, 452, 640, 453, Mix(rim, 0xFFFFFF, 0.3));
        t.Fill(612, 0, 640, 452, Mix(cloth, 0x000000, 0.3));
        t.Fill(0, 0, 28, 452, Mix(cloth, 0x000000, 0.3));
        t.Fill(28, 0, 612, 28, Mix(cloth, 0x000000, 0.3));
    }
    // A wooden rim all round.
    for (int i = 0; i < 4; ++i) {
        const uint32_t wood = Mix(0x6A3E1A, 0xB07840, i / 4.0);
        t.Frame(i, i, 640 - i, 480 - i, wood);
    }
    return t;
}

Img Backdrop(uint32_t top, uint32_t bottom, bool rays) {
    Img b(640, 480, 0);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            uint32_t c = Mix(top, bottom, y / 479.0);
            if (rays) {
                const double a = std::atan2(y - 520.0, x - 320.0);
                if (int(std::floor(a * 12 / 3.14159)) % 2 == 0) c = Mix(c, 0xFFFFFF, 0.06);
            }
            b.Set(x, y, c);
        }
    return b;
}

// ---- files --------------------------------------------------------------------------------------

bool WriteBmp(const fs::path& p, const Img& c) { return sample_files::WriteBmp(p, c.px.data(), c.w, c.h); }

// A list given in UTF-8, written in Shift-JIS.
bool WriteList(const fs::path& p, const std::vector<std::string>& lines) {
    std::vector<std::string> sjis;
    for (const std::string& l : lines) sjis.push_back(platform::Utf8ToSjis(l));
    return sample_files::WriteList(p, sjis);
}

// A numbered picture set: picture n is the file put at n; numbers left out get an empty picture.
class PictureSet {
public:
    PictureSet(fs::path root, std::string folder, std::string title)
        : root_(std::move(root)), folder_(std::move(folder)) {
        lines_.push_back("// " + title);
    }
    void Put(int n, const std::string& name, const Img& img) {
        const std::string file = folder_ + name + ".bmp";
        ok_ = ok_ && names_.count(n) == 0 && WriteBmp(root_ / file, img);
        names_[n] = file;
    }
    bool Finish(const std::string& list) {
        const int count = names_.empty() ? 0 : names_.rbegin()->first + 1;
        const std::string spare = folder_ + "none.bmp";
        bool spare_used = false;
        for (int i = 0; i < count; ++i) {
            auto it = names_.find(i);
            spare_used = spare_used || it == names_.end();
            lines_.push_back((it == names_.end() ? spare : it->second) + "\t" + std::to_string(i));
        }
        if (spare_used) ok_ = ok_ && WriteBmp(root_ / spare, Dot());
        return ok_ && WriteList(root_ / "kelo/interface/cfg" / (list + ".txt"), lines_);
    }

private:
    fs::path root_;
    std::string folder_;
    std::vector<std::string> lines_;
    std::map<int, std::string> names_;
    bool ok_ = true;
};

std::string KindName(int k) {
    static const char* const kSuit[3] = {"m", "p", "s"};
    if (k < 27) return kSuit[k / 9] + std::to_string(k % 9 + 1);
    static const char* const kHonor[7] = {"ton", "nan", "sha", "pei", "haku", "hatsu", "chun"};
    return kHonor[k - 27];
}

bool WriteHai(const fs::path& root) {
    PictureSet set(root, "kelo/interface/hai/", "Tiles: small tiles by seat (seat 3 from 1, seat 1 from 37, seat 0 from 73, seat 2 from 109; +34 face down), large tiles from 145, backs 179/181/182, red fives 187-191");
    set.Put(0, "none0", Dot());
    // Orientation of each seat's small tiles: the quarter turn of the face and the picture size.
    struct Orient { int seat; int base; int quarter; };
    const Orient orients[4] = {{3, 1, 1}, {1, 37, 3}, {0, 73, 0}, {2, 109, 2}};
    for (const Orient& o : orients) {
        const bool upright = o.quarter % 2 == 0;
        const int w = upright ? 18 : 22, h = upright ? 24 : 18, thick = 4;
        for (int k = 0; k < 34; ++k) {
            const Img face = TurnedFace(k, false, w, h, thick, o.quarter);
            set.Put(o.base + k, "s" + std::to_string(o.seat) + "_" + KindName(k), TilePicture(w, h, thick, &face, false));
        }
        set.Put(o.base + 34, "s" + std::to_string(o.seat) + "_back", TilePicture(w, h, thick, nullptr, true));
    }
    for (int k = 0; k < 34; ++k) {
        const Img face = TurnedFace(k, false, 20, 36, 6, 0);
        set.Put(145 + k, "l_" + KindName(k), TilePicture(20, 36, 6, &face, false));
    }
    set.Put(179, "hand2", StandingBack(20, 30, 2));
    set.Put(181, "hand3", StandingBack(26, 20, 3));
    set.Put(182, "hand1", StandingBack(26, 20, 1));
    for (const Orient& o : {orients[0], orients[1], orients[2], orients[3]}) {
        const bool upright = o.quarter % 2 == 0;
        const int w = upright ? 18 : 22, h = upright ? 24 : 18;
        const Img face = TurnedFace(13, true, w, h, 4, o.quarter);
        set.Put(187 + (o.seat == 3 ? 0 : o.seat == 1 ? 1 : o.seat == 0 ? 2 : 3), "s" + std::to_string(o.seat) + "_p5red",
                TilePicture(w, h, 4, &face, false));
    }
    const Img red5 = TurnedFace(13, true, 20, 36, 6, 0);
    set.Put(191, "l_p5red", TilePicture(20, 36, 6, &red5, false));
    return set.Finish("hai");
}

bool WriteHaiButton(const fs::path& root) {
    PictureSet set(root, "kelo/interface/hai_button/", "Table buttons and marks");
    set.Put(0, "none0", Dot());
    struct Btn { int n; const char* name; const char* label; uint32_t fill; };
    const Btn buttons[] = {{1, "kan", "カン", 0x2D6FB8},     {3, "reach", "リーチ", 0xC8402A}, {5, "tsumo", "ツモ", 0xD08A10},
                           {7, "ron", "ロン", 0xB8203C},     {9, "pon", "ポン", 0x3C8C3C},     {11, "soudan", "相談", 0x6A4AA8}};
    for (const Btn& b : buttons) {
        set.Put(b.n, std::string(b.name) + "0", Plate(32, 23, b.label, b.fill, 0xF0E8D0, 0xFFFFFF, 11));
        set.Put(b.n + 1, std::string(b.name) + "1", Plate(32, 23, b.label, 0x606060, 0x909090, 0xB8B8B8, 11));
    }
    set.Put(13, "chi", Plate(32, 23, "チー", 0x3C8C3C, 0xF0E8D0, 0xFFFFFF, 11));
    // Seat winds: upright (seats 0 and 2), turned for seat 3, turned for seat 1.
    const int order[4][3] = {{14, 15, 16}, {20, 21, 22}, {17, 18, 19}, {23, 24, 25}};
    static const char* const kWindName[4] = {"ton", "nan", "sha", "pei"};
    for (int w = 0; w < 4; ++w) {
        set.Put(order[w][0], std::string("wind_") + kWindName[w] + "0", WindPlate(w, 0, false));
        set.Put(order[w][1], std::string("wind_") + kWindName[w] + "3", WindPlate(w, 1, false));
        set.Put(order[w][2], std::string("wind_") + kWindName[w] + "1", WindPlate(w, 3, false));
    }
    set.Put(26, "chi1", Plate(32, 23, "チー", 0x606060, 0x909090, 0xB8B8B8, 11));
    for (int w = 0; w < 4; ++w) set.Put(27 + w, std::string("round_") + kWindName[w], WindPlate(w, 0, true));
    set.Put(32, "stick_h", PointStick(56, 8, true, false));
    set.Put(33, "stick_v", PointStick(56, 8, true, true));
    set.Put(34, "uradora", Plate(50, 22, "裏ドラ", 0x403070, 0xD8C890, 0xFFF0C0, 13));
    for (int d = 1; d <= 6; ++d) set.Put(35 + d, "die" + std::to_string(d), Die(d));
    set.Put(43, "honba", PointStick(22, 7, false, false));
    set.Put(44, "kyoutaku", PointStick(22, 7, true, false));
    set.Put(46, "times", Label(14, 16, "×", 14, 0xFFFFFF, 0x202020, 0, 1));
    set.Put(47, "dora", Plate(50, 22, "ドラ", 0x703028, 0xD8C890, 0xFFF0C0, 13));
    set.Put(48, "nokori", Label(16, 16, "残", 13, 0xFFFFFF, 0x202020, 0, 1));
    set.Put(49, "kiroku0", Plate(32, 23, "記録", 0x2A8A8A, 0xF0E8D0, 0xFFFFFF, 11));
    set.Put(50, "kiroku1", Plate(32, 23, "記録", 0x606060, 0x909090, 0xB8B8B8, 11));
    set.Put(51, "noten", Plate(80, 24, "ノーテン", 0x404858, 0xC0C0C0, 0xE0E0E0, 15));
    set.Put(52, "tenpai", Plate(80, 24, "テンパイ", 0xB03020, 0xF8E0A0, 0xFFFFFF, 15));
    set.Put(53, "ryukyoku", Label(168, 80, "流局", 56, 0xF8F0D8, 0x2A2A60, 2, 3));
    set.Put(54, "wareme", Plate(24, 24, "割", 0x8A1010, 0xF0D080, 0xFFFFFF, 16, 2));
    set.Put(55, "jogen0", Plate(32, 23, "助言", 0x6A4AA8, 0xF0E8D0, 0xFFFFFF, 11));
    set.Put(56, "jogen1", Plate(32, 23, "助言", 0x606060, 0x909090, 0xB8B8B8, 11));
    set.Put(57, "tsumo_banner", Label(220, 96, "ツモ", 72, 0xFFE060, 0x8A2010, 1, 3));
    set.Put(58, "ron_banner", Label(220, 96, "ロン", 72, 0xFFE060, 0x8A2010, 1, 3));
    return set.Finish("hai_button");
}

bool WriteKazu(const fs::path& root) {
    PictureSet set(root, "kelo/interface/kazu/", "Digits: 0-9 small, 10 times, 13+2d / 14+2d two colours with signs 33-36, points by seat 37 / 53 / 63, large 73-83, minus 92-94");
    for (int d = 0; d < 10; ++d) set.Put(d, "small" + std::to_string(d), Digit(std::to_string(d), 12, 14, 13, 0xFFFFFF, 0x202020));
    set.Put(10, "small_times", Digit("×", 12, 14, 12, 0xFFFFFF, 0x202020));
    for (int d = 0; d < 10; ++d) {
        set.Put(13 + 2 * d, "a" + std::to_string(d), Digit(std::to_string(d), 16, 22, 21, 0xFFFFFF, 0x1A1A40));
        set.Put(14 + 2 * d, "b" + std::to_string(d), Digit(std::to_string(d), 16, 22, 21, 0xFFD840, 0x5A2000));
    }
    set.Put(33, "a_minus", Digit("−", 16, 22, 20, 0x80C0FF, 0x1A1A40));
    set.Put(34, "b_minus", Digit("−", 16, 22, 20, 0x80C0FF, 0x5A2000));
    set.Put(35, "a_plus", Digit("+", 16, 22, 20, 0xFF9090, 0x1A1A40));
    set.Put(36, "b_plus", Digit("+", 16, 22, 20, 0xFF9090, 0x5A2000));
    // Points at the seats: upright for seats 0 and 2, turned toward seats 3 and 1.
    for (int d = 0; d < 10; ++d) set.Put(37 + d, "pt0_" + std::to_string(d), Digit(std::to_string(d), 24, 23, 22, 0xF8F8F0, 0x102010));
    for (int d = 0; d < 10; ++d) set.Put(53 + d, "pt3_" + std::to_string(d), Digit(std::to_string(d), 24, 23, 22, 0xF8F8F0, 0x102010, 1));
    for (int d = 0; d < 10; ++d) set.Put(63 + d, "pt1_" + std::to_string(d), Digit(std::to_string(d), 24, 23, 22, 0xF8F8F0, 0x102010, 3));
    for (int d = 0; d < 10; ++d) set.Put(73 + d, "big" + std::to_string(d), Digit(std::to_string(d), 36, 48, 46, 0xFFF4D0, 0x602010));
    set.Put(83, "big_ten", Label(48, 48, "点", 36, 0xFFF4D0, 0x602010, 2, 2));
    set.Put(92, "pt0_minus", Digit("−", 24, 23, 22, 0xFF8080, 0x102010));
    set.Put(93, "pt1_minus", Digit("−", 24, 23, 22, 0xFF8080, 0x102010, 3));
    set.Put(94, "pt3_minus", Digit("−", 24, 23, 22, 0xFF8080, 0x102010, 1));
    return set.Finish("kazu");
}

bool WriteKekka(const fs::path& root) {
    PictureSet set(root, "kelo/interface/kekka/", "Results: places 0-3, the number frame 4");
    static const char* const kPlace[4] = {"1位", "2位", "3位", "4位"};
    static const uint32_t kPlaceFill[4] = {0xC89A18, 0x8A949E, 0xA0603A, 0x505860};
    for (int i = 0; i < 4; ++i) set.Put(i, "place" + std::to_string(i + 1), Plate(64, 28, kPlace[i], kPlaceFill[i], 0xF8F0D0, 0xFFFFFF, 20, 2));
    Img frame(160, 30, 0x101828);
    frame.Frame(0, 0, 160, 30, 0xC8B070);
    frame.Frame(2, 2, 158, 28, 0x6A5A30);
    set.Put(4, "frame", frame);
    return set.Finish("kekka");
}

bool WriteSyaku(const fs::path& root) {
    PictureSet set(root, "kelo/interface/syaku/", "Yaku name plates 0-46 and 51, han digits 60-69, 70 han, 71 yakuman, hand values 72-84 and 89");
    static const char* const kYaku[47] = {
        "門前清自摸和", "平和", "断幺九", "役牌", "一盃口", "立直", "槍槓", "嶺上開花", "海底摸月", "河底撈魚",
        "七対子", "混全帯幺九", "対々和", "一気通貫", "三色同順", "三暗刻", "ダブル立直", "連風牌", "三色同刻",
        "三槓子", "二盃口", "混一色", "純全帯幺九", "小三元", "混老頭", "流し満貫", "清一色", "緑一色", "国士無双",
        "四暗刻", "大三元", "小四喜", "大四喜", "字一色", "清老頭", "四槓子", "天和", "地和", "人和", "九連宝燈",
        "大車輪", "十三不塔", "一発", "ドラ", "裏ドラ", "八連荘", "三連刻"};
    for (int i = 0; i < 47; ++i) {
        const bool yakuman = (i >= 27 && i <= 41) || i == 45;
        const int len = int(platform::SjisToUtf32(platform::Utf8ToSjis(kYaku[i])).size());
        set.Put(i, "yaku" + std::to_string(i),
                Plate(132, 30, kYaku[i], yakuman ? 0x7A1010 : 0x1E2E5A, 0xD8C078, 0xFFF6D8, len > 5 ? 17 : 20, 2));
    }
    set.Put(51, "yaku51", Plate(132, 30, "役満", 0x7A1010, 0xD8C078, 0xFFF6D8, 20, 2));
    for (int d = 0; d < 10; ++d) set.Put(60 + d, "han" + std::to_string(d), Digit(std::to_string(d), 18, 20, 19, 0xFFF0A0, 0x402000));
    set.Put(70, "han", Label(18, 20, "翻", 17, 0xFFF0A0, 0x402000, 2, 1));
    set.Put(71, "yakuman", Label(40, 20, "役満", 17, 0xFF9070, 0x401000, 2, 1));
    for (int han = 1; han <= 13; ++han) {
        std::string value = han <= 4 ? std::to_string(han) + "翻" : han == 5 ? "満貫" : han <= 7 ? "跳満" : han <= 10 ? "倍満" : han <= 12 ? "三倍満" : "役満";
        set.Put(71 + han, "value" + std::to_string(han), Label(200, 60, value, 46, han >= 13 ? 0xFF8060 : 0xFFE070, 0x501808, 2, 3));
    }
    set.Put(89, "value_double", Label(200, 60, "ダブル役満", 34, 0xFF8060, 0x501808, 2, 3));
    return set.Finish("syaku");
}

bool WriteSiji(const fs::path& root) {
    PictureSet set(root, "kelo/interface/siji/", "Advice: 0 the partner's hand panel, 1 the pointer");
    Img panel(440, 100, kKey);
    panel.Round(0, 0, 440, 100, 8, 0xE8D8A0);
    panel.Round(2, 2, 438, 98, 7, 0x1E2A48);
    // Centred in the strip above the melds (drawn from y 16 of the panel).
    OutlinedText(panel, "相方の手牌", 40, 10, Pen{1, 12, true}, 0xFFF0C0, 0x000000, 1);
    set.Put(0, "partner", panel);
    Img mark(12, 12, kKey);
    for (int y = 0; y < 10; ++y)
        for (int x = y / 2; x < 12 - y / 2; ++x) mark.Set(x, y + 1, (x == y / 2 || x == 11 - y / 2 || y == 0) ? 0x402000 : 0xFFD020);
    set.Put(1, "pointer", mark);
    return set.Finish("siji");
}

bool WriteBgAndTables(const fs::path& root) {
    PictureSet bg(root, "kelo/interface/bg/", "Backgrounds of the result pages");
    bg.Put(0, "result0", Backdrop(0x202A58, 0x0A0E20, true));
    bg.Put(1, "result1", Backdrop(0x3A1A30, 0x100810, true));
    bool ok = bg.Finish("bg");
    const uint32_t cloth[3] = {0x1F6B3A, 0x1A4E7A, 0x6A2A2A};
    for (int i = 0; i < 3; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "kelo/interface/taku/taku%02d.bmp", i + 1);
        ok = ok && WriteBmp(root / name, Felt(cloth[i], false));
        std::snprintf(name, sizeof name, "kelo/interface/taku/taku%02db.bmp", i + 1);
        ok = ok && WriteBmp(root / name, Felt(cloth[i], true));
    }
    return ok;
}

}  // namespace

int WriteTablePictures(const std::string& root_text) {
    const fs::path root = root_text;
    const bool ok = WriteHai(root) && WriteHaiButton(root) && WriteKazu(root) && WriteKekka(root) &&
                    WriteSyaku(root) && WriteSiji(root) && WriteBgAndTables(root);
    return ok ? 0 : 1;
}
