// The hand-end and result pages frame by frame, and the game flow at a kyoku's end.
#include <gtest/gtest.h>

#include <algorithm>

#include "table_fakes.h"
#include "table_probe.h"

namespace {

class TablePages : public ::testing::Test {
protected:
    FakeHost host;
    RecordingCanvas canvas;
    CMajanTable table{&host, &canvas};
    void SetUp() override {
        for (auto& p : table.Game().player) {
            CMarjongHai::ClearArray(p.hand, CMarjongPlayer::kHand);
            CMarjongHai::ClearArray(p.river, CMarjongPlayer::kRiver);
            CMarjongHai::ClearArray(p.meld, CMarjongPlayer::kMeld);
            p.nPoint = 25000;
        }
        CMarjongHai::ClearArray(table.Game().dora.dora, MJ_DORA_CAP + 1);
        CMarjongHai::ClearArray(table.Game().dora.ura, MJ_DORA_CAP + 1);
    }
    void Win(std::vector<std::pair<int, int>> yaku) {
        table.Game().vYaku.clear();
        for (auto [id, han] : yaku) table.Game().vYaku.a[table.Game().vYaku.n++] = SYAKU_INFO{id, han, ""};
        table.Game().nWinner = 1;
        table.Game().anScore[0] = -3900;
        table.Game().anScore[1] = 4900;
        table.Game().anDeposit[1] = 0;
        table.Game().nReachSticks = 1;
        CTableProbe::SetResultKind(table, 1);
        CMajanTableProbe::EnterState(table, MajanState::kResults);
        table.Game().message.nCode = MJMSG_RON;
        table.ShowResults();
    }
    MajanState Frames(int n) {
        for (int i = 0; i < n; ++i) table.OnFrame();
        return table.State();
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
        EXPECT_EQ(table.ShownYaku(), f / 10);
    }
    EXPECT_EQ(table.Page(), 1);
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

// The large tiles of the win page's hand row (y 236), in drawing order.
std::vector<std::pair<int, int>> HandRow(const RecordingCanvas& canvas) {
    std::vector<std::pair<int, int>> row;
    for (const DrawCall& d : canvas.OfSet(TSET_HAI))
        if (d.y == 236) row.emplace_back(d.picture, d.x);
    return row;
}

TEST_F(TablePages, WinPageShowsTheCalledMeldsAfterTheHand) {
    // Seat 1 holds four tiles and has called a pon of 5p and a chi of 1-2-3s.
    SetTiles(table.Game().player[1].hand, CMarjongPlayer::kHand, {"7m", "8m", "9m", "9p"});
    SetTiles(table.Game().player[1].meld, CMarjongPlayer::kMeld, {"5p", "5p", "5p", "|", "1s", "2s", "3s"});
    table.Game().haiDiscard = Tile("9p");
    Win({{1, 1}});
    canvas.calls.clear();
    table.OnFrame();
    const int m7 = 145 + 6, p9 = 145 + 17, p5 = 145 + 13, s1 = 145 + 18;
    // Ron: the hand, the ron tile 24 after it, 40 pixels, the pon, 12 pixels, the chi (each
    // group from its last tile).
    const std::vector<std::pair<int, int>> ron = {{m7, 176},     {m7 + 1, 196}, {m7 + 2, 216}, {p9, 236},
                                                  {p9, 260},     {p5, 360},     {p5, 340},     {p5, 320},
                                                  {s1 + 2, 432}, {s1 + 1, 412}, {s1, 392}};
    EXPECT_EQ(HandRow(canvas), ron);
    // A self-drawn win: the drawn tile 12 pixels apart, the melds 40 pixels after it.
    SetTiles(table.Game().player[1].hand, CMarjongPlayer::kHand, {"7m", "8m", "9m", "9p", "9p"});
    CTableProbe::SetResultKind(table, 0);
    table.ShowResults();
    canvas.calls.clear();
    table.OnFrame();
    const std::vector<std::pair<int, int>> tsumo = {{m7, 176},     {m7 + 1, 196}, {m7 + 2, 216}, {p9, 236},
                                                    {p9, 268},     {p5, 368},     {p5, 348},     {p5, 328},
                                                    {s1 + 2, 440}, {s1 + 1, 420}, {s1, 400}};
    EXPECT_EQ(HandRow(canvas), tsumo);
}

TEST_F(TablePages, PointPageCannotBeLeftBeforeTheCountEnds) {
    Win({{1, 1}});
    Frames(10);
    ASSERT_EQ(table.Page(), 1);
    host.pull = true;
    table.OnFrame();  // leaves the win page
    ASSERT_EQ(table.SubState(), kSubPointPage);
    host.pull = false;
    host.push = true;
    table.OnFrame();  // starts the count
    host.push = false;
    EXPECT_FALSE(table.CountPending());
    host.pull = true;
    table.OnFrame();  // the first release only speeds the count up
    EXPECT_EQ(table.State(), MajanState::kResults);
    EXPECT_EQ(table.ChangeCounter(1).step, 1000);
    EXPECT_EQ(table.Game().nReachSticks, 1);
    EXPECT_EQ(table.Game().player[1].nPoint, 25000);
    host.pull = false;
    Frames(10);
    host.pull = true;
    table.OnFrame();
    EXPECT_EQ(table.Game().player[1].nPoint, 29900);
    EXPECT_EQ(table.Game().player[0].nPoint, 21100);
    EXPECT_EQ(table.Game().nReachSticks, 0);
    EXPECT_EQ(table.State(), MajanState::kHand);
}

TEST_F(TablePages, PlaceLabelsFollowThePointsOnceTheCountEnds) {
    table.ComputePlaces();
    Win({{1, 1}});  // seat 1 gains 4,900 from seat 0; all four started at 25,000
    Frames(10);
    host.pull = true;
    table.OnFrame();  // to the point page
    host.pull = false;
    const int before[4] = {0, 1, 2, 3};
    EXPECT_TRUE(std::equal(before, before + 4, table.Places())) << "the order before the hand while counting";
    host.push = true;
    table.OnFrame();  // starts the count
    host.push = false;
    Frames(60);
    const int after[4] = {3, 0, 1, 2};
    ASSERT_EQ(table.PointCounter(1).value, 29900);
    EXPECT_TRUE(std::equal(after, after + 4, table.Places())) << "the order of the points shown";
    canvas.calls.clear();
    table.OnFrame();
    EXPECT_TRUE(canvas.Has({TSET_KEKKA, 0, 464, 152})) << "seat 1's label";
    EXPECT_TRUE(canvas.Has({TSET_KEKKA, 3, 120, 152})) << "seat 0's label";
    host.pull = true;
    table.OnFrame();  // leaves the page: the points applied, the same places kept
    EXPECT_EQ(table.State(), MajanState::kHand);
    EXPECT_TRUE(std::equal(after, after + 4, table.Places()));
}

TEST_F(TablePages, ExhaustiveDrawPaysAndPagesTheTenpaiSeats) {
    // Seat 0 tenpai (waiting on 9p), the others not.
    SetTiles(table.Game().player[0].hand, CMarjongPlayer::kHand,
             {"1m", "2m", "3m", "4m", "5m", "6m", "7m", "8m", "9m", "1p", "1p", "1p", "9p"});
    for (int s = 1; s < 4; ++s)
        SetTiles(table.Game().player[s].hand, CMarjongPlayer::kHand,
                 {"1m", "4m", "7m", "1p", "4p", "7p", "1s", "4s", "7s", "1z", "2z", "3z", "4z"});
    for (auto& p : table.Game().player) p.SetOwner(&table.Game());
    table.Game().nTilesLeft = 0;
    CTableProbe::SetResultKind(table, 2);
    table.Game().message.nCode = MJMSG_DRAW;
    table.ShowResults();
    EXPECT_EQ(table.SubState(), kSubPointPage);
    EXPECT_EQ(table.Payments()[0], 3000);
    EXPECT_EQ(table.Payments()[2], -1000);
}

TEST_F(TablePages, HandEndWaitsThirtyFramesAndAClickDelaysTheResults) {
    CMajanTableProbe::EnterState(table, MajanState::kHandEnd);
    CTableProbe::EnterSubState(table, kSubFirst);
    CTableProbe::SetResultKind(table, 2);
    table.Game().nTilesLeft = 5;
    table.Game().message.nCode = MJMSG_KYOKU_END;
    Frames(29);
    EXPECT_EQ(table.State(), MajanState::kHandEnd);
    host.push = true;
    table.OnFrame();  // the 30th frame with a press: one more frame
    EXPECT_EQ(table.State(), MajanState::kHandEnd);
    host.push = false;
    table.OnFrame();
    // An abortive draw: no pages, straight to the next kyoku.
    EXPECT_EQ(table.State(), MajanState::kIntro);
}

TEST(TableGameFlow, SingleKyokuEndsTheGameAfterTheFirstKyoku) {
    FakeHost host;
    RecordingCanvas canvas;
    CMajanTable table(&host, &canvas);
    table.LetComputerPlaySeat0();
    CTableProbe::SetSingleKyoku(table, true);
    table.StartGame();
    int kyoku = 0;
    table.OnKyokuEnd([&](const CMajanTable&) { ++kyoku; });
    for (int f = 0; f < 100000 && !table.IsOver(); ++f) {
        host.push = host.pull = f % 2 == 0;
        table.OnFrame();
    }
    EXPECT_TRUE(table.IsOver());
    EXPECT_EQ(kyoku, 1);
}

}  // namespace
