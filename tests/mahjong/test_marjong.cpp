// The game object: scripted kyoku on fixed walls, the deal, the end of a kyoku
// and the final settlement.
#include "tests/mahjong/test_marjong_fixture.h"

using mjtest::Kind;
using mjtest::Kinds;
using mjtest::ScriptedTable;

namespace {

std::vector<int> Cat(const std::string& a) { return Kinds(a); }

// ------------------------------------------------------------------ the deal

TEST(MarjongDeal, DealerGetsFourteenAndMessagesComeInOrder) {
    // Seats count from 0, so nFirstDealer = 2 makes seat 2 the dealer. The live wall starts at 69:
    // 136 tiles less a dead wall of 14 and the 53 dealt (4 x 13 and the dealer's extra tile).
    CMarjong g;
    g.rule.nFirstDealer = 2;
    g.StartGame();
    g.StartKyokuWithSeed(123);
    EXPECT_EQ(g.message.nCode, MJMSG_KYOKU_START);
    EXPECT_EQ(g.nDealer, 2);
    EXPECT_EQ(g.nTilesLeft, 69);
    // The dice count seats round the table with the dealer as one, hence the -1. A throw of 7 with
    // dealer 2 gives (7 + 2 - 1) % 4 = 0.
    EXPECT_EQ(g.nWaremeSeat, (g.nDice1 + g.nDice2 + 2 - 1) % 4);
    std::vector<int> codes;
    for (int i = 0; i < 21; ++i) {
        g.Process();
        codes.push_back(g.message.nCode);
    }
    // One message is recorded after each Process call, so the sequence also fixes the length of
    // the deal: 16 steps still showing the start message, three for dealt hands, one for the end
    // of the deal and one for the first turn make the 21 of the loop above.
    std::vector<int> want(16, MJMSG_KYOKU_START);
    for (int c : {MJMSG_HAND_DEALT, MJMSG_HAND_DEALT, MJMSG_HAND_DEALT, MJMSG_DEAL_DONE, MJMSG_CPU_TURN})
        want.push_back(c);
    want.resize(21);
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 21), want);
    // The dealer's fourteenth tile belongs to the deal, so the count of tiles left must be the
    // same here as right after StartKyokuWithSeed.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(g.player[s].hand[0].Count(), s == 2 ? 14 : 13) << s;
    EXPECT_EQ(g.nCurrent, 2);
    EXPECT_EQ(g.nTilesLeft, 69);  // the dealer does not draw on its first turn
    EXPECT_EQ(g.nPhase, MJPHASE_REPLAY_TURN);
}

// The extra dora indicator goes with two fewer tiles in the live wall, 67 instead of 69. The ante
// is 2,500 from each seat, 10,000 in the deposit, and is checked only once nDealStep has reached
// -1, the end of the deal.
TEST(MarjongDeal, ExtraDoraAndAnte) {
    CMarjong g;
    g.rule.bExtraDora = 1;
    g.rule.bAnte = 1;
    g.StartGame();
    g.StartKyokuWithSeed(5);
    EXPECT_EQ(g.nTilesLeft, 67);
    EXPECT_EQ(g.dora.DoraCount(), 2);
    while (g.nDealStep != -1) g.Process();
    EXPECT_EQ(g.nDeposit, 10000);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(g.player[s].nPoint, g.rule.nStartPoint - 2500);
}

TEST(MarjongGame, StartGameSeedsFromTheInjectedClock) {
    // The tick source is static and so shared by all game objects: a and b read the same 4242 and
    // must produce the same first random number.
    CMarjong::SetTickSource([]() -> uint32_t { return 4242; });
    CMarjong a, b;
    a.StartGame();
    b.StartGame();
    EXPECT_EQ(a.rand.GetRand(), b.rand.GetRand());
    // A bare generator seeded with 4242 shows that the tick reaches SetSeed unchanged and that
    // StartGame leaves the generator at its first number.
    CRand ref;
    ref.SetSeed(4242);
    CMarjong c;
    c.StartGame();
    EXPECT_EQ(c.rand.GetRand(), ref.GetRand());
    // The source would outlive this test and give every later StartGame the same seed, so it is
    // cleared here. The checks above are EXPECTs, which do not return early, so this line is
    // reached even when one fails.
    CMarjong::SetTickSource(nullptr);
}

// ----------------------------------------------------------- scripted kyoku

