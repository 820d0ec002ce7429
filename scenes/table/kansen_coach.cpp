// Pair coaching between the computer pairs of the watching table, live or read from a replay.
#include <algorithm>

#include "scenes/table/kansen_replay.h"
#include "scenes/table/kansen_table.h"

void CKansenTable::CpuTurnCoaching() {
    CoachTurn();
    if (record && !replay)
        for (int32_t x : triple) table_log.SerializeInt(x);
}

void CKansenTable::CoachTurn() {
    if (!replay) {
        triple[0] = -1;
        triple[1] = triple[2] = 0;
    }
    const int t = game.nTurnSeat & 3, q = t ^ 2;
    const bool offer = advice[t] == -1 && advice[q] == -1;
    CMarjongHai* hand = game.player[t].hand;
    // An offer's proposal names a tile of the partner's hand, a proposal to follow one of the
    // turn seat's.
    const CMarjongHai* named = offer ? game.player[q].hand : hand;
    const int length = std::min(named[0].Length(), int(CMarjongPlayer::kHand));
    if (replay) replay->ReadTriple(table_log, length, triple);
    if (offer) {
        const int p = replay ? triple[0] : game.player[t].ThinkPartnerDiscard(q);
        if (!replay) triple[0] = p;
        if (p == -1) return;
        Talk(14, 1, t);
        host_->UpdateTalk();
        advice[t] = 0;
        advice[q] = -1;
        return;
    }
    if (advice[q] != 0) return;
    if (replay && t == 0) {
        // Seat 0 of a replay is the recorded player: the partner's proposal was shown and the
        // player chose by hand, so there is no follow roll and no reaction to keep.
        const int p = triple[0];
        if (p == -1) return;
        Talk(p < 14 ? 15 : 17, p < 14 ? 1 : 0, q, 4 + hand[p < 14 ? p : p - 14].nId);
        host_->UpdateTalk();
        return;
    }
    int p, c, roll;
    if (replay) {
        p = triple[0];
        c = triple[1];
        roll = triple[2];
    } else {
        p = game.player[q].ThinkPartnerDiscard(t);
        p = CKansenReplay::CheckProposal(p, length);
        if (p == -1) return;
        roll = int(table_rand.GetRand() % 100);
        c = Compatibility(q, t);
        triple[0] = p;
        triple[1] = c;
        triple[2] = roll;
    }
    if (p == -1) return;
    const int index = p < 14 ? p : p - 14;
    const int target = 4 + hand[index].nId;
    if (p < 14) {
        if (roll <= c) {
            Talk(15, 1, q, target);
            if (!replay) game.player[t].SelectDiscard(p);
            host_->UpdateTalk();
        } else {
            advice[t] = p;
        }
    } else {
        Talk(17, 0, q, target);
        if (roll <= c) {
            Talk(18, 0, t);
            if (!replay) game.player[t].SelectDiscard(p - 14);
            host_->UpdateTalk();
        } else {
            advice[t] = p;
        }
    }
}

void CKansenTable::OnDiscardChosen() {
    const int t = game.nTurnSeat & 3, q = t ^ 2;
    if (advice[q] != 0 || advice[t] < 0) return;
    const int p = advice[t], k = game.player[t].nChoice;
    if (p < 14) Talk(k == p ? 15 : 16, 1, q);
    else Talk(k == p - 14 ? 18 : 19, 0, t);
    host_->UpdateTalk();
    advice[t] = -1;
}
