// Table drawing against a recording canvas: rivers, points, dora, melds, banners, numbers.
#include <gtest/gtest.h>

#include "table_fakes.h"
#include "table_probe.h"

namespace {

class TableDraw : public ::testing::Test {
protected:
    FakeHost host;
    RecordingCanvas canvas;
    CMajanTable table{&host, &canvas};
    // Empties the tile arrays so that the draw list holds just what a test places. A computer turn
    // of seat 2 is the neutral message: tests that need blinking or the player's own turn set
    // their own.
    void SetUp() override {
        for (auto& p : table.Game().player) {
            CMarjongHai::ClearArray(p.hand, CMarjongPlayer::kHand);
            CMarjongHai::ClearArray(p.river, CMarjongPlayer::kRiver);
            CMarjongHai::ClearArray(p.meld, CMarjongPlayer::kMeld);
        }
        CMarjongHai::ClearArray(table.Game().dora.dora, MJ_DORA_CAP + 1);
        table.Game().message.nCode = MJMSG_CPU_TURN;
        table.Game().nTurnSeat = 2;
    }
    // Returns copies in draw list order, so the result stays valid when the table composes a new
    // list.
    std::vector<TableDrawEntry> EntriesAt(int picture) {
        std::vector<TableDrawEntry> out;
        for (const TableDrawEntry& e : table.DrawList())
            if (e.picture == picture) out.push_back(e);
        return out;
    }
};

TEST_F(TableDraw, TileImagesOfLargeAndSmallTiles) {
    EXPECT_EQ(CMajanTable::GetTileImage(Tile("1m")), 145);
    // The 34 kinds run from 1m as 0 to 7z as 33, hence 145 + 33 = 178. Red fives lie outside that
    // run.
    EXPECT_EQ(CMajanTable::GetTileImage(Tile("7z")), 178);
    EXPECT_EQ(CMajanTable::GetTileImage(Tile("5r")), 191);
    CMarjongHai removed;
    removed.SetRemoved();
    EXPECT_EQ(CMajanTable::GetTileImage(removed), 0);
    // Upright and sideways per seat; face down; red fives.
    const int upright[4] = {73, 37, 109, 1}, sideways[4] = {37, 109, 1, 73}, red[4] = {189, 188, 190, 187};
    for (int s = 0; s < 4; ++s) {
        // 2p is kind 10, after the nine tiles of the m suit and 1p.
        EXPECT_EQ(CMajanTable::SmallTile(s, Tile("2p"), false), upright[s] + 10);
        // A sideways tile uses the upright pictures of the next seat: seat 0 lying down takes base
        // 37, which is seat 1 upright.
        EXPECT_EQ(CMajanTable::SmallTile(s, Tile("2p"), true), sideways[s] + 10);
        EXPECT_EQ(CMajanTable::SmallTile(s, Tile("5r"), false), red[s]);
        CMarjongHai down = Tile("3s");
        down.bFaceDown = 1;
        // The back is the picture after the 34 kinds, whatever the tile is: seat 0 gives 73 + 34 =
        // 107, not 73 + 20 for 3s.
        EXPECT_EQ(CMajanTable::SmallTile(s, down, false), upright[s] + 34);
    }
}

TEST_F(TableDraw, RiverSkipsCalledTilesAndRunsOnInTheThirdRow) {
    std::vector<std::string> tiles;
    for (int i = 0; i < 15; ++i) tiles.push_back("1z");
    tiles[0] = "9m";  // called away: leaves no gap
    SetTiles(table.Game().player[0].river, CMarjongPlayer::kRiver, tiles);
    table.Game().player[0].river[0].bCalled = 1;
    // River index 3 becomes entry 2 of the draw list, because the called tile at index 0 is
    // skipped.
    table.Game().player[0].river[3].bSideways = 1;  // the riichi tile
    table.DrawRivers();
    const auto& list = table.DrawList();
    ASSERT_EQ(list.size(), 14u);
    // Row 1: x 264, 282, then the sideways tile (picture of seat 1's orientation) 22 wide.
    EXPECT_EQ(list[0].x, 264);
    EXPECT_EQ(list[0].y, 296);
    EXPECT_EQ(list[0].picture, 73 + 27);
    EXPECT_EQ(list[2].x, 300);
    EXPECT_EQ(list[2].picture, 37 + 27);
    // The wide tile moves what follows it in its row: 300 + 22 = 322, then 340 and 358 in the
    // usual steps of 18.
    EXPECT_EQ(list[3].x, 322);
    EXPECT_EQ(list[5].x, 358);
    // Row 2 starts at the 7th drawn tile, row 3 at the 13th and has no end.
    EXPECT_EQ(list[6].x, 264);
    // Rows are counted in drawn tiles, not river slots, and lie 24 apart: 296, 320, 344.
    EXPECT_EQ(list[6].y, 320);
    EXPECT_EQ(list[12].y, 344);
    EXPECT_EQ(list[13].x, 282);
    EXPECT_EQ(list[13].y, 344);
}

TEST_F(TableDraw, SideSeatRiversUseTheirStepAndSidewaysOffset) {
    SetTiles(table.Game().player[1].river, CMarjongPlayer::kRiver, {"1m", "2m", "3m"});
    table.Game().player[1].river[1].bSideways = 1;
    SetTiles(table.Game().player[2].river, CMarjongPlayer::kRiver, {"1m", "2m"});
    table.Game().player[2].river[1].bSideways = 1;
    // Called alone, this keeps the order in which tiles are added: entries 0 to 2 are seat 1,
    // entries 3 and 4 seat 2.
    table.DrawRivers();
    const auto& l = table.DrawList();
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].x, 432);
    EXPECT_EQ(l[0].y, 264);
    EXPECT_EQ(l[1].x, 432);  // sideways: offset (0, -6)
    // The step is 16 upward: 264 - 16 = 248, and the offset makes it 242. The offset applies to
    // this tile alone, so the next one stands at 248 - 16 = 232.
    EXPECT_EQ(l[1].y, 242);
    EXPECT_EQ(l[1].picture, 109 + 1);
    EXPECT_EQ(l[2].y, 232);
    EXPECT_EQ(l[3].x, 344);
    // The step of 18 leads to 344 - 18 = 326, and the offset to 322.
    EXPECT_EQ(l[4].x, 322);  // seat 2 sideways offset (-4, 0)
    EXPECT_EQ(l[4].picture, 1 + 1);
}

