// Seats: call and kan candidates, meld layout, discards and riichi.
#include <gtest/gtest.h>

#include <memory>

#include "tests/mahjong/test_marjong_fixture.h"

using mjtest::Kind;
using mjtest::Kinds;

namespace {

using mjsim::Tile;

// Checks what a seat may call, how its melds are laid out, and how discards, riichi and the seat
// queries behave. Table starts a real kyoku, then empties the hands, marks the deal as finished
// and leaves 40 tiles, so that each test builds its own position with Hand and Discarded.
// CheckCalls or CheckKan must run before DoPon, DoChi or DoKakan, since these take the index of a
// candidate that the check has stored. Hand slots follow the order of appending, which is why slot
// 13 is the tile drawn last in a hand of 14.
struct Table {
    std::unique_ptr<CMarjong> g = std::make_unique<CMarjong>();
    Table() {
        g->StartGame();
        g->StartKyokuWithSeed(4);
        for (int i = 0; i < 4; ++i) CMarjongHai::ClearArray(g->player[i].hand, CMarjongPlayer::kHand);
        g->nDealStep = -1;
        g->nTilesLeft = 40;
        g->nPhase = MJPHASE_REPLAY_TURN;
    }
    CMarjongPlayer& P(int s) { return g->player[s]; }
    void Hand(int s, const std::string& tiles) {
        // Clearing first lets a test call Hand again to replace the tiles instead of adding to
        // them.
        CMarjongHai::ClearArray(P(s).hand, CMarjongPlayer::kHand);
        for (int k : Kinds(tiles)) P(s).hand[0].Append(Tile(k));
    }
    // Seat d discards a tile of kind k; seat c is asked about it.
    void Discarded(int d, int k, int c) {
        g->haiDiscard = Tile(k);
        g->nDiscarder = d;
        // The call direction is counted from the turn seat, so it has to move along with the
        // discarder.
        g->nTurnSeat = d;
        g->nCurrent = c;
        P(d).river[0].Append(g->haiDiscard);
    }
};

TEST(PlayerCandidates, PonOffersEachRedChoiceOnce) {
    Table t;
    t.P(1).hand[0].Append(Tile(13));
    t.P(1).hand[0].Append(Tile(13));
    t.P(1).hand[0].Append(Tile(13, true));
    t.P(1).hand[0].Append(Tile(Kind("1z")));
    t.Discarded(0, 13, 1);
    t.P(1).CheckCalls(false);
    // Two plain fives and a red one give two different pairs, plain with plain and plain with red.
    // The open kan needs all three tiles, so it has one form.
    EXPECT_EQ(t.P(1).ponChiKan.PonCount(), 2);
    EXPECT_EQ(t.P(1).ponChiKan.MinkanCount(), 1);
    t.Hand(1, "555p1z");
    t.P(1).CheckCalls(false);
    EXPECT_EQ(t.P(1).ponChiKan.PonCount(), 1);
}

TEST(PlayerCandidates, ChiPairsAroundTheDiscard) {
    Table t;
    t.Hand(1, "3467m5z");
    t.Discarded(0, Kind("5m"), 1);
    t.P(1).CheckCalls(true);
    // The 5m fits 34, 46 and 67, one candidate for each pair.
    EXPECT_EQ(t.P(1).ponChiKan.ChiCount(), 3);
    t.P(1).CheckCalls(false);
    // The argument says whether chi is open to this seat; with false the same hand gets no
    // candidate.
    EXPECT_EQ(t.P(1).ponChiKan.ChiCount(), 0);
    t.Discarded(0, Kind("5z"), 1);
    t.P(1).CheckCalls(true);
    EXPECT_EQ(t.P(1).ponChiKan.ChiCount(), 0);
    EXPECT_FALSE(t.P(1).ponChiKan.bPon);  // a single 5z
}

TEST(PlayerCandidates, NoneWhenBlocked) {
    for (int why = 0; why < 3; ++why) {
        Table t;
        t.Hand(1, "55p34m");
        t.Discarded(0, Kind("5p"), 1);
        if (why == 0) t.g->rule.bNoCall = 1;
        if (why == 1) t.P(1).reach.bReach = 1;
        if (why == 2) t.g->nTilesLeft = 0;
        t.P(1).CheckCalls(true);
        EXPECT_FALSE(t.P(1).ponChiKan.bPon) << why;
        // The hand holds 55p for the pon and 34m for the chi, so a second discard is needed to try
        // both calls against each obstacle.
        t.Discarded(0, Kind("5m"), 1);
        t.P(1).CheckCalls(true);
        EXPECT_FALSE(t.P(1).ponChiKan.bChi) << why;
    }
}

TEST(PlayerCandidates, ConcealedKans) {
    Table t;
    t.Hand(0, "111m23m456p789s55s");
    t.P(0).hand[0].Append(Tile(Kind("1m")));  // the drawn fourth
    t.g->nCurrent = 0;
    t.P(0).CheckKan();
    ASSERT_EQ(t.P(0).kanInfo.AnkanCount(), 1);
    // The first 13 tiles fill slots 0 to 12, so the drawn 1m is in slot 13. Candidates hold hand
    // slots, not kinds.
    EXPECT_EQ(t.P(0).kanInfo.anAnkan[0][3], 13);
    t.Hand(0, "2222m456p789s55s1z");
    t.P(0).hand[0].Append(Tile(Kind("9s")));
    t.P(0).CheckKan();
    ASSERT_EQ(t.P(0).kanInfo.AnkanCount(), 1);
    EXPECT_EQ(t.P(0).kanInfo.anAnkan[0][0], 0);
    EXPECT_EQ(t.P(0).kanInfo.anAnkan[0][3], 3);
    // With this flag set the seat has not drawn a tile this turn, as after a pon, and no kan may
    // be offered.
    t.P(0).reach.bNoTsumo = 1;
    t.P(0).CheckKan();
    EXPECT_FALSE(t.P(0).kanInfo.bAnkan);
}

TEST(PlayerCandidates, RiichiKeepsOnlyKansThatKeepTenpai) {
    for (bool riichi : {false, true}) {
        Table t;
        t.Hand(0, "2334445566888m");
        t.P(0).hand[0].Append(Tile(Kind("4m")));
        t.P(0).reach.bReach = riichi;
        t.P(0).CheckKan();
        // Before the draw the hand is 234, 345, 456 and 888 with a single 6m. A kan of 4m takes
        // the fours out of all three runs, and the remaining 2335566888m is not tenpai, so riichi
        // forbids it.
        EXPECT_EQ(t.P(0).kanInfo.bAnkan != 0, !riichi);
    }
    Table t;
    t.Hand(0, "111m23m456p789s55s");
    t.P(0).hand[0].Append(Tile(Kind("1m")));
    t.P(0).reach.bReach = 1;
    t.P(0).CheckKan();
    // Here the kan uses only the finished 111m; 23m still waits on 1m and 4m.
    EXPECT_TRUE(t.P(0).kanInfo.bAnkan);
}

TEST(PlayerMelds, PonChiAndAddedKanLayout) {
    Table t;
    // Pon from the seat to the right (seat 0 calls seat 1's tile).
    t.Hand(0, "55p123m");
    t.Discarded(1, Kind("5p"), 0);
    t.P(0).CheckCalls(false);
    t.P(0).DoPon(0);
    // Direction is the distance from the turn seat less one: (0 - 1 + 4) % 4 - 1 = 2. It also
    // gives the place of the sideways tile, here the last of three.
    EXPECT_EQ(t.P(0).GetCallDirection(), 2);
    EXPECT_FALSE(t.P(0).meld[0].bSideways);
    EXPECT_FALSE(t.P(0).meld[1].bSideways);
    EXPECT_TRUE(t.P(0).meld[2].bSideways);
    // The called tile stays in the discarder's river and is only marked, which later rules such as
    // nagashi depend on.
    EXPECT_TRUE(t.P(1).river[0].bCalled);
    EXPECT_EQ(t.g->nActionCode, MJACT_AFTER_PON);
    t.P(0).AfterPon();
    EXPECT_EQ(t.P(0).hand[0].Count(), 3);
    EXPECT_TRUE(t.P(0).reach.bNoTsumo);
    // Chi from the left: the called tile first, sideways.
    t.Hand(1, "46m1z");
    t.Discarded(0, Kind("5m"), 1);
    t.P(1).CheckCalls(true);
    t.P(1).DoChi(0);
    EXPECT_EQ(t.P(1).meld[0].nKind, Kind("5m"));
    EXPECT_TRUE(t.P(1).meld[0].bSideways);
    EXPECT_EQ(t.P(1).meld[1].nKind, Kind("4m"));
    // Added kan into seat 0's pon: inserted before the first tile of its id.
    t.P(0).hand[0].Append(Tile(Kind("5p")));
    t.g->nCurrent = 0;
    // The pon left this flag set, and it blocks kans until the seat draws, so it is cleared for
    // the added 5p.
    t.P(0).reach.bNoTsumo = 0;
    t.P(0).CheckKan();
    ASSERT_TRUE(t.P(0).kanInfo.bKakan);
    t.P(0).DoKakan(0);
    EXPECT_EQ(t.P(0).meld[0].Count(), 4);
    EXPECT_EQ(t.g->nActionCode, MJACT_CHANKAN_ROUND);
    // The added tile is put up like a discard so that the other seats can be asked for a ron on
    // it.
    EXPECT_EQ(t.g->haiDiscard.nKind, Kind("5p"));
}

TEST(PlayerDiscard, RiichiSidewaysAndIppatsu) {
    Table t;
    t.Hand(0, "123m456m789m234p5p9s");
    t.g->nCurrent = t.g->nTurnSeat = 0;
    const int before = t.P(0).nPoint;
    // Riichi on the first turn would count as double riichi.
    t.P(0).reach.bFirstTurn = 0;
    t.P(0).DeclareReach();
    EXPECT_TRUE(t.P(0).reach.bReach);
    EXPECT_EQ(t.P(0).nPoint, before - 1000);
    EXPECT_EQ(t.g->nDeposit, 1000);
    EXPECT_FALSE(t.P(0).reach.bDoubleReach);
    t.P(0).SelectDiscard(13);
    t.P(0).Discard();
    EXPECT_TRUE(t.P(0).river[0].bSideways);
    EXPECT_TRUE(t.P(0).reach.bIppatsu);
    // The riichi tile is called: the next discard lies sideways instead.
    t.P(0).river[0].bCalled = 1;
    // The discard left 13 tiles, so the 1z appended next lands in slot 13 again.
    t.P(0).hand[0].Sort();
    t.P(0).hand[0].Append(Tile(Kind("1z")));
    t.P(0).SelectDiscard(13);
    t.P(0).Discard();
    EXPECT_TRUE(t.P(0).river[1].bSideways);
    EXPECT_FALSE(t.P(0).reach.bIppatsu);
    EXPECT_EQ(t.P(0).reach.nReachDiscards, 2);
}

TEST(PlayerDiscard, RiichiIsRefusedWhenNotAllowed) {
    for (int why = 0; why < 3; ++why) {
        Table t;
        t.Hand(0, why == 2 ? "13m456m789m234p5p9s1z" : "123m456m789m234p5p9s");
        t.g->nCurrent = 0;
        if (why == 0) t.P(0).reach.bOpened = 1;
        // Exactly 1000 points is already too few.
        if (why == 1) t.P(0).nPoint = 1000;
        const int before = t.P(0).nPoint;
        const size_t logged = t.g->log.GetData().size();
        t.P(0).DeclareReach();
        EXPECT_FALSE(t.P(0).reach.bReach) << why;
        EXPECT_EQ(t.P(0).nPoint, before);
        EXPECT_EQ(t.g->nDeposit, 0);
        EXPECT_EQ(t.g->nPendingMessage, 0);
        // A refused riichi must leave no entry in the log, or a replay would carry it out.
        EXPECT_EQ(t.g->log.GetData().size(), logged);
    }
}

TEST(PlayerQueries, WindsDirectionsAndNagashi) {
    Table t;
    t.g->rule.nKyoku = 2;
    t.g->rule.nFirstDealer = 1;  // dealer seat 2
    // The dealer is (1 + 2 - 1) % 4 = 2, with nKyoku counted from 1. The wind is the distance from
    // the dealer, so seat 1 gets (1 - 2 + 4) % 4 = 3.
    EXPECT_EQ(t.P(2).GetSeatWind(), 0);
    EXPECT_EQ(t.P(3).GetSeatWind(), 1);
    EXPECT_EQ(t.P(1).GetSeatWind(), 3);
    t.g->nTurnSeat = 1;
    for (auto [cur, dir] : std::vector<std::pair<int, int>>{{2, 0}, {3, 1}, {0, 2}}) {
        t.g->nCurrent = cur;
        EXPECT_EQ(t.P(cur).GetCallDirection(), dir);
    }
    for (int k : Kinds("19m1z7z")) t.P(0).river[0].Append(Tile(k));
    EXPECT_TRUE(t.P(0).IsNagashi());
    // One called tile is enough to lose nagashi, even though the river still holds nothing but
    // terminals and honours.
    t.P(0).river[2].bCalled = 1;
    EXPECT_FALSE(t.P(0).IsNagashi());
    t.P(1).river[0].Append(Tile(Kind("5m")));
    EXPECT_FALSE(t.P(1).IsNagashi());
}

}  // namespace

namespace {

TEST(PlayerQueries, BestWinValueForAdvice) {
    Table t;
    t.Hand(0, "123m456m789m234p5p");
    t.g->nCurrent = 0;
    t.P(0).reach.bFirstTurn = 0;
    int han = 0, points = 0;
    // The hand has 13 tiles and waits on 2p and 5p, so the value is that of the best completing
    // tile, not of a finished hand.
    ASSERT_TRUE(t.P(0).GetBestWinValue(han, points));
    EXPECT_GE(han, 3);  // self-drawn win and the straight, dora aside
    EXPECT_GT(points, 0);
    t.Hand(0, "13m456m789m234p5p9s");
    EXPECT_FALSE(t.P(0).GetBestWinValue(han, points));
}

}  // namespace
