/*
 * Turns tagged Shift-JIS text into placed glyph cells and paints them on a page picture. NextToken
 * yields characters and breaks, handing tags to ReadTag, which changes the running context
 * next_page. UpdateText reads this stream from page_start once to measure and place lines, and a
 * second time to draw, so both passes must yield the same glyphs. SkipPage and SeekPageStart run
 * the same stream without measuring, so that styles and tags still take effect. The derived
 * classes at the end supply the page surface and the glyph drawing, with or without alpha.
 */
#include "text/text_draw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/scan.h"
#include "platform/charset.h"
#include "platform/fs_sjis.h"
#include "text/font.h"
#include "text/text_dib32.h"

const char kLineStartProhibited[] =
    "\x81\x41\x81\x42\x81\x43\x81\x44\x81\x45\x81\x46\x81\x47\x81\x48\x81\x49\x81\x4a\x81\x4b\x81\x52"
    "\x81\x53\x81\x54\x81\x55\x81\x58\x81\x5b\x81\x5d\x81\x60\x81\x66\x81\x68\x81\x6a\x81\x6c\x81\x6e"
    "\x81\x70\x81\x72\x81\x74\x81\x76\x81\x78\x81\x7a\x82\x9f\x82\xa1\x82\xa3\x82\xa5\x82\xa7\x82\xc1"
    "\x82\xe1\x82\xe3\x82\xe5\x82\xec\x83\x40\x83\x42\x83\x44\x83\x46\x83\x48\x83\x62\x83\x83\x83\x85"
    "\x83\x87\x83\x8e\x83\x95\x83\x96"
    ",.:;!?)]}\xA1\xA3\xA4\xA5\xDE\xDF";

namespace {

bool IsLead(unsigned char b) { return platform::IsCp932LeadByte(b); }

// "CTextDrawで<Font>の存在していない</Font>タグ"
constexpr const char kFontPopError[] =
    "CTextDraw\x82\xC5<Font>\x82\xCC\x91\xB6\x8D\xDD\x82\xB5\x82\xC4\x82\xA2\x82\xC8\x82\xA2</Font>\x83\x5E\x83\x4F";

void ErrorLog(const char* text) { std::fprintf(stderr, "%s\n", platform::SjisToUtf8(text).c_str()); }

void SkipBlanks(const char*& p) { SkipSpace(&p); }

// Blanks are consumed even when the character does not match, so p may have moved after a false
// result.
bool Expect(const char*& p, char c) {
    SkipBlanks(p);
    if (*p != c) return false;
    ++p;
    return true;
}

// Picks a size relative to base: with base 24, 1 gives 36, -1 gives 16 and -3 gives 8. Other
// values multiply, so 5 gives 120, while -5 goes negative and is raised to 1. The 64-bit
// arithmetic keeps large products from overflowing before the clamp.
int FontSizeFactor(int base, int n) {
    int64_t size;
    switch (n) {
    case 0: size = base; break;
    case 1: size = int64_t(base) * 3 / 2; break;
    case 2: size = int64_t(base) * 2; break;
    case 3: size = int64_t(base) * 3; break;
    case 4: size = int64_t(base) * 4; break;
    case -1: size = int64_t(base) * 2 / 3; break;
    case -2: size = base / 2; break;
    case -3: size = base / 3; break;
    case -4: size = base / 4; break;
    default: size = int64_t(base) * n; break;
    }
    return int(std::clamp<int64_t>(size, 1, CTextDrawBase::kMaxFontSize));
}

}  // namespace

// The pitch uses line_gap as it stands at this call: size 16 with gap 4 gives 20.
void CTextDrawContext::SetFontSize(int n) {
    base_size = n;
    size = n;
    line_pitch = n + line_gap;
}

// Only the pointer is kept, so the buffer must outlive this context and its copies. Font,
// alignment and the style stacks are not reset.
void CTextDrawContext::SetText(const char* t) {
    text = t;
    read = t;
}

CTextDrawBase::CTextDrawBase() = default;

CTextDrawBase::~CTextDrawBase() = default;

