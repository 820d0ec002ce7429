/*
 * Ranks how well one character gets on with the others and shows the result in a scrolling list.
 * BuildCandidates collects the pairs of character and variant once in OnInit; CalcRanking looks up
 * a value for each of them against the current character, and RankEntries sorts, ranks and cuts
 * the list. During OnDraw the arrows can change the current character, which ranks the same
 * candidates anew, or move top_, the first row shown. A change of chara_id_ must be followed by
 * CalcRanking, or the list would belong to the previous character.
 */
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

using chara_pages::Blt;

namespace {

constexpr int kSetCommon = 4, kSetJyun = 9, kSetKazu = 13, kSetKoumoku = 16, kSetSinrai = 29;
constexpr int kModeWord = 10;
constexpr int kHero = 0;
constexpr int kKazuDigit = 73, kKazuUnit = 83;
// "common" scroll buttons (normal, lit) of the sample tree.
constexpr int kArrowUp = 9, kArrowDown = 13;

}  // namespace

CSceneSinrai::CSceneSinrai() = default;
CSceneSinrai::~CSceneSinrai() = default;

void CSceneSinrai::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    koumoku_ = chara_pages::OpenSet(kSetKoumoku, true);
    common_ = chara_pages::OpenSet(kSetCommon, true);
    sinrai_ = chara_pages::OpenSet(kSetSinrai, true);
    jyun_ = chara_pages::OpenSet(kSetJyun, true);
    kazu_ = chara_pages::OpenSet(kSetKazu, true);
    listeners_.clear();
    struct {
        CGUIButton* b;
        int base, x, y;
    } const buttons[] = {{&chara_arrows_[0], chara_pages::kArrowPrevious, 88, 312},
                         {&chara_arrows_[1], chara_pages::kArrowNext, 160, 312},
                         {&group_arrows_[0], chara_pages::kArrowPrevious, 16, 408},
                         {&group_arrows_[1], chara_pages::kArrowNext, 176, 408},
                         {&scroll_[0], kArrowUp, 288, 176},
                         {&scroll_[1], kArrowDown, 288, 288}};
    for (const auto& b : buttons)
        chara_pages::MakeButton(app, listeners_, *b.b, common_, b.base, CGUINormalButtonListener::kNormal, 0, b.x, b.y);
    chara_ = app ? app->GetCharaManager().Get() : nullptr;
    status_ = app ? app->GetCharaStatusManager().Get() : nullptr;
    const int32_t* w = GetSceneParam();
    chara_id_ = w ? w[0] : 0;
    // Held to the valid variants, since it is passed on to the compatibility lookup and the face
    // drawing.
    variant_ = w ? std::clamp(int(w[1]), 0, chara_status::kVariants - 1) : 0;
    // Mode word 2 means free play, which is also assumed when there is no app.
    free_play_ = (app ? app->GetSystemFlag()->GetWord(kModeWord) : 2) == 2;
    returned_ = false;
    // The order matters: the list must exist before Find can place its cursor on the requested
    // character, and the candidates before they can be ranked.
    BuildCandidates();
    list_.Find(chara_id_);
    top_ = 0;
    CalcRanking();
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
}

void CSceneSinrai::BuildCandidates() {
    candidates_.clear();
    list_ = chara_pages::CharaList();
    if (!chara_) return;
    // Outside free play there is one member list and just variant 0. Mode 0 takes groups 10 and
    // 11, any other mode 12 and 13.
    if (!free_play_) {
        const int mode = GetApp() ? GetApp()->GetSystemFlag()->GetWord(kModeWord) : 0;
        std::vector<int> list = {kHero};
        chara_->GetGroupMembers(mode == 0 ? 10 : 12, list, true);
        chara_->GetGroupMembers(mode == 0 ? 11 : 13, list, false);
        list_.members.push_back(list);
        for (int c : list) candidates_.push_back({c, 0});
        return;
    }
    std::vector<int> all;
    chara_->GetGroups(all);
    for (int g : all) {
        // Groups come in pairs, an even number and the odd one after it: 10 brings in 11, 12
        // brings in 13. Odd numbers are skipped here because their members are fetched with the
        // even partner.
        if (g < 10 || g % 2 != 0) continue;
        std::vector<int> list;
        chara_->GetGroupMembers(g, list, true);
        chara_->GetGroupMembers(g + 1, list, true);
        if (list.empty()) continue;
        // The hero joins the first group that has members and no other, so he does not become a
        // candidate once per group.
        if (list_.Empty()) list.push_back(kHero);
        list_.members.push_back(list);
        list_.groups.push_back(g);
        for (int m : list) {
            std::map<int, bool> variants;
            chara_->GetAppendVariants(m, variants);
            // The plain form is a candidate even if the lookup does not list it. The map is
            // ordered, so variants are added in rising order, which also settles ties in the
            // ranking.
            variants[0] = true;
            for (const auto& [v, ok] : variants)
                if (ok && v >= 0 && v < chara_status::kVariants) candidates_.push_back({m, v});
        }
    }
}