TEST(MarjongScripted, ChiIsOverriddenByALaterPon) {
    ScriptedTable t;
    // Seat 0 deals and is given fourteen tiles, the others thirteen. The last argument lists the
    // tiles drawn afterwards, starting with seat 1 because the dealer does not draw on its first
    // turn. It is empty where the test ends before the draws matter.
    mjtest::ArrangeWall(*t.g,
                        {Cat("3m11p2p5p9p1s4s7s9s1234z"), Cat("12m368p258s12345z"), Cat("33m789m47p369s567z"),
                         Cat("1m456m9m678p234s67z")},
                        {});
    t.script[0] = {"d 3m"};
    // Seat 1 holds 12m and can chi the 3m, seat 2 holds 33m and can pon it. The pon must win
    // although the chi comes from the seat next in turn, and it must leave no trace of the chi: no
    // meld and no counted call for seat 1.
    t.script[1] = {"chi"};
    t.script[2] = {"pon"};
    t.Run();
    EXPECT_EQ(t.P(1).meld[0].Count(), 0);
    // An ASSERT, since the lines below read the tiles at index 1 and 2 of the meld.
    ASSERT_GE(t.P(2).meld[0].Count(), 3);
    EXPECT_EQ(t.P(2).meld[0].nKind, Kind("3m"));
    EXPECT_EQ(t.P(2).meld[2].nKind, Kind("3m"));
    EXPECT_TRUE(t.P(2).meld[1].bSideways);  // called from across: the second hand tile lies sideways
    EXPECT_FALSE(t.P(2).meld[2].bSideways);
    EXPECT_TRUE(t.P(0).river[0].bCalled);
    EXPECT_TRUE(t.P(2).reach.bOpened);
    EXPECT_EQ(t.P(2).reach.nCalls, 1);
    EXPECT_EQ(t.P(1).reach.nCalls, 0);
}

