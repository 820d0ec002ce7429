#include "mahjong/hand_tables.h"

#include <vector>

namespace {

constexpr int kSuitKinds = 9;
constexpr int kEntries = 1953125;  // 5^9
constexpr int kShapeTiles = 15;    // the split flags (read one tile up by the wait masks)
constexpr int kWaitTiles = 14;     // the shape entries and the wait masks; larger suits take the reference path

constexpr int kPow5[kSuitKinds + 1] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125};

// What the greedy shanten steps make of one suit, in fields that the entries of the three suits and
// of the honours (kHonour) can be added in: bits 0-6 tiles, 7-8 one for a filled suit entry, 9-11
// sets (runs, then triplets), 12-14 pairs, 15-17 partial sets, 18-20 kinds held exactly twice, 21-24
// terminal and honour kinds held, 25-27 such kinds held twice or more. The tile field never
// overflows; the others do not while the hand has at most kSumTiles tiles (the others take the
// reference path), and an overflow only reaches the fields above it.
enum : uint32_t {
    kTilesShift = 0,
    kFilledShift = 7,
    kSetsShift = 9,
    kPairsShift = 12,
    kPartialShift = 15,
    kTwosShift = 18,
    kTerminalsShift = 21,
    kTwiceShift = 25,
};
constexpr int kSumTiles = 15;

// One honour kind held x times, in the fields of the suit entries: a triplet at 3 or 4, a pair at 2.
constexpr uint32_t HonourEntry(uint32_t x) {
    return x << kTilesShift | uint32_t(x >= 3) << kSetsShift | uint32_t(x == 2) << kPairsShift |
           uint32_t(x == 2) << kTwosShift | uint32_t(x > 0) << kTerminalsShift | uint32_t(x >= 2) << kTwiceShift;
}
constexpr uint32_t kHonour[5] = {HonourEntry(0), HonourEntry(1), HonourEntry(2), HonourEntry(3), HonourEntry(4)};

// Wait entry (suits of up to kWaitTiles tiles): bits 0-8 the kinds whose addition makes the suit
// split into sets, 9-17 into a pair and sets; 18 the suit splits into sets, 19 into a pair and sets;
// 31 the entry is filled.
enum : uint32_t {
    kSplits = 1u << 18,
    kSplitsWithPair = 1u << 19,
    kWaitFilled = 1u << 31,
};

struct Tables {
    std::vector<uint32_t> shape;
    std::vector<uint32_t> wait;
};

inline int Min(int a, int b) { return a < b ? a : b; }

// Runs, then triplets and pairs, then partial sets: the shanten steps within one suit. Each of the
// steps' "while" loops takes the smallest of its counts at once.
uint32_t ShapeOf(const int v[kSuitKinds]) {
    int c[kSuitKinds];
    int tiles = 0, twos = 0;
    for (int i = 0; i < kSuitKinds; ++i) {
        c[i] = v[i];
        tiles += v[i];
        twos += v[i] == 2;
    }
    int sets = 0, pairs = 0, partial = 0;
    for (int i = 0; i <= 6; ++i) {
        const int m = Min(c[i], Min(c[i + 1], c[i + 2]));
        c[i] -= m;
        c[i + 1] -= m;
        c[i + 2] -= m;
        sets += m;
    }
    for (int i = 0; i < kSuitKinds; ++i) {
        if (c[i] >= 3) {
            c[i] -= 3;
            ++sets;
        } else if (c[i] >= 2) {
            c[i] -= 2;
            ++pairs;
        }
    }
    for (int i = 0; i < kSuitKinds; ++i) {
        if (i <= 7) {
            const int m = Min(c[i], c[i + 1]);
            c[i] -= m;
            c[i + 1] -= m;
            partial += m;
        }
        if (i <= 6) {
            const int m = Min(c[i], c[i + 2]);
            c[i] -= m;
            c[i + 2] -= m;
            partial += m;
        }
    }
    const uint32_t terminals = uint32_t(v[0] > 0) + uint32_t(v[8] > 0);
    const uint32_t twice = uint32_t(v[0] >= 2) + uint32_t(v[8] >= 2);
    return 1u << kFilledShift | uint32_t(sets) << kSetsShift | uint32_t(pairs) << kPairsShift |
           uint32_t(partial) << kPartialShift | uint32_t(twos) << kTwosShift | uint32_t(tiles) << kTilesShift |
           terminals << kTerminalsShift | twice << kTwiceShift;
}

