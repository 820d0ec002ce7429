/*
 * Finds the files of four font faces, rasterizes glyphs with FreeType, and measures or draws
 * Shift-JIS text on 32-bit pixels. Each public function locks the mutex of the one FontSystem and
 * then calls its methods, which take no lock themselves. Drawing goes from face number to file, to
 * an FT_Face set to the cell height, to UTF-32 text, to cached glyphs and finally to blended
 * pixels. Reserve must run before a line's glyphs are fetched, because DrawText keeps pointers
 * into the cache.
 */
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/charset.h"

namespace platform {
namespace {

// The three arrays below are indexed by face number, so the entries for one face must keep the
// same position in each.
constexpr int kFaces = 4;
constexpr const char* kFamilies[kFaces] = {"IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho"};
constexpr const char* kFileNames[kFaces] = {"ipag.ttf", "ipagp.ttf", "ipam.ttf", "ipamp.ttf"};
constexpr const char* kDebianPaths[kFaces] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
    "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf",
};
constexpr size_t kMaxCachedGlyphs = 8192;

bool FileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file fontconfig gives for a family, only when the match really is that family. A private
// configuration is loaded and let go again, so nothing of fontconfig stays behind.
std::string FindByFontconfig(const char* family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult res = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &res);
        if (match) {
            bool same = false;
            FcChar8* name = nullptr;
            // fontconfig answers with the nearest font when the family is missing, so the name has
            // to be checked. A font can list several family names, hence the loop.
            for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
                if (std::strcmp(reinterpret_cast<const char*>(name), family) == 0) same = true;
            }
            FcChar8* file = nullptr;
            if (same && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                // The path belongs to the match pattern, so it is copied before the pattern is
                // destroyed.
                result = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return result;
}

// The first existing file wins: the NUPIRA_FONT_DIR directory, then fontconfig, then the fixed
// path. A directory that lacks the file does not end the search.
std::string FindFile(int face) {
    if (const char* dir = std::getenv("NUPIRA_FONT_DIR"); dir && *dir) {
        const std::string path = std::string(dir) + "/" + kFileNames[face];
        if (FileExists(path)) return path;
    }
    std::string path = FindByFontconfig(kFamilies[face]);
    if (FileExists(path)) return path;
    if (FileExists(kDebianPaths[face])) return kDebianPaths[face];
    return {};
}

struct Glyph {
    int left = 0;     // bitmap offset from the pen position
    int top = 0;      // bitmap top above the baseline
    int width = 0;
    int rows = 0;
    int advance = 0;  // pixels
    std::vector<uint8_t> coverage;  // width * rows, 0..255
};

struct LoadedFace {
    // Set even when loading fails, so that a missing font is not opened again on every call;
    // Forget clears it.
    bool tried = false;
    FT_Face face = nullptr;
    // Starts at 0, which no clamped size equals, so the first use always requests a size.
    int size = 0;  // the cell height now requested
};

class FontSystem {
public:
    // Faces belong to the library and must be closed before it.
    ~FontSystem() { Forget(); if (library_) FT_Done_FreeType(library_); }

    std::mutex mutex;

    std::string File(int face) {
        face = Clamp(face);
        // A path given through SetFile wins and is not checked for existence here.
        if (!set_[face].empty()) return set_[face];
        if (!found_[face]) {
            found_[face] = true;
            files_[face] = FindFile(face);
        }
        // A face without a file borrows face 0's. The recursion ends there, because face 0 returns
        // its own result even when empty.
        if (files_[face].empty() && face != 0) return File(0);
        return files_[face];
    }

    void SetFile(int face, const std::string& path) {
        face = Clamp(face);
        set_[face] = path;
        found_[face] = false;
        // Drops all faces, not just this one, since others may have loaded face 0's file as their
        // fallback. An empty path brings back the search.
        Forget();
    }

