/*
 * Drives a story scene as a chain of child scenes. DriveStates draws the child and, while its
 * IsEmpty holds, calls RunState to choose what comes next. Data travels in the child's scene
 * parameter words: a helper writes what the next scene needs and jumps, and a later call reads the
 * answer from the same words. state_ selects the page and step_ the place within it, and a step
 * moves step_ on before it returns to wait. The coaching and free-match chains are such step
 * machines, with seats and results passed through CSystemFlag and talks put in where a scenario is
 * picked.
 */
#include "scenes/story/admin_base.h"

#include <algorithm>

#include "game/app.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/chara_talk.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/sound_effects.h"
#include "game/system_flag.h"
#include "game/tour_flag.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_talk.h"
#include "scenes/table/taikyoku.h"
#include "scenes/training/select_chara.h"

// The app was handed the raw pointer of tour_, so it is withdrawn before tour_ is released, but
// only if it is still the current one; a flag set by someone else stays. The child is released
// here, while the other members still exist.
CSceneAdminBase::~CSceneAdminBase() {
    CApp* app = GetApp();
    if (app && tour_.Get() && app->GetCurrentFlag() == tour_.Get()) app->SetCurrentFlag(nullptr);
    child_.reset();
}

void CSceneAdminBase::SetUpFreePlay(CApp* app) {
    status_ = smart_ptr<CCharaStatusManager>(new CCharaStatusManager);
    status_->SetMode(CSystemFlag::kFreePlayMode);
    status_->SetApp(app);
    status_->SetCharaManager(app->GetCharaManager());
    // The app is given the smart pointer of the status manager, but only the raw pointer of the
    // tour flag, so tour_ has to outlive that use; the destructor takes it back.
    app->SetCharaStatusManager(status_);
    tour_ = smart_ptr<CTourFlag>(new CTourFlag);
    app->SetCurrentFlag(tour_.Get());
    app->GetSystemFlag()->SetWord(CSystemFlag::kGameModeWord, CSystemFlag::kFreePlayMode);
}

// Child scenes are opened through here so that last_child_ is right: DriveStates uses it to tell
// that a talk has just been played.
void CSceneAdminBase::ChildJump(int scene) {
    last_child_ = scene;
    child_->JumpScene(scene);
}

void CSceneAdminBase::ShowMenu(int page, int back) {
    // The words are written before the jump, an order the other helpers here keep as well.
    int32_t* w = child_->GetSceneParam();
    w[MENU_PARAM_PAGE] = page;
    w[MENU_PARAM_BACK_ALLOWED] = back;
    ChildJump(SCENE_MENU);
}

// Uses up the flag that DriveStates raises on a change of state: true once per entry, with step_
// back at 0.
bool CSceneAdminBase::TakeEntry() {
    if (!entry_) return false;
    entry_ = false;
    step_ = 0;
    return true;
}

// Takes a cancel from the last screen and steps back. As step_ already names the step after that
// screen, minus 2 gives the one before it: a screen opened by step 1 left step_ at 2 and goes to
// 0, one opened by step 0 goes to -1, and a menu shown at step_ 0 goes to -2.
bool CSceneAdminBase::TakeCancel() {
    int32_t* w = child_->GetSceneParam();
    if (w[PARAM_BACK] != PARAM_CANCEL) return false;
    // Cleared so that one cancel is not taken twice.
    w[PARAM_BACK] = 0;
    if (CApp* app = GetApp()) app->GetSystemSELoader()->RequestPlay(se::kCancel);
    step_ -= 2;
    return true;
}

void CSceneAdminBase::PlayScenario(int n, int a, int b) {
    scenario_ = n;
    int32_t* w = child_->GetSceneParam();
    w[TALK_PARAM_SCENARIO] = n;
    w[TALK_PARAM_START] = a;
    // The labels and the date card are set to 0 because the words are shared between scenes and
    // may hold other values.
    w[TALK_PARAM_START_LABEL] = 0;
    w[TALK_PARAM_STOP_LABEL] = 0;
    w[TALK_PARAM_SAVED_STATE] = b;
    w[TALK_PARAM_DATE_CARD] = 0;
    ChildJump(SCENE_TALK);
}

void CSceneAdminBase::SelectPartner(int a, int b, int c, int flag) {
    int32_t* w = child_->GetSceneParam();
    w[SELECT_PARAM_PAIR] = a;
    w[SELECT_PARAM_MODE] = b;
    w[SELECT_PARAM_PLACES] = c;
    w[SELECT_PARAM_CANCEL] = flag == 1 ? 1 : 0;
    ChildJump(SCENE_SELECTCHARA);
}

