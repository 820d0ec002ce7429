// Computer players: skill from a character record, per-kyoku set-up, the
// luck draw, danger perception and decisions on small fixtures.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>

#include "mahjong/shanten.h"
#include "tests/mahjong/test_marjong_fixture.h"

using mjtest::Kind;
using mjtest::Kinds;

namespace {

// Ability indices of the record, short for the tables.
enum {
    A_TARGET = CCharaSkill::A_TARGET,
    A_REACH = CCharaSkill::A_REACH,
    A_CALL = CCharaSkill::A_CALL,
    A_PERCEPTION = CCharaSkill::A_PERCEPTION,
    A_TARGET_ADJUST = CCharaSkill::A_TARGET_ADJUST,
    A_REACH_ADJUST = CCharaSkill::A_REACH_ADJUST,
    A_CALL_ADJUST = CCharaSkill::A_CALL_ADJUST,
    A_PERCEPTION_ADJUST = CCharaSkill::A_PERCEPTION_ADJUST,
    A_PREFER_COUNT = CCharaSkill::A_PREFER_COUNT,
    A_PREFER_1 = CCharaSkill::A_PREFER_FIRST,
    A_PREFER_2 = CCharaSkill::A_PREFER_FIRST + 1,
    A_PREFER_3 = CCharaSkill::A_PREFER_FIRST + 2,
};

// Builds a record from index and value pairs. The preference slots are set to -1, meaning no
// preference, before the pairs are applied, so a pair that names a slot still wins. Later pairs
// also override earlier ones with the same index.
CCharaSkill Rec(std::initializer_list<std::pair<int, int>> values) {
    CCharaSkill s;
    for (int i = 0; i < CCharaSkill::A_PREFER_SLOTS; ++i) s.SetA(CCharaSkill::A_PREFER_FIRST + i, -1);
    for (auto [i, v] : values) s.SetA(i, v);
    return s;
}

// One row: the attributes to write, then the values expected from SetSkill, in the order
// below-half flag, reach will, call will, perception, target chance and stored shanten wish.
struct SkillCase {
    std::vector<std::pair<int, int>> a;
    int belowHalf, reach, call, perception, chance, wish;
};

TEST(SkillSet, ArithmeticTable) {
    // A base and its adjustment are added, and the wills and perception end within 0 to 100. The
    // chance column fits |100 - 2 * target|: target 30 + 30 = 60 gives 20. At or above half, the
    // wish column fits 40 * (100 - chance) * (100 - perception) / 10000, so 40 * 80 * 70 / 10000
    // gives 22. Below half it fits 40% of the chance, as in 15, 70, 28. A target of exactly 50
    // does not count as below half.
    const SkillCase cases[] = {
        {{{A_TARGET, 30}, {A_TARGET_ADJUST, 30}, {A_REACH, 20}, {A_REACH_ADJUST, 40}, {A_CALL, 10},
          {A_CALL_ADJUST, 5}, {A_PERCEPTION, 20}, {A_PERCEPTION_ADJUST, 10}},
         0, 60, 15, 30, 20, 22},
        {{{A_TARGET, 10}, {A_TARGET_ADJUST, 5}, {A_REACH, 60}, {A_REACH_ADJUST, 60}, {A_CALL, -10},
          {A_CALL_ADJUST, -20}},
         1, 100, 0, 0, 70, 28},
        // u = 100 - 200 < 0
        {{{A_TARGET, 100}, {A_TARGET_ADJUST, 50}, {A_PERCEPTION, 25}, {A_PERCEPTION_ADJUST, 25}}, 0, 0, 0, 50, 200, -20},
        {{{A_TARGET, 25}, {A_TARGET_ADJUST, 25}}, 0, 0, 0, 0, 0, 40},
    };
    for (const SkillCase& c : cases) {
        CCharaSkill r;
        for (int i = 0; i < CCharaSkill::A_PREFER_SLOTS; ++i) r.SetA(CCharaSkill::A_PREFER_FIRST + i, -1);
        for (auto [i, v] : c.a) r.SetA(i, v);
        CMarjongSkill s;
        s.SetSkill(&r);
        EXPECT_EQ(s.bBelowHalf, c.belowHalf);
        EXPECT_EQ(s.nReachWill, c.reach);
        EXPECT_EQ(s.nCallWill, c.call);
        EXPECT_EQ(s.nPerception, c.perception);
        EXPECT_EQ(s.nTargetChance, c.chance);
        EXPECT_EQ(s.nStoredShantenWish, c.wish);
        EXPECT_EQ(s.bNoDeclare, 0);
    }
    // With a null record SetSkill raises bNoDeclare, the flag that ThinkDiscard and ThinkRon obey
    // by never announcing a win.
    CMarjongSkill none;
    none.SetSkill(nullptr);
    EXPECT_EQ(none.bNoDeclare, 1);
}

// Values far outside their ranges (a damaged or hostile skill file) are clamped as they are read:
// no sum overflows, and each attribute acts as its nearest bound.
TEST(SkillSet, ExtremeValuesAreClampedToTheirRanges) {
    const int32_t big = std::numeric_limits<int32_t>::max(), small = std::numeric_limits<int32_t>::min();
    // The high row settles at a target of 100 + 100 = 200, so the chance is |100 - 400| = 300. The
    // low row settles at -100, again giving 300, and its wish is 40% of that, 120. In the last row
    // the order of clamping shows: 150 is cut to 100 before -60 is added, giving 40 and below
    // half, while clamping after the sum would give 90.
    const SkillCase cases[] = {
        {{{A_TARGET, big}, {A_TARGET_ADJUST, big}, {A_REACH, big}, {A_REACH_ADJUST, big}, {A_CALL, big},
          {A_CALL_ADJUST, big}, {A_PERCEPTION, big}, {A_PERCEPTION_ADJUST, big}},
         0, 100, 100, 100, 300, 0},
        {{{A_TARGET, small}, {A_TARGET_ADJUST, small}, {A_REACH, small}, {A_REACH_ADJUST, small}, {A_CALL, small},
          {A_CALL_ADJUST, small}, {A_PERCEPTION, small}, {A_PERCEPTION_ADJUST, small}},
         1, 0, 0, 0, 300, 120},
        // a base above 100 counts as 100 against its adjustment
        {{{A_TARGET, 150}, {A_TARGET_ADJUST, -60}, {A_REACH, 500}, {A_REACH_ADJUST, -50}}, 1, 50, 0, 0, 20, 8},
    };
    for (const SkillCase& c : cases) {
        CCharaSkill r = Rec({});
        for (auto [i, v] : c.a) r.SetA(i, v);
        CMarjongSkill s;
        s.SetSkill(&r);
        EXPECT_EQ(s.bBelowHalf, c.belowHalf);
        EXPECT_EQ(s.nReachWill, c.reach);
        EXPECT_EQ(s.nCallWill, c.call);
        EXPECT_EQ(s.nPerception, c.perception);
        EXPECT_EQ(s.nTargetChance, c.chance);
        EXPECT_EQ(s.nStoredShantenWish, c.wish);
    }
    // A huge negative count stops at -kTargets, because a negative count names a target directly.
    // An out-of-range preference becomes -1 instead of moving to the nearest target, which would
    // invent a preference.
    CCharaSkill r = Rec({{A_PREFER_COUNT, small}, {A_PREFER_1, big}, {A_PREFER_2, small}});
    CMarjongSkill s;
    s.SetSkill(&r);
    EXPECT_EQ(s.nPreferCount, -CMarjongSkill::kTargets);
    EXPECT_EQ(s.anPrefer[0], -1);
    EXPECT_EQ(s.anPrefer[1], -1);
}

TEST(SkillSet, PreferredTargetsAreKeptInRange) {
    // The count is capped at the three slots, so 9 becomes 3, and is held at -70 on the negative
    // side, so -99 becomes -70. A preference is kept from 1 to 70; 0, 71 and 80 turn into -1. The
    // last row is fully in range and passes unchanged.
    struct {
        int a16, a17, a18, a19, count, p0, p1, p2;
    } cases[] = {{9, 80, 5, 0, 3, -1, 5, -1}, {-99, 1, 70, 71, 70 * -1, 1, 70, -1}, {2, -1, 26, 44, 2, -1, 26, 44}};
    for (auto& c : cases) {
        CCharaSkill r = Rec({{A_PREFER_COUNT, c.a16}, {A_PREFER_1, c.a17}, {A_PREFER_2, c.a18}, {A_PREFER_3, c.a19}});
        CMarjongSkill s;
        s.SetSkill(&r);
        EXPECT_EQ(s.nPreferCount, c.count);
        EXPECT_EQ(s.anPrefer[0], c.p0);
        EXPECT_EQ(s.anPrefer[1], c.p1);
        EXPECT_EQ(s.anPrefer[2], c.p2);
    }
}

TEST(SkillSet, UnreadValuesChangeNothing) {
    CCharaSkill base = mjsim::NeutralSkill();
    CCharaSkill other = base;
    // These indices and the raw file bytes are changed while the rest of the record stays equal.
    // Comparing serialized skills rather than chosen fields also catches an unread value that
    // leaks into any saved member.
    for (int i : {4, 5, 7, 8, 10, 11, 13, 14}) other.SetA(i, 77 + i);
    for (int i = 0; i < CCharaSkill::kFileBytes; ++i) other.abFile[i] = static_cast<uint8_t>(i);
    CMarjongSkill a, b;
    a.SetSkill(&base);
    b.SetSkill(&other);
    CArchiveStream sa, sb;
    a.Serialize(sa);
    b.Serialize(sb);
    EXPECT_EQ(sa.GetData(), sb.GetData());
}

// A game with its seats linked; the skill of seat 1 under test.
std::unique_ptr<CMarjong> Game(const CCharaSkill& rec, uint32_t seed = 5) {
    auto g = std::make_unique<CMarjong>();
    g->StartGame();
    // Seeding after StartGame means the given seed, and not anything drawn during the start,
    // decides the first roll a test sees.
    g->rand.SetSeed(seed);
    g->LinkOwners();
    // Callers pass a temporary record that dies at the end of their statement, so the tests rely
    // on SetSkill having taken what it needs by the time it returns.
    g->player[1].skill.SetSkill(&rec);
    return g;
}

TEST(SkillKyoku, CallWillSwitchesEveryFlag) {
    // A low will clears the whole flag set and a high will fills it; InitKyoku does this after
    // copying the flags to abKeptFlag.
    for (auto [will, want] : std::vector<std::pair<int, int>>{{10, 0}, {80, 1}}) {
        auto g = Game(Rec({{A_TARGET, 10}, {A_CALL, will}}));
        CMarjongSkill& s = g->player[1].skill;
        s.InitKyoku();
        for (int f = 0; f < CMarjongSkill::FLAG_COUNT; ++f) EXPECT_EQ(s.abCallFlag[f], want) << will << " " << f;
        // The kept copy holds the flags before the will was applied.
        EXPECT_EQ(s.abKeptFlag[CMarjongSkill::FLAG_KAKAN_ALWAYS], 1);
        EXPECT_EQ(s.abKeptFlag[CMarjongSkill::FLAG_PON], 0);
    }
    // A will of 50 is in the neutral band: the flags stay as stored, with just the seventh set.
    auto g = Game(Rec({{0, 10}, {2, 50}}));
    g->player[1].skill.InitKyoku();
    const uint8_t stored[7] = {0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(0, std::memcmp(g->player[1].skill.abCallFlag, stored, 7));
}

TEST(SkillKyoku, NegativePreferCountFixesTheTarget) {
    // The count of -26 selects target 26 outright. InitKyoku runs three times on an advancing
    // generator to show that the choice does not vary with a roll and is not used up. The neutral
    // call will leaves flags alone, so the chi flag here comes with the target.
    auto g = Game(Rec({{0, 40}, {6, 40}, {2, 50}, {16, -26}}));
    CMarjongSkill& s = g->player[1].skill;
    for (int k = 0; k < 3; ++k) {
        s.InitKyoku();
        EXPECT_EQ(s.nTarget, 26);
        EXPECT_EQ(s.abCallFlag[CMarjongSkill::FLAG_CHI], 1);
        EXPECT_EQ(s.nDealDepth, 25);
    }
}

TEST(SkillKyoku, PreferredTargetRoll) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Target 50 + 50 = 100 gives a chance of |100 - 200| = 100. One preference is counted and
        // it names target 24.
        auto g = Game(Rec({{0, 50}, {6, 50}, {2, 50}, {3, 100}, {16, 1}, {17, 24}}), seed);
        CMarjongSkill& s = g->player[1].skill;
        ASSERT_EQ(s.bBelowHalf, 0);
        ASSERT_EQ(s.nTargetChance, 100);
        // A copy of the generator taken just before InitKyoku predicts its rolls. Comparing the
        // two states afterwards proves that the same number of values was consumed, which matters
        // because later draws of the game come from the same sequence.
        CRand ref = g->rand;
        s.InitKyoku();
        uint32_t r = ref.Get(100);
        // The second roll happens just when the first is below 30. Its value is not needed here,
        // but leaving it out would put the copy one step behind.
        if (r < 30) ref.Get(100);
        EXPECT_EQ(s.nTarget, r < 30 ? 24 : 0) << seed;
        EXPECT_EQ(ref.GetRand(), g->rand.GetRand()) << seed;
    }
}

