/*
 * Shows the status page of one character, or of a list the player can step through. chara_id_
 * decides the page: the hero has titles only, other characters also have yaku slots and style
 * gauges, and a negative number leaves an empty page. LoadChara fills record_ and skill_ for
 * chara_id_ and must run after each change of it, because the drawing methods read those two and
 * do not check whom they belong to. OnDraw draws and handles the clicks in one pass.
 */
#include "scenes/training/status.h"

#include <algorithm>

#include "frame/app_base.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_skill.h"
#include "game/chara_status.h"
#include "game/system_flag.h"
#include "graphics/scene_transiter.h"
#include "scenes/table/majan_table.h"

using chara_pages::Blt;

namespace {

// Interface sets.
constexpr int kSetCommon = 4, kSetKazu = 13, kSetKoumoku = 16, kSetStatus = 31, kSetTaikai = 32, kSetStatusYaku = 37;
constexpr int kHero = 0;
// Three pictures for each of the four gauges: its label, its left end and its right end. Gauge k
// uses entries 3k to 3k + 2; the last two gauges share their end pictures.
constexpr int kRows[12] = {10, 14, 15, 11, 16, 17, 12, 18, 19, 13, 18, 19};
// Places for the hero's titles in the order they are listed, not by tournament number: one in the
// middle on top, then four rows of two.
constexpr int kHeroSlots[9][2] = {{216, 216}, {88, 256}, {344, 256}, {88, 296}, {344, 296},
                                  {88, 336},  {344, 336}, {88, 376}, {344, 376}};
constexpr int kNoTitle = 29;


}  // namespace

// Turns a yaku id into its picture number in the status set. Ids outside 0 to 50 pass unchanged,
// and 21 has a fixed picture here instead of the one YakuPicture gives.
int CLoadCacheListenerYakuS::Translate(int id) {
    if (id < 0 || id > 50) return id;
    return id == 21 ? 15 : YakuPicture(id);
}

CSceneStatus::CSceneStatus() = default;
CSceneStatus::~CSceneStatus() = default;

void CSceneStatus::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    koumoku_ = chara_pages::OpenSet(kSetKoumoku, false);
    common_ = chara_pages::OpenSet(kSetCommon, true);
    status_set_ = chara_pages::OpenSet(kSetStatus, true);
    yaku_ = chara_pages::OpenSet(kSetStatusYaku, true);
    kazu_ = chara_pages::OpenSet(kSetKazu, true);
    taikai_ = chara_pages::OpenSet(kSetTaikai, true);
    // With this listener DrawYakuSlots can ask the set for a yaku id and get the translated
    // picture.
    yaku_->SetListener(smart_ptr<CLoadCacheListener>(new CLoadCacheListenerYakuS));
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
    chara_ = app ? app->GetCharaManager().Get() : nullptr;
    status_ = app ? app->GetCharaStatusManager().Get() : nullptr;
    // LoadChara assigns through this pointer, so the object has to exist before the first call.
    skill_.reset(new CCharaSkill);

    const chara_pages::Request request = chara_pages::ReadRequest(GetSceneParam());
    list_mode_ = request.list_mode;
    chara_id_ = request.chara;
    // Fixed for the life of the page and used for the button positions. A page opened as a list
    // keeps the normal layout.
    hero_ = !list_mode_ && chara_id_ == kHero;
    tab_ = request.hero_second ? 1 : 0;
    variant_ = request.variant;
    returned_ = false;
    story_ = chara_pages::IsStoryMode(chara_pages::GameMode(app));
    if (list_mode_) {
        BuildGroupList();
        // A list without members shows an empty page until the right click.
        chara_id_ = list_.Current();
    }
    // Must wait until list mode has replaced the requested character with the current one of the
    // list.
    LoadChara();

    listeners_.clear();
    const int type = CGUINormalButtonListener::kTransiter2, arrow = CGUINormalButtonListener::kNormal;
    // The hero page has its tab buttons under the face.
    chara_pages::MakeButton(app, listeners_, tabs_[0], status_set_, 30, type, 1, hero_ ? 363 : 555, hero_ ? 160 : 96);
    chara_pages::MakeButton(app, listeners_, tabs_[1], status_set_, 32, type, 0, hero_ ? 363 : 555, hero_ ? 184 : 120);
    for (int a = 0; a < 2; ++a) {
        const int base = a == 0 ? chara_pages::kArrowPrevious : chara_pages::kArrowNext;
        chara_pages::MakeButton(app, listeners_, group_arrows_[a], common_, base, arrow, 0, a == 0 ? 416 : 576, 40);
        chara_pages::MakeButton(app, listeners_, chara_arrows_[a], common_, base, arrow, 0, a == 0 ? 240 : 320, 144);
    }
}

