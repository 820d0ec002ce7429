#pragma once
// The watching table's game: four computer players, stepped at most once a frame, with the
// watching controls, live or from a replay. The services of the application (sounds, music,
// mouse, talk) come through ITableHost and the pictures go to an ITableCanvas, so that the
// table runs without a window.
#include <cstdint>
#include <functional>
#include <utility>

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

    // ---- set-up (before StartGame) ----
    // The recorded game to play (not owned); without one the game is live.
    void PlayReplay(CKansenReplay* recorded) { replay = recorded; }
    // The "kansen" picture shown at the top left.
    void SetCaption(int picture) { caption = picture; }
    int Caption() const { return caption; }
    // A live game records itself as the playing table does: the talk seeds, reaction speakers
    // and coaching triples into the table log, and per kyoku both logs as nested records of the
    // two replay streams. A replay takes seat 0 for the playing table's player, so a proposal
    // that seat 0 took by computer rules replays as one shown to the player.
    void RecordGame() { record = true; }
    // Rule set-up and skills of a live game (not called in a replay).
    void SetLiveSetUp(std::function<void(CKansenTable&)> set_up) { setup = std::move(set_up); }
    // Called at each kyoku's end before the next starts.
    void OnKyokuEnd(std::function<void(const CKansenTable&)> handler) { on_kyoku_end = std::move(handler); }

    // Engine, logs and the first kyoku.
    void StartGame();
    // One frame; `words` is the match parameter area (word 0: the skip answer).
    void OnFrame(int32_t* words);
    // The game is over (or could not start).
    bool IsOver() const { return state == KansenState::kOver; }

    // ---- what the table shows ----
    // The state of the table's life and the kyokus started.
    KansenState State() const { return state; }
    int KyokuCount() const { return kyoku_count; }
    // The replay being played (null for a live game).
    const CKansenReplay* PlayedReplay() const { return replay; }
    // The pause, fast-speed and skip buttons with their toggles and the two waits.
    const CKansenControls& Controls() const { return controls; }
    // The win pages are up (before the point page).
    bool OnWinPage() const { return win_page; }
    // The point page's count: a seat's change and points as they count, the step of the count
    // (100, 1000 once sped up).
    int ShownChange(int seat) const { return shown_change[seat]; }
    int ShownPoints(int seat) const { return shown_points[seat]; }
    int CountStep() const { return count_step; }

    // The results of the game: character, variant, points, starting points; entrant numbers as
    // the seats had them.
    void StoreResults(_tagSeatResult out[4]) const;

private:
    friend class CKansenTableProbe;  // tests place the table in a state through it

    CKansenControls controls;
    CKansenReplay* replay = nullptr;
    int caption = 0;
    bool record = false;
    std::function<void(CKansenTable&)> setup;
    std::function<void(const CKansenTable&)> on_kyoku_end;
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
