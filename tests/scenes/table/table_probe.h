#pragma once
// Places the playing table in a state that a game reaches by playing, for a test to start from.
#include "scenes/table/majan_table.h"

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
