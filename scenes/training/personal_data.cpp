/*
 * Shows a character's play data behind a menu of up to three button levels that slide open. A
 * click records its choice and either builds the next level, shows a page or calls the status
 * scene, and clicks are refused while a slide runs. Third-level clicks and character changes just
 * raise recompute_, and OnDraw then recalculates before it draws the page. In list mode the
 * character comes from the group list instead of the scene's parameters.
 */
#include "scenes/training/personal_data.h"

#include <algorithm>
#include <cstring>

#include "frame/app_base.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/scene_ids.h"
#include "game/system_flag.h"
#include "graphics/scene_transiter.h"

namespace {

constexpr int kSetCommon = 4, kSetKazu = 13, kSetKojin = 15, kSetKoumoku = 16;
constexpr int kShadow = 214;
constexpr int kFirstPictures[4] = {75, 78, 81, 84};
constexpr int kStatusItem = 3;
// The row is the first-level choice and its length bounds the items ClickSecond accepts. The
// fourth first-level item has no row because it opens another scene.
const std::vector<int> kSecondPictures[3] = {{87, 90, 93, 96, 99}, {102, 105, 108, 111}, {102, 105, 108, 111}};
// The row is the second-level choice under first-level item 0. ClickThird checks its item against
// kRatePages, so those counts and these rows have to agree.
const std::vector<int> kThirdPictures[CScenePersonalData::kRateGroups] = {
    {114, 117, 120, 123, 126, 129}, {132, 135, 215}, {138, 141, 144, 147}, {150, 153, 156, 159, 162}, {165, 168, 218}};
constexpr int kLevelX[3] = {360, 456, 552};


}  // namespace

CScenePersonalData::CScenePersonalData() = default;
CScenePersonalData::~CScenePersonalData() = default;

void CScenePersonalData::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    kojin_ = chara_pages::OpenSet(kSetKojin, true);
    koumoku_ = chara_pages::OpenSet(kSetKoumoku, true);
    common_ = chara_pages::OpenSet(kSetCommon, true);
    kazu_ = chara_pages::OpenSet(kSetKazu, true);
    chara_ = app ? app->GetCharaManager().Get() : nullptr;
    status_ = app ? app->GetCharaStatusManager().Get() : nullptr;
    data_.Clear();

    const chara_pages::Request request = chara_pages::ReadRequest(GetSceneParam());
    list_mode_ = request.list_mode;
    chara_id_ = request.chara;
    pair_ = request.hero_second;
    variant_ = request.variant;
    returned_ = false;
    // In list mode the record is loaded further down, because the character is known only once the
    // group list is built, and that list needs story_ set first.
    if (!list_mode_) LoadPlayData();
    story_ = chara_pages::IsStoryMode(chara_pages::GameMode(app));
    sliding_ = true;
    recompute_ = page_shown_ = false;
    if (list_mode_) {
        BuildGroupList();
        // Without members the page stays empty until the right click.
        chara_id_ = list_.Current();
        LoadPlayData();
    }
    depth_ = 0;
    choice_[0] = choice_[1] = choice_[2] = -1;
    page_ = StatPage();

    listeners_.clear();
    for (auto& level : buttons_) level.clear();
    for (auto& level : moves_) level.clear();
    for (auto& level : level_listeners_) level.clear();
    BuildLevel(1, std::vector<int>(kFirstPictures, kFirstPictures + 4), kLevelX[0], 5);
    for (int a = 0; a < 2; ++a) {
        const int base = a == 0 ? chara_pages::kArrowPrevious : chara_pages::kArrowNext;
        const int type = CGUINormalButtonListener::kNormal;
        chara_pages::MakeButton(app, listeners_, chara_arrows_[a], common_, base, type, 0, a == 0 ? 240 : 320, 144);
        chara_pages::MakeButton(app, listeners_, group_arrows_[a], common_, base, type, 0, a == 0 ? 8 : 168, 128);
    }
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
}

void CScenePersonalData::OnReturn(int) {
    if (GetApp()) GetApp()->ResetInput();
}

// All buttons start at y 24 and slide down to 24 + 40n. The step grows with n so that they arrive
// together: with 5 per item, item 1 covers 40 in steps of 5 and item 3 covers 120 in steps of 15,
// eight steps each. Item 0 does not move, and its step is raised from 0 to 1. Buttons and moves
// are rebuilt together because DrawMenu uses one index for both.
void CScenePersonalData::BuildLevel(int level, const std::vector<int>& pictures, int x, int step_per_item) {
    std::vector<std::unique_ptr<CGUIButton>>& buttons = buttons_[level - 1];
    std::vector<CMovePosition>& moves = moves_[level - 1];
    buttons.clear();
    moves.clear();
    level_listeners_[level - 1].clear();
    moves.resize(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        buttons.push_back(std::make_unique<CGUIButton>());
        const int n = int(i);
        moves[i].x = CRootCounterS(x, x, 1);
        moves[i].y = CRootCounterS(24, 24 + 40 * n, std::max(step_per_item * n, 1));
        chara_pages::MakeButton(GetApp(), level_listeners_[level - 1], *buttons[i], kojin_, pictures[i],
                                CGUINormalButtonListener::kTransiter2, 1, x, 24);
    }
}