// The complete-hand split within one suit: lowest kind first, triplets while three or more remain,
// then runs for what is left of the kind.
bool Splits(const int v[kSuitKinds]) {
    int c[kSuitKinds];
    for (int i = 0; i < kSuitKinds; ++i) c[i] = v[i];
    for (int j = 0; j < kSuitKinds; ++j) {
        const int r = c[j] >= 3 ? c[j] % 3 : c[j];
        if (r == 0) continue;
        if (j > 6 || c[j + 1] < r || c[j + 2] < r) return false;
        c[j + 1] -= r;
        c[j + 2] -= r;
    }
    return true;
}

// Calls f(v, index) for every count vector of one suit with at most max_tiles tiles, in increasing
// index order (the first count changes fastest).
template <typename F>
void ForEachVector(int max_tiles, F f) {
    int v[kSuitKinds] = {};
    auto rec = [&](auto&& self, int pos, int left, int index) -> void {
        if (pos < 0) {
            f(v, index);
            return;
        }
        for (int x = 0; x <= 4 && x <= left; ++x) {
            v[pos] = x;
            self(self, pos - 1, left - x, index + x * kPow5[pos]);
        }
        v[pos] = 0;
    };
    rec(rec, kSuitKinds - 1, max_tiles, 0);
}

__attribute__((noinline)) Tables Build() {
    Tables t;
    t.shape.assign(kEntries, 0);
    t.wait.assign(kEntries, 0);
    // The split flags go into the wait entries, for every suit of up to kShapeTiles tiles (the masks
    // below read them one tile up); entries of more than kWaitTiles tiles get no mask and stay unfilled.
    ForEachVector(kShapeTiles, [&](const int* v, int i) {
        int tiles = 0;
        for (int k = 0; k < kSuitKinds; ++k) tiles += v[k];
        if (tiles <= kWaitTiles) t.shape[i] = ShapeOf(v);
        if (tiles % 3 == 0 && Splits(v)) t.wait[i] = kSplits;
    });
    // A pair of some kind, the rest split: the entries two tiles smaller are complete by now.
    ForEachVector(kShapeTiles, [&](const int* v, int i) {
        int tiles = 0;
        for (int k = 0; k < kSuitKinds; ++k) tiles += v[k];
        if (tiles % 3 != 2) return;
        for (int k = 0; k < kSuitKinds; ++k)
            if (v[k] >= 2 && (t.wait[i - 2 * kPow5[k]] & kSplits)) {
                t.wait[i] |= kSplitsWithPair;
                break;
            }
    });
    // In place: the masks read only the split flags, which every entry keeps.
    ForEachVector(kWaitTiles, [&](const int* v, int i) {
        uint32_t m = kWaitFilled | (t.wait[i] & (kSplits | kSplitsWithPair));
        for (int w = 0; w < kSuitKinds; ++w) {
            if (v[w] >= 4) continue;  // a fifth tile: the callers ask the reference
            const uint32_t e = t.wait[i + kPow5[w]];
            if (e & kSplits) m |= 1u << w;
            if (e & kSplitsWithPair) m |= 1u << (9 + w);
        }
        t.wait[i] = m;
    });
    return t;
}

inline const Tables& Get() {
    static const Tables tables = Build();
    return tables;
}

inline uint32_t Field(uint32_t e, uint32_t shift, uint32_t mask) { return (e >> shift) & mask; }

// Base-5 index of each suit; false when some count lies outside 0..4. A count x is outside when the
// top bit of x | (x + 0x7FFFFFFB) is set: negative counts have it in x, counts of 5 or more in the sum.
inline uint32_t Outside(int x) {
    const uint32_t u = static_cast<uint32_t>(x);
    return u | (u + 0x7FFFFFFBu);
}

// Scalar loads on purpose: the callers have just changed one count, and a wider load over a
// fresh narrow store waits for it.
inline int SuitIndex(const int* v, uint32_t& out) {
    out |= Outside(v[0]) | Outside(v[1]) | Outside(v[2]) | Outside(v[3]) | Outside(v[4]) | Outside(v[5]) |
           Outside(v[6]) | Outside(v[7]) | Outside(v[8]);
    return (v[0] + 5 * v[1] + 25 * v[2]) + 125 * (v[3] + 5 * v[4] + 25 * v[5]) +
           15625 * (v[6] + 5 * v[7] + 25 * v[8]);
}

__attribute__((always_inline)) inline bool SuitIndices(const int c[34], int index[3]) {
    uint32_t out = 0;
    index[0] = SuitIndex(c, out);
    index[1] = SuitIndex(c + 9, out);
    index[2] = SuitIndex(c + 18, out);
    for (int k = 27; k < 34; ++k) out |= Outside(c[k]);
    return (out >> 31) == 0;
}

