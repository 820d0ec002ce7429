/*
 * Tests hands for tenpai, waits, completion, furiten and riichi discards. The tile-array methods
 * reduce hand and melds to two count arrays, concealed tiles and all owned tiles, then call the
 * count-based tests, which go to handtable. The handref functions work the same questions out
 * directly by trying pairs, sets and winning tiles. GetWaits leaves its result in abWait, which
 * IsFuriten then reads, while GetReachDiscards fills the two reach arrays by hand position.
 */
#include "mahjong/tenpai.h"

#include <cstring>

#include "mahjong/hand_tables.h"
#include "mahjong/shanten.h"

namespace {

// Kinds 0-26 are three suits of nine, so remainders 0 and 8 are the terminals; 27 and up are
// honours.
bool IsYaochuKind(int k) { return k >= 27 || k % 9 == 0 || k % 9 == 8; }

// Lowest kind first: a triplet when three or more remain, else a run; exact for complete hands.
bool SplitSets(int c[34]) {
    for (int j = 0; j < MJ_KINDS; ++j) {
        while (c[j] > 0) {
            // Taking the triplet first loses nothing: three copies of the lowest kind used in runs
            // need a shape like 111222333, which also splits into triplets. Counts are consumed,
            // so callers pass a copy.
            if (c[j] >= 3) {
                c[j] -= 3;
            } else if (j < 27 && j % 9 <= 6 && c[j + 1] > 0 && c[j + 2] > 0) {
                --c[j];
                --c[j + 1];
                --c[j + 2];
            } else {
                return false;
            }
        }
    }
    return true;
}

// Real tile counts of hand and melds (a kan counts four).
void FullCounts(const CMarjongHai* hand, const CMarjongHai* meld, int full[34]) {
    CountKinds(hand, full);
    if (meld)
        for (const CMarjongHai* p = meld; p->nId != MJ_ID_END; ++p)
            if (p->IsReal()) ++full[p->nKind];
}

// What the seven-pairs and thirteen-orphans tests read from the counts: tiles, copies beyond
// the first of each kind, kinds held twice or more and three times or more, whether every kind
// held is a terminal or honour.
struct KindTally {
    int total = 0, neighbours = 0, pairs = 0, triples = 0;
    bool allYaochu = true;
};

KindTally Tally(const int c[34]) {
    KindTally t;
    for (int k = 0; k < MJ_KINDS; ++k) {
        if (c[k] <= 0) continue;
        t.total += c[k];
        t.neighbours += c[k] - 1;
        if (c[k] >= 2) ++t.pairs;
        if (c[k] >= 3) ++t.triples;
        if (!IsYaochuKind(k)) t.allYaochu = false;
    }
    return t;
}

}  // namespace

// Tries each kind held at least twice as the pair. The tile total is not checked, so a hand
// shortened by melds passes too; a lone pair is complete.
bool handref::StandardForm(const int c[34]) {
    for (int k = 0; k < MJ_KINDS; ++k) {
        if (c[k] < 2) continue;
        int t[34];
        std::memcpy(t, c, sizeof(t));
        t[k] -= 2;
        if (SplitSets(t)) return true;
    }
    return false;
}

bool CMarjongTenpai::IsAgariCounts(const int c[34]) { return handtable::IsAgariCounts(c); }

bool CMarjongTenpai::IsTenpaiCounts(const int c[34], const int full[34]) {
    return handtable::IsTenpaiCounts(c, full);
}

bool CMarjongTenpai::WaitsCounts(const int c[34], uint8_t out[34]) { return handtable::WaitsCounts(c, out); }

bool handref::IsAgariCounts(const int c[34]) {
    const KindTally t = Tally(c);
    if (t.total == 14) {
        // Fourteen terminals and honours with a single extra copy must be all 13 kinds plus one
        // pair.
        if (t.allYaochu && t.neighbours == 1) return true;
        // Seven kinds held twice use up all 14 tiles, so four of a kind counts as one pair, not
        // two.
        if (t.pairs >= 7) return true;
    }
    return StandardForm(c);
}

bool handref::IsTenpaiCounts(const int cin[34], const int full[34]) {
    int c[34];
    std::memcpy(c, cin, sizeof(c));
    const KindTally t = Tally(c);
    if (t.total == 13) {
        // Either 13 different kinds, waiting on any of them, or 12 kinds with one pair, waiting on
        // the missing one.
        if (t.allYaochu && t.neighbours <= 1) return true;
        // Six pairs without a triplet leave one single tile, which is the wait.
        if (t.pairs == 6 && t.triples == 0) return true;
    }
    for (int w = 0; w < MJ_KINDS; ++w) {
        // A kind with all four copies already owned cannot be drawn, so it does not make the hand
        // tenpai.
        if (full[w] == 4) continue;
        ++c[w];
        bool ok = StandardForm(c);
        --c[w];
        if (ok) return true;
    }
    return false;
}

// Owned copies in melds are not considered here; callers that care must filter the result with
// their full counts.
bool handref::WaitsCounts(const int cin[34], uint8_t out[34]) {
    int c[34];
    std::memcpy(c, cin, sizeof(c));
    bool any = false;
    for (int w = 0; w < MJ_KINDS; ++w) {
        // A winning tile joins a pair, a triplet or a run with held tiles, or completes thirteen
        // orphans; any other kind cannot complete the hand.
        bool near = c[w] > 0 || IsYaochuKind(w);
        if (!near && w < 27) {
            // The position tests keep the neighbour lookups inside the suit: for the first kind of
            // a suit only w + 1 and w + 2 are read.
            int n = w % 9;
            near = (n >= 1 && c[w - 1]) || (n >= 2 && c[w - 2]) || (n <= 7 && c[w + 1]) || (n <= 6 && c[w + 2]);
        }
        if (!near) {
            out[w] = 0;
            continue;
        }
        ++c[w];
        out[w] = handref::IsAgariCounts(c) ? 1 : 0;
        --c[w];
        any |= out[w] != 0;
    }
    return any;
}

