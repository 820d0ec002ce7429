/*
 * Shows a character's face beside a comment that can be scrolled, and waits for one of two
 * choices. OnInit copies the parameter words, sets up the buttons and splits the comment file into
 * entries; DrawSlots then renders the entry that belongs to the character. In OnDraw, scroll
 * clicks go through ApplyScroll, which lets Scroll work out the visible part of the text, while a
 * choice starts the closing counter. The result is written to the words only when that counter
 * ends. A file that cannot be read makes the scene return from OnInit, and failed_ then keeps
 * OnDraw idle.
 */
#include "scenes/story/scene_save.h"

#include <algorithm>

#include "frame/file.h"
#include "frame/mouse.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/scene_ids.h"
#include "sound/se_loader.h"

namespace {

constexpr int kKoumokuSet = 16;
constexpr int kMenuSet = 17;
constexpr int kSaveSet = 23;
constexpr int kFontSize = 20;
constexpr int kChoiceSound = 7;
constexpr int kScrollSound = 10;

// What differs between the uses of the screen; kModeRows is indexed by the mode word.
struct ModeRow {
    const char* file;
    int caption;
    int first;   // "menu" base of the first choice
    int second;  // and of the second
};

const ModeRow kModeRows[CSceneSave::kModes] = {
    {"kelo/interface/save/GAME_CLEAR.txt", 26, 118, 121},
    {"kelo/interface/save/SAVE.txt", 26, 118, 121},
    {"kelo/interface/save/COLOR_SELECT.txt", 1, 115, 112},
};

// Opening characters of the game-clear comments, entry by entry.
constexpr int kClearCharas[CSceneSave::kEntries] = {1, 2, 3, 4, 23, 24, 25, 26};
// The faces of the two colours.
constexpr int kColourCharas[2] = {1, 23};

// Both arrays are indexed by button number, in the order choice, choice, up, down.
constexpr int kButtonX[CSceneSave::kButtons] = {88, 404, 540, 540};
constexpr int kButtonY[CSceneSave::kButtons] = {288, 288, 198, 228};

}  // namespace

const char* CSceneSave::CommentFile(int mode) { return mode >= 0 && mode < kModes ? kModeRows[mode].file : nullptr; }

// The text "ab", CR LF, "cd" gives the two entries "ab<hr>" and "cd". A blank line still gives an
// entry, "<hr>", so the lines after it keep their numbers. A lone CR or LF does not split, and
// null data gives an empty list.
std::vector<std::string> CSceneSave::ParseComments(const char* data, size_t size) {
    std::vector<std::string> entries;
    size_t start = 0;
    for (size_t i = 0; data && i + 1 < size; ++i) {
        if (data[i] != '\r' || data[i + 1] != '\n') continue;
        entries.push_back(std::string(data + start, i - start) + "<hr>");
        start = i + 2;
        ++i;
    }
    // A file that ends with CR LF leaves start equal to size, so no empty entry is added at the
    // end.
    if (data && start < size) entries.emplace_back(data + start, size - start);
    return entries;
}

int CSceneSave::EntryOf(int mode, int chara) {
    switch (mode) {
    case 0:
        for (int i = 0; i < kEntries; ++i)
            if (kClearCharas[i] == chara) return i;
        return -1;
    case 1:
        return chara == 27 ? 0 : chara == 33 ? 1 : -1;
    case 2:
        return 0;
    default:
        return -1;
    }
}

// With a view of 100 and a text of 200, position 4 shows rows 92 to 192. Position 5 would need row
// 215, so it shows 115 to 200, and down stays open up to position 7 (161 to 200). Position 8 would
// leave less than a step of text, so it falls back to position 7 with down closed.
CSceneSave::Window CSceneSave::Scroll(int position, int view, int text) {
    if (text < view) return {0, text, 0, false};
    const int top = kScrollStep * position;
    if (view + top <= text) return {top, view + top, position, true};
    // The window ends at the text's end; it never starts past its last step, and (for a view
    // lower than two steps) never grows taller than the view.
    if (kScrollStep * (position + 1) > text)
        return {std::max(top - kScrollStep, text - view), text, position - 1, false};
    return {top, text, position, kScrollStep * (position + 2) <= text};
}

CSceneSave::CSceneSave() = default;
CSceneSave::~CSceneSave() = default;

