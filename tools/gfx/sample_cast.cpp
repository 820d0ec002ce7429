// The sample cast drawn by program: each character has its own hair colour and style, eye
// colour and a few marks of its own (glasses, ribbon, hair ornament), and six faces: three
// expressions (calm smile, glad laugh, troubled) plain and blushing ("k" before the stem).
#include "sample_cast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/zpx.h"
#include "sample_files.h"
#include "text/text_dib32.h"

namespace fs = std::filesystem;

namespace {

using namespace sample_files;

// ---- A small layered painter: shapes in order, the last one hit wins, 4x4 samples a pixel ----

struct Shape {
    enum Kind { kEllipse, kCapsule, kBox, kRing, kTriangle } kind;
    double a, b, c, d, e, f;  // ellipse cx cy rx ry; capsule x0 y0 x1 y1 r; box x0 y0 x1 y1; ring cx cy rx ry width;
                              // triangle x0 y0 x1 y1 x2 y2
    uint32_t colour;
    double clip_y0 = -1e9, clip_y1 = 1e9;  // the shape only between these rows
    double arc0 = 0, arc1 = 0;             // ring: the part between these angles (radians, 0 right, down positive)

    double x0 = -1e9, y0 = -1e9, x1 = 1e9, y1 = 1e9;  // bounds

    void Bound() {
        switch (kind) {
            case kEllipse:
            case kRing: x0 = a - c; x1 = a + c; y0 = b - d; y1 = b + d; break;
            case kCapsule: x0 = std::min(a, c) - e; x1 = std::max(a, c) + e; y0 = std::min(b, d) - e; y1 = std::max(b, d) + e; break;
            case kBox: x0 = a; x1 = c; y0 = b; y1 = d; break;
            case kTriangle:
                x0 = std::min({a, c, e}); x1 = std::max({a, c, e});
                y0 = std::min({b, d, f}); y1 = std::max({b, d, f});
                break;
        }
    }

    bool Hit(double x, double y) const {
        if (y < clip_y0 || y > clip_y1 || x < x0 || x > x1 || y < y0 || y > y1) return false;
        switch (kind) {
            case kEllipse: {
                const double u = (x - a) / c, v = (y - b) / d;
                return u * u + v * v <= 1.0;
            }
            case kCapsule: {
                const double dx = c - a, dy = d - b, len = dx * dx + dy * dy;
                double t = len > 0 ? ((x - a) * dx + (y - b) * dy) / len : 0;
                t = std::clamp(t, 0.0, 1.0);
                const double px = a + t * dx - x, py = b + t * dy - y;
                return px * px + py * py <= e * e;
            }
            case kBox: return x >= a && x < c && y >= b && y < d;
            case kRing: {
                const double u = (x - a) / c, v = (y - b) / d, r = std::sqrt(u * u + v * v);
                const double inner = 1.0 - e / std::min(c, d);
                if (r > 1.0 || r < inner) return false;
                if (arc0 == arc1) return true;
                const double ang = std::atan2(y - b, x - a);
                return ang >= arc0 && ang <= arc1;
            }
            case kTriangle: {
                auto side = [&](double x0, double y0, double x1, double y1) { return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0); };
                const double s0 = side(a, b, c, d), s1 = side(c, d, e, f), s2 = side(e, f, a, b);
                return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
            }
        }
        return false;
    }
};

class Painter {
public:
    void Ellipse(double cx, double cy, double rx, double ry, uint32_t c) { Add({Shape::kEllipse, cx, cy, rx, ry, 0, 0, c}); }
    void Line(double x0, double y0, double x1, double y1, double r, uint32_t c) { Add({Shape::kCapsule, x0, y0, x1, y1, r, 0, c}); }
    void Box(double x0, double y0, double x1, double y1, uint32_t c) { Add({Shape::kBox, x0, y0, x1, y1, 0, 0, c}); }
    void Tri(double x0, double y0, double x1, double y1, double x2, double y2, uint32_t c) {
        Add({Shape::kTriangle, x0, y0, x1, y1, x2, y2, c});
    }
    // Part of an elliptic band between two angles (degrees).
    void Arc(double cx, double cy, double rx, double ry, double width, double deg0, double deg1, uint32_t c) {
        Shape s{Shape::kRing, cx, cy, rx, ry, width, 0, c};
        s.arc0 = deg0 * M_PI / 180.0;
        s.arc1 = deg1 * M_PI / 180.0;
        Add(s);
    }
    // The last shape added only between rows y0 and y1.
    void ClipLast(double y0, double y1) {
        shapes_.back().clip_y0 = y0;
        shapes_.back().clip_y1 = y1;
    }
    // Everything added is moved and scaled (for the standing pictures' heads).
    void SetTransform(double dx, double dy, double scale) {
        dx_ = dx;
        dy_ = dy;
        scale_ = scale;
    }

