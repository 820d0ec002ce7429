/*
 * The page is laid out once, in SetText, into the renderer's own picture, and Draw then copies a
 * growing number of glyph rectangles from it to the target. The context collects the settings from
 * ApplyConfig and is handed to the renderer in SetText, so the renderer and the settings must be
 * in place before that call to shape the page. The position is read in Draw and can change without
 * a new layout.
 */
#include "scenes/training/gaku_view.h"

#include <cstdio>

#include "frame/app_base.h"
#include "frame/file.h"
#include "frame/scan.h"
#include "graphics/plane_base.h"

namespace {

// Failures of the game's own code are noted nowhere.
void ErrorLog(const char*) {}

constexpr size_t kConfigLine = 256;

}  // namespace

CGakuView::CGakuView() : context_(new CTextDrawContext) { typing_.Reset(); }

CGakuView::~CGakuView() = default;

void CGakuView::SetGaijiSprite(const smart_ptr<CSpriteChara>& sprite) {
    // The sprite set is kept by the renderer alone, so without one this call has no effect.
    if (draw_.Get()) draw_->SetGaijiSprite(sprite);
}

smart_ptr<CSpriteChara> CGakuView::GetGaijiSprite() const {
    return draw_.Get() ? draw_->GetGaijiSprite() : smart_ptr<CSpriteChara>();
}

int CGakuView::SetConfigFile(const std::string& name) {
    CFile file;
    if (file.Read(name) != CFile::kReadOk) return kConfigUnreadable;
    return ApplyConfig(file, name);
}

int CGakuView::ApplyConfig(CFile& file, const std::string& name) {
    file.ResetReadLine();
    char line[kConfigLine];
    auto fail = [&](int result, int line_no) {
        char text[512];
        // CGakuView::SetConfigFileで%sの%d行目でエラー
        std::snprintf(text, sizeof text, "CGakuView::SetConfigFile\x82\xC5%s\x82\xCC%d\x8Ds\x96\xDA\x82\xC5\x83G\x83\x89\x81[",
                      name.c_str(), line_no);
        ErrorLog(text);
        return result;
    };
    // Skipped lines are counted too, so the number in the error text is the line's real place in
    // the file.
    for (int line_no = 1;; ++line_no) {
        const int r = file.ReadLine(line, sizeof line);
        if (r == CFile::kLineEnd) return kConfigOk;
        if (r != CFile::kLine) return fail(kConfigLineError, line_no);
        if (!line[0] || (line[0] == '/' && line[1] == '/')) continue;
        const char* p = line;
        int a = 0, b = 0;
        if (ScanKeyword(&p, "#mes_width")) {
            if (ScanIntField(&p, a, false) != 0) return fail(kConfigBadNumber, line_no);
            context_->width = a;
        } else if (ScanKeyword(&p, "#mes_xy")) {
            // Both numbers are read before either is stored, so a bad second number leaves the old
            // position whole.
            if (ScanIntField(&p, a, false) != 0 || ScanIntField(&p, b, false) != 0) return fail(kConfigBadNumber, line_no);
            x = a;
            y = b;
        } else if (ScanKeyword(&p, "#mes_fontsize")) {
            if (ScanIntField(&p, a, false) != 0) return fail(kConfigBadNumber, line_no);
            context_->SetFontSize(a);
        } else if (ScanKeyword(&p, "#mes_space")) {
            if (ScanIntField(&p, a, false) != 0) return fail(kConfigBadNumber, line_no);
            context_->letter_gap = a;
        } else if (ScanKeyword(&p, "#mes_Height")) {
            if (ScanIntField(&p, a, false) != 0) return fail(kConfigBadNumber, line_no);
            context_->line_gap = a;
        } else if (ScanKeyword(&p, "#ProhibitString")) {
            // The string goes to the renderer, not the context. Without a renderer the line is
            // passed over and is no error.
            if (draw_.Get()) draw_->SetProhibitString(ScanString(&p));
        }
    }
}

void CGakuView::SetText(const std::string& text) {
    ResetTyping();
    if (!draw_.Get()) return;
    // The renderer's collected tags point into the text: the view keeps its own copy.
    text_ = text;
    context_->SetText(text_.c_str());
    // The renderer starts the page from this context, so the text pointer must be set before it
    // and the layout run after it.
    draw_->page_start = *context_;
    draw_->UpdateText(true);
}

void CGakuView::ResetTyping() {
    done_ = false;
    typing_.Reset();
}

int CGakuView::GetGlyphCount() const { return draw_.Get() ? int(draw_->glyphs.size()) : 0; }

int CGakuView::Draw(CPlaneBase* target) {
    // The value before the step counts. With step 2 and 5 glyphs, successive calls see 0, 2, 4 and
    // 6: they draw none, two and four glyphs, then the whole page. The counter also runs on
    // without a renderer or target.
    const int n = typing_.Get();
    typing_.Inc();
    if (!draw_.Get() || !target) return 0;
    CPlaneBase* page = draw_->GetPlane();
    const int count = GetGlyphCount();
    // An empty page is done at the first call, since 0 >= 0, and draws nothing.
    if (n >= count) {
        if (page && count > 0) target->BltNatural(page, x, y);
        done_ = true;
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        const Rect& r = draw_->glyphs[size_t(i)];
        // The same rectangle gives the source and the offset, so glyphs do not shift when the
        // whole page takes over.
        target->BltNatural(page, x + r.left, y + r.top, &r);
    }
    done_ = false;
    return 0;
}