struct RonCase {
    const char* name;
    int doubleRon, tripleRon, settlements;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of RonCase. Without it the parameter is printed as raw bytes, including the name pointer, which
// can differ from run to run.
void PrintTo(const RonCase& c, std::ostream* os) { *os << c.settlements << " settled"; }

class RonLimit : public ::testing::TestWithParam<RonCase> {};

// All three other seats are complete on the 5p: seat 1 with 34p, seat 2 with 46p, seat 3 with 55p.
// The rule flags alone decide how many of the three declared wins are settled. The triple flag is
// enough for three even with the double flag off.
TEST_P(RonLimit, SettlesUpToTheLimit) {
    CMarjongRule r;
    r.bDoubleRon = GetParam().doubleRon;
    r.bTripleRon = GetParam().tripleRon;
    ScriptedTable t(&r);
    mjtest::ArrangeWall(*t.g,
                        {Cat("5p19m19p19s1234567z"), Cat("234678m234s66s34p"), Cat("345m567678s88m46p"),
                         Cat("456678m345s55p22s")},
                        {});
    t.script[0] = {"d 5p"};
    t.script[1] = {"ron"};
    t.script[2] = {"ron"};
    t.script[3] = {"ron"};
    EXPECT_EQ(t.Run(), MJMSG_KYOKU_END);
    EXPECT_EQ(t.CountCode(MJMSG_RON), GetParam().settlements);
    EXPECT_EQ(t.g->CountDeclaredWins(), GetParam().settlements);
    // Wins are taken in turn order from the discarder, so a limit of 2 settles seats 1 and 2 and
    // leaves seat 3 without a declared win.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(t.g->abWinDeclared[s] != 0, s <= GetParam().settlements) << s;
    // The dealer dealt in: the deal passes.
    EXPECT_EQ(t.g->rule.nSavedKyoku, 2);
    EXPECT_EQ(t.g->rule.nSavedHonba, 0);
}

INSTANTIATE_TEST_SUITE_P(Limits, RonLimit,
                         ::testing::Values(RonCase{"SingleRon", 0, 0, 1}, RonCase{"DoubleRon", 1, 0, 2},
                                           RonCase{"TripleRon", 0, 1, 3}, RonCase{"DoubleAndTripleRon", 1, 1, 3}),
                         [](const ::testing::TestParamInfo<RonCase>& i) { return std::string(i.param.name); });

TEST(MarjongScripted, AddedKanIsRobbed) {
    ScriptedTable t;
    mjtest::ArrangeWall(*t.g,
                        {Cat("7p19m19p19s1234567z"), Cat("77p23568m2458s56z"), Cat("234567m345s88s68p"),
                         Cat("469m123p679s2347z")},
                        {Kind("1s"), Kind("2s"), Kind("3s"), Kind("7p")});
    t.script[0] = {"d 7p"};
    // Seat 1 calls the 7p, discards, and adds the fourth 7p when it draws it. The draws go 1s to
    // seat 2, 2s to seat 3, 3s to seat 0 and 7p to seat 1.
    t.script[1] = {"pon", "-", "kk"};
    // Seat 2 waits on 7p with 68p. It lets the discarded 7p go and wins on the one added to the
    // pon. Its own draw of 1s lies in between, which matters because a passed ron is not offered
    // again before the seat's next draw.
    t.script[2] = {"pass", "ron"};
    EXPECT_EQ(t.Run(), MJMSG_KYOKU_END);
    EXPECT_EQ(t.CountCode(MJMSG_RON), 1);
    EXPECT_EQ(t.g->nWinner, 2);
    // The seat that added the tile pays, not seat 0, which discarded the first 7p. The scores of
    // seats 1 and 2 must cancel out, so the loser bears the whole payment.
    EXPECT_EQ(t.g->nLoser, 1);
    EXPECT_TRUE(t.g->vYaku.Has(MJYAKU_CHANKAN));
    EXPECT_EQ(t.g->anScore[2], -t.g->anScore[1]);
    EXPECT_GT(t.g->anScore[2], 0);
}

// The replacement tile of an added kan is a kan replacement like any other: a
// self-drawn win on it counts the after-kan yaku.
TEST(MarjongScripted, WinOnTheReplacementOfAnAddedKan) {
    ScriptedTable t;
    mjtest::ArrangeWall(*t.g,
                        {Cat("7p19m19p19s1234567z"), Cat("77p123456789m2s5z"), Cat("135m246p579s1234z"),
                         Cat("469m123p679s2347z")},
                        {Kind("5p"), Kind("8p"), Kind("3p"), Kind("7p"), Kind("2s")});
    t.script[0] = {"d 7p"};
    // After the pon and the 5z discard, seat 1 holds 123456789m and a single 2s. Its draw, the
    // fourth 7p, goes to the kan, and the last tile listed, 2s, is the replacement that makes the
    // pair.
    t.script[1] = {"pon", "d 5z", "kk", "t"};
    EXPECT_EQ(t.Run(), MJMSG_KYOKU_END);
    EXPECT_EQ(t.CountCode(MJMSG_TSUMO), 1);
    EXPECT_EQ(t.g->nWinner, 1);
    EXPECT_EQ(t.P(1).nKanOwn, 1);
    EXPECT_TRUE(t.g->vYaku.Has(MJYAKU_ITTSU));  // the open straight
    EXPECT_TRUE(t.g->vYaku.Has(MJYAKU_RINSHAN));
}

// A seat that is not computer-controlled and steps without a choice gets its
// discard chosen, but declares nothing for itself: not even an added kan that
// its default flags would always make.
TEST(MarjongScripted, SeatWithoutChoiceOnlyDiscards) {
    ScriptedTable t;
    mjtest::ArrangeWall(*t.g,
                        {Cat("7p19m19p19s1234567z"), Cat("77p23568m2458s56z"), Cat("234567m345s88s68p"),
                         Cat("469m123p679s2347z")},
                        {Kind("1s"), Kind("2s"), Kind("3s"), Kind("7p")});
    t.script[0] = {"d 7p"};
    t.script[1] = {"pon", "-", "idle"};
    int chosen = -1;
    t.onFrame = [&chosen](ScriptedTable& s, int code) {
        // Seat 1 has one tile in its river after the pon, so this catches the choice of its second
        // discard, the turn on which it has drawn the fourth 7p. The index nChoice is turned into
        // a kind at once, while the hand still holds that tile.
        if (code == MJMSG_DISCARD_CHOSEN && s.g->nCurrent == 1 && s.P(1).river[0].Count() == 1)
            chosen = s.P(1).hand[s.P(1).nChoice].nKind;
    };
    // Checks the premise: with the flag off, a pon that stays a pon would prove nothing about
    // seats without a choice.
    ASSERT_EQ(t.P(1).skill.abCallFlag[CMarjongSkill::FLAG_KAKAN_ALWAYS], 1);
    t.Run(2000);
    EXPECT_EQ(t.P(1).meld[0].Count(), 3);  // the pon stays a pon
    EXPECT_EQ(t.P(1).playData[CPlayData::PD_KAKAN], 0);
    EXPECT_GE(chosen, 0);
    EXPECT_GE(t.P(1).river[0].Count(), 2);
    EXPECT_EQ(t.P(1).nPoint, t.g->rule.nStartPoint);  // no riichi paid either
}

TEST(MarjongScripted, FourWindsAbortOnlyWhenAllFirstDiscardsMatch) {
    // Variant 0 has four equal winds, variant 1 a 2z from seat 2, variant 2 four equal winds of
    // which one is marked as called. Only variant 0 may abort.
    for (int variant = 0; variant < 3; ++variant) {
        const bool differ = variant == 1;
        const bool called = variant == 2;
        ScriptedTable t;
        mjtest::ArrangeWall(*t.g,
                            {Cat("1z123m456p789s234m5s"), Cat("1z567m123p456s88m9p"), Cat("12z6m6p6s1p3p5p7p9s1s3s2m"),
                             Cat("1z9m9m7m4s4s3p2p8p8s5z5z6z")},
                            {});
        t.script[0] = {"d 1z"};
        t.script[1] = {"d 1z"};
        t.script[2] = {differ ? "d 2z" : "d 1z"};
        t.script[3] = {"d 1z"};
        if (called)  // one of the four winds counts as taken by a call
            t.onFrame = [](ScriptedTable& s, int code) {
                // The mark has to be set in the frame that reports the fourth first discard, when
                // all four rivers hold one tile and play has not moved on to seat 0's second turn.
                if (code == MJMSG_DISCARDED && s.g->nDiscarder == 3 && s.P(3).river[0].Count() == 1)
                    s.P(1).river[0].bCalled = 1;
            };
        EXPECT_EQ(t.Run(), MJMSG_KYOKU_END);
        EXPECT_EQ(t.g->bAbortive != 0, variant == 0) << variant;
        if (variant == 0) {
            EXPECT_LE(t.P(0).river[0].Count(), 1);
            // An abortive draw keeps dealer and honba.
            EXPECT_EQ(t.g->rule.nSavedKyoku, 1);
            EXPECT_EQ(t.g->rule.nSavedHonba, 0);
        } else {
            EXPECT_GT(t.P(0).river[0].Count(), 1);
        }
        // The abort is reported with the same draw message as an exhausted wall, so this holds for
        // all variants and bAbortive is what tells them apart.
        EXPECT_EQ(t.CountCode(MJMSG_DRAW) > 0, true);
    }
}

TEST(MarjongScripted, FourthKanByOneSeatWins) {
    ScriptedTable t;
    mjtest::ArrangeWall(*t.g,
                        {Cat("1111m2222m3333m44m"), Cat("19p19s1234567z58p"), Cat("567p234s678s99m5z1s"),
                         Cat("345s567m88p2p3p6z7z4p")},
                        {Kind("4m"), Kind("4m"), Kind("9p")});
    // The first two replacement tiles are the missing 4m, which turn 44m into a fourth set of
    // four. The third is 9p, so after the fourth kan the hand holds a lone 9p: the win comes from
    // the kan itself and needs no pair.
    t.script[0] = {"k", "k", "k", "k"};
    EXPECT_EQ(t.Run(), MJMSG_KYOKU_END);
    EXPECT_EQ(t.CountCode(MJMSG_TSUMO), 1);
    EXPECT_EQ(t.g->nWinner, 0);
    EXPECT_TRUE(t.g->vYaku.Has(MJYAKU_SUUKANTSU));
    EXPECT_EQ(t.g->nKanCount, 4);
    EXPECT_EQ(t.P(0).nKanOwn, 4);
    EXPECT_EQ(t.P(0).meld[0].Count(), 16);
    EXPECT_TRUE(t.P(0).meld[0].bFaceDown);
    EXPECT_FALSE(t.P(0).meld[1].bFaceDown);
    // A dealer's self-drawn win keeps the deal.
    EXPECT_EQ(t.g->rule.nSavedKyoku, 1);
    EXPECT_EQ(t.g->rule.nSavedHonba, 1);
}

TEST(MarjongScripted, FourthKanOfSeveralSeatsAborts) {
    ScriptedTable t;
    mjtest::ArrangeWall(*t.g,
                        {Cat("1111m2222m9978s12z"), Cat("5555p6666p123s34z"), Cat("567m234s678s99m5z1s"),
                         Cat("345s567m88p2p3p6z7z4p")},
                        {Kind("5z"), Kind("6z"), Kind("7z"), Kind("9p")});
    // Seat 0 makes two kans, drawing 5z and 6z, and discards. Seat 1 draws 7z and makes two more,
    // with 9p as the replacement between them. The count of four is the same as in the test above,
    // but it is spread over two seats and ends the kyoku without a winner.
    t.script[0] = {"k", "k", "-"};
    t.script[1] = {"k", "k"};
    EXPECT_EQ(t.Run(), MJMSG_KYOKU_END);
    EXPECT_EQ(t.CountCode(MJMSG_SUKAN_ABORT), 1);
    EXPECT_EQ(t.CountCode(MJMSG_TSUMO), 0);
    EXPECT_EQ(t.g->nKanCount, 4);
    EXPECT_EQ(t.g->rule.nSavedKyoku, 1);
    // This abort adds a honba while the dealer stays, unlike the four-winds abort, which leaves
    // the honba at 0.
    EXPECT_EQ(t.g->rule.nSavedHonba, 1);
}

TEST(MarjongScripted, RiichiThenIppatsuTsumo) {
    ScriptedTable t;
    mjtest::ArrangeWall(*t.g,
                        {Cat("123m456m789m234p5p9s"), Cat("19p19s1234567z88s"), Cat("567p234s678s99m1z1s"),
                         Cat("345s567m88p2p3p6z7z4p")},
                        {Kind("1s"), Kind("2s"), Kind("3s"), Kind("3z"), Kind("4s"), Kind("6s"), Kind("7s"),
                         Kind("5p")});
    // Discarding 9s leaves 123456789m and 2345p, waiting on 2p and 5p. Riichi comes only with the
    // second discard, the drawn 3z, so it is not a double riichi. The 5p arrives on seat 0's next
    // draw with no call in between, which keeps ippatsu alive.
    t.script[0] = {"d 9s", "r 3z", "t"};
    const int32_t before = t.P(0).nPoint;
    EXPECT_EQ(t.Run(), MJMSG_KYOKU_END);
    EXPECT_EQ(t.CountCode(MJMSG_TSUMO), 1);
    EXPECT_EQ(t.g->nWinner, 0);
    for (int id : {MJYAKU_REACH, MJYAKU_IPPATSU, MJYAKU_TSUMO, MJYAKU_ITTSU}) EXPECT_TRUE(t.g->vYaku.Has(id)) << id;
    EXPECT_FALSE(t.g->vYaku.Has(MJYAKU_DOUBLE_REACH));
    // nReachSticks still counts the stick after the pool has been paid out and nDeposit is back to
    // 0.
    EXPECT_EQ(t.g->nReachSticks, 1);
    // Riichi paid 1,000 into the pool, which the winner took back.
    EXPECT_EQ(t.P(0).nPoint, before + t.g->anScore[0]);
    EXPECT_EQ(t.g->nDeposit, 0);
    EXPECT_TRUE(t.P(0).river[1].bSideways);
}

// Seat 0 discards only terminals and honours; the others draw and discard
// simples.
void NagashiTable(ScriptedTable& t, bool clean) {
    // Tiles are taken from a full set of 136, so no kind can be used more than four times. The
    // lowest kind that fits is taken first, which makes the wall the same on every run.
    int pool[34];
    for (int k = 0; k < 34; ++k) pool[k] = 4;
    auto yaochu = [](int k) { return k >= 27 || k % 9 == 0 || k % 9 == 8; };
    auto takeWhere = [&](bool wantYaochu) {
        for (int k = 0; k < 34; ++k)
            if (pool[k] > 0 && yaochu(k) == wantYaochu) {
                --pool[k];
                return k;
            }
        return -1;
    };
    std::vector<std::vector<int>> hands(4);
    pool[27]--;
    hands[0].push_back(27);
    for (int i = 0; i < 13; ++i) hands[0].push_back(takeWhere(false));
    std::vector<int> draws;
    for (int i = 0; i < 69; ++i) {
        // Seat 1 draws first, so seat 0 gets draws 3, 7, ... 67, seventeen in all. With clean
        // false the last of these is a simple, which alone spoils an otherwise perfect river.
        int seat = (1 + i) % 4;
        bool y = seat == 0 && !(i == 67 && !clean);
        draws.push_back(takeWhere(y));
    }
    // The other hands are filled last because they may hold anything. They need 39 tiles, and
    // taken first they would leave only 12 terminals and honours for seat 0's 17 draws. As it is,
    // 34 remain for them (35 when clean is false), and the fallback to simples fills the rest.
    for (int s = 1; s < 4; ++s)
        for (int i = 0; i < 13; ++i) {
            int k = takeWhere(true);
            if (k < 0) k = takeWhere(false);
            hands[s].push_back(k);
        }
    mjtest::ArrangeWall(*t.g, hands, draws);
    t.script[0] = {"d 1z"};
}

TEST(MarjongScripted, NagashiAtTheWallEnd) {
    ScriptedTable t;
    NagashiTable(t, true);
    EXPECT_EQ(t.Run(), MJMSG_KYOKU_END);
    EXPECT_EQ(t.g->nTilesLeft, 0);
    // The win for the river is reported as a self-drawn win in place of a draw. As the dealer,
    // seat 0 collects 4,000 from each of the others, 12,000 in all.
    EXPECT_EQ(t.CountCode(MJMSG_TSUMO), 1);
    EXPECT_EQ(t.CountCode(MJMSG_DRAW), 0);
    EXPECT_EQ(t.g->nWinner, 0);
    EXPECT_TRUE(t.g->vYaku.Has(MJYAKU_NAGASHI));
    EXPECT_EQ(t.g->anScore[0], 12000);
}

TEST(MarjongScripted, WallEndWithoutNagashiIsADraw) {
    ScriptedTable t;
    NagashiTable(t, false);
    EXPECT_EQ(t.Run(), MJMSG_KYOKU_END);
    EXPECT_EQ(t.CountCode(MJMSG_TSUMO), 0);
    EXPECT_EQ(t.CountCode(MJMSG_DRAW), 1);
    EXPECT_FALSE(t.g->bAbortive);
}

TEST(MarjongScripted, PassedRonIsNotOfferedAgainBeforeTheNextDraw) {
    ScriptedTable t;
    mjtest::ArrangeWall(*t.g,
                        {Cat("5p19m19p19s123456z5m"), Cat("22558m8m22p88p22s5s"), Cat("3467m33p77p66s88s7z"),
                         Cat("234678m345s77s46p")},
                        {Kind("5p"), Kind("9s"), Kind("1s"), Kind("5p")});
    t.script[3] = {"pass", "pass"};
    t.script[0] = {"d 5p"};
    EXPECT_EQ(t.Run(), MJMSG_KYOKU_END);
    // Offered at seat 0's first 5p, not at seat 1's 5p (no draw of seat 3
    // since the pass), again at seat 0's second 5p.
    ASSERT_GE(t.ronOffers.size(), 2u);
    EXPECT_EQ(t.ronOffers[0], 30);
    EXPECT_EQ(t.ronOffers[1], 30);
    // The rivers confirm that both later 5p were really discarded. Otherwise a missing offer at
    // seat 1's tile could mean only that the tile never fell.
    EXPECT_EQ(t.P(1).river[0].nKind, Kind("5p"));
    EXPECT_EQ(t.P(0).river[1].nKind, Kind("5p"));
}

// ------------------------------------------------------------ end of a kyoku

struct EndCase {
    // Becomes the suffix of the test name, so it must be unique within the list and made of
    // letters, digits and underscores only.
    const char* name;
    // The wind counts from 0 for East, the kyoku from 1 to 4. The dealer's seat follows from the
    // kyoku, so kyoku 2 is dealt by seat 1.
    int roundWind, kyoku, honba, code;
    int dealerTenpai, abortive;
    int winner;        // -1 none
    int extraWinner;   // a further ron winner, -1 none
    int notenPassSouth, noRenchan, dealPassed, topTie, playToBust;
    int points[4];
    int wantWind, wantKyoku, wantHonba;
    bool wantOver;
};

// The next kyoku and whether the game ends, short for the test list.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << "ESWN"[c.wantWind & 3] << c.wantKyoku << "-" << c.wantHonba << (c.wantOver ? " over" : "");
}