    // Pixels 0xAARRGGBB; where nothing is hit the pixel is transparent.
    std::vector<uint32_t> Render(int w, int h) const {
        std::vector<uint32_t> px(size_t(w) * h, 0);
        constexpr int kS = 4;
        std::vector<const Shape*> row, near;
        for (int y = 0; y < h; ++y) {
            row.clear();
            for (auto it = shapes_.rbegin(); it != shapes_.rend(); ++it)
                if (it->y0 <= y + 1 && it->y1 >= y && it->clip_y0 <= y + 1 && it->clip_y1 >= y) row.push_back(&*it);
            for (int x = 0; x < w; ++x) {
                near.clear();
                for (const Shape* sh : row)
                    if (sh->x0 <= x + 1 && sh->x1 >= x) near.push_back(sh);
                double r = 0, g = 0, b = 0, n = 0;
                for (int sy = 0; sy < kS; ++sy)
                    for (int sx = 0; sx < kS; ++sx) {
                        const double fx = x + (sx + 0.5) / kS, fy = y + (sy + 0.5) / kS;
                        for (const Shape* it : near)
                            if (it->Hit(fx, fy)) {
                                r += (it->colour >> 16) & 255;
                                g += (it->colour >> 8) & 255;
                                b += it->colour & 255;
                                n += 1;
                                break;
                            }
                    }
                if (n == 0) continue;
                const uint32_t a = uint32_t(std::lround(255.0 * n / (kS * kS)));
                px[size_t(y) * w + x] = (a << 24) | (uint32_t(std::lround(r / n)) << 16) | (uint32_t(std::lround(g / n)) << 8) |
                                        uint32_t(std::lround(b / n));
            }
        }
        return px;
    }

private:
    void Add(Shape s) {
        auto X = [&](double v) { return dx_ + v * scale_; };
        auto Y = [&](double v) { return dy_ + v * scale_; };
        auto L = [&](double v) { return v * scale_; };
        switch (s.kind) {
            case Shape::kEllipse: s = {s.kind, X(s.a), Y(s.b), L(s.c), L(s.d), 0, 0, s.colour, -1e9, 1e9, 0, 0}; break;
            case Shape::kCapsule: s = {s.kind, X(s.a), Y(s.b), X(s.c), Y(s.d), L(s.e), 0, s.colour, -1e9, 1e9, 0, 0}; break;
            case Shape::kBox: s = {s.kind, X(s.a), Y(s.b), X(s.c), Y(s.d), 0, 0, s.colour, -1e9, 1e9, 0, 0}; break;
            case Shape::kRing: s = {s.kind, X(s.a), Y(s.b), L(s.c), L(s.d), L(s.e), 0, s.colour, -1e9, 1e9, s.arc0, s.arc1}; break;
            case Shape::kTriangle: s = {s.kind, X(s.a), Y(s.b), X(s.c), Y(s.d), X(s.e), Y(s.f), s.colour, -1e9, 1e9, 0, 0}; break;
        }
        s.Bound();
        shapes_.push_back(s);
    }
    friend void ClipHead(Painter& p, double y0, double y1);
    std::vector<Shape> shapes_;
    double dx_ = 0, dy_ = 0, scale_ = 1;
};

// Clips the last shape to rows of the untransformed head.
void ClipHead(Painter& p, double y0, double y1) { p.ClipLast(p.dy_ + y0 * p.scale_, p.dy_ + y1 * p.scale_); }

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        return uint32_t(std::lround(((a >> s) & 255) * (1 - t) + ((b >> s) & 255) * t)) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

// ---- The cast ----

enum class Hair { kTwinTails, kLongStraight, kShort, kBob, kPonytail, kLongWavy, kBuns, kCurls, kHime, kSpiky, kWavyShort, kCrew };

struct Member {
    int id;
    const char* stem;
    Hair hair;
    uint32_t hair_colour, eye_colour, theme, clothes;
    bool glasses = false, ribbon = false, male = false;
    int base[4];      // the four play-style abilities
    int strategy[5];  // skill file ints 1-5
};

