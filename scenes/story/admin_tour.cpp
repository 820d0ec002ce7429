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
constexpr int kAfterTournament = 99;
constexpr int kAfterQuiz = 100;
constexpr int kAfterCoaching = 999;
constexpr int kTournaments = CSystemFlag::kTournaments;
constexpr int kCoachChara = 32;
constexpr int kCoachingPreset = 13;
constexpr int kHero = 0;
// The caption of the matches: free play (kind 2) with the picture of the coaching or the free match.
constexpr int kCaptionOn = 1;
constexpr int kFreePlayCaption = 2;
constexpr int kCoachingCaption = 15;
constexpr int kFreeMatchCaption = 16;
// Words 1 and 2 the free-play caption shows.
constexpr int kCaptionMonth = 9;
constexpr int kCaptionWeek = 1;

const char* const kTooFewOpponents =
    "\x91\xE5\x89\xEF\x82\xC9\x8Fo\x8F\xEA\x82\xC5\x82\xAB\x82\xE9\x91\xCE\x90\xED\x91\x8A\x8E\xE8\x82\xAA\x91\xAB"
    "\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81""B";  // 大会に出場できる対戦相手が足りません。

}  // namespace

std::vector<int> CSceneAdminTour::FindOpponents(const CCharaManager& chara, const std::vector<int>& chosen) {
    std::vector<int> excluded = chosen;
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
    for (int i = 0; i + 1 < n; ++i) std::swap(list[size_t(i)], list[size_t(i) + size_t(rand.GetRand() % uint32_t(n - i))]);
}

CSceneAdminTour::CSceneAdminTour() = default;

CSystemFlag* CSceneAdminTour::GetSystemFlag() { return sys_; }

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
    child_.reset(new CSceneControl(app->GetSceneControl()->GetSceneFactory()));
    ShowFreePlayMenu();
    state_ = -1;
    step_ = 0;
    entry_ = true;
}

void CSceneAdminTour::ShowFreePlayMenu() { ShowMenu(MENUPAGE_FREEPLAY, 0); }

void CSceneAdminTour::MarkScenarioSeen() {
    if (sys_ && scenario_ >= 0) sys_->SetScenarioSeen(scenario_);
}

int CSceneAdminTour::OnDraw(CPlaneBase* plane) {
    if (ended_ || !child_) return 0;
    child_->OnDraw(plane);
    int32_t* w = child_->GetSceneParam();
    for (int guard = 0; guard < 32 && child_->IsEmpty() && !ended_; ++guard) {
        if (w[PARAM_STATE] != state_) {
            state_ = w[PARAM_STATE];
            entry_ = true;
        }
        if (last_child_ == SCENE_TALK) MarkScenarioSeen();
        last_child_ = -1;
        switch (state_) {
        case FREE_TOURNAMENT: RunTour(); break;
        case FREE_LESSONS: RunLessons(); break;
        case FREE_MATCH: RunFreeMatch(); break;
        case FREE_DATA: ShowData(); break;
        case FREE_REPLAY: ShowReplay(); break;
        case FREE_BACK: ReturnToModeMenu(); break;
        default: ShowFreePlayMenu(); break;
        }
        if (ended_) return 0;
        if (child_->GetRequest() != CSceneControl::kNone) child_->OnDraw(plane);
    }
    return 0;
}

int CSceneAdminTour::CountWins(int chara, int slot) const {
    _tagCharaStatus* r = status_.Get() ? status_->GetStatus(chara, 0) : nullptr;
    if (!r) return 0;
    int n = 0;
    for (int t = 0; t < kTournaments; ++t)
        if (r->anWin[2 * t + slot] != 0) ++n;
    return n;
}

int CSceneAdminTour::CountSystemWords(int first) const {
    int n = 0;
    for (int t = 0; t < kTournaments; ++t)
        if (sys_->GetWord(first + t) != 0) ++n;
    return n;
}