class EndKyokuTable : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndKyokuTable, PassesTheDealAndEndsTheGame) {
    const EndCase& c = GetParam();
    auto g = std::make_unique<CMarjong>();
    g->rule.nRoundWind = c.roundWind;
    g->rule.nKyoku = c.kyoku;
    g->rule.nHonba = c.honba;
    g->rule.bNotenPassSouth = static_cast<uint8_t>(c.notenPassSouth);
    g->rule.bNoRenchan = static_cast<uint8_t>(c.noRenchan);
    g->rule.bDealPassed = static_cast<uint8_t>(c.dealPassed);
    g->rule.bTopTieContinue = static_cast<uint8_t>(c.topTie);
    g->rule.bPlayToBust = static_cast<uint8_t>(c.playToBust);
    // No tiles are played here. Everything the test varies is written into the object by hand, and
    // EndKyoku is called directly.
    g->LinkOwners();
    g->nDealer = (c.kyoku - 1) % 4;
    g->bAbortive = static_cast<uint8_t>(c.abortive);
    for (int i = 0; i < 4; ++i) {
        g->player[i].nSeat = i;
        g->player[i].nPoint = c.points[i];
    }
    CMarjongPlayer& d = g->player[g->nDealer];
    // The first hand waits on 2p and 5p. The second has nothing but isolated tiles and is far from
    // tenpai.
    for (int k : Kinds(c.dealerTenpai ? "123m456m789m234p5p" : "159m159p159s1234z")) {
        CMarjongHai t;
        t.SetKind(k);
        d.hand[0].Append(t);
    }
    g->nWinner = c.winner;
    // A ron can have several winners, so it is also described by the per-seat flags. For a
    // self-drawn win nWinner alone names the seat.
    if (c.code == MJMSG_RON) {
        if (c.winner >= 0) g->abWinDeclared[c.winner] = 1;
        if (c.extraWinner >= 0) g->abWinDeclared[c.extraWinner] = 1;
    }
    g->EndKyoku(c.code);
    // The current fields still show the ended kyoku; the saved ones the next.
    EXPECT_EQ(g->rule.nKyoku, c.kyoku);
    EXPECT_EQ(g->rule.nSavedRoundWind, c.wantWind);
    EXPECT_EQ(g->rule.nSavedKyoku, c.wantKyoku);
    EXPECT_EQ(g->rule.nSavedHonba, c.wantHonba);
    EXPECT_EQ(g->rule.bGameOver != 0, c.wantOver);
}

