/*
 * Moves the story from one calendar day to the next and handles its small states: player data,
 * saving and loading, quitting and the prologue. RunDayLoop is a step machine: a step that opens a
 * child sets step_ to what follows and returns, while other steps change step_ and loop on in the
 * same frame. The event held in events_ drives it: its talk is played, its kind is acted on, then
 * its after-talk follows. RunPrologue prepares the date and new_game_ for the day loop's entry.
 * Child words carry both answers and requests, so an answer is read before the next child opens.
 */
#include "scenes/story/admin_scn.h"

#include "frame/app_base.h"
#include "game/app.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "graphics/scene_transiter.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_yesno.h"
#include "scenes/table/taikyoku.h"

// The day loop and the small states (player data, save and load, quitting, the prologue).

namespace {

// Event kinds of the event table.
enum { kKindBranch = 2, kKindMatch = 3, kKindPractice = 4, kKindClassroom = 5, kKindNormalEnd = 9, kKindTrueEnd = 10 };
// Event phases: an ordinary day, the opening of 6 April, after an event match.
enum { kPhaseDay = 1, kPhaseOpening = 10, kPhaseAfterMatch = 12 };
constexpr int kDateCaption = 0;
// Below 0 because 0 is a real answer, the one RunPrologue tests for.
constexpr int kNoAnswer = -1;
// After-match scenarios that go straight on with the event kind they select.
constexpr int kRematchScenarios[] = {42, 5229};
// The practice match: the coach, the rule preset and the caption picture.
constexpr int kCoach = 32;
constexpr int kPracticePreset = 13;
constexpr int kStoryCaption = 1;
constexpr int kPracticeCaption = 7;
// The match word that the host copies and no match scene reads.
constexpr int kSpareMatchWord = 11;
// Saving from the save / load page resumes at the story-day menu of the day.
constexpr int kSavedStep = 2;
constexpr int kAfterSave = 100;
constexpr int kSkipOpeningFlag = 145;

// "予定外の実戦指導", "予定外の学科指導".
const char* const kUnplannedPractice = "\x97\x5c\x92\xe8\x8a\x4f\x82\xcc\x8e\xc0\x90\xed\x8e\x77\x93\xb1";
const char* const kUnplannedClassroom = "\x97\x5c\x92\xe8\x8a\x4f\x82\xcc\x8a\x77\x89\xc8\x8e\x77\x93\xb1";

// Both numbers also have rows in kEventMatches, so step 5 can seat a second match straight after
// the talk that follows the first.
bool IsRematch(int scenario) {
    for (int n : kRematchScenarios)
        if (n == scenario) return true;
    return false;
}

}  // namespace

