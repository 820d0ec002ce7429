#pragma once
// The typed-out text view of the quiz scenes: one page of tagged text laid out and drawn into
// its renderer's picture, shown a given number more glyphs each frame until the whole page
// stands.
#include <string>

#include "frame/counter.h"
#include "frame/smart_ptr.h"
#include "graphics/sprite.h"
#include "text/text_draw.h"

class CFile;
class CPlaneBase;

class CGakuView {
public:
    // Results of SetConfigFile.
    enum { kConfigOk = 0, kConfigUnreadable = 1, kConfigLineError = 2, kConfigBadNumber = -1 };

    // A context with its defaults; typing 0..0x3FFFFFFF step 1; no renderer yet.
    CGakuView();
    ~CGakuView();
    CGakuView(const CGakuView&) = delete;
    CGakuView& operator=(const CGakuView&) = delete;

    // Takes shared ownership of the renderer.
    void SetTextDraw(const smart_ptr<CTextDrawBase>& draw) { draw_ = draw; }
    smart_ptr<CTextDrawBase> GetTextDraw() const { return draw_; }
    smart_ptr<CTextDrawContext> GetContext() const { return context_; }
    // The renderer's tile-glyph sprite set.
    void SetGaijiSprite(const smart_ptr<CSpriteChara>& sprite);
    smart_ptr<CSpriteChara> GetGaijiSprite() const;

    // Applies a layout file ("#mes_width", "#mes_xy", "#mes_fontsize", "#mes_space",
    // "#mes_Height", "#ProhibitString") to the context and the position. Settings read before a
    // failure stay applied.
    int SetConfigFile(const std::string& name);
    // The same over the lines of a held file; `name` only for the error log.
    int ApplyConfig(CFile& file, const std::string& name);

    // Resets the typing and lays out and draws the page of `text` (Shift-JIS) into the
    // renderer's picture; the text need not outlive the call.
    void SetText(const std::string& text);
    // Typing from nothing again.
    void ResetTyping();
    // One frame of typing onto the target: the first n glyphs (n the counter before its step),
    // or the whole page once n reaches the glyph count. 0.
    int Draw(CPlaneBase* target);

    // Glyphs shown per frame.
    void SetTypingStep(int step) { typing_.SetStep(step); }
    int GetTypingValue() const { return typing_.Get(); }
    // The number of glyphs of the laid-out page (0 without a renderer).
    int GetGlyphCount() const;
    bool IsDone() const { return done_; }

    int x = 0;
    int y = 0;

private:
    smart_ptr<CTextDrawBase> draw_;
    smart_ptr<CTextDrawContext> context_;
    CRootCounter typing_{0, 0x3FFFFFFF, 1};
    bool done_ = false;
    std::string text_;
};