TEST(SkillKyoku, TargetWishPicksAYakuman) {
    // The order matters as well as the members, since the roll from 0 to 7 is used as an index
    // into this list.
    const int yakuman[8] = {32, 33, 34, 37, 38, 40, 44, 46};
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        auto g = Game(Rec({{0, 10}, {2, 50}}), seed);
        CMarjongSkill& s = g->player[1].skill;
        s.SetLuck(20, 40);
        CRand ref = g->rand;
        s.InitKyoku();
        // The wish of 40 is rescaled to 4000 / 80 = 50.
        EXPECT_EQ(s.nTargetWish, 40 * 100 / 80);
        EXPECT_EQ(s.nTarget, yakuman[ref.Get(8)]);
        EXPECT_EQ(ref.GetRand(), g->rand.GetRand());
    }
    // A stored wish below 0 is clamped and wishes nothing.
    auto g = Game(Rec({{0, 100}, {6, 50}, {3, 25}, {15, 25}}));
    // Target 100 + 50 = 150 and perception 25 + 25 = 50 give a stored wish of -20, as in the third
    // row of the arithmetic table. InitKyoku turns that into 0 for the kyoku.
    g->player[1].skill.InitKyoku();
    EXPECT_EQ(g->player[1].skill.nShantenWish, 0);
}