// True when a scenario was picked and the talk scene requested, so the caller has to wait; false
// when there is none and the caller can go on at once. The event is noted in talk_events_ either
// way.
bool CSceneAdminBase::Talk(const _tagSeat* speakers, int count, uint8_t pair, int event, uint8_t flag, int target) {
    talk_events_.push_back(event);
    CCharaTalk talk;
    CApp* app = GetApp();
    talk.SetCharaManager(app ? app->GetCharaManager().Get() : nullptr);
    // The speakers of a talk are numbered by their place in its list: a pair of two is each
    // other's partner there, whatever seats they held at the table.
    _tagSeat listed[4];
    // Clamped to the size of listed.
    const int n = count < 0 ? 0 : (count > 4 ? 4 : count);
    for (int i = 0; i < n; ++i) {
        listed[i] = speakers[i];
        listed[i].seat_no = i;
        // The pair from table seats 1 and 3 is listed as 0 and 1, with partners 1 and 0.
        if (pair && n == 2) listed[i].partner = 1 - i;
    }
    talk.SetSpeakers(CCharaTalk::kModeChoice, pair, listed, n);
    talk.PushTalkEvent(event, flag, 0, target);
    talk.UpdateTalk();
    const int scenario = talk.GetPickedScenario();
    if (scenario < 0) return false;
    PlayScenario(scenario, 0, 0);
    return true;
}

// Handles the entry to a page and its cancels; true means this call is dealt with and the caller
// must return. An entry shows the menu. A cancel in the menu itself (-2) writes leave_state, one
// in the first screen (-1), or in any later one with any_back, shows the menu again. A deeper
// cancel otherwise returns false with *resumed true, and the caller runs the step that step_ now
// names.
bool CSceneAdminBase::OpenStepMenu(int page, bool any_back, int leave_state, bool* resumed) {
    bool first_menu = TakeEntry();
    if (resumed) *resumed = false;
    if (!first_menu && TakeCancel()) {
        if (step_ < -1) {
            child_->GetSceneParam()[PARAM_STATE] = leave_state;
            return true;
        }
        if (step_ == -1 || any_back) first_menu = true;
        if (resumed) *resumed = !first_menu;
    }
    if (!first_menu) return false;
    // A cancel may have left step_ at -1 or higher; the menu's answer is expected at step 0.
    step_ = 0;
    ShowMenu(page, 1);
    return true;
}

void CSceneAdminBase::RunDataPage(int leave_state) {
    if (OpenStepMenu(MENUPAGE_DATA, false, leave_state)) return;
    int32_t* w = child_->GetSceneParam();
    // At step 1 the chosen screen has just closed and the words are no longer the menu's, so the
    // choice is not read and -1 leads to the default case.
    const int item = step_ == 1 ? -1 : w[MENU_PARAM_CHOICE];
    switch (item) {
    case 0:
    case 1:
        w[CHARA_VIEW_PARAM_CHARA] = 0;
        // Items 0 and 1 open the same screen and differ only in this word, so the item number
        // serves as the pair flag.
        w[CHARA_VIEW_PARAM_PAIR] = item;
        w[CHARA_VIEW_PARAM_VARIANT] = 0;
        ChildJump(SCENE_PERSONALDATA);
        break;
    case 2:
        w[CHARA_VIEW_PARAM_CHARA] = -1;
        ChildJump(SCENE_PERSONALDATA);
        break;
    case 3:
        w[CHARA_VIEW_PARAM_CHARA] = -1;
        ChildJump(SCENE_STATUS);
        break;
    default:
        // The screen has returned (or no such item): the page again.
        step_ = 0;
        ShowMenu(MENUPAGE_DATA, 1);
        return;
    }
    step_ = 1;
}

_tagSeat CSceneAdminBase::SeatOf(int chara, int variant) {
    _tagSeat s;
    s.used = 1;
    s.chara = chara;
    s.variant = variant;
    return s;
}

// ---- Coaching lessons and free matches ----------------------------------------------------------

namespace {

constexpr int kHero = 0;
constexpr int kCoachChara = 32;
constexpr int kCoachingPreset = 13;
constexpr int kCaptionOn = 1;
// The match word that the dated writers set to 0 (no match scene reads it).
constexpr int kMatchSpareWord = 11;

}  // namespace