const Member kCast[] = {
    {0, "hero", Hair::kWavyShort, 0x3A2A20, 0x4A3020, 0xD8E4F0, 0x2C3E6A, false, false, true, {50, 50, 50, 50}, {1, -1, -1, -1, -1}},
    {1, "hinata", Hair::kTwinTails, 0xF08CB4, 0xE09020, 0xFCE6EE, 0xE8604C, false, true, false, {30, 70, 65, 40}, {3, 12, 14, 21, 22}},
    {2, "shizuku", Hair::kLongStraight, 0x22346E, 0x3C78D8, 0xE0EAF8, 0x2C3E6A, true, false, false, {65, 35, 30, 80}, {5, 16, 18, 25, -1}},
    {3, "kaede", Hair::kShort, 0xC83C28, 0x3CA050, 0xFBE7D8, 0xE8604C, false, false, false, {25, 75, 80, 35}, {2, 11, 13, -1, -1}},
    {4, "yuki", Hair::kBob, 0xD8DCE8, 0x8A60C8, 0xEEEAF6, 0x2C3E6A, false, false, false, {70, 45, 40, 70}, {7, 19, 20, 27, 28}},
    {23, "minori", Hair::kPonytail, 0xF09030, 0xD07020, 0xFFF0DC, 0x4A8A5A, false, true, false, {40, 60, 55, 50}, {4, 12, 15, 23, -1}},
    {24, "sumire", Hair::kLongWavy, 0x6C3C9C, 0xB04C8C, 0xEEE0F6, 0x4A8A5A, false, false, false, {60, 40, 35, 85}, {6, 17, 18, -1, -1}},
    {25, "kotone", Hair::kBuns, 0x5CA04C, 0x2C8C8C, 0xE6F4DC, 0x4A8A5A, true, false, false, {75, 30, 45, 60}, {8, -1, -1, 26, 29}},
    {26, "reika", Hair::kCurls, 0xE8C040, 0x2C60B0, 0xFFF6D6, 0x4A8A5A, false, true, false, {80, 55, 25, 55}, {9, 20, 21, 30, 31}},
    {27, "ayame", Hair::kHime, 0x18141C, 0xB02030, 0xEADCDC, 0x3A2030, false, false, false, {85, 65, 50, 75}, {10, 22, 24, 32, 33}},
    {29, "tsubasa", Hair::kSpiky, 0x78C8E8, 0x2888C0, 0xE0F4FA, 0x3A2030, false, false, false, {35, 50, 85, 45}, {11, 13, 14, -1, -1}},
    {30, "madoka", Hair::kLongWavy, 0xF4A890, 0xE05070, 0xFFEAE4, 0x3A2030, false, true, false, {55, 80, 40, 50}, {12, 23, 25, 34, -1}},
    {31, "gou", Hair::kCrew, 0x30343C, 0x3A2A1A, 0xE6E2D8, 0x3A2030, false, false, true, {45, 85, 30, 65}, {13, -1, -1, 35, 36}},
    // The free-play cast: two rival clubs and the town parlour's regulars.
    {5, "akane", Hair::kPonytail, 0xB8282C, 0xC04030, 0xFCE0DC, 0x2C6A8A, false, false, false, {35, 80, 60, 40}, {2, 11, 13, -1, -1}},
    {6, "mio", Hair::kBob, 0x2C5C8C, 0x3C6CB0, 0xE0ECF8, 0x2C6A8A, true, false, false, {70, 35, 40, 75}, {5, 16, 18, -1, -1}},
    {7, "rin", Hair::kShort, 0x40302A, 0x508040, 0xF0F0E0, 0x2C6A8A, false, true, false, {30, 75, 70, 35}, {3, 12, 14, 21, -1}},
    {8, "nozomi", Hair::kLongStraight, 0x5A3A22, 0x7A4A2A, 0xF6EADC, 0x2C6A8A, false, false, false, {60, 60, 55, 60}, {4, 12, 15, 23, 24}},
    {9, "kaori", Hair::kLongWavy, 0xC0A080, 0x8A6040, 0xFAF0E0, 0x8A2C4A, false, true, false, {65, 50, 45, 65}, {6, 17, 18, 25, -1}},
    {11, "tomoe", Hair::kHime, 0x101018, 0x603080, 0xECE4F4, 0x8A2C4A, false, false, false, {80, 30, 35, 70}, {7, 19, 20, -1, -1}},
    {12, "sayaka", Hair::kWavyShort, 0xE0A040, 0xC07020, 0xFFF2DC, 0x8A2C4A, true, false, false, {55, 55, 45, 85}, {8, -1, -1, 26, 27}},
    {13, "natsuki", Hair::kTwinTails, 0x302040, 0xD04060, 0xF6E0EA, 0x8A2C4A, false, true, false, {50, 70, 75, 50}, {9, 20, 21, 30, -1}},
    {41, "genzo", Hair::kCrew, 0x9A9A9A, 0x3A2A1A, 0xE8E4DC, 0x5A4A3A, true, false, true, {75, 40, 30, 80}, {10, 22, 24, -1, -1}},
    {42, "otome", Hair::kBuns, 0xE06080, 0xA03050, 0xFFE8EE, 0x5A4A3A, false, true, false, {40, 65, 60, 45}, {11, 13, -1, -1, -1}},
    {43, "kenta", Hair::kSpiky, 0x2A2A30, 0x3A3A50, 0xE4E8F0, 0x5A4A3A, false, false, true, {45, 75, 55, 40}, {12, 23, 25, -1, -1}},
    // The commentators of the rule and tournament screens (group 3, which no list offers).
    {28, "yukari", Hair::kLongStraight, 0x8A5A3A, 0x6A4A2A, 0xF4ECE0, 0x6A5A8A, false, false, false, {50, 50, 50, 50}, {1, -1, -1, -1, -1}},
    {33, "shiori", Hair::kBob, 0x3A4A6A, 0x2A6A9A, 0xE4ECF4, 0x3A4A5A, true, false, false, {50, 50, 50, 50}, {1, -1, -1, -1, -1}},
    {34, "kasumi", Hair::kPonytail, 0xA02838, 0x903040, 0xF8E4E4, 0x5A3A4A, false, true, false, {50, 50, 50, 50}, {1, -1, -1, -1, -1}},
    {35, "hikaru", Hair::kShort, 0x2A5A3A, 0x3A7A4A, 0xE4F4E8, 0x3A4A3A, false, false, false, {50, 50, 50, 50}, {1, -1, -1, -1, -1}},
    // The club's sparring partner of the coaching and event matches (always enabled, in no list).
    {32, "minori", Hair::kPonytail, 0x5A3A2A, 0x4A6A8A, 0xF4ECE0, 0x3A5A7A, false, false, false, {50, 50, 50, 50}, {1, -1, -1, -1, -1}},
};