// The base draws nothing, yet the layout still reserves the cell for the sprite.
int CTextDrawBase::DrawGaiji(const SSPRITE_RECT*, int, int) { return 0; }

// The first byte of a character sits in the low 8 bits of glyph: bytes 82 A0 arrive as 0xA082. For
// a single-byte character the second byte is zero and ends the string early. Measuring and drawing
// share this setup so that their sizes agree. Back-log display overrides the colours set by tags.
void CTextDrawBase::SetupFont(const CTextDrawContext* c, int glyph, CFont* font) const {
    char bytes[3] = {char(glyph & 0xFF), char((glyph >> 8) & 0xFF), 0};
    font->SetText(bytes);
    font->SetWeight(c->bold ? 700 : 400);
    font->SetSize(c->size);
    font->SetFace(c->face);
    font->SetItalic(c->italic);
    font->SetUnderline(c->underline);
    font->SetStrikeOut(c->strike_out);
    font->SetQuality(4);
    font->SetColor(backlog_display ? backlog_color : c->color);
    font->SetShadowColor(backlog_display ? backlog_shadow_color : c->shadow_color);
}

int CTextDrawBase::MeasureChar(const CTextDrawContext* context, int glyph, int* w, int* h) {
    CFont font;
    SetupFont(context, glyph, &font);
    return font.GetSize(w, h) != 0 ? 1 : 0;
}

// Walks whole characters, not bytes, so a trail byte is not mistaken for a single-byte character.
// A lead byte at the very end stops the search.
bool CTextDrawBase::IsProhibited(int glyph) const {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(prohibit.c_str());
    while (*p) {
        int c = *p++;
        if (IsLead(uint8_t(c))) {
            if (*p == 0) break;
            c |= *p++ << 8;
        }
        if (c == glyph) return true;
    }
    return false;
}

const SSPRITE_RECT* CTextDrawBase::GaijiFrame(int n) const {
    CSpriteChara* set = gaiji_sprite.Get();
    if (!set || n < 0 || n >= set->sprite_count) return nullptr;
    CSpriteBase* sprite = set->GetSprite(n);
    if (!sprite || sprite->frames.empty()) return nullptr;
    return &sprite->frames[0];
}

// Nested conditions are counted so that only the matching else or endif stops the skip; an inner
// else at depth 1 is passed over. Stepping by single bytes works because '<' cannot be a Shift-JIS
// trail byte. Text that runs out first gives kEndInSkip.
int CTextDrawBase::SkipBranch(const char*& p, bool stop_at_else) {
    int depth = 0;
    while (*p) {
        if (ScanKeyword(&p, "<if ")) {
            ++depth;
        } else if (ScanKeyword(&p, "<endif>")) {
            if (depth == 0) return 0;
            --depth;
        } else if (stop_at_else && depth == 0 && ScanKeyword(&p, "<else>")) {
            return 0;
        } else {
            ++p;
        }
    }
    return kEndInSkip;
}