TEST(SkillKyoku, CheatSetsTheStoredValues) {
    CMarjongSkill s;
    s.SetCheat();
    EXPECT_EQ(s.bCheat, 1);
    EXPECT_EQ(s.nTarget, 70);
    EXPECT_EQ(s.nStoredDealDepth, 136);
    EXPECT_EQ(s.nStoredShantenWish, 100);
    s.InitKyoku();
    EXPECT_EQ(s.nTarget, 70);  // the target persists
    // The buffer must hold the longest list asked for here, which is 14 kinds for target 70. An id
    // past the last target yields 0 kinds.
    int32_t kinds[16];
    EXPECT_EQ(s.GetTargetTiles(kinds), 14);
    EXPECT_EQ(CMarjongSkill::TargetTiles(44, kinds), 13);
    EXPECT_EQ(CMarjongSkill::TargetTiles(71, kinds), 0);
    for (int id = 1; id <= 70; ++id) EXPECT_GT(CMarjongSkill::TargetTiles(id, kinds), 0) << id;
}

// ---------------------------------------------------------------- luck draw

std::unique_ptr<CMarjong> Dealt(uint32_t seed) {
    auto g = std::make_unique<CMarjong>();
    CCharaSkill sk = mjsim::NeutralSkill();
    for (int i = 0; i < 4; ++i) g->player[i].skill.SetSkill(&sk);
    g->StartGame();
    // The seed fixes the wall and the deal. Process must then run until nDealStep reaches -1,
    // otherwise a test would look at partly dealt hands.
    g->StartKyokuWithSeed(seed);
    while (g->nDealStep != -1) g->Process();
    return g;
}