bool IsYaochuKind(int k) { return k >= 27 || k % 9 == 0 || k % 9 == 8; }

// The complete-hand split of the honours: each count 0 or 3 (sets), or one count 2 (the pair).
struct HonourSplit {
    int twos = 0, bad = 0;  // counts of 2; counts of 1 or 4
    bool Splits() const { return twos == 0 && bad == 0; }
    bool SplitsWithPair() const { return twos == 1 && bad == 0; }
};

HonourSplit HonoursOf(const int c[34]) {
    HonourSplit h;
    for (int k = 27; k < 34; ++k) {
        h.twos += c[k] == 2;
        h.bad += c[k] == 1 || c[k] == 4;
    }
    return h;
}

// Per group (three suits, the honours): splits into sets, and into a pair and sets.
struct Groups {
    bool d0[4], d1[4];
    // The whole hand splits into a pair and sets when one group holds the pair.
    bool Standard() const {
        for (int g = 0; g < 4; ++g) {
            bool ok = d1[g];
            for (int h = 0; h < 4 && ok; ++h) ok = h == g || d0[h];
            if (ok) return true;
        }
        return false;
    }
    // With group g changed: every other group splits into sets; some other group holds the pair and
    // the rest split into sets.
    bool OthersSplit(int g) const {
        for (int h = 0; h < 4; ++h)
            if (h != g && !d0[h]) return false;
        return true;
    }
    bool OtherHoldsPair(int g) const {
        for (int h = 0; h < 4; ++h) {
            if (h == g || !d1[h]) continue;
            bool ok = true;
            for (int x = 0; x < 4 && ok; ++x) ok = x == g || x == h || d0[x];
            if (ok) return true;
        }
        return false;
    }
};

struct KindTally {
    int total = 0, neighbours = 0, pairs = 0, triples = 0;
    bool allYaochu = true;
};

KindTally Tally(const int c[34]) {
    KindTally t;
    for (int k = 0; k < 34; ++k) {
        if (c[k] <= 0) continue;
        t.total += c[k];
        t.neighbours += c[k] - 1;
        if (c[k] >= 2) ++t.pairs;
        if (c[k] >= 3) ++t.triples;
        if (!IsYaochuKind(k)) t.allYaochu = false;
    }
    return t;
}

// Kinds w (bit w of 34) for which c plus one tile of w splits into a pair and sets; false when the
// tables do not cover c (then nothing is written). Kinds held four times are left out: the callers
// decide them with the reference.
bool StandardWaits(const int c[34], uint64_t* out) {
    int index[3];
    if (!SuitIndices(c, index)) return false;
    const Tables& t = Get();
    Groups g;
    uint32_t masks[3];
    for (int s = 0; s < 3; ++s) {
        masks[s] = t.wait[index[s]];
        if (!(masks[s] & kWaitFilled)) return false;
        g.d0[s] = (masks[s] & kSplits) != 0;
        g.d1[s] = (masks[s] & kSplitsWithPair) != 0;
    }
    const HonourSplit h = HonoursOf(c);
    g.d0[3] = h.Splits();
    g.d1[3] = h.SplitsWithPair();
    uint64_t bits = 0;
    for (int s = 0; s < 3; ++s) {
        const uint32_t to_sets = g.OtherHoldsPair(s) ? masks[s] & 0x1FFu : 0u;
        const uint32_t to_pair = g.OthersSplit(s) ? (masks[s] >> 9) & 0x1FFu : 0u;
        bits |= uint64_t(to_sets | to_pair) << (9 * s);
    }
    const bool others_split = g.OthersSplit(3), other_pair = g.OtherHoldsPair(3);
    if (others_split || other_pair) {
        for (int k = 27; k < 34; ++k) {
            if (c[k] == 4) continue;
            // One more tile of k: 0 -> 1 and 3 -> 4 spoil the honours, 1 -> 2 makes a pair, 2 -> 3 a set.
            HonourSplit x = h;
            switch (c[k]) {
                case 0: ++x.bad; break;
                case 1: --x.bad, ++x.twos; break;
                case 2: --x.twos; break;
                default: ++x.bad; break;
            }
            if ((others_split && x.SplitsWithPair()) || (other_pair && x.Splits())) bits |= uint64_t(1) << k;
        }
    }
    *out = bits;
    return true;
}

}  // namespace