// A draw adds a honba whether or not the deal passes: South 2 with 2 becomes South 2 or South 3
// with 3. Another seat's win resets it, as in East 2 with 3 to East 3 with 0. In the double ron
// nWinner is seat 1, and the deal stays only because dealer seat 0 has also declared. After South
// 4 the saved wind is 2 and the kyoku 1, even when the game is over.
const EndCase kEndCases[] = {
    {"DrawDealerTenpaiKeeps", 0, 1, 0, MJMSG_DRAW, true, false, -1, -1, 1, 0, 0, 0, 0, {25000, 25000, 25000, 25000}, 0, 1, 1, false},
    {"DrawDealerNotenPasses", 0, 1, 0, MJMSG_DRAW, false, false, -1, -1, 1, 0, 0, 0, 0, {25000, 25000, 25000, 25000}, 0, 2, 1, false},
    {"SouthNotenKeepsWithoutSouthRule", 1, 2, 2, MJMSG_DRAW, false, false, -1, -1, 0, 0, 1, 0, 0, {25000, 25000, 25000, 25000}, 1, 2, 3, false},
    {"SouthNotenPassesWithSouthRule", 1, 2, 2, MJMSG_DRAW, false, false, -1, -1, 1, 0, 1, 0, 0, {25000, 25000, 25000, 25000}, 1, 3, 3, false},
    {"AbortiveChangesNothing", 0, 3, 1, MJMSG_DRAW, false, true, -1, -1, 1, 0, 1, 0, 0, {25000, 25000, 25000, 25000}, 0, 3, 1, false},
    {"DealerTsumoKeeps", 0, 2, 0, MJMSG_TSUMO, false, false, 1, -1, 1, 0, 1, 0, 0, {25000, 25000, 25000, 25000}, 0, 2, 1, false},
    {"OtherTsumoPasses", 0, 2, 3, MJMSG_TSUMO, false, false, 2, -1, 1, 0, 1, 0, 0, {25000, 25000, 25000, 25000}, 0, 3, 0, false},
    {"DoubleRonWithDealerKeeps", 0, 1, 0, MJMSG_RON, false, false, 1, 0, 1, 0, 0, 0, 0, {25000, 25000, 25000, 25000}, 0, 1, 1, false},
    {"NoRenchanDealerWinPasses", 0, 1, 0, MJMSG_RON, false, false, 0, -1, 1, 1, 0, 0, 0, {25000, 25000, 25000, 25000}, 0, 2, 1, false},
    {"SukanAbortAddsHonba", 0, 4, 0, MJMSG_SUKAN_ABORT, false, false, -1, -1, 1, 0, 1, 0, 0, {25000, 25000, 25000, 25000}, 0, 4, 1, false},
    {"South4EndsTheGame", 1, 4, 0, MJMSG_RON, false, false, 1, -1, 1, 0, 1, 0, 0, {25000, 25000, 30000, 20000}, 2, 1, 0, true},
    {"TopTieContinues", 1, 4, 0, MJMSG_RON, false, false, 1, -1, 1, 0, 1, 1, 0, {30000, 30000, 20000, 20000}, 2, 1, 0, false},
    {"SingleTopEnds", 1, 4, 0, MJMSG_RON, false, false, 1, -1, 1, 0, 1, 1, 0, {25000, 25000, 30000, 20000}, 2, 1, 0, true},
    {"PlayToBustGoesOn", 1, 4, 0, MJMSG_RON, false, false, 1, -1, 1, 0, 1, 0, 1, {25000, 25000, 30000, 20000}, 2, 1, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, EndKyokuTable, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& i) { return std::string(i.param.name); });