// Reduces the fine shanten value to a coarse level, lower being nearer to a win. The offset keeps
// the sum from going negative for values down to -9999, and the division drops differences inside
// a step: 201 and 300 both give level 102, while 200 gives 101.
int Level(const CMarjongPlayer& p) {
    int c[34];
    CountKindsWithMelds(p.hand, p.meld, c);
    return (CalcShanten(c) + 9999) / 100;
}

TEST(SkillLuck, ShantenWishPullsALoweringTileAndReplayMovesNothing) {
    for (bool replay : {false, true}) {
        auto g = Dealt(31);
        const int seat = (g->nDealer + 1) % 4;
        CMarjongPlayer& p = g->player[seat];
        // A percent roll runs from 0 to 99, so a wish of 100 succeeds on each draw.
        p.skill.nShantenWish = 100;
        p.reach.bFirstTurn = 0;
        g->nCurrent = seat;
        g->bReplay = replay;
        int pulled = 0;
        for (int n = 0; n < 12; ++n) {
            int c[34];
            CountKindsWithMelds(p.hand, p.meld, c);
            const int base = Level(p);
            int better[34], m = 0;
            // Tries one more tile of each kind and takes it back, collecting the kinds that lower
            // the level. They are gathered in ascending order because the random index below must
            // select the same kind as the draw does.
            for (int k = 0; k < 34; ++k) {
                ++c[k];
                if ((CalcShanten(c) + 9999) / 100 < base) better[m++] = k;
                --c[k];
            }
            // Predicts the draw: one percent roll, then a pick among the helpful kinds, made just
            // when there are some. A wish of -1 matches no tile in the wall.
            CRand ref = g->rand;
            ref.Get(100);
            int wish = m ? better[ref.Get(m)] : -1;
            bool inWall = false;
            // The index top is the next tile to be drawn and still belongs to the wall, so the
            // search includes it. A wished kind that has run out leaves nothing to check about the
            // drawn tile.
            for (int i = 0; i <= g->yama.top; ++i) inWall |= g->yama.tiles[i].nKind == wish;
            // Must be read before DrawTiles, which takes a tile out of the wall.
            const int topKind = g->yama.tiles[g->yama.top].nKind;
            p.DrawTiles(1);
            // The new tile sits at the end of the hand, since the draw does not sort it in.
            // RemoveLast at the bottom of the loop relies on the same position to restore the
            // hand.
            const int drawn = p.hand[p.hand[0].Length() - 1].nKind;
            if (replay) {
                EXPECT_EQ(drawn, topKind);
            } else if (inWall) {
                EXPECT_EQ(drawn, wish);
                EXPECT_LT(Level(p), base);
                ++pulled;
            }
            EXPECT_EQ(ref.GetRand(), g->rand.GetRand()) << n;  // same consumption in both modes
            p.hand[0].RemoveLast();
        }
        if (!replay) {
            // Without this the loop could pass with no wish ever having been met.
            EXPECT_GT(pulled, 0);
        }
    }
}

