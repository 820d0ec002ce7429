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
constexpr int kModeWord = 10;
constexpr int kHero = 0;
constexpr int kLeaveEffect = 18;
constexpr int kShadow = 214;
constexpr int kFirstPictures[4] = {75, 78, 81, 84};
constexpr int kStatusItem = 3;
const std::vector<int> kSecondPictures[3] = {{87, 90, 93, 96, 99}, {102, 105, 108, 111}, {102, 105, 108, 111}};
const std::vector<int> kThirdPictures[CScenePersonalData::kRateGroups] = {
    {114, 117, 120, 123, 126, 129}, {132, 135, 215}, {138, 141, 144, 147}, {150, 153, 156, 159, 162}, {165, 168, 218}};
constexpr int kLevelX[3] = {360, 456, 552};
// "common" arrow buttons (normal, lit) of the sample tree, the glyph drawn in.
constexpr int kArrowPrevious = 3, kArrowNext = 7;

}  // namespace

CScenePersonalData::CScenePersonalData() = default;
CScenePersonalData::~CScenePersonalData() = default;

void CScenePersonalData::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    smart_ptr<CPlaneLoader>* sets[4] = {&kojin_, &koumoku_, &common_, &kazu_};
    const int numbers[4] = {kSetKojin, kSetKoumoku, kSetCommon, kSetKazu};
    for (int i = 0; i < 4; ++i) {
        *sets[i] = smart_ptr<CPlaneLoader>(new CPlaneLoader);
        (*sets[i])->Set(CApp::GetConfigPath(numbers[i]));
        (*sets[i])->SetColorKey(0, 255, 0);
    }
    chara_ = app ? app->GetCharaManager().Get() : nullptr;
    status_ = app ? app->GetCharaStatusManager().Get() : nullptr;
    data_.Clear();

    list_mode_ = true;
    pair_ = false;
    variant_ = group_index_ = member_index_ = 0;
    chara_id_ = kHero;
    returned_ = false;
    const int32_t* w = GetSceneParam();
    if (w && w[0] != -1) {
        list_mode_ = false;
        chara_id_ = w[0];
        if (chara_id_ == kHero) pair_ = w[1] == 1;
        variant_ = std::clamp(int(w[2]), 0, chara_status::kVariants - 1);
        LoadPlayData();
    }
    const int mode = app ? app->GetSystemFlag()->GetWord(kModeWord) : 2;
    story_ = mode == 0 || mode == 1;
    sliding_ = true;
    recompute_ = page_shown_ = false;
    if (list_mode_) {
        BuildGroupList();
        // Without members the page stays empty until the right click.
        chara_id_ = members_.empty() ? -1 : members_[0][0];
        LoadPlayData();
    }
    depth_ = 0;
    choice_[0] = choice_[1] = choice_[2] = -1;
    page_ = StatPage();

    listeners_.clear();
    for (auto& level : buttons_) level.clear();
    for (auto& level : moves_) level.clear();
    BuildLevel(1, std::vector<int>(kFirstPictures, kFirstPictures + 4), kLevelX[0], 5);
    for (int a = 0; a < 2; ++a) {
        MakeButton(chara_arrows_[a], common_, a == 0 ? kArrowPrevious : kArrowNext, a == 0 ? 240 : 320, 144);
        listeners_.back()->SetType(CGUINormalButtonListener::kNormal);
        MakeButton(group_arrows_[a], common_, a == 0 ? kArrowPrevious : kArrowNext, a == 0 ? 8 : 168, 128);
        listeners_.back()->SetType(CGUINormalButtonListener::kNormal);
    }
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
}

void CScenePersonalData::OnReturn(int) {
    if (GetApp()) GetApp()->ResetInput();
}

void CScenePersonalData::MakeButton(CGUIButton& b, smart_ptr<CPlaneLoader>& set, int base, int x, int y) {
    CApp* app = GetApp();
    if (app) b.SetMouse(app->GetMouseShared());
    smart_ptr<CGUINormalButtonListener> l(new CGUINormalButtonListener);
    l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(set.Get(), false), base);
    l->SetType(CGUINormalButtonListener::kTransiter2);
    l->SetImageOffset(1);
    b.SetListener(smart_ptr<CGUIButtonEventListener>(l.Get(), false));
    b.SetXY(x, y);
    listeners_.push_back(l);
}

void CScenePersonalData::BuildLevel(int level, const std::vector<int>& pictures, int x, int step_per_item) {
    std::vector<std::unique_ptr<CGUIButton>>& buttons = buttons_[level - 1];
    std::vector<CMovePosition>& moves = moves_[level - 1];
    buttons.clear();
    moves.clear();
    moves.resize(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        buttons.push_back(std::make_unique<CGUIButton>());
        const int n = int(i);
        moves[i].x = CRootCounterS(x, x, 1);
        moves[i].y = CRootCounterS(24, 24 + 40 * n, std::max(step_per_item * n, 1));
        MakeButton(*buttons[i], kojin_, pictures[i], x, 24);
    }
}