    // The face at a cell height, or null.
    FT_Face Face(int face, int size) {
        face = Clamp(face);
        LoadedFace& f = faces_[face];
        if (!f.tried) {
            f.tried = true;
            const std::string path = File(face);
            if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
            if (library_ && !path.empty() && FT_New_Face(library_, path.c_str(), 0, &f.face) != 0) f.face = nullptr;
            // Bitmap-only fonts are refused because the code needs outlines that scale to any cell
            // height.
            if (f.face && !FT_IS_SCALABLE(f.face)) {
                FT_Done_Face(f.face);
                f.face = nullptr;
            }
        }
        if (!f.face) return nullptr;
        if (f.size != size) {
            FT_Size_RequestRec req;
            req.type = FT_SIZE_REQUEST_TYPE_CELL;
            req.width = 0;
            // The height is in 26.6 fixed point, so 16 pixels become 1024. Zero resolutions make
            // FreeType read it as pixels rather than points.
            req.height = FT_Long(size) << 6;
            req.horiResolution = 0;
            req.vertResolution = 0;
            if (FT_Request_Size(f.face, &req) != 0) return nullptr;
            f.size = size;
        }
        return f.face;
    }

    const Glyph* GetGlyph(FT_Face ft, const FontStyle& s, int face, char32_t code) {
        // Packs the code into bits 0-20, the size into 21-30, the face into 31-33 and three style
        // flags above. Sizes must stay below 1024 or they would run into the face bits. Underline
        // and strike-out are absent because DrawText adds them as rectangles.
        const uint64_t key = uint64_t(code & 0x1FFFFF) | uint64_t(s.size) << 21 | uint64_t(Clamp(face)) << 31 |
                             uint64_t(s.bold) << 34 | uint64_t(s.italic) << 35 | uint64_t(s.antialias) << 36;
        auto it = glyphs_.find(key);
        if (it != glyphs_.end()) return &it->second;
        Glyph g;
        Render(ft, s, code, g);
        // The map's elements do not move when it grows, so the pointer holds until the cache is
        // cleared.
        return &glyphs_.emplace(key, std::move(g)).first->second;
    }

    size_t GlyphCount() const { return glyphs_.size(); }
    // Makes room for n more glyphs before a line is looked up (its glyphs must stay put meanwhile).
    void Reserve(size_t n) {
        // n counts characters, cached or not: with 8190 glyphs stored, a line of 3 empties the
        // cache. A longer line than the limit may still exceed it.
        if (glyphs_.size() + n > kMaxCachedGlyphs) glyphs_.clear();
    }

private:
    static int Clamp(int face) { return face >= 0 && face < kFaces ? face : 0; }

    void Forget() {
        glyphs_.clear();
        for (LoadedFace& f : faces_) {
            if (f.face) FT_Done_Face(f.face);
            f = LoadedFace();
        }
    }