// p stands on '<' (or '&'). Answers a token result, or -1 when the tag was consumed without one.
int CTextDrawBase::ReadTag(const char*& p, int* out) {
    // Style changes go to next_page, leaving page_start intact so the page can be laid out again.
    // Most malformed tags answer kEnd, which callers treat like the end of the text.
    CTextDrawContext& c = next_page;
    if (ScanKeyword(&p, "<BR>")) return kLineBreak;
    if (ScanKeyword(&p, "</P>")) {
        c.align = 0;
        return kLineBreak;
    }
    if (ScanKeyword(&p, "<HR>")) return kPageEnd;
    if (ScanKeyword(&p, "&lt;")) return *out = '<', kGlyph;
    if (ScanKeyword(&p, "&gt;")) return *out = '>', kGlyph;
    if (ScanKeyword(&p, "&amp;")) return *out = '&', kGlyph;
    if (*p == '&') return *out = '&', ++p, kGlyph;
    if (ScanKeyword(&p, "<!")) {
        const char* end = std::strchr(p, '>');
        if (!end) return kEnd;
        // A longer comment is cut to fit the buffer, but reading still resumes after its closing
        // bracket.
        const size_t n = std::min<size_t>(size_t(end - p), sizeof comment - 1);
        std::memcpy(comment, p, n);
        comment[n] = 0;
        p = end + 1;
        return -1;
    }
    if (ScanKeyword(&p, "<head>")) return SkipPast(&p, "</head>") == 0 ? -1 : kEnd;
    if (ScanKeyword(&p, "<html>") || ScanKeyword(&p, "</html>") || ScanKeyword(&p, "<body>") ||
        ScanKeyword(&p, "</body>")) {
        return -1;
    }
    if (ScanKeyword(&p, "<B>")) return c.bold = true, -1;
    if (ScanKeyword(&p, "</B>")) return c.bold = false, -1;
    if (ScanKeyword(&p, "<FONT")) {
        // All three values are pushed before the attributes are read, so one closing tag restores
        // them together whichever attributes were given.
        c.face_stack.push_back(c.face);
        c.size_stack.push_back(c.size);
        c.color_stack.push_back(int32_t(c.color));
        for (;;) {
            if (SkipSpace(&p)) return kEnd;
            if (ScanKeyword(&p, ">")) return -1;
            if (ScanKeyword(&p, "size=")) {
                int n = 0;
                if (ScanQuotedInt(&p, n) != 0) return kEnd;
                // Sizes are relative to base_size, not to the enclosing font: with base 20, size 2
                // inside another size 2 gives 40, not 80.
                c.size = FontSizeFactor(c.base_size, n);
            } else if (ScanKeyword(&p, "color=")) {
                uint32_t color = 0;
                if (ScanQuotedColor(&p, color) != 0) return kEnd;
                c.color = color;
            } else if (ScanKeyword(&p, "face=")) {
                if (!Expect(p, '"')) return kEnd;
                int face = -1;
                for (int i = 0; i < 4 && face < 0; ++i) {
                    if (ScanKeyword(&p, kFontFaceNames[i])) face = i;
                }
                if (face >= 0) {
                    c.face = face;
                } else {
                    // An unknown face name is skipped up to the quote and the current face stays.
                    ScanUntilChar(&p, '"');
                }
                if (*p != '"') return kEnd;
                ++p;
            } else {
                return kEnd;
            }
        }
    }
    if (ScanKeyword(&p, "</FONT>")) {
        if (c.face_stack.empty() || c.size_stack.empty() || c.color_stack.empty()) {
            ErrorLog(kFontPopError);
            return -1;
        }
        c.face = c.face_stack.back();
        c.size = c.size_stack.back();
        c.color = uint32_t(c.color_stack.back());
        c.face_stack.pop_back();
        c.size_stack.pop_back();
        c.color_stack.pop_back();
        return -1;
    }
    if (ScanKeyword(&p, "<U>")) return c.underline = true, -1;
    if (ScanKeyword(&p, "</U>")) return c.underline = false, -1;
    if (ScanKeyword(&p, "<S>")) return c.strike_out = true, -1;
    if (ScanKeyword(&p, "</S>")) return c.strike_out = false, -1;
    if (ScanKeyword(&p, "<I>")) return c.italic = true, -1;
    if (ScanKeyword(&p, "</I>")) return c.italic = false, -1;
    if (ScanKeyword(&p, "<P>")) return -1;
    if (ScanKeyword(&p, "<P ")) {
        for (;;) {
            SkipBlanks(p);
            if (!ScanKeyword(&p, "align=")) break;
            if (!Expect(p, '"')) return kEnd;
            // An unknown word is left unread, so the check for the closing quote fails and the
            // text ends here.
            if (ScanKeyword(&p, "left")) {
                c.align = 0;
            } else if (ScanKeyword(&p, "center")) {
                c.align = 1;
            } else if (ScanKeyword(&p, "right")) {
                c.align = 2;
            }
            if (!Expect(p, '"')) return kEnd;
        }
        return Expect(p, '>') ? -1 : kEnd;
    }
    if (ScanKeyword(&p, "<VDATA=")) {
        int n = 0;
        if (!Expect(p, '"') || ScanInt(&p, n) != 0 || n < 0 || n >= kDataVectors) return kEnd;
        std::vector<int32_t> values;
        while (Expect(p, ',')) {
            int v = 0;
            if (ScanInt(&p, v) != 0) return kEnd;
            values.push_back(v);
        }
        if (values.empty() || !Expect(p, '"') || !Expect(p, '>')) return kEnd;
        // Stored only after the whole tag has parsed, so a malformed one leaves the old vector.
        // The value "2,10,20" sets data[2] to 10 and 20; at least one number must follow the
        // index.
        data[n] = std::move(values);
        return -1;
    }
    if (ScanKeyword(&p, "<IndentForBracket")) {
        int n = 1;
        // The count is optional, so it is scanned on a copy of the pointer and defaults to 1.
        const char* q = p;
        if (ScanIntField(&q, n, false) == 0) {
            p = q;
        } else {
            n = 1;
        }
        if (!Expect(p, '>')) return kEnd;
        // A negative count looks up the table: -3 reads indent_table[2]. The result waits in
        // indent_pending until UpdateText finishes the current line.
        if (n < 0) n = -n <= kMaxIndent ? indent_table[-n - 1] : 0;
        indent_pending = std::clamp(n, 0, kMaxIndent);
        return -1;
    }
    if (ScanKeyword(&p, "<GAIJI ")) {
        int n = 0;
        // The complement written to out is negative for every accepted n (0 becomes -1), which
        // tells sprites from character codes. A second complement recovers n.
        if (ScanInt(&p, n) != 0 || n < 0 || !Expect(p, '>')) return kEnd;
        *out = ~n;
        return kGlyph;
    }
    if (ScanKeyword(&p, "<ReplaceString ")) {
        int n = 0;
        if (ScanInt(&p, n) != 0 || !replace_strings.Get() || n < 0 ||
            size_t(n) >= replace_strings->size() || !Expect(p, '>')) {
            return kEnd;
        }
        const std::string& s = (*replace_strings)[size_t(n)];
        // The cursor points into the shared string, which must stay unchanged until it has been
        // read. NextToken takes its characters as plain glyphs, so tags inside it are not
        // interpreted.
        replace_cursor = s.empty() ? nullptr : s.c_str();
        return -1;
    }
    if (ScanKeyword(&p, "<Bottom>")) return c.valign = 0, -1;
    if (ScanKeyword(&p, "<Middle>")) return c.valign = 1, -1;
    if (ScanKeyword(&p, "<Top>")) return c.valign = 2, -1;
    const bool open = ScanKeyword(&p, "<Select ");
    if (open || ScanKeyword(&p, "</Select ")) {
        int n = 0;
        if (ScanInt(&p, n) != 0 || n < 0 || n >= kMaxChoices || !Expect(p, '>')) return kEnd;
        // Each choice owns two entries, its first glyph index and the index just past its last.
        // Choice 1 spanning glyphs 12 to 19 sets entry 2 to 12 and entry 3 to 20. Unset entries
        // hold -1, and the first value found stays, so the drawing pass does not alter them.
        const size_t entry = 2 * size_t(n) + (open ? 0 : 1);
        if (choices.size() < entry + 1) choices.resize(entry + 1, -1);
        if (choices[entry] == -1) choices[entry] = glyphs_read_;
        return -1;
    }
    if (ScanKeyword(&p, "<if ")) {
        int n = 0;
        if (ScanInt(&p, n) != 0 || n < 0 || !Expect(p, '>')) return kEnd;
        // Without a listener the condition counts as true.
        if (if_listener.Get() && !if_listener->IsTrue(n)) return SkipBranch(p, true) == 0 ? -1 : kEndInSkip;
        return -1;
    }
    // Reaching an else here means the branch before it was read, so the rest is skipped to its
    // endif.
    if (ScanKeyword(&p, "<else>")) return SkipBranch(p, false) == 0 ? -1 : kEndInSkip;
    if (ScanKeyword(&p, "<endif>")) return -1;
    if (commands_enabled) {
        const char* end = std::strchr(p, '>');
        if (!end) return kEnd;
        // Stores a pointer into the text, not a copy: it stays valid only as long as the text
        // does, and the string runs on past the closing bracket.
        commands.push_back(p + 1);
        p = end + 1;
        return -1;
    }
    *out = '<';
    ++p;
    return kGlyph;
}

