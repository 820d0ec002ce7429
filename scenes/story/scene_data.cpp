/*
 * Shows a paged list of saved games or replays and returns the slot the player takes, or -1 when
 * they leave. The mode in the scene parameters decides which kind is loaded, which slots can be
 * taken and which system word remembers the page. OnInit reads every slot once; OnDraw then polls
 * tabs and rows, and DrawRows puts a clicked slot into candidate_. Such a slot is either accepted
 * at once or held while a yes/no scene runs, with OnReturn signalling its end. An accepted slot is
 * returned after a short closing count.
 */
#include "scenes/story/scene_data.h"

#include <algorithm>

#include "frame/mouse.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/game_flag.h"
#include "game/replay_data.h"
#include "game/scene_ids.h"
#include "game/system_flag.h"
#include "game/scene_words.h"
#include "graphics/dib32.h"
#include "graphics/scene_transiter.h"
#include "scenes/story/scene_yesno.h"
#include "sound/se_loader.h"

namespace {

constexpr int kDataSet = 5;
constexpr int kKazuSet = 13;
constexpr int kKoumokuSet = 16;
constexpr int kCaptions[5] = {11, 12, 29, 29, 29};
constexpr int kTabBase[CSceneData::kPages] = {0, 2, 4, 6};
constexpr int kDigitBase = 37;
constexpr int kRowSound = 9;
constexpr int kTakeSound = 22;
constexpr int kPageSound = 18;

int RowTop(int row) { return 160 + 56 * row; }

}  // namespace

// Modes 0 and 1 share one word and the other modes share another, so saved games and replays each
// remember their own page.
int CSceneData::PageWord(int mode) { return mode == 0 || mode == 1 ? 5 : 6; }

// Modes 0 and 2 accept an empty slot; 1, 3 and 4 need one that holds data. An unknown mode takes
// nothing.
bool CSceneData::CanTake(int mode, bool used) {
    switch (mode) {
    case 0:
    case 2: return true;
    case 1:
    case 3:
    case 4: return used;
    default: return false;
    }
}

int CSceneData::ClampPage(int page) { return std::clamp(page, 0, kPages - 1); }

// place counts from the right, starting at 0: Digit(345, 3, 1) divides once to 34 and gives 4.
// Values are clamped to what the digits can show, so 1234 in 3 digits reads 999 and a negative
// value reads 0.
int CSceneData::Digit(int value, int digits, int place) {
    int top = 1;
    for (int i = 0; i < digits; ++i) top *= 10;
    int v = std::clamp(value, 0, top - 1);
    for (int i = 0; i < place; ++i) v /= 10;
    return v % 10;
}

// Builds the pictures of one row without drawing them; an empty slot gives none. Digits go from
// the highest place to the right, 24 pixels apart, so number 7 becomes a 0 at x 72 and a 7 at x
// 96. The value at the end is added for saved games only.
std::vector<CSceneData::Blit> CSceneData::RowPictures(const Slot& slot, int row) {
    std::vector<Blit> out;
    if (!slot.used) return out;
    const int y = RowTop(row);
    auto digits = [&](int value, int count, int x) {
        for (int i = 0; i < count; ++i) out.push_back({kDigitBase + Digit(value, count, count - 1 - i), x + 24 * i, y});
    };
    digits(slot.number, 2, 72);
    out.push_back({51, 120, y});
    digits(slot.year, 4, 160);
    out.push_back({49, 256, y});
    digits(slot.month, 2, 280);
    out.push_back({52, 328, y});
    digits(slot.day, 2, 352);
    out.push_back({50, 400, y});
    if (slot.kind == 0) {
        digits(slot.value, 3, 448);
        out.push_back({47, 520, y});
        out.push_back({48, 544, y});
    }
    return out;
}

// Covers the full width of the digits but only 24 of the 56 pixels between rows: row 1 is hit from
// y 216 to 239.
bool CSceneData::InRow(int row, int x, int y) {
    return row >= 0 && row < kRows && x >= 72 && x < 568 && y >= RowTop(row) && y < RowTop(row) + 24;
}

