// The hand-end and result pages frame by frame, and the game flow at a kyoku's end.
#include <gtest/gtest.h>

#include "table_fakes.h"

namespace {

class TablePages : public ::testing::Test {
protected:
    FakeHost host;
    RecordingCanvas canvas;
    CMajanTable table{&host, &canvas};
    void SetUp() override {
        for (auto& p : table.game.player) {
            CMarjongHai::ClearArray(p.hand, CMarjongPlayer::kHand);
            CMarjongHai::ClearArray(p.river, CMarjongPlayer::kRiver);
            CMarjongHai::ClearArray(p.meld, CMarjongPlayer::kMeld);
            p.nPoint = 25000;
        }
        CMarjongHai::ClearArray(table.game.dora.dora, MJ_DORA_CAP + 1);
        CMarjongHai::ClearArray(table.game.dora.ura, MJ_DORA_CAP + 1);
    }
    void Win(std::vector<std::pair<int, int>> yaku) {
        table.game.vYaku.clear();
        for (auto [id, han] : yaku) table.game.vYaku.a[table.game.vYaku.n++] = SYAKU_INFO{id, han, ""};
        table.game.nWinner = 1;
        table.game.anScore[0] = -3900;
        table.game.anScore[1] = 4900;
        table.game.anDeposit[1] = 0;
        table.game.nReachSticks = 1;
        table.result_kind = 1;
        table.state = 7;
        table.game.message.nCode = MJMSG_RON;
        table.ShowResults();
    }
    int Frames(int n) {
        for (int i = 0; i < n; ++i) table.OnFrame();
        return table.state;
    }
};

TEST_F(TablePages, YakuAreRevealedEveryTenFrames) {
    Win({{1, 1}, {10, 1}, {44, 13}});
    for (int f = 1; f <= 30; ++f) {
        canvas.calls.clear();
        host.se.clear();
        table.OnFrame();
        if (f % 10 == 0) {
            ASSERT_EQ(host.se.size(), 1u) << f;
            EXPECT_EQ(host.se[0], f == 30 ? 4 : 41) << f;
        } else {
            EXPECT_TRUE(host.se.empty()) << f;
        }
        EXPECT_EQ(table.shown_yaku.value, f / 10);
    }
    EXPECT_EQ(table.page, 1);
    canvas.calls.clear();
    table.OnFrame();
    // Yaku plates by their yaku ids (the "syaku" set's listener maps each id to its plate, once),
    // han digits and the yakuman picture.
    EXPECT_TRUE(canvas.Has({TSET_SYAKU, 1, 12, 288}));
    EXPECT_TRUE(canvas.Has({TSET_SYAKU, 61, 165, 295}));
    EXPECT_TRUE(canvas.Has({TSET_SYAKU, 70, 183, 295}));
    EXPECT_TRUE(canvas.Has({TSET_SYAKU, 44, 12, 368}));   // kokushi
    EXPECT_TRUE(canvas.Has({TSET_SYAKU, 71, 161, 375}));  // 13 han: the yakuman picture
}

TEST_F(TablePages, PointPageCannotBeLeftBeforeTheCountEnds) {
    Win({{1, 1}});
    Frames(10);
    ASSERT_EQ(table.page, 1);
    host.pull = true;
    table.OnFrame();  // leaves the win page
    ASSERT_EQ(table.sub_state, 1);
    host.pull = false;
    host.push = true;
    table.OnFrame();  // starts the count
    host.push = false;
    EXPECT_FALSE(table.count_pending);
    host.pull = true;
    table.OnFrame();  // the first release only speeds the count up
    EXPECT_EQ(table.state, 7);
    EXPECT_EQ(table.change_counter[1].step, 1000);
    EXPECT_EQ(table.game.nReachSticks, 1);
    EXPECT_EQ(table.game.player[1].nPoint, 25000);
    host.pull = false;
    Frames(10);
    host.pull = true;
    table.OnFrame();
    EXPECT_EQ(table.game.player[1].nPoint, 29900);
    EXPECT_EQ(table.game.player[0].nPoint, 21100);
    EXPECT_EQ(table.game.nReachSticks, 0);
    EXPECT_EQ(table.state, 5);
}

TEST_F(TablePages, ExhaustiveDrawPaysAndPagesTheTenpaiSeats) {
    // Seat 0 tenpai (waiting on 9p), the others not.
    SetTiles(table.game.player[0].hand, CMarjongPlayer::kHand,
             {"1m", "2m", "3m", "4m", "5m", "6m", "7m", "8m", "9m", "1p", "1p", "1p", "9p"});
    for (int s = 1; s < 4; ++s)
        SetTiles(table.game.player[s].hand, CMarjongPlayer::kHand,
                 {"1m", "4m", "7m", "1p", "4p", "7p", "1s", "4s", "7s", "1z", "2z", "3z", "4z"});
    for (auto& p : table.game.player) p.SetOwner(&table.game);
    table.game.nTilesLeft = 0;
    table.result_kind = 2;
    table.game.message.nCode = MJMSG_DRAW;
    table.ShowResults();
    EXPECT_EQ(table.sub_state, 1);
    EXPECT_EQ(table.payments[0], 3000);
    EXPECT_EQ(table.payments[2], -1000);
}

TEST_F(TablePages, HandEndWaitsThirtyFramesAndAClickDelaysTheResults) {
    table.state = 6;
    table.sub_state = 0;
    table.result_kind = 2;
    table.game.nTilesLeft = 5;
    table.game.message.nCode = MJMSG_KYOKU_END;
    Frames(29);
    EXPECT_EQ(table.state, 6);
    host.push = true;
    table.OnFrame();  // the 30th frame with a press: one more frame
    EXPECT_EQ(table.state, 6);
    host.push = false;
    table.OnFrame();
    // An abortive draw: no pages, straight to the next kyoku.
    EXPECT_EQ(table.state, 1);
}

TEST(TableGameFlow, SingleKyokuEndsTheGameAfterTheFirstKyoku) {
    FakeHost host;
    RecordingCanvas canvas;
    CMajanTable table(&host, &canvas);
    table.seat0_computer = true;
    table.single_kyoku = true;
    table.StartGame();
    int kyoku = 0;
    table.on_kyoku_end = [&](const CMajanTable&) { ++kyoku; };
    for (int f = 0; f < 100000 && !table.IsOver(); ++f) {
        host.push = host.pull = f % 2 == 0;
        table.OnFrame();
    }
    EXPECT_TRUE(table.IsOver());
    EXPECT_EQ(kyoku, 1);
}

}  // namespace