void CScenePersonalData::LoadPlayData() {
    data_.Clear();
    // With no status manager, a negative id or no record, the data stays cleared and no old
    // character's counts remain.
    const _tagCharaStatus* record = status_ && chara_id_ >= 0 ? status_->GetStatus(chara_id_, variant_) : nullptr;
    if (!record) return;
    const int32_t* block = pair_ ? record->anPairPlayData : record->anPlayData;
    // The size is that of the destination, so both record blocks must hold at least as much as
    // anData.
    std::memcpy(data_.anData, block, sizeof data_.anData);
}

void CScenePersonalData::BuildGroupList() { list_ = chara_pages::GroupList(GetApp(), chara_, story_); }

void CScenePersonalData::PlaySe(int n) {
    if (CApp* app = GetApp()) app->GetSystemSELoader()->RequestPlay(n);
}

// True means the click was taken. A new first-level choice drops the deeper choices, the third
// level and the page, which belonged to the old one. Clicking the item already chosen changes
// nothing.
bool CScenePersonalData::ClickFirst(int item) {
    if (sliding_ || item < 0 || item >= 4 || item == choice_[0]) return false;
    PlaySe(9);
    choice_[1] = choice_[2] = -1;
    depth_ = 1;
    choice_[0] = item;
    page_shown_ = false;
    buttons_[2].clear();
    moves_[2].clear();
    if (item == kStatusItem) {
        buttons_[1].clear();
        moves_[1].clear();
        CApp* app = GetApp();
        // The called scene gets the character, pair flag and variant through the shared parameter
        // words, so they are written before the call.
        if (int32_t* w = GetSceneParam()) {
            w[0] = chara_id_;
            w[1] = pair_ ? 1 : 0;
            w[2] = variant_;
        }
        if (GetSceneControl()) GetSceneControl()->CallSceneFast(SCENE_STATUS);
        if (app) {
            // The screen is saved before the transition begins, while it still holds this scene's
            // picture.
            app->GetTransiter()->BackupScreen(&app->GetScreen(), 1);
            app->GetTransiter()->BeginTransition(chara_pages::kLeaveEffect, 16, 0, 256);
        }
        // The choice is undone because a chosen item refuses clicks: left at 3, the status item
        // could not be opened again after the return.
        choice_[0] = -1;
        depth_ = 0;
        return true;
    }
    BuildLevel(2, kSecondPictures[item], kLevelX[1], 8);
    sliding_ = true;
    return true;
}

bool CScenePersonalData::ClickSecond(int item) {
    // Item 0 leads on to the rate pages of the third level; items 1 and 2 show a yaku count page.
    if (sliding_ || depth_ < 1 || choice_[0] < 0 || choice_[0] > 2) return false;
    if (item < 0 || item >= int(kSecondPictures[choice_[0]].size()) || item == choice_[1]) return false;
    PlaySe(9);
    choice_[1] = item;
    choice_[2] = -1;
    page_shown_ = false;
    if (choice_[0] != 0) {
        depth_ = 1;
        // The page is calculated right here and the flag lowered again, so OnDraw does not repeat
        // the work in the same frame.
        recompute_ = page_shown_ = true;
        RecalcPage();
        recompute_ = false;
        return true;
    }
    depth_ = 2;
    BuildLevel(3, kThirdPictures[item], kLevelX[2], 8);
    sliding_ = true;
    return true;
}

bool CScenePersonalData::ClickThird(int item) {
    if (sliding_ || depth_ != 2 || choice_[1] < 0) return false;
    if (item < 0 || item >= kRatePages[choice_[1]] || item == choice_[2]) return false;
    PlaySe(9);
    choice_[2] = item;
    // Only the flags are set. OnDraw calls DrawMenu before it tests recompute_, so the page still
    // appears in this frame.
    recompute_ = page_shown_ = true;
    return true;
}

void CScenePersonalData::AdvanceSlide(bool push) {
    if (!sliding_) return;
    // A left push ends the slide early by putting every counter of the open levels at its end.
    if (push)
        for (int level = 0; level <= depth_ && level < 3; ++level)
            for (CMovePosition& m : moves_[level]) {
                m.x.value = m.x.end;
                m.y.value = m.y.end;
            }
    sliding_ = StepSlide();
}

