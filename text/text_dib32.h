#pragma once
// A picture holding one rendered text: plain (glyph pixels in the text colour, alpha 0), or
// antialiased with the coverage in the alpha channel.
#include "graphics/dib32.h"
#include "text/font.h"

class CTextDIB32 : public CDIB32 {
public:
    CTextDIB32();
    ~CTextDIB32() override;

    CFont* GetFont() { return &font_; }

    // Plain rendering into a surface of the text's size (or the loaded picture): 0, or 1 when the
    // surface cannot be made.
    int UpdateText();
    // Antialiased rendering: text at double size, 2x2 box-filtered into alpha, RGB = the text
    // colour; the shadow (fixed at (2, 2)) composited under it. 0; 1 surface; 2 the double-size
    // surface.
    int UpdateTextAA();

    int text_x_ = 0;  // where the text's top-left lies inside the picture
    int text_y_ = 0;

private:
    CFont font_;
};
