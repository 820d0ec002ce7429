// The painter the sample pictures share: 0xAARRGGBB pixels (alpha 255 = opaque), masks of
// antialiased lettering in the IPA fonts, outlines and gradients.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "text/text_dib32.h"

namespace sample_painter {

// A deterministic sequence for scattered details.
struct Lcg {
    uint32_t s;
    // Takes the upper 24 of the 32 state bits, since the low bits of such a generator repeat
    // soonest, and divides by 2^24, so the result is at least 0 and below 1. The same starting s
    // gives the same sequence; the unsigned arithmetic wraps modulo 2^32.
    double Next() {
        s = s * 1664525u + 1013904223u;
        return double(s >> 8) / double(1u << 24);
    }
};

struct Rgb {
    int r, g, b;
};

inline Rgb Mix(Rgb a, Rgb b, double t) {
    // With t held to 0-1 the result stays between the two colours. Channels are truncated, not
    // rounded: 0 to 255 at t = 0.5 gives 127.
    t = std::clamp(t, 0.0, 1.0);
    return {int(a.r + (b.r - a.r) * t), int(a.g + (b.g - a.g) * t), int(a.b + (b.b - a.b) * t)};
}

// Row-major pixels with px.size() == w * h, indexed as y * w + x, so w, h and px must change
// together. Blend and Set drop points outside the picture, which lets the shapes below overhang an
// edge without any clipping of their own.
struct Image {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> px;
    Image(int width, int height, Rgb fill, int alpha = 255)
        : w(width), h(height),
          px(size_t(width) * height, (uint32_t(alpha) << 24) | (uint32_t(fill.r) << 16) | (uint32_t(fill.g) << 8) | uint32_t(fill.b)) {}

    // Source-over blend of a colour with coverage a (0-255).
    void Blend(int x, int y, Rgb c, int a) {
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
        a = std::min(a, 255);
        uint32_t& d = px[size_t(y) * w + x];
        const int da = int(d >> 24), dr = int((d >> 16) & 255), dg = int((d >> 8) & 255), db = int(d & 255);
        // Over an opaque pixel oa is 255. White with a = 128 over opaque black gives oa = 128 +
        // 127 = 255 and each channel 255 * 128 / 255 = 128. Coverage of 0 or less has already
        // returned, so ch never divides by zero.
        const int oa = a + da * (255 - a) / 255;
        if (oa == 0) return;
        auto ch = [&](int s, int dc) { return (s * a + dc * da * (255 - a) / 255) / oa; };
        d = (uint32_t(oa) << 24) | (uint32_t(ch(c.r, dr)) << 16) | (uint32_t(ch(c.g, dg)) << 8) | uint32_t(ch(c.b, db));
    }
    // Replaces the pixel, alpha included, where Blend would mix with it. a is shifted in as it is,
    // so it must be 0-255.
    void Set(int x, int y, Rgb c, int a = 255) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        px[size_t(y) * w + x] = (uint32_t(a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b);
    }
    void Fill(int x0, int y0, int x1, int y1, Rgb c, int a = 255) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Blend(x, y, c, a);
    }
    // Rounded rectangle with soft edges.
    void RoundRect(int x0, int y0, int x1, int y1, int r, Rgb c, int a = 255) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // (cx, cy) is the point nearest the pixel centre in the rectangle shrunk by r, so
                // d grows only in the outer band and the corners come out round. std::clamp needs
                // its bounds in order, so the rectangle must be at least 2 * r wide and high.
                const double cx = std::clamp(x + 0.5, double(x0 + r), double(x1 - r));
                const double cy = std::clamp(y + 0.5, double(y0 + r), double(y1 - r));
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
                Blend(x, y, c, int(a * cover));
            }
    }
    // Coverage falls from 1 to 0 over the one pixel around the rim: with r = 10, a pixel centre at
    // distance 9.5 is full, at 10 half, at 10.5 empty. The loops reach a pixel further than r to
    // catch that soft edge.
    void Disc(double cx, double cy, double r, Rgb c, int a = 255) {
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                Blend(x, y, c, int(a * std::clamp(r - d + 0.5, 0.0, 1.0)));
            }
    }
    void Ring(double cx, double cy, double r, double width, Rgb c, int a = 255) {
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
                // r is the outer rim, so the band's middle lies at r - width / 2. With r = 10 and
                // width = 2 that is 9: centres 8.5 to 9.5 away are full, and coverage reaches 0 at
                // 7.5 and 10.5.
                const double d = std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - (r - width / 2));
                Blend(x, y, c, int(a * std::clamp(width / 2 - d + 0.5, 0.0, 1.0)));
            }
    }
    void VGradient(int x0, int y0, int x1, int y1, Rgb top, Rgb bottom) {
        for (int y = y0; y < y1; ++y) {
            // Dividing by the row count less one makes the last row exactly bottom; the max keeps
            // a single row from dividing by zero and gives it top.
            const Rgb c = Mix(top, bottom, double(y - y0) / std::max(1, y1 - y0 - 1));
            for (int x = x0; x < x1; ++x) Set(x, y, c);
        }
    }
    void Draw(const Image& src, int x, int y) {
        for (int j = 0; j < src.h; ++j)
            for (int i = 0; i < src.w; ++i) {
                const uint32_t s = src.px[size_t(j) * src.w + i];
                Blend(x + i, y + j, {int((s >> 16) & 255), int((s >> 8) & 255), int(s & 255)}, int(s >> 24));
            }
    }
    // What lies past the right or lower side stays transparent in the result. Only those two sides
    // are tested, so x and y must not be negative.
    Image Crop(int x, int y, int cw, int ch) const {
        Image out(cw, ch, {0, 0, 0}, 0);
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < cw; ++i)
                if (x + i < w && y + j < h) out.px[size_t(j) * cw + i] = px[size_t(y + j) * w + x + i];
        return out;
    }
    // percent must be 0-100: a larger value could carry a channel into its neighbour. Alpha is
    // left alone.
    void Darken(int percent) {
        for (uint32_t& p : px) {
            const uint32_t r = ((p >> 16) & 255) * uint32_t(percent) / 100, g = ((p >> 8) & 255) * uint32_t(percent) / 100,
                           b = (p & 255) * uint32_t(percent) / 100;
            p = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
};

// Bilinear scaling to w x h (alpha kept).
inline Image Scale(const Image& src, int w, int h) {
    Image out(w, h, {0, 0, 0}, 0);
    if (src.w == 0 || src.h == 0) return out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel centres are mapped, not corners, so the picture does not shift. Going from 2
            // to 4 wide, x = 1 maps to 1.5 * 2 / 4 - 0.5 = 0.25, a quarter of the way from source
            // pixel 0 to 1. x = 0 maps to -0.25, which the clamps turn into plain pixel 0.
            const double sx = (x + 0.5) * src.w / w - 0.5, sy = (y + 0.5) * src.h / h - 0.5;
            const int x0 = std::clamp(int(std::floor(sx)), 0, src.w - 1), y0 = std::clamp(int(std::floor(sy)), 0, src.h - 1);
            const int x1 = std::min(x0 + 1, src.w - 1), y1 = std::min(y0 + 1, src.h - 1);
            const double fx = std::clamp(sx - x0, 0.0, 1.0), fy = std::clamp(sy - y0, 0.0, 1.0);
            uint32_t v = 0;
            for (int c = 0; c < 32; c += 8) {
                auto at = [&](int px, int py) { return double((src.px[size_t(py) * src.w + px] >> c) & 255); };
                const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx, bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
                v |= uint32_t(std::lround(top * (1 - fy) + bottom * fy)) << c;
            }
            out.px[size_t(y) * w + x] = v;
        }
    return out;
}