TEST(SkillLuck, DangerPerceivesTrueWaits) {
    auto g = Dealt(8);
    CMarjongPlayer& p = g->player[0];
    // At 100 a real wait is noticed for certain, and at 0 it is missed for certain, so neither
    // half of the test depends on the seed.
    p.skill.nPerception = 100;
    g->player[2].abWait[5] = 1;
    p.abPartner[3] = 1;
    g->player[3].abWait[7] = 1;  // a partner's waits are not watched
    p.UpdateDanger();
    EXPECT_EQ(p.anDanger[5], 1);
    EXPECT_EQ(p.anDanger[7], 0);
    g->player[2].abWait[5] = 0;
    p.UpdateDanger();
    EXPECT_EQ(p.anDanger[5], 0);
    p.skill.nPerception = 0;
    g->player[2].abWait[6] = 1;
    p.UpdateDanger();
    // A missed wait is recorded as 2, distinct from 0 for no wait and 1 for a perceived one. The
    // mark goes away once the wait itself does.
    EXPECT_EQ(p.anDanger[6], 2);  // missed
    g->player[2].abWait[6] = 0;
    p.UpdateDanger();
    EXPECT_EQ(p.anDanger[6], 0);
}

// ---------------------------------------------------------------- decisions

// Seat 1 at its turn (or at a call ask) with the given hand.
struct Fixture {
    // The game must be declared before the player reference: members are initialised in
    // declaration order, and the initialiser of p dereferences g.
    std::unique_ptr<CMarjong> g = std::make_unique<CMarjong>();
    CMarjongPlayer& p;

