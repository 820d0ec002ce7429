// Pair coaching: offers, proposals, the player's advice to the partner, the computer pair, and
// the triples of the table log; the big-hand target of practical coaching.
#include "game/sound_effects.h"
#include "scenes/table/majan_table.h"

// The three values go into the table log in the order p, a, b, and a reader has to take them back
// the same way.
void CMajanTable::LogTriple(int p, int a, int b) {
    int32_t v[3] = {p, a, b};
    for (int32_t& x : v) table_log.SerializeInt(x);
}

// An advice entry of 0 marks the seat that coaches; its partner holds -1 or a proposal still to be
// answered. Seat 2 is the player's partner, so its branch either offers coaching or raises
// advising when the player is the coach. Seats 1 and 3 settle offer, proposal and answer here. The
// triple starts at -1, 0, 0 and stays so when nothing is proposed.
void CMajanTable::CpuTurnCoaching() {
    const int t = game.nTurnSeat & 3;
    triple[0] = -1;
    triple[1] = triple[2] = 0;
    if (t == 2) {
        if (advice[0] == -1 && advice[2] == -1) {
            const int p = game.player[2].ThinkPartnerDiscard(0);
            if (p != -1) {
                host_->PushTalk(14, 1, 2);
                host_->UpdateTalk();
                advice[0] = -1;
                advice[2] = 0;
                button_offset[4] = 1;
                triple[0] = p;
            }
        } else if (advice[0] == 0 && advice_toggle && !game.player[2].reach.bReach) {
            advising = true;
        }
        return;
    }
    const int q = t ^ 2;  // 1 <-> 3
    if (advice[1] == -1 && advice[3] == -1) {
        const int p = game.player[t].ThinkPartnerDiscard(q);
        if (p != -1) {
            host_->PushTalk(14, 1, t);
            host_->UpdateTalk();
            advice[t] = 0;
            advice[q] = -1;
            triple[0] = p;
        }
    } else if (advice[q] == 0) {
        const int p = game.player[q].ThinkPartnerDiscard(t);
        if (p != -1) {
            // The roll is 0-99 and the test is inclusive: a compatibility of 50 accepts 51 rolls
            // of 100, and 0 still accepts a roll of 0.
            const int roll = int(table_rand.GetRand() % 100);
            const int c = Compatibility(q, t);
            if (p < 14) {
                if (roll <= c) {
                    host_->PushTalk(15, 1, q);
                    game.player[t].SelectDiscard(p);
                    host_->UpdateTalk();
                } else {
                    // A refused proposal waits here until OnDiscardChosen compares it with the
                    // tile the seat chose.
                    advice[t] = p;
                }
            } else {
                // From 14 on, a proposal is a hand index plus 14: 17 stands for tile 3.
                host_->PushTalk(17, 0, q);
                if (roll <= c) {
                    host_->PushTalk(18, 0, t);
                    game.player[t].SelectDiscard(p - 14);
                    host_->UpdateTalk();
                } else {
                    advice[t] = p;
                }
            }
            triple[0] = p;
            triple[1] = c;
            triple[2] = roll;
        }
    }
}

// Both bounds are exclusive: with 13 tiles x runs from 85 to 343, which gives 0 to 12. An empty
// hand leaves no x that passes, so the result is -1.
int CMajanTable::HitTestPartnerHand() {
    int x = 0, y = 0;
    host_->GetMouse(x, y);
    const int n = game.player[2].hand[0].Count();
    if (y > 66 && y < 102 && x > 84 && x < 20 * n + 84) return (x - 84) / 20;
    return -1;
}

