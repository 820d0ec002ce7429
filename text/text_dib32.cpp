/*
 * Renders one text into a 32-bit picture, either straight through the font or antialiased by
 * drawing it at double size and averaging down. Both paths size a new surface from the font's
 * measurement and draw into a loaded one as it is. The antialiased path borrows the member font
 * for its large drawing, then uses a second picture of the same class for the shadow.
 */
#include "text/text_dib32.h"

#include <algorithm>

CTextDIB32::CTextDIB32() { surface_->UseDIBSection(true); }

CTextDIB32::~CTextDIB32() = default;

int CTextDIB32::UpdateText() {
    if (!surface_->IsLoaded()) {
        int w = 0, h = 0;
        font_.GetSize(&w, &h);
        if (surface_->CreateSurface(w, h) != 0) return 1;
    }
    font_.OnDraw(surface_->GetDC(), text_x_, text_y_);
    *surface_->GetAlphaFlagPtr() = false;
    return 0;
}

namespace {

uint32_t ToRgb(uint32_t colorref) {
    return (colorref & 0xFF) << 16 | (colorref & 0xFF00) | (colorref >> 16 & 0xFF);
}

}  // namespace

int CTextDIB32::UpdateTextAA() {
    int w = 0, h = 0;
    font_.GetSize(&w, &h);
    if (surface_->IsLoaded()) {
        surface_->GetSize(&w, &h);
    } else if (surface_->CreateSurface(w, h) != 0) {
        return 1;
    }

    const int quality = font_.GetQuality();
    const uint32_t color = font_.GetColor();
    const uint32_t shadow = font_.GetShadowColor();
    const int size = font_.GetFontSize();
    auto restore = [&] {
        font_.SetQuality(quality == 3 ? 4 : quality == 4 ? 3 : quality);
        font_.SetColor(color);
        font_.SetShadowColor(shadow);
        font_.SetSize(size);
    };
    // White text on a cleared surface makes each colour byte a coverage value, so reading the
    // lowest byte is enough. A shadow here would be mixed into that coverage.
    font_.SetShadowColor(kNoColor);
    font_.SetColor(0xFFFFFF);
    font_.SetQuality(4);
    font_.SetSize(size * 2);

    CDIB32 big;
    big.GetSurface()->UseDIBSection(true);
    int bw = 0, bh = 0;
    font_.GetSize(&bw, &bh);
    if (big.CreateSurface(bw, bh) != 0) {
        restore();
        return 2;
    }
    big.GetSurface()->Clear(0);
    font_.OnDraw(big.GetSurface()->GetDC(), text_x_ * 2, text_y_ * 2);

    // An odd double-size width loses its last column: 41 gives 20. The limits also keep rows 2j +
    // 1 and columns 2i + 1 inside the large surface.
    w = std::min(w, bw / 2);
    h = std::min(h, bh / 2);
    const uint32_t rgb = ToRgb(color) & 0xFFFFFF;
    CDIB32Base* b = big.GetSurface();
    for (int j = 0; j < h; ++j) {
        const uint32_t* r0 = b->Row(2 * j);
        const uint32_t* r1 = b->Row(2 * j + 1);
        uint32_t* out = surface_->Row(j);
        for (int i = 0; i < w; ++i) {
            // Four samples of 255, 255, 0 and 0 sum to 510 and give alpha 127.
            const uint32_t sum = (r0[2 * i] & 0xFF) + (r0[2 * i + 1] & 0xFF) + (r1[2 * i] & 0xFF) +
                                 (r1[2 * i + 1] & 0xFF);
            out[i] = (sum / 4) << 24 | rgb;
        }
    }
    // The size must be back to normal before the font is copied below, because the nested call
    // doubles it again.
    font_.SetSize(size);

    if (shadow != kNoColor) {
        CTextDIB32 shade;
        CFont& f = *shade.GetFont();
        f = font_;
        f.SetColor(shadow);
        // Without a shadow colour the nested call skips this block, which ends the recursion.
        f.SetShadowColor(kNoColor);
        shade.text_x_ = 2;
        shade.text_y_ = 2;
        shade.UpdateTextAA();
        int sw = 0, sh = 0;
        shade.GetSize(&sw, &sh);
        int tw = 0, th = 0;
        surface_->GetSize(&tw, &th);
        const int cw = std::min(sw, tw);
        const int ch = std::min(sh, th);
        for (int j = 0; j < ch; ++j) {
            const uint32_t* s = shade.GetSurface()->Row(j);
            uint32_t* t = surface_->Row(j);
            for (int i = 0; i < cw; ++i) {
                const uint32_t at = t[i] >> 24;
                const uint32_t as = s[i] >> 24;
                // The shadow shows only where the text leaves room: text alpha 127 over shadow
                // alpha 255 gives 128, for a total of 255. Colours are then averaged with those
                // weights.
                const uint32_t bs = as * (255 - at) / 255;
                const uint32_t c = bs + at;
                // Fully transparent pixels are left alone, which also avoids dividing by zero.
                if (c == 0) continue;
                uint32_t px = c << 24;
                for (int shift = 0; shift < 24; shift += 8) {
                    const uint32_t sc = (s[i] >> shift) & 0xFF;
                    const uint32_t tc = (t[i] >> shift) & 0xFF;
                    px |= ((sc * bs + tc * at) / c) << shift;
                }
                t[i] = px;
            }
        }
    }
    restore();
    *surface_->GetAlphaFlagPtr() = true;
    return 0;
}