void CSceneAdminBase::ShowTelop(int kind, int word1, int word2, int word3) {
    int32_t* w = child_->GetSceneParam();
    w[TELOP_PARAM_KIND] = kind;
    w[TELOP_PARAM_MONTH] = word1;
    w[TELOP_PARAM_WEEK] = word2;
    w[TELOP_PARAM_DETAIL] = word3;
    ChildJump(SCENE_TELOP);
}

void CSceneAdminBase::PutSeats(const int chara[4], const int variant[4], bool pair) {
    CApp* app = GetApp();
    if (!app) return;
    CSystemFlag* sys = app->GetSystemFlag();
    for (int k = 0; k < 4; ++k) {
        _tagSeat& s = sys->seats[k];
        // The whole seat is replaced, so nothing of its former occupant remains.
        s = SeatOf(chara[k], variant[k]);
        s.seat_no = k;
        s.pair = pair ? 1 : 0;
        // Partners sit opposite each other: seat 1 gets 3, and seat 3 gets 5 % 4 = 1. Without
        // pairs the partner is -1.
        s.partner = pair ? (k + 2) % 4 : -1;
    }
}

void CSceneAdminBase::OpenMatch(int pair, int human, int table_mode, int caption_kind, int caption_index, int month,
                                 int week) {
    int32_t* w = child_->GetSceneParam();
    // A negative month means an undated match and leaves the date words untouched; both chains
    // pass -1 when frame.dated is false.
    if (month >= 0) {
        w[MATCH_PARAM_MONTH] = month;
        w[MATCH_PARAM_WEEK] = week;
        w[kMatchSpareWord] = 0;
    }
    w[MATCH_PARAM_PAIR] = pair;
    w[MATCH_PARAM_HUMAN] = human;
    w[MATCH_PARAM_TABLEMODE] = table_mode;
    w[MATCH_PARAM_CAPTION] = kCaptionOn;
    w[MATCH_PARAM_CAPTIONKIND] = caption_kind;
    w[MATCH_PARAM_CAPTIONINDEX] = caption_index;
    ChildJump(SCENE_TAIKYOKU);
}

void CSceneAdminBase::ShowSaveScreen(int mode, int chara, int back) {
    int32_t* w = child_->GetSceneParam();
    w[SAVE_PARAM_MODE] = mode;
    w[SAVE_PARAM_CHARA] = chara;
    w[SAVE_PARAM_BACK_ALLOWED] = back;
    ChildJump(SCENE_SAVE);
}

// True only if the save screen was not cancelled and its choice is 0. The cancel word is cleared
// here, so a later TakeCancel does not mistake it for a step back.
bool CSceneAdminBase::TakeSaveChoice() {
    int32_t* w = child_->GetSceneParam();
    const bool first = w[PARAM_BACK] != PARAM_CANCEL && w[SAVE_PARAM_CHOICE] == 0;
    w[PARAM_BACK] = 0;
    return first;
}

void CSceneAdminBase::ShowCoachingResult(bool pair, int chara) {
    if (pair) {
        ChildJump(SCENE_SIDOUPAIRRESULT);
        return;
    }
    int32_t* w = child_->GetSceneParam();
    w[COACH_RESULT_PARAM_CHARA] = chara;
    w[COACH_RESULT_PARAM_MODE] = COACH_RESULT_MATCH;
    ChildJump(SCENE_SIDOURESULT);
}

