/*
 * Checks the growth rules on character records held in memory: quiz gains and knowledge steps,
 * practice deltas, pair values, the pointed bonus direction with its preview, and the clamping of
 * loaded records. The quiz and practice tables feed one row at a time to ApplyQuiz or
 * ApplyPractice, which change the record in place and return an outcome to compare. The pair tests
 * work out who the pair is and whether it won, then apply results to both partners' records. Each
 * test builds its own records, so their order does not matter.
 */
#include "game/growth.h"

#include <gtest/gtest.h>

#include "game/chara_status.h"
#include "game/system_flag.h"

namespace {

_tagCharaStatus Record(int knowledge, int experience) {
    _tagCharaStatus s;
    s.Clear(5);
    s.growth.nKnowledge = knowledge;
    s.growth.nExperience = experience;
    return s;
}

// Needed experience is the threshold of the knowledge held at that moment minus the experience, so
// needed_after is measured against the new step. In the first table row 15 - 14 = 1 before; after
// it, knowledge 4 with experience 19 gives 20 - 19 = 1.
struct QuizCase {
    int knowledge, experience, score, level;
    int want_knowledge, want_experience, needed_before, needed_after;
    bool level_up, knowledge_max;
};

TEST(GrowthQuiz, Table) {
    const QuizCase cases[] = {
        {3, 14, 100, 2, 4, 19, 1, 1, true, false},    // +5 reaches 15: one step, count-down 1 → 1
        {3, 14, 79, 2, 3, 14, 1, 1, false, false},    // below 80: nothing earned
        {9, 98, 80, 0, 10, 99, 1, 0, true, false},    // the last step, to the bonus choice
        {10, 120, 100, 2, 10, 120, 0, 0, false, true},  // at the maximum nothing is computed
        {0, 0, 100, 2, 1, 5, 1, 1, true, false},      // at most one step per quiz (5 ≥ 1 and ≥ 6 - 1)
        {4, 15, 99, 1, 4, 17, 5, 3, false, false},    // 80-99 at level 1 earns 2
        {2, 3, 100, 7, 2, 8, 7, 2, false, false},     // a level outside 0-2 counts as 2
    };
    for (const QuizCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "K " << c.knowledge << " exp " << c.experience << " score " << c.score
                                        << " level " << c.level);
        _tagCharaStatus s = Record(c.knowledge, c.experience);
        s.nQuizCount = 7;
        const growth::QuizOutcome o = growth::ApplyQuiz(s, c.score, c.level);
        EXPECT_EQ(s.growth.nKnowledge, c.want_knowledge);
        EXPECT_EQ(s.growth.nExperience, c.want_experience);
        EXPECT_EQ(o.needed_before, c.needed_before);
        EXPECT_EQ(o.needed_after, c.needed_after);
        EXPECT_EQ(o.level_up, c.level_up);
        EXPECT_EQ(o.knowledge_max, c.knowledge_max);
        EXPECT_EQ(s.nQuizCount, 8) << "every quiz counts";
    }
}

TEST(GrowthQuiz, GainAndThresholds) {
    const int gains[3][2] = {{1, 2}, {2, 3}, {3, 5}};
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(growth::QuizGain(80, level), gains[level][0]);
        EXPECT_EQ(growth::QuizGain(99, level), gains[level][0]);
        EXPECT_EQ(growth::QuizGain(100, level), gains[level][1]);
        EXPECT_EQ(growth::QuizGain(79, level), 0);
    }
    // Knowledge outside the table takes the nearest end: -3 gives the threshold of knowledge 0,
    // and 99 gives that of knowledge 9.
    EXPECT_EQ(growth::Threshold(-3), 1);
    EXPECT_EQ(growth::Threshold(99), 99);
    _tagGrowth g;
    g.nKnowledge = 2;
    g.nExperience = 40;  // past its threshold: nothing negative is shown
    // Knowledge 2 has threshold 10, so 10 - 40 = -30 comes out as 0.
    EXPECT_EQ(growth::NeededExperience(g), 0);
}

struct PracticeCase {
    int c[5];
    bool won;
    int want[4];
};

