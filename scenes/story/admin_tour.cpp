/*
 * Runs free play as a state machine over a nested scene control: the child scenes leave a state
 * number in the shared scene parameters, and RunState sends it to the matching handler. Handlers
 * keep their place in step_, start a child scene or talk, return, and carry on from the next step
 * when called again. The tournament path picks a kind and players, draws opponents, seats four,
 * then records wins in both the character status and the system flag. Setting the state parameter
 * to a value without a handler brings the free-play menu back.
 */
#include "scenes/story/admin_tour.h"

#include <algorithm>

#include "frame/app_base.h"
#include "frame/rand.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/chara_talk.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/tour_flag.h"
#include "platform/clock.h"
#include "scenes/story/admin_menu.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_talk.h"
#include "scenes/table/taikyoku.h"
#include "scenes/training/select_chara.h"

namespace {

// Child states that show the free-play menu.
constexpr int kFreePlayMenu = 10;
// The three kAfter values and kFreePlayMenu match no FREE_ value, so RunState sends them to its
// default branch, which shows the menu. A new FREE_ state must not reuse one of them.
constexpr int kAfterTournament = 99;
constexpr int kAfterQuiz = 100;
constexpr int kAfterCoaching = 999;
constexpr int kTournaments = CSystemFlag::kTournaments;
constexpr int kHero = 0;
// The caption of the matches: free play (kind 2) with the picture of the coaching or the free match.
constexpr int kFreePlayCaption = 2;
constexpr int kCoachingCaption = 15;
constexpr int kFreeMatchCaption = 16;
// Words 1 and 2 the free-play caption shows.
constexpr int kCaptionMonth = 9;
constexpr int kCaptionWeek = 1;
// A free match seats the chosen four.
constexpr int kFreeMatchPlaces = 4;

// The last literal is split before B because a hex escape takes in every hex digit that follows;
// unsplit, B would become part of the escape.
const char* const kTooFewOpponents =
    "\x91\xE5\x89\xEF\x82\xC9\x8Fo\x8F\xEA\x82\xC5\x82\xAB\x82\xE9\x91\xCE\x90\xED\x91\x8A\x8E\xE8\x82\xAA\x91\xAB"
    "\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81""B";  // 大会に出場できる対戦相手が足りません。

}  // namespace

// Returns the candidates in group order, so callers that need a random pick shuffle the result. An
// empty result is possible, and RunTour checks the size before it indexes.
std::vector<int> CSceneAdminTour::FindOpponents(const CCharaManager& chara, const std::vector<int>& chosen) {
    std::vector<int> excluded = chosen;
    // A positive nValue1 names one more character to leave out: if 5 is chosen and its nValue1 is
    // 12, both 5 and 12 are barred. The loop runs over chosen rather than excluded, because
    // push_back on the list being walked could invalidate the iterators.
    for (int c : chosen)
        if (const _tagChara* e = chara.GetChara(c); e && e->nValue1 > 0) excluded.push_back(e->nValue1);
    std::vector<int> groups, out;
    chara.GetGroups(groups);
    for (int g : groups) {
        if (g <= 10) continue;
        std::vector<int> members;
        chara.GetGroupMembers(g, members, false);
        for (int m : members) {
            if (std::find(excluded.begin(), excluded.end(), m) != excluded.end()) continue;
            const _tagChara* e = chara.GetChara(m);
            if (!e) continue;
            if (e->nKind == 0 || chara.IsCharaEnabled(m)) out.push_back(m);
        }
    }
    return out;
}

void CSceneAdminTour::Shuffle(std::vector<int>& list, uint32_t seed) {
    CRand rand;
    rand.SetSeed(seed);
    const int n = int(list.size());
    // Each pass fixes entry i and draws from what is left, so entries are moved but never lost or
    // doubled. With four entries, i = 1 and a draw of 7, 7 % 3 = 1 swaps entries 1 and 2. Lists of
    // zero or one entry skip the loop, so the modulus is never zero.
    for (int i = 0; i + 1 < n; ++i) std::swap(list[size_t(i)], list[size_t(i) + size_t(rand.GetRand() % uint32_t(n - i))]);
}

CSceneAdminTour::CSceneAdminTour() = default;

CSystemFlag* CSceneAdminTour::GetSystemFlag() { return sys_; }