int CTextDrawBase::NextToken(int* out) {
    CTextDrawContext& c = next_page;
    for (;;) {
        // A replacement string is read to its end before the main text continues. A lead byte
        // without its trail byte ends it early.
        if (replace_cursor) {
            const unsigned char* r = reinterpret_cast<const unsigned char*>(replace_cursor);
            if (r[0] != 0 && !(IsLead(r[0]) && r[1] == 0)) {
                const bool two = IsLead(r[0]);
                *out = two ? (r[0] | r[1] << 8) : r[0];
                replace_cursor += two ? 2 : 1;
                return kGlyph;
            }
            replace_cursor = nullptr;
        }
        const char*& p = c.read;
        if (!p || *p == 0) return kEnd;
        const unsigned char b = static_cast<unsigned char>(*p);
        if (b == '<' || b == '&') {
            const int r = ReadTag(p, out);
            if (r >= 0) return r;
            continue;
        }
        // Line ends in the source do not break the displayed line. Only carriage returns advance
        // line_number.
        if (b == '\n') {
            ++p;
            continue;
        }
        if (b == '\r') {
            ++p;
            ++c.line_number;
            continue;
        }
        if (IsLead(b)) {
            if (p[1] == 0) return kEnd;  // a lead byte with no trail byte ends the text
            *out = b | static_cast<unsigned char>(p[1]) << 8;
            p += 2;
            return kGlyph;
        }
        *out = b;
        ++p;
        return kGlyph;
    }
}