    static void Render(FT_Face ft, const FontStyle& s, char32_t code, Glyph& g) {
        const FT_UInt index = FT_Get_Char_Index(ft, FT_ULong(code));
        // Embedded bitmaps are skipped so that bold and italic have an outline to work on.
        const FT_Int32 flags = FT_LOAD_NO_BITMAP | (s.antialias ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
        // On failure the glyph stays empty with no advance, and GetGlyph caches it like any other.
        if (FT_Load_Glyph(ft, index, flags) != 0) return;
        FT_GlyphSlot slot = ft->glyph;
        FT_Pos advance = slot->advance.x;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (s.bold) {
                // One twenty-fourth of the em in 26.6 units: a 16-pixel em gives 1024 / 24 = 42,
                // about two thirds of a pixel. The advance grows by the same amount to keep the
                // spacing.
                const FT_Pos strength = FT_MulFix(ft->units_per_EM, ft->size->metrics.y_scale) / 24;
                FT_Outline_Embolden(&slot->outline, strength);
                advance += strength;
            }
            if (s.italic) {
                // A 16.16 matrix that moves x by about 0.21 of y: a point 10 pixels above the
                // baseline shifts about 2 pixels right. The advance is unchanged.
                FT_Matrix shear = {0x10000, 0x0366A, 0, 0x10000};
                FT_Outline_Transform(&slot->outline, &shear);
            }
        }
        // Rounds 26.6 to whole pixels, so 1000 (15.6 pixels) becomes 16. It is set before
        // rendering so that a failed render still moves the pen.
        g.advance = int((advance + 32) >> 6);
        if (FT_Render_Glyph(slot, s.antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return;
        const FT_Bitmap& bm = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(bm.width);
        g.rows = int(bm.rows);
        g.coverage.assign(size_t(g.width) * size_t(g.rows), 0);
        for (int y = 0; y < g.rows; ++y) {
            const unsigned char* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
            for (int x = 0; x < g.width; ++x) {
                uint8_t v = 0;
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                    // Mono bitmaps hold eight pixels per byte, leftmost in the highest bit: x = 10
                    // reads bit 0x20 of byte 1.
                    v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    v = uint8_t(bm.num_grays == 256 ? row[x] : row[x] * 255 / (bm.num_grays - 1));
                }
                g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = v;
            }
        }
    }

    FT_Library library_ = nullptr;
    LoadedFace faces_[kFaces];
    std::string files_[kFaces];
    std::string set_[kFaces];
    bool found_[kFaces] = {};
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

FontSystem& System() {
    static FontSystem system;
    return system;
}

int ClampSize(int size) { return std::clamp(size, 1, kMaxFontSize); }

// Ascent in pixels of a face at a cell height: the cell split by the font's own ascent and descent.
int Ascent(FT_Face ft, int size) {
    const long asc = ft->ascender;
    const long desc = -long(ft->descender);
    // Without usable vertical metrics the whole cell counts as ascent, which also avoids a
    // division by zero.
    if (asc + desc <= 0) return size;
    // Rounds to the nearest pixel: ascent 880, descent 120 and size 16 give (14080 + 500) / 1000 =
    // 14.
    return int((asc * size + (asc + desc) / 2) / (asc + desc));
}

// Fills [x0, x1) x [y0, y1), clipped to the target.
void FillRect(const PixelTarget& t, int x0, int y0, int x1, int y1, uint32_t rgb) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, int(t.width));
    y1 = std::min(y1, int(t.height));
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(t.pixels) + ptrdiff_t(y) * t.pitch);
        for (int x = x0; x < x1; ++x) row[x] = rgb;
    }
}

uint32_t Blend(uint32_t dst, uint32_t src, unsigned a) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned d = (dst >> shift) & 0xFF;
        const unsigned s = (src >> shift) & 0xFF;
        // Adding 127 rounds the division: source 200 over 100 at coverage 128 gives (25600 + 12700
        // + 127) / 255 = 150. The top byte of the result stays 0.
        out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

}  // namespace

std::string FontFile(int face) {
    FontSystem& sys = System();
    std::lock_guard<std::mutex> lock(sys.mutex);
    return sys.File(face);
}

void SetFontFile(int face, const std::string& path) {
    FontSystem& sys = System();
    std::lock_guard<std::mutex> lock(sys.mutex);
    sys.SetFile(face, path);
}

bool IsFontAvailable(int face) {
    FontSystem& sys = System();
    std::lock_guard<std::mutex> lock(sys.mutex);
    return sys.Face(face, 16) != nullptr;
}

int FontAscent(const FontStyle& style) {
    FontSystem& sys = System();
    std::lock_guard<std::mutex> lock(sys.mutex);
    const int size = ClampSize(style.size);
    FT_Face ft = sys.Face(style.face, size);
    return ft ? Ascent(ft, size) : -1;
}

int MeasureText(const FontStyle& style, std::string_view sjis, int* width, int* height) {
    if (width) *width = 0;
    if (height) *height = 0;
    FontSystem& sys = System();
    std::lock_guard<std::mutex> lock(sys.mutex);
    FontStyle s = style;
    s.size = ClampSize(s.size);
    FT_Face ft = sys.Face(s.face, s.size);
    if (!ft) return 1;
    int w = 0;
    const std::u32string text = SjisToUtf32(sjis);
    sys.Reserve(text.size());
    // Sums the same rounded advances as DrawText, so the measured width equals its background and
    // underline width. Slanted parts beyond the last advance are not counted.
    for (char32_t c : text) w += sys.GetGlyph(ft, s, s.face, c)->advance;
    if (width) *width = w;
    if (height) *height = s.size;
    return 0;
}