constexpr uint32_t kSkin = 0xFCE2CC, kSkinShade = 0xF0C8AC, kOutline = 0x3A2420, kWhite = 0xFFFFFF;

// The head in a 110 x 128 frame: hair behind, neck and shoulders, face, eyes, brows, mouth, hair in front.
void DrawHead(Painter& p, const Member& m, int expression, bool blush) {
    const uint32_t hair = m.hair_colour, hair_dark = Mix(hair, 0x000000, 0.18), hair_light = Mix(hair, kWhite, 0.35);
    const double cx = 55, cy = 62, rx = m.male ? 31 : 29, ry = 35;
    // Hair behind the head.
    switch (m.hair) {
        case Hair::kTwinTails:
            p.Ellipse(14, 86, 12, 34, hair_dark);
            p.Ellipse(96, 86, 12, 34, hair_dark);
            p.Ellipse(cx, cy - 6, 34, 36, hair);
            break;
        case Hair::kLongStraight:
        case Hair::kHime:
            p.Box(cx - 37, cy - 10, cx + 37, 128, hair_dark);
            p.Ellipse(cx, cy - 6, 37, 38, hair);
            break;
        case Hair::kLongWavy:
            for (int i = 0; i < 5; ++i) {
                p.Ellipse(cx - 34 + (i % 2) * 4, 60 + i * 15, 10, 10, hair_dark);
                p.Ellipse(cx + 34 - (i % 2) * 4, 60 + i * 15, 10, 10, hair_dark);
            }
            p.Ellipse(cx, cy - 6, 38, 38, hair);
            break;
        case Hair::kBob: p.Ellipse(cx, cy + 2, 38, 40, hair); break;
        case Hair::kPonytail:
            p.Ellipse(cx + 34, cy + 10, 11, 30, hair_dark);
            p.Ellipse(cx, cy - 6, 33, 36, hair);
            break;
        case Hair::kCurls:
            for (int i = 0; i < 3; ++i) {
                p.Ellipse(cx - 36, 70 + i * 16, 9, 10, hair_dark);
                p.Ellipse(cx + 36, 70 + i * 16, 9, 10, hair_dark);
            }
            p.Ellipse(cx, cy - 6, 36, 37, hair);
            break;
        case Hair::kBuns:
            p.Ellipse(cx - 27, 22, 13, 13, hair_dark);
            p.Ellipse(cx + 27, 22, 13, 13, hair_dark);
            p.Ellipse(cx, cy - 6, 33, 35, hair);
            break;
        case Hair::kSpiky:
            for (int i = 0; i < 7; ++i) {
                const double ang = (200 + i * 23) * M_PI / 180.0;
                p.Tri(cx + 20 * std::cos(ang - 0.3), cy - 10 + 20 * std::sin(ang - 0.3), cx + 20 * std::cos(ang + 0.3),
                      cy - 10 + 20 * std::sin(ang + 0.3), cx + 50 * std::cos(ang), cy - 10 + 48 * std::sin(ang), hair_dark);
            }
            p.Ellipse(cx, cy - 8, 33, 34, hair);
            break;
        case Hair::kShort:
        case Hair::kWavyShort: p.Ellipse(cx, cy - 6, 34, 36, hair); break;
        case Hair::kCrew: p.Ellipse(cx, cy - 8, 33, 32, hair); break;
    }
    // Neck and shoulders.
    p.Box(cx - 9, cy + 26, cx + 9, cy + 48, kSkinShade);
    p.Ellipse(cx, 140, m.male ? 54 : 46, 32, m.clothes);
    p.Tri(cx - 12, 110, cx + 12, 110, cx, 124, kWhite);  // collar
    if (m.ribbon && !m.male) p.Tri(cx - 9, 116, cx + 9, 116, cx, 126, 0xD03040);
    // Face and ears.
    p.Ellipse(cx - rx + 1, cy + 2, 5, 8, kSkinShade);
    p.Ellipse(cx + rx - 1, cy + 2, 5, 8, kSkinShade);
    p.Ellipse(cx, cy, rx, ry, kSkin);
    if (m.male) p.Box(cx - rx + 6, cy + 10, cx + rx - 6, cy + 26, kSkin);
    // Blush.
    if (blush) {
        p.Ellipse(cx - 18, cy + 14, 7, 4, 0xF4A0A8);
        p.Ellipse(cx + 18, cy + 14, 7, 4, 0xF4A0A8);
        for (int s : {-1, 1})
            for (int i = 0; i < 3; ++i) p.Line(cx + s * 22 - 4 + i * 3, cy + 12, cx + s * 22 - 6 + i * 3, cy + 16, 0.6, 0xE07080);
    }
    // Eyes: open for calm and troubled, shut in a laughing curve for glad.
    const double ey = cy + 2, ex = 13;
    for (int s : {-1, 1}) {
        const double x = cx + s * ex;
        const double h = m.male ? 4.5 : 7.5;
        if (expression == 1) {
            p.Arc(x, ey + 3, m.male ? 6 : 6.5, m.male ? 4.5 : 5.5, m.male ? 2.2 : 2.0, -172, -8, kOutline);
            if (!m.male) p.Line(x + s * 6, ey + 1, x + s * 8.5, ey - 1, 1.0, kOutline);  // lashes
        } else {
            p.Ellipse(x, ey, m.male ? 5.5 : 6.5, h, kWhite);
            p.Ellipse(x, ey + 0.5, m.male ? 3.5 : 4.5, h - 0.5, m.eye_colour);
            p.Ellipse(x, ey + 1, 2, 2.6, Mix(m.eye_colour, 0x000000, 0.6));
            p.Ellipse(x + 1.6, ey - 2.4, 1.5, 1.5, kWhite);
            // Upper lid; troubled ones droop outward.
            if (expression == 2)
                p.Line(x - s * 6, ey - 5, x + s * 7, ey - 3, 1.4, kOutline);
            else
                p.Arc(x, ey + 1, 7.5, h + 1, 1.6, -165, -15, kOutline);
        }
        // Brows (x - s * 7 is the inner end, towards the nose): raised high when glad, the
        // inner ends lifted when troubled.
        const double by = ey - 12;
        if (expression == 1)
            p.Arc(x, by + 1, 7, 4.5, m.male ? 2.4 : 1.5, -160, -20, hair_dark);
        else if (expression == 2)
            p.Line(x - s * 7, by - 4, x + s * 6, by + 1, m.male ? 2.2 : 1.6, hair_dark);
        else
            p.Arc(x, by + 3, 7, 4, m.male ? 2.4 : 1.5, -160, -20, hair_dark);
    }
    if (m.glasses) {
        for (int s : {-1, 1}) p.Arc(cx + s * ex, ey, 10, 8.5, 1.4, 0, 0, 0x404858);
        p.Line(cx - 3, ey - 1, cx + 3, ey - 1, 1.0, 0x404858);
        p.Line(cx - ex - 10, ey - 2, cx - rx + 1, ey - 4, 1.0, 0x404858);
        p.Line(cx + ex + 10, ey - 2, cx + rx - 1, ey - 4, 1.0, 0x404858);
    }
    // Nose and mouth.
    p.Line(cx, cy + 10, cx - 1, cy + 12, 0.7, kSkinShade);
    const double my = cy + 21;
    if (expression == 0) {
        p.Arc(cx, my - 4, 8, 5, 1.5, 20, 160, 0x9A3A3A);
        if (blush) p.Ellipse(cx, my + 0.5, 4, 2, 0xE07070);
    } else if (expression == 1) {
        // A wide open laugh: the lower half of an oval with the upper teeth and the tongue.
        p.Ellipse(cx, my - 3, 9, 8, 0x8A2A2A);
        ClipHead(p, my - 3, 200);
        p.Ellipse(cx, my - 3, 7.5, 2.2, kWhite);
        ClipHead(p, my - 3, 200);
        p.Ellipse(cx, my + 2.5, 4.5, 2.2, 0xE06A6A);
    } else {
        p.Arc(cx, my + 5, 7, 4, 1.4, -150, -30, 0x9A3A3A);
        p.Ellipse(cx + 17, ey + 9, 1.8, 2.8, 0x8CC8F0);  // a tear
    }
    // Hair in front: the fringe over the forehead in the character's own cut.
    switch (m.hair) {
        case Hair::kHime:
            p.Ellipse(cx, cy - 22, 35, 26, hair);  // bangs cut straight across
            ClipHead(p, 0, cy - 14);
            p.Box(cx - rx - 3, cy - 22, cx - rx + 7, cy + 24, hair);  // side locks cut straight
            p.Box(cx + rx - 7, cy - 22, cx + rx + 3, cy + 24, hair);
            p.Arc(cx - 8, cy - 30, 14, 8, 2, -150, -60, hair_light);
            break;
        case Hair::kBob:
            p.Ellipse(cx, cy - 22, 34, 22, hair);
            ClipHead(p, 0, cy - 13);
            for (int i = -2; i <= 2; ++i) p.Tri(cx + i * 12 - 6, cy - 16, cx + i * 12 + 6, cy - 16, cx + i * 12, cy - 9, hair);
            break;
        case Hair::kSpiky:
        case Hair::kCrew:
            p.Ellipse(cx, cy - 26, 31, 16, hair);
            ClipHead(p, 0, cy - 19);
            for (int i = -2; i <= 2; ++i)
                p.Tri(cx + i * 12 - 7, cy - 22, cx + i * 12 + 7, cy - 22, cx + i * 12 + 4, cy - (m.hair == Hair::kCrew ? 17 : 10), hair);
            break;
        default: {
            p.Ellipse(cx, cy - 26, 33, 20, hair);
            ClipHead(p, 0, cy - 19);
            // Strands of different length: a side parting for some, even for others.
            const bool parted = m.hair == Hair::kLongStraight || m.hair == Hair::kPonytail || m.hair == Hair::kWavyShort;
            for (int i = -3; i <= 3; ++i) {
                const double len = parted ? 3 + (i + 3) * 1.3 : (i % 2 ? 6 : 8);
                p.Tri(cx + i * 9 - 6, cy - 21, cx + i * 9 + 6, cy - 21, cx + i * 9 + (parted ? 3 : 0), cy - 21 + len, hair);
            }
            p.Arc(cx - 8, cy - 30, 14, 8, 2, -150, -60, hair_light);  // shine
        }
    }
    if (m.hair == Hair::kTwinTails) {
        p.Ellipse(cx - 33, cy - 14, 5, 5, 0xF8D030);  // hair ties
        p.Ellipse(cx + 33, cy - 14, 5, 5, 0xF8D030);
    }
    if (m.hair == Hair::kPonytail) p.Ellipse(cx + 32, cy - 18, 4, 6, 0xD03040);
    if (m.hair == Hair::kCurls) p.Ellipse(cx + 22, cy - 30, 7, 4, 0xD03040);  // a bow
    if (m.hair == Hair::kLongWavy && !m.ribbon) p.Ellipse(cx - 24, cy - 26, 4, 4, 0xF8F0A0);  // a hair pin
}