TEST_F(TableDraw, LastRiverTileBlinksWhileOffered) {
    SetTiles(table.Game().player[3].river, CMarjongPlayer::kRiver, {"1m", "2m"});
    table.Game().message.nCode = MJMSG_RON_CHANCE;
    table.Game().nTurnSeat = 3;
    CMajanTableProbe::SetBlink(table, 10);
    table.DrawRivers();
    // Counter 10 falls in the hidden phase, so the 2m is left out and the 1m before it stays.
    EXPECT_EQ(table.DrawList().size(), 1u);
    CMajanTableProbe::SetBlink(table, 16);
    table.ComposeTable();  // steps the blink counter to 18
    // Seat 3's upright base is 1 and 2m is kind 1, so picture 2 is the blinking tile, visible
    // again at 18.
    EXPECT_EQ(EntriesAt(1 + 1).size(), 1u);
}

TEST_F(TableDraw, DrawListIsStableBySortByY) {
    // Seat 1's river is added from the bottom up, at y 264, 248 and 232, so an unsorted list would
    // fail the check below.
    SetTiles(table.Game().player[1].river, CMarjongPlayer::kRiver, {"1m", "2m", "3m"});
    SetTiles(table.Game().player[0].hand, CMarjongPlayer::kHand, {"1p", "2p"});
    table.ComposeTable();
    const auto hai = canvas.OfSet(TSET_HAI);
    // Equal y must pass, since the tiles of one hand share a row.
    for (size_t i = 1; i < hai.size(); ++i) EXPECT_LE(hai[i - 1].y, hai[i].y);
}

