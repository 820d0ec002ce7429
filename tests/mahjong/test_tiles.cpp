// Tiles and tile arrays, the wall and dora indicators, the rule and its byte form.
#include <gtest/gtest.h>

#include <vector>

#include "frame/archive.h"
#include "frame/rand.h"
#include "mahjong/hai.h"
#include "mahjong/rule.h"
#include "mahjong/yama.h"
#include "tools/mjsim/seat_setup.h"

namespace {

using mjsim::Tile;

// Relies on a new CArchiveStream being in storing mode, since nothing sets it here; Load has to
// switch the mode itself.
std::vector<uint8_t> Store(CArchive& a) {
    CArchiveStream s;
    s.SerializeObject(a);
    return s.GetData();
}

// Puts the bytes in the stream's own buffer, then switches to loading and rewinds before reading.
// The ASSERT returns only from this helper, so a calling test carries on with its next line after
// a failed load.
void Load(CArchive& a, const std::vector<uint8_t>& bytes) {
    CArchiveStream s;
    s.GetData() = bytes;
    s.SetStoring(false);
    s.SetPosition(0);
    s.SerializeObject(a);
    ASSERT_FALSE(s.IsError());
}

TEST(MjTiles, SetKindDerivesFlagsSuitAndNumberForAll34Kinds) {
    for (int k = 0; k < 34; ++k) {
        CMarjongHai t = Tile(k);
        SCOPED_TRACE(k);
        EXPECT_EQ(t.nId, k + 1);
        EXPECT_EQ(t.nKind, k);
        // Kinds 0 to 26 are three suits of nine and kinds 27 to 33 form suit 3. Kind 13 gives suit
        // 1, number 4 and nId 14, while kind 31 gives suit 3, number 4.
        int suit = k < 27 ? k / 9 : 3;
        int num = k < 27 ? k % 9 : k - 27;
        EXPECT_EQ(t.nSuit, suit);
        EXPECT_EQ(t.nNumber, num);
        bool routou = k < 27 && (num == 0 || num == 8);
        EXPECT_EQ(t.bRoutou, routou ? 1 : 0);
        EXPECT_EQ(t.bYaochu, (routou || k >= 27) ? 1 : 0);
        EXPECT_EQ(t.bTanyao, (k < 27 && num >= 1 && num <= 7) ? 1 : 0);
        EXPECT_EQ(t.bRed, 0);
    }
    // A default tile is the array terminator. Its nKind is 0, the same as a real tile of kind 0,
    // so the end of an array must be recognised by nId.
    CMarjongHai end;
    EXPECT_EQ(end.nId, MJ_ID_END);
    EXPECT_EQ(end.nKind, 0);
}

// The array methods are called on element 0 and work along the elements after it up to the
// MJ_ID_END slot, so the array needs room for that terminator as well as its tiles.
TEST(MjTiles, ArrayOperationsCountLengthSortInsertFind) {
    CMarjongHai a[MJ_HAND_CAP];
    EXPECT_EQ(a[0].Find(Tile(3)), -1);
    // Removing from an empty array must leave it empty rather than step before element 0.
    a[0].RemoveLast();
    EXPECT_EQ(a[0].Length(), 0);

    a[0].Append(Tile(13, true));
    a[0].Append(Tile(20));
    a[0].Append(Tile(13));
    a[0].Append(Tile(2));
    // A removed tile leaves a hole: Count skips it and gives 3, but Length still spans it and
    // gives 4. Sort then closes the hole, so both are 3 and the terminator moves to slot 3.
    a[3].SetRemoved();
    EXPECT_EQ(a[0].Count(), 3);
    EXPECT_EQ(a[0].Length(), 4);
    a[0].Sort();
    EXPECT_EQ(a[0].Count(), 3);
    EXPECT_EQ(a[0].Length(), 3);
    EXPECT_EQ(a[3].nId, MJ_ID_END);
    // plain 5p before red 5p
    EXPECT_EQ(a[0].nKind, 13);
    EXPECT_EQ(a[0].bRed, 0);
    EXPECT_EQ(a[1].nKind, 13);
    EXPECT_EQ(a[1].bRed, 1);
    EXPECT_EQ(a[2].nKind, 20);
    EXPECT_EQ(a[0].Find(Tile(20)), 2);

    a[0].InsertAt(Tile(0), 0);
    EXPECT_EQ(a[0].Length(), 4);
    EXPECT_EQ(a[0].nKind, 0);
    EXPECT_EQ(a[3].nKind, 20);
    // A position past the end appends: with four tiles present, 99 lands in slot 4. The negative
    // position below is ignored, so the length stays 5.
    a[0].InsertAt(Tile(33), 99);
    EXPECT_EQ(a[4].nKind, 33);
    a[0].InsertAt(Tile(5), -1);
    EXPECT_EQ(a[0].Length(), 5);
    a[0].RemoveLast();
    EXPECT_EQ(a[0].Length(), 4);

    CMarjongHai b[MJ_HAND_CAP];
    a[0].CopyTo(b);
    EXPECT_EQ(b[0].Length(), 4);
    EXPECT_EQ(b[1].bRed, 0);
}

// The next kind wraps inside its own group: 8 to 0, 17 to 9 and 26 to 18 in the suits, 30 to 27 in
// the first four honours, and 33 to 31 in the last three.
TEST(MjTiles, DoraKindFollowsIndicatorOrder) {
    CMarjongRule rule;
    struct {
        int ind, dora;
    } cases[] = {
        {0, 1},   {8, 0},   {17, 9},  {26, 18}, {13, 14}, {27, 28},
        {29, 30}, {30, 27}, {31, 32}, {32, 33}, {33, 31},
    };
    for (auto c : cases) EXPECT_EQ(Tile(c.ind).GetDoraKind(&rule), c.dora) << c.ind;
    // With bDoraNext off, the indicator's own kind is the dora.
    rule.bDoraNext = 0;
    for (int k = 0; k < 34; ++k) EXPECT_EQ(Tile(k).GetDoraKind(&rule), k);
}

TEST(MjTiles, TileFormIs26BytesAndRoundTrips) {
    CMarjongHai t = Tile(13, true);
    t.bSideways = 1;
    t.bCalled = 1;
    auto bytes = Store(t);
    ASSERT_EQ(bytes.size(), 26u);
    // Integers are little-endian and packed without padding: nId 14 starts at byte 0, nNumber 4 at
    // byte 15 and nKind 13 at byte 19.
    const uint8_t expect[26] = {14, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 4, 0, 0, 0, 13, 0, 0, 0, 1, 0, 1};
    EXPECT_EQ(std::vector<uint8_t>(expect, expect + 26), bytes);
    CMarjongHai u;
    Load(u, bytes);
    // Storing the loaded tile again compares the whole byte form at once, so a field that is
    // written but not read back shows up here.
    EXPECT_EQ(Store(u), bytes);

    // A loaded array never runs past its capacity, whatever the data says.
    CArchiveStream s;
    // Eight full tiles hold no terminator, so only the capacity argument can end the read. The
    // extra element of arr must stay at its default to show that nothing was written past it.
    for (int i = 0; i < 8; ++i) s.SerializeObject(t);
    s.SetStoring(false);
    s.SetPosition(0);
    CMarjongHai arr[MJ_DORA_CAP + 1];
    arr[0].SerializeArray(s, MJ_DORA_CAP);
    EXPECT_EQ(s.GetPosition(), 26 * MJ_DORA_CAP);
    EXPECT_EQ(arr[MJ_DORA_CAP].nId, MJ_ID_END);
}

// Fisher-Yates over the kind-ordered wall, as the generator's values dictate.
TEST(MjWall, BuildShufflesWith135GeneratorValues) {
    CMarjongRule rule;
    CRand r1, r2;
    r1.SetSeed(5489);
    r2.SetSeed(5489);
    uint8_t replay = 0;
    CMarjongYama y;
    y.Attach(&r1, &rule, &replay);
    y.Build();
    int order[136];
    for (int i = 0; i < 136; ++i) order[i] = i / 4;
    for (int i = 0; i < 135; ++i) {
        // Position i swaps with one of the 136 - i places from i onward. The last position has no
        // choice left, which is why 135 values are enough; r2 shares r1's seed and so replays the
        // same values.
        int j = i + static_cast<int>(r2.Get(136 - i));
        std::swap(order[i], order[j]);
    }
    for (int i = 0; i < 136; ++i) ASSERT_EQ(y.tiles[i].nKind, order[i]) << i;
    EXPECT_EQ(y.tiles[136].nId, MJ_ID_END);
    EXPECT_EQ(y.top, 135);
    // Equal next values show that Build left its generator just where 135 draws leave r2. Extra or
    // missing draws would change whatever is generated afterwards from the same seed.
    EXPECT_EQ(r1.GetRand(), r2.GetRand());

    // The terminator is stored with the 136 tiles, and four more bytes follow: 137 * 26 + 4 =
    // 3566.
    auto bytes = Store(y);
    EXPECT_EQ(bytes.size(), 137u * 26 + 4);
}

// Red tiles replace plain ones of kind 13 instead of being added, so there are still four of that
// kind; with nAkaDora at 4, all of them are red.
TEST(MjWall, RedFivesFollowAkaDora) {
    for (int n : {0, 2, 4}) {
        CMarjongRule rule;
        rule.nAkaDora = n;
        CRand r;
        r.SetSeed(7);
        uint8_t replay = 0;
        CMarjongYama y;
        y.Attach(&r, &rule, &replay);
        y.Build();
        int red = 0, fives = 0;
        for (int i = 0; i < 136; ++i) {
            if (y.tiles[i].bRed) {
                ++red;
                EXPECT_EQ(y.tiles[i].nKind, 13);
            }
            if (y.tiles[i].nKind == 13) ++fives;
        }
        EXPECT_EQ(red, n);
        EXPECT_EQ(fives, 4);
    }
}

TEST(MjWall, HonoursMovedBackAreDrawnLast) {
    CMarjongRule rule;
    CRand r;
    r.SetSeed(11);
    uint8_t replay = 0;
    CMarjongYama y;
    y.Attach(&r, &rule, &replay);
    y.Build();
    y.MoveHonorsBack(1);  // only 0 acts
    y.MoveHonorsBack(0);
    // Moving the honours must only reorder the wall, so each kind still has its four tiles.
    int counts[34] = {};
    for (int i = 0; i < 136; ++i) counts[y.tiles[i].nKind]++;
    for (int k = 0; k < 34; ++k) EXPECT_EQ(counts[k], 4);
    // Drawing starts at index 135 and goes down, so the 27 * 4 = 108 suited tiles must lie above
    // the 28 honours. A wish of -1 asks for no particular kind.
    for (int i = 0; i < 108; ++i) {
        const CMarjongHai* t = y.Draw(-1, 10);
        ASSERT_NE(t, nullptr);
        EXPECT_LT(t->nKind, 27) << i;
    }
    for (int i = 0; i < 28; ++i) EXPECT_GE(y.Draw(-1, 10)->nKind, 27);
    // After 108 + 28 = 136 draws the wall is empty, and Draw reports that with a null pointer.
    EXPECT_EQ(y.Draw(-1, 10), nullptr);
}

TEST(MjWall, WishedDraws) {
    struct Case {
        const char* what;
        int depth;
        bool replay;
        bool absent;
        bool moves;
    } cases[] = {
        {"depth 1 only looks at the top", 1, false, false, false},
        {"depth 144 searches the whole wall", 144, false, false, true},
        {"an absent kind leaves the order", 144, false, true, false},
        {"replay takes the top tile", 144, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMarjongRule rule;
        CRand r;
        r.SetSeed(3);
        uint8_t replay = c.replay ? 1 : 0;
        CMarjongYama y;
        y.Attach(&r, &rule, &replay);
        y.Build();
        // wish the kind lying deepest below the top (or a kind already drawn out)
        int wish = y.tiles[0].nKind;
        if (c.absent) {
            // Turning each kind 5 tile into kind 6 leaves no match for the wish, even when the
            // search covers the whole wall.
            for (int i = 0; i < 136; ++i)
                if (y.tiles[i].nKind == 5) y.tiles[i].SetKind(6);
            wish = 5;
        }
        CMarjongHai before[137];
        for (int i = 0; i < 137; ++i) before[i] = y.tiles[i];
        // If the top tile already matched, a granted wish and a plain draw would look alike, so
        // the next kind is wished instead; 33 wraps to 0.
        if (!c.moves && !c.absent && y.tiles[135].nKind == wish) wish = (wish + 1) % 34;
        const CMarjongHai* t = y.Draw(wish, c.depth);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(y.top, 134);
        if (c.moves) {
            EXPECT_EQ(t->nKind, wish);
        } else {
            // The drawn slot is compared too: Draw lowers top but leaves the tile in its place in
            // the array.
            for (int i = 0; i < 137; ++i) EXPECT_EQ(y.tiles[i].nId, before[i].nId);
            EXPECT_EQ(t->nId, before[135].nId);
        }
    }
}

TEST(MjWall, UraIndicatorsAreRevealedOncePerKyokuAndNeverOverflow) {
    CMarjongRule rule;
    rule.bKanUraDora = 1;
    CRand r;
    r.SetSeed(1);
    uint8_t replay = 0;
    CMarjongYama y;
    y.Attach(&r, &rule, &replay);
    y.Build();
    int unseen[34];
    for (int& u : unseen) u = 4;
    CMarjongDora d;
    d.Attach(&y, &rule, unseen);
    d.Clear();
    ASSERT_TRUE(d.AddDora());
    ASSERT_TRUE(d.AddDora());
    int total = 0;
    // Each revealed indicator takes one from the unseen count of its kind, so two AddDora calls
    // bring the total from 136 to 134.
    for (int u : unseen) total += u;
    EXPECT_EQ(total, 136 - 2);
    // With bKanUraDora on, one ura indicator is revealed for each dora indicator, here two. The
    // repeated call returns the same count without taking more tiles, so top must not move.
    EXPECT_EQ(d.AddUraDora(), 2);
    int top = y.top;
    EXPECT_EQ(d.AddUraDora(), 2);  // a second winner of the same discard shares them
    EXPECT_EQ(y.top, top);
    for (int i = 0; i < 10; ++i) d.AddDora();
    EXPECT_EQ(d.DoraCount(), 6);
    EXPECT_EQ(d.dora[6].nId, MJ_ID_END);

    rule.bKanUraDora = 0;
    CMarjongDora d2;
    d2.Attach(&y, &rule, unseen);
    d2.Clear();
    // Three dora indicators still give a single ura indicator when bKanUraDora is off; with
    // bUraDora off as well, d3 gets none.
    for (int i = 0; i < 3; ++i) d2.AddDora();
    EXPECT_EQ(d2.AddUraDora(), 1);
    rule.bUraDora = 0;
    CMarjongDora d3;
    d3.Attach(&y, &rule, unseen);
    d3.Clear();
    EXPECT_EQ(d3.AddUraDora(), 0);

    auto bytes = Store(d);
    // Unfilled slots are written too: 6 dora and 2 ura indicators are present, yet 12 tiles are
    // stored.
    EXPECT_EQ(bytes.size(), 12u * 26);
    CMarjongDora e;
    Load(e, bytes);
    EXPECT_EQ(e.DoraCount(), 6);
    EXPECT_EQ(e.UraCount(), 2);
}

TEST(MjRule, DefaultsAnd84ByteForm) {
    CMarjongRule r;
    r.SetDefault();
    r.InitRound();
    auto bytes = Store(r);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(MJ_RULE_BYTES));
    // Multi-byte values are little-endian: 0x90, 0x65 is 0x6590, or 26000, and 0x30, 0x75 is
    // 0x7530, or 30000. The rows add up to 11 + 16 + 8 + 14 + 20 + 12 + 3 = 84 bytes.
    std::vector<uint8_t> g = {1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0,                          // options, aka
                              0, 0, 1, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0,            // 16 bytes
                              0x90, 0x65, 0, 0, 0x30, 0x75, 0, 0,                        // 26000, 30000
                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                  // 14 bytes
                              0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,  // 5 ints
                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0, 0, 1};
    EXPECT_EQ(bytes, g);

    CMarjongRule q;
    q.bNoBust = 1;
    q.nHonba = 7;
    q.nSavedKyoku = 3;
    auto b2 = Store(q);
    CMarjongRule q2;
    Load(q2, b2);
    EXPECT_EQ(q2.bNoBust, 1);
    EXPECT_EQ(q2.nHonba, 7);
    EXPECT_EQ(q2.nSavedKyoku, 3);
    EXPECT_EQ(Store(q2), b2);

    r.EnableLocalYaku();
    EXPECT_EQ(r.bLocalYaku, 1);
    EXPECT_EQ(r.bDaisharin, 1);
}

// The seat is the first dealer advanced by nKyoku - 1 and wrapped at four. With first dealer 2,
// kyoku 3 gives (2 + 2) % 4 = 0; nKyoku counts from 1.
TEST(MjRule, DealerSeatAndNextKyoku) {
    CMarjongRule r;
    r.nFirstDealer = 2;
    int dealers[4];
    for (int k = 1; k <= 4; ++k) {
        r.nKyoku = k;
        dealers[k - 1] = r.GetDealerSeat();
    }
    EXPECT_EQ(dealers[0], 2);
    EXPECT_EQ(dealers[1], 3);
    EXPECT_EQ(dealers[2], 0);
    EXPECT_EQ(dealers[3], 1);

    r.nRoundWind = 3;
    r.nKyoku = 4;
    r.NextKyoku();
    EXPECT_EQ(r.nRoundWind, 4);
    EXPECT_EQ(r.nKyoku, 1);
    EXPECT_EQ(r.bDealPassed, 1);

    // the saved-fields hand-over: swap in, change, swap back
    CMarjongRule s;
    s.SwapRound();
    EXPECT_EQ(s.nSavedKyoku, 1);
    s.RestoreRound();
    s.nHonba = 1;
    // The swap exchanges live and saved values rather than copying one way: the live honba of 1
    // goes to nSavedHonba and the saved 0 becomes live. RestoreRound must follow to bring the 1
    // back.
    s.SwapRound();
    EXPECT_EQ(s.nHonba, 0);
    EXPECT_EQ(s.nSavedHonba, 1);
    s.RestoreRound();
    EXPECT_EQ(s.nHonba, 1);
    EXPECT_EQ(s.bDealPassed, 0);
    s.NextKyoku();
    s.nHonba = 0;
    EXPECT_EQ(s.bDealPassed, 1);  // sticks while later kyoku keep the deal
}

}  // namespace
