// Play statistics: the counters, their bands and the engine's recorders.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/mahjong/test_marjong_fixture.h"

namespace {

// Checks the play statistics at three levels: the static sum, percent and band helpers, then the
// recorders on hand-built tables, then the balance of the counters after a whole simulated game.
// The recorders run either by a direct call or from inside SetMessage, which reads the winner,
// loser, scores and yaku set on the table beforehand. Several tests compare the full set of
// non-zero indices, so a counter written by mistake fails as surely as a missing one. Counters add
// up over the life of a seat, so a test needs a fresh game or a copy taken before.
int WinYaku(int id) { return CPlayData::PD_WIN_YAKU + id; }
int DealInYaku(int id) { return CPlayData::PD_DEALIN_YAKU + id; }

std::set<int> NonZero(const CPlayData& d) {
    std::set<int> s;
    for (int i = 0; i < CPlayData::kCount; ++i)
        if (d.anData[i]) s.insert(i);
    return s;
}

TEST(PlayData, SumsPercentsAndAccumulation) {
    int32_t zeros[4] = {};
    // A total of zero must give 0 instead of dividing by it.
    EXPECT_EQ(CPlayData::GetPercent(zeros, 4, 2), 0);
    int32_t v[3] = {1, 1, 2};
    EXPECT_EQ(CPlayData::GetSum(v, 3), 4);
    // Index 2 holds 2 of a total of 4, so 50; index 0 holds 1 of 4, so 25.
    EXPECT_EQ(CPlayData::GetPercent(v, 3, 2), 50);
    EXPECT_EQ(CPlayData::GetPercent(v, 3, 0), 25);
    CPlayData a, b;
    a[64] = 3;
    b[64] = 4;
    b[399] = 1;
    a.Accumulate(b);
    EXPECT_EQ(a[64], 7);
    EXPECT_EQ(a[399], 1);
    // Both indices lie outside the counters, 400 being one past the end, and must be ignored: the
    // set below stays at 64 and 399.
    a.Add(400);
    a.Add(-1);
    EXPECT_EQ(NonZero(a), (std::set<int>{64, 399}));
}

TEST(PlayData, Bands) {
    // The pairs sit on both sides of each edge: lengths up to 6 give band 0, 7 to 12 band 1, and
    // 13 starts band 2.
    for (auto [L, b] : std::vector<std::pair<int, int>>{{0, 0}, {6, 0}, {7, 1}, {12, 1}, {13, 2}})
        EXPECT_EQ(CPlayData::RiverBand(L), b) << L;
    // The band rises as the count falls, two counts to a band below 6. A negative count goes to
    // band 0, not to the band of 0 and 1.
    for (auto [c, b] : std::vector<std::pair<int, int>>{{9, 0}, {6, 0}, {5, 1}, {4, 1}, {3, 2}, {2, 2}, {1, 3}, {0, 3}, {-2, 0}})
        EXPECT_EQ(CPlayData::CountBand(c), b) << c;
    for (auto [s, b] : std::vector<std::pair<int, int>>{{32000, 0}, {16000, 0}, {15900, 1}, {8000, 1}, {7700, 2}})
        EXPECT_EQ(CPlayData::ScoreBand(s), b) << s;
}

// Seat 1 in riichi wins 2 han (riichi, all simples) by ron on seat 3.
TEST(PlayData, RonExampleGivesExactIndexSets) {
    auto g = std::make_unique<CMarjong>();
    for (int i = 0; i < 4; ++i) g->player[i].nSeat = i;
    g->player[1].reach.bReach = 1;
    for (int k : mjtest::Kinds("1133m5p7p9p2s4s6s8s1z3z")) {  // seat 3 is not tenpai
        CMarjongHai t;
        t.SetKind(k);
        g->player[3].hand[0].Append(t);
    }
    // The yaku, seats and scores must be in place before SetMessage, because the recorders run
    // inside that call.
    g->vYaku.clear();
    g->vYaku.push_back(g_aYakuTable[MJYAKU_REACH]);
    g->vYaku.push_back(g_aYakuTable[MJYAKU_TANYAO]);
    g->nWinner = 1;
    g->nLoser = 3;
    g->anScore[1] = 2600;
    g->anScore[3] = -2600;
    g->SetMessage(MJMSG_RON);
    EXPECT_EQ(NonZero(g->player[1].playData), (std::set<int>{64, 148, 169, 105, 160, WinYaku(MJYAKU_REACH), WinYaku(MJYAKU_TANYAO)}));
    EXPECT_EQ(NonZero(g->player[3].playData), (std::set<int>{65, 116, 129, 138, 122, 123, DealInYaku(MJYAKU_REACH),
                                                                DealInYaku(MJYAKU_TANYAO)}));
    // The loss is kept in hundreds of points: 2600 / 100 = 26.
    EXPECT_EQ(g->player[3].playData[123], 26);
    EXPECT_EQ(NonZero(g->player[0].playData), (std::set<int>{67}));
    EXPECT_EQ(NonZero(g->player[2].playData), (std::set<int>{67}));
    // Only the winner's streak moves.
    EXPECT_EQ(g->player[1].nKyokuStat, 1);
    for (int s : {0, 2, 3}) EXPECT_EQ(g->player[s].nKyokuStat, 0);
    // A second win by seat 1 makes a streak of 2; a win by seat 0 ends it.
    g->SetMessage(MJMSG_KYOKU_END);
    // Each ron message records again, so repeating it counts as seat 1's second win in a row.
    g->SetMessage(MJMSG_RON);
    EXPECT_EQ(g->player[1].nKyokuStat, 2);
    g->nWinner = 0;
    g->nLoser = 2;
    g->SetMessage(MJMSG_RON);
    EXPECT_EQ(g->player[1].nKyokuStat, 0);
    EXPECT_EQ(g->player[1].playData[176 + 2], 1);  // band of 2-3
    EXPECT_EQ(g->player[1].playData[180], 2);
    for (int s : {0, 2, 3}) EXPECT_EQ(g->player[s].playData[179], 0) << s;
}

TEST(PlayData, GameEndAndHalfTimeBands) {
    auto g = std::make_unique<CMarjong>();
    const int start = g->rule.nStartPoint;  // 26,000
    int pts[4] = {35000, 20000, 25000, 24000};
    for (int i = 0; i < 4; ++i) {
        g->player[i].nSeat = i;
        g->player[i].nPoint = pts[i];
    }
    // Set before the call, so 92 belongs to the expected set whether or not the recorder writes
    // it.
    g->player[0].playData[92] = 2;
    g->player[0].RecordGameStats();
    EXPECT_EQ((NonZero(g->player[0].playData)), (std::set<int>{92, 41, 44, 48, 90, 147, 115}));
    EXPECT_EQ(g->player[0].playData[44], (35000 - start) / 100);
    g->player[1].RecordGameStats();
    // (20000 - 26000) / 100 = -60: a loss keeps its sign.
    EXPECT_EQ(g->player[1].playData[44], -60);
    EXPECT_EQ(g->player[1].playData[42], 1);
    EXPECT_EQ(g->player[1].playData[51], 1);
    g->player[0].RecordHalfStats();
    EXPECT_EQ(g->player[0].playData[56], 1);
    EXPECT_EQ(g->player[0].playData[60], 90);
}

TEST(PlayData, DrawsCallsAndRiichi) {
    auto g = std::make_unique<CMarjong>();
    g->StartGame();
    g->StartKyokuWithSeed(3);
    while (g->nDealStep != -1) g->Process();
    CMarjongPlayer& p = g->player[g->nDealer];
    // The checks below are differences from this copy, as starting the kyoku may already have
    // counted something.
    const CPlayData before = p.playData;
    p.reach.nCalls = 2;
    p.RecordDrawStats();
    EXPECT_EQ(p.playData[66], before[66] + 1);
    EXPECT_EQ(p.playData[203], before[203] + 1);
    // Exactly one of the two counters goes up; the sum leaves open which one.
    EXPECT_EQ(p.playData[81] + p.playData[82], before[81] + before[82] + 1);
    p.RecordCallStats();
    EXPECT_EQ(p.playData[73], before[73] + 1);
    EXPECT_EQ(p.playData[192], before[192] + 1);  // empty river: band 0
    EXPECT_EQ(p.playData[195], before[195] + 1);
    p.RecordKyokuStats();
    EXPECT_EQ(p.playData[186], before[186] + 1);  // 2 calls
    EXPECT_EQ(p.playData[188], before[188] + 2);
    EXPECT_EQ(p.playData[34], 1);
    EXPECT_EQ(p.playData[0], 1);
}

TEST(PlayData, GamesPlayedOutFillTheRecords) {
    CRand caller;
    caller.SetSeed(21);
    mjsim::PlayTotals tot;
    mjsim::GameResult res;
    auto g = std::make_unique<CMarjong>();
    mjsim::PlayGame(*g, caller, mjsim::NeutralSkill(), true, false, tot, res);
    int wins = 0, dealins = 0, ranks = 0;
    for (int i = 0; i < 4; ++i) {
        const CPlayData& d = g->player[i].playData;
        EXPECT_EQ(d[0], 1);
        EXPECT_EQ(d[34], res.kyoku);
        wins += d[64];
        dealins += d[65];
        ranks += d[48] + d[49] + d[50] + d[51];
        // Each total must equal the sum of the counters that split it, so an event filed twice or
        // not at all breaks the equality.
        EXPECT_EQ(d[64], d[168] + d[169]);
        EXPECT_EQ(d[64], d[160] + d[161] + d[162]);
        EXPECT_EQ(d[72], d[96] + d[97] + d[98]);
    }
    EXPECT_EQ(wins, tot.ron + tot.tsumo);
    // Only a ron has a seat that dealt in, so self-drawn wins are left out here.
    EXPECT_EQ(dealins, tot.ron);
    EXPECT_EQ(ranks, 4);
}

}  // namespace
