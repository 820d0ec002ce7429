#include "scenes/training/sinrai.h"

#include <algorithm>
#include <map>

#include "frame/app_base.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/system_flag.h"
#include "graphics/scene_transiter.h"
#include "scenes/training/status.h"

namespace {

constexpr int kSetCommon = 4, kSetJyun = 9, kSetKazu = 13, kSetKoumoku = 16, kSetSinrai = 29;
constexpr int kModeWord = 10;
constexpr int kHero = 0;
constexpr int kLeaveEffect = 18;
constexpr int kKazuDigit = 73, kKazuUnit = 83;
// "common" arrow buttons (normal, lit) of the sample tree, the glyph drawn in.
constexpr int kArrowPrevious = 3, kArrowNext = 7, kArrowUp = 9, kArrowDown = 13;

}  // namespace

CSceneSinrai::CSceneSinrai() = default;
CSceneSinrai::~CSceneSinrai() = default;

void CSceneSinrai::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    smart_ptr<CPlaneLoader>* sets[5] = {&koumoku_, &common_, &sinrai_, &jyun_, &kazu_};
    const int numbers[5] = {kSetKoumoku, kSetCommon, kSetSinrai, kSetJyun, kSetKazu};
    for (int i = 0; i < 5; ++i) {
        *sets[i] = smart_ptr<CPlaneLoader>(new CPlaneLoader);
        (*sets[i])->Set(CApp::GetConfigPath(numbers[i]));
        (*sets[i])->SetColorKey(0, 255, 0);
    }
    listeners_.clear();
    MakeButton(chara_arrows_[0], kArrowPrevious, 88, 312);
    MakeButton(chara_arrows_[1], kArrowNext, 160, 312);
    MakeButton(group_arrows_[0], kArrowPrevious, 16, 408);
    MakeButton(group_arrows_[1], kArrowNext, 176, 408);
    MakeButton(scroll_[0], kArrowUp, 288, 176);
    MakeButton(scroll_[1], kArrowDown, 288, 288);
    chara_ = app ? app->GetCharaManager().Get() : nullptr;
    status_ = app ? app->GetCharaStatusManager().Get() : nullptr;
    const int32_t* w = GetSceneParam();
    chara_id_ = w ? w[0] : 0;
    variant_ = w ? std::clamp(int(w[1]), 0, chara_status::kVariants - 1) : 0;
    free_play_ = (app ? app->GetSystemFlag()->GetWord(kModeWord) : 2) == 2;
    returned_ = false;
    BuildCandidates();
    group_index_ = member_index_ = 0;
    for (size_t g = 0; g < members_.size(); ++g) {
        const auto it = std::find(members_[g].begin(), members_[g].end(), chara_id_);
        if (it == members_[g].end()) continue;
        group_index_ = int(g);
        member_index_ = int(it - members_[g].begin());
    }
    top_ = 0;
    CalcRanking();
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
}

void CSceneSinrai::MakeButton(CGUIButton& b, int base, int x, int y) {
    CApp* app = GetApp();
    if (app) b.SetMouse(app->GetMouseShared());
    smart_ptr<CGUINormalButtonListener> l(new CGUINormalButtonListener);
    l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(common_.Get(), false), base);
    l->SetType(CGUINormalButtonListener::kNormal);
    b.SetListener(smart_ptr<CGUIButtonEventListener>(l.Get(), false));
    b.SetXY(x, y);
    listeners_.push_back(l);
}

void CSceneSinrai::BuildCandidates() {
    candidates_.clear();
    groups_.clear();
    members_.clear();
    if (!chara_) return;
    if (!free_play_) {
        const int mode = GetApp() ? GetApp()->GetSystemFlag()->GetWord(kModeWord) : 0;
        std::vector<int> list = {kHero};
        chara_->GetGroupMembers(mode == 0 ? 10 : 12, list, true);
        chara_->GetGroupMembers(mode == 0 ? 11 : 13, list, false);
        members_.push_back(list);
        for (int c : list) candidates_.push_back({c, 0});
        return;
    }
    std::vector<int> all;
    chara_->GetGroups(all);
    for (int g : all) {
        if (g < 10 || g % 2 != 0) continue;
        std::vector<int> list;
        chara_->GetGroupMembers(g, list, true);
        chara_->GetGroupMembers(g + 1, list, true);
        if (list.empty()) continue;
        if (members_.empty()) list.push_back(kHero);
        members_.push_back(list);
        groups_.push_back(g);
        for (int m : list) {
            std::map<int, bool> variants;
            chara_->GetAppendVariants(m, variants);
            variants[0] = true;
            for (const auto& [v, ok] : variants)
                if (ok && v >= 0 && v < chara_status::kVariants) candidates_.push_back({m, v});
        }
    }
}

void CSceneSinrai::RankEntries(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.value > b.value; });
    int rank = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i == 0 || entries[i].value != entries[i - 1].value) ++rank;
        if (rank > kLastRank) {
            entries.resize(i);
            break;
        }
        entries[i].rank = rank;
    }
}