void CSceneData::TabXY(int p, int& x, int& y) {
    x = 416 + 32 * std::clamp(p, 0, kPages - 1);
    y = 80;
}

CSceneData::CSceneData() = default;
CSceneData::~CSceneData() = default;

// mode_ has to be set before the page, caption and slots, which all depend on it. An unknown mode
// gets page 0, the first caption and an empty list.
void CSceneData::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    data_ = system_parts::OpenSet(kDataSet);
    koumoku_ = system_parts::OpenSet(kKoumokuSet);
    kazu_ = system_parts::OpenSet(kKazuSet);
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);

    mode_ = GetSceneParam()[DATA_PARAM_MODE];
    const bool known = mode_ >= 0 && mode_ <= 4;
    // A page word from an older or damaged system file may lie outside the four pages.
    page_ = known && app ? ClampPage(app->GetSystemFlag()->GetWord(PageWord(mode_))) : 0;
    caption_ = known ? kCaptions[mode_] : kCaptions[0];
    for (int p = 0; p < kPages; ++p) {
        int x = 0, y = 0;
        TabXY(p, x, y);
        tabs_[size_t(p)].Setup(data_, kTabBase[p], x, y, app, CGUINormalButtonListener::kTransiter2);
        tabs_[size_t(p)].Look(p == page_ ? 1 : 0, 0);
    }
    FillSlots();
    candidate_ = -1;
    over_row_ = awaiting_ = returned_ = done_ = chosen_ = left_ = false;
    close_.Set(0, 30, 2);
    close_.Reset();
}

// Each slot is cleared first and marked used only after its file has loaded, so a failed load
// leaves it empty. number is the index plus 1, so slot 0 is shown as 01.
void CSceneData::FillSlots() {
    for (int k = 0; k < kSlots; ++k) {
        Slot& s = slots_[size_t(k)];
        s = Slot();
        if (mode_ == 0 || mode_ == 1) {
            CGameFlag save;
            save.SetSlot(k);
            if (save.LoadSlot() != 0) continue;
            s.kind = 0;
            s.year = save.GetWord(CGameFlag::kSaveTimeWord);
            s.month = save.GetWord(CGameFlag::kSaveTimeWord + 1);
            s.day = save.GetWord(CGameFlag::kSaveTimeWord + 2);
            s.value = save.GetWord(CGameFlag::kPlayCountWord);
        } else if (ListsReplays(mode_)) {
            CReplayData replay;
            replay.slot = k;
            if (replay.LoadSlot() != 0) continue;
            s.kind = 1;
            s.year = replay.year;
            s.month = replay.month;
            s.day = replay.day;
        } else {
            continue;
        }
        s.used = true;
        s.number = k + 1;
    }
}

// Stores the page in the system flags at once, so the next OnInit for the same kind of list opens
// on it.
void CSceneData::SetPage(int page) {
    page_ = ClampPage(page);
    if (CApp* app = GetApp()) app->GetSystemFlag()->SetWord(PageWord(mode_), page_);
}

// Only notes that the called scene has ended; OnDraw reads the answer from the parameter word.
void CSceneData::OnReturn(int) { returned_ = true; }

// Saves the screen with the list on it, then calls the question. The flags are set before the
// call, and returned_ is cleared so that only this question's return can count as its answer.
void CSceneData::ConfirmSlot(CPlaneBase* plane) {
    if (awaiting_) return;
    CApp* app = GetApp();
    if (app && plane) app->GetTransiter()->BackupScreen(plane, 0);
    GetSceneParam()[YESNO_PARAM_QUESTION] = YESNO_OVERWRITE;
    awaiting_ = true;
    returned_ = false;
    done_ = false;
    GetSceneControl()->CallSceneFast(SCENE_YESNO);
}

