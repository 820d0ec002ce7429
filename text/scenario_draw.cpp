/*
 * Plays a scenario page by page. Open reads the file, settles the first page and lays it out;
 * after that, repeated calls of OnMove and OnDraw carry the scenario on. UpdatePage lays out the
 * text at page_start, runs the page's commands and logs it, while GoNextPage first moves
 * page_start forward. OnDraw advances the transition, effect and reveal counters and sets
 * page_shown_, which OnMove needs before a click or key may turn the page, so the two must be
 * called in turn.
 */
#include "text/scenario_draw.h"

#include <algorithm>

#include "frame/scan.h"
#include "graphics/transition.h"
#include "text/font.h"

namespace {

// Centre x of the three standing-character positions.
constexpr int kCharaCentre[3] = {160, 320, 480};

}  // namespace

CScenarioDraw::CScenarioDraw()
    : context_(new CTextDrawContext), file_(new CFile), back_log_(new CScenarioDrawBackLogManager) {
    // A derived class is not built yet: its own reset is not called here.
    CScenarioDraw::ResetState();
}

CScenarioDraw::~CScenarioDraw() = default;

// Gives null for a number outside the set, for a missing plane and for a picture that did not
// load, so callers need a single test.
CPlaneBase* CScenarioDraw::Picture(CPlaneLoaderBasePre* set, int n) {
    if (!IsEntry(set, n)) return nullptr;
    CPlaneBase* p = set->GetPlane(n);
    // A picture whose file did not load leaves its entry unloaded.
    if (p == nullptr || !set->IsLoaded(n)) return nullptr;
    return p;
}

// Loaders, effect slots, options and the start and stop settings are not touched and carry over to
// the next Open.
void CScenarioDraw::ResetState() {
    page_shown_ = false;
    waiting_ = false;
    stopped_ = false;
    bg_ = -1;
    previous_bg_ = -1;
    bg_transition_ = 0;
    bg_phase_.Set(0, kPhaseEnd, 16);
    for (int i = 0; i < 3; ++i) {
        chara_[i] = -1;
        chara_transition_[i] = 0;
        chara_phase_[i].Set(0, kPhaseEnd, 16);
    }
    name_plate_ = -1;
    face_mark_ = -1;
    window_shown_ = true;
    window_enabled_ = true;
    skip_ = false;
    auto_frames_ = 0;
    auto_count_ = 0;
    frame_count_ = 0;
}

void CScenarioDraw::SetSkipEnable(bool on) {
    skip_enabled_ = on;
    // OnMove looks at skip_ alone, so a skip in progress has to be ended here.
    if (!on) skip_ = false;
}

void CScenarioDraw::SetReplaceStrings(const smart_ptr<std::vector<std::string>>& s) {
    if (text_draw_.Get()) text_draw_->SetReplaceStrings(s);
}

int CScenarioDraw::GetShownBG() {
    if (bg_ == -1) return -1;
    int n = bg_;
    if (bg_loader_.Get()) {
        smart_ptr<CLoadCacheListener> l = bg_loader_->GetListener();
        if (l.Get()) l->TranslateIndex(&n);
    }
    return n;
}

bool CScenarioDraw::IsTransitionEnd() const {
    // Zero counts as finished as well, because a character that leaves runs its phase backward
    // down to it.
    auto done = [](const CRootCounter& c) { return c.value == 0 || c.value == kPhaseEnd; };
    return done(bg_phase_) && done(chara_phase_[0]) && done(chara_phase_[1]) && done(chara_phase_[2]);
}

int CScenarioDraw::Open(const std::string& path) {
    ResetState();
    if (!text_draw_.Get()) return 1;
    if (file_->Read(path) != CFile::kReadOk || file_->GetMemory() == nullptr) return 1;
    context_->SetText(static_cast<const char*>(file_->GetMemory()));
    // Both jumps search onward from page_start, so it must be set first.
    text_draw_->page_start = *context_;
    // A start label takes precedence over a start position.
    if (!start_label_.empty()) {
        if (int r = JumpToLabel(start_label_)) return r;
    } else if (start_position_ != -1) {
        if (int r = JumpToPosition(start_position_)) return r;
    }
    if (restore_state_) RestoreState(*restore_state_);
    return UpdatePage();
}