TEST(GrowthPractice, Table) {
    growth::Rooms rooms;
    for (int i = 0; i < 4; ++i) {
        // Rooms of 8 let each delta run from -8 to 8, so the rows show both plain and capped
        // results: c1 = 3 gives 6, while c1 = 9 ends at 8.
        rooms.lower[i] = 8;
        rooms.upper[i] = 8;
    }
    const PracticeCase cases[] = {
        {{0, 2, 5, 3, 0}, true, {0, -1, 3, -2}},    // c1 = 2 lowers ability 2 by 1
        {{0, 3, 4, 2, 0}, true, {0, 6, -2, 3}},     // c1 = 3 raises it by 6
        {{5, 9, 20, 0, 0}, true, {-5, 8, 8, 5}},    // capped by the upper rooms
        {{-20, 0, 0, 20, 0}, true, {8, -3, -6, -8}},  // c0 < 0 capped above, c3 large capped below
        {{20, 0, 0, 0, 0}, true, {-8, -3, -6, 5}},  // c0 > 0 capped below
        {{0, 9, 20, 0, 0}, false, {0, 0, 0, 0}},    // lost: the deltas stay
    };
    for (const PracticeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "c " << c.c[0] << "," << c.c[1] << "," << c.c[2] << "," << c.c[3] << " won "
                                        << c.won);
        _tagCharaStatus s = Record(0, 0);
        s.nPracticeCount = 9;
        const growth::PracticeOutcome o = growth::ApplyPractice(s, c.c, rooms, c.won);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s.growth.anDelta[i], c.want[i]) << "d" << i + 1;
            EXPECT_EQ(o.after.anDelta[i], c.want[i]);
            EXPECT_EQ(o.before.anDelta[i], 0);
        }
        EXPECT_EQ(s.nPracticeCount, 10) << "won or not";
        EXPECT_EQ(s.growth.nPractice, 2);
    }
}

TEST(GrowthPractice, LevelStopsAtFour) {
    _tagCharaStatus s = Record(0, 0);
    s.nPracticeCount = 40;
    const int32_t c[5] = {};
    growth::ApplyPractice(s, c, growth::Rooms(), false);
    EXPECT_EQ(s.nPracticeCount, 41);
    EXPECT_EQ(s.growth.nPractice, 4);
}

_tagSeatResult Row(int chara, int points, int entrant) {
    _tagSeatResult r;
    r.chara = chara;
    r.points = points;
    r.entrant = entrant;
    return r;
}

TEST(GrowthPair, WonOnSortedCopyWithTies) {
    // As the table stored them: the hero's pair (0 and 7) is not first in storage order.
    _tagSeatResult rows[4] = {Row(3, 20000, 1), Row(0, 35000, 4), Row(7, 10000, 3), Row(9, 35000, 2)};
    // The pair wins when one of its two holds the top row after sorting. Charas 0 and 9 tie at
    // 35000, and entrant 2 puts chara 9 first.
    EXPECT_FALSE(growth::PairWon(rows, 0, 7)) << "equal points: entrant 2 before entrant 4";
    // Rows 0 and 1 trade entrant numbers, so the four stay distinct. Chara 0 now wins the tie, and
    // its partner's last place does not matter.
    rows[1].entrant = 1;
    rows[0].entrant = 4;
    EXPECT_TRUE(growth::PairWon(rows, 0, 7));
    EXPECT_EQ(rows[0].chara, 3) << "the stored rows keep their order";
    EXPECT_EQ(growth::TopResult(rows).chara, 0);
}

TEST(GrowthPair, KindsAndCaps) {
    _tagSeatResult rows[4] = {Row(0, 0, 1), Row(4, 0, 2), Row(7, 0, 3), Row(9, 0, 4)};
    growth::Pair p = growth::PairOf(rows);
    EXPECT_EQ(p.kind, 0);
    EXPECT_EQ(p.first, 0);
    EXPECT_EQ(p.second, 7);
    // With the marker in row 2 the pair is made of rows 1 and 3 instead of rows 0 and 2, and the
    // kind becomes 1.
    rows[2].chara = growth::kPairMarker;
    p = growth::PairOf(rows);
    EXPECT_EQ(p.kind, 1);
    EXPECT_EQ(p.first, 4);
    EXPECT_EQ(p.second, 9);

    _tagCharaStatus a, b;
    a.Clear(0);
    b.Clear(7);
    // For kind 0 the third argument decides the gain: 0 gives nothing, 3 gives 5 up to a cap of
    // 100. So 98 stops at 100 and 40 becomes 45.
    const growth::Pair hero{0, 0, 7};
    a.SetPairValue(7, 98);
    b.SetPairValue(0, 40);
    growth::ApplyPair(hero, true, 0, &a, &b);
    EXPECT_EQ(a.GetPairValue(7), 98) << "counter 5 = 0 changes nothing";
    EXPECT_EQ(b.GetPairValue(0), 40);
    growth::ApplyPair(hero, false, 3, &a, &b);
    EXPECT_EQ(a.GetPairValue(7), 98) << "lost";
    growth::ApplyPair(hero, true, 3, &a, &b);
    EXPECT_EQ(a.GetPairValue(7), 100);
    EXPECT_EQ(b.GetPairValue(0), 45);
    growth::ApplyPair(hero, true, 3, &a, nullptr);  // a record the story does not hold
    EXPECT_EQ(a.GetPairValue(7), 100);

    _tagCharaStatus c, d;
    c.Clear(4);
    d.Clear(9);
    c.SetPairValue(9, 59);
    d.SetPairValue(4, 10);
    // Kind 1 gains 2 even when the third argument is 0, with a cap of 60: 59 stops at 60, 10
    // becomes 12.
    growth::ApplyPair(growth::Pair{1, 4, 9}, true, 0, &c, &d);
    EXPECT_EQ(c.GetPairValue(9), 60);
    EXPECT_EQ(d.GetPairValue(4), 12);
    EXPECT_EQ(growth::RaisePair(75, 2, 60), 75) << "a value above the cap is not lowered";
}

