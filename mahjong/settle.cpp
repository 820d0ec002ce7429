/*
 * Turns a win into per-seat score and deposit changes without touching the seats' points. Each
 * settlement clears the result, works out the value with the rule multipliers, books the payments,
 * hands the pool to the winner and applies the bust bonus last. MJSettleSelfDrawn picks between
 * the ordinary and the liable settlement. Hand payments go to anScore, everything else to
 * anDeposit, and each array entry is a change, not a total.
 */
#include "mahjong/settle.h"

#include "mahjong/rule.h"

namespace {

// Rounds a non-negative v up to a multiple of unit: Up(3850, 100) is 3900, and 3900 stays 3900.
int Up(int v, int unit) { return (v + unit - 1) / unit * unit; }

bool ValidSeat(int s) { return s >= 0 && s < 4; }

// A null pRule selects one shared default rule, so the callers need no null test.
const CMarjongRule& RuleOf(const SSETTLE_INFO& info) {
    static const CMarjongRule kDefault;
    return info.pRule ? *info.pRule : kDefault;
}

// The base v with the multipliers; payer -1 applies only the winner's ones (ordinary self-drawn win).
int Multiplied(const SSETTLE_INFO& info, int payer) {
    const CMarjongRule& r = RuleOf(info);
    // Each honba adds 300 before the multipliers, so it is doubled along with the hand.
    int v = info.nPoints + r.nHonba * 300;
    if (r.bWaremeDouble && info.nWinner == info.nWallBreak) v *= 2;
    // A dealer who wins takes double, and a dealer who pays owes half, rounded up: 7,700 becomes
    // 3,850, then 3,900.
    if (payer >= 0 && r.bDealerDouble) {
        if (info.nWinner == info.nDealer)
            v *= 2;
        else if (payer == info.nDealer)
            v = Up(v / 2, 100);
    }
    if (r.bTopBottomDouble) {
        if (MJIsTopPlace(info.anPoint, info.nWinner)) v *= 2;
        if (payer >= 0 && MJIsLastPlace(info.anPoint, payer)) v *= 2;
    }
    if (r.bTankiDouble && info.bTanki) v *= 2;
    // Rounding comes last so that no multiplier acts on a rounded value: 12,000 becomes 20,000.
    // With payer -1 it is skipped, because MJSettleTsumo rounds each share instead.
    if (payer >= 0 && r.bRound10000) v = Up(v, 10000);
    return v;
}

void Clear(SSETTLE_RESULT& out) {
    for (int i = 0; i < 4; ++i) out.anScore[i] = out.anDeposit[i] = 0;
}

// Zeroing the caller's pool means a second winner settled with the same variable receives nothing
// from it.
void TakePool(const SSETTLE_INFO& info, int32_t& nPool, SSETTLE_RESULT& out) {
    out.anDeposit[info.nWinner] += nPool;
    nPool = 0;
}

void BustBonus(const SSETTLE_INFO& info, SSETTLE_RESULT& out) {
    const CMarjongRule& r = RuleOf(info);
    if (!r.bBustBonus || r.bNoBust) return;
    for (int s = 0; s < 4; ++s) {
        // A seat already at 0 or below before this win is skipped, so it does not pay the bonus
        // again.
        if (s == info.nWinner || info.anPoint[s] <= 0) continue;
        // Needs the hand payments and deposits already booked. A seat with 3,000 that pays 8,000
        // ends at -5,000 and owes 10,000 more; ending on exactly 0 counts as well.
        if (info.anPoint[s] + out.anScore[s] + out.anDeposit[s] <= 0) {
            out.anDeposit[s] -= 10000;
            out.anDeposit[info.nWinner] += 10000;
        }
    }
}

}  // namespace

bool MJIsTopPlace(const int32_t p[4], int seat) {
    int hi = p[0], lo = p[0];
    for (int i = 1; i < 4; ++i) {
        if (p[i] > hi) hi = p[i];
        if (p[i] < lo) lo = p[i];
    }
    // Ties share the top place, but when all four are level nobody holds it. The seat test comes
    // first to keep p[seat] in range.
    return ValidSeat(seat) && p[seat] == hi && p[seat] != lo;
}

bool MJIsLastPlace(const int32_t p[4], int seat) {
    int hi = p[0], lo = p[0];
    for (int i = 1; i < 4; ++i) {
        if (p[i] > hi) hi = p[i];
        if (p[i] < lo) lo = p[i];
    }
    return ValidSeat(seat) && p[seat] == lo && p[seat] != hi;
}