struct SettleCase {
    const char* name;
    int points[4];
    int pool;
    int want[4];
    int wantPool;
};

void PrintTo(const SettleCase& c, std::ostream* os) { *os << "pool " << c.pool << " to " << c.wantPool; }

class FinalSettlement : public ::testing::TestWithParam<SettleCase> {};

// Each seat pays the 4,000 between start and return, and the top takes the 16,000 and the pool:
// 40,000 - 4,000 + 16,000 = 52,000. Two tops at 35,000 with a pool of 1,000 get 8,500 each and end
// at 39,500. With a pool of 1,100 the half would be 8,550; shares are whole hundreds, so 100 stays
// in the pool.
TEST_P(FinalSettlement, TopTakesPoolAndReturns) {
    const SettleCase& c = GetParam();
    auto g = std::make_unique<CMarjong>();  // start 26,000, return 30,000
    for (int i = 0; i < 4; ++i) g->player[i].nPoint = c.points[i];
    g->nDeposit = c.pool;
    g->SettleGameEnd();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g->player[i].nPoint, c.want[i]) << i;
    EXPECT_EQ(g->nDeposit, c.wantPool);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinalSettlement,
                         ::testing::Values(SettleCase{"SingleTop", {40000, 30000, 20000, 14000}, 0,
                                                      {52000, 26000, 16000, 10000}, 0},
                                           SettleCase{"SharedTopSplitsThePool", {35000, 35000, 20000, 9000}, 1000,
                                                      {39500, 39500, 16000, 5000}, 0},
                                           SettleCase{"SharedTopLeavesTheRemainder", {35000, 35000, 20000, 8900},
                                                      1100, {39500, 39500, 16000, 4900}, 100}),
                         [](const ::testing::TestParamInfo<SettleCase>& i) { return std::string(i.param.name); });

TEST(MarjongGame, GameEndsWithTheGameEndMessageAfterSouth4) {
    CRand caller;
    caller.SetSeed(11);
    mjsim::PlayTotals tot;
    mjsim::GameResult res;
    auto g = std::make_unique<CMarjong>();
    mjsim::PlayGame(*g, caller, mjsim::NeutralSkill(), true, false, tot, res);
    EXPECT_EQ(tot.failures, 0) << (tot.errors.empty() ? "" : tot.errors[0]);
    EXPECT_EQ(g->message.nCode, MJMSG_GAME_END);
    EXPECT_GE(res.kyoku, 4);
    // The pool is part of the sum because a shared top can leave a remainder in it.
    int sum = g->nDeposit;
    for (int i = 0; i < 4; ++i) sum += g->player[i].nPoint;
    // The terms with the return points cancel, leaving four times the start points. With 26,000
    // and 30,000 that is 4 x 22,000 + 4 x 4,000 = 104,000: points only move between the seats and
    // the pool.
    EXPECT_EQ(sum, 4 * (g->rule.nStartPoint - (g->rule.nReturnPoint - g->rule.nStartPoint)) + 4 * (g->rule.nReturnPoint - g->rule.nStartPoint));
}

}  // namespace
