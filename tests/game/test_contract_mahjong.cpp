// What the game relies on of the engine: equal seeds give equal walls (replays), the split seat
// only under its rule, and the play counters' percentages.
#include <gtest/gtest.h>

#include <vector>

#include "mahjong/marjong.h"
#include "mahjong/play_data.h"

namespace {

std::vector<int> Wall(uint32_t seed) {
    CMarjong g;
    g.StartGame();
    g.StartKyokuWithSeed(seed);
    std::vector<int> ids;
    for (const CMarjongHai& h : g.yama.tiles) ids.push_back(h.nId);
    return ids;
}

TEST(MahjongContract, EqualSeedsGiveEqualWalls) {
    EXPECT_EQ(Wall(321), Wall(321));
    EXPECT_NE(Wall(321), Wall(322));
}

TEST(MahjongContract, TheSplitSeatIsMinusOneWithoutItsRule) {
    CMarjong g;
    g.rule.bWaremeDouble = 0;
    g.StartGame();
    g.StartKyokuWithSeed(7);
    EXPECT_EQ(g.GetWaremeSeat(), -1);
    g.rule.bWaremeDouble = 1;
    EXPECT_GE(g.GetWaremeSeat(), 0);
    EXPECT_LE(g.GetWaremeSeat(), 3);
}

TEST(MahjongContract, PercentTruncatesAndAZeroSumGivesZero) {
    const int32_t values[3] = {1, 1, 1};
    EXPECT_EQ(CPlayData::GetPercent(values, 3, 0), 33);
    const int32_t zeros[3] = {0, 0, 0};
    EXPECT_EQ(CPlayData::GetPercent(zeros, 3, 1), 0);
    CPlayData a, b;
    a[5] = 2;
    b[5] = 3;
    b[399] = 1;
    a.Accumulate(b);
    EXPECT_EQ(a[5], 5);
    EXPECT_EQ(a[399], 1);
}

}  // namespace