// Steps 0-4 find a day and open it, 5-7 deal with its event, and 12-22 run a coaching event that
// rejoins at 18 and then 7. The date values are worked out again on each pass because step 0 moves
// the date.
void CSceneAdminScn::RunDayLoop() {
    int32_t* w = child_->GetSceneParam();
    // A new game skips the search for a day and enters at step 5, so the opening talk's kind is
    // acted on once the talk ends. Clearing new_game_ keeps a later entry from setting the date
    // back to 6 April.
    if (TakeEntry() && new_game_) {
        SetDate(4, 6);
        new_game_ = false;
        step_ = 5;
        if (PlayPhaseEvent(kPhaseOpening)) return;
    }
    for (;;) {
        const int code = GetDateCode();
        const bool end_of_july = GetMonth() == 7 && (GetDay() == 26 || GetDay() == 27);
        switch (step_) {
        case 0: {
            bool found = false;
            int next = 0;
            // Days with neither a date code nor an event are passed over without a child. An event
            // leads to step 3, a coded day without one to step 1.
            while (!found) {
                const int month = GetMonth(), day = GetDay();
                NextDay();
                // July does not roll over, so an unchanged date means the calendar has run out;
                // without this test the search would never end.
                if (GetMonth() == month && GetDay() == day) {
                    Report("day loop: the calendar has no day after " + std::to_string(month) + "/" + std::to_string(day));
                    LeaveStory(SCENE_TITLE);
                    return;
                }
                // The phase is set before the lookup, which goes by it; a phase left from the
                // previous day would select the wrong events.
                save_.SetWord(CGameFlag::kPhaseWord, kPhaseDay);
                const bool event = events_.SelectTodayEvent() != 0;
                if (GetDateCode() != 0) {
                    next = event ? 3 : 1;
                    found = true;
                } else if (event) {
                    next = 3;
                    found = true;
                }
            }
            step_ = next;
            break;
        }
        case 1:
            ShowDateCaption();
            step_ = 2;
            return;
        // Special days and the final have handlers of their own. Ranking days 1-8 get the menu
        // like an ordinary day, and 26 and 27 July go to their event without one.
        case 2:
            if (code == kCodeSpecialSingle || code == kCodeSpecialPair) {
                w[PARAM_STATE] = STORY_SPECIALDAY;
                return;
            }
            if (code == kCodeFinal) {
                w[PARAM_STATE] = STORY_FINAL;
                return;
            }
            if (end_of_july) {
                step_ = 4;
                break;
            }
            ShowStoryDayMenu();
            return;
        case 3:
            step_ = 4;
            if (GetMonth() == 7 && GetDay() == 27) break;
            ShowDateCaption();
            return;
        case 4:
            if (events_.SelectTodayEvent()) {
                PlayScenario(events_.GetEventNo(), 0, 0);
                step_ = 5;
                return;
            }
            step_ = 0;
            break;
        case 5:
            if (!ActOnEventKind()) return;
            break;
        // The flags are written before the after-match talk is looked up. step_ is chosen after
        // PlayPhaseEvent because IsRematch reads the scenario that call has just recorded.
        case 6: {
            ApplyEventMatchResult(events_.GetEventNo());
            const bool found = PlayPhaseEvent(kPhaseAfterMatch);
            step_ = found && IsRematch(save_.GetWord(CGameFlag::kScenarioWord)) ? 5 : 7;
            return;
        }
        // A coded day still has its own programme to run, so it goes back to step 2; an uncoded
        // day such as 6 April goes to step 0 and the next date. The day after the final returns to
        // step 2 only when its ordinary-day event has an after-talk.
        case 7: {
            const int after = events_.GetAfter();
            if ((code >= 1 && code <= kCodeFinal) || code == kCodeSpecialSingle || code == kCodeSpecialPair) {
                step_ = 2;
            } else if (code == kCodeAfterFinal && save_.GetWord(CGameFlag::kPhaseWord) == kPhaseDay) {
                step_ = after != 0 ? 2 : 0;
            } else {
                step_ = 0;
            }
            if (after != 0) {
                PlayScenario(after, 0, 0);
                return;
            }
            break;
        }
        case 12:
            coach_word_ = w[PARAM_BACK];
            SelectPartner(0, 88, 1, 0);
            step_ = 13;
            return;
        case 13: {
            const int week = GetWeekOfMonth();
            w[TELOP_PARAM_KIND] = TELOP_COACHING;
            w[TELOP_PARAM_MONTH] = GetMonth();
            w[TELOP_PARAM_WEEK] = week;
            w[TELOP_PARAM_DETAIL] = events_.GetKind() == kKindPractice ? 1 : 0;
            ChildJump(SCENE_TELOP);
            step_ = 14;
            return;
        }
        // Practice takes steps 15-17 and the classroom 20-22; both meet again at 18.
        case 14: step_ = events_.GetKind() == kKindPractice ? 15 : 20; break;
        case 15:
            ShowMenu(MENUPAGE_COACHSTYLE, 0);
            step_ = 16;
            return;
        case 16:
            StartPracticeMatch();
            step_ = 17;
            return;
        // StartPracticeMatch has moved the chosen partner from seat 0 to seat 2. The classroom
        // branch moves nobody, so step 22 reads seat 0.
        case 17:
            w[COACH_RESULT_PARAM_CHARA] = sys_->seats[2].chara;
            w[COACH_RESULT_PARAM_MODE] = COACH_RESULT_MATCH;
            ChildJump(SCENE_SIDOURESULT);
            step_ = 18;
            return;
        case 18: step_ = 7; break;
        case 20:
            step_ = 21;
            ChildJump(SCENE_GAKUSIDOUSELECT);
            return;
        case 21:
            ChildJump(SCENE_GAKUSIDOU);
            step_ = 22;
            return;
        case 22:
            w[QUIZ_RESULT_PARAM_LEVEL] = w[QUIZ_PARAM_LESSON_LEVEL];
            w[QUIZ_RESULT_PARAM_CHARA] = sys_->seats[0].chara;
            ChildJump(SCENE_GAKUSIDOURESULT);
            step_ = 18;
            return;
        default: return;
        }
    }
}