// Runs before DrawRows, so a page change shows its rows in the same frame. Once a slot is accepted
// the tabs are still polled, but their look and the page stay fixed.
void CSceneData::DrawTabs(CPlaneBase* plane) {
    CApp* app = GetApp();
    for (int p = 0; p < kPages; ++p) {
        system_parts::OffsetButton& tab = tabs_[size_t(p)];
        const bool clicked = tab.Poll(plane);
        if (chosen_) continue;
        tab.Look(0, 0);
        if (clicked && p != page_ && !awaiting_) {
            if (app) app->GetSystemSELoader()->RequestPlay(kPageSound);
            SetPage(p);
        }
    }
    if (!chosen_) tabs_[size_t(page_)].Look(1, 0);
}

void CSceneData::DrawRows(CPlaneBase* plane, bool pressed) {
    CApp* app = GetApp();
    if (!chosen_ && !awaiting_) {
        // Recomputed each frame until a question is open or a slot is accepted. From then on it
        // must keep its value, because the answer and the returned slot refer to it.
        candidate_ = -1;
        int mx = -1, my = -1;
        if (app) app->GetMouse()->GetXY(mx, my);
        bool over = false;
        for (int r = 0; r < kRows; ++r) {
            if (!InRow(r, mx, my)) continue;
            over = true;
            if (CDIB32Base* dib = plane ? plane->GetDIB32Base() : nullptr) {
                const Rect rect{72, RowTop(r), 568, RowTop(r) + 24};
                dib->Clear(kRowColour, &rect);
            }
            const int k = kRows * page_ + r;
            if (pressed && CanTake(mode_, slots_[size_t(k)].used)) {
                candidate_ = k;
                if (app) app->GetSystemSELoader()->RequestPlay(kTakeSound);
            }
        }
        if (over && !over_row_ && app) app->GetSystemSELoader()->RequestPlay(kRowSound);
        over_row_ = over;
    }
    // Drawn after the highlight, which would otherwise cover the digits.
    for (int r = 0; r < kRows; ++r)
        for (const Blit& b : RowPictures(slots_[size_t(kRows * page_ + r)], r))
            if (CDIB32* p = kazu_->GetPlane(b.picture)) plane->BltNatural(p, b.x, b.y);
}

int CSceneData::OnDraw(CPlaneBase* plane) {
    if (left_) return 0;
    CApp* app = GetApp();
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    const bool right = mouse && mouse->IsPushRButton();
    const bool pressed = mouse && mouse->IsPushLButton();
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    if (CDIB32* frame = data_->GetPlane(8)) plane->BltNatural(frame, 48, 96);
    if (CDIB32* caption = koumoku_->GetPlane(caption_)) plane->BltNatural(caption, 64, 32);
    DrawTabs(plane);
    DrawRows(plane, pressed);

    int32_t* w = GetSceneParam();
    if (!chosen_) {
        if (awaiting_ && returned_) {
            // The question has answered: yes takes the slot, no lets the player choose again.
            awaiting_ = false;
            returned_ = false;
            // After a no, candidate_ still holds the refused slot, but DrawRows clears it in the
            // next frame before the branch below can test it, so the question does not come
            // straight back.
            if (w[0] != 0) done_ = chosen_ = true;
        } else if (candidate_ >= 0 && !awaiting_) {
            if (AsksFirst(mode_, slots_[size_t(candidate_)].used)) {
                ConfirmSlot(plane);
                return 0;
            }
            done_ = chosen_ = true;
        }
    }
    // From here on a right click has no effect, as the function returns before testing it. The
    // slot index overwrites the parameter word only when the count ends.
    if (chosen_ && done_) {
        close_.Inc();
        if (close_.IsEnd()) {
            w[0] = candidate_;
            left_ = true;
            ReturnScene();
        }
        return 0;
    }
    // Ignored while a question is open. -1 cannot be mistaken for a slot, since slots count from
    // 0.
    if (right && !awaiting_) {
        w[0] = -1;
        system_parts::BeginLeave(app, plane);
        left_ = true;
        ReturnScene();
    }
    return 0;
}
