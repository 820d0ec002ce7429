/*
 * Counts tiles by kind, estimates the distance to a complete hand and rates discards by it. The
 * searches change c in place, call CalcShanten and undo the change, so c is the same on return but
 * must not be shared during a call. CalcShanten itself goes to the handtable version; the handref
 * one computes the estimate directly from the counts.
 */
#include "mahjong/shanten.h"

#include "mahjong/hai.h"
#include "mahjong/hand_tables.h"

// The array must end with an MJ_ID_END entry, since nothing else stops the loop.
void CountKinds(const CMarjongHai* arr, int c[34]) {
    for (int k = 0; k < MJ_KINDS; ++k) c[k] = 0;
    for (const CMarjongHai* p = arr; p->nId != MJ_ID_END; ++p)
        if (p->IsReal()) ++c[p->nKind];
}

void CountKindsWithMelds(const CMarjongHai* hand, const CMarjongHai* meld, int c[34]) {
    CountKinds(hand, c);
    for (int i = 0; meld[i].nId != MJ_ID_END; ++i) {
        const CMarjongHai& t = meld[i];
        if (!t.IsReal()) continue;
        // The first of four equal consecutive tiles adds nothing, so a kan counts three.
        bool bFour = meld[i + 1].nId == t.nId && meld[i + 2].nId == t.nId && meld[i + 3].nId == t.nId;
        if (!bFour) ++c[t.nKind];
        // meld[i+k] are only read while the previous one matched a real id, never past the end marker.
    }
}

int CalcShanten(const int c[34]) { return handtable::CalcShanten(c); }

int handref::CalcShanten(const int cin[34]) {
    int total = 0, pairs7 = 0, yaochuKinds = 0, yaochuMulti = 0;
    for (int k = 0; k < MJ_KINDS; ++k) {
        total += cin[k];
        // Exactly two copies are required, so a triplet does not count towards seven pairs.
        if (cin[k] == 2) ++pairs7;
    }
    static const int kYaochu[13] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};
    for (int y : kYaochu)
        if (cin[y] > 0) {
            ++yaochuKinds;
            if (cin[y] >= 2) yaochuMulti = 1;
        }
    // Under 13 tiles the special forms are held at their worst values, 6 and 13, since they need a
    // full concealed hand. Seven pairs give 6 - 7 = -1.
    int p = total < 13 ? 6 : 6 - pairs7;
    int o = total < 13 ? 13 : 13 - yaochuKinds - yaochuMulti;

    int c[34];
    for (int k = 0; k < MJ_KINDS; ++k) c[k] = cin[k];
    // Tiles missing from the concealed part stand for finished melds: 10 or 11 tiles start with
    // one set, 13 or 14 with none.
    int sets = (14 - total) / 3, pairs = 0, partial = 0;
    for (int i = 0; i <= 24; ++i) {
        // A run cannot start on the last two kinds of a suit, or it would spill into the next one.
        if (i % 9 > 6) continue;
        while (c[i] >= 1 && c[i + 1] >= 1 && c[i + 2] >= 1) {
            --c[i];
            --c[i + 1];
            --c[i + 2];
            ++sets;
        }
    }
    // Runs were taken first, so triplets and pairs come only from what they left over.
    for (int k = 0; k < MJ_KINDS; ++k) {
        if (c[k] >= 3) {
            c[k] -= 3;
            ++sets;
        } else if (c[k] >= 2) {
            c[k] -= 2;
            ++pairs;
        }
    }
    for (int i = 0; i <= 25; ++i) {
        if (i % 9 <= 7)
            while (c[i] >= 1 && c[i + 1] >= 1) {
                --c[i];
                --c[i + 1];
                ++partial;
            }
        if (i % 9 <= 6)
            while (c[i] >= 1 && c[i + 2] >= 1) {
                --c[i];
                --c[i + 2];
                ++partial;
            }
    }
    int head = 0;
    // One pair serves as the head; the others count as partial sets.
    if (pairs > 0) {
        head = 1;
        --pairs;
    }
    partial += pairs;
    int excess = 0;
    if (sets + partial > 4) {
        excess = sets + partial - 4;
        partial = 4 - sets;
    }
    // Surplus partials shave a little off within a level. One set, a head and four partials leave
    // an excess of 1 and three partials: (6 - 1 - 3) * 99 = 198 instead of 200.
    int n = (2 * (4 - sets) - head - partial) * (100 - excess);
    int r = n;
    if (o * 100 < r) r = o * 100;
    if (p * 100 < r) r = p * 100;
    return r;
}

int MinShantenAfterDiscard(int c[34]) {
    int best = 999;
    for (int k = 0; k < MJ_KINDS; ++k) {
        if (c[k] <= 0) continue;
        --c[k];
        int s = CalcShanten(c);
        ++c[k];
        if (s < best) best = s;
    }
    return best;
}

int CountUseful(int c[34], const int unseen[34], int nShanten, int nSkipKind) {
    // A complete hand scores -100, which leaves -1 free to mean that the caller has no value yet.
    if (nShanten == -1) nShanten = CalcShanten(c);
    int sum = 0;
    for (int k = 0; k < MJ_KINDS; ++k) {
        if (k == nSkipKind || unseen[k] < 1) continue;
        ++c[k];
        int s = CalcShanten(c);
        --c[k];
        // A fall inside one level counts too, such as 200 to 198.
        if (s < nShanten) sum += unseen[k];
    }
    return sum;
}

void BestDiscard(int c[34], const int unseen[34], int& nShanten, int& nUseful) {
    nShanten = 999;
    nUseful = 0;
    for (int k = 0; k < MJ_KINDS; ++k) {
        if (c[k] <= 0) continue;
        --c[k];
        int s = CalcShanten(c);
        if (s <= nShanten) {
            int u = CountUseful(c, unseen, s, k);
            // A lower shanten replaces the useful count even with a smaller one: 100 with 12
            // tiles, then 0 with 4, ends as 0 and 4. On a tie the larger count stays.
            if (s < nShanten || u > nUseful) nUseful = u;
            nShanten = s;
        }
        ++c[k];
    }
}