TEST_F(TableDraw, PointsPerSeatWithMinusPicture) {
    table.Game().player[0].nPoint = 25000;
    table.Game().player[1].nPoint = -300;
    table.Game().player[2].nPoint = 0;
    table.Game().player[3].nPoint = 1200;
    CMajanTableProbe::EnterState(table, MajanState::kHand);
    table.DrawSeatPanels();
    // Seat 0: units first from (224, 457) leftward, base 37.
    EXPECT_TRUE(canvas.Has({TSET_KAZU, 37, 224, 457}));
    // The fifth digit of 25000 is the 2: picture 37 + 2, four steps of 24 left of 224.
    EXPECT_TRUE(canvas.Has({TSET_KAZU, 39, 128, 457}));
    // Seat 1: 300 downward from (617, 232), then the minus picture 93 below.
    EXPECT_TRUE(canvas.Has({TSET_KAZU, 63, 617, 232}));
    EXPECT_TRUE(canvas.Has({TSET_KAZU, 63, 617, 256}));
    EXPECT_TRUE(canvas.Has({TSET_KAZU, 66, 617, 280}));
    EXPECT_TRUE(canvas.Has({TSET_KAZU, 93, 617, 304}));
    // Seat 2: a single 0, no minus.
    EXPECT_TRUE(canvas.Has({TSET_KAZU, 37, 551, 1}));
    // A second digit would stand 24 further left, at 527, so this rules out leading zeros.
    EXPECT_FALSE(canvas.Has({TSET_KAZU, 37, 527, 1}));
    // Seat 3 upward, base 53.
    EXPECT_TRUE(canvas.Has({TSET_KAZU, 53, 0, 224}));
    // For 1200 the digits go up from 224 in steps of 24, so the 2 is the third, at 176, and the 1
    // the fourth, at 152.
    EXPECT_TRUE(canvas.Has({TSET_KAZU, 55, 0, 176}));
    EXPECT_TRUE(canvas.Has({TSET_KAZU, 54, 0, 152}));
    // 128 is the next place after the last digit, where a minus would go.
    EXPECT_FALSE(canvas.Has({TSET_KAZU, 94, 0, 128}));
}

TEST_F(TableDraw, DoraFaceDownBeforeTheHandStarts) {
    table.Game().dora.dora[0] = Tile("3p");
    for (MajanState state : {MajanState::kPause, MajanState::kHandStart, MajanState::kHand}) {
        canvas.calls.clear();
        CMajanTableProbe::EnterState(table, state);
        table.DrawSeatPanels();
        // 3p is kind 11 on seat 0's upright base 73. Face down the same place shows 107, the back.
        const bool up = canvas.Has({TSET_HAI, 73 + 11, 292, 192});
        EXPECT_EQ(up, state == MajanState::kHand) << int(state);
        EXPECT_EQ(canvas.Has({TSET_HAI, 107, 292, 192}), state != MajanState::kHand) << int(state);
        // Seven places in the upper row, seven in the lower.
        int upper = 0;
        for (const DrawCall& c : canvas.OfSet(TSET_HAI)) upper += c.y == 192 ? 1 : 0;
        EXPECT_EQ(upper, 7);
    }
    // Old calls must go first, or the tiles of the previous state would still be found. While the
    // dice roll no tile is drawn at all.
    canvas.calls.clear();
    CMajanTableProbe::EnterState(table, MajanState::kDice);
    table.DrawSeatPanels();
    EXPECT_TRUE(canvas.OfSet(TSET_HAI).empty());
}

TEST_F(TableDraw, PlayerMeldsRunLeftFromTheRightEdge) {
    // The bar separates two melds. It takes a slot in the array but draws no tile, so seven slots
    // give six entries.
    SetTiles(table.Game().player[0].meld, CMarjongPlayer::kMeld, {"1m", "1m", "1m", "|", "3s", "4s", "5s"});
    table.Game().player[0].meld[0].bSideways = 1;
    table.DrawPlayerMelds();
    const auto& l = table.DrawList();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0].x, 542);  // 5s
    EXPECT_EQ(l[2].x, 506);  // 3s
    // 506 - 20 - 18 = 468: the space comes on top of the tile's own width.
    EXPECT_EQ(l[3].x, 468);  // 20 of space, then 1m
    EXPECT_EQ(l[4].x, 450);
    // Slots are read from last to first, so the sideways tile of slot 0 comes last, at 450 - 22.
    EXPECT_EQ(l[5].x, 428);  // sideways 22 wide
    EXPECT_EQ(l[5].y, 416);
    EXPECT_EQ(l[5].picture, 37);
}

