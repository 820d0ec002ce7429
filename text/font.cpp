/*
 * Holds a text with its drawing attributes and turns them into platform measuring and drawing
 * calls. Setting the text cuts its lines to a byte limit once, so GetSize and OnDraw both work
 * from the same stored string, split again at its newlines. Both also build their platform style
 * through StyleOf, which keeps measured and drawn text in agreement. Colours stay in 0x00BBGGRR
 * order until DrawLines converts them.
 */
#include "text/font.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "graphics/dib32.h"
#include "platform/font.h"
#include "platform/fs_sjis.h"

const char* const kFontFaceNames[4] = {
    "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E",          // ＭＳ ゴシック
    "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E",  // ＭＳ Ｐゴシック
    "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9",                          // ＭＳ 明朝
    "\x82\x6C\x82\x72\x20\x82\x6F\x96\xBE\x92\xA9",                  // ＭＳ Ｐ明朝
};

int FontFaceIndex(const std::string& name) {
    for (int i = 0; i < 4; ++i) {
        if (name == kFontFaceNames[i]) return i;
    }
    return -1;
}

namespace {

bool IsLead(unsigned char b) { return platform::IsCp932LeadByte(b); }

// Starts with one empty line, so an empty text gives one line and a trailing newline gives an
// empty last one: "a\n" becomes "a" and "".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// Swaps the outer bytes: 0x0000FF becomes 0xFF0000. The top byte is dropped, so kNoColor would
// turn into white; callers test for it first.
uint32_t ToRgb(uint32_t colorref) {
    return (colorref & 0xFF) << 16 | (colorref & 0xFF00) | (colorref >> 16 & 0xFF);
}

}  // namespace

CFont::CFont() { SetFace(0); }

CFont::~CFont() = default;

void CFont::SetText(const std::string& text) {
    text_.clear();
    size_t line = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            text_.push_back('\n');
            line = 0;
            continue;
        }
        // A lead byte at the end of the text or before a newline counts as a single byte, so it
        // cannot swallow the line break.
        const size_t n = (IsLead(c) && i + 1 < text.size() && text[i + 1] != '\n') ? 2 : 1;
        if (line + n <= kMaxLine) {
            text_.append(text, i, n);
            line += n;
        } else {
            // Marks the line as full. With 254 bytes used, a two-byte character does not fit, and
            // a later one-byte character must not slip in after the gap.
            line = kMaxLine;
        }
        i += n - 1;
    }
}

void CFont::SetTextFormat(const char* format, ...) {
    char buf[kFormatBuffer];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    // A failed conversion leaves the buffer unreliable, so the text becomes empty.
    if (n < 0) buf[0] = 0;
    SetText(buf);
}

void CFont::SetFace(int face) { face_name_ = (face >= 0 && face < 4) ? kFontFaceNames[face] : ""; }

void CFont::SetQuality(int quality) {
    static const int kMap[5] = {0, 1, 2, 4, 3};
    // Values outside 0..4 leave the previous quality in place.
    if (quality >= 0 && quality <= 4) quality_ = kMap[quality];
}

namespace {

platform::FontStyle StyleOf(const std::string& face_name, int size, int weight, bool italic, bool underline,
                            bool strike_out, int quality) {
    platform::FontStyle s;
    const int face = FontFaceIndex(face_name);
    s.face = face < 0 ? 0 : face;
    s.size = size;
    s.bold = weight >= 600;
    s.italic = italic;
    s.underline = underline;
    s.strike_out = strike_out;
    s.antialias = quality == 4;
    return s;
}

}  // namespace

int CFont::GetSize(int* width, int* height) const {
    if (width) *width = 0;
    if (height) *height = 0;
    if (text_.empty()) return 1;
    const platform::FontStyle style =
        StyleOf(face_name_, size_, weight_, italic_, underline_, strike_out_, quality_);
    const std::vector<std::string> lines = SplitLines(text_);
    int widest = 0;
    int last_h = 0;
    for (const std::string& line : lines) {
        int w = 0;
        // Empty lines are measured too; last_h is overwritten each time and ends as the last
        // line's height.
        if (platform::MeasureText(style, line, &w, &last_h) != 0) return 1;
        if (italic_) w += size_ / 4;
        if (w > widest) widest = w;
    }
    if (width) *width = widest + 3;
    // Two lines at pitch 20 with a last height of 16 give 20 + 16 + 3 = 39.
    if (height) *height = int(lines.size() - 1) * line_height_ + last_h + 3;
    return 0;
}

void CFont::DrawLines(SurfaceDC* dc, int x, int y, uint32_t color, uint32_t back) const {
    const platform::FontStyle style =
        StyleOf(face_name_, size_, weight_, italic_, underline_, strike_out_, quality_);
    const platform::PixelTarget target{dc->pixels, dc->pitch, dc->width, dc->height};
    // The wider type leaves -1 free to mean no background.
    const int64_t back_rgb = back == kNoColor ? -1 : int64_t(ToRgb(back));
    for (const std::string& line : SplitLines(text_)) {
        if (!line.empty()) platform::DrawText(style, target, x, y, line, ToRgb(color), back_rgb);
        y += line_height_;
    }
}

void CFont::OnDraw(SurfaceDC* dc, int x, int y) const {
    if (!dc || !dc->pixels || text_.empty()) return;
    const bool shadow = shadow_color_ != kNoColor;
    if (shadow) DrawLines(dc, x + shadow_x_, y + shadow_y_, shadow_color_, back_color_);
    // With a shadow, the background was already painted in the shadow pass; painting it again
    // would cover the shadow.
    if (color_ != kNoColor) DrawLines(dc, x, y, color_, shadow ? kNoColor : back_color_);
}