// Walks page by page without running the commands it passes. On success page_start is the page
// that holds the label, so UpdatePage shows that page; a SkipPage failure before a match answers
// 1.
int CScenarioDraw::JumpToLabel(const std::string& label) {
    CTextDrawBase* t = text_draw_.Get();
    if (!t) return 1;
    for (;;) {
        if (t->SkipPage() != 0) return 1;
        for (const char* c : t->commands) {
            const char* p = c;
            if (!ScanKeyword(&p, "JUMPLABEL")) continue;
            if (ScanString(&p) == label) return 0;
        }
        t->page_start = t->next_page;
    }
}

int CScenarioDraw::JumpToPosition(int n) {
    if (!text_draw_.Get()) return 1;
    return text_draw_->SeekPageStart(n) == 0 ? 0 : 1;
}

int CScenarioDraw::UpdatePage() {
    CTextDrawBase* t = text_draw_.Get();
    if (!t) return kScenarioEnd;
    if (t->UpdateText(true) != 0) return kScenarioEnd;
    // Tested before the commands run, so the page at the stop has no effect on the state. With a
    // stop at 500, a page that begins at 512 stops too.
    if (stop_position_ != -1 && t->page_start.GetReadOffset() >= stop_position_) return kStopPosition;
    // A page seen again from the log is laid out and nothing more: no commands and no second log
    // entry.
    if (back_log_->IsBackLogMode()) return kPageShown;
    // The command texts point into the scenario text, which stays put while they run.
    const std::vector<const char*> commands = t->commands;
    // A stop label ends the page here; later commands do not run and the page is not logged.
    for (const char* c : commands) {
        if (RunCommand(c) == kStopLabel) return kStopLabel;
    }
    if (back_log_->IsEnable() && !t->glyphs.empty()) back_log_->AddLog(t->page_start);
    choice_page_ = !t->choices.empty();
    hovered_ = 0;
    return kPageShown;
}

int CScenarioDraw::GoNextPage() {
    if (stopped_) return 0;
    if (next_defined_) {
        blink_.backward = false;
        // The cursor blink restarts midway and forward, so the cursor is visible as soon as the
        // next page waits.
        blink_.value = blink_.end / 2;
    }
    CTextDrawBase* t = text_draw_.Get();
    const bool backlog = back_log_->IsBackLogMode();
    // When leaving the back log, page_start still holds the live page, so that page is laid out
    // again instead of the one after it.
    if (t && !backlog) t->page_start = t->next_page;
    int r = UpdatePage();
    // The end is held back while a transition runs: the caller gets 0 now, and OnMove answers 1
    // once the phases have finished.
    if (r != 0 && !IsTransitionEnd()) {
        stopped_ = true;
        r = 0;
    } else if (backlog) {
        // The reader has already seen this page, so its text appears whole.
        reveal_.value = reveal_.end;
    } else {
        reveal_.Reset();
    }
    // Must come after UpdatePage, or the live page would run its commands and be logged a second
    // time.
    back_log_->SetBackLogMode(false);
    return r;
}

// Lends page_start to the old page for one layout and then puts the live context back. Back-log
// mode must be on, or the old commands would run again.
int CScenarioDraw::ShowLog(const CTextDrawContext& context) {
    CTextDrawBase* t = text_draw_.Get();
    if (!t) return kScenarioEnd;
    const CTextDrawContext live = t->page_start;
    t->page_start = context;
    t->backlog_display = true;
    const int r = UpdatePage();
    t->backlog_display = false;
    t->page_start = live;
    return r;
}

