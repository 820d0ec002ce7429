// Skill files and the growth of a raised player's play style.
#include <gtest/gtest.h>

#include <cstring>

#include "mahjong/marjong_skill.h"
#include "tests/game/chara_tree.h"

namespace {

using namespace chara_skill;

// Indexes not in the map keep the value of a default-constructed skill. The tests place strategies
// at ints 1 to 5, bases at 6 to 9 and the starting rooms at 10 to 17, a lower and an upper room
// for each ability.
CCharaSkill Skill(const std::map<int, int32_t>& ints) {
    CCharaSkill s;
    for (auto [i, v] : ints) SetFileInt(s, i, v);
    return s;
}

// The deltas fill anDelta from index 0 and the list's length is not checked, so pass at most four,
// one per ability.
_tagGrowth Growth(int knowledge, int practice, std::initializer_list<int32_t> deltas = {}) {
    _tagGrowth g;
    g.nKnowledge = knowledge;
    g.nPractice = practice;
    int k = 0;
    for (int32_t d : deltas) g.anDelta[k++] = d;
    return g;
}

// A file with distinct rooms everywhere: knowledge row n adds n to each room, practice row m adds 100m.
std::map<int, int32_t> Rows() {
    std::map<int, int32_t> ints = {{1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 40}, {7, 50}, {8, 60}, {9, 70}};
    for (int j = 0; j < 8; ++j) ints[10 + j] = 1 + j;
    // Knowledge row n starts at int 10 + 8n: row 1 at 18, row 10 at 90 to 97.
    for (int n = 1; n <= 10; ++n)
        for (int j = 0; j < 8; ++j) ints[10 + 8 * n + j] = n;
    // Practice row m starts at 90 + 8m, so row 1 follows knowledge row 10 at 98 and row 4 ends at
    // 129, the last int of the file.
    for (int m = 1; m <= 4; ++m)
        for (int j = 0; j < 8; ++j) ints[90 + 8 * m + j] = 100 * m;
    return ints;
}

TEST(CharaSkillGrowth, LevelsZeroGiveTheStartingRoomsAndOneStrategy) {
    CCharaSkill s = Skill(Rows());
    _tagGrowth g = Growth(0, 0);
    EXPECT_EQ(s.ApplyGrowth(&g, 0), 0);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(Base(s, k), 30 + 10 * k);
        EXPECT_EQ(LowerRoom(s, k), 2 * k - 1);
        EXPECT_EQ(UpperRoom(s, k), 2 * k);
    }
    // The file names five strategies, but without knowledge or practice only the first is taken;
    // the free slots hold -1.
    EXPECT_EQ(StrategyCount(s), 1);
    EXPECT_EQ(Strategy(s, 0), 11);
    EXPECT_EQ(Strategy(s, 1), -1);
    EXPECT_EQ(Strategy(s, 2), -1);
}

TEST(CharaSkillGrowth, RowsUpToTheLevelsAreAdded) {
    CCharaSkill s = Skill(Rows());
    _tagGrowth g = Growth(3, 2);
    s.ApplyGrowth(&g, 0);
    // 1 + 2 + 3 from knowledge, 100 + 200 from practice.
    EXPECT_EQ(LowerRoom(s, 1), 1 + 6 + 300);
    EXPECT_EQ(UpperRoom(s, 4), 8 + 6 + 300);
}

TEST(CharaSkillGrowth, LevelsBeyondTheFileAreKeptToItsRows) {
    // Levels 15 and 9 must act like 10 and 4. The knowledge rows then add 1 + ... + 10 = 55 and
    // the practice rows 100 + 200 + 300 + 400 = 1000. The records passed in differ, so only the
    // ability tables are compared.
    CCharaSkill a = Skill(Rows()), b = Skill(Rows());
    _tagGrowth big = Growth(15, 9), top = Growth(10, 4);
    a.ApplyGrowth(&big, 0);
    b.ApplyGrowth(&top, 0);
    EXPECT_EQ(std::memcmp(a.anAbility, b.anAbility, sizeof a.anAbility), 0);
    EXPECT_EQ(LowerRoom(a, 1), 1 + 55 + 1000);
}

