// The table-driven hand tests against the reference algorithms: every suit vector of up to 14 tiles,
// and random hands.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "mahjong/hand_tables.h"
#include "mahjong/shanten.h"
#include "mahjong/tenpai.h"

namespace {

std::string Show(const int c[34]) {
    std::string s;
    for (int k = 0; k < 34; ++k) {
        s += static_cast<char>('0' + c[k]);
        if (k % 9 == 8) s += ' ';
    }
    return s;
}

// Calls f(v) for every count vector of one suit with at most 14 tiles.
template <typename F>
void ForEachSuitVector(F f) {
    int v[9] = {};
    auto rec = [&](auto&& self, int pos, int left) -> void {
        if (pos == 9) {
            f(v, 14 - left);
            return;
        }
        for (int x = 0; x <= 4 && x <= left; ++x) {
            v[pos] = x;
            self(self, pos + 1, left - x);
        }
        v[pos] = 0;
    };
    rec(rec, 0, 14);
}

enum Tests { kShanten = 0, kAgari = 1, kTenpaiAndWaits = 2, kAll = 3 };

void ExpectSame(const int c[34], int tests) {
    ASSERT_EQ(handtable::CalcShanten(c), handref::CalcShanten(c)) << Show(c);
    if (tests & kAgari) {
        ASSERT_EQ(handtable::IsAgariCounts(c), handref::IsAgariCounts(c)) << Show(c);
    }
    if (!(tests & kTenpaiAndWaits)) return;
    int full[34];
    std::memcpy(full, c, sizeof(full));
    ASSERT_EQ(handtable::IsTenpaiCounts(c, full), handref::IsTenpaiCounts(c, full)) << Show(c);
    uint8_t got[34], want[34];
    ASSERT_EQ(handtable::WaitsCounts(c, got), handref::WaitsCounts(c, want)) << Show(c);
    ASSERT_EQ(std::memcmp(got, want, sizeof(got)), 0) << Show(c);
}

// Every suit vector of up to 14 tiles, in each suit in turn: alone, and beside a filler of other
// suits and honours that brings the hand towards 13 or 14 tiles (so that the steps combining the
// suits, and the seven-pairs and thirteen-orphans counts, take part).
TEST(HandTables, EverySuitVectorGivesTheReferenceResults) {
    handtable::Prepare();
    int n = 0;
    ForEachSuitVector([&](const int* v, int tiles) {
        const int suit = n % 3;
        int c[34] = {};
        for (int i = 0; i < 9; ++i) c[9 * suit + i] = v[i];
        // The exact tests cost the reference much more: the complete-hand test where the tiles can
        // make sets and a pair, the tenpai and wait tests where they are one tile short of that.
        ExpectSame(c, tiles % 3 == 2 ? kAgari : tiles % 3 == 1 ? kTenpaiAndWaits : kShanten);
        // Filler: a pair of an honour, a terminal of the next suit, a run of the suit after.
        int left = 14 - tiles;
        const int other = (suit + 1) % 3, third = (suit + 2) % 3;
        if (left >= 2) c[27 + n % 7] += 2, left -= 2;
        if (left >= 1) c[9 * other + (n % 2) * 8] += 1, left -= 1;
        for (int i = 0; i < 3 && left > 0; ++i, --left) ++c[9 * third + (n % 7) + i];
        ExpectSame(c, n % 8 == 0 ? kAll : kShanten);
        ++n;
    });
    EXPECT_EQ(n, 405350);
}

// A random hand: either n tiles from a full set, or a complete hand of sets and a pair with some
// tiles taken away or replaced, so that complete, tenpai and one-away hands are common.
void RandomHand(std::mt19937& rng, int c[34]) {
    std::memset(c, 0, 34 * sizeof(int));
    if (rng() % 2 == 0) {
        const int n = 1 + static_cast<int>(rng() % 14);
        for (int i = 0; i < n;) {
            const int k = static_cast<int>(rng() % 34);
            if (c[k] < 4) ++c[k], ++i;
        }
        return;
    }
    const int sets = static_cast<int>(rng() % 5);
    for (int s = 0; s < sets; ++s) {
        if (rng() % 2 == 0) {
            const int k = static_cast<int>(rng() % 34);
            if (c[k] <= 1) c[k] += 3;
        } else {
            const int k = 9 * static_cast<int>(rng() % 3) + static_cast<int>(rng() % 7);
            if (c[k] < 4 && c[k + 1] < 4 && c[k + 2] < 4) ++c[k], ++c[k + 1], ++c[k + 2];
        }
    }
    const int pair = static_cast<int>(rng() % 34);
    if (c[pair] <= 2) c[pair] += 2;
    for (int r = static_cast<int>(rng() % 3); r > 0; --r) {
        const int k = static_cast<int>(rng() % 34);
        if (c[k] > 0) --c[k];
        const int j = static_cast<int>(rng() % 34);
        if (rng() % 2 == 0 && c[j] < 4) ++c[j];
    }
}

TEST(HandTables, RandomHandsGiveTheReferenceResults) {
    std::mt19937 rng(20);
    int c[34];
    for (int i = 0; i < 2000000; ++i) {
        RandomHand(rng, c);
        ExpectSame(c, i % 32 == 0 ? kAll : kShanten);
        if (HasFatalFailure()) return;
    }
}

// Outside the tables: counts beyond 0..4 and suits of more than 15 tiles take the reference path.
TEST(HandTables, HandsOutsideTheTablesTakeTheReference) {
    const struct {
        const char* what;
        int kind, count;
    } cases[] = {{"five of a kind", 4, 5}, {"negative", 10, -1}, {"honour six", 30, 6}};
    for (const auto& k : cases) {
        int c[34] = {};
        c[0] = c[1] = c[2] = 1;
        c[k.kind] = k.count;
        SCOPED_TRACE(k.what);
        ExpectSame(c, kAll);
    }
    int full[34] = {};
    for (int i = 0; i < 9; ++i) full[i] = 2;  // 18 tiles of one suit
    ExpectSame(full, kAll);
    // Four of a kind held: a fifth tile is weighed by the reference, whatever the melds say.
    int c[34] = {};
    c[0] = 4, c[1] = c[2] = 1, c[20] = 3, c[30] = 3, c[31] = 1;
    int melds[34];
    std::memcpy(melds, c, sizeof(melds));
    melds[0] = 3;  // inconsistent on purpose: the test of kind 0 is not skipped
    EXPECT_EQ(handtable::IsTenpaiCounts(c, melds), handref::IsTenpaiCounts(c, melds));
    ExpectSame(c, kAll);
}

TEST(HandTables, EngineEntryPointsUseTheTables) {
    // 123m 456p 789s 11z 23m: tenpai on 1m and 4m.
    int c[34] = {};
    c[0] = c[1] = c[2] = 1;
    c[12] = c[13] = c[14] = 1;
    c[24] = c[25] = c[26] = 1;
    c[27] = 2;
    c[1] += 1, c[2] += 1;
    EXPECT_EQ(CalcShanten(c), 0);
    uint8_t w[34];
    EXPECT_TRUE(CMarjongTenpai::WaitsCounts(c, w));
    for (int k = 0; k < 34; ++k) EXPECT_EQ(w[k], k == 0 || k == 3 ? 1 : 0) << k;
    EXPECT_TRUE(CMarjongTenpai::IsTenpaiCounts(c, c));
    ++c[3];
    EXPECT_TRUE(CMarjongTenpai::IsAgariCounts(c));
    EXPECT_EQ(CalcShanten(c), -100);
}

}  // namespace