void CSceneAdminTour::RunTour() {
    int32_t* w = child_->GetSceneParam();
    bool first_menu = TakeEntry();
    if (first_menu) {
        kind_ = -1;
        tournament_ = -1;
    } else if (TakeCancel()) {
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
    const bool pairs = kind_ == 1;
    for (;;) {
        switch (step_) {
        case 0:
            kind_ = w[MENU_PARAM_CHOICE] == 1 ? 1 : 0;
            SelectPartner(0, 2, kind_ == 0 ? 1 : 2, 1);
            step_ = 1;
            return;
        case 1: {
            tour_seats_[0] = sys_->seats[0];
            tour_seats_[1] = pairs ? sys_->seats[1] : _tagSeat();
            // Too small a cast for the tournament: say so instead of reading past the list.
            std::vector<int> chosen = {tour_seats_[0].chara};
            if (pairs) chosen.push_back(tour_seats_[1].chara);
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
            w[MATCH_PARAM_PAIR] = kind_;
            w[MATCH_PARAM_HUMAN] = tour_seats_[0].chara == kHero ? 1 : 0;
            w[MATCH_PARAM_TABLEMODE] = TABLE_MODE_TOURNAMENT;
            w[MATCH_PARAM_CAPTION] = kCaptionOn;
            w[MATCH_PARAM_CAPTIONKIND] = kFreePlayCaption;
            w[MATCH_PARAM_CAPTIONINDEX] = sys_->rule_preset;
            ChildJump(SCENE_TAIKYOKU);
            step_ = 4;
            return;
        }
        case 4: step_ = pairs ? 20 : 10; break;
        case 10: {
            std::sort(sys_->results, sys_->results + 4);
            const bool won = sys_->results[0].chara == tour_seats_[0].chara;
            step_ = won ? 11 : 99;
            if (Talk(&tour_seats_[0], 1, 0, won ? 27 : 28, 0, -1)) return;
            break;
        }
        case 11: {
            step_ = 12;
            const int t = std::clamp(tournament_, 0, kTournaments - 1);
            const int before = CountWins(tour_seats_[0].chara, 0);
            if (_tagCharaStatus* r = status_->GetStatus(tour_seats_[0].chara, 0)) {
                r->anWin[2 * t] = 1;
                status_->SaveStatus(r);
            }
            if (before == 8 && CountWins(tour_seats_[0].chara, 0) == 9 && Talk(&tour_seats_[0], 1, 0, 29, 0, -1)) return;
            break;
        }
        case 12: {
            step_ = 99;
            const int t = std::clamp(tournament_, 0, kTournaments - 1);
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
            const bool won = head == tour_seats_[0].chara || head == tour_seats_[1].chara;
            step_ = won ? 21 : 99;
            if (Talk(tour_seats_, 2, 1, won ? 32 : 33, 1, 1)) return;
            break;
        }
        case 21: {
            step_ = 22;
            const int t = std::clamp(tournament_, 0, kTournaments - 1);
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

void CSceneAdminTour::RunLessons() {
    // A cancel after the selection (a level choice or lesson left) leaves for the coaching page:
    // two steps back would open the same screen again, or start the match once more.
    if (OpenStepMenu(MENUPAGE_COACHING, true, kFreePlayMenu)) return;
    int32_t* w = child_->GetSceneParam();
    const bool pair = lesson_pair_ == 1;
    for (;;) {
        switch (step_) {
        case 0:
            lesson_kind_ = w[MENU_PARAM_CHOICE];
            lesson_pair_ = w[MENU_PARAM_PAIR] == 1 ? 1 : 0;
            SelectPartner(0, 1, lesson_pair_ == 1 ? 2 : 1, 1);
            step_ = 1;
            return;
        case 1:
            w[TELOP_PARAM_KIND] = TELOP_COACHING;
            w[TELOP_PARAM_MONTH] = kCaptionMonth;
            w[TELOP_PARAM_WEEK] = kCaptionWeek;
            w[TELOP_PARAM_DETAIL] = lesson_kind_ == 0 ? 1 : 0;
            ChildJump(SCENE_TELOP);
            step_ = 2;
            return;
        case 2:
            if (lesson_kind_ == 1) {
                ChildJump(SCENE_GAKUSIDOUSELECT);
                step_ = 4;
            } else {
                w[MENU_PARAM_PAGE] = MENUPAGE_COACHSTYLE;
                w[MENU_PARAM_BACK_ALLOWED] = 0;
                ChildJump(SCENE_MENU);
                step_ = 11;
            }
            return;
        case 4:
            lesson_seats_[0] = sys_->seats[0];
            lesson_seats_[1] = _tagSeat();
            ChildJump(SCENE_GAKUSIDOU);
            step_ = 5;
            return;
        case 5:
            w[QUIZ_RESULT_PARAM_LEVEL] = w[QUIZ_PARAM_LESSON_LEVEL];
            w[QUIZ_RESULT_PARAM_CHARA] = lesson_seats_[0].chara;
            ChildJump(SCENE_GAKUSIDOURESULT);
            step_ = 6;
            return;
        case 6:
            step_ = 7;
            if (Talk(&lesson_seats_[0], 1, 0, 35, 0, -1)) return;
            break;
        case 7: w[PARAM_STATE] = kAfterQuiz; return;
        case 11: {
            sys_->coaching_style = w[MENU_PARAM_CHOICE];
            for (int i = 0; i < 3; ++i) lesson_seats_[i] = sys_->seats[i];
            sys_->ResetSeats();
            const bool hero_first = lesson_seats_[0].chara == kHero;
            int seat_chara[4], seat_variant[4] = {0, 0, 0, 0};
            if (!pair || hero_first) {
                const int c = pair ? lesson_seats_[1].chara : lesson_seats_[0].chara;
                seat_chara[0] = kHero;
                seat_chara[1] = kCoachChara;
                seat_chara[2] = c;
                seat_chara[3] = kCoachChara;
                seat_variant[3] = 1;
            } else {
                seat_chara[0] = kHero;
                seat_chara[1] = lesson_seats_[0].chara;
                seat_chara[2] = kCoachChara;
                seat_chara[3] = lesson_seats_[1].chara;
            }
            for (int k = 0; k < 4; ++k) {
                _tagSeat& s = sys_->seats[k];
                s = SeatOf(seat_chara[k], seat_variant[k]);
                s.seat_no = k;
                s.pair = pair ? 1 : 0;
                s.partner = pair ? (k + 2) % 4 : -1;
            }
            sys_->rule_preset = kCoachingPreset;
            w[MATCH_PARAM_PAIR] = pair ? 1 : 0;
            w[MATCH_PARAM_HUMAN] = 1;
            w[MATCH_PARAM_TABLEMODE] = TABLE_MODE_COACHING;
            w[MATCH_PARAM_CAPTION] = kCaptionOn;
            w[MATCH_PARAM_CAPTIONKIND] = kFreePlayCaption;
            w[MATCH_PARAM_CAPTIONINDEX] = kCoachingCaption;
            ChildJump(SCENE_TAIKYOKU);
            step_ = 12;
            return;
        }
        case 12:
            if (!pair) {
                w[COACH_RESULT_PARAM_CHARA] = lesson_seats_[0].chara;
                w[COACH_RESULT_PARAM_MODE] = COACH_RESULT_MATCH;
                ChildJump(SCENE_SIDOURESULT);
            } else {
                ChildJump(SCENE_SIDOUPAIRRESULT);
            }
            step_ = 13;
            return;
        case 13: {
            step_ = 99;
            const bool hero_first = lesson_seats_[0].chara == kHero;
            bool played;
            if (!pair)
                played = Talk(&lesson_seats_[0], 1, 0, 36, 0, -1);
            else if (hero_first)
                played = Talk(&lesson_seats_[1], 1, 0, 36, 0, -1);
            else
                played = Talk(lesson_seats_, 2, 1, 37, 1, 1);
            if (played) return;
            break;
        }
        default: w[PARAM_STATE] = kAfterCoaching; return;
        }
    }
}

void CSceneAdminTour::RunFreeMatch() {
    if (OpenStepMenu(MENUPAGE_FREEMATCH, false, kFreePlayMenu)) return;
    int32_t* w = child_->GetSceneParam();
    auto finisher = [&](int place) { return SeatOf(sys_->results[place].chara, sys_->results[place].variant); };
    for (;;) {
        switch (step_) {
        case 0:
            match_pair_ = w[MENU_PARAM_PAIR] == 1 ? 1 : 0;
            SelectPartner(match_pair_, 0, 4, 1);
            step_ = 1;
            return;
        case 1:
            ChildJump(SCENE_CONFIGRULE);
            step_ = 2;
            return;
        case 2:
            w[TELOP_PARAM_KIND] = TELOP_FREEMATCH;
            w[TELOP_PARAM_MONTH] = kCaptionMonth;
            w[TELOP_PARAM_WEEK] = kCaptionWeek;
            w[TELOP_PARAM_DETAIL] = 0;
            ChildJump(SCENE_TELOP);
            step_ = 3;
            return;
        case 3:
            w[MATCH_PARAM_PAIR] = match_pair_;
            w[MATCH_PARAM_HUMAN] = sys_->seats[0].chara == kHero ? 1 : 0;
            w[MATCH_PARAM_TABLEMODE] = TABLE_MODE_FREE;
            w[MATCH_PARAM_CAPTION] = kCaptionOn;
            w[MATCH_PARAM_CAPTIONKIND] = kFreePlayCaption;
            w[MATCH_PARAM_CAPTIONINDEX] = kFreeMatchCaption;
            ChildJump(SCENE_TAIKYOKU);
            step_ = 4;
            return;
        case 4:
            step_ = match_pair_ ? 20 : 10;
            std::sort(sys_->results, sys_->results + 4);
            break;
        case 10:
        case 11:
        case 12:
        case 13: {
            // The 4th first, the winner last.
            const _tagSeat s = finisher(3 - (step_ - 10));
            const int event = 26 - (step_ - 10);
            ++step_;
            if (Talk(&s, 1, 0, event, 0, -1)) return;
            break;
        }
        case 14:
        case 22: step_ = 99; break;
        case 20:
        case 21: {
            // The pair of the character at the head of the results won.
            int head_seat = 0;
            for (int k = 0; k < 4; ++k)
                if (sys_->seats[k].chara == sys_->results[0].chara) head_seat = k;
            const int win = head_seat % 2, lose = 1 - win;
            const int pair_seat = step_ == 20 ? lose : win;
            const _tagSeat speakers[2] = {sys_->seats[pair_seat], sys_->seats[pair_seat + 2]};
            const int event = step_ == 20 ? 31 : 30;
            ++step_;
            if (Talk(speakers, 2, 1, event, event == 30 ? 1 : 0, event == 30 ? 1 : -1)) return;
            break;
        }
        default: w[PARAM_STATE] = kFreePlayMenu; return;
        }
    }
}

void CSceneAdminTour::ShowData() { RunDataPage(kFreePlayMenu); }

void CSceneAdminTour::ShowReplay() {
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
    GetSceneControl()->JumpScene(SCENE_ADMINMENU);
}