// A face picture, 110 x 112: the theme colour behind, row 0 pure green (the picture's key).
// Folders 1-3 (the faces of imported raised players) get a frame of their own colour.
constexpr int kFaceW = 110, kFaceH = 112;

std::vector<uint32_t> Face(const Member& m, int expression, bool blush, int folder) {
    static const uint32_t kFrame[4] = {0, 0x3C78D8, 0x3CA050, 0xE08A28};
    Painter p;
    p.Box(0, 1, kFaceW, kFaceH, m.theme);
    p.Ellipse(55, 42, 70, 60, Mix(m.theme, kWhite, 0.5));
    p.SetTransform(0, -8, 1);
    DrawHead(p, m, expression, blush);
    p.SetTransform(0, 0, 1);
    if (folder > 0) {
        p.Box(0, 1, kFaceW, 4, kFrame[folder]);
        p.Box(0, kFaceH - 3, kFaceW, kFaceH, kFrame[folder]);
        p.Box(0, 1, 3, kFaceH, kFrame[folder]);
        p.Box(kFaceW - 3, 1, kFaceW, kFaceH, kFrame[folder]);
    }
    p.Box(0, 0, kFaceW, 1, 0x00FF00);
    std::vector<uint32_t> px = p.Render(kFaceW, kFaceH);
    for (uint32_t& v : px) v &= 0xFFFFFF;
    return px;
}