bool CMarjongTenpai::IsTenpai(const CMarjongHai* hand, const CMarjongHai* meld) const {
    int c[34], full[34];
    CountKinds(hand, c);
    FullCounts(hand, meld, full);
    return IsTenpaiCounts(c, full);
}

// Overwrites abWait on every call and returns whether a wait remains after the filter, so a hand
// waiting only on exhausted kinds returns false.
bool CMarjongTenpai::GetWaits(const CMarjongHai* hand, const CMarjongHai* meld) {
    int c[34], full[34];
    CountKinds(hand, c);
    FullCounts(hand, meld, full);
    bool any = false;
    WaitsCounts(c, abWait);
    // A kind whose four copies are all in the own hand and melds cannot come: no wait.
    for (int w = 0; w < MJ_KINDS; ++w) {
        if (full[w] >= 4) abWait[w] = 0;
        any |= abWait[w] != 0;
    }
    return any;
}

// The melds are ignored because they are finished sets; the concealed tiles alone must give the
// pair and the remaining sets.
bool CMarjongTenpai::IsAgari(const CMarjongHai* hand, const CMarjongHai*) const {
    int c[34];
    CountKinds(hand, c);
    return IsAgariCounts(c);
}

// Refreshes abWait as a side effect, even when river is null. One wait found in the river makes
// the whole hand furiten, whichever tile would win.
bool CMarjongTenpai::IsFuriten(const CMarjongHai* hand, const CMarjongHai* meld, const CMarjongHai* river) {
    if (!GetWaits(hand, meld)) return false;
    if (!river) return false;
    for (const CMarjongHai* p = river; p->nId != MJ_ID_END; ++p)
        if (p->IsReal() && abWait[p->nKind]) return true;
    return false;
}

bool CMarjongTenpai::GetReachDiscards(const CMarjongHai* hand, const CMarjongHai* meld, const CMarjongHai* river,
                                      bool bFuritenOk) {
    std::memset(abReachOk, 0, sizeof(abReachOk));
    std::memset(abReachFuriten, 0, sizeof(abReachFuriten));
    int c[34], full[34];
    CountKinds(hand, c);
    FullCounts(hand, meld, full);
    uint8_t riverKinds[34] = {};
    if (river)
        for (const CMarjongHai* p = river; p->nId != MJ_ID_END; ++p)
            if (p->IsReal()) riverKinds[p->nKind] = 1;
    bool any = false;
    int n = hand->Length();
    // The result arrays have 14 entries, so longer hands are cut off here.
    if (n > 14) n = 14;
    for (int k = 0; k < n; ++k) {
        // Neighbours with the same id give the same answer and copy it; equal tiles that are not
        // adjacent are simply worked out again.
        if (k > 0 && hand[k].nId == hand[k - 1].nId) {
            abReachOk[k] = abReachOk[k - 1];
            abReachFuriten[k] = abReachFuriten[k - 1];
            any |= abReachOk[k] != 0;
            continue;
        }
        if (!hand[k].IsReal()) continue;
        int d = hand[k].nKind;
        // Takes the tile out of both counts to test the hand after the discard; both must be put
        // back before the next position.
        --c[d];
        --full[d];
        if (IsTenpaiCounts(c, full)) {
            abReachOk[k] = 1;
            uint8_t w[34];
            WaitsCounts(c, w);
            // The discard itself counts as a river tile, so waiting on the kind just thrown is
            // furiten as well.
            bool furiten = false;
            for (int x = 0; x < MJ_KINDS; ++x)
                if (w[x] && full[x] < 4 && (riverKinds[x] || x == d)) furiten = true;
            abReachFuriten[k] = furiten ? 1 : 0;
            // The furiten flag stays set when the discard is refused, so a caller can still see
            // the reason.
            if (furiten && !bFuritenOk) abReachOk[k] = 0;
        }
        ++c[d];
        ++full[d];
        any |= abReachOk[k] != 0;
    }
    return any;
}

// Resets the flags and score numbers; tiles and vYaku keep their contents.
void CMarjongTenpai::Clear() {
    std::memset(abReachOk, 0, sizeof(abReachOk));
    std::memset(abReachFuriten, 0, sizeof(abReachFuriten));
    std::memset(abWait, 0, sizeof(abWait));
    nFu = nBaseFu = nHan = nLimit = nPoints = 0;
    bTankiWin = 0;
}

// The call order fixes the stream layout. vYaku is not part of it.
void CMarjongTenpai::Serialize(CArchiveStream& ar) {
    CMarjongHai::SerializeSlots(ar, tiles, MJ_HAND_CAP);
    for (uint8_t& b : abReachOk) ar.SerializeByte(b);
    for (uint8_t& b : abReachFuriten) ar.SerializeByte(b);
    for (uint8_t& b : abWait) ar.SerializeByte(b);
    ar.SerializeInt(nFu);
    ar.SerializeInt(nBaseFu);
    ar.SerializeInt(nHan);
    ar.SerializeInt(nLimit);
    ar.SerializeByte(bTankiWin);
    ar.SerializeInt(nPoints);
    ar.SerializeByte(bTankiWin);
}
