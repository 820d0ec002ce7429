/*
 * Checks how text settings become measured sizes and pixels. A CFont holds the text and its
 * settings; a CTextDIB32 has a font of its own, and the tests set that font up first, call
 * UpdateText or UpdateTextAA, then read the surface. A CTextLayer instead draws its font into a
 * device context at a given position. Colours change byte order on the way: a font colour has red
 * in the low byte, a surface pixel has it in bits 16 to 23. Most pixel checks count colours, so
 * they do not depend on exact glyph shapes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "graphics/dib32.h"
#include "text/font.h"
#include "text/text_dib32.h"
#include "text/text_layer.h"

namespace {

// "あ", "いう" in Shift-JIS.
const char kA[] = "\x82\xA0";
const char kIU[] = "\x82\xA2\x82\xA4";

TEST(CFont, Defaults) {
    CFont f;
    EXPECT_EQ(f.GetQuality(), 2);
    EXPECT_EQ(f.GetColor(), 0xFFFFFFu);
    EXPECT_EQ(f.GetShadowColor(), 0x808080u);
    EXPECT_EQ(f.GetBackColor(), kNoColor);
    EXPECT_EQ(f.GetFontSize(), 16);
    EXPECT_EQ(f.GetLineHeight(), 20);
    EXPECT_EQ(f.GetWeight(), 300);
    EXPECT_EQ(f.GetFaceName(), kFontFaceNames[0]);
    int x = 0, y = 0;
    f.GetShadowOffset(&x, &y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
}

TEST(CFont, SetQualityMapsThreeAndFour) {
    // The getter returns the stored value, in which 3 and 4 are swapped. The order of the cases
    // matters, because one font goes through all of them.
    const struct { int in, out; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 3}, {5, 3}, {-1, 3}};
    CFont f;
    for (const auto& c : cases) {
        f.SetQuality(c.in);  // 5 and -1 change nothing: the 3 of the step before stays
        EXPECT_EQ(f.GetQuality(), c.out) << c.in;
    }
}

TEST(CFont, SetFaceNamesAndIndexes) {
    CFont f;
    for (int i = 0; i < 4; ++i) {
        f.SetFace(i);
        EXPECT_EQ(FontFaceIndex(f.GetFaceName()), i);
    }
    f.SetFace(9);
    // An index without a face clears the name; the face set by the loop before does not stay.
    EXPECT_EQ(f.GetFaceName(), "");
    EXPECT_EQ(FontFaceIndex("Arial"), -1);
}

TEST(CFont, SetSizeAlsoSetsTheLineHeight) {
    CFont f;
    f.SetLineHeight(30);
    // The size overwrites the line height, so a caller who wants a different pitch must set it
    // after the size.
    f.SetSize(24);
    EXPECT_EQ(f.GetLineHeight(), 24);
    f.SetLineHeight(30);
    EXPECT_EQ(f.GetLineHeight(), 30);
}

// The pitch counts only between lines: the last line adds its own height of 16, not 20. The total
// is 39, against 19 for a single line.
TEST(CFont, TwoLinesMeasureWidestPlusThreeByPitchPlusLastHeight) {
    CFont f;
    f.SetSize(16);
    f.SetLineHeight(20);
    f.SetText(std::string(kA) + "\n" + kIU);
    int w = 0, h = 0;
    ASSERT_EQ(f.GetSize(&w, &h), 0);
    CFont one;
    one.SetSize(16);
    one.SetText(kIU);
    int w2 = 0, h2 = 0;
    one.GetSize(&w2, &h2);
    EXPECT_EQ(w, w2);                 // the wider second line, both with their + 3
    EXPECT_EQ(h, 20 + 16 + 3);        // one pitch + the last line's height + 3
    EXPECT_EQ(h2, 16 + 3);
}

TEST(CFont, ItalicAddsAQuarterOfTheSizePerLine) {
    CFont f;
    f.SetSize(28);
    f.SetText("AB");
    int w = 0, h = 0, wi = 0;
    f.GetSize(&w, &h);
    f.SetItalic(true);
    f.GetSize(&wi, &h);
    // A quarter of 28 is 7, added once for the single line.
    EXPECT_EQ(wi, w + 7);
}

TEST(CFont, EmptyTextMeasuresNothing) {
    CFont f;
    // The starting 5s show that GetSize writes zeros even when it returns 1 for empty text.
    int w = 5, h = 5;
    EXPECT_EQ(f.GetSize(&w, &h), 1);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(CFont, FormatIsBoundedAndLinesAreCut) {
    CFont f;
    const std::string long_arg(2000, 'x');
    f.SetTextFormat("%s-%d", long_arg.c_str(), 5);
    EXPECT_EQ(f.GetText().size(), CFont::kMaxLine);  // 511 formatted bytes, one line cut at 255
    // The limit holds for each line: the first is cut from 300 bytes to 255, and the second
    // survives because the whole text of 302 bytes is within the format's 511.
    f.SetTextFormat("%s\n%s", std::string(300, 'a').c_str(), "b");
    EXPECT_EQ(f.GetText(), std::string(255, 'a') + "\nb");
    // A double-byte character is never split by the cut.
    std::string sjis(254, 'a');
    // This makes 256 bytes. A plain cut at 255 would keep the lead byte 0x82 alone, so the whole
    // character has to go.
    sjis += kA;
    f.SetText(sjis);
    EXPECT_EQ(f.GetText(), std::string(254, 'a'));
    f.SetTextFormat("%d%%", 50);
    EXPECT_EQ(f.GetText(), "50%");
}

// Counts pixels of a surface by value.
std::multiset<uint32_t> Pixels(CDIB32& p) {
    // A multiset keeps the number of pixels of each value, so count() gives an area, and 0 for a
    // colour that does not occur.
    std::multiset<uint32_t> out;
    int w = 0, h = 0;
    p.GetSize(&w, &h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.insert(p.GetSurface()->GetPixel(x, y));
    return out;
}

TEST(CTextDIB32, PlainTextIsTheColourOnZero) {
    CTextDIB32 t;
    CFont* f = t.GetFont();
    f->SetText(kA);
    f->SetSize(24);
    f->SetColor(0x0000FF);  // red as a colour word
    f->SetShadowColor(kNoColor);
    ASSERT_EQ(t.UpdateText(), 0);
    EXPECT_FALSE(t.HasAlpha());
    int w = 0, h = 0;
    t.GetSize(&w, &h);
    int fw = 0, fh = 0;
    f->GetSize(&fw, &fh);
    EXPECT_EQ(w, fw);
    EXPECT_EQ(h, fh);
    // At the default quality a pixel is either untouched or fully the text colour, with no blended
    // edges. The font's 0x0000FF appears as 0xFF0000.
    for (uint32_t p : Pixels(t)) EXPECT_TRUE(p == 0 || p == 0xFF0000u) << std::hex << p;
    // Without this an empty picture would pass the loop above.
    EXPECT_GT(Pixels(t).count(0xFF0000u), 30u);
}

TEST(CTextDIB32, QualityThreeBlendsTheEdges) {
    // These are the values given to SetQuality, not the stored ones: 3 is stored as 4 and blends,
    // 4 is stored as 3 and does not.
    const struct { int quality; bool grey; } cases[] = {{0, false}, {2, false}, {3, true}, {4, false}};
    for (const auto& c : cases) {
        CTextDIB32 t;
        CFont* f = t.GetFont();
        f->SetText(kA);
        f->SetSize(24);
        f->SetShadowColor(kNoColor);
        f->SetQuality(c.quality);
        ASSERT_EQ(t.UpdateText(), 0);
        size_t between = 0;
        // The text is white by default, so whatever is neither 0 nor white is a blended edge.
        for (uint32_t p : Pixels(t)) between += (p != 0 && p != 0xFFFFFFu);
        EXPECT_EQ(between > 0, c.grey) << c.quality;
    }
}

TEST(CTextDIB32, ShadowAtTheOffsetUnderTheText) {
    CTextDIB32 t;
    CFont* f = t.GetFont();
    f->SetText("\x81\xA1");  // ■
    f->SetSize(24);
    f->SetShadowOffset(5, 5);
    ASSERT_EQ(t.UpdateText(), 0);
    const auto px = Pixels(t);
    EXPECT_GT(px.count(0x808080u), 0u);
    EXPECT_GT(px.count(0xFFFFFFu), 0u);

    // The surface of t is already drawn; the changed font is copied to a second object, with its
    // text, size and shadow offset, and drawn there.
    f->SetColor(kNoColor);  // only the shadow
    CTextDIB32 s;
    *s.GetFont() = *f;
    s.UpdateText();
    const auto sp = Pixels(s);
    EXPECT_EQ(sp.count(0xFFFFFFu), 0u);
    EXPECT_GT(sp.count(0x808080u), 0u);
}

TEST(CTextDIB32, BackgroundUnderShadowAndTextOnlyOnce) {
    CTextDIB32 t;
    CFont* f = t.GetFont();
    f->SetText("\x81\xA1");  // ■
    f->SetSize(24);
    f->SetBackColor(0x00FF00);
    ASSERT_EQ(t.UpdateText(), 0);
    const auto px = Pixels(t);
    // The shadow pass fills the cell green; the text pass draws over it without filling again.
    EXPECT_GT(px.count(0x00FF00u), 0u);
    EXPECT_GT(px.count(0x808080u), 0u);
    EXPECT_GT(px.count(0xFFFFFFu), 0u);
    // The default offset is 2 by 2, so the corner lies outside the filled cell.
    EXPECT_EQ(t.GetSurface()->GetPixel(0, 0), 0u);  // the cell starts at the shadow offset
}

TEST(CTextDIB32, AntialiasedAlphaLevelsAndExactColour) {
    CTextDIB32 t;
    CFont* f = t.GetFont();
    f->SetText(std::string(kA) + "\x81\xA1" + "W");  // あ■W
    f->SetSize(28);
    f->SetColor(0x336699);
    f->SetShadowColor(kNoColor);
    ASSERT_EQ(t.UpdateTextAA(), 0);
    EXPECT_TRUE(t.HasAlpha());
    // The levels are quarters of 255 rounded down: 63.75 gives 63, 127.5 gives 127, 191.25 gives
    // 191.
    const std::set<uint32_t> levels = {0, 63, 127, 191, 255};
    int full = 0, partial = 0;
    for (uint32_t p : Pixels(t)) {
        const uint32_t a = p >> 24;
        EXPECT_TRUE(levels.count(a)) << a;
        if (a != 0) {
            // The colour is not multiplied by alpha: an edge pixel with alpha 63 still holds the
            // full 0x996633.
            EXPECT_EQ(p & 0xFFFFFF, 0x996633u);  // RGB of the colour word
        }
        if (a == 255) ++full;
        if (a != 0 && a != 255) ++partial;
    }
    EXPECT_GT(full, 50);
    EXPECT_GT(partial, 10);
    // The font is left as it was.
    EXPECT_EQ(f->GetQuality(), 2);
    EXPECT_EQ(f->GetColor(), 0x336699u);
    EXPECT_EQ(f->GetFontSize(), 28);
}

TEST(CTextDIB32, AntialiasedShadowComposite) {
    CTextDIB32 t;
    CFont* f = t.GetFont();
    f->SetText("\x81\xA1");  // ■
    f->SetSize(24);
    f->SetColor(0xFFFFFF);
    f->SetShadowColor(0x000000);
    ASSERT_EQ(t.UpdateTextAA(), 0);
    EXPECT_EQ(f->GetShadowColor(), 0u);
    int w = 0, h = 0;
    t.GetSize(&w, &h);
    // Inside the square the text covers; just right of it and below the shadow shows, black.
    bool saw_shadow = false, saw_text = false;
    for (uint32_t p : Pixels(t)) {
        // Black shadow and empty ground differ only in the alpha byte, so the whole word is
        // compared.
        if (p == 0xFF000000u) saw_shadow = true;
        if (p == 0xFFFFFFFFu) saw_text = true;
    }
    EXPECT_TRUE(saw_shadow);
    EXPECT_TRUE(saw_text);
    // The shadow is moved right and down, which leaves the bottom left corner covered by neither
    // shadow nor text.
    EXPECT_EQ(t.GetSurface()->GetPixel(0, h - 1) >> 24, 0u);
}

TEST(CTextLayer, DrawsItsFontAtItsPosition) {
    CDIB32 back;
    // This comes before CreateSurface, which then makes a surface whose device context OnDraw can
    // draw into.
    back.GetSurface()->UseDIBSection(true);
    ASSERT_EQ(back.CreateSurface(100, 60), 0);
    CTextLayer layer;
    layer.font_.SetText("\x81\xA1");
    layer.font_.SetSize(20);
    layer.font_.SetShadowColor(kNoColor);
    layer.x_ = 50;
    layer.y_ = 30;
    layer.OnDraw(back.GetSurface()->GetDC());
    // The search starts at the far edges, so if nothing was drawn, left stays 100 and top 60 and
    // the upper limits below fail.
    int left = 100, top = 60;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            if (back.GetSurface()->GetPixel(x, y) == 0xFFFFFFu) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    EXPECT_GE(left, 50);
    // The glyph may begin a few pixels inside its cell, so the limits allow under 5 pixels to the
    // right and under 10 down.
    EXPECT_LT(left, 55);
    EXPECT_GE(top, 30);
    EXPECT_LT(top, 40);
}

}  // namespace
