#pragma once
// The watching table's game: four computer players, stepped at most once a frame, with the
// watching controls, live or from a replay. The services of the application (sounds, music,
// mouse, talk) come through ITableHost and the pictures go to an ITableCanvas, so that the
// table runs without a window.
#include <cstdint>
#include <functional>

#include "frame/archive.h"
#include "frame/counter.h"
#include "frame/rand.h"
#include "game/system_flag.h"
#include "mahjong/marjong.h"
#include "scenes/table/kansen_controls.h"
#include "scenes/table/kansen_layout.h"
#include "scenes/table/table_core.h"
#include "scenes/table/table_host.h"
#include "scenes/table/table_states.h"

class CKansenReplay;

class CKansenTable : public CTableBase {
public:
    CKansenTable(ITableHost* host, ITableCanvas* canvas);

    // The pause, fast-speed and skip buttons with their toggles and the two waits.
    CKansenControls controls;
    // Set before StartGame: the replay to play (not owned), or null for a live game.
    CKansenReplay* replay = nullptr;
    // The "kansen" picture shown at the top left.
    int caption = 0;
    // A live game can record itself as the playing table does: the talk seeds, reaction
    // speakers and coaching triples into the table log, and per kyoku both logs as nested
    // records of the two replay streams. A replay takes seat 0 for the playing table's player,
    // so a proposal that seat 0 took by computer rules replays as one shown to the player.
    bool record = false;
    // Rule set-up and skills of a live game (not called in a replay).
    std::function<void(CKansenTable&)> setup;

    // Engine, logs and the first kyoku.
    void StartGame();
    // One frame; `words` is the match parameter area (word 0: the skip answer).
    void OnFrame(int32_t* words);
    // The game is over (or could not start).
    bool IsOver() const { return state == KansenState::kOver; }

    // The state of the table's life and the kyokus started.
    KansenState state = KansenState::kIntro;
    int kyoku_count = 0;
    // The point-change page: whether it is up; each seat's change and points as they count, the
    // target points and the step of the count (100, 1000 once sped up).
    bool point_page = false;
    // The win pages before it: page 0 reveals the yaku one by one, page 1 shows the value.
    bool win_page = false;
    int shown_change[4] = {};
    int shown_points[4] = {};
    int target_points[4] = {};
    int count_step = 100;

    // The results of the game: character, variant, points, starting points; entrant numbers as
    // the seats had them.
    void StoreResults(_tagSeatResult out[4]) const;
    // Called at each kyoku's end before the next starts.
    std::function<void(const CKansenTable&)> on_kyoku_end;

private:
    bool fast_ = false;
    // Whether sound n still holds the table: it plays, and the wait has not run out.
    bool SoundHolds(int n);

    void DrawFrame();
    void DrawAll();
    void PollButtons();
    // Runs the current state once: true when the next state may run in the same frame.
    bool RunState();
    void StartHand();
    bool RunHand();
    bool WaitTalk();
    bool DispatchMessage();
    void OnAction();
    void CpuTurnCoaching();
    void CoachTurn();
    void StoreLogs();
    void OnDiscardChosen();
    int RandomOtherSeat();
    void Talk(int event, int flag, int speaker, int target = -1);
    void Sound(int n);
    void BeginResults();
    bool RunResults();
    void ApplyResults();
    void DrawPointRows();
    bool RunWinPage();
    bool Counting() const;
    void LeaveResults();
    bool NextKyoku();
};