int CTextDrawBase::GetNextCharRect(Rect* rect) {
    gaiji = false;
    const int r = NextToken(&code);
    if (r != kGlyph) return r;
    // The sprite cell is 2 wider than its frame; UpdateText takes those 2 off again when it places
    // the cell. A missing frame or a failed measurement gives -1.
    if (code < 0) {
        const SSPRITE_RECT* frame = GaijiFrame(~code);
        if (!frame) return -1;
        *rect = Rect{0, 0, frame->rect.right - frame->rect.left + 2, frame->rect.bottom - frame->rect.top};
        gaiji = true;
        return 0;
    }
    int w = 0, h = 0;
    if (MeasureChar(&next_page, code, &w, &h) != 0) return -1;
    *rect = Rect{0, 0, w, h};
    return 0;
}

int CTextDrawBase::UpdateText(bool draw) {
    next_page = page_start;
    glyphs.clear();
    commands.clear();
    choices.clear();
    glyph_sprite_.clear();
    glyph_valign_.clear();
    replace_cursor = nullptr;
    indent_pending = 0;
    glyphs_read_ = 0;

    int line_w = 0, line_y = 0, indent = 0, line_h = 0, widest = 0, w = 0;
    bool prev_prohibited = false;
    size_t first = 0;
    int result = 0;


    for (;;) {
        // Saved before reading the token, because a closing paragraph tag resets the alignment
        // before its own line is placed.
        const int align = next_page.align;
        Rect r{};
        result = GetNextCharRect(&r);
        bool prohibited = false;
        bool finish_line = result == kLineBreak || result == kPageEnd;
        if (result == kGlyph) {
            w = r.right;
            prohibited = !gaiji && IsProhibited(code);
            // One prohibited glyph may hang past the right edge so that it does not start a line,
            // but a second in a row wraps. With width 100, 96 used and a cell of 20, an ordinary
            // glyph wraps and a prohibited one stays.
            const bool hangs = prohibited && !prev_prohibited;
            // A line without glyphs takes the glyph whatever its width.
            if (int64_t(line_w) + w + indent > next_page.width && !hangs && glyphs.size() > first) {
                finish_line = true;
            }
        } else if (result != kLineBreak && result != kPageEnd) {
            // Text that runs out before a page-end tag returns here, with its last line unplaced
            // and nothing drawn.
            return result;
        }

        if (finish_line) {
            const CTextDrawContext& c = next_page;
            // Only left-aligned lines use the indent. For width 200 and a line of 120, centring
            // starts at 40 and right alignment at 80.
            int x = indent;
            if (align == 1) x = (c.width - line_w) >> 1;
            if (align == 2) x = c.width - line_w;
            for (size_t k = first; k < glyphs.size(); ++k) {
                Rect& g = glyphs[k];
                const int gw = g.right;
                const int gh = g.bottom;
                g.left = x;
                g.right = x + gw;
                widest = std::max(widest, g.right);
                x += gw + c.letter_gap - 4;
                switch (glyph_valign_[k]) {
                case 1:
                    g.top = line_y + (line_h - gh) / 2;
                    g.bottom = line_y + line_h - (line_h - gh) / 2;
                    break;
                case 2:
                    g.top = line_y;
                    g.bottom = line_y + gh;
                    break;
                default:
                    g.top = line_y + line_h - gh;
                    g.bottom = line_y + line_h;
                    break;
                }
                g.right -= glyph_sprite_[k] ? 2 : 4;
            }
            // A line with glyphs advances by its height plus the gap, and an empty one by the
            // pitch alone. An empty line closed by the page end adds nothing.
            if (glyphs.size() > first) {
                line_y += line_h + c.line_gap;
            } else if (result != kPageEnd) {
                line_y += c.line_pitch;
            }
            if (indent_pending != 0) {
                // The unit is the advance of the last glyph read: a cell of 20 with no letter gap
                // indents by 16. The indent then holds for later lines until another non-zero
                // request replaces it.
                indent = indent_pending * (w + c.letter_gap - 4);
                indent_pending = 0;
            }
            line_w = 0;
            line_h = 0;
            first = glyphs.size();
            prev_prohibited = false;
        }
        if (result == kPageEnd) break;
        // After a wrap, control falls through so that the glyph that did not fit opens the new
        // line.
        if (result == kLineBreak) continue;

        prev_prohibited = prohibited;
        const CTextDrawContext& c = next_page;
        line_w += w + c.letter_gap - 4;
        line_h = std::max({line_h, gaiji ? r.bottom + 2 : r.bottom, c.line_pitch});
        // Until its line is finished, a cell holds width and height in right and bottom, not
        // edges.
        glyphs.push_back(Rect{0, 0, w, r.bottom});
        glyph_sprite_.push_back(gaiji ? 1 : 0);
        glyph_valign_.push_back(uint8_t(c.valign));
        glyphs_read_ = int(glyphs.size());
    }

    if (!draw) return 0;
    // A page without visible width gets a 1 by 1 surface, and the drawing pass is not needed.
    if (line_y == 0 || widest == 0) {
        glyphs.clear();
        CreatePage(1, 1);
        return 0;
    }
    CreatePage(widest, line_y);
    // The second pass rewinds and clears the commands, which would otherwise be listed twice. The
    // condition listener and replacement strings must answer as before, or glyphs and cells fall
    // out of step.
    next_page = page_start;
    commands.clear();
    replace_cursor = nullptr;
    glyphs_read_ = 0;
    size_t k = 0;
    for (;;) {
        int glyph = 0;
        const int t = NextToken(&glyph);
        // Breaks need no work here because the cells already hold their final positions.
        if (t == kLineBreak) continue;
        if (t == kPageEnd) return 0;
        if (t != kGlyph) return t;
        if (k >= glyphs.size()) return 0;
        const Rect& g = glyphs[k++];
        glyphs_read_ = int(k);
        if (glyph < 0) {
            const SSPRITE_RECT* frame = GaijiFrame(~glyph);
            if (!frame) return 1;
            DrawGaiji(frame, g.left, g.top);
        } else {
            DrawChar(&next_page, g.left, g.top, glyph);
        }
    }
}

