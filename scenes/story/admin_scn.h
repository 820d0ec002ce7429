#pragma once
// The story: one top-level scene that runs every story screen as a child in its own scene
// control and moves between the story states (the day loop, ranking days, coaching, the free
// match, player data, save and load, quitting, the prologue, the special days, the final and
// the ending) as those children end. Child word 10 holds the requested state; any value above
// 10 asks for the story-day menu.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/counter.h"
#include "game/event_flag.h"
#include "game/game_flag.h"
#include "game/system_flag.h"
#include "scenes/story/admin_base.h"
#include "scenes/story/date_card.h"

enum {
    STORY_DAYLOOP = 0,
    STORY_TOURNAMENT = 1,
    STORY_COACHING = 2,
    STORY_FREEMATCH = 3,
    STORY_DATA = 4,
    STORY_SAVELOAD = 5,
    STORY_QUIT = 6,
    STORY_PROLOGUE = 7,
    STORY_SPECIALDAY = 8,
    STORY_FINAL = 9,
    STORY_ENDING = 10,
};

class CSceneAdminScn : public CSceneAdminBase {
public:
    static constexpr int kHero = 0;
    // Child word 10 values above the states that show the story-day menu.
    static constexpr int kStoryDayMenu = 99;
    // Date codes of the calendar.
    static constexpr int kCodeFinal = 9;
    static constexpr int kCodeSpecialSingle = 100;
    static constexpr int kCodeSpecialPair = 110;
    static constexpr int kCodeAfterFinal = 120;
    // Scenarios of the story's frame.
    static constexpr int kPrologueScenario = 7248;  // + variant
    static constexpr int kFirstTourScenario = 7234; // + 6 variant: the ranking day's talks

    CSceneAdminScn();
    ~CSceneAdminScn() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    // Talk scenario n; also records it in save word 1101 and sets the date card to today.
    void PlayScenario(int n, int a, int b) override;
    // After a talk child: its event done, the scenario marked seen, save word 1106 := the talk
    // result.
    void MarkScenarioSeen() override;
    // The handler of the current state.
    void RunState(CPlaneBase* plane) override;

    // Calendar: month 4-7 and day; writes save words 1092-1094.
    void SetDate(int month, int day);
    // The next day (July does not roll over); writes save words 1092-1094 when the date moved.
    void NextDay();
    // The calendar code of today (ranking days 1-8, the final 9, special days 100 and 110, the
    // day after the final 120, else 0).
    int GetDateCode() const;
    // The week of the month 1-5 of today, storing its weekday 1-7; 0 for a date off the calendar.
    int GetWeekOfMonth();
    // The week of the month 1-5 of a calendar date and its weekday 1-7 (1 April is 1); 0, and
    // the weekday left as it is, for a date off the calendar.
    static int WeekOfMonth(int month, int day, int* weekday);
    int GetMonth() const { return month_.Get(); }
    int GetDay() const { return day_.Get(); }
    int GetWeekday() const { return weekday_; }

    // The state handlers, each called once per frame while no child runs.
    void RunDayLoop();
    void RunTourDay();
    void RunCoaching();
    void RunFreeMatch();
    void ShowData();
    void SaveOrLoad();
    void ConfirmQuit(CPlaneBase* plane);
    void RunPrologue();
    void RunSpecialDay();
    void RunFinalTour();
    void RunEnding();

    // The seats, table and rule of event match `event` in the system data and the child words,
    // then the match in the child. False, with a message and no match, for an event without a
    // set-up.
    bool StartEventMatch(int event);
    // The event flags and standings that the result of event match `event` sets.
    void ApplyEventMatchResult(int event);

    // Save word 1100 := phase; plays today's event of that phase when there is one (true).
    bool PlayPhaseEvent(int phase);
    // The caption in the child: words 0 := kind, 1 := month, 2 := week of the month, 3 := last.
    void ShowCaption(int kind, int last);
    // The story-day menu in the child.
    void ShowStoryDayMenu();
    // Save words 1113 := state, 1114 := step, then the save game written to the slot.
    int SaveToSlot(int slot, int state, int step);
    // Leaves the story for a top-level scene (the title or the mode menu).
    void LeaveStory(int scene);
    // A report to the error sink (kept for tests; nothing is shown).
    void Report(const std::string& text) { reports_.push_back(text); }

    CGameFlag& GetSaveGame() { return save_; }
    CEventFlag& GetEventFlag() { return events_; }
    CSystemFlag* GetSystemFlag() { return sys_; }
    const CDateCard& GetDateCard() const { return date_card_; }
    const std::vector<std::string>& GetReports() const { return reports_; }
    int GetVariant() const;
    // The heroine whose ending scenario n is, -1 for another scenario.
    static int EndingHeroine(int scenario);
    // The system word of the heroine's cleared flag (200-207 for the eight heroines).
    static int ClearedFlagWord(int heroine);

