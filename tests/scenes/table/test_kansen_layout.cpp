/*
 * Feeds hand-built game states to the static drawing calls of CKansenLayout and compares the
 * resulting canvas calls with exact pictures and positions. Recorder takes the place of the canvas
 * and stores calls in drawing order, so comparing a whole list also fixes what lies on top of
 * what. The seats are stacked in bands 112 pixels high, so a y value is the seat 0 offset plus 112
 * times the seat.
 */
#include "scenes/table/kansen_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Call {
    std::string op;
    int set, picture, x, y;
    bool operator==(const Call&) const = default;
};

// GoogleTest prints a failed comparison through this operator, for example as face(3,0 @512,376).
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << c.op << "(" << c.set << "," << c.picture << " @" << c.x << "," << c.y << ")";
}

class Recorder : public ITableCanvas {
public:
    void Draw(int set, int picture, int x, int y) override { calls.push_back({"draw", set, picture, x, y}); }
    void DrawOpaque(int set, int picture, int x, int y) override { calls.push_back({"opaque", set, picture, x, y}); }
    void DrawShadow(int set, int picture, int x, int y) override { calls.push_back({"shadow", set, picture, x, y}); }
    int Width(int, int) override { return 18; }
    void DrawFace(int seat, int expression, int x, int y) override { calls.push_back({"face", seat, expression, x, y}); }
    void DrawTablePicture() override { calls.push_back({"table", 0, 0, 0, 0}); }
    std::vector<Call> calls;
};

CMarjongHai Tile(int kind, bool sideways = false, bool red = false) {
    CMarjongHai t;
    t.SetKind(kind);
    t.bSideways = sideways;
    t.bRed = red;
    return t;
}

// A removed tile in the meld array marks the border between two melds.
CMarjongHai Separator() {
    CMarjongHai t;
    t.SetRemoved();
    return t;
}

// The argument 10 comes back as the caption's picture number, and the three separators lie one
// band of 112 apart.
TEST(KansenLayout, TableCaptionAndBandSeparators) {
    Recorder r;
    CKansenLayout::DrawTable(r, 10);
    EXPECT_EQ(r.calls, (std::vector<Call>{{"table", 0, 0, 0, 0},
                                          {"draw", TSET_KANSEN, 10, 8, 0},
                                          {"draw", TSET_KANSEN, 0, 0, 140},
                                          {"draw", TSET_KANSEN, 0, 0, 252},
                                          {"draw", TSET_KANSEN, 0, 0, 364}}));
}

// Upright tiles advance x by 18 and the sideways one by 23, so the row runs 16, 34, 52, 75. The
// called tile takes no room: the riichi tile follows the red five directly. Upright pictures are
// 73 plus the kind, sideways ones 37 plus the kind and 4 pixels lower; the red five has its own
// picture, 189.
TEST(KansenLayout, RiverInOneRowSkippingCalledTiles) {
    CMarjong g;
    CMarjongHai* river = g.player[2].river;
    river->Append(Tile(0));
    river->Append(Tile(13, false, true));  // red five
    CMarjongHai called = Tile(5);
    called.bCalled = 1;
    river->Append(called);
    river->Append(Tile(27, true));  // riichi tile sideways
    river->Append(Tile(31));
    Recorder r;
    CKansenLayout::DrawRivers(r, g);
    const int y = 48 + 224;
    EXPECT_EQ(r.calls, (std::vector<Call>{{"draw", TSET_HAI, 73, 16, y},
                                          {"draw", TSET_HAI, 189, 34, y},
                                          {"draw", TSET_HAI, 37 + 27, 52, y + 4},
                                          {"draw", TSET_HAI, 73 + 31, 75, y}}));
}

// Each shadow is issued before its tile, 20 pixels right and 26 down, so the tile covers it where
// they overlap. Tiles step by 20, but while seat 1 is on turn its last tile stands 8 further off,
// at 64 instead of 56.
TEST(KansenLayout, HandsOpenWithShadowsAndTheTurnTileApart) {
    CMarjong g;
    for (int k : {1, 2, 3}) g.player[1].hand->Append(Tile(k));
    g.message.nCode = MJMSG_CPU_TURN;
    g.nTurnSeat = 1;
    Recorder r;
    CKansenLayout::DrawHands(r, g);
    const int y = 92 + 112;
    EXPECT_EQ(r.calls, (std::vector<Call>{{"shadow", TSET_HAI, 186, 36, y + 26},
                                          {"draw", TSET_HAI, 146, 16, y},
                                          {"shadow", TSET_HAI, 186, 56, y + 26},
                                          {"draw", TSET_HAI, 147, 36, y},
                                          {"shadow", TSET_HAI, 186, 84, y + 26},
                                          {"draw", TSET_HAI, 148, 64, y}}));
    // After a discard the extra gap closes, although nTurnSeat still names seat 1.
    g.message.nCode = MJMSG_DISCARDED;
    r.calls.clear();
    CKansenLayout::DrawHands(r, g);
    EXPECT_EQ(r.calls.back(), (Call{"draw", TSET_HAI, 148, 56, y}));
}