TEST(CharaSkillGrowth, BonusDirectionWidensOneRoomUpToTheCap) {
    struct Case {
        int direction, base1, upper1, knowledge;
        int want_lower1, want_upper1;
    } cases[] = {
        {2, 95, 0, 10, 0, 5},   // capped at 100 - 95
        {2, 40, 0, 10, 0, 10},  // the full 10
        {1, 40, 0, 10, 10, 0},
        {2, 95, 0, 9, 0, 0},    // below knowledge 10
        {0, 40, 0, 10, 0, 0},
        {9, 40, 0, 10, 0, 0},
    };
    for (const Case& c : cases) {
        // Only ability 1's base and upper room are set and the knowledge rows are zero, so
        // whatever exceeds upper1 comes from the bonus. Direction 1 means ability 1's lower room
        // and direction 2 its upper room.
        CCharaSkill s = Skill({{6, c.base1}, {11, c.upper1}});
        _tagGrowth g = Growth(c.knowledge, 0);
        s.ApplyGrowth(&g, c.direction);
        EXPECT_EQ(LowerRoom(s, 1), c.want_lower1) << "direction " << c.direction << " base " << c.base1;
        EXPECT_EQ(UpperRoom(s, 1), c.want_upper1) << "direction " << c.direction << " base " << c.base1;
    }
}

// ApplyGrowth writes the clamped deltas back through the pointer, so the caller's record changes
// too. anDelta counts from 0 and abilities from 1: anDelta[1] = 30 belongs to ability 2, whose
// upper room of 12 limits it, and anDelta[2] = -30 stops at ability 3's lower room of 8.
TEST(CharaSkillGrowth, DeltasAreClampedInTheRecord) {
    CCharaSkill s = Skill({{12, 8}, {13, 12}, {14, 8}, {15, 12}});
    _tagGrowth g = Growth(0, 0, {0, 30, -30, 5});
    s.ApplyGrowth(&g, 0);
    EXPECT_EQ(g.anDelta[1], 12);
    EXPECT_EQ(g.anDelta[2], -8);
    EXPECT_EQ(g.anDelta[3], 0);  // ability 4 has no room
    EXPECT_EQ(Delta(s, 2), 12);
    EXPECT_EQ(Delta(s, 3), -8);
    // The qualifier is needed because the helper Growth above hides the accessor of the same name.
    EXPECT_EQ(chara_skill::Growth(s).anDelta[1], 12);
}

// From knowledge 9 a second strategy is added: int 2 when ability 1's base plus delta is weak
// (40), int 3 when it is 50 or more. An int 2 of -1 blocks the choice even for a strong player.
// Practice 4 adds int 4 or int 5 by the same measure, so 40 + 10 = 50 gives 15.
TEST(CharaSkillGrowth, StrategiesByKnowledgeAndPractice) {
    struct Case {
        const char* name;
        int knowledge, practice, int2, int4, base1, d1;
        std::vector<int> want;
    } cases[] = {
        {"knowledge 9, no second", 9, 0, -1, -1, 60, 0, {11}},
        {"knowledge 9, weak", 9, 0, 12, -1, 40, 0, {11, 12}},
        {"knowledge 9, strong", 9, 0, 12, -1, 50, 0, {11, 13}},
        {"practice 4, 40 + 10", 0, 4, -1, 14, 40, 10, {11, 15}},
        {"practice 3", 0, 3, -1, 14, 40, 10, {11}},
        {"both", 10, 4, 12, 14, 30, 0, {11, 12, 14}},
    };
    for (const Case& c : cases) {
        CCharaSkill s = Skill({{1, 11}, {2, c.int2}, {3, 13}, {4, c.int4}, {5, 15}, {6, c.base1}, {10, 50}, {11, 50}});
        _tagGrowth g = Growth(c.knowledge, c.practice, {c.d1});
        s.ApplyGrowth(&g, 0);
        ASSERT_EQ(StrategyCount(s), int(c.want.size())) << c.name;
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Strategy(s, int(i)), i < c.want.size() ? c.want[i] : -1) << c.name;
    }
}

// Growth may be applied again to the same skill, so rooms must be worked out afresh from the
// file's rows and never added to the previous result. The deltas of 2000 and -2000 lie outside the
// rooms: the first call clamps them, and the second must leave the clamped values alone.
TEST(CharaSkillGrowth, ApplyingTwiceEqualsOnce) {
    CCharaSkill s = Skill(Rows());
    _tagGrowth g = Growth(10, 4, {2000, -2000, 3, -4});
    g.nExperience = 77;
    s.ApplyGrowth(&g, 6);
    const CCharaSkill once = s;
    const _tagGrowth after = g;
    s.ApplyGrowth(&g, 6);
    EXPECT_EQ(std::memcmp(&s, &once, sizeof s), 0);
    EXPECT_EQ(std::memcmp(&g, &after, sizeof g), 0);
    EXPECT_EQ(chara_skill::Growth(s).nExperience, 77);
}