void CSceneStatus::OnReturn(int) {
    if (GetApp()) GetApp()->ResetInput();
}

void CSceneStatus::BuildGroupList() { list_ = chara_pages::GroupList(GetApp(), chara_, story_); }

void CSceneStatus::LoadChara() {
    // An empty list leaves a negative id, which is not looked up and has no record.
    record_ = status_ && chara_id_ >= 0 ? status_->GetStatus(chara_id_, variant_) : nullptr;
    *skill_ = CCharaSkill();
    // The hero has no skill file to load; his page works from the record alone and skill_ stays
    // blank.
    if (chara_id_ <= kHero || !chara_) return;
    // A result other than 0 is a failure, and the reset discards anything a broken load may have
    // filled in.
    if (skill_->Load(chara_->GetSkillFileName(chara_id_, false)) != 0) *skill_ = CCharaSkill();
    // A character without a record shows its values without growth.
    _tagGrowth growth = record_ ? record_->growth : _tagGrowth();
    // The growth passed is a local copy, so this call cannot change the cached record.
    skill_->ApplyGrowth(&growth, record_ ? record_->nBonusDirection : 0);
}

// Experience still missing for the next level, or -1 from level 10 on, where there is none. A
// threshold of 30 with 12 points gives 18; with 35 points it gives 0, not a negative number.
// Negative levels use the first threshold.
int CSceneStatus::PointsToNext(int level, int experience) {
    if (level >= 10) return -1;
    return std::max(kThresholds[std::max(level, 0)] - experience, 0);
}

int CSceneStatus::GetKnowledge() const {
    // Other characters take their knowledge from skill_ after growth was applied, the hero
    // straight from his record. Both are limited to the two digits that can be drawn.
    if (chara_id_ > kHero) return std::clamp(int(chara_skill::Growth(*skill_).nKnowledge), 0, 99);
    return record_ ? std::clamp(int(record_->growth.nKnowledge), 0, 99) : 0;
}

int CSceneStatus::GetPointsToNext() const {
    return PointsToNext(GetKnowledge(), record_ ? record_->growth.nExperience : 0);
}

std::vector<int> CSceneStatus::GetTitles(int tab) const {
    std::vector<int> out;
    if (!record_) return out;
    // Wins are stored in pairs, one entry per tab: tournament 3 has index 6 for the first tab and
    // 7 for the second. A count other than 0 earns the title once.
    for (int t = 0; t < kTournaments; ++t)
        if (record_->anWin[2 * t + (tab & 1)] != 0) out.push_back(t);
    return out;
}

std::vector<int> CSceneStatus::GetShownYaku() const {
    std::vector<int> out;
    // A negative strategy is an unused slot. Skipping it closes the gap, so the result can be
    // shorter than three and its index is not the slot number.
    for (int i = 0; i < 3; ++i)
        if (chara_skill::Strategy(*skill_, i) >= 0) out.push_back(chara_skill::Strategy(*skill_, i));
    return out;
}

std::vector<int> CSceneStatus::DrawnYaku(const std::vector<int>& ids, int pictures) {
    std::vector<int> out;
    for (int id : ids) {
        // The picture number is used for the range test alone. The ids are returned untranslated,
        // because the set's listener translates them when they are drawn.
        const int picture = CLoadCacheListenerYakuS::Translate(id);
        if (id >= 0 && picture >= 0 && picture < pictures) out.push_back(id);
    }
    return out;
}