// Moves next_page past the page end without measuring, while still collecting commands and
// counting glyphs. Text that ends first returns its token result instead of 0.
int CTextDrawBase::SkipPage() {
    next_page = page_start;
    glyphs.clear();
    commands.clear();
    replace_cursor = nullptr;
    glyphs_read_ = 0;
    for (;;) {
        int glyph = 0;
        const int t = NextToken(&glyph);
        if (t == kPageEnd) return 0;
        if (t == kGlyph) {
            ++glyphs_read_;
        } else if (t != kLineBreak) {
            return t;
        }
    }
}

// Reads from the start of the text so that styles build up on the way, beginning with those of
// page_start. If the text ends first, the result is 1 and page_start is unchanged.
int CTextDrawBase::SeekPageStart(int offset) {
    next_page = page_start;
    next_page.read = next_page.text;
    replace_cursor = nullptr;
    glyphs_read_ = 0;
    for (;;) {
        // Stops at the first token boundary at or after offset: 101 inside a two-byte character at
        // 100 gives 102. A pending replacement string must be finished first, since its cursor is
        // not part of the saved context.
        if (next_page.read && next_page.GetReadOffset() >= offset && !replace_cursor) {
            page_start = next_page;
            return 0;
        }
        int glyph = 0;
        const int t = NextToken(&glyph);
        if (t == kGlyph) ++glyphs_read_;
        if (t >= kEnd) return 1;
    }
}