// ---- lettering: coverage masks rendered with the game's fonts ----

struct Mask {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> a;
    // Reading 0 outside the mask lets Grow probe beyond its edges.
    int At(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : a[size_t(y) * w + x]; }
};

// face: 0 Gothic, 1 proportional Gothic, 2 Mincho, 3 proportional Mincho.
inline Mask TextMask(const std::string& utf8, int size, int face, bool bold) {
    CTextDIB32 text;
    CFont* font = text.GetFont();
    font->SetFace(face);
    font->SetSize(size);
    font->SetWeight(bold ? 700 : 400);
    font->SetColor(0xFFFFFF);
    font->SetShadowColor(kNoColor);
    font->SetText(platform::Utf8ToSjis(utf8));
    Mask m;
    if (text.UpdateTextAA() != 0) return m;
    CDIB32Base* s = text.GetSurface();
    m.w = s->Width();
    m.h = s->Height();
    m.a.resize(size_t(m.w) * m.h);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) m.a[size_t(y) * m.w + x] = uint8_t(s->Row(y)[x] >> 24);
    return m;
}

// The mask grown by r pixels (for outlines).
inline Mask Grow(const Mask& m, int r) {
    Mask g;
    g.w = m.w + 2 * r;
    g.h = m.h + 2 * r;
    g.a.assign(size_t(g.w) * g.h, 0);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            int best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (dx * dx + dy * dy <= r * r + r) best = std::max(best, m.At(x - r + dx, y - r + dy));
            g.a[size_t(y) * g.w + x] = uint8_t(best);
        }
    return g;
}

// Lettering at (x, y): an optional outline, then the fill in a vertical gradient.
inline void Letter(Image& img, const Mask& m, int x, int y, Rgb top, Rgb bottom, int outline = 0, Rgb edge = {0, 0, 0},
            int shadow = 0) {
    // Shadow, outline and fill are laid in this order, each partly covering the one before. (x, y)
    // stays the corner of the ungrown mask whatever the outline.
    if (shadow > 0) {
        const Mask s = Grow(m, std::max(1, outline));
        for (int j = 0; j < s.h; ++j)
            for (int i = 0; i < s.w; ++i) img.Blend(x + i - outline + shadow, y + j - outline + shadow, {0, 0, 0}, s.At(i, j) / 2);
    }
    if (outline > 0) {
        const Mask g = Grow(m, outline);
        for (int j = 0; j < g.h; ++j)
            for (int i = 0; i < g.w; ++i) img.Blend(x + i - outline, y + j - outline, edge, g.At(i, j));
    }
    for (int j = 0; j < m.h; ++j) {
        const Rgb c = Mix(top, bottom, double(j) / std::max(1, m.h - 1));
        for (int i = 0; i < m.w; ++i) img.Blend(x + i, y + j, c, m.At(i, j));
    }
}

// Lettering centred on cx.
inline void LetterCentred(Image& img, const Mask& m, int cx, int y, Rgb top, Rgb bottom, int outline = 0,
                   Rgb edge = {0, 0, 0}, int shadow = 0) {
    // The width without the outline is used; the outline adds the same amount on both sides, so
    // the centre holds.
    Letter(img, m, cx - m.w / 2, y, top, bottom, outline, edge, shadow);
}

}  // namespace sample_painter