CSceneAdminBase::ChainEnd CSceneAdminBase::RunCoachingSteps(const SChainFrame& frame) {
    CApp* app = GetApp();
    if (!app) return ChainEnd::kWaits;
    CSystemFlag* sys = app->GetSystemFlag();
    int32_t* w = child_->GetSceneParam();
    // Read before the switch. Step 0 changes both members but returns at once, so the next call
    // works with the new values.
    const bool pair = lesson_pair_ == 1;
    const bool quiz = lesson_kind_ == 1;
    for (;;) {
        // Steps 3 to 7 are the quiz, 10 to 13 the match. A return of kWaits follows a request for
        // a child scene; a break goes round the loop and runs the next step in the same call.
        switch (step_) {
        case 0:
            // The menu's answers are saved now, because the scenes that follow use the same words.
            lesson_kind_ = w[MENU_PARAM_CHOICE];
            lesson_pair_ = w[MENU_PARAM_PAIR] == 1 ? 1 : 0;
            SelectPartner(0, 1, lesson_pair_ == 1 ? 2 : 1, 1);
            step_ = 1;
            return ChainEnd::kWaits;
        case 1:
            ShowTelop(TELOP_COACHING, frame.month, frame.week, lesson_kind_ == 0 ? 1 : 0);
            step_ = 2;
            return ChainEnd::kWaits;
        case 2:
            // Set before the test, so that a negative explanation number skips the screen and goes
            // straight on to the right branch.
            step_ = quiz ? 3 : 10;
            if (frame.explanation < 0) break;
            // The match explanations stand two after those of the quiz: a base of 4 gives 4 for a
            // quiz and 6 for a match.
            w[EXPLAIN_PARAM_NUMBER] = frame.explanation + (quiz ? 0 : 2);
            ChildJump(SCENE_SIDOUSETUMEI);
            return ChainEnd::kWaits;
        case 3:
            ChildJump(SCENE_GAKUSIDOUSELECT);
            step_ = 4;
            return ChainEnd::kWaits;
        case 4:
            // Copied, so that the result and talk steps still know the character whatever the quiz
            // scenes do to the seats.
            lesson_seats_[0] = sys->seats[0];
            lesson_seats_[1] = _tagSeat();
            ChildJump(SCENE_GAKUSIDOU);
            step_ = 5;
            return ChainEnd::kWaits;
        case 5:
            w[QUIZ_RESULT_PARAM_LEVEL] = w[QUIZ_PARAM_LESSON_LEVEL];
            w[QUIZ_RESULT_PARAM_CHARA] = lesson_seats_[0].chara;
            ChildJump(SCENE_GAKUSIDOURESULT);
            step_ = 6;
            return ChainEnd::kWaits;
        case 6:
            // Moved on before the talk is tried, so the chain ends at step 7 whether or not a
            // scenario is found.
            step_ = 7;
            if (Talk(&lesson_seats_[0], 1, 0, 35, 0, -1)) return ChainEnd::kWaits;
            break;
        case 7: return ChainEnd::kQuizDone;
        case 10:
            ShowMenu(MENUPAGE_COACHSTYLE, 0);
            step_ = 11;
            return ChainEnd::kWaits;
        case 11: {
            sys->coaching_style = w[MENU_PARAM_CHOICE];
            // The selection has to be saved before ResetSeats; it fills the table below and names
            // the speakers after the match.
            for (int i = 0; i < 3; ++i) lesson_seats_[i] = sys->seats[i];
            sys->ResetSeats();
            // One-to-one, or a pair with the hero chosen first: the hero and the coached
            // character against the coach twice; a pair of two others partners them against
            // the hero and the coach.
            const bool hero_first = lesson_seats_[0].chara == kHero;
            // Character 5 alone gives 0, 32, 5, 32, the second coach told apart by variant 1. A
            // pair of 5 and 9 gives 0, 5, 32, 9, which puts partners on opposite seats as PutSeats
            // expects.
            int chara[4] = {kHero, kCoachChara, 0, kCoachChara}, variant[4] = {0, 0, 0, 1};
            if (!pair || hero_first) {
                chara[2] = pair ? lesson_seats_[1].chara : lesson_seats_[0].chara;
            } else {
                chara[1] = lesson_seats_[0].chara;
                chara[2] = kCoachChara;
                chara[3] = lesson_seats_[1].chara;
                // Seat 3 now holds a coached character and not the second coach, so the variant
                // goes back to 0.
                variant[3] = 0;
            }
            PutSeats(chara, variant, pair);
            sys->rule_preset = kCoachingPreset;
            OpenMatch(pair ? 1 : 0, 1, TABLE_MODE_COACHING, frame.caption_kind, frame.coaching_index,
                       frame.dated ? frame.month : -1, frame.week);
            step_ = 12;
            return ChainEnd::kWaits;
        }
        case 12:
            ShowCoachingResult(pair, lesson_seats_[0].chara);
            step_ = 13;
            return ChainEnd::kWaits;
        case 13: {
            // No case has this number, so the next round or call ends in the default with
            // kMatchDone.
            step_ = 99;
            bool played;
            if (!pair)
                played = Talk(&lesson_seats_[0], 1, 0, 36, 0, -1);
            else if (lesson_seats_[0].chara == kHero)
                played = Talk(&lesson_seats_[1], 1, 0, 36, 0, -1);
            else
                played = Talk(lesson_seats_, 2, 1, 37, 1, 1);
            if (played) return ChainEnd::kWaits;
            break;
        }
        default: return ChainEnd::kMatchDone;
        }
    }
}