// Without an app, nothing is set up and sys_ stays null. sys_ has to be fetched before the name
// code and hero name are copied from it to the character manager.
void CSceneAdminTour::OnInit() {
    CApp* app = GetApp();
    if (!app) return;
    app->ResetInput();
    sys_ = app->GetSystemFlag();
    SetUpFreePlay(app);
    if (CCharaManager* chara = app->GetCharaManager().Get()) {
        chara->SetNameCode(sys_->name_code);
        chara->SetHeroName(sys_->hero_name);
        chara->UpdateNamePlate();
    }
    if (CBGChanger* bg = app->GetBGChanger()) bg->group_list = FreePlayBackgroundGroups(*tour_);
    // The nested control uses the outer control's scene factory, so child scenes are made by the
    // same factory as the outer ones.
    child_.reset(new CSceneControl(app->GetSceneControl()->GetSceneFactory()));
    ShowFreePlayMenu();
    // -1 matches no FREE_ value, and entry_ marks the next state as freshly entered.
    state_ = -1;
    step_ = 0;
    entry_ = true;
}

void CSceneAdminTour::ShowFreePlayMenu() { ShowMenu(MENUPAGE_FREEPLAY, 0); }

// Does nothing while sys_ is unset or when scenario_ is negative, so a negative number is never
// passed on as a scenario to mark.
void CSceneAdminTour::MarkScenarioSeen() {
    if (sys_ && scenario_ >= 0) sys_->SetScenarioSeen(scenario_);
}

int CSceneAdminTour::OnDraw(CPlaneBase* plane) {
    DriveStates(plane, 32);
    return 0;
}

void CSceneAdminTour::RunState(CPlaneBase*) {
    switch (state_) {
    case FREE_TOURNAMENT: RunTour(); break;
    case FREE_LESSONS: RunLessons(); break;
    case FREE_MATCH: RunFreeMatch(); break;
    case FREE_DATA: ShowData(); break;
    case FREE_REPLAY: ShowReplay(); break;
    case FREE_BACK: ReturnToModeMenu(); break;
    default: ShowFreePlayMenu(); break;
    }
}

// Counts tournaments won by one character, with slot 0 for singles and slot 1 for pairs. anWin
// interleaves the two: tournament 3 uses entry 6 for singles and entry 7 for pairs. A character
// without a status counts as zero wins.
int CSceneAdminTour::CountWins(int chara, int slot) const {
    _tagCharaStatus* r = status_.Get() ? status_->GetStatus(chara, 0) : nullptr;
    if (!r) return 0;
    int n = 0;
    for (int t = 0; t < kTournaments; ++t)
        if (r->anWin[2 * t + slot] != 0) ++n;
    return n;
}

// Counts the nonzero words in a run of kTournaments words starting at first; RunTour passes the
// start of the singles or the pairs run.
int CSceneAdminTour::CountSystemWords(int first) const {
    int n = 0;
    for (int t = 0; t < kTournaments; ++t)
        if (sys_->GetWord(first + t) != 0) ++n;
    return n;
}