    // The default call will of 50 is neutral and the reach will is 0, so a test meets calls or
    // reach only if it asks for them.
    explicit Fixture(const std::string& hand, int callWill = 50)
        : p(mjsim::SeatAtTurn(*g, Rec({{0, 10}, {2, callWill}, {1, 0}}), hand)) {}
    int ChosenKind() const { return p.nChoice >= 0 ? p.hand[p.nChoice].nKind : -1; }
};

TEST(SkillDecision, KeepsTenpai) {
    // Dropping the lone 9s leaves three sets, a pair and 23p waiting on 1p and 4p. With no reach
    // will the choice is a plain discard and nothing is announced.
    Fixture f("123m456m789m23p55s9s");
    f.p.ThinkDiscard();
    EXPECT_EQ(f.ChosenKind(), Kind("9s"));
    EXPECT_EQ(f.g->nPendingMessage, 0);
}

TEST(SkillDecision, AvoidsADangerTileWhenEveryTileServesTheTarget) {
    for (bool danger : {false, true}) {
        Fixture f("11223344556677z");
        // Seven pairs is already a complete hand, so without this flag the player could declare
        // the win instead of choosing a discard.
        f.p.skill.bNoDeclare = 1;
        f.p.skill.SetTarget(32);
        // With equal tiles the first one, 1z, is chosen; marking it dangerous moves the choice to
        // 2z.
        if (danger) f.p.anDanger[Kind("1z")] = 1;
        f.p.ThinkDiscard();
        EXPECT_EQ(f.ChosenKind(), danger ? Kind("2z") : Kind("1z"));
    }
}

TEST(SkillDecision, DeclaresOnlyWithoutNoDeclare) {
    for (bool noDeclare : {false, true}) {
        Fixture f("123m456m789m234p55p");
        f.p.skill.bNoDeclare = noDeclare;
        f.p.ThinkDiscard();
        EXPECT_EQ(f.g->nPendingMessage != 0, !noDeclare);
        // A player barred from declaring must still pick a tile to discard, or the turn could not
        // go on.
        if (noDeclare) EXPECT_GE(f.p.nChoice, 0);
        else EXPECT_EQ(f.g->nActionCode, MJACT_TSUMO);
    }
    for (bool noDeclare : {false, true}) {
        Fixture f("123m456m789m234p5p");
        f.p.skill.bNoDeclare = noDeclare;
        // Sets up the ron question by hand: seat 1 is being asked while the turn still belongs to
        // seat 0, which discarded the 5p that completes the pair.
        f.g->nCurrent = 1;
        f.g->nTurnSeat = 0;
        f.g->nPhase = MJPHASE_RON_ASK_1;
        f.g->haiDiscard.SetKind(Kind("5p"));
        f.g->nDiscarder = 0;
        f.p.ThinkRon();
        EXPECT_EQ(f.g->nPendingMessage != 0, !noDeclare);
    }
}