struct PointCase {
    int x, y, want;
};

TEST(GrowthBonus, PointedDirection) {
    const int base[4] = {50, 0, 95, 30};
    // An ability's split lies at 127 + value * w / 100, so 95 gives 127 + 190 = 317. Left of it is
    // the low side with an odd direction; on it or to its right is the high side with an even one.
    // Row k, counted from 0, yields 2k + 1 and 2k + 2.
    const int w = 200;  // splits at 127 + 100 = 227, 127, 317, 187
    const PointCase cases[] = {
        {131, 230, 0},  {132, 230, 1}, {226, 230, 1}, {227, 230, 2}, {330, 230, 2}, {331, 230, 0},
        {150, 224, 0},  {150, 225, 1}, {150, 255, 1}, {150, 256, 0}, {150, 257, 4},
        {132, 260, 4},  // ability 2 at 0: every point is its high side
        {316, 300, 5},  {317, 300, 6}, {186, 330, 7}, {187, 330, 8}, {187, 352, 0},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(growth::PointedDirection(c.x, c.y, base, w), c.want) << c.x << "," << c.y;
}

TEST(GrowthBonus, PreviewCaps) {
    int lo = 3, hi = 2;
    // Direction 4 is the high side of row 1 and direction 3 its low side, so each call may change
    // just one of hi and lo.
    growth::PreviewRoom(4, 1, 95, lo, hi);
    EXPECT_EQ(hi, 5) << "at most 100 - A";
    EXPECT_EQ(lo, 3);
    lo = 3;
    hi = 2;
    growth::PreviewRoom(3, 1, 5, lo, hi);
    EXPECT_EQ(lo, 5) << "at most A";
    // lo still holds 5 from the call before and gains the full step of 10, as A = 95 leaves plenty
    // of space.
    growth::PreviewRoom(3, 1, 95, lo, hi);
    EXPECT_EQ(lo, 15);
    growth::PreviewRoom(5, 1, 95, lo, hi);  // another row's direction
    growth::PreviewRoom(0, 1, 95, lo, hi);
    EXPECT_EQ(lo, 15);
    EXPECT_EQ(hi, 2);
}

TEST(GrowthRecord, ClampAtLoad) {
    _tagCharaStatus s = Record(37, -4);
    s.growth.nPractice = -2;
    s.nQuizCount = -1;
    // A direction out of range becomes 0, not the nearest valid one, whereas knowledge 37 is cut
    // to 10.
    s.nBonusDirection = 12;
    s.growth.anDelta[0] = -77;  // the deltas are the rooms' business
    growth::ClampRecord(s);
    EXPECT_EQ(s.growth.nKnowledge, 10);
    EXPECT_EQ(s.growth.nExperience, 0);
    EXPECT_EQ(s.growth.nPractice, 0);
    EXPECT_EQ(s.nQuizCount, 0);
    EXPECT_EQ(s.nBonusDirection, 0);
    EXPECT_EQ(s.growth.anDelta[0], -77);
    // Experience may stand above the last threshold of 99, since 98 + 5 = 103 is an ordinary quiz
    // result. Clamping it to 99 would alter a good record.
    _tagCharaStatus ok = Record(10, 103);  // knowledge 9 at 98 plus the largest gain
    ok.nBonusDirection = 8;
    growth::ClampRecord(ok);
    EXPECT_EQ(ok.growth.nExperience, 103);
    EXPECT_EQ(ok.nBonusDirection, 8);
}

}  // namespace