int CScenarioDraw::StepBackLog(int n) {
    if (n < 0 || n >= back_log_->GetCount()) return 1;
    // With the mode off, BackPages counts from the newest log, so n is an absolute distance and
    // not a further step.
    back_log_->SetBackLogMode(false);
    back_log_->BackPages(n);
    smart_ptr<CScenarioDrawBackLogManager::CLog> log = back_log_->GetLog();
    if (!log.Get() || !log->GetContext().Get()) return 1;
    return ShowLog(*log->GetContext());
}

void CScenarioDraw::OnDrawBG(CPlaneBase* target) {
    if (!target) return;
    CPlaneLoaderBasePre* set = bg_loader_.Get();
    if (!IsEntry(set, bg_)) {
        target->Clear();
        return;
    }
    // The phase is advanced before the new picture is drawn over the old one.
    if (bg_phase_.value < kPhaseEnd) {
        if (CPlaneBase* prev = Picture(set, previous_bg_)) target->BltOpaque(prev, 0, 0);
        bg_phase_.Inc();
    }
    CPlaneBase* p = set->GetPlane(bg_);
    if (!p) return;
    if (!set->IsLoaded(bg_)) {
        target->Clear();
        return;
    }
    // Out-of-range transition numbers from the file draw nothing.
    DrawTransition(bg_transition_, target, p, 0, 0, bg_phase_.value, 0);
}

void CScenarioDraw::Missing(SurfaceDC* dc, CPlaneLoaderBasePre* set, int n, int x, int y, const std::string& text) {
    // -1 means that nothing was asked for and stays silent. Any other number without a usable
    // picture is written out as text, such as "BG = 12".
    if (!dc || n == -1 || Picture(set, n)) return;
    CFont font;
    font.SetText(text);
    font.OnDraw(dc, x, y);
}

void CScenarioDraw::OnDrawBG(SurfaceDC* dc) {
    Missing(dc, bg_loader_.Get(), bg_, 0, 0, "BG = " + std::to_string(bg_));
}

void CScenarioDraw::OnDrawStandChara(SurfaceDC* dc) {
    for (int i = 0; i < 3; ++i) {
        // "立ちキャラ[i] = id"
        Missing(dc, sc_loader_.Get(), chara_[i], 0, 64 + 16 * i,
                "\x97\xA7\x82\xBF\x83\x4C\x83\x83\x83\x89[" + std::to_string(i) + "] = " + std::to_string(chara_[i]));
    }
}

int CScenarioDraw::OnDraw(SurfaceDC* dc) {
    if (!dc) return 0;
    OnDrawBG(dc);
    OnDrawStandChara(dc);
    Missing(dc, name_loader_.Get(), name_plate_, 0, 16, "NamePlate = " + std::to_string(name_plate_));
    if (face_enabled_) Missing(dc, face_loader_.Get(), face_mark_, 0, 32, "FaceMark = " + std::to_string(face_mark_));
    return 0;
}

void CScenarioDraw::OnDrawStandChara(CPlaneBase* target) {
    if (!target) return;
    CPlaneLoaderBasePre* set = sc_loader_.Get();
    for (int i = 0; i < 3; ++i) {
        if (!IsEntry(set, chara_[i])) continue;
        // Advanced before the picture is looked up, so a picture that fails to load does not hold
        // back IsTransitionEnd.
        chara_phase_[i].Inc();
        CPlaneBase* p = Picture(set, chara_[i]);
        if (!p) continue;
        int w = 0, h = 0;
        p->GetSize(&w, &h);
        // A picture 200 wide in the middle position starts at x = 320 - 100 = 220.
        DrawTransition(chara_transition_[i], target, p, kCharaCentre[i] - w / 2, 0, chara_phase_[i].value, 3);
    }
}

int CScenarioDraw::OnDrawMessageParts(CPlaneBase* target) {
    if (!target) return 0;
    for (MessagePart& m : parts_) {
        if (m.plane && m.plane->IsLoaded()) target->BltNatural(m.plane.get(), m.x, m.y);
    }
    return 0;
}