void CSceneSave::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    menu_ = system_parts::OpenSet(kMenuSet);
    koumoku_ = system_parts::OpenSet(kKoumokuSet);
    save_ = system_parts::OpenSet(kSaveSet);
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);

    const int32_t* w = GetSceneParam();
    mode_ = w[0];
    chara_ = w[1];
    back_allowed_ = w[2] == 1;
    close_.Set(0, 24, 1);
    close_.Reset();
    chosen_ = false;
    result_ = -1;

    // An unknown mode borrows the pictures of row 0 so that the button setup has valid indexes;
    // CommentFile still rejects the mode below, and the scene fails.
    const int row = mode_ >= 0 && mode_ < kModes ? mode_ : 0;
    buttons_[0].Setup(menu_, kModeRows[row].first, kButtonX[0], kButtonY[0], app, CGUINormalButtonListener::kTransiter2);
    buttons_[1].Setup(menu_, kModeRows[row].second, kButtonX[1], kButtonY[1], app, CGUINormalButtonListener::kTransiter2);
    buttons_[2].Setup(save_, 6, kButtonX[2], kButtonY[2], app, CGUINormalButtonListener::kHidden);
    buttons_[3].Setup(save_, 2, kButtonX[3], kButtonY[3], app, CGUINormalButtonListener::kHidden);

    CFile file;
    const char* name = CommentFile(mode_);
    if (!name || file.Read(name) != CFile::kReadOk) {
        Fail();
        return;
    }
    entries_ = ParseComments(static_cast<const char*>(file.GetMemory()), file.GetSize());
    // The old renderers belong to the previous entries, and current_ is a plain pointer to one of
    // them, so both are dropped together. Setting entry_ to -1 keeps DrawSlots from taking its
    // early exit for an entry number that was shown before.
    for (auto& r : renderers_) r.reset();
    current_ = nullptr;
    entry_ = -1;
    DrawSlots(EntryOf(mode_, chara_));
}

// Returns at once, without the closing delay that follows a choice.
void CSceneSave::Fail() {
    // "Cancel" for every caller: the colour choice and the two questions alike.
    failed_ = true;
    int32_t* w = GetSceneParam();
    w[0] = 1;
    w[1] = PARAM_CANCEL;
    ReturnScene();
}

// Rendering is done once per entry and kept in renderers_; later calls only switch current_ and
// start the new text at its top.
void CSceneSave::DrawSlots(int b) {
    if (b < 0 || b >= kEntries || size_t(b) >= entries_.size()) {
        // No comment of this character: the face and the choices only.
        entry_ = -1;
        current_ = nullptr;
        scroll_shown_ = false;
        enabled_[2] = enabled_[3] = false;
        buttons_[2].listener->SetType(CGUINormalButtonListener::kHidden);
        buttons_[3].listener->SetType(CGUINormalButtonListener::kHidden);
        return;
    }
    CApp* app = GetApp();
    int fw = 0, fh = 0, w = 0, h = 0;
    if (!renderers_[size_t(b)]) {
        if (CDIB32* frame = save_->GetPlane(0)) frame->GetSize(&w, &h);
        if (app && app->GetCharaManager())
            if (CDIB32* face = app->GetCharaManager()->GetFacePlane(chara_, 0, 0, 0)) face->GetSize(&fw, &fh);
        CTextDrawContext& c = contexts_[size_t(b)];
        c = CTextDrawContext();
        c.line_gap = 0;
        c.SetFontSize(kFontSize);
        // The text gets what the frame leaves beside the face: a frame 400 wide and a face 100
        // wide give 247. The lower bound of one font size keeps the width positive when the frame
        // picture is absent.
        c.width = std::max(kFontSize, w - fw - 53);
        c.SetText(entries_[size_t(b)].c_str());
        auto r = std::make_unique<CTextDrawDIB32A>();
        r->SetProhibitString(kLineStartProhibited);
        r->page_start = c;
        r->UpdateText(true);
        renderers_[size_t(b)] = std::move(r);
    }
    // Hovering calls this again in each frame; leaving here keeps the scroll position of the entry
    // already shown.
    if (b == entry_) return;
    // In colour mode the face follows the entry. Entry 0 is opened first, so the character passed
    // in gives way to 1 as soon as that entry exists.
    if (mode_ == 2) chara_ = kColourCharas[b & 1];
    if (CDIB32* frame = save_->GetPlane(0)) frame->GetSize(&w, &h);
    current_ = renderers_[size_t(b)].get();
    int tw = 0, th = 0;
    current_->GetPlane()->GetSize(&tw, &th);
    // The visible text area is 30 pixels lower than the frame, and never negative.
    view_height_ = std::max(0, h - 30);
    scroll_shown_ = th >= view_height_;
    const int type = scroll_shown_ ? CGUINormalButtonListener::kTransiter : CGUINormalButtonListener::kHidden;
    buttons_[2].listener->SetType(type);
    buttons_[3].listener->SetType(type);
    enabled_[2] = false;
    enabled_[3] = scroll_shown_;
    position_ = 0;
    visible_ = Rect{0, 0, tw, scroll_shown_ ? view_height_ : th};
    entry_ = b;
}

