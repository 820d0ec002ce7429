#pragma once
// Tagged (HTML-like) Shift-JIS text laid out and drawn one page at a time. A page runs from the
// page-start context to the next "<HR>"; lines break within the width (a line-start prohibited
// character hangs at the line end), tags change the font, alignment and indent, "<GAIJI n>"
// draws a sprite glyph, and tags the renderer does not know are collected for the owner.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/smart_ptr.h"
#include "graphics/dib32.h"
#include "graphics/geometry.h"
#include "graphics/sprite.h"
#include "text/font.h"

class CFont;

// Characters that may not begin a line (closing brackets and quotes, stops and commas, small
// kana, the prolonged-sound and iteration marks; full and half width), Shift-JIS, for
// CTextDrawBase::SetProhibitString.
extern const char kLineStartProhibited[];

// Decides the conditions of "<if n>".
class CScenarioIfListener {
public:
    virtual ~CScenarioIfListener() = default;
    virtual bool IsTrue(int n) = 0;
};

// The copyable state of a read position: where in the text, and the layout settings and font
// in effect there. The text is not copied; its owner keeps it alive.
class CTextDrawContext {
public:
    CTextDrawContext() = default;
    virtual ~CTextDrawContext() = default;
    CTextDrawContext(const CTextDrawContext&) = default;
    CTextDrawContext& operator=(const CTextDrawContext&) = default;

    // Base size and size := n, line pitch := n + line gap.
    void SetFontSize(int n);
    // Text start and read position := text.
    void SetText(const char* text);
    int GetReadOffset() const { return int(read - text); }
    void SetReadOffset(int n) { read = text + n; }

    int width = 640;       // line width in pixels
    int line_gap = 2;      // added between lines
    int line_pitch = 30;   // least line height; the advance of an empty line
    int letter_gap = 4;    // a glyph advances by its width + letter_gap - 4
    uint32_t shadow_color = kNoColor;
    int base_size = 28;    // what the FONT size factors multiply
    int face = 0;
    int size = 28;
    uint32_t color = 0xFFFFFF;
    std::vector<int32_t> face_stack;
    std::vector<int32_t> size_stack;
    std::vector<int32_t> color_stack;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    int align = 0;         // 0 left, 1 centre, 2 right
    int valign = 0;        // 0 bottom, 1 middle, 2 top: a glyph's place inside its line
    int line_number = 1;   // counted up at every CR
    const char* read = nullptr;
    const char* text = nullptr;
};

class CTextDrawBase {
public:
    // Results of NextToken.
    enum { kGlyph = 0, kLineBreak = 1, kPageEnd = 2, kEnd = 3, kEndInSkip = 4 };
    // Bounds of the markup's numbers: choices 0..kMaxChoices-1 (a story's branch talk numbers
    // its choices by the rows of the event table, 8000 at most), indents of up to kMaxIndent
    // advances, FONT sizes 1..kMaxFontSize.
    static constexpr int kMaxChoices = 8000;
    static constexpr int kMaxIndent = 16;
    static constexpr int kMaxFontSize = 512;
    static constexpr int kDataVectors = 16;

    CTextDrawBase();
    virtual ~CTextDrawBase();
    CTextDrawBase(const CTextDrawBase&) = delete;
    CTextDrawBase& operator=(const CTextDrawBase&) = delete;

    virtual CPlaneBase* GetPlane() = 0;
    // One glyph with the context's font at (x, y) of the page plane.
    virtual int DrawChar(const CTextDrawContext* context, int x, int y, int code) = 0;
    // Makes the page plane w x h.
    virtual int CreatePage(int w, int h) = 0;
    // One sprite frame; nothing here.
    virtual int DrawGaiji(const SSPRITE_RECT* frame, int x, int y);
    // The measured size of a glyph with the context's font: 0, or 1 when it cannot be measured.
    virtual int MeasureChar(const CTextDrawContext* context, int code, int* w, int* h);