// Draws a group of eight slots: OnDraw passes 0 for those beneath the characters and 8 for those
// above them.
void CScenarioDraw::DrawEffects(CPlaneBase* target, int first) {
    for (int i = first; i < first + 8 && i < kEffectSlots; ++i) {
        EffectSlot& s = effects_[i];
        if (!s.active) continue;
        // Taken before the step, so the first draw gets the start value.
        const int v = s.counter.value;
        s.counter.Inc(true);
        if (s.effect) s.effect->OnDraw(target, v);
    }
}

void CScenarioDraw::UpdateChoices(CPlaneBase* target) {
    CTextDrawBase* t = text_draw_.Get();
    if (!t) return;
    const std::vector<int32_t>& ch = t->choices;
    const int glyphs = int(t->glyphs.size());
    int mx = -1, my = -1;
    if (mouse_.Get()) mouse_->GetXY(mx, my);
    // The list holds pairs of first glyph and one past the last: 3, 7, 7, 12 makes choice 0 of
    // glyphs 3 to 6 and choice 1 of glyphs 7 to 11.
    for (size_t c = 0; 2 * c + 1 < ch.size(); ++c) {
        const int first = ch[2 * c];
        const int end = ch[2 * c + 1];
        if (!(first >= 0 && first < end && end <= glyphs)) continue;
        Rect r = t->glyphs[size_t(first)];
        for (int g = first + 1; g < end; ++g) {
            const Rect& q = t->glyphs[size_t(g)];
            r.left = std::min(r.left, q.left);
            r.top = std::min(r.top, q.top);
            r.right = std::max(r.right, q.right);
            r.bottom = std::max(r.bottom, q.bottom);
        }
        // Glyph boxes are relative to the text page, whereas the pointer and the target are not,
        // so the box is shifted by the message position.
        r.left += message_x_;
        r.right += message_x_;
        r.top += message_y_;
        r.bottom += message_y_;
        if (mouse_.Get() && mx >= r.left && mx < r.right && my >= r.top && my < r.bottom) {
            // Keeps its value when the pointer leaves the choices, so the last one stays
            // highlighted; a new page starts at choice 0.
            hovered_ = int(c);
            if (mouse_->IsPushLButton()) {
                chosen_ = int(c);
                // Ends the choice and lets OnMove turn the page.
                choice_page_ = false;
                page_shown_ = true;
            }
        }
        if (hovered_ == int(c) && target) target->Negate(&r);
    }
}

int CScenarioDraw::OnDraw(CPlaneBase* target) {
    if (!target) return 0;
    OnDrawBG(target);
    DrawEffects(target, 0);
    OnDrawStandChara(target);
    DrawEffects(target, 8);
    // While the window is hidden the text reveal stands still.
    if (!window_shown_ || !window_enabled_) return 0;

    OnDrawMessageParts(target);
    if (CPlaneBase* p = Picture(name_loader_.Get(), name_plate_)) target->BltNatural(p, name_x_, name_y_);
    if (face_enabled_) {
        if (CPlaneBase* p = Picture(face_loader_.Get(), face_mark_)) target->BltNatural(p, face_x_, face_y_);
    }
    for (CGUIButton* b : {button_x_.Get(), button_back_.Get(), button_prev_.Get()}) {
        if (b) b->OnDraw(target);
    }

    CTextDrawBase* t = text_draw_.Get();
    const bool backlog = back_log_->IsBackLogMode();
    if (t) {
        const int g = reveal_.value;
        reveal_.Inc();
        CPlaneBase* page = t->GetPlane();
        const int n = int(t->glyphs.size());
        // The count stands for glyphs already revealed: 5 draws glyphs 0 to 4. Auto mode and
        // skipping show the page whole.
        if (g < n && auto_frames_ == 0 && !skip_) {
            if (page) {
                for (int i = 0; i < g; ++i) {
                    const Rect& r = t->glyphs[size_t(i)];
                    target->BltNatural(page, message_x_ + r.left, message_y_ + r.top, &r);
                }
            }
            page_shown_ = false;
        } else {
            if (page) target->BltNatural(page, message_x_, message_y_);
            page_shown_ = true;
            if (choice_page_ && !backlog) {
                // Keeps clicks and keys from turning the page until a choice is made.
                page_shown_ = false;
                skip_ = false;
                UpdateChoices(target);
            }
        }
    }

    if (next_defined_ && waiting_ && !backlog) {
        if (!blink_.backward) {
            CPlaneLoaderBasePre* set = button_loader_.Get();
            // Picture 13 lies 8 pixels right of and below the cursor, so it must be drawn first.
            if (CPlaneBase* under = Picture(set, 13)) target->BltNatural(under, next_x_ + 8, next_y_ + 8);
            if (CPlaneBase* cursor = Picture(set, 12)) target->BltNatural(cursor, next_x_, next_y_);
        }
        blink_.IncLoop();
    }
    return 0;
}