int CSceneSave::GetTextHeight() const {
    if (!current_) return 0;
    int w = 0, h = 0;
    current_->GetPlane()->GetSize(&w, &h);
    return h;
}

// A number outside the range is clamped, so 7 gives the position of button 3.
void CSceneSave::GetButtonXY(int button, int& x, int& y) {
    const int i = std::clamp(button, 0, kButtons - 1);
    x = buttons_[size_t(i)].X();
    y = buttons_[size_t(i)].Y();
}

void CSceneSave::ApplyScroll() {
    enabled_[2] = position_ > 0;
    if (!current_) return;
    int tw = 0, th = 0;
    current_->GetPlane()->GetSize(&tw, &th);
    const Window win = Scroll(position_, view_height_, th);
    // Takes back a step past the end: with the view of 100 and text of 200, a click to 8 is stored
    // as 7. The up button is therefore set again from the corrected position.
    position_ = win.position;
    enabled_[2] = position_ > 0;
    enabled_[3] = win.down;
    visible_ = Rect{0, win.top, tw, win.bottom};
}

int CSceneSave::OnDraw(CPlaneBase* plane) {
    if (failed_) return 0;
    CApp* app = GetApp();
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    // The buttons take the mouse buttons they are under: the right press is read first.
    const bool right = mouse && mouse->IsPushRButton();
    const bool left_down = mouse && mouse->IsLButton();

    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    const int row = mode_ >= 0 && mode_ < kModes ? mode_ : 0;
    if (CDIB32* caption = koumoku_->GetPlane(kModeRows[row].caption)) plane->BltNatural(caption, 8, 8);
    if (CDIB32* frame = save_->GetPlane(0)) plane->BltNatural(frame, 88, 120);
    // The shadows go down before the loop hands the plane to the buttons, so that the buttons
    // appear on top of them.
    if (CDIB32* shadow = menu_->GetPlane(0)) {
        plane->BltNatural(shadow, kButtonX[0] + 8, kButtonY[0] + 8);
        plane->BltNatural(shadow, kButtonX[1] + 8, kButtonY[1] + 8);
    }
    if (scroll_shown_) {
        if (CDIB32* s = save_->GetPlane(9)) plane->BltNatural(s, kButtonX[2] + 8, kButtonY[2] + 8);
        if (CDIB32* s = save_->GetPlane(5)) plane->BltNatural(s, kButtonX[3] + 8, kButtonY[3] + 8);
    }
    if (app && app->GetCharaManager()) app->GetCharaManager()->DrawFace(plane, 96, 128, chara_, 0, 0, 0);
    if (current_ && visible_.bottom > visible_.top) plane->BltNatural(current_->GetPlane(), 220, 133, &visible_);

    CSELoader* se = app ? app->GetSystemSELoader() : nullptr;
    for (int i = 0; i < kButtons; ++i) {
        system_parts::OffsetButton& b = buttons_[size_t(i)];
        const int sound = i < 2 ? kChoiceSound : kScrollSound;
        // Once a choice is made the looks are no longer reset, so the chosen button keeps its
        // pressed look while the counter runs.
        if (!chosen_) {
            b.Look(1, 0);
            if (enabled_[size_t(i)] && b.UnderPointer(app)) {
                b.Look(0, 0);
                // Hovering a colour shows its comment and face.
                if (mode_ == 2 && i < 2) DrawSlots(i);
                if (left_down && b.button.IsPushed()) {
                    b.Look(2, 8);
                    if (se) se->RequestPlay(sound);
                }
            }
        }
        // Polled in each frame even when the button is disabled or a choice has been made; the
        // click is then ignored by the test below. This also stops a second button from being
        // taken in the same pass.
        const bool clicked = b.Poll(plane);
        if (chosen_ || !enabled_[size_t(i)] || !clicked) continue;
        b.Look(2, 8);
        if (se) se->RequestPlay(sound);
        if (i < 2) {
            chosen_ = true;
            result_ = i;
        } else {
            // Only the lower end is limited here; the upper end depends on the text height and is
            // left to Scroll.
            position_ = std::max(0, position_ + (i == 2 ? -1 : 1));
            ApplyScroll();
        }
    }

    int32_t* w = GetSceneParam();
    // Word 0 is left alone on the way back, and a right press after a choice is ignored, so the
    // two answers cannot mix.
    if (back_allowed_ && !chosen_ && right) {
        result_ = -1;
        w[1] = PARAM_CANCEL;
        ReturnScene();
        return 0;
    }
    // Counting begins in the frame of the click itself. Word 1 keeps its entry value here, which
    // is how a caller can tell a choice from a cancel.
    if (chosen_) {
        close_.Inc();
        if (close_.IsEnd()) {
            w[0] = result_;
            ReturnScene();
        }
    }
    return 0;
}