// Rooms of -5 and -7 would make a plain clamp run from 5 to -7, turning 9 into -7 or -9 into 5. A
// negative room has to count as none, which leaves 0 for either sign.
TEST(CharaSkillGrowth, RoomsBelowZeroKeepTheDeltasSign) {
    CCharaSkill s = Skill({{10, -5}, {11, -7}});
    _tagGrowth g = Growth(0, 0, {9});
    s.ApplyGrowth(&g, 0);
    EXPECT_EQ(g.anDelta[0], 0);
    g.anDelta[0] = -9;
    s.ApplyGrowth(&g, 0);
    EXPECT_EQ(g.anDelta[0], 0);
    s.ApplyGrowth(&g, 0);
    EXPECT_EQ(g.anDelta[0], 0);
}

TEST(CharaSkillGrowth, HandlesExtremeFileValues) {
    // Two rooms of INT32_MAX overflow when added, 100 minus a base of INT32_MIN overflows in the
    // bonus cap, and a delta of INT32_MIN has no positive counterpart. Only the return value is
    // checked, and a null record is accepted as well.
    CCharaSkill s = Skill({{6, INT32_MIN}, {10, INT32_MAX}, {11, INT32_MIN}, {18, INT32_MAX}});
    _tagGrowth g = Growth(10, 4, {INT32_MIN, INT32_MAX, 0, 0});
    EXPECT_EQ(s.ApplyGrowth(&g, 1), 0);
    EXPECT_EQ(s.ApplyGrowth(nullptr, 0), 0);
}

class CharaSkillFile : public CharaTree {};

TEST_F(CharaSkillFile, LoadTakesTheWholeFileAndRefusesOthersWithAZeroImage) {
    PutSkill(3, "s3", {{1, 7}, {129, 99}});
    // A whole file is 130 ints or 520 bytes, so 519 is one byte short. The non-zero filling would
    // show up if part of it stayed in the image.
    Put("chara/003/short.dat", std::string(519, '\x01'));
    CCharaSkill s;
    EXPECT_EQ(s.Load("chara/003/s3.dat"), 0);
    EXPECT_EQ(FileInt(s, 1), 7);
    EXPECT_EQ(FileInt(s, 129), 99);

    const CCharaSkill zero;
    for (const char* name : {"chara/003/missing.dat", "chara/003/short.dat", ""}) {
        // Each try starts from a loaded skill, which proves that a failed Load wipes the earlier
        // contents instead of keeping them.
        CCharaSkill t = s;
        EXPECT_NE(t.Load(name), 0) << name;
        EXPECT_EQ(std::memcmp(&t, &zero, sizeof t), 0) << name;
    }
}

}  // namespace

namespace {

// The engine takes the grown values: wills from base + delta, the strategies as preferred hands.
TEST(CharaSkillEngine, SetSkillTakesTheGrownPlayStyle) {
    CCharaSkill s = Skill({{1, 11}, {2, 12}, {4, -1}, {6, 40}, {7, 60}, {8, 30}, {9, 70},
                           {10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}, {15, 20}, {16, 20}, {17, 20}});
    // Ability 1 comes to 40 + 5 = 45, below 50, so knowledge 9 picks int 2. SetSkill must follow
    // ApplyGrowth, because the clamped deltas and the strategies are set there.
    _tagGrowth g = Growth(9, 0, {5, 10, -10, 50});
    s.ApplyGrowth(&g, 0);
    CMarjongSkill engine;
    engine.SetSkill(&s);
    EXPECT_EQ(engine.nReachWill, 70);
    EXPECT_EQ(engine.nCallWill, 20);
    EXPECT_EQ(engine.nPerception, 90);  // 70 + the delta clamped to 20
    EXPECT_EQ(engine.nPreferCount, 2);
    EXPECT_EQ(engine.anPrefer[0], 11);
    EXPECT_EQ(engine.anPrefer[1], 12);
    EXPECT_EQ(engine.anPrefer[2], -1);
}

}  // namespace