void MJSettleRon(const SSETTLE_INFO& info, int32_t& nPool, SSETTLE_RESULT& out) {
    Clear(out);
    const int w = info.nWinner, d = info.nDiscarder, pao = info.nPao;
    // On invalid seats the result stays all zero and the pool is left as it was.
    if (!ValidSeat(w) || !ValidSeat(d) || w == d) return;
    int v = Multiplied(info, d);
    if (ValidSeat(pao) && pao != w && !info.abPartner[pao] && pao != d) {
        // The liable split replaces the discarder's whole payment.
        if (v % 200) v += 100;
        // v is a multiple of 200 by now, so the halves are whole hundreds and add up to v: 7,700
        // becomes 7,800, or 3,900 from each.
        out.anScore[w] += v;
        out.anScore[d] -= v / 2;
        out.anScore[pao] -= v / 2;
    } else {
        out.anScore[w] += v;
        out.anScore[d] -= v;
    }
    TakePool(info, nPool, out);
    // Winning from a partner costs the winner 4,000, shared as 2,000 to each of the two other
    // seats, so the transfer sums to zero.
    if (info.abPartner[d]) {
        out.anDeposit[w] -= 4000;
        for (int s = 0; s < 4; ++s)
            if (s != w && s != d) out.anDeposit[s] += 2000;
    }
    BustBonus(info, out);
}

void MJSettleTsumo(const SSETTLE_INFO& info, int32_t& nPool, SSETTLE_RESULT& out) {
    Clear(out);
    const int w = info.nWinner;
    if (!ValidSeat(w)) return;
    const CMarjongRule& r = RuleOf(info);
    const int unit = r.bRound10000 ? 10000 : 100;
    int v = Multiplied(info, -1);
    // The winner receives the sum of the rounded shares, not v, which keeps the scores balanced.
    int sum = 0;
    if (w == info.nDealer) {
        // Multiplied skipped the dealer rule because it was given no payer, so it is applied here.
        // Without it, 5,800 gives 1,933 a seat, rounded to 2,000, and the winner gets 6,000.
        if (r.bDealerDouble) v *= 2;
        int p = Up(v / 3, unit);
        for (int s = 0; s < 4; ++s) {
            if (s == w) continue;
            int pay = p;
            if (r.bTopBottomDouble && MJIsLastPlace(info.anPoint, s)) pay *= 2;
            out.anScore[s] -= pay;
            sum += pay;
        }
    } else {
        // A quarter is the unit share and the dealer normally pays two: 3,900 gives 975, so the
        // dealer pays 2,000 and the others 1,000 each.
        int q = v / 4;
        for (int s = 0; s < 4; ++s) {
            if (s == w) continue;
            int pay = (s == info.nDealer && !r.bDealerDouble) ? Up(2 * q, unit) : Up(q, unit);
            if (r.bTopBottomDouble && MJIsLastPlace(info.anPoint, s)) pay *= 2;
            out.anScore[s] -= pay;
            sum += pay;
        }
    }
    out.anScore[w] += sum;
    TakePool(info, nPool, out);
    BustBonus(info, out);
}

void MJSettleTsumoPao(const SSETTLE_INFO& info, int32_t& nPool, SSETTLE_RESULT& out) {
    Clear(out);
    const int w = info.nWinner, pao = info.nPao;
    // Without a usable liable seat the ordinary settlement takes over, so the pool is still paid
    // out.
    if (!ValidSeat(w) || !ValidSeat(pao) || pao == w) {
        MJSettleTsumo(info, nPool, out);
        return;
    }
    int v = Multiplied(info, pao);
    out.anScore[w] += v;
    out.anScore[pao] -= v;
    TakePool(info, nPool, out);
    BustBonus(info, out);
}

void MJSettleSelfDrawn(const SSETTLE_INFO& info, int32_t& nPool, SSETTLE_RESULT& out) {
    const int pao = info.nPao;
    // The partner test is made here alone; MJSettleTsumoPao does not repeat it.
    if (ValidSeat(pao) && pao != info.nWinner && !info.abPartner[pao])
        MJSettleTsumoPao(info, nPool, out);
    else
        MJSettleTsumo(info, nPool, out);
}