// A standing figure on a transparent ground: the calm head, then body, arms and legs.
std::vector<uint32_t> Standing(const Member& m) {
    Painter p;
    const double cx = 100;
    const uint32_t cloth = m.clothes, cloth_dark = Mix(m.clothes, 0x000000, 0.35);
    // Legs and shoes.
    p.Box(cx - 16, 260, cx - 4, 372, m.male ? cloth_dark : kSkinShade);
    p.Box(cx + 4, 260, cx + 16, 372, m.male ? cloth_dark : kSkinShade);
    p.Ellipse(cx - 12, 376, 12, 6, 0x402820);
    p.Ellipse(cx + 12, 376, 12, 6, 0x402820);
    // Body: a jacket with a skirt, or trousers.
    p.Tri(cx - 30, 130, cx + 30, 130, cx, 110, cloth);
    p.Box(cx - 30, 130, cx + 30, 220, cloth);
    if (!m.male) p.Tri(cx - 48, 275, cx + 48, 275, cx, 200, cloth_dark);
    else p.Box(cx - 22, 215, cx + 22, 262, cloth_dark);
    p.Tri(cx - 10, 118, cx + 10, 118, cx, 150, kWhite);
    if (m.ribbon) p.Tri(cx - 9, 128, cx + 9, 128, cx, 142, 0xD03040);
    // Arms and hands.
    p.Line(cx - 32, 138, cx - 44, 226, 8, cloth);
    p.Line(cx + 32, 138, cx + 44, 226, 8, cloth);
    p.Ellipse(cx - 45, 232, 7, 8, kSkin);
    p.Ellipse(cx + 45, 232, 7, 8, kSkin);
    // The head, scaled into the top of the picture (without the face picture's shoulders).
    p.SetTransform(cx - 55 * 1.15, -2, 1.15);
    DrawHead(p, m, 0, false);
    return p.Render(200, 400);
}