void CSceneAdminScn::ShowDateCaption() {
    // Called for its side effect: it refreshes weekday_, which the next line passes on.
    GetWeekOfMonth();
    ShowCaption(kDateCaption, weekday_);
}

// False ends the frame, because a child was opened, another state or scene was requested, or step
// 7 can wait for the next call. True means step_ alone changed and the loop may continue.
bool CSceneAdminScn::ActOnEventKind() {
    const int event = events_.GetEventNo();
    switch (events_.GetKind()) {
    // The answer is cleared once used, so a later branch cannot take it again. The chosen row's
    // talk leads to step 7, which means that row's own kind is not acted on.
    case kKindBranch: {
        const int answer = sys_->talk_answer;
        step_ = 7;
        if (answer != kNoAnswer) {
            sys_->talk_answer = kNoAnswer;
            if (events_.SelectEventRow(answer)) PlayScenario(events_.GetEventNo(), 0, 0);
        }
        return false;
    }
    case kKindMatch:
        if (StartEventMatch(event)) {
            step_ = 6;
            return false;
        }
        step_ = 7;
        return true;
    case kKindPractice:
        // An unexpected event number is reported, but the coaching still runs.
        if (event != 10 && event != 162) Report(kUnplannedPractice);
        step_ = 12;
        return true;
    case kKindClassroom:
        if (event != 8 && event != 159) Report(kUnplannedClassroom);
        step_ = 12;
        return true;
    case kKindNormalEnd:
        Report("NormalEnd");
        LeaveStory(SCENE_TITLE);
        return false;
    case kKindTrueEnd:
        Report("TrueEnd");
        // RunEnding finds the heroine from the scenario word, so no other talk may be played in
        // between.
        child_->GetSceneParam()[PARAM_STATE] = STORY_ENDING;
        return false;
    default: step_ = 7; return true;
    }
}

// The menu choice and the partner in seat 0 are both read before the seats are reset and the child
// words refilled for the match.
void CSceneAdminScn::StartPracticeMatch() {
    int32_t* w = child_->GetSceneParam();
    sys_->coaching_style = w[MENU_PARAM_CHOICE];
    const int chosen = sys_->seats[0].chara;
    sys_->ResetSeats();
    const int chara[4] = {kHero, kCoach, chosen, kCoach};
    for (int k = 0; k < 4; ++k) {
        _tagSeat& s = sys_->seats[k];
        // Character 32 sits at seats 1 and 3; the second one uses status variant 1. seat_no is set
        // last because this assignment replaces the whole seat.
        s = SeatOf(chara[k], k == 3 ? 1 : 0);
        s.seat_no = k;
    }
    sys_->rule_preset = kPracticePreset;
    const int week = GetWeekOfMonth();
    w[MATCH_PARAM_PAIR] = 0;
    w[MATCH_PARAM_HUMAN] = 1;
    w[MATCH_PARAM_TABLEMODE] = TABLE_MODE_COACHING;
    w[MATCH_PARAM_CAPTION] = 1;
    w[MATCH_PARAM_CAPTIONKIND] = kStoryCaption;
    w[MATCH_PARAM_CAPTIONINDEX] = kPracticeCaption;
    w[MATCH_PARAM_MONTH] = GetMonth();
    w[MATCH_PARAM_WEEK] = week;
    w[kSpareMatchWord] = 0;
    ChildJump(SCENE_TAIKYOKU);
}