TEST(SkillDecision, CallsOnlyWhenShantenDoesNotWorsen) {
    struct {
        const char* hand;
        const char* tile;
        bool call;
    } cases[] = {
        {"55z123m456p78s1m9p3z", "5z", true},  // a set that brings tenpai nearer
        {"11m44m77m22p55p88p3s", "5p", false},       // seven pairs tenpai broken by the pon
    };
    for (auto& c : cases) {
        // A call will of 80 switches every call flag on in InitKyoku, so a refusal comes from the
        // shanten comparison and not from a flag.
        Fixture f(c.hand, 80);
        f.g->haiDiscard.SetKind(Kind(c.tile));
        f.g->nDiscarder = 0;
        f.g->nTurnSeat = 0;
        f.g->nPhase = MJPHASE_CPU_CALL_CHI;
        f.p.skill.InitKyoku();
        // CheckCalls has to run first, as it fills in the calls on offer. The assertion below it
        // shows that pon is possible in both hands, so the answer that follows is a real decision.
        f.p.CheckCalls(true);
        ASSERT_TRUE(f.p.ponChiKan.bPon) << c.hand;
        // The test-only question comes before the real one because an accepted real call leaves a
        // pending message behind.
        EXPECT_EQ(f.p.ThinkCall(true, true), c.call) << c.hand;
        EXPECT_EQ(f.g->nPendingMessage, 0);  // test only: nothing declared
        EXPECT_EQ(f.p.ThinkCall(true, false), c.call) << c.hand;
        EXPECT_EQ(f.g->nPendingMessage != 0, c.call);
    }
}

TEST(SkillDecision, LowCallWillNeverCallsEarly) {
    // The hand and tile are those accepted in the previous test; just the will differs. At 10
    // InitKyoku clears the call flags, and bCallAll later overrides them.
    Fixture f("55z123m456p78s1m9p3z", 10);
    f.g->haiDiscard.SetKind(Kind("5z"));
    f.g->nDiscarder = 0;
    f.p.skill.InitKyoku();
    f.p.CheckCalls(true);
    EXPECT_FALSE(f.p.ThinkCall(true, false));
    f.p.skill.bCallAll = 1;  // late in the kyoku every call kind is considered
    EXPECT_TRUE(f.p.ThinkCall(true, true));
}

}  // namespace

namespace {

TEST(SkillDecision, PartnerProposal) {
    // Seat 1 proposes a discard to seat 0, whose hand holds a tile seat 1 pons.
    Fixture f("55z123m456p78s1m9p3z", 80);
    f.p.skill.InitKyoku();
    CMarjongPlayer& partner = f.g->player[0];
    for (int k : Kinds("19m19p19s1234z6z7z5z")) {
        CMarjongHai t;
        t.SetKind(k);
        partner.hand[0].Append(t);
    }
    // The answer is a slot in the partner's hand, so the hand is put in its final order before
    // asking and is read back by that slot.
    partner.hand[0].Sort();
    int r = f.p.ThinkPartnerDiscard(0);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 14);
    EXPECT_EQ(partner.hand[r].nKind, Kind("5z"));
    // A proposer in tenpai only warns of danger: the answer is offset by 14.
    Fixture t("123m456m789m234p5p", 80);
    CMarjongPlayer& q = t.g->player[0];
    for (int k : Kinds("19m19p19s1234z6z7z5z")) {
        CMarjongHai h;
        h.SetKind(k);
        q.hand[0].Append(h);
    }
    q.hand[0].Sort();
    t.p.anDanger[Kind("1m")] = 1;
    r = t.p.ThinkPartnerDiscard(0);
    // Answers from 0 to 13 propose a tile and answers from 14 up carry a warning, so 14 must be
    // subtracted before indexing the hand.
    ASSERT_GE(r, 14);
    EXPECT_NE(q.hand[r - 14].nKind, Kind("1m"));
    EXPECT_EQ(t.p.ThinkPartnerDiscard(1), -1);  // not another seat
}

}  // namespace

