// The player's input at the table: hand hit-testing, riichi, discards in riichi, offers.
#include <gtest/gtest.h>

#include "table_fakes.h"
#include "table_probe.h"

namespace {

// Drives the player's side of the table one call at a time: a test sets the fake host's mouse
// position, release flag and button clicks, calls one handler, then reads the choice or action
// left in the game. The fixture hands seat 0 to a human whose own turn it is, with an empty hand;
// tests of offers change the message code afterwards. Button presses go in through DrawButtons, so
// it runs before the handler that acts on them.
struct HitCase {
    int x, y, n, message, expect;
};

class TableInput : public ::testing::Test {
protected:
    // Both fakes stand before the table because it is built from their addresses: members are
    // constructed in this order and destroyed in reverse.
    FakeHost host;
    RecordingCanvas canvas;
    CMajanTable table{&host, &canvas};
    // The kan test calls this again for each case on the same table, so it resets only the hand,
    // the turn and the message; the test itself must clear whatever else it has changed.
    void SetUp() override {
        CMarjongPlayer& me = table.Game().player[0];
        me.bComputer = 0;
        CMarjongHai::ClearArray(me.hand, CMarjongPlayer::kHand);
        table.Game().nCurrent = 0;
        table.Game().message.nCode = MJMSG_HUMAN_TURN;
    }
    // Numbers run 1 to 9 and start over, so 14 tiles are 1m to 9m, then 1m to 5m. No two
    // neighbours are alike, which keeps the rule for runs of equal tiles from shifting an index.
    void Hand(int n) {
        std::vector<std::string> t;
        for (int i = 0; i < n; ++i) t.push_back(std::to_string(i % 9 + 1) + "m");
        SetTiles(table.Game().player[0].hand, CMarjongPlayer::kHand, t);
    }
};

TEST_F(TableInput, HitTestHandBoundaries) {
    // With 14 tiles the first 13 stand 20 pixels apart from x 128, so x 387 gives (387 - 128) / 20
    // = 12. The drawn tile is set apart and answers from 409 to 427. With 13 tiles there is no
    // drawn tile, and 388 is already past the end.
    const HitCase cases[] = {
        {128, 410, 14, MJMSG_HUMAN_TURN, -1}, {129, 410, 14, MJMSG_HUMAN_TURN, 0},
        {147, 410, 14, MJMSG_HUMAN_TURN, 0},  {148, 410, 14, MJMSG_HUMAN_TURN, 1},
        {387, 410, 14, MJMSG_HUMAN_TURN, 12}, {388, 410, 14, MJMSG_HUMAN_TURN, -1},  // 20n + 108
        {400, 410, 14, MJMSG_HUMAN_TURN, -1}, {408, 410, 14, MJMSG_HUMAN_TURN, -1},  // the gap
        {409, 410, 14, MJMSG_HUMAN_TURN, 13}, {427, 410, 14, MJMSG_HUMAN_TURN, 13},
        {428, 410, 14, MJMSG_HUMAN_TURN, -1}, {130, 400, 14, MJMSG_HUMAN_TURN, -1},
        {130, 401, 14, MJMSG_HUMAN_TURN, 0},  {130, 435, 14, MJMSG_HUMAN_TURN, 0},
        {130, 436, 14, MJMSG_HUMAN_TURN, -1}, {387, 410, 13, MJMSG_CALL_HUMAN, 12},
        {388, 410, 13, MJMSG_CALL_HUMAN, -1}, {129, 410, 13, MJMSG_RON_CHANCE, 0},
    };
    for (const HitCase& c : cases) {
        // The hand is rebuilt for each case because the place of the last tile depends on the tile
        // count.
        Hand(c.n);
        table.Game().message.nCode = c.message;
        host.mx = c.x;
        host.my = c.y;
        EXPECT_EQ(table.HitTestHand(), c.expect) << c.x << "," << c.y << " n " << c.n << " msg " << c.message;
    }
}

TEST_F(TableInput, SameTileRuleMovesToTheFirstOfARun) {
    SetTiles(table.Game().player[0].hand, CMarjongPlayer::kHand, {"1m", "5p", "5r", "5p", "5p", "9s"});
    const CMarjongHai* h = table.Game().player[0].hand;
    // Tile 4 moves back to 3 and no further: the red five at 2 breaks the run, so the 5p at 1 is
    // not reached.
    EXPECT_EQ(CMajanTable::SameTile(h, 4), 3);
    EXPECT_EQ(CMajanTable::SameTile(h, 2), 2);  // the red five is its own
    EXPECT_EQ(CMajanTable::SameTile(h, 5), 5);
}

TEST_F(TableInput, RiichiPlayerDiscardsOnlyTheDrawnTile) {
    Hand(14);
    table.Game().player[0].reach.bReach = 1;
    CTableProbe::SetFirstDispatch(table, false);
    host.my = 410;
    host.mx = 130;  // the first tile
    host.pull = true;
    // A refused release leaves the turn open and the choice at -1.
    EXPECT_FALSE(table.OwnTurn());
    EXPECT_EQ(table.Game().player[0].nChoice, -1);
    host.mx = 420;  // the drawn tile
    // Set again so that this call has a release whatever became of the first one.
    host.pull = true;
    EXPECT_TRUE(table.OwnTurn());
    EXPECT_EQ(table.Game().player[0].nChoice, 13);
}

TEST_F(TableInput, DiscardOnReleaseOverATile) {
    Hand(14);
    CTableProbe::SetFirstDispatch(table, false);
    host.my = 410;
    // (170 - 128) / 20 rounds down to tile 2, which is hovered before any release.
    host.mx = 170;
    EXPECT_FALSE(table.OwnTurn());  // no release yet
    EXPECT_EQ(table.HoveredTile(), 2);
    host.pull = true;
    EXPECT_TRUE(table.OwnTurn());
    EXPECT_EQ(table.Game().player[0].nChoice, 2);
    EXPECT_EQ(host.se.back(), 18);
}

TEST_F(TableInput, RiichiModePicksOnlyFlaggedTilesAndCancelsOffTheHand) {
    Hand(14);
    CMarjongPlayer& me = table.Game().player[0];
    // Two flagged tiles, so the button alone cannot settle the discard and a tile has to be
    // picked.
    me.tenpai.abReachOk[4] = me.tenpai.abReachOk[9] = 1;
    CMajanTableProbe::OfferReach(table);
    CTableProbe::SetFirstDispatch(table, false);
    host.clicks = {1};
    table.DrawButtons();
    // Without this the next DrawButtons would see the same press again.
    host.clicks.clear();
    host.my = 410;
    host.mx = 130;  // tile 0: not flagged
    host.pull = true;
    EXPECT_FALSE(table.OnReachButton());
    // A release on an unflagged tile counts as a release off the hand: riichi mode ends.
    EXPECT_FALSE(table.Turn().reach_mode);
    EXPECT_EQ(me.nChoice, -1);
    table.DrawButtons();
    // The release above ended riichi mode, so the button is pressed a second time to enter it
    // again.
    host.clicks = {1};
    table.DrawButtons();
    host.clicks.clear();
    host.mx = 128 + 20 * 9 + 5;
    host.pull = false;
    // Hovering over a flagged tile without a release neither declares nor leaves the mode.
    EXPECT_FALSE(table.OnReachButton());
    EXPECT_EQ(table.HoveredTile(), 9);
    table.DrawButtons();
    host.pull = true;
    EXPECT_TRUE(table.OnReachButton());
    EXPECT_EQ(me.nChoice, 9);
    // The button was pressed twice but the count is 1: the abandoned attempt does not add to it.
    EXPECT_EQ(table.CoachingCounter(1), 1);
}

TEST_F(TableInput, SingleRiichiTileDeclaresOnTheButtonAlone) {
    Hand(14);
    CMarjongPlayer& me = table.Game().player[0];
    me.tenpai.abReachOk[6] = 1;
    host.clicks = {1};
    table.DrawButtons();
    // No release is set at any point here; with one flagged tile the press alone makes the choice.
    EXPECT_TRUE(table.OnReachButton());
    EXPECT_EQ(me.nChoice, 6);
}

TEST_F(TableInput, RonOfferPassesOnAnyOtherRelease) {
    table.Game().message.nCode = MJMSG_RON_CHANCE;
    table.DrawButtons();
    // With neither a press nor a release the offer stays open.
    EXPECT_FALSE(table.RonOffer());
    host.pull = true;
    EXPECT_TRUE(table.RonOffer());
    EXPECT_EQ(table.Game().nActionCode, 0);
}

TEST_F(TableInput, CallOfferReleaseOnANonCandidateNeitherCallsNorPasses) {
    table.Game().message.nCode = MJMSG_CALL_HUMAN;
    Hand(13);
    CMarjongPlayer& me = table.Game().player[0];
    me.ponChiKan.bPon = 1;
    // Candidates are hand indices. The tiles at 3 and 4 are 4m and 5m here, so only the indices
    // matter to this test, not a real pair.
    me.ponChiKan.anPon[0][0] = 3;
    me.ponChiKan.anPon[0][1] = 4;
    host.my = 410;
    host.mx = 130;  // tile 0
    host.pull = true;
    table.DrawButtons();
    EXPECT_FALSE(table.CallOffer(false));
    host.mx = 600;  // beside the hand: a pass
    host.pull = true;
    EXPECT_TRUE(table.CallOffer(false));
    // The pass adds nothing to the counter that a called pon raises to 1 in the last test.
    EXPECT_EQ(table.CoachingCounter(2), 0);
}

// Kan in the own turn: candidates as hand indices; the button pressed in the first frame, then
// (optionally) a release over a tile.
struct KanCase {
    // One row of the kan table; the label is printed when a check fails.
    const char* what;
    std::vector<std::vector<int>> ankan;
    std::vector<int> kakan;
    int release_x;  // -1 no release in the second frame
    bool declared;
    // The argument is the row of the chosen kan within its own kind, and it is compared only when
    // a kan is declared.
    int action, arg;
    bool kan_mode_after;
};

TEST_F(TableInput, SelfKanByTheButtonOrATileOfTheWantedKan) {
    // Five pixels inside tile i: tile 5 gives 233, and (233 - 128) / 20 is 5 again. It does not
    // fit the drawn tile, which stands apart.
    const auto tile_x = [](int i) { return 128 + 20 * i + 5; };
    const KanCase cases[] = {
        {"one concealed kan at once", {{0, 1, 2, 3}}, {}, -1, true, MJACT_ANKAN, 0, false},
        {"one added kan at once", {}, {6}, -1, true, MJACT_KAKAN, 0, false},
        {"two concealed: the clicked one", {{0, 1, 2, 3}, {4, 5, 6, 7}}, {}, tile_x(5), true, MJACT_ANKAN, 1, false},
        {"concealed and added: the added tile", {{0, 1, 2, 3}}, {9}, tile_x(9), true, MJACT_KAKAN, 0, false},
        {"a tile of no kan keeps kan mode", {{0, 1, 2, 3}}, {9}, tile_x(11), false, 0, 0, true},
        {"a release off the hand leaves kan mode", {{0, 1, 2, 3}}, {9}, 600, false, 0, 0, false},
        {"no release: waiting", {{0, 1, 2, 3}}, {9}, -1, false, 0, 0, true},
    };
    for (const KanCase& c : cases) {
        SetUp();
        Hand(14);
        CMarjongPlayer& me = table.Game().player[0];
        // Rows left by the previous case would otherwise still be candidates, as the loops below
        // write only the rows they need.
        me.kanInfo.Clear();
        for (size_t r = 0; r < c.ankan.size(); ++r)
            for (int j = 0; j < 4; ++j) me.kanInfo.anAnkan[r][j] = c.ankan[r][size_t(j)];
        for (size_t r = 0; r < c.kakan.size(); ++r) me.kanInfo.anKakan[r] = c.kakan[r];
        me.kanInfo.bAnkan = !c.ankan.empty();
        me.kanInfo.bKakan = !c.kakan.empty();
        CMajanTableProbe::SetKanMode(table, false);
        table.Game().nActionCode = 0;
        // Several cases expect argument 0, so starting from -1 shows that the handler wrote it.
        table.Game().nActionArg = -1;
        host.clicks = {0};
        host.mx = 360;
        // Below the hand's rows, which end at 435, so the first frame can only be a button press.
        host.my = 470;
        host.pull = false;
        table.DrawButtons();
        bool done = table.OnSelfKanButton();
        // A single candidate is declared in the first frame; the second frame is for the cases
        // where a choice is left.
        if (!done) {
            host.clicks.clear();
            table.DrawButtons();
            if (c.release_x >= 0) {
                host.mx = c.release_x;
                host.my = 410;
                host.pull = true;
            }
            done = table.OnSelfKanButton();
        }
        EXPECT_EQ(done, c.declared) << c.what;
        EXPECT_EQ(table.Game().nActionCode, c.action) << c.what;
        if (c.declared) {
            EXPECT_EQ(table.Game().nActionArg, c.arg) << c.what;
        }
        EXPECT_EQ(table.Turn().kan_mode, c.kan_mode_after) << c.what;
    }
}

TEST_F(TableInput, RonButtonDeclaresAndACandidateTileCallsThePonOfItsRun) {
    // Ron: the button declares (the engine takes it when the hand can win).
    table.Game().message.nCode = MJMSG_RON_CHANCE;
    host.clicks = {3};
    table.DrawButtons();
    EXPECT_TRUE(table.RonOffer());
    EXPECT_EQ(table.ButtonOffset(3), 1);
    // Pon: a release on the last of three identical tiles stands for the first two.
    host.clicks.clear();
    table.Game().message.nCode = MJMSG_CALL_HUMAN;
    SetTiles(table.Game().player[0].hand, CMarjongPlayer::kHand,
             {"1m", "2m", "5p", "5p", "5p", "9s", "9s", "1z", "2z", "3z", "4z", "5z", "6z"});
    CMarjongPlayer& me = table.Game().player[0];
    // Starts from no candidates, so the two rows set here are the only ones.
    me.ponChiKan.Clear();
    me.ponChiKan.bPon = 1;
    me.ponChiKan.anPon[0][0] = 5;
    me.ponChiKan.anPon[0][1] = 6;
    me.ponChiKan.anPon[1][0] = 2;
    me.ponChiKan.anPon[1][1] = 3;
    // x 213 is tile 4, the last 5p. It moves back to 2, the first of the run, which belongs to row
    // 1, so the argument is 1 and not the first row's 0.
    host.mx = 128 + 20 * 4 + 5;
    host.my = 410;
    host.pull = true;
    table.DrawButtons();
    EXPECT_TRUE(table.CallOffer(false));
    EXPECT_EQ(table.Game().nActionCode, MJACT_PON);
    EXPECT_EQ(table.Game().nActionArg, 1);
    EXPECT_EQ(table.CoachingCounter(2), 1);
}

}  // namespace