int DrawText(const FontStyle& style, const PixelTarget& target, int x, int y, std::string_view sjis,
             uint32_t rgb, int64_t back) {
    FontSystem& sys = System();
    std::lock_guard<std::mutex> lock(sys.mutex);
    FontStyle s = style;
    s.size = ClampSize(s.size);
    FT_Face ft = sys.Face(s.face, s.size);
    if (!ft) return 1;
    // A missing font is reported before this test; an empty target counts as success with nothing
    // drawn.
    if (!target.pixels || target.width <= 0 || target.height <= 0) return 0;
    rgb &= 0xFFFFFF;
    const std::u32string text = SjisToUtf32(sjis);
    sys.Reserve(text.size());
    std::vector<const Glyph*> glyphs;
    glyphs.reserve(text.size());
    int extent = 0;
    // The full width is needed before any glyph is drawn, because the background must go down
    // first or it would cover them.
    for (char32_t c : text) {
        glyphs.push_back(sys.GetGlyph(ft, s, s.face, c));
        extent += glyphs.back()->advance;
    }
    if (back >= 0) FillRect(target, x, y, x + extent, y + s.size, uint32_t(back) & 0xFFFFFF);
    const int baseline = y + Ascent(ft, s.size);
    int pen = x;
    for (const Glyph* g : glyphs) {
        const int gx = pen + g->left;
        const int gy = baseline - g->top;
        for (int row = 0; row < g->rows; ++row) {
            const int ty = gy + row;
            if (ty < 0 || ty >= target.height) continue;
            uint32_t* line = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                                         ptrdiff_t(ty) * target.pitch);
            const uint8_t* cov = g->coverage.data() + size_t(row) * size_t(g->width);
            for (int col = 0; col < g->width; ++col) {
                const int tx = gx + col;
                const unsigned a = cov[col];
                if (a == 0 || tx < 0 || tx >= target.width) continue;
                line[tx] = (a == 255 || !s.antialias) ? rgb : Blend(line[tx] & 0xFFFFFF, rgb, a);
            }
        }
        pen += g->advance;
    }
    if (s.underline || s.strike_out) {
        const FT_Fixed scale = ft->size->metrics.y_scale;
        auto px = [](FT_Pos v26_6) { return int((v26_6 + 32) >> 6); };
        if (s.underline) {
            const int thick = std::max(1, px(FT_MulFix(ft->underline_thickness, scale)));
            const int pos = px(FT_MulFix(-ft->underline_position, scale));
            // The font gives the underline position as negative below the baseline, hence the sign
            // change above. The minimum keeps the line inside the cell: with y 0, size 16 and
            // thickness 1 it starts at row 15 at the lowest.
            const int top = std::min(baseline + pos - thick / 2, y + s.size - thick);
            FillRect(target, x, top, x + extent, top + thick, rgb);
        }
        if (s.strike_out) {
            const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
            int thick = 0;
            int pos = 0;
            // FreeType marks a missing OS/2 table with version 0xFFFF. The line then goes a third
            // of the ascent above the baseline, 4 pixels for an ascent of 14, and is one pixel
            // thick.
            if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
                thick = px(FT_MulFix(os2->yStrikeoutSize, scale));
                pos = px(FT_MulFix(os2->yStrikeoutPosition, scale));
            } else {
                pos = Ascent(ft, s.size) / 3;
            }
            thick = std::max(1, thick);
            const int top = baseline - pos - thick / 2;
            FillRect(target, x, top, x + extent, top + thick, rgb);
        }
    }
    return 0;
}

size_t CachedGlyphCount() {
    FontSystem& sys = System();
    std::lock_guard<std::mutex> lock(sys.mutex);
    return sys.GlyphCount();
}

}  // namespace platform