void CScenarioDraw::AgeLoaders() {
    ++frame_count_;
    if (frame_count_ % 8 != 0) return;
    CLoadCache* caches[7] = {bg_loader_.Get(),     sc_loader_.Get(), face_loader_.Get(), name_loader_.Get(),
                             button_loader_.Get(), se_loader_.Get(), bgm_loader_.Get()};
    // One cache has its turn on every eighth call, so each of the seven comes round once in 56
    // calls; call 8 picks index 1.
    CLoadCache* c = caches[(frame_count_ / 8) % 7];
    // A collaborator the owner did not set is passed over.
    if (!c) return;
    c->AgeAll();
    c->ReleaseAged(5);
}

int CScenarioDraw::OnMove() {
    AgeLoaders();
    // Cleared first, so the page cursor is drawn only after a call that gets to the end and finds
    // nothing else to do.
    waiting_ = false;
    if (stopped_) return IsTransitionEnd() ? 1 : 0;

    CMouseEx* m = mouse_.Get();
    CVirtualKey* k = keys_.Get();
    const bool guard = m && m->IsGuardTime();
    const bool right_click = m && !guard && m->IsPushRButton();

    if (!window_shown_) {
        if ((k && k->IsVKeyPress(kVKeySpace)) || right_click) {
            window_shown_ = true;
            skip_ = false;
            for (CGUIButton* b : {button_x_.Get(), button_back_.Get(), button_prev_.Get()}) {
                if (b) b->Reset();
            }
            // Otherwise the space key that brought the window back could go on to turn pages while
            // held.
            space_repeat_ = false;
        }
        return 0;
    }
    if (right_click) skip_ = false;

    if (auto_frames_ != 0 && !back_log_->IsBackLogMode()) {
        // The page turns when the count reaches zero: a count of 60 turns it on the 60th call.
        if (--auto_count_ <= 0) {
            auto_count_ = auto_frames_;
            return GoNextPage();
        }
        return 0;
    }
    if (skip_) return GoNextPage();

    // Completes the reveal; the page itself turns on a later input.
    if ((k && k->IsVKeyPress(kVKeyEnter)) || (m && !guard && m->IsRButton())) reveal_.value = reveal_.end;

    if (page_shown_) {
        const bool left_click = m && !guard && m->IsPushLButton();
        if ((k && k->IsVKeyPush(kVKeySpace)) || left_click) {
            space_repeat_ = true;
            return GoNextPage();
        }
        // Holding space turns further pages, but not before the blink runs backward. GoNextPage
        // restarts it midway, so with an end of 20 it first counts from 10 up to 20, which spaces
        // out the turns.
        if (space_repeat_ && next_defined_ && blink_.backward && k && k->IsVKeyPress(kVKeySpace)) {
            return GoNextPage();
        }
    }
    waiting_ = true;
    return 0;
}
