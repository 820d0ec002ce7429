/*
 * Turns the standings of two successive rounds into rows, paints each row once onto a plane of its
 * own and slides the planes in one after another. OnInit fills rows_, and BuildRow then paints
 * plane k and aims transiter k at it, so rows_, planes_ and transiters_ share one index. The
 * transiters are given the addresses of the planes, which therefore have to stay where they are
 * while the scene runs. OnDraw moves the rows through StepRows and reads the clicks afterwards, so
 * a click acts on the slide from the next frame on.
 */
#include "scenes/story/scene_rank.h"

#include <algorithm>

#include "frame/mouse.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/game_flag.h"
#include "game/sound_effects.h"
#include "scenes/training/chara_pages.h"
#include "sound/se_loader.h"

using chara_pages::Blt;

namespace {

constexpr int kSetJyun = 9, kSetKoumoku = 16;
// The same green as the colour key (0, 255, 0) set in BuildRow; the two have to change together.
constexpr uint32_t kKey = 0x00FF00;
constexpr int kEntering = 640;  // rows start this far right of their place
// Used as both start and end of the fade counter, so a row slides in without changing its fade.
constexpr int kFade = 255;

// The row layout of a table kind.
struct Layout {
    int background;  // "jyun" picture of the row
    int rank_x;      // the rank number at (rank_x, 16), the mark at (rank_x, mark_y)
    int mark_y;
    int marks_from;                     // marks only from this round word on
    int heading, heading_x, heading_y;  // "koumoku" heading
};
// Indexed by the table kind, single first. Marks need an earlier round to compare with: single
// rows get them from word 2 (round 1 against 0), pair rows from word 6 (round 5 against 4).
constexpr Layout kLayouts[2] = {{10, 128, 88, 2, 19, 8, 8}, {11, 240, 104, 6, 20, 216, 192}};
constexpr int kSecondFaceX = 120;
// A grid of three columns whose first cell, at (8, 8), is left free for the heading.
constexpr int kSinglePlaces[CSceneRank::kSingleRows][2] = {{216, 8},   {424, 8}, {8, 160},   {216, 160},
                                                           {424, 160}, {8, 312}, {216, 312}, {424, 312}};
constexpr int kPairPlaces[CSceneRank::kPairRows][2] = {{0, 16}, {320, 16}, {0, 320}, {320, 320}};

bool Arrived(CPlaneTransiter& t) {
    return t.GetCounterX()->current == t.GetCounterX()->end && t.GetCounterY()->current == t.GetCounterY()->end &&
           t.GetCounterFade()->current == t.GetCounterFade()->end;
}

}  // namespace

CSceneRank::CSceneRank() = default;
CSceneRank::~CSceneRank() = default;

// A smaller position is a better rank, so a move from 5 to 3 is a rise.
int CSceneRank::MovementMark(int prev, int cur) {
    if (cur < prev) return kRisen;
    if (cur > prev) return kFallen;
    return kNoMark;
}

// A value that is not found counts as last. In a list of eight, someone absent before and now at
// position 6 is therefore compared as 8 to 6 and gets the mark for a rise.
int CSceneRank::PositionOf(const std::vector<int>& list, int value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? int(list.size()) : int(it - list.begin()) + 1;
}

std::vector<int> CSceneRank::ClubList(const CGameFlagBase& save, int round) {
    std::vector<int> list;
    for (int p = 1; p <= kSingleRows; ++p) list.push_back(save.GetWord(CGameFlag::ClubStandingWord(round, p)));
    return list;
}

std::vector<int> CSceneRank::PairList(const CGameFlagBase& save, int round) {
    std::vector<int> list;
    for (int p = 1; p <= kPairRows; ++p) list.push_back(save.GetWord(CGameFlag::PairStandingWord(round, p)));
    return list;
}

void CSceneRank::OnInit() {
    CApp* app = GetApp();
    koumoku_ = chara_pages::OpenSet(kSetKoumoku, true);
    jyun_ = chara_pages::OpenSet(kSetJyun, true);
    const int32_t* w = GetSceneParam();
    // Without parameter words the kind is -1: no row is built, and the scene shows the menu
    // background until a click returns.
    kind_ = w ? w[RANK_PARAM_KIND] : -1;
    const int word = w ? w[RANK_PARAM_ROUND] : 1;
    round_ = word - 1;
    sliding_ = 0;
    skip_ = false;
    returned_ = false;
    rows_.clear();
    transiters_.clear();

    // Stands in when no game is loaded, so that the reading code below needs no null checks. It
    // has to outlive the reference save, which may be bound to it.
    CGameFlagBase none(CGameFlag::kStoryWords);
    const CGameFlagBase& save = app && app->GetCurrentFlag() ? *app->GetCurrentFlag() : none;
    if (kind_ == RANK_SINGLE) {
        const std::vector<int> cur = ClubList(save, round_);
        const std::vector<int> prev = ClubList(save, round_ - 1);
        for (int k = 0; k < kSingleRows; ++k) {
            Row r;
            r.members[0] = cur[size_t(k)];
            if (word >= kLayouts[RANK_SINGLE].marks_from)
                r.mark = MovementMark(PositionOf(prev, r.members[0]), PositionOf(cur, r.members[0]));
            rows_.push_back(r);
        }
    } else if (kind_ == RANK_PAIR) {
        const std::vector<int> cur = PairList(save, round_);
        const std::vector<int> prev = PairList(save, round_ - 1);
        for (int k = 0; k < kPairRows; ++k) {
            Row r;
            // A pair index outside the pair block (a damaged or unwritten round) shows the rank
            // alone.
            const int pair = cur[size_t(k)];
            // The standings hold pair indexes, not characters. The two members come from
            // neighbouring words, so pair 2 reads kSeatPairWord + 4 and + 5.
            if (pair >= 0 && pair < kPairs) {
                r.members[0] = save.GetWord(CGameFlag::kSeatPairWord + 2 * pair);
                r.members[1] = save.GetWord(CGameFlag::kSeatPairWord + 2 * pair + 1);
                if (word >= kLayouts[RANK_PAIR].marks_from)
                    r.mark = MovementMark(PositionOf(prev, pair), PositionOf(cur, pair));
            }
            rows_.push_back(r);
        }
    }
    // Sized once, before BuildRow works on the elements; planes_ has room for eight rows, the
    // larger of the two tables.
    transiters_.resize(rows_.size());
    for (int k = 0; k < GetRowCount(); ++k) {
        const int* place = kind_ == RANK_SINGLE ? kSinglePlaces[k] : kPairPlaces[k];
        BuildRow(k, place[0], place[1]);
    }
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
}

