#pragma once
// Places a table in a state that a game reaches by playing, for a test to start from.
#include "scenes/table/kansen_table.h"
#include "scenes/table/majan_table.h"

// What both tables share.
class CTableProbe {
public:
    // A seat's record to set up.
    static _tagSeat& Seat(CTableBase& t, int seat) { return t.seats[seat]; }
    // The state's sub-state.
    static void EnterSubState(CTableBase& t, int sub) { t.sub_state = sub; }
    // The hand loop's step.
    static void SetHandStep(CTableBase& t, HandStep step) { t.hand_step = step; }
    // Whether the next dispatch of the message is its first.
    static void SetFirstDispatch(CTableBase& t, bool first) { t.first_dispatch = first; }
    // The kyoku's result kind (0 self-drawn win, 1 ron, 2 draw).
    static void SetResultKind(CTableBase& t, int kind) { t.result_kind = kind; }
    // The rules' tenpai payments and single kyoku.
    static void SetTenpaiPayment(CTableBase& t, bool on) { t.tenpai_payment = on; }
    static void SetSingleKyoku(CTableBase& t, bool on) { t.single_kyoku = on; }
    // The table's own random source from a seed.
    static void SeedTableRand(CTableBase& t, uint32_t seed) { t.table_rand.SetSeed(seed); }
    // A seat's advice state (-1 idle).
    static void SetAdvice(CTableBase& t, int seat, int state) { t.advice[seat] = state; }
    // The table log emptied.
    static void ClearTableLog(CTableBase& t) { t.table_log.Reset(); }
};

class CMajanTableProbe {
public:
    // The table in a state of its life, at the state's first step.
    static void EnterState(CMajanTable& t, MajanState state) { t.state = state; }
    // The blink of the last discard at a value.
    static void SetBlink(CMajanTable& t, int value) { t.blink.value = value; }
    // Every call button in its pressed or unavailable look.
    static void GreyButtons(CMajanTable& t) {
        for (int& o : t.button_offset) o = 1;
    }
    // The own turn offers a riichi.
    static void OfferReach(CMajanTable& t) { t.reach_possible = true; }
    // The kan button's mode on or off.
    static void SetKanMode(CMajanTable& t, bool on) { t.kan_mode = on; }
    // The turn's offer and the proposal shown to the player (-1 none).
    static void ShowProposal(CMajanTable& t, bool offered, bool shown, int proposal) {
        t.offered_turn = offered;
        t.proposal_shown = shown;
        t.proposal = proposal;
    }
    // The player's advice toggle for seat 2.
    static void SetAdviceToggle(CMajanTable& t, bool on) { t.advice_toggle = on; }
    // The replay slot the player chose at the game's end.
    static void ChooseReplaySlot(CMajanTable& t, int slot) { t.replay_slot = slot; }
    // The special mode the rules set (1 single-kyoku exhibition, 2 cheating seat 2).
    static void SetSpecialMode(CMajanTable& t, int mode) { t.special_mode = mode; }
};

// The watching table's own.
class CKansenTableProbe {
public:
    // The table in a state of its life.
    static void EnterState(CKansenTable& t, KansenState state) { t.state = state; }
};