bool CScenePersonalData::StepSlide() {
    bool moving = false;
    // Levels 0 to depth_ are the ones DrawMenu shows. One counter away from its end is enough to
    // keep the menu sliding.
    for (int level = 0; level <= depth_ && level < 3; ++level)
        for (CMovePosition& m : moves_[level]) {
            m.x.Inc(true);
            m.y.Inc(true);
            if (m.x.value != m.x.end || m.y.value != m.y.end) moving = true;
        }
    return moving;
}

// The menu choices are kept, so an open page stays open and is recalculated for the new character.
// The id must be updated before LoadPlayData, which reads it.
void CScenePersonalData::MoveChara(bool next) {
    if (list_.Empty()) return;
    PlaySe(10);
    list_.MoveMember(next);
    chara_id_ = list_.Current();
    recompute_ = true;
    LoadPlayData();
}

void CScenePersonalData::MoveGroup(bool next) {
    if (list_.Empty()) return;
    PlaySe(10);
    // The list decides which member is current in the new group, so the character is read back
    // from it.
    list_.MoveGroup(next);
    chara_id_ = list_.Current();
    recompute_ = true;
    LoadPlayData();
}

void CScenePersonalData::DrawMenu(CPlaneBase* plane) {
    for (int level = 0; level <= depth_ && level < 3; ++level) {
        std::vector<std::unique_ptr<CGUIButton>>& buttons = buttons_[level];
        for (size_t i = 0; i < buttons.size() && !returned_; ++i) {
            CGUIButton& b = *buttons[i];
            const CMovePosition& m = moves_[level][i];
            b.SetXY(m.x.value, m.y.value);
            if (CDIB32* p = kojin_->GetPlane(kShadow)) plane->BltNatural(p, m.x.value + 8, m.y.value + 8);
            // The cast is unchecked, so every menu button must carry a CGUINormalButtonListener.
            auto* l = static_cast<CGUINormalButtonListener*>(b.GetListener().Get());
            if (!sliding_) {
                const bool chosen = choice_[level] == int(i);
                // Image 2 marks the chosen button, 0 the one under the mouse and 1 the rest. The
                // chosen one is also moved by 8, the distance of its shadow, and so looks pressed
                // down.
                l->SetImageOffset(chosen ? 2 : b.IsHover() ? 0 : 1);
                b.SetOffset(chosen ? 8 : 0, chosen ? 8 : 0);
            }
            b.OnDraw(plane);
            if (sliding_ || !l->IsLClick()) continue;
            // A click rebuilds only levels deeper than its own, so the button and listener in use
            // here survive it.
            const int before = depth_;
            if (level == 0) ClickFirst(int(i));
            if (level == 1) ClickSecond(int(i));
            if (level == 2) ClickThird(int(i));
            // A rebuilt level is drawn from the next frame on.
            if (depth_ != before || sliding_) return;
        }
    }
}

void CScenePersonalData::DrawGroupPlate(CPlaneBase* plane) {
    // Group arrows are drawn and polled only in list mode outside story mode. Polling comes before
    // the plate, which then already shows the new group.
    if (!story_ && list_mode_)
        if (const int a = chara_pages::PollArrows(group_arrows_, plane); a >= 0) MoveGroup(a == 1);
    chara_pages::DrawPlate(plane, common_.Get(), chara_,
                           chara_pages::PlateGroup(chara_, story_, list_mode_, list_, chara_id_), 48, 120);
}

void CScenePersonalData::DrawCharaFace(CPlaneBase* plane) {
    // Polling first lets the face below follow a change of character in the same frame.
    if (list_mode_ && !list_.Empty())
        if (const int a = chara_pages::PollArrows(chara_arrows_, plane); a >= 0) MoveChara(a == 1);
    if (chara_ && chara_id_ >= 0) chara_->DrawFace(plane, 240, 8, chara_id_, 0, 0, variant_);
}

int CScenePersonalData::OnDraw(CPlaneBase* plane) {
    // Once the scene has been left, later calls neither draw nor read input.
    if (returned_) return 0;
    CApp* app = GetApp();
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    if (CDIB32* p = koumoku_->GetPlane(17)) plane->BltNatural(p, 8, 8);
    // An empty list skips the menu and the page, leaving the background and the way out.
    if (!IsEmptyList()) {
        AdvanceSlide(mouse && mouse->IsPushLButton());
        DrawGroupPlate(plane);
        DrawMenu(plane);
        DrawCharaFace(plane);
        // This comes after the menu and both pairs of arrows, which can raise the flag, and before
        // DrawPage, so the page does not lag a frame behind the character shown.
        if (recompute_) {
            RecalcPage();
            recompute_ = false;
        }
        if (page_shown_) DrawPage(plane);
    }
    // Not in the frame that calls the status pages.
    if (GetSceneControl() && GetSceneControl()->GetRequest() != CSceneControl::kCallFast)
        returned_ = chara_pages::LeaveOnRightClick(*this, plane);
    return 0;
}