// Runs once a frame and returns false until the player clicks. A click beside the hand, or with
// the partner in riichi, ends the turn without advice and logs -1, 0, 0.
bool CMajanTable::AdviseDiscard() {
    partner_hovered = HitTestPartnerHand();
    if (partner_hovered >= 0) canvas_->Draw(TSET_SIJI, 1, 89 + 20 * partner_hovered, 42);
    if (!host_->IsPullL()) return false;
    host_->ResetInput();
    const int i = partner_hovered;
    partner_hovered = -1;
    if (i < 0 || game.player[2].reach.bReach) {
        triple[0] = -1;
        triple[1] = triple[2] = 0;
        return true;
    }
    const int roll = int(table_rand.GetRand() % 100);
    const int c = Compatibility(0, 2);
    if (roll <= c) {
        game.player[2].SelectDiscard(i);
        host_->PushTalk(15, 1, 0);
        host_->UpdateTalk();
    } else {
        advice[2] = i;
    }
    triple[0] = i;
    triple[1] = c;
    triple[2] = roll;
    return true;
}

void CMajanTable::OnAskButton() {
    if (!clicked_[4] || advice[0] != -1 || advice[2] != -1) return;
    ++counters[4];
    advice[0] = 0;
    advice[2] = -1;
    offer_replaced = true;
    offered_turn = true;
    host_->PushTalk(14, 1, 0);
    host_->UpdateTalk();
    host_->PlaySE(se::kPress);
    proposal = 0;
    host_->ResetInput();
}

void CMajanTable::ToggleAdvice() {
    if (clicked_[7]) {
        advice_toggle = !advice_toggle;
        if (advice_toggle) host_->PlaySE(se::kPress);
    }
    button_offset[7] = advice_toggle ? 1 : 0;
}

// The two numbers imitate a compatibility and a roll: followed is 100 against 0, not followed 0
// against 100, so the test roll <= compatibility gives the right answer for both.
void CMajanTable::LogTurnAdvice(int chosen) {
    if (!pair_play) return;
    if (offered_turn) {
        offered_turn = false;
        LogTriple(0, 0, 0);
    } else if (proposal_shown) {
        // Without chosen >= 0, a choice of -1 would count as following proposal 13, since 13 - 14
        // is -1.
        const bool followed = chosen >= 0 && (chosen == proposal || chosen == proposal - 14);
        LogTriple(proposal, followed ? 100 : 0, followed ? 0 : 100);
    } else {
        LogTriple(-1, 0, 0);
    }
    proposal_shown = false;
}

// Speaks only when the partner coaches and a proposal is pending, then clears it so that it is
// answered once.
void CMajanTable::OnDiscardChosen() {
    const int t = game.nTurnSeat & 3, q = (t + 2) & 3;
    if (advice[q] != 0 || advice[t] < 0) return;
    const int p = advice[t], k = game.player[t].nChoice;
    if (p < 14) host_->PushTalk(k == p ? 15 : 16, 1, q);
    else host_->PushTalk(k == p - 14 ? 18 : 19, 0, t);
    host_->UpdateTalk();
    advice[t] = -1;
}

// The target is stored negated. A generator of its own leaves the sequence of table_rand
// untouched.
void CMajanTable::PickBigHandTarget() {
    static const int kTargets[14] = {37, 34, 18, 46, 44, 40, 39, 38, 35, 34, 33, 32, 31, 17};
    CRand r;
    r.SetSeed(host_->Ticks());
    game.player[0].skill.nPreferCount = -kTargets[r.GetRand() % 14];
}

void CMajanTable::DrawPartnerHand() {
    canvas_->Draw(TSET_SIJI, 0, 72, 8);
    const CMarjongPlayer& p = game.player[2];
    const int n = p.hand[0].Length();
    for (int i = 0; i < n; ++i) {
        const int pic = GetTileImage(p.hand[i]);
        if (pic) canvas_->Draw(TSET_HAI, pic, 84 + 20 * i, 66);
    }
    int x = 84;
    for (int i = 0; i < CMarjongPlayer::kMeld && p.meld[i].nId != MJ_ID_END; ++i) {
        const CMarjongHai& t = p.meld[i];
        if (!t.IsReal()) {
            // An entry that is no real tile only opens a gap between melds.
            x += 18;
            continue;
        }
        canvas_->Draw(TSET_HAI, t.bSideways ? 37 + t.nKind : 73 + t.nKind, x, 24);
        x += t.bSideways ? 22 : 18;
    }
}