// Called again after each child scene ends. A return waits for that scene, while a break from the
// switch goes round the loop and runs the next step in the same call. Steps 0 to 4 are shared, 10
// to 12 follow a singles match, 20 to 22 a pairs match, and 99 ends through the default branch.
void CSceneAdminTour::RunTour() {
    int32_t* w = child_->GetSceneParam();
    bool first_menu = TakeEntry();
    if (first_menu) {
        kind_ = -1;
        tournament_ = -1;
    } else if (TakeCancel()) {
        // After a cancel, a step below -1 leaves for the free-play menu, -1 or 0 reopens the kind
        // menu, and a positive step runs as usual in the switch below.
        if (step_ < -1) {
            w[PARAM_STATE] = kFreePlayMenu;
            return;
        }
        if (step_ <= 0) first_menu = true;
    }
    if (first_menu) {
        step_ = 0;
        ShowMenu(MENUPAGE_TOURKIND, 1);
        return;
    }
    CApp* app = GetApp();
    CCharaManager* chara = app ? app->GetCharaManager().Get() : nullptr;
    // Taken from kind_ once per call. Step 0 changes kind_ but returns at once, so no later step
    // works with the old value.
    const bool pairs = kind_ == 1;
    for (;;) {
        switch (step_) {
        case 0:
            kind_ = w[MENU_PARAM_CHOICE] == 1 ? 1 : 0;
            SelectPartner(0, 2, kind_ == 0 ? 1 : 2, 1);
            step_ = 1;
            return;
        case 1: {
            // The choice is copied out because step 3 resets the seats in sys_, yet still needs
            // the chosen players to fill them, and the result steps compare against them.
            tour_seats_[0] = sys_->seats[0];
            tour_seats_[1] = pairs ? sys_->seats[1] : _tagSeat();
            // Too small a cast for the tournament: say so instead of reading past the list.
            std::vector<int> chosen = {tour_seats_[0].chara};
            if (pairs) chosen.push_back(tour_seats_[1].chara);
            // Four places less the chosen players: one player needs three opponents, a pair needs
            // two.
            const size_t need = pairs ? 2 : 3;
            if (!chara || FindOpponents(*chara, chosen).size() < need) {
                ShowMessageBox("Error", kTooFewOpponents);
                w[PARAM_STATE] = kFreePlayMenu;
                return;
            }
            w[TOUR_PARAM_KIND] = kind_;
            ChildJump(SCENE_SELECTTOUR);
            step_ = 2;
            return;
        }
        case 2:
            tournament_ = sys_->tournament;
            w[TELOP_PARAM_KIND] = TELOP_TOURNAMENT;
            w[TELOP_PARAM_DETAIL] = sys_->rule_preset;
            ChildJump(SCENE_TELOP);
            step_ = 3;
            return;
        case 3: {
            std::vector<int> chosen = {tour_seats_[0].chara};
            if (pairs) chosen.push_back(tour_seats_[1].chara);
            std::vector<int> opponents = chara ? FindOpponents(*chara, chosen) : std::vector<int>();
            Shuffle(opponents, app ? app->NewSeed() : platform::TickMs());
            const size_t need = pairs ? 2 : 3;
            if (opponents.size() < need) {
                ShowMessageBox("Error", kTooFewOpponents);
                w[PARAM_STATE] = kFreePlayMenu;
                return;
            }
            sys_->ResetSeats();
            // Fills seat k from the saved choice or from a fresh seat, then overwrites the fields
            // that depend on the place. Partners sit opposite: (k + 2) % 4 pairs 0 with 2 and 1
            // with 3, which is why the second chosen player goes to seat 2. In singles the partner
            // is -1.
            auto put = [&](int k, int c, bool own) {
                _tagSeat& s = sys_->seats[k];
                s = own ? (k == 0 ? tour_seats_[0] : tour_seats_[1]) : SeatOf(c, 0);
                s.used = 1;
                s.chara = c;
                s.variant = 0;
                s.seat_no = k;
                s.alt_skill = own ? 0 : 1;
                s.pair = pairs ? 1 : 0;
                s.partner = pairs ? (k + 2) % 4 : -1;
            };
            if (!pairs) {
                put(0, tour_seats_[0].chara, true);
                for (int k = 1; k < 4; ++k) put(k, opponents[size_t(k - 1)], false);
            } else {
                put(0, tour_seats_[0].chara, true);
                put(2, tour_seats_[1].chara, true);
                put(1, opponents[0], false);
                put(3, opponents[1], false);
            }
            OpenMatch(kind_, tour_seats_[0].chara == kHero ? 1 : 0, TABLE_MODE_TOURNAMENT, kFreePlayCaption,
                       sys_->rule_preset);
            step_ = 4;
            return;
        }
        case 4: step_ = pairs ? 20 : 10; break;
        case 10: {
            // The first entry after sorting is taken as the winner, so the sort must come before
            // the comparison.
            std::sort(sys_->results, sys_->results + 4);
            const bool won = sys_->results[0].chara == tour_seats_[0].chara;
            // The next step is stored before Talk, so the flow resumes there whether Talk returns
            // true and waits or returns false and the loop goes straight on.
            step_ = won ? 11 : 99;
            if (Talk(&tour_seats_[0], 1, 0, won ? 27 : 28, 0, -1)) return;
            break;
        }
        case 11: {
            step_ = 12;
            // Keeps the index within the win table: an unset -1 becomes 0.
            const int t = std::clamp(tournament_, 0, kTournaments - 1);
            const int before = CountWins(tour_seats_[0].chara, 0);
            if (_tagCharaStatus* r = status_->GetStatus(tour_seats_[0].chara, 0)) {
                r->anWin[2 * t] = 1;
                status_->SaveStatus(r);
            }
            // Only the win that lifts the count from 8 to 9 triggers the talk. Winning a
            // tournament again leaves the count unchanged, so the talk does not repeat.
            if (before == 8 && CountWins(tour_seats_[0].chara, 0) == 9 && Talk(&tour_seats_[0], 1, 0, 29, 0, -1)) return;
            break;
        }
        case 12: {
            step_ = 99;
            const int t = std::clamp(tournament_, 0, kTournaments - 1);
            // Counted before the word is set, for the same 8 to 9 test. These words are kept in
            // the system flag apart from any character, so wins by different characters add up
            // here.
            const int before = CountSystemWords(CSystemFlag::kWonSingleWord);
            sys_->SetWord(CSystemFlag::kWonSingleWord + t, 1);
            if (before == 8 && CountSystemWords(CSystemFlag::kWonSingleWord) == 9) {
                PlayScenario(kScenarioAllSingles, 0, 0);
                return;
            }
            break;
        }
        case 20: {
            std::sort(sys_->results, sys_->results + 4);
            const int head = sys_->results[0].chara;
            // Either partner in first place wins the tournament for the pair.
            const bool won = head == tour_seats_[0].chara || head == tour_seats_[1].chara;
            step_ = won ? 21 : 99;
            if (Talk(tour_seats_, 2, 1, won ? 32 : 33, 1, 1)) return;
            break;
        }
        case 21: {
            step_ = 22;
            const int t = std::clamp(tournament_, 0, kTournaments - 1);
            // Both counts are read before either status changes, so each partner's 8 to 9 step is
            // judged separately. If both complete the set together, one talk covers them.
            const int before0 = CountWins(tour_seats_[0].chara, 1), before1 = CountWins(tour_seats_[1].chara, 1);
            for (int i = 0; i < 2; ++i)
                if (_tagCharaStatus* r = status_->GetStatus(tour_seats_[i].chara, 0)) {
                    r->anWin[2 * t + 1] = 1;
                    status_->SaveStatus(r);
                }
            const bool first = before0 == 8 && CountWins(tour_seats_[0].chara, 1) == 9;
            const bool second = before1 == 8 && CountWins(tour_seats_[1].chara, 1) == 9;
            if ((first || second) && Talk(tour_seats_, 2, 1, 34, 1, 1)) return;
            break;
        }
        case 22: {
            step_ = 99;
            const int t = std::clamp(tournament_, 0, kTournaments - 1);
            const int before = CountSystemWords(CSystemFlag::kWonPairWord);
            sys_->SetWord(CSystemFlag::kWonPairWord + t, 1);
            if (before == 8 && CountSystemWords(CSystemFlag::kWonPairWord) == 9) {
                PlayScenario(sys_->name_code == 4 ? kScenarioAllPairsCode4 : kScenarioAllPairs, 0, 0);
                return;
            }
            break;
        }
        default:
            w[PARAM_STATE] = kAfterTournament;
            return;
        }
    }
}

