#pragma once
// Glyph rasterising for the text layer: four faces (0 Gothic, 1 proportional Gothic, 2 Mincho,
// 3 proportional Mincho) from the IPA fonts. The size asked for is the cell height
// (ascent + descent) in pixels; a line's extent is the sum of its advances by the cell height, and
// its baseline lies `ascent` pixels below the line's top. Texts are Shift-JIS; they are converted
// to Unicode here, where they meet the rasteriser.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Largest cell height the rasteriser accepts (twice the largest text size, for antialiased
// rendering at double size); larger sizes are drawn at this size.
constexpr int kMaxFontSize = 1024;

struct FontStyle {
    int face = 0;   // 0..3; anything else is face 0
    int size = 16;  // cell height in pixels (1..kMaxFontSize)
    bool bold = false;       // by emboldening the outlines
    bool italic = false;     // by a shear
    bool underline = false;  // a bar from the font's underline metrics
    bool strike_out = false; // a bar from the font's strike-out metrics
    bool antialias = false;  // grey coverage blended over the target; else one-bit coverage
};

// 32-bit pixels 0x00RRGGBB, rows top-down.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int32_t pitch = 0;  // bytes per row
    int32_t width = 0;
    int32_t height = 0;
};

// The font file of a face: set by SetFontFile, else found in $NUPIRA_FONT_DIR (ipag.ttf,
// ipagp.ttf, ipam.ttf, ipamp.ttf), else by fontconfig (IPAGothic, IPAPGothic, IPAMincho,
// IPAPMincho), else the Debian package path. A face whose file is missing uses face 0's.
// Empty when none is found.
std::string FontFile(int face);
// Replaces the file of a face (empty: find it again); forgets the loaded fonts and glyphs.
void SetFontFile(int face, const std::string& path);

// Whether a face can be used.
bool IsFontAvailable(int face);

// Ascent of the style's cell in pixels (the baseline's distance from the line top); -1 when the
// font cannot be made.
int FontAscent(const FontStyle& style);

// Extent of one line: 0, or 1 (both 0) when the font cannot be made.
int MeasureText(const FontStyle& style, std::string_view sjis, int* width, int* height);

// Draws one line with its top-left at (x, y) in `rgb` (0x00RRGGBB); with `back` >= 0 the line's
// cell is filled with that colour first. Pixels are written with alpha byte 0 (one-bit coverage),
// or blended by their coverage (antialiased). 0, or 1 when the font cannot be made.
int DrawText(const FontStyle& style, const PixelTarget& target, int x, int y, std::string_view sjis,
             uint32_t rgb, int64_t back = -1);

// Glyphs held in the cache (tests).
size_t CachedGlyphCount();

}  // namespace platform