// Drawing starts with the last array entry at x 482 and works left. Upright tiles step by 18, the
// separator adds 8 (464 - 18 - 8 = 438) and the sideways tile needs 23 (420 - 23 = 397). The
// face-down tile shows the back, 107, not 73 + 30.
TEST(KansenLayout, MeldsLeftwardFromTheirLastTile) {
    CMarjong g;
    CMarjongHai* meld = g.player[0].meld;
    meld->Append(Tile(4, true));  // pon: sideways first
    meld->Append(Tile(4));
    meld->Append(Tile(4));
    meld->Append(Separator());
    CMarjongHai down = Tile(30);
    down.bFaceDown = 1;
    meld->Append(down);
    meld->Append(Tile(30));
    Recorder r;
    CKansenLayout::DrawMelds(r, g);
    EXPECT_EQ(r.calls, (std::vector<Call>{{"draw", TSET_HAI, 103, 482, 106},
                                          {"draw", TSET_HAI, 107, 464, 106},
                                          {"draw", TSET_HAI, 77, 438, 106},
                                          {"draw", TSET_HAI, 77, 420, 106},
                                          {"draw", TSET_HAI, 41, 397, 110}}));
}

// The row has six places once shown. Face up, place 0 becomes 73 + 9 = 82, while the end mark in
// place 1 keeps the other five as backs.
TEST(KansenLayout, DoraRowOnTheTableFaceDownThenUp) {
    CMarjong g;
    g.dora.dora[0] = Tile(9);
    g.dora.dora[1].nId = MJ_ID_END;
    auto dora_calls = [&](bool row, bool up) {
        Recorder r;
        CKansenLayout::DrawSeatPanels(r, g, row, up);
        std::vector<int> pics;
        for (const Call& c : r.calls)
            if (c.set == TSET_HAI && c.y == 2) pics.push_back(c.picture);
        return pics;
    };
    EXPECT_TRUE(dora_calls(false, false).empty());
    EXPECT_EQ(dora_calls(true, false), (std::vector<int>{107, 107, 107, 107, 107, 107}));
    EXPECT_EQ(dora_calls(true, true), (std::vector<int>{82, 107, 107, 107, 107, 107}));
}

// Both counters take two digits 13 pixels apart: 123 sticks are capped to 9 and 9, and 7 honba
// gets a leading 0. Only seat 3 declared riichi, so its mark appears at 88 + 3 * 112 and seat 0
// has none at 88.
TEST(KansenLayout, SticksHonbaWindsAndRiichi) {
    CMarjong g;
    g.nReachSticks = 123;  // shown as 99
    g.rule.nHonba = 7;
    g.rule.nRoundWind = 5;
    g.player[3].reach.bReach = 1;
    Recorder r;
    CKansenLayout::DrawSeatPanels(r, g, false, false);
    auto has = [&](Call c) { return std::find(r.calls.begin(), r.calls.end(), c) != r.calls.end(); };
    EXPECT_TRUE(has({"draw", TSET_HAI_BUTTON, 28, 328, 0}));
    EXPECT_TRUE(has({"draw", TSET_KAZU, 9, 422, 13}));
    EXPECT_TRUE(has({"draw", TSET_KAZU, 9, 435, 13}));
    EXPECT_TRUE(has({"draw", TSET_KAZU, 0, 491, 13}));
    EXPECT_TRUE(has({"draw", TSET_KAZU, 7, 504, 13}));
    EXPECT_TRUE(has({"draw", TSET_HAI_BUTTON, 32, 360, 88 + 336}));
    EXPECT_FALSE(has({"draw", TSET_HAI_BUTTON, 32, 360, 88}));
    int winds = 0;
    for (const Call& c : r.calls) winds += c.x == 464 && c.set == TSET_HAI_BUTTON;
    EXPECT_EQ(winds, 4);
}

// Kinds 0 and 1 draw a single banner. Kind 2 is a draw whose look depends on nTilesLeft: with
// tiles left, a banner and four faces, 5 calls; with none, a banner plus a face and a label per
// seat, 1 + 4 * 2 = 9. The hands are empty here, so seat 0 counts as not tenpai.
TEST(KansenLayout, HandEndBanners) {
    CMarjong g;
    g.nTilesLeft = 10;
    Recorder r;
    CKansenLayout::DrawHandEnd(r, g, 0);
    CKansenLayout::DrawHandEnd(r, g, 1);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0], (Call{"draw", TSET_HAI_BUTTON, 57, 31, 93}));
    EXPECT_EQ(r.calls[1], (Call{"draw", TSET_HAI_BUTTON, 58, 31, 93}));
    // An abortive draw: the banner and the plain faces, no tenpai labels.
    r.calls.clear();
    CKansenLayout::DrawHandEnd(r, g, 2);
    ASSERT_EQ(r.calls.size(), 5u);
    EXPECT_EQ(r.calls[0], (Call{"draw", TSET_HAI_BUTTON, 53, 184, 196}));
    EXPECT_EQ(r.calls[4], (Call{"face", 3, 0, 512, 376}));
    // The wall exhausted: a label per seat, the sad face for a seat not tenpai.
    g.nTilesLeft = 0;
    r.calls.clear();
    CKansenLayout::DrawHandEnd(r, g, 2);
    ASSERT_EQ(r.calls.size(), 9u);
    EXPECT_EQ(r.calls[1], (Call{"face", 0, 2, 512, 40}));
    EXPECT_EQ(r.calls[2], (Call{"draw", TSET_HAI_BUTTON, 51, 360, 68}));
}

}  // namespace