void CSceneStatus::SetTab(int tab) {
    // Clicking the tab already shown does nothing and makes no sound.
    if ((tab & 1) == tab_) return;
    tab_ = tab & 1;
    PlaySe(8);
}

void CSceneStatus::MoveGroup(bool next) {
    if (list_.Empty()) return;
    PlaySe(10);
    list_.MoveGroup(next);
    chara_id_ = list_.Current();
    // The record and skill still belong to the previous character until this call.
    LoadChara();
}

void CSceneStatus::MoveChara(bool next) {
    if (list_.Empty()) return;
    PlaySe(10);
    list_.MoveMember(next);
    chara_id_ = list_.Current();
    LoadChara();
}

void CSceneStatus::PlaySe(int n) {
    if (CApp* app = GetApp()) app->GetSystemSELoader()->RequestPlay(n);
}

void CSceneStatus::DrawDigits(CPlaneBase* plane, int value, int x_tens, int x_ones, int y) {
    value = std::clamp(value, 0, 99);
    // Below 10 the tens place stays empty: 7 draws one digit, 42 draws two.
    if (value >= 10) Blt(plane, kazu_.Get(), value / 10, x_tens, y);
    Blt(plane, kazu_.Get(), value % 10, x_ones, y);
}

int CSceneStatus::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    Blt(plane, koumoku_.Get(), 17, 8, 8);
    if (chara_id_ == kHero) {
        DrawHeroPage(plane);
    } else if (chara_id_ > kHero) {
        DrawYakuSlots(plane);
        DrawAbilities(plane);
        DrawTitles(plane);
        DrawGroupPlate(plane);
        // The plate and face poll their arrows after the other panels are drawn, so a click there
        // changes the panels' values on the next call.
        DrawCharaFace(plane);
    } else {
        DrawGroupPlate(plane);
    }
    returned_ = chara_pages::LeaveOnRightClick(*this, plane);
    return 0;
}

void CSceneStatus::DrawYakuSlots(CPlaneBase* plane) {
    CPlaneLoader* s = status_set_.Get();
    Blt(plane, s, 34, 8, 144);
    Blt(plane, s, 35, 8, 184);
    Blt(plane, s, 36, 8, 216);
    Blt(plane, s, 37, 8, 248);
    // The skill's first number is how many slots are open. With 2, the first two rows get picture
    // 38 and the third gets 57.
    const int slots = chara_skill::FileInt(*skill_, 0);
    for (int i = 0; i < 3; ++i) Blt(plane, s, i < slots ? 38 : 57, 72, 184 + 32 * i);
    const std::vector<int> yaku = DrawnYaku(GetShownYaku(), yaku_->GetCount());
    for (size_t m = 0; m < yaku.size(); ++m) Blt(plane, yaku_.Get(), yaku[m], 72, 184 + 32 * int(m));
}