void CSceneSinrai::CalcRanking() {
    ranking_.clear();
    for (const Candidate& c : candidates_) {
        if (c.chara == chara_id_ && c.variant == variant_) continue;
        const int value = status_ ? status_->GetCompatibility(chara_id_, variant_, c.chara, c.variant) : 0;
        ranking_.push_back({value, 0, c.chara, c.variant});
    }
    RankEntries(ranking_);
    top_ = 0;
}

bool CSceneSinrai::ScrollDown() {
    const int count = int(ranking_.size());
    if (top_ + 1 < count - kRows) {
        ++top_;
        PlaySe(10);
        return true;
    }
    top_ = std::max(count - kRows, 0);
    return false;
}

bool CSceneSinrai::ScrollUp() {
    if (top_ - 1 >= 0) {
        --top_;
        PlaySe(10);
        return true;
    }
    top_ = 0;
    return false;
}

void CSceneSinrai::MoveChara(bool next) {
    if (members_.empty() || variant_ != 0) return;
    PlaySe(10);
    const std::vector<int>& list = members_[size_t(group_index_)];
    member_index_ = WrapIndex(member_index_, next, int(list.size()));
    chara_id_ = list[size_t(member_index_)];
    CalcRanking();
}

void CSceneSinrai::MoveGroup(bool next) {
    if (members_.empty() || variant_ != 0 || !free_play_) return;
    group_index_ = WrapIndex(group_index_, next, int(members_.size()));
    member_index_ = 0;
    chara_id_ = members_[size_t(group_index_)][0];
    CalcRanking();
}

std::vector<std::pair<int, int>> CSceneSinrai::ValueGlyphs(int value) {
    if (value >= 100) return {{kKazuDigit + 1, 440}, {kKazuDigit, 472}, {kKazuDigit, 504}};
    value = std::max(value, 0);
    std::vector<std::pair<int, int>> out;
    if (value >= 10) out.push_back({kKazuDigit + value / 10, 472});
    out.push_back({kKazuDigit + value % 10, 504});
    return out;
}

void CSceneSinrai::PlaySe(int n) {
    if (CApp* app = GetApp()) app->GetSystemSELoader()->RequestPlay(n);
}

void CSceneSinrai::Blt(CPlaneBase* plane, CPlaneLoader* set, int n, int x, int y) {
    if (!set) return;
    if (CDIB32* p = set->GetPlane(n)) plane->BltNatural(p, x, y);
}

void CSceneSinrai::DrawCharaFace(CPlaneBase* plane) {
    if (variant_ == 0) {
        for (int a = 0; a < 2; ++a) {
            chara_arrows_[a].OnDraw(plane);
            if (chara_arrows_[a].GetListener()->IsLClick()) MoveChara(a == 1);
        }
    }
    if (chara_) chara_->DrawFace(plane, 80, 176, chara_id_, 0, 0, variant_);
}

void CSceneSinrai::DrawGroupPlate(CPlaneBase* plane) {
    int group = 10;
    if (free_play_) {
        if (variant_ == 0) {
            for (int a = 0; a < 2; ++a) {
                group_arrows_[a].OnDraw(plane);
                if (group_arrows_[a].GetListener()->IsLClick()) MoveGroup(a == 1);
            }
        }
        group = group_index_ < int(groups_.size()) ? groups_[size_t(group_index_)] : -1;
    }
    Blt(plane, common_.Get(), 32, 64, 408);
    if (chara_ && group >= 0)
        if (CDIB32* g = chara_->GetGroupPlane(group, 1)) plane->BltNatural(g, 56, 400);
}

void CSceneSinrai::DrawRanking(CPlaneBase* plane) {
    scroll_[0].OnDraw(plane);
    if (scroll_[0].GetListener()->IsLClick()) ScrollUp();
    scroll_[1].OnDraw(plane);
    if (scroll_[1].GetListener()->IsLClick()) ScrollDown();
    const int rows = std::min(kRows, int(ranking_.size()) - top_);
    for (int k = 0; k < rows; ++k) {
        const Entry& e = ranking_[size_t(top_ + k)];
        const int y = 104 + 152 * k;
        Blt(plane, sinrai_.Get(), 0, 328, y - 88);
        if (chara_) chara_->DrawFace(plane, 336, y - 80, e.chara, 0, 0, e.variant);
        Blt(plane, jyun_.Get(), e.rank - 1, 456, y - 80);
        for (const auto& [picture, x] : ValueGlyphs(e.value)) Blt(plane, kazu_.Get(), picture, x, y);
        Blt(plane, kazu_.Get(), kKazuUnit, 536, y);
    }
}

int CSceneSinrai::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    Blt(plane, koumoku_.Get(), 18, 8, 8);
    DrawCharaFace(plane);
    DrawGroupPlate(plane);
    DrawRanking(plane);
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    if (mouse && mouse->IsPushRButton()) {
        app->GetTransiter()->BackupScreen(plane, 1);
        app->GetTransiter()->BeginTransition(kLeaveEffect, 16, 0, 256);
        ReturnScene();
        returned_ = true;
    }
    return 0;
}