// ---- CTextDrawDIB32 ----

int CTextDrawDIB32::CreatePage(int w, int h) { return page_.CreateSurface(w, h); }

// The glyph is rendered at the origin of its own picture, and the copy puts it at its cell.
int CTextDrawDIB32::DrawChar(const CTextDrawContext* context, int x, int y, int glyph) {
    CTextDIB32 text;
    SetupFont(context, glyph, text.GetFont());
    if (text.UpdateText() != 0) return 1;
    return page_.BltOpaque(&text, x, y);
}

int CTextDrawDIB32::DrawGaiji(const SSPRITE_RECT* frame, int x, int y) {
    if (!frame || !frame->plane) return 1;
    const int dx = x + frame->offset_x;
    const int dy = y + frame->offset_y;
    return frame->opaque ? page_.BltOpaque(frame->plane, dx, dy, &frame->rect)
                         : page_.BltKeyed(frame->plane, dx, dy, &frame->rect);
}

// ---- CTextDrawDIB32A ----

int CTextDrawDIB32A::CreatePage(int w, int h) {
    const int r = page_.CreateSurface(w, h);
    // Marks the page as carrying alpha, where UpdateTextAA puts glyph coverage.
    if (r == 0) *page_.GetSurface()->GetAlphaFlagPtr() = true;
    return r;
}

int CTextDrawDIB32A::DrawChar(const CTextDrawContext* context, int x, int y, int glyph) {
    CTextDIB32 text;
    SetupFont(context, glyph, text.GetFont());
    if (text.UpdateTextAA() != 0) return 1;
    return page_.BltOpaque(&text, x, y);
}

int CTextDrawDIB32A::DrawGaiji(const SSPRITE_RECT* frame, int x, int y) {
    if (!frame || !frame->plane) return 1;
    const int dx = x + frame->offset_x;
    const int dy = y + frame->offset_y;
    const Rect& src = frame->rect;
    if (frame->opaque) {
        const int r = page_.BltOpaque(frame->plane, dx, dy, &src);
        // The filled area is the frame's size at the destination: a 32 by 24 frame at (5, 3)
        // covers 5 to 37 and 3 to 27. Only the alpha byte of the added colour is non-zero.
        const Rect drawn{dx, dy, dx + (src.right - src.left), dy + (src.bottom - src.top)};
        page_.GetSurface()->AddColor(0xFF000000u, &drawn);
        return r;
    }
    if (CDIB32Base* s = frame->plane->GetDIB32Base(); s && s->GetPtr()) {
        Rect r;
        s->GetClipRect(&r, &src);
        const uint32_t key = s->GetColorKey() & 0xFFFFFF;
        for (int j = r.top; j < r.bottom; ++j) {
            uint32_t* row = s->Row(j);
            for (int i = r.left; i < r.right; ++i) {
                // This writes to the sprite's own picture: pixels that differ from the key in
                // their low 24 bits get full alpha before the keyed copy. Colours stay as they
                // are, so repeating it on later draws changes nothing more.
                if ((row[i] & 0xFFFFFF) != key) row[i] |= 0xFF000000u;
            }
        }
    }
    return page_.BltKeyed(frame->plane, dx, dy, &src);
}
