#pragma once
// What the mode menu and free play share: the nested scene control their pages run in, the
// free-play unlocks and status manager they own while they live, and the entry and cancel steps
// of the state they run.
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/scene.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"

#include "game/system_flag.h"

class CCharaStatusManager;
class CTourFlag;

class CSceneAdminBase : public CBaseScene {
public:
    ~CSceneAdminBase() override;

    CSceneControl* GetChildControl() { return child_.get(); }
    int GetStep() const { return step_; }
    int GetState() const { return state_; }
    bool HasEnded() const { return ended_; }
    CTourFlag* GetTourFlag() { return tour_.Get(); }

    // Starts talk scenario n in the child (words a and b are its start and saved-state words).
    virtual void PlayScenario(int n, int a, int b);
    // The character selection in the child: pair word a, mode b, places c, cancel allowed when
    // flag is 1.
    void SelectPartner(int a, int b, int c, int flag);
    // The scenario last started with PlayScenario, -1 before any.
    int GetScenario() const { return scenario_; }
    // Talk events asked for, in order (tests).
    const std::vector<int>& GetTalkEvents() const { return talk_events_; }

protected:
    // A new free-play status manager and unlocks, made the app's current ones; the mode word set
    // to free play and the characters' game state attached.
    void SetUpFreePlay(CApp* app);
    void ChildJump(int scene);
    // Menu page `page` in the child; `back` 1 lets the page be cancelled.
    void ShowMenu(int page, int back);
    // One frame: the child runs; while it is empty the state is taken from child word 10 (a change
    // asks for the entry actions), a talk that ended is marked seen and the state's handler runs
    // (at most `limit` handlers a frame, each starting a child or moving on).
    void DriveStates(CPlaneBase* plane, int limit);
    // The handler of the current state, called by DriveStates.
    virtual void RunState(CPlaneBase*) {}
    // After a talk child has ended.
    virtual void MarkScenarioSeen() {}
    void RequestStateEntry() { entry_ = true; }
    // Entry actions pending: runs them (clearing the flag); true when it ran them.
    bool TakeEntry();
    // A cancelled child: sound, two steps back; true when it was one.
    bool TakeCancel();
    // One table-talk event of the speakers; plays the scenario the picked line names. True when
    // it plays one.
    bool Talk(const _tagSeat* speakers, int count, uint8_t pair, int event, uint8_t flag, int target);
    // The start of a state run from a menu page: the page on entry or when the step after it is
    // cancelled (with `any_back` any later step too); a cancel of the page itself writes
    // `leave_state` into child word 10. True when the handler is done for this call; with
    // `resumed`, whether a cancel left a later step to run again.
    bool OpenStepMenu(int page, bool any_back, int leave_state, bool* resumed = nullptr);
    // The player-data page, one of its screens (the hero's statistics alone or in a pair,
    // everyone's statistics, the status pages), then the page again; its cancel writes
    // `leave_state` into child word 10.
    void RunDataPage(int leave_state);
    // A used seat record of the character and status variant.
    static _tagSeat SeatOf(int chara, int variant);

    // ---- Coaching lessons and free matches (the story's and free play's) ----

    // How a mode frames its lessons and free matches: the caption's date, the match host's
    // caption, the explanation before a lesson and the free match's selection.
    struct SChainFrame {
        int month = 0;           // caption word 1 (and match word 8 when dated)
        int week = 0;            // caption word 2 (and match word 9 when dated)
        int weekday = 0;         // the free match caption's word 3
        int caption_kind = 0;    // match word 6
        int coaching_index = 0;  // match word 7 of a coaching match
        int free_index = 0;      // match word 7 of a free match
        bool dated = false;      // the match shows the month and week
        int explanation = -1;    // the explanation before a quiz (+ 2 before a match), -1 none
        int free_places = 1;     // places of the free match's selection
    };
    // How a lesson or free match chain ended its frame.
    enum class ChainEnd { kWaits, kQuizDone, kMatchDone };
    // A coaching lesson, quiz or match, from the coaching page's choice to the coached
    // character's talk.
    ChainEnd RunCoachingSteps(const SChainFrame& frame);
    // A free match, from the free-match page's choice to the talks of its finishers; `resumed`
    // keeps the pair choice when the rule screen was left back to the selection.
    ChainEnd RunFreeMatchSteps(const SChainFrame& frame, bool resumed);
    // Seats 0-3 := the characters in the variants, used, at their places; with `pair` seats
    // 0 and 2 against 1 and 3.
    void PutSeats(const int chara[4], const int variant[4], bool pair);
    // The match in the child: words 0 pair, 1 the player at the table, 2 the table mode and the
    // caption 6, 7 (word 5 := 1); with a month (not -1) words 8, 9 := month, week and 11 := 0.
    void OpenMatch(int pair, int human, int table_mode, int caption_kind, int caption_index, int month = -1,
                    int week = 0);
    // The caption in the child: its kind and words 1-3.
    void ShowTelop(int kind, int word1, int word2, int word3);
    // The save screen's two choices in the child: its mode, the character shown, 1 to allow back.
    void ShowSaveScreen(int mode, int chara, int back);
    // The save screen's answer: true for the first choice; back, also the answer of a screen
    // that could not show its comments, is false.
    bool TakeSaveChoice();
    // The coaching result of the character (one-to-one) or the pair's.
    void ShowCoachingResult(bool pair, int chara);

    std::unique_ptr<CSceneControl> child_;
    smart_ptr<CTourFlag> tour_;
    smart_ptr<CCharaStatusManager> status_;
    int state_ = -1;
    int step_ = 0;
    bool entry_ = true;
    bool ended_ = false;
    int last_child_ = -1;  // the scene the last jump asked for
    int scenario_ = -1;
    std::vector<int> talk_events_;
    // The running lesson: kind (0 match, 1 quiz), pair choice (1 pair coaching) and the
    // characters chosen; the free match's pair choice (1 combination cheating).
    int lesson_kind_ = 0;
    int lesson_pair_ = 0;
    _tagSeat lesson_seats_[3];
    int match_pair_ = 0;
};