    // Lays out the page at the page-start context and, with draw, makes the page plane and draws
    // it: 0 the page ended with "<HR>"; else the reading's first non-zero result, 1 a sprite
    // glyph outside the sprite set while drawing, -1 a glyph that cannot be measured (or a
    // sprite glyph outside the set) while laying out.
    int UpdateText(bool draw);
    // Reads past the page without layout: 0 at "<HR>", else the reading's result.
    int SkipPage();
    // Reads from the text start until the read offset reaches `offset` and makes that the page
    // start: 0, or 1 when the text ends first.
    int SeekPageStart(int offset);
    // The next token at the next-page context: kGlyph (code set), kLineBreak, kPageEnd, kEnd
    // (end of text or malformed markup), kEndInSkip.
    int NextToken(int* code);

    void SetProhibitString(const std::string& s) { prohibit = s; }
    void SetGaijiSprite(const smart_ptr<CSpriteChara>& s) { gaiji_sprite = s; }
    smart_ptr<CSpriteChara> GetGaijiSprite() const { return gaiji_sprite; }
    void SetReplaceStrings(const smart_ptr<std::vector<std::string>>& s) { replace_strings = s; }
    void SetIfListener(const smart_ptr<CScenarioIfListener>& l) { if_listener = l; }

    // The glyph font of a code in a context (bold 700 / 400, non-antialiased output, back-log
    // colours when the back-log flag is set).
    void SetupFont(const CTextDrawContext* context, int code, CFont* font) const;
    // Whether a glyph code is in the prohibit string.
    bool IsProhibited(int code) const;

    bool gaiji = false;  // the last glyph measured was a sprite glyph
    CTextDrawContext page_start;
    CTextDrawContext next_page;
    std::vector<Rect> glyphs;                   // one per glyph of the page, in page coordinates
    std::vector<int32_t> data[kDataVectors];    // "<VDATA"
    std::vector<const char*> commands;          // after the '<' of each unknown tag of the page
    char comment[256] = {};                     // the last "<!" comment
    bool commands_enabled = true;
    int indent_pending = 0;
    int indent_table[kMaxIndent] = {};
    std::vector<int32_t> choices;               // 2n: first glyph of choice n, 2n+1: behind its last
    std::string prohibit;
    int code = 0;
    bool backlog_display = false;
    uint32_t backlog_color = 0x808080;
    uint32_t backlog_shadow_color = kNoColor;
    smart_ptr<CSpriteChara> gaiji_sprite;
    const char* replace_cursor = nullptr;
    smart_ptr<std::vector<std::string>> replace_strings;
    smart_ptr<CScenarioIfListener> if_listener;

private:
    // gaiji cleared; NextToken; the glyph's rectangle (0, 0, w, h).
    int GetNextCharRect(Rect* rect);
    int ReadTag(const char*& p, int* code);
    // Skips a false branch: to behind the matching "<else>" (stop_at_else) or "<endif>".
    int SkipBranch(const char*& p, bool stop_at_else);
    // The first frame of sprite glyph n, or null.
    const SSPRITE_RECT* GaijiFrame(int n) const;

    int glyphs_read_ = 0;              // glyphs read so far on this page (choices)
    std::vector<uint8_t> glyph_sprite_;  // per glyph: a sprite glyph
    std::vector<uint8_t> glyph_valign_;  // per glyph: its vertical alignment
};

// Plain glyphs drawn with an opaque copy into a 32-bit page plane.
class CTextDrawDIB32 : public CTextDrawBase {
public:
    CPlaneBase* GetPlane() override { return &page_; }
    int DrawChar(const CTextDrawContext* context, int x, int y, int code) override;
    int CreatePage(int w, int h) override;
    int DrawGaiji(const SSPRITE_RECT* frame, int x, int y) override;

protected:
    CDIB32 page_;
};

// Antialiased glyphs with their coverage in the page's alpha channel.
class CTextDrawDIB32A : public CTextDrawDIB32 {
public:
    int DrawChar(const CTextDrawContext* context, int x, int y, int code) override;
    int CreatePage(int w, int h) override;
    int DrawGaiji(const SSPRITE_RECT* frame, int x, int y) override;
};