// Steps 0 to 3 set up and open the match, step 4 sorts the results, then 10 to 13 hold one talk
// per player or 20 and 21 one per pair. resumed tells that a cancel led back to a step.
CSceneAdminBase::ChainEnd CSceneAdminBase::RunFreeMatchSteps(const SChainFrame& frame, bool resumed) {
    CApp* app = GetApp();
    if (!app) return ChainEnd::kWaits;
    CSystemFlag* sys = app->GetSystemFlag();
    int32_t* w = child_->GetSceneParam();
    auto finisher = [&](int place) { return SeatOf(sys->results[place].chara, sys->results[place].variant); };
    for (;;) {
        switch (step_) {
        case 0:
            // After a cancel in the rule screen step 0 runs again, but the words no longer hold
            // the menu's answer, so match_pair_ keeps its earlier value.
            if (!resumed) match_pair_ = w[MENU_PARAM_PAIR] == 1 ? 1 : 0;
            SelectPartner(match_pair_, 0, frame.free_places, 1);
            step_ = 1;
            return ChainEnd::kWaits;
        case 1:
            ChildJump(SCENE_CONFIGRULE);
            step_ = 2;
            return ChainEnd::kWaits;
        case 2:
            ShowTelop(TELOP_FREEMATCH, frame.month, frame.week, frame.weekday);
            step_ = 3;
            return ChainEnd::kWaits;
        case 3:
            OpenMatch(match_pair_, sys->seats[0].chara == kHero ? 1 : 0, TABLE_MODE_FREE, frame.caption_kind,
                       frame.free_index, frame.dated ? frame.month : -1, frame.week);
            step_ = 4;
            return ChainEnd::kWaits;
        case 4:
            step_ = match_pair_ ? 20 : 10;
            // The talk steps index the results by place, so the sort has to come before them.
            std::sort(sys->results, sys->results + 4);
            break;
        case 10:
        case 11:
        case 12:
        case 13: {
            // The 4th first, the winner last.
            const _tagSeat s = finisher(3 - (step_ - 10));
            const int event = 26 - (step_ - 10);
            ++step_;
            if (Talk(&s, 1, 0, event, 0, -1)) return ChainEnd::kWaits;
            break;
        }
        case 14:
        case 22: step_ = 99; break;
        case 20:
        case 21: {
            // The pair of the character at the head of the results won.
            int head_seat = 0;
            for (int k = 0; k < 4; ++k)
                if (sys->seats[k].chara == sys->results[0].chara) head_seat = k;
            // Seats 0 and 2 form one pair, 1 and 3 the other, so the parity of a seat names its
            // pair. With the winner in seat 3, win is 1 and lose 0: step 20 lets seats 0 and 2
            // speak with event 31, step 21 seats 1 and 3 with event 30.
            const int win = head_seat % 2, lose = 1 - win;
            const int pair_seat = step_ == 20 ? lose : win;
            const _tagSeat speakers[2] = {sys->seats[pair_seat], sys->seats[pair_seat + 2]};
            const int event = step_ == 20 ? 31 : 30;
            ++step_;
            if (Talk(speakers, 2, 1, event, event == 30 ? 1 : 0, event == 30 ? 1 : -1)) return ChainEnd::kWaits;
            break;
        }
        default: return ChainEnd::kMatchDone;
        }
    }
}

void CSceneAdminBase::DriveStates(CPlaneBase* plane, int limit) {
    if (ended_ || !child_) return;
    child_->OnDraw(plane);
    int32_t* w = child_->GetSceneParam();
    // Several states may pass in one call when they open no child. The limit keeps states that
    // only hand on to each other from holding up the frame for ever.
    for (int guard = 0; guard < limit && child_->IsEmpty() && !ended_; ++guard) {
        // A state changes when its number is written into the parameter word; the difference is
        // noticed here and raises entry_ for TakeEntry.
        if (w[PARAM_STATE] != state_) {
            state_ = w[PARAM_STATE];
            entry_ = true;
        }
        // Done before RunState, which may start another talk and overwrite scenario_. Resetting
        // last_child_ makes it happen once per talk.
        if (last_child_ == SCENE_TALK) MarkScenarioSeen();
        last_child_ = -1;
        RunState(plane);
        // RunState may have ended the scene, and then the child is not drawn again.
        if (ended_) return;
        // A jump just requested is handed to the child in the same call, before the loop asks
        // IsEmpty again.
        if (child_->GetRequest() != CSceneControl::kNone) child_->OnDraw(plane);
    }
}