void CScenePersonalData::LoadPlayData() {
    data_.Clear();
    const _tagCharaStatus* record = status_ && chara_id_ >= 0 ? status_->GetStatus(chara_id_, variant_) : nullptr;
    if (!record) return;
    const int32_t* block = pair_ ? record->anPairPlayData : record->anPlayData;
    std::memcpy(data_.anData, block, sizeof data_.anData);
}

void CScenePersonalData::BuildGroupList() {
    CApp* app = GetApp();
    const int mode = app ? app->GetSystemFlag()->GetWord(kModeWord) : 2;
    groups_.clear();
    members_.clear();
    if (chara_) BuildCharaGroupList(*chara_, story_, mode, groups_, members_);
}

void CScenePersonalData::PlaySe(int n) {
    if (CApp* app = GetApp()) app->GetSystemSELoader()->RequestPlay(n);
}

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
        if (int32_t* w = GetSceneParam()) {
            w[0] = chara_id_;
            w[1] = pair_ ? 1 : 0;
            w[2] = variant_;
        }
        if (GetSceneControl()) GetSceneControl()->CallSceneFast(SCENE_STATUS);
        if (app) {
            app->GetTransiter()->BackupScreen(&app->GetScreen(), 1);
            app->GetTransiter()->BeginTransition(kLeaveEffect, 16, 0, 256);
        }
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
    recompute_ = page_shown_ = true;
    return true;
}

void CScenePersonalData::AdvanceSlide(bool push) {
    if (!sliding_) return;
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
    for (int level = 0; level <= depth_ && level < 3; ++level)
        for (CMovePosition& m : moves_[level]) {
            m.x.Inc(true);
            m.y.Inc(true);
            if (m.x.value != m.x.end || m.y.value != m.y.end) moving = true;
        }
    return moving;
}

void CScenePersonalData::MoveChara(bool next) {
    if (members_.empty()) return;
    PlaySe(10);
    const std::vector<int>& list = members_[size_t(group_index_)];
    member_index_ = WrapIndex(member_index_, next, int(list.size()));
    chara_id_ = list[size_t(member_index_)];
    recompute_ = true;
    LoadPlayData();
}

void CScenePersonalData::MoveGroup(bool next) {
    if (members_.empty()) return;
    PlaySe(10);
    group_index_ = WrapIndex(group_index_, next, int(members_.size()));
    member_index_ = 0;
    chara_id_ = members_[size_t(group_index_)][0];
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
            auto* l = static_cast<CGUINormalButtonListener*>(b.GetListener().Get());
            if (!sliding_) {
                const bool chosen = choice_[level] == int(i);
                l->SetImageOffset(chosen ? 2 : b.IsHover() ? 0 : 1);
                b.SetOffset(chosen ? 8 : 0, chosen ? 8 : 0);
            }
            b.OnDraw(plane);
            if (sliding_ || !l->IsLClick()) continue;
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
    if (CDIB32* p = common_->GetPlane(32)) plane->BltNatural(p, 56, 128);
    if (!chara_) return;
    int group = -1;
    if (story_) {
        group = 10;
    } else if (list_mode_) {
        for (int a = 0; a < 2; ++a) {
            CGUIButton& b = group_arrows_[a];
            b.OnDraw(plane);
            if (b.GetListener()->IsLClick()) MoveGroup(a == 1);
        }
        if (group_index_ < int(groups_.size())) group = groups_[size_t(group_index_)];
    } else if (const _tagChara* c = chara_->GetChara(chara_id_)) {
        group = c->nGroup;
    }
    if (group >= 0)
        if (CDIB32* g = chara_->GetGroupPlane(group, 1)) plane->BltNatural(g, 48, 120);
}

void CScenePersonalData::DrawCharaFace(CPlaneBase* plane) {
    if (list_mode_ && !members_.empty()) {
        for (int a = 0; a < 2; ++a) {
            CGUIButton& b = chara_arrows_[a];
            b.OnDraw(plane);
            if (b.GetListener()->IsLClick()) MoveChara(a == 1);
        }
    }
    if (chara_ && chara_id_ >= 0) chara_->DrawFace(plane, 240, 8, chara_id_, 0, 0, variant_);
}

int CScenePersonalData::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    CApp* app = GetApp();
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    if (CDIB32* p = koumoku_->GetPlane(17)) plane->BltNatural(p, 8, 8);
    if (!IsEmptyList()) {
        AdvanceSlide(mouse && mouse->IsPushLButton());
        DrawGroupPlate(plane);
        DrawMenu(plane);
        DrawCharaFace(plane);
        if (recompute_) {
            RecalcPage();
            recompute_ = false;
        }
        if (page_shown_) DrawPage(plane);
    }
    if (mouse && mouse->IsPushRButton() && GetSceneControl() &&
        GetSceneControl()->GetRequest() != CSceneControl::kCallFast) {
        app->GetTransiter()->BackupScreen(plane, 1);
        app->GetTransiter()->BeginTransition(kLeaveEffect, 16, 0, 256);
        ReturnScene();
        returned_ = true;
    }
    return 0;
}