void handtable::Prepare() { Get(); }

int handtable::CalcShanten(const int c[34]) {
    int index[3];
    if (!SuitIndices(c, index)) return handref::CalcShanten(c);
    const Tables& t = Get();
    const uint32_t e = t.shape[index[0]] + t.shape[index[1]] + t.shape[index[2]] +
                       (kHonour[c[27]] + kHonour[c[28]] + kHonour[c[29]] + kHonour[c[30]]) +
                       (kHonour[c[31]] + kHonour[c[32]] + kHonour[c[33]]);
    const int total = static_cast<int>(Field(e, kTilesShift, 0x7F));
    if (Field(e, kFilledShift, 0x3) != 3 || total > kSumTiles) return handref::CalcShanten(c);
    int sets = static_cast<int>(Field(e, kSetsShift, 0x7));
    int pairs = static_cast<int>(Field(e, kPairsShift, 0x7));
    int partial = static_cast<int>(Field(e, kPartialShift, 0x7));
    const int twos = static_cast<int>(Field(e, kTwosShift, 0x7));
    const int terminals = static_cast<int>(Field(e, kTerminalsShift, 0xF));
    const int terminal_twice = Field(e, kTwiceShift, 0x7) != 0;
    // The combination steps, as the reference takes them.
    const int p = total < 13 ? 6 : 6 - twos;
    const int o = total < 13 ? 13 : 13 - terminals - terminal_twice;
    sets += (14 - total) / 3;
    int head = 0;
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
    int r = (2 * (4 - sets) - head - partial) * (100 - excess);
    if (o * 100 < r) r = o * 100;
    if (p * 100 < r) r = p * 100;
    return r;
}

bool handtable::IsAgariCounts(const int c[34]) {
    int index[3];
    if (!SuitIndices(c, index)) return handref::IsAgariCounts(c);
    const Tables& t = Get();
    Groups g;
    int total = 0;
    for (int s = 0; s < 3; ++s) {
        const uint32_t w = t.wait[index[s]];
        if (!(w & kWaitFilled)) return handref::IsAgariCounts(c);
        g.d0[s] = (w & kSplits) != 0;
        g.d1[s] = (w & kSplitsWithPair) != 0;
        total += static_cast<int>(Field(t.shape[index[s]], kTilesShift, 0x7F));
    }
    for (int k = 27; k < 34; ++k) total += c[k];
    if (total == 14) {
        const KindTally k = Tally(c);
        if (k.allYaochu && k.neighbours == 1) return true;
        if (k.pairs >= 7) return true;
    }
    const HonourSplit h = HonoursOf(c);
    g.d0[3] = h.Splits();
    g.d1[3] = h.SplitsWithPair();
    return g.Standard();
}

bool handtable::IsTenpaiCounts(const int c[34], const int full[34]) {
    uint64_t waits = 0;
    if (!StandardWaits(c, &waits)) return handref::IsTenpaiCounts(c, full);
    const KindTally t = Tally(c);
    if (t.total == 13) {
        if (t.allYaochu && t.neighbours <= 1) return true;
        if (t.pairs == 6 && t.triples == 0) return true;
    }
    for (int w = 0; w < 34; ++w) {
        if (full[w] == 4) continue;
        if (c[w] == 4) {
            int x[34];
            for (int k = 0; k < 34; ++k) x[k] = c[k];
            ++x[w];
            if (handref::StandardForm(x)) return true;
        } else if ((waits >> w) & 1u) {
            return true;
        }
    }
    return false;
}

bool handtable::WaitsCounts(const int c[34], uint8_t out[34]) {
    uint64_t waits = 0;
    if (!StandardWaits(c, &waits)) return handref::WaitsCounts(c, out);
    const KindTally t = Tally(c);
    bool any = false;
    for (int w = 0; w < 34; ++w) {
        bool win;
        if (c[w] == 4) {
            int x[34];
            for (int k = 0; k < 34; ++k) x[k] = c[k];
            ++x[w];
            win = handref::IsAgariCounts(x);
        } else {
            win = ((waits >> w) & 1u) != 0;
            if (!win && t.total == 13) {
                // Thirteen orphans and seven pairs of the 14 tiles, from the tally of the 13.
                const int neighbours = t.neighbours + (c[w] >= 1);
                const int pairs = t.pairs + (c[w] == 1);
                win = (t.allYaochu && IsYaochuKind(w) && neighbours == 1) || pairs >= 7;
            }
        }
        out[w] = win ? 1 : 0;
        any |= win;
    }
    return any;
}