    // admin_scn_tour.cpp: the seatings of the ranking and final tables.
    // Shuffles a single table's four characters with a generator of `seed` (entry i swapped with
    // entry i + draw mod (4 - i) for i = 0-2), then moves the hero to entry 0; false when the hero
    // is not at the table.
    static bool SeatSingleTable(std::vector<int>& entries, uint32_t seed);
    // Moves the hero to entry 0 by one swap; false when the hero is not among the entries.
    static bool PlaceHero(std::vector<int>& entries);
    // The seats of a pair table, pair A (a) and pair B (b), each first and second member: A.first,
    // B.first, A.second, B.second, turned so that the hero sits at seat 0 with the pairs opposite;
    // false (the order unturned) when neither pair has the hero.
    static bool SeatPairTable(const int (&a)[2], const int (&b)[2], int (&seats)[4]);

private:
    // Checks a loaded save: month 4-7, day in the month, state 0-10. False: the story is left
    // with a message.
    bool CheckLoadedSave();
    void StartNewGame();
    void WriteRoundZero(int variant);
    bool AnyEndingSeen(int variant) const;

    int weekday_ = 1;
    CGameFlag save_;
    CSystemFlag* sys_ = nullptr;
    CEventFlag events_;
    int saveload_choice_ = 0;
    bool new_game_ = false;
    CRootCounter month_;
    CRootCounter day_;
    CDateCard date_card_;
    // The saved child word 1 of a practice day (the coaching chains keep theirs in the base).
    int coach_word_ = 0;
    // The heroine of the ending and her epilogue, -1 until known.
    int ending_heroine_ = -1;
    int epilogue_ = -1;
    std::vector<std::string> reports_;

    // admin_scn_day.cpp
    // The date caption of today in the child.
    void ShowDateCaption();
    // Day-loop step 5: the selected event's kind acted on; true when the loop goes on at once.
    bool ActOnEventKind();
    // The practice match after a coaching event: seats, rule and match words, then the match.
    void StartPracticeMatch();

    // admin_scn_tour.cpp
    // The four seat records of a match (variant 0 unless given; pair tables with partners 0-2
    // and 1-3), everything else reset.
    void SeatMatch(const int (&chara)[4], const int (&entrant)[4], const int (&variant)[4], bool pair);
    // The match in the child with its words; caption < 0: no pre-match caption.
    void StartMatch(int pair, bool hero, int table_mode, int caption);
    // A single ranking or final table: the characters at `positions` of `round` (in that order),
    // shuffled, entrants their positions after round `entrant_round`.
    void StartClubTable(int round, const int (&positions)[4], int entrant_round, int caption);
    // Positions first to first + 3 of `round` := the table's finishing order.
    void WriteClubResult(int round, int first);
    // A pair table of the pairs at positions a and b of `round`'s pair standings.
    void StartPairTable(int round, int pos_a, int pos_b, int caption);
    // Pair positions first and first + 1 of `round` := the winner and the loser of the pair table
    // of positions a and b of `source`.
    void WritePairResult(int source, int pos_a, int pos_b, int round, int first);
    // The pair index at pair position p of the round.
    int PairAt(int round, int p) const;
    // The two members (first, second) of pair index `pair`.
    void PairMembers(int pair, int (&members)[2]) const;
    // The round's pair standings hold each pair 0-3 once (the pair tables can be seated).
    bool HasPairStandings(int round) const;
    // The position of character c after the round (that of pair index c for a pair), else `none`.
    int ClubPositionOf(int round, int c, int none) const;
    int PairPositionOf(int round, int pair, int none) const;
    // Copies positions first-last of round `from` to round `to` (pair standings for `pairs`).
    void CopyStandings(int from, int to, int first, int last, bool pairs);
    // A standings screen in the child: pairs 0/1, shown round word.
    void ShowRanking(int pairs, int round_word);
    // The save question of the end of the day, the slot list, and the save game written to the
    // chosen slot with the state and step to resume at (a failure is told).
    void AskSave();
    void ShowSaveSlots();
    void SaveAfterDay(int state, int step);
    // Marks today's phase-6 event done without playing it.
    void SkipClosingEvent();

    // admin_scn_coach.cpp
    // The story's frame of coaching and free matches: today's date, the story captions.
    SChainFrame StoryFrame();

    // admin_scn_ending.cpp
    // The heroine cleared: her flag, her unlock and the next pair of characters, saved; the
    // epilogue to play, -1 for none (a second clear).
    int UnlockFreePlay();
    // The hero's name and name code into the system data.
    void KeepHeroName();
    // The heroine's record in the save game written as her raised player's file.
    void KeepHeroine();
};