// A group plate: the group's name in a frame of the form's colour (b blue, g grey, r red).
bool GroupPlate(const std::string& name_sjis, int form, std::vector<uint32_t>& px, int w, int h) {
    static const uint32_t kFill[3] = {0x284C9C, 0x6C7078, 0xA82C34};
    static const uint32_t kEdge[3] = {0x8CB4F0, 0xC8CCD4, 0xF0A0A0};
    Painter p;
    p.Box(0, 0, w, h, 0x00FF00);
    p.Box(2, 2, w - 2, h - 2, kEdge[form]);
    p.Box(4, 4, w - 4, h - 4, kFill[form]);
    px = p.Render(w, h);
    // The largest size up to 18 at which the name fits inside the border.
    CTextDIB32 text;
    int tw = 0, th = 0;
    for (int size = 18; size >= 10; --size) {
        text.GetFont()->SetSize(size);
        text.GetFont()->SetColor(0xFFFFFF);
        text.GetFont()->SetShadowColor(0x000000);
        text.GetFont()->SetText(name_sjis);
        if (text.UpdateTextAA() != 0) return false;
        text.GetSize(&tw, &th);
        if (tw <= w - 12) break;
    }
    const int x0 = (w - tw) / 2, y0 = (h - th) / 2;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const int X = x0 + x, Y = y0 + y;
            if (X < 4 || Y < 4 || X >= w - 4 || Y >= h - 4) continue;
            const uint32_t s = text.GetSurface()->GetPixel(x, y), a = s >> 24;
            uint32_t& d = px[size_t(Y) * w + X];
            // Stored colour words are 0x00BBGGRR-free pixels 0x00RRGGBB; blend by coverage.
            d = Mix(d, s & 0xFFFFFF, a / 255.0);
        }
    for (uint32_t& v : px) v &= 0xFFFFFF;
    return true;
}