void CSceneSinrai::RankEntries(std::vector<Entry>& entries) {
    // A stable sort is needed so that equal values keep candidate order and the list does not
    // reshuffle.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.value > b.value; });
    int rank = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The rank rises when the value differs from the one before: 90, 90, 80 gets 1, 1, 2.
        if (i == 0 || entries[i].value != entries[i - 1].value) ++rank;
        if (rank > kLastRank) {
            // The ninth distinct value and all after it are dropped. Ties share a rank, so more
            // than eight entries can remain.
            entries.resize(i);
            break;
        }
        entries[i].rank = rank;
    }
}

void CSceneSinrai::CalcRanking() {
    ranking_.clear();
    for (const Candidate& c : candidates_) {
        // Leaves out the character itself in the current variant; its other variants still
        // compete.
        if (c.chara == chara_id_ && c.variant == variant_) continue;
        const int value = status_ ? status_->GetCompatibility(chara_id_, variant_, c.chara, c.variant) : 0;
        ranking_.push_back({value, 0, c.chara, c.variant});
    }
    RankEntries(ranking_);
    // The new list may be shorter than the old one, so the view goes back to the top.
    top_ = 0;
}

bool CSceneSinrai::ScrollDown() {
    const int count = int(ranking_.size());
    // With 5 entries the last top is 2. The move from 0 to 1 sounds and returns true; the one from
    // 1 to 2 is made by the assignment below, without a sound and with false.
    if (top_ + 1 < count - kRows) {
        ++top_;
        PlaySe(10);
        return true;
    }
    // With fewer than three entries the difference is negative, and max keeps the top at 0.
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
    // A page opened for a special variant stays on its character, as the list knows characters but
    // not variants.
    if (list_.Empty() || variant_ != 0) return;
    PlaySe(10);
    list_.MoveMember(next);
    chara_id_ = list_.Current();
    CalcRanking();
}

void CSceneSinrai::MoveGroup(bool next) {
    if (list_.Empty() || variant_ != 0 || !free_play_) return;
    list_.MoveGroup(next);
    chara_id_ = list_.Current();
    CalcRanking();
}

std::vector<std::pair<int, int>> CSceneSinrai::ValueGlyphs(int value) {
    // Values above 100 are shown as 100. Below that, 42 gives pictures 77 and 75 at 472 and 504,
    // and 7 gives picture 80 at 504 alone.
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

void CSceneSinrai::DrawCharaFace(CPlaneBase* plane) {
    if (variant_ == 0)
        if (const int a = chara_pages::PollArrows(chara_arrows_, plane); a >= 0) MoveChara(a == 1);
    if (chara_) chara_->DrawFace(plane, 80, 176, chara_id_, 0, 0, variant_);
}

void CSceneSinrai::DrawGroupPlate(CPlaneBase* plane) {
    int group = 10;
    if (free_play_) {
        if (variant_ == 0)
            if (const int a = chara_pages::PollArrows(group_arrows_, plane); a >= 0) MoveGroup(a == 1);
        // Read after the arrows, so the plate already names the newly chosen group.
        group = list_.CurrentGroup();
    }
    chara_pages::DrawPlate(plane, common_.Get(), chara_, group, 56, 400);
}

void CSceneSinrai::DrawRanking(CPlaneBase* plane) {
    scroll_[0].OnDraw(plane);
    // Clicks are handled before the rows are drawn, so the rows below use the new top_.
    if (scroll_[0].GetListener()->IsLClick()) ScrollUp();
    scroll_[1].OnDraw(plane);
    if (scroll_[1].GetListener()->IsLClick()) ScrollDown();
    // A short list fills fewer than three rows, and an empty one draws none.
    const int rows = std::min(kRows, int(ranking_.size()) - top_);
    for (int k = 0; k < rows; ++k) {
        const Entry& e = ranking_[size_t(top_ + k)];
        const int y = 104 + 152 * k;
        Blt(plane, sinrai_.Get(), 0, 328, y - 88);
        if (chara_) chara_->DrawFace(plane, 336, y - 80, e.chara, 0, 0, e.variant);
        // Ranks start at 1 and pictures at 0. The cut at kLastRank keeps this index between 0 and
        // 7.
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
    // Drawn last because the two calls above may rank anew. A group change made there shows its
    // list at once, but the face, already drawn, follows on the next call.
    DrawRanking(plane);
    returned_ = chara_pages::LeaveOnRightClick(*this, plane);
    return 0;
}