namespace {

// The computer's ron expectation shares waits and furiten over the 34 ron
// tiles; it must equal the plain sum of one full evaluation per tile.
TEST(SkillDecision, RonExpectationEqualsThePlainSum) {
    CRand r;
    r.SetSeed(12);
    auto get = [&r](uint32_t n) { return static_cast<int>(r.Get(n)); };
    int tenpaiHands = 0, furitenHands = 0;
    for (int it = 0; it < 300; ++it) {
        Fixture f("");
        CMarjongPlayer& p = f.p;
        p.reach.bFirstTurn = get(5) == 0;
        p.reach.bReach = get(3) == 0;
        int c[34] = {};
        // Refuses a fifth copy of a kind, keeping c and the hand in step and the hand physically
        // possible.
        auto add = [&](int k) {
            if (c[k] >= 4) return false;
            ++c[k];
            CMarjongHai t;
            t.SetKind(k);
            p.hand[0].Append(t);
            return true;
        };
        // Four sets and a pair, then one tile out: mostly tenpai hands.
        for (int s = 0; s < 4; ++s) {
            if (get(2)) {
                // The start n runs from 0 to 6, so a run stays inside its suit: suit 2 with n = 6
                // gives kinds 24, 25 and 26. All three counts are checked before adding, so no
                // partial run is left.
                int suit = get(3), n = get(7), k = suit * 9 + n;
                if (c[k] < 4 && c[k + 1] < 4 && c[k + 2] < 4) add(k), add(k + 1), add(k + 2);
            } else {
                int k = get(34);
                if (c[k] <= 1) add(k), add(k), add(k);
            }
        }
        // Sets or pairs that do not fit are skipped, and single random tiles then fill the hand.
        // It cannot overshoot, since four sets and a pair make exactly 14.
        int pk = get(34);
        if (c[pk] <= 2) add(pk), add(pk);
        while (p.hand[0].Count() < 14) add(get(34));
        p.hand[0].Sort();
        CMarjongHai h[CMarjongPlayer::kHand];
        CMarjongHai::ClearArray(h, CMarjongPlayer::kHand);
        // One tile is left out of h while p keeps all 14. The unseen counts come from c, so the
        // tile taken out still counts as seen.
        int out = get(14);
        for (int i = 0; i < 14; ++i)
            if (i != out) h[0].Append(p.hand[i]);
        // Random river tiles make some hands furiten. They do not enter c, so they do not reduce
        // the unseen counts.
        for (int i = 0; i < 5; ++i) {
            CMarjongHai t;
            t.SetKind(get(34));
            p.river[0].Append(t);
        }
        int32_t unseen[34];
        for (int k = 0; k < 34; ++k) unseen[k] = 4 - c[k] > 0 ? 4 - c[k] : 0;
        CMarjongTenpai plain;
        if (plain.IsTenpai(h, p.meld)) ++tenpaiHands;
        if (plain.IsFuriten(h, p.meld, p.river)) ++furitenHands;
        for (bool withReach : {false, true}) {
            // A copy is altered so that the player's own reach state stays valid for the base
            // evaluation and for the next pass.
            CReachInfo ri = p.reach;
            if (withReach) ri.bReach = 1;
            int want = 0;
            bool wantWorth = false;
            for (int k = 0; k < 34; ++k) {
                if (unseen[k] <= 0) continue;
                SAGARI_INFO info;
                p.MakeAgariInfo(info, false);
                CMarjongHai tile;
                tile.SetKind(k);
                info.pHand = h;
                info.pWinTile = &tile;
                info.pReach = &p.reach;
                // The points with the present reach state are read out at once, because the same
                // evaluator is reused for the reach variant. Reach is worth it if at least one
                // unseen tile pays more with it; a player already in reach gets equal values and
                // so false.
                int base = plain.Evaluate(info) > 0 ? plain.nPoints : 0;
                info.pReach = &ri;
                int v = plain.Evaluate(info) > 0 ? plain.nPoints : 0;
                if (v > base) wantWorth = true;
                // Weights the points by the copies left: 2000 points on a kind with 3 unseen tiles
                // adds 6000.
                want += v * unseen[k];
            }
            bool worth = false;
            EXPECT_EQ(p.RonExpectation(h, unseen, withReach, withReach ? &worth : nullptr), want) << it;
            if (withReach) {
                EXPECT_EQ(worth, wantWorth) << it;
            }
        }
    }
    // These floors prove that the random hands reached both the winning and the furiten paths;
    // otherwise the sums could agree simply by being 0.
    EXPECT_GT(tenpaiHands, 100);
    EXPECT_GT(furitenHands, 5);
}

}  // namespace