// Requires kind_ to be 0 or 1, since it indexes kLayouts; OnInit calls it for existing rows only,
// and other kinds have none. Without the background picture nothing is painted, but the transiter
// is still set up, so StepRows can count the row as arrived.
void CSceneRank::BuildRow(int k, int x, int y) {
    const Layout& l = kLayouts[kind_];
    CDIB32& plane = planes_[size_t(k)];
    if (CDIB32* background = jyun_->GetPlane(l.background)) {
        int w = 0, h = 0;
        background->GetSize(&w, &h);
        plane.GetSurface()->SetFillColor(kKey);
        plane.CreateSurface(w, h);
        plane.SetColorKey(0, 255, 0);
        plane.BltNatural(background, 0, 0);
        CCharaManager* chara = GetApp() ? GetApp()->GetCharaManager().Get() : nullptr;
        const Row& r = rows_[size_t(k)];
        for (int m = 0; m < 2; ++m)
            if (chara && r.members[m] >= 0) chara->DrawFace(&plane, 8 + kSecondFaceX * m, 8, r.members[m], 0, 0, 0);
        // The row index doubles as the picture number of the rank: row 0 uses "jyun" picture 0.
        Blt(&plane, jyun_.Get(), k, l.rank_x, 16);
        if (r.mark != kNoMark) Blt(&plane, jyun_.Get(), r.mark, l.rank_x, l.mark_y);
    }
    CPlaneTransiter& t = transiters_[size_t(k)];
    t.SetPlane(&plane);
    // The row starts a full screen width to the right, out of sight. The first single row travels
    // from x 856 to 216 in 10 steps, 64 pixels each. Y and fade stay constant but are set too,
    // because Arrived checks all three counters.
    t.GetCounterX()->Set(x + kEntering, x, kSlideSteps);
    t.GetCounterY()->Set(y, y, kSlideSteps);
    t.GetCounterFade()->Set(kFade, kFade, kSlideSteps);
}

void CSceneRank::DrawBackground(CPlaneBase* plane) {
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    // Guards the table lookup below against an unknown kind.
    if (kind_ != RANK_SINGLE && kind_ != RANK_PAIR) return;
    const Layout& l = kLayouts[kind_];
    Blt(plane, koumoku_.Get(), l.heading, l.heading_x, l.heading_y);
}

void CSceneRank::DrawPairPage(CPlaneBase* plane) { StepRows(plane); }

void CSceneRank::DrawSinglePage(CPlaneBase* plane) { StepRows(plane); }

// Only the row numbered sliding_ moves, and the loop ends at the first row still under way. When a
// row arrives, the next one takes its first step in the same frame. With skip_ set each row is
// finished at once, so a single call brings in all that remain and requests the sound once per
// row.
void CSceneRank::StepRows(CPlaneBase* plane) {
    CSELoader* sounds = GetApp() ? GetApp()->GetSystemSELoader() : nullptr;
    while (sliding_ >= 0 && sliding_ < GetRowCount()) {
        CPlaneTransiter& t = transiters_[size_t(sliding_)];
        t.StepForward();
        if (skip_) t.Finish();
        if (!Arrived(t)) break;
        ++sliding_;
        if (sounds) sounds->RequestPlay(se::kSelect);
    }
    // Rows still waiting are drawn as well; they sit beyond the right edge until their turn.
    for (CPlaneTransiter& t : transiters_) t.OnDraw(plane);
}

int CSceneRank::OnDraw(CPlaneBase* plane) {
    // After ReturnScene a further call must not draw or return a second time.
    if (returned_) return 0;
    DrawBackground(plane);
    if (kind_ == RANK_SINGLE)
        DrawSinglePage(plane);
    else if (kind_ == RANK_PAIR)
        DrawPairPage(plane);
    CApp* app = GetApp();
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    if (!mouse) return 0;
    const bool left = mouse->IsPushLButton(), right = mouse->IsPushRButton();
    // Keeps the left press that starts the skip from also leaving the scene in the same frame. A
    // right press leaves even while rows are sliding.
    bool finishing = false;
    if (!skip_ && sliding_ < GetRowCount() && left) {
        app->ResetInput();
        skip_ = true;
        finishing = true;
    }
    if (right || (left && !finishing)) {
        ReturnScene();
        returned_ = true;
    }
    return 0;
}