// The skill file: base values, rooms of 8 to 20 that widen with knowledge and practice, strategies.
std::vector<uint8_t> SkillFile(const Member& m, bool alternative) {
    std::vector<int32_t> v(130, 0);
    for (int i = 0; i < 5; ++i) v[1 + size_t(i)] = m.strategy[i];
    for (int k = 0; k < 4; ++k) {
        const int base = std::clamp(m.base[k] + (alternative ? (k % 2 ? -10 : 10) : 0), 0, 100);
        v[6 + size_t(k)] = base;
        v[10 + 2 * size_t(k)] = std::min(base, 8 + (m.id + k) % 5);          // lower room
        v[11 + 2 * size_t(k)] = std::min(100 - base, 8 + (m.id + 2 * k) % 7);  // upper room
    }
    for (int n = 1; n <= 10; ++n)
        for (int j = 0; j < 8; ++j) v[10 + 8 * size_t(n) + size_t(j)] = (n + j + m.id) % 3 == 0 ? 2 : 1;
    for (int mm = 1; mm <= 4; ++mm)
        for (int j = 0; j < 8; ++j) v[90 + 8 * size_t(mm) + size_t(j)] = (mm + j) % 2 ? 3 : 2;
    std::vector<uint8_t> bytes;
    for (int32_t x : v)
        for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(uint32_t(x) >> (8 * b)));
    return bytes;
}

}  // namespace

int WriteSampleCast(const std::string& root_text) {
    const fs::path root = root_text;
    static const char* const kPatterns[6] = {"%s", "%si", "%sk", "k%s", "k%si", "k%sk"};
    bool ok = true;
    for (const Member& m : kCast) {
        static const char* const kFolders[4] = {"common/face", "common/face/2", "common/face/3", "common/face/4"};
        for (int f = 0; f < 4; ++f)
            for (int j = 0; j < 6 && ok; ++j) {
                char name[64];
                std::snprintf(name, sizeof name, kPatterns[j], m.stem);
                ok = WriteBmp(root / kFolders[f] / (std::string(name) + ".bmp"), Face(m, j % 3, j >= 3, f).data(), kFaceW, kFaceH);
            }
        const std::vector<uint32_t> figure = Standing(m);
        char tati[64], folder[32];
        std::snprintf(tati, sizeof tati, "common/tati/%s01.zpx", m.stem);
        std::snprintf(folder, sizeof folder, "chara/%03d", m.id);
        ok = ok && WriteBytes(root / tati, EncodeZpx(figure.data(), 200, 400, true)) &&
             WriteBytes(root / folder / (std::string(m.stem) + ".dat"), SkillFile(m, false)) &&
             WriteBytes(root / folder / ("t" + std::string(m.stem) + ".dat"), SkillFile(m, true));
        if (!ok) return 1;
    }
    // Group names (Shift-JIS): 桜ヶ丘高校麻雀部, 星嵐女学院麻雀部, 流星会.
    static const struct {
        const char* stem;
        const char* name;
    } kGroups[] = {
        {"sakura", "\x8d\xf7\x83\x96\x8b\x75\x8d\x82\x8d\x5a\x96\x83\x90\x9d\x95\x94"},
        {"seiran", "\x90\xaf\x97\x92\x8f\x97\x8a\x77\x89\x40\x96\x83\x90\x9d\x95\x94"},
        {"ryusei", "\x97\xac\x90\xaf\x89\xef"},
        // 清風高校麻雀部, 白鷺学園麻雀部, 街の雀荘.
        {"seifu", "\x90\xb4\x95\x97\x8d\x82\x8d\x5a\x96\x83\x90\x9d\x95\x94"},
        {"shirasagi", "\x94\x92\x8d\xeb\x8a\x77\x89\x80\x96\x83\x90\x9d\x95\x94"},
        {"jansou", "\x8a\x58\x82\xcc\x90\x9d\x91\x91"},
        // ルール解説: the commentators.
        {"kaisetsu", "\x83\x8b\x81\x5b\x83\x8b\x89\xf0\x90\xe0"},
    };
    static const char kForms[3] = {'b', 'g', 'r'};
    for (const auto& g : kGroups)
        for (int form = 0; form < 3; ++form) {
            std::vector<uint32_t> px;
            // 120 wide: the screens put their group arrows 40 left and 120 right of the plate.
            if (!GroupPlate(g.name, form, px, 120, 40)) return 1;
            if (!WriteBmp(root / "kelo/interface/common" / (std::string(g.stem) + kForms[form] + ".bmp"), px.data(), 120, 40)) return 1;
        }
    return 0;
}