CSceneAdminBase::SChainFrame CSceneAdminTour::FreePlayFrame() {
    SChainFrame f;
    f.month = kCaptionMonth;
    f.week = kCaptionWeek;
    f.caption_kind = kFreePlayCaption;
    f.coaching_index = kCoachingCaption;
    f.free_index = kFreeMatchCaption;
    f.free_places = kFreeMatchPlaces;
    return f;
}

void CSceneAdminTour::RunLessons() {
    // A cancel after the selection (a level choice or lesson left) leaves for the coaching page:
    // two steps back would open the same screen again, or start the match once more.
    if (OpenStepMenu(MENUPAGE_COACHING, true, kFreePlayMenu)) return;
    int32_t* w = child_->GetSceneParam();
    // While the steps wait, the state parameter is left alone; either ending writes a value that
    // leads back to the menu.
    switch (RunCoachingSteps(FreePlayFrame())) {
    case ChainEnd::kQuizDone: w[PARAM_STATE] = kAfterQuiz; break;
    case ChainEnd::kMatchDone: w[PARAM_STATE] = kAfterCoaching; break;
    case ChainEnd::kWaits: break;
    }
}

void CSceneAdminTour::RunFreeMatch() {
    // OpenStepMenu reports through this flag, which is then handed to RunFreeMatchSteps.
    bool resumed = false;
    if (OpenStepMenu(MENUPAGE_FREEMATCH, false, kFreePlayMenu, &resumed)) return;
    if (RunFreeMatchSteps(FreePlayFrame(), resumed) != ChainEnd::kWaits) child_->GetSceneParam()[PARAM_STATE] = kFreePlayMenu;
}

void CSceneAdminTour::ShowData() { RunDataPage(kFreePlayMenu); }

void CSceneAdminTour::ShowReplay() {
    // The first call opens the replay scene; the next one, after it ends, clears the back
    // parameter and returns to the free-play menu.
    if (TakeEntry()) {
        ChildJump(SCENE_REPLAY);
        return;
    }
    int32_t* w = child_->GetSceneParam();
    w[PARAM_BACK] = 0;
    w[PARAM_STATE] = kFreePlayMenu;
}

void CSceneAdminTour::ReturnToModeMenu() {
    ended_ = true;
    // Jumps on the outer scene control, not child_, so the whole free-play scene is left.
    GetSceneControl()->JumpScene(SCENE_ADMINMENU);
}