void CSceneStatus::DrawAbilities(CPlaneBase* plane) {
    CPlaneLoader* s = status_set_.Get();
    Blt(plane, s, 25, 8, 288);
    Blt(plane, s, 20, 256, 296);
    const int level = GetKnowledge();
    DrawDigits(plane, level, 364, 376, 301);
    // At level 10 there is no next level, and the panel with the missing points is left out.
    if (level < 10) {
        Blt(plane, s, 51, 296, 248);
        DrawDigits(plane, GetPointsToNext(), 322, 334, 268);
    }
    CDIB32* bar = s->GetPlane(26);
    int bw = 0, bh = 0;
    // The full width of the bar picture stands for 100 points and scales the positions below.
    if (bar) bar->GetSize(&bw, &bh);
    for (int k = 0; k < 4; ++k) {
        const int y = 328 + 32 * k;
        Blt(plane, s, kRows[3 * k], 8, y);
        Blt(plane, s, kRows[3 * k + 1], 96, y);
        Blt(plane, s, kRows[3 * k + 2], 340, y);
        Blt(plane, s, 24, 131, y);
        // The bar covers base minus lower room to base plus upper room. With bw = 200, base 50,
        // rooms 20 and 30 and delta 10, a piece 100 wide is drawn at 131 + 60 = 191. The base mark
        // goes to 127 + 100 = 227 and the current mark to 127 + 120 = 247.
        const int b = chara_skill::Base(*skill_, k + 1), lo = chara_skill::LowerRoom(*skill_, k + 1),
                  hi = chara_skill::UpperRoom(*skill_, k + 1), d = chara_skill::Delta(*skill_, k + 1);
        if (bar) {
            const Rect src{0, 0, std::clamp((lo + hi) * bw / 100, 0, bw), bh};
            // When both rooms are 0 the piece has no width and nothing is drawn.
            if (src.right > 0) plane->BltNatural(bar, 131 + (b - lo) * bw / 100, y, &src);
        }
        Blt(plane, s, 22, 127 + b * bw / 100, y + 4);
        Blt(plane, s, 21, 127 + (b + d) * bw / 100, y + 4);
    }
}

void CSceneStatus::DrawTabs(CPlaneBase* plane) {
    // The current tab shows its "on" picture (offset 1).
    for (int i = 0; i < 2; ++i) {
        auto* l = static_cast<CGUINormalButtonListener*>(tabs_[i].GetListener().Get());
        // Set before drawing, so the button shows the tab that was current when its turn came.
        l->SetImageOffset(i == tab_ ? 1 : 0);
        tabs_[i].OnDraw(plane);
        if (l->IsLClick()) SetTab(i);
    }
}

void CSceneStatus::DrawTitles(CPlaneBase* plane) {
    Blt(plane, status_set_.Get(), 29, 408, 96);
    // Runs before the titles are fetched, so a click on a tab changes the list below in the same
    // call.
    DrawTabs(plane);
    const std::vector<int> titles = GetTitles(tab_);
    // Titles fill the rows from the top and the rest show the empty plate. Tournament t uses
    // picture 1 + 3t, so tournament 4 is picture 13.
    for (int row = 0; row < kTournaments; ++row)
        Blt(plane, taikai_.Get(), row < int(titles.size()) ? 1 + 3 * titles[size_t(row)] : kNoTitle, 408,
            148 + 36 * row);
}

void CSceneStatus::DrawGroupPlate(CPlaneBase* plane) {
    // Groups can be changed in list mode outside the story; elsewhere the arrows are neither drawn
    // nor polled.
    if (!story_ && list_mode_)
        if (const int a = chara_pages::PollArrows(group_arrows_, plane); a >= 0) MoveGroup(a == 1);
    chara_pages::DrawPlate(plane, common_.Get(), chara_,
                           chara_pages::PlateGroup(chara_, story_, list_mode_, list_, chara_id_), 456, 32);
}

void CSceneStatus::DrawCharaFace(CPlaneBase* plane) {
    // A page opened for a single character has no arrows, and neither does an empty list.
    if (list_mode_ && !list_.Empty())
        if (const int a = chara_pages::PollArrows(chara_arrows_, plane); a >= 0) MoveChara(a == 1);
    if (chara_) chara_->DrawFace(plane, 240, 8, chara_id_, 0, 0, variant_);
}

void CSceneStatus::DrawHeroPage(CPlaneBase* plane) {
    if (chara_) chara_->DrawFace(plane, 240, 8, kHero, 0, 0, variant_);
    Blt(plane, status_set_.Get(), 29, 216, 160);
    DrawTabs(plane);
    const std::vector<int> titles = GetTitles(tab_);
    // Works like the rows in DrawTitles, but the n-th title goes to the n-th place of kHeroSlots,
    // so the first one won takes the middle.
    for (int i = 0; i < kTournaments; ++i)
        Blt(plane, taikai_.Get(), i < int(titles.size()) ? 1 + 3 * titles[size_t(i)] : kNoTitle, kHeroSlots[i][0],
            kHeroSlots[i][1]);
}