void CSceneAdminScn::ShowData() { RunDataPage(kStoryDayMenu); }

void CSceneAdminScn::SaveOrLoad() {
    if (OpenStepMenu(MENUPAGE_SAVELOAD, false, kStoryDayMenu)) return;
    int32_t* w = child_->GetSceneParam();
    switch (step_) {
    case 0:
        saveload_choice_ = w[MENU_PARAM_CHOICE] == DATA_MODE_LOAD ? DATA_MODE_LOAD : DATA_MODE_SAVE;
        w[DATA_PARAM_MODE] = saveload_choice_;
        ChildJump(SCENE_DATA);
        step_ = 1;
        return;
    case 1: {
        const int slot = w[DATA_PARAM_SLOT];
        // A slot outside the range means nothing was picked: the page opens again and step 0 reads
        // its next choice.
        if (slot < 0 || slot >= CGameFlag::kSlots) {
            step_ = 0;
            ShowMenu(MENUPAGE_SAVELOAD, 1);
            return;
        }
        if (saveload_choice_ == DATA_MODE_LOAD) {
            // Loading restarts the story scene itself, so the slot goes into this scene's own
            // words and not the child's.
            GetSceneParam()[STORY_PARAM_START] = STORY_LOAD_SLOT + slot;
            LeaveStory(SCENE_ADMINSCN);
            return;
        }
        SaveToSlot(slot, STORY_DAYLOOP, kSavedStep);
        step_ = 2;
        w[PARAM_STATE] = kAfterSave;
        return;
    }
    default: w[PARAM_STATE] = kAfterSave; return;
    }
}

void CSceneAdminScn::ConfirmQuit(CPlaneBase* plane) {
    int32_t* w = child_->GetSceneParam();
    if (TakeEntry()) {
        if (CApp* app = GetApp(); app && plane) app->GetTransiter()->BackupScreen(plane, 0);
        w[YESNO_PARAM_QUESTION] = YESNO_QUIT;
        ChildJump(SCENE_YESNO);
        return;
    }
    // An answer other than 1 returns to the story-day menu.
    if (w[YESNO_PARAM_ANSWER] == 1) {
        LeaveStory(SCENE_ADMINMENU);
        return;
    }
    w[PARAM_STATE] = kStoryDayMenu;
}

void CSceneAdminScn::RunPrologue() {
    if (TakeEntry()) {
        const int variant = GetVariant();
        // A variant without a prologue of its own plays the opening.
        if (variant == 0 || variant == 1)
            PlayScenario(kPrologueScenario + variant, 0, 0);
        else
            child_->GetSceneParam()[PARAM_STATE] = STORY_DAYLOOP;
        return;
    }
    // The answer is taken here, so that a later talk without a choice does not find it.
    const int answer = sys_->talk_answer;
    sys_->talk_answer = kNoAnswer;
    // Answer 0 skips the opening: flag 145 is set and the date becomes 12 April. As step 0
    // advances before it looks, the first day it examines is 13 April. Other answers let the day
    // loop start at 6 April.
    if (answer == 0) {
        new_game_ = false;
        SetDate(4, 12);
        if (int32_t* flag = events_.GetFlagWord(kSkipOpeningFlag)) *flag = 1;
    } else {
        new_game_ = true;
    }
    child_->GetSceneParam()[PARAM_STATE] = STORY_DAYLOOP;
}
