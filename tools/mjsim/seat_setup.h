// Small tables for tests and benchmarks: tile lists in short notation and a seat
// put at its turn with a chosen hand.
#pragma once

#include <string>
#include <vector>

#include "mahjong/chara_skill.h"
#include "mahjong/marjong.h"

namespace mjsim {

// "123m45p77z": digits followed by m, p, s or z (1-7 = E S W N Wh G R).
inline std::vector<int> Kinds(const std::string& s) {
    std::vector<int> out, pending;
    for (char ch : s) {
        if (ch >= '0' && ch <= '9') {
            pending.push_back(ch - '1');
        } else if (ch == 'm' || ch == 'p' || ch == 's' || ch == 'z') {
            int base = ch == 'm' ? 0 : ch == 'p' ? 9 : ch == 's' ? 18 : 27;
            for (int n : pending) out.push_back(base + n);
            pending.clear();
        }
    }
    return out;
}

// One tile of a kind, red or not.
inline CMarjongHai Tile(int kind, bool red = false) {
    CMarjongHai t;
    t.SetKind(kind);
    t.bRed = red ? 1 : 0;
    return t;
}

// Every seat plays with `rec`; a kyoku is started, all hands are emptied and
// seat 1 is at its turn (past its first) holding `hand`, 40 tiles left.
inline CMarjongPlayer& SeatAtTurn(CMarjong& g, const CCharaSkill& rec, const std::string& hand) {
    for (int i = 0; i < 4; ++i) g.player[i].skill.SetSkill(&rec);
    g.StartGame();
    g.StartKyokuWithSeed(2);
    for (int i = 0; i < 4; ++i) CMarjongHai::ClearArray(g.player[i].hand, CMarjongPlayer::kHand);
    g.nDealStep = -1;
    g.nTilesLeft = 40;
    g.nPhase = MJPHASE_CHOOSE_DISCARD;
    g.nCurrent = g.nTurnSeat = 1;
    CMarjongPlayer& p = g.player[1];
    for (int k : Kinds(hand)) {
        CMarjongHai t;
        t.SetKind(k);
        p.hand[0].Append(t);
    }
    p.reach.bFirstTurn = 0;
    return p;
}

}  // namespace mjsim