TEST_F(TableDraw, OwnTurnDrawnTileStandsApart) {
    SetTiles(table.Game().player[0].hand, CMarjongPlayer::kHand, {"1m", "2m", "3m"});
    table.Game().message.nCode = MJMSG_HUMAN_TURN;
    table.Game().nCurrent = 0;
    table.DrawPlayerHand();
    const auto& l = table.DrawList();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1].x, 148);
    // The last tile stands 40 after its neighbour, well beyond the step of 18 used for rivers and
    // melds.
    EXPECT_EQ(l[2].x, 188);
}

TEST_F(TableDraw, ExhaustiveDrawLabelsAbortiveDrawNone) {
    CTableProbe::SetResultKind(table, 2);
    // The tiles left tell the two draws apart, as the result kind is 2 for both. None left means
    // an exhaustive draw, which labels each of the four seats.
    table.Game().nTilesLeft = 0;
    table.DrawHandEnd();
    int labels = 0;
    for (const DrawCall& c : canvas.OfSet(TSET_HAI_BUTTON)) labels += c.picture == 51 || c.picture == 52;
    EXPECT_EQ(labels, 4);
    EXPECT_TRUE(canvas.Has({TSET_HAI_BUTTON, 53, 236, 200}));
    canvas.calls.clear();
    canvas.faces.clear();
    table.Game().nTilesLeft = 12;
    table.DrawHandEnd();
    for (const DrawCall& c : canvas.OfSet(TSET_HAI_BUTTON)) EXPECT_TRUE(c.picture != 51 && c.picture != 52);
    for (const auto& f : canvas.faces) EXPECT_EQ(std::get<1>(f), 0);
    // The banner is common to both kinds of draw.
    EXPECT_TRUE(canvas.Has({TSET_HAI_BUTTON, 53, 236, 200}));
}

struct NumberCase {
    int value;
    int colour;
    bool sign;
    // Calls in exact order: the units digit at the given x, the others 16 apart to its left, the
    // sign last.
    std::vector<DrawCall> expect;
};

TEST_F(TableDraw, DrawNumberDigitsAndSigns) {
    // A digit's picture is 13 + 2 * digit + colour, so 7 in colour 1 is 28. Minus is 33 + colour
    // and plus 35 + colour. The sign flag governs just the plus: -300 shows its minus without it,
    // and 0 has no sign even with it.
    const NumberCase cases[] = {
        {0, 0, true, {{TSET_KAZU, 13, 100, 0}}},
        {7, 0, false, {{TSET_KAZU, 27, 100, 0}}},
        {7, 1, true, {{TSET_KAZU, 28, 100, 0}, {TSET_KAZU, 36, 84, 0}}},
        {-300, 0, false, {{TSET_KAZU, 13, 100, 0}, {TSET_KAZU, 13, 84, 0}, {TSET_KAZU, 19, 68, 0}, {TSET_KAZU, 33, 52, 0}}},
        {-300, 1, true, {{TSET_KAZU, 14, 100, 0}, {TSET_KAZU, 14, 84, 0}, {TSET_KAZU, 20, 68, 0}, {TSET_KAZU, 34, 52, 0}}},
        {12300, 0, true,
         {{TSET_KAZU, 13, 100, 0}, {TSET_KAZU, 13, 84, 0}, {TSET_KAZU, 19, 68, 0}, {TSET_KAZU, 17, 52, 0},
          {TSET_KAZU, 15, 36, 0}, {TSET_KAZU, 35, 20, 0}}},
        {12300, 0, false,
         {{TSET_KAZU, 13, 100, 0}, {TSET_KAZU, 13, 84, 0}, {TSET_KAZU, 19, 68, 0}, {TSET_KAZU, 17, 52, 0},
          {TSET_KAZU, 15, 36, 0}}},
    };
    for (const NumberCase& c : cases) {
        canvas.calls.clear();
        table.DrawNumber(100, 0, c.value, c.colour, c.sign);
        EXPECT_EQ(canvas.calls, c.expect) << c.value << " colour " << c.colour << " sign " << c.sign;
    }
}

}  // namespace
