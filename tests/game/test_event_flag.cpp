// The story's event table: reading, the day's event, availability and completion rules.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "frame/rand.h"
#include "game/event_flag.h"
#include "game/game_flag.h"
#include "tests/frame/startup_tree.h"

namespace {

// A save game of the first story at round 4: nobody of the club standings is the hero and no
// pair standing is the hero's pair until a test puts them there.
class EventRules : public ::testing::Test {
protected:
    // The round has to be written first, because SetEntrant and SetBracket work out their words
    // from it. Entrants get 1 to 8 and the pair places get 1, 2, 3, 1, all of them non-zero, since
    // 0 is the number that stands for the hero and for the hero's pair.
    void SetUp() override {
        g_.SetWord(CGameFlag::kRoundWord, 4);
        for (int p = 1; p <= 8; ++p) SetEntrant(p, p);
        for (int p = 1; p <= 4; ++p) SetBracket(p, p % 4 == 0 ? 1 : p);
        ev_.SetGameFlag(&g_);
    }
    int Round() const { return g_.GetRound(); }
    // Each round holds eight club places, counted from 1: place 1 of round 4 is word 1399 + 32 + 1
    // = 1432.
    void SetEntrant(int p, int chara) { g_.SetWord(1399 + 8 * Round() + p, chara); }
    // Four pair places per round, counted from 1: round 4 uses words 1510 to 1513, just behind the
    // registered pairs in 1500 to 1507.
    void SetBracket(int p, int pair) { g_.SetWord(1493 + 4 * Round() + p, pair); }
    // Story flag n lives in save word 500 + n; passing 0 for v takes a flag back within a test.
    void SetFlag(int n, int v = 1) { g_.SetWord(500 + n, v); }
    void SetLessons(int chara, int practice, int quiz) {
        // The block size is given in bytes while the save is addressed in 32-bit words, hence the
        // division by 4. The practice and quiz counters are offsets 1109 and 1110 from the start
        // of the character's block.
        const int base = CGameFlag::kStatusBlockWord + CGameFlag::GetStatusBlock(chara) * (CGameFlag::kStatusBlockBytes / 4);
        g_.SetWord(base + 1109, practice);
        g_.SetWord(base + 1110, quiz);
    }
    CGameFlag g_;
    CEventFlag ev_{"", true};
};

struct FlagCase {
    int event;
    int flag;
};

// Short, so that CTest lists the case by it.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << "event " << c.event; }

class DoneAlone : public EventRules, public ::testing::WithParamInterface<FlagCase> {};

// The first check runs on the fixture's untouched save, so the single flag set afterwards is what
// turns the event on. The description must name that same flag, which ties the readable rule to
// the evaluated one.
TEST_P(DoneAlone, NeedsItsFlag) {
    const FlagCase c = GetParam();
    EXPECT_FALSE(ev_.IsEventAvailable(c.event));
    SetFlag(c.flag);
    EXPECT_TRUE(ev_.IsEventAvailable(c.event));
    EXPECT_EQ(CEventFlag::DescribeRule(c.event), "done " + std::to_string(c.flag));
}

// The generator builds names such as e2, as a test name may hold only letters and digits and must
// differ within the suite. Event numbers serve for that where flags would not: 168 and 170 both
// wait for flag 86.
INSTANTIATE_TEST_SUITE_P(Events, DoneAlone,
                         ::testing::Values(FlagCase{2, 141}, FlagCase{18, 3}, FlagCase{168, 86}, FlagCase{170, 86},
                                           FlagCase{281, 129}, FlagCase{5229, 144}, FlagCase{6007, 145}),
                         [](const auto& info) { return "e" + std::to_string(info.param.event); });

class NotDoneAlone : public EventRules, public ::testing::WithParamInterface<FlagCase> {};

// The reverse of DoneAlone: available from the start and closed by the flag. Some numbers pair up
// across the two suites, so that one flag switches between them: 141 opens event 2 and closes
// event 3, 144 opens 5229 and closes 5230.
TEST_P(NotDoneAlone, NeedsItsFlagClear) {
    const FlagCase c = GetParam();
    EXPECT_TRUE(ev_.IsEventAvailable(c.event));
    SetFlag(c.flag);
    EXPECT_FALSE(ev_.IsEventAvailable(c.event));
}

INSTANTIATE_TEST_SUITE_P(Events, NotDoneAlone,
                         ::testing::Values(FlagCase{3, 141}, FlagCase{6, 143}, FlagCase{42, 140}, FlagCase{164, 145},
                                           FlagCase{5230, 144}),
                         [](const auto& info) { return "e" + std::to_string(info.param.event); });

// Lesson counts of the four story characters and whether an event of the lead / sole lead rows
// is available.
struct LeadCase {
    const char* name;
    int variant;
    int counts[4];
    int event;
    bool available;
};

// Short, so that CTest lists the case by it.
void PrintTo(const LeadCase& c, std::ostream* os) { *os << "event " << c.event; }

class LeadRows : public EventRules, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(LeadRows, FollowTheLessonCounts) {
    const LeadCase& c = GetParam();
    g_.SetWord(CGameFlag::kVariantWord, c.variant);
    // The four story characters are numbers 1 to 4 in the first story and 23 to 26 in the second;
    // counts[i] belongs to first + i.
    const int first = c.variant == 0 ? 1 : 23;
    // Each total is split over both counters, 5 into 2 practices and 3 quizzes, so a rule that
    // read just one of them would compare the wrong numbers. The quiz share takes the odd lesson.
    for (int i = 0; i < 4; ++i) SetLessons(first + i, c.counts[i] / 2, c.counts[i] - c.counts[i] / 2);
    EXPECT_EQ(ev_.IsEventAvailable(c.event), c.available);
}

// A lead allows ties and a sole lead does not: with 5, 5, 1, 0 the lead event 19 is available and
// the sole lead event 15 is not, and 6, 5, 1, 0 opens event 15. All zeros count as a tie of four.
// In the last case the 9 lessons go to character 23, which does nothing for event 15.
INSTANTIATE_TEST_SUITE_P(
    Counts, LeadRows,
    ::testing::Values(LeadCase{"AllZeroLead", 0, {0, 0, 0, 0}, 19, true},
                      LeadCase{"AllZeroSole", 0, {0, 0, 0, 0}, 15, false},
                      LeadCase{"SharedLead", 0, {5, 5, 1, 0}, 19, true},
                      LeadCase{"SharedSole", 0, {5, 5, 1, 0}, 15, false},
                      LeadCase{"AloneSole", 0, {6, 5, 1, 0}, 15, true},
                      LeadCase{"BehindLead", 0, {4, 5, 1, 0}, 19, false},
                      LeadCase{"SecondChara", 0, {0, 3, 0, 0}, 54, true},
                      LeadCase{"SecondStoryLead", 1, {0, 0, 7, 0}, 244, true},
                      LeadCase{"SecondStoryBehind", 1, {0, 0, 7, 0}, 175, false},
                      LeadCase{"SecondStorySole", 1, {9, 0, 0, 0}, 167, true},
                      LeadCase{"FirstStoryRuleInSecond", 1, {9, 0, 0, 0}, 15, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The conditions are added one at a time: three practices give character 1 the sole lead, flag 1
// completes the rule, and three practices for character 2 break it again while the flag stays set.
// The description counts characters from 0, so character 1 appears as sole lead 0.
TEST_F(EventRules, SoleLeadWithDoneNeedsBoth) {
    SetLessons(1, 3, 0);
    EXPECT_FALSE(ev_.IsEventAvailable(16));
    SetFlag(1);
    EXPECT_TRUE(ev_.IsEventAvailable(16));
    SetLessons(2, 3, 0);  // a shared lead is not a sole one
    EXPECT_FALSE(ev_.IsEventAvailable(16));
    EXPECT_EQ(CEventFlag::DescribeRule(16), "sole lead 0, done 1");
}

// Hero and pair position rows: flag t, the hero's club position and the hero pair's position.
struct PlaceCase {
    const char* name;
    int event;
    int flag;
    int hero;  // club position of the hero, 0 none
    int pair;  // pair position of the hero's pair, 0 none
    bool available;
};

// Short, so that CTest lists the case by it.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << "event " << c.event; }

class PlaceRows : public EventRules, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceRows, ReadTheStandings) {
    const PlaceCase& c = GetParam();
    if (c.flag) SetFlag(c.flag);
    // Two meanings of 0 meet here: in the case it means that the place is left as the fixture
    // filled it, while the 0 written to the save puts the hero there.
    if (c.hero) SetEntrant(c.hero, 0);
    if (c.pair) SetBracket(c.pair, 0);
    EXPECT_EQ(ev_.IsEventAvailable(c.event), c.available);
}

// The cases sit on the edges of the ranges. For event 27 the hero passes at place 4 and fails at
// 5, and the pair passes at 2 and fails at 3; event 28 takes over at pair place 3. Event 48
// accepts the hero at 3 but not at 2, so a better place can also close an event.
INSTANTIATE_TEST_SUITE_P(
    Standings, PlaceRows,
    ::testing::Values(PlaceCase{"TopBoth", 27, 5, 4, 2, true}, PlaceCase{"TopNoFlag", 27, 0, 4, 2, false},
                      PlaceCase{"TopHeroLow", 27, 5, 5, 2, false}, PlaceCase{"TopPairLow", 27, 5, 1, 3, false},
                      PlaceCase{"TopLowPair", 28, 5, 1, 3, true}, PlaceCase{"LowTopPair", 29, 5, 8, 1, true},
                      PlaceCase{"LastRowT", 291, 133, 2, 1, true}, PlaceCase{"LowLow", 47, 6, 6, 4, true},
                      PlaceCase{"LowLowWrongT", 47, 5, 6, 4, false}, PlaceCase{"MidRows", 48, 6, 3, 2, true},
                      PlaceCase{"MidRowsTooHigh", 48, 6, 2, 2, false}, PlaceCase{"PairFirst", 39, 16, 0, 1, true},
                      PlaceCase{"PairSecond", 39, 16, 0, 2, false}, PlaceCase{"NoPair", 192, 93, 1, 0, false},
                      PlaceCase{"HeroAndPair", 192, 93, 2, 1, true}, PlaceCase{"Event302", 302, 133, 0, 1, true},
                      PlaceCase{"Event302NoPair", 302, 133, 0, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Flag 133 stays set throughout, so the last check shows that flag 132 overrides it even with the
// hero's pair in first place.
TEST_F(EventRules, Event302NeedsFlag132Clear) {
    SetBracket(1, 0);
    SetFlag(133);
    EXPECT_TRUE(ev_.IsEventAvailable(302));
    SetFlag(132);
    EXPECT_FALSE(ev_.IsEventAvailable(302));
}

// "(p or q)" rows: the flags set, and whether the event is available.
struct OrCase {
    const char* name;
    int event;
    std::vector<int> flags;
    int hero;
    int pair;
    bool available;
};

// Short, so that CTest lists the case by it.
void PrintTo(const OrCase& c, std::ostream* os) { *os << "event " << c.event; }

class OrRows : public EventRules, public ::testing::WithParamInterface<OrCase> {};

TEST_P(OrRows, TakeEitherFlag) {
    const OrCase& c = GetParam();
    for (int f : c.flags) SetFlag(f);
    if (c.hero) SetEntrant(c.hero, 0);
    if (c.pair) SetBracket(c.pair, 0);
    EXPECT_EQ(ev_.IsEventAvailable(c.event), c.available);
}

// NeitherOfTwo sets the common flag 16 without an alternative, and NoBase sets the alternatives 12
// and 13 without 16; both must fail. Event 44 is available with flag 17 alone and closes once flag
// 15 joins it.
INSTANTIATE_TEST_SUITE_P(
    Flags, OrRows,
    ::testing::Values(OrCase{"FirstOfTwo", 30, {16, 12}, 0, 0, true}, OrCase{"SecondOfTwo", 37, {16, 13}, 0, 0, true},
                      OrCase{"NeitherOfTwo", 31, {16}, 0, 0, false}, OrCase{"NoBase", 35, {12, 13}, 0, 0, false},
                      OrCase{"RangeMember", 70, {30, 32}, 0, 0, true}, OrCase{"OnlyOr", 191, {95}, 0, 0, true},
                      OrCase{"OnlyOrNone", 190, {}, 0, 0, false}, OrCase{"PlacedOr", 38, {13}, 2, 1, true},
                      OrCase{"PlacedOrHeroLow", 38, {13}, 3, 1, false}, OrCase{"PlacedOrNoFlag", 297, {}, 1, 1, false},
                      OrCase{"BothDone", 43, {15, 17}, 0, 0, true}, OrCase{"NotDoneDone", 44, {17}, 0, 0, true},
                      OrCase{"NotDoneDoneBoth", 44, {15, 17}, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventRules, FourTupleRows) {
    // 45: (hero in 1-2, done 14) or (pair in 2-4, hero in 1-2, not done 15, not done 17, done 5).
    EXPECT_FALSE(ev_.IsEventAvailable(45));
    // State builds up from here to the end of the test. The hero at place 2 satisfies the place
    // condition of both halves of the rule, so the flags and the pair decide the following checks.
    SetEntrant(2, 0);
    EXPECT_FALSE(ev_.IsEventAvailable(45));
    SetFlag(14);
    EXPECT_TRUE(ev_.IsEventAvailable(45));
    // Flag 14 is cleared to shut the first half; the next success can then come only from the
    // second half, through flag 5 and the pair at place 3.
    SetFlag(14, 0);
    SetFlag(5);
    SetBracket(3, 0);
    EXPECT_TRUE(ev_.IsEventAvailable(45));
    SetFlag(17);
    EXPECT_FALSE(ev_.IsEventAvailable(45));
    // 6000 with its own tuple (135, 138, 139, 133).
    SetFlag(133);
    // The hero at 2 and the pair at 3 carry over from event 45, so flag 133 is enough for the
    // second half here.
    EXPECT_TRUE(ev_.IsEventAvailable(6000));
    SetFlag(138);
    EXPECT_FALSE(ev_.IsEventAvailable(6000));
    // Flag 138 still blocks the second half, so flag 135 must open the event through the first
    // half alone.
    SetFlag(135);
    EXPECT_TRUE(ev_.IsEventAvailable(6000));
    EXPECT_EQ(CEventFlag::DescribeRule(45),
              "(hero in 1-2, done 14) or (pair in 2-4, hero in 1-2, not done 15, not done 17, done 5)");
}

// A number without a rule falls open instead of being refused, even one as high as 9999.
TEST_F(EventRules, EventsWithoutRuleAreAlwaysAvailable) {
    for (int e : {1, 4, 13, 106, 142, 166, 271, 303, 6004, 9999}) {
        EXPECT_TRUE(ev_.IsEventAvailable(e)) << e;
        EXPECT_EQ(CEventFlag::DescribeRule(e), "always");
    }
}

// Flag 36 moves availability from 6005 to 12. Flag 145 then closes event 12 although flag 36 is
// still set, so event 12 needs one flag set and the other clear.
TEST_F(EventRules, TheRuleOfEvent12AndItsMirror6005) {
    EXPECT_FALSE(ev_.IsEventAvailable(12));
    EXPECT_TRUE(ev_.IsEventAvailable(6005));
    SetFlag(36);
    EXPECT_TRUE(ev_.IsEventAvailable(12));
    EXPECT_FALSE(ev_.IsEventAvailable(6005));
    SetFlag(145);
    EXPECT_FALSE(ev_.IsEventAvailable(12));
}

// Both ends of the range count, and a 0 inside it is a hit. A reversed range is empty: 2 to 1
// fails although place 2 holds the hero, and 4 to 3 fails although place 4 holds the pair.
TEST_F(EventRules, HasFreeEntrantAndBracketLookAtTheCurrentRound) {
    EXPECT_FALSE(ev_.HasFreeEntrant(1, 2));
    SetEntrant(2, 0);
    EXPECT_TRUE(ev_.HasFreeEntrant(1, 2));
    EXPECT_FALSE(ev_.HasFreeEntrant(3, 8));
    EXPECT_FALSE(ev_.HasFreeEntrant(2, 1));
    SetBracket(4, 0);
    EXPECT_TRUE(ev_.HasFreeBracket(3, 4));
    EXPECT_FALSE(ev_.HasFreeBracket(4, 3));
    EXPECT_FALSE(ev_.HasFreeBracket(1, 3));
    g_.SetWord(CGameFlag::kRoundWord, 5);  // another round: its standings are all 0 here
    // A round whose standings were never filled reads as 0 and therefore as the hero's pair, so
    // these checks mean something only after the standings have been written.
    EXPECT_TRUE(ev_.HasFreeBracket(1, 1));
}

// ---- completion --------------------------------------------------------------------------------

struct MarkCase {
    int event;
    int flag;
};

// Short, so that CTest lists the case by it.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << "event " << c.event; }

class MarkDone : public EventRules, public ::testing::WithParamInterface<MarkCase> {};

// The loop goes through all 145 flags, not just the expected one, so a completion that set a
// neighbouring flag as well would fail.
TEST_P(MarkDone, SetsTheFlagOfItsRange) {
    const MarkCase c = GetParam();
    ev_.MarkEventDone(c.event);
    for (int n = 1; n <= 145; ++n) EXPECT_EQ(g_.GetWord(500 + n), n == c.flag ? 1 : 0) << "flag " << n;
}

// Completion flags are not the flags that make the same event available: event 29 waits for flag 5
// and sets flag 13. Several events can share a completion, as 5 and 6006 do with flag 36, and 298
// and 6000 with flag 139.
INSTANTIATE_TEST_SUITE_P(Events, MarkDone,
                         ::testing::Values(MarkCase{5, 36}, MarkCase{15, 1}, MarkCase{25, 11}, MarkCase{29, 13},
                                           MarkCase{62, 31}, MarkCase{64, 32}, MarkCase{103, 57}, MarkCase{136, 77},
                                           MarkCase{137, 79}, MarkCase{175, 92}, MarkCase{188, 95}, MarkCase{298, 139},
                                           MarkCase{6000, 139}, MarkCase{6006, 36}),
                         [](const auto& info) { return "e" + std::to_string(info.param.event); });

// The whole save is compared, so a stray write outside the flags is caught too, which matters for
// -3 and 100000. Events 2 and 30 have an availability rule and still no completion.
TEST_F(EventRules, NumbersWithoutCompletionChangeNothing) {
    std::vector<int32_t> before(g_.GetWords(), g_.GetWords() + g_.GetCount());
    for (int e : {1, 2, 30, 140, 141, 145, 6004, -3, 100000}) ev_.MarkEventDone(e);
    EXPECT_EQ(std::vector<int32_t>(g_.GetWords(), g_.GetWords() + g_.GetCount()), before);
}

// Words 1500 to 1507 hold four pairs, two members each: 0, 1, 27, 31 reads as the hero with 1,
// then 27 with 31.
std::vector<int> Pairs(const CGameFlag& g) {
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(g.GetWord(1500 + i));
    return v;
}

// The round is passed in and not read from the save, so a test can look at the round that was
// really written when the save holds an out-of-range one.
std::vector<int> Brackets(const CGameFlag& g, int round) {
    std::vector<int> v;
    for (int p = 1; p <= 4; ++p) v.push_back(g.GetWord(1493 + 4 * round + p));
    return v;
}

// Finishing event 19 does three things: it sets flag 5 (word 505), pairs the hero with character
// 1, and rewrites the round's pair places from 1, 2, 3, 1 to 1, 2, 3, 0, with the hero's pair
// last. Event 126 then replaces the registered pairs, this time with 4 beside the hero.
TEST_F(EventRules, PartnerChoiceRegistersThePairs) {
    ev_.MarkEventDone(19);
    EXPECT_EQ(g_.GetWord(505), 1);
    EXPECT_EQ(Pairs(g_), (std::vector<int>{0, 1, 27, 31, 29, 2, 30, 4}));
    EXPECT_EQ(Brackets(g_, 4), (std::vector<int>{1, 2, 3, 0}));
    SetFlag(36);
    ev_.MarkEventDone(126);
    EXPECT_EQ(Pairs(g_), (std::vector<int>{0, 4, 27, 1, 29, 2, 30, 3}));
}

// In the second story the partners come from characters 23 to 26: the hero gets 24, and 25, 26 and
// 23 are spread over 33, 34 and 35.
TEST_F(EventRules, SecondStoryPairsUseTheKind) {
    g_.SetWord(CGameFlag::kVariantWord, 1);
    ev_.MarkEventDone(210);
    EXPECT_EQ(g_.GetWord(500 + 105), 1);
    EXPECT_EQ(Pairs(g_), (std::vector<int>{0, 24, 33, 25, 34, 26, 35, 23}));
    ev_.SetupMatch(1);  // a first-story kind in the second story: X is the kind
    EXPECT_EQ(Pairs(g_), (std::vector<int>{0, 2, 27, 1, 29, 1, 30, 4}));
}

// Pair places of rounds 1 to 3 would fall on words 1498 to 1509, across the registered pairs in
// 1500 to 1507. Writing both would destroy pairs, so in these rounds the pairs must come out
// whole.
TEST_F(EventRules, RoundsWhoseStandingsOverlapThePairsWriteNone) {
    for (int r : {1, 2, 3}) {
        g_.SetWord(CGameFlag::kRoundWord, r);
        ev_.SetupMatch(0);
        EXPECT_EQ(Pairs(g_), (std::vector<int>{0, 1, 27, 31, 29, 2, 30, 4})) << "round " << r;
    }
    // Round 0 uses words 1494 to 1497, which end before the pairs begin, so both can be written.
    g_.SetWord(CGameFlag::kRoundWord, 0);
    ev_.SetupMatch(0);
    EXPECT_EQ(Brackets(g_, 0), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(Pairs(g_), (std::vector<int>{0, 1, 27, 31, 29, 2, 30, 4}));
    // A round out of 0-9 (an edited save) is taken as clamped, never as a far word.
    g_.SetWord(CGameFlag::kRoundWord, 1000000);
    ev_.SetupMatch(99);  // no pairs for an unknown kind, the standings all the same
    // The clamped round 9 leads to words 1530 to 1533; unclamped, the first write would aim at
    // word 4001494.
    EXPECT_EQ(Brackets(g_, 9), (std::vector<int>{1, 2, 3, 0}));
}

// ---- reading and the day's event ---------------------------------------------------------------

std::string Row(std::vector<int> v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    // The reader takes a line end as a separator just like a comma, so rows can be strung together
    // without anything between them.
    return s + "\r\n";
}

TEST(EventTable, IntegersStreamIntoRowsOfNine) {
    // Line breaks do not matter: two rows over three lines.
    CEventFlag ev("0,0,0,4,1,7,1,0,0,1,0,0\r\n4,2\r\n8,2,3,0\r\n", true);
    // The text holds 18 integers, two rows, and the reader appends 18 more of its own filled with
    // -10, which makes rows 2 and 3. A row count is therefore two higher than the number of whole
    // rows in the file.
    ASSERT_EQ(ev.GetRowCount(), 4);
    EXPECT_EQ(ev.GetCell(1, CEventFlag::kColKind), 2);
    EXPECT_EQ(ev.GetCell(1, CEventFlag::kColAfter), 3);
    EXPECT_EQ(ev.GetCell(2, 0), -10);
    EXPECT_EQ(ev.GetCell(3, 8), -10);
}

TEST(EventTable, PartialLastRowIsFilledByTheTail) {
    CEventFlag ev("0,0,0,4,1,0,1,0,0,1,0,0\r\n", true);
    // 12 + 18 integers: rows 0, 1 (three of the file, six of the tail), 2 (tail); the rest dropped.
    ASSERT_EQ(ev.GetInts().size(), 30u);
    EXPECT_EQ(ev.GetRowCount(), 3);
    EXPECT_EQ(ev.GetCell(1, 0), 1);
    EXPECT_EQ(ev.GetCell(1, 3), -10);
    CGameFlag g;
    ev.SetGameFlag(&g);
    // The date is 1 April, which is row 0. Row 1 has a valid event number from the file, but its
    // month and day come from the tail as -10 and can match no date.
    g.SetWord(1092, 4);
    g.SetWord(1093, 1);
    EXPECT_EQ(ev.FindEvent(), 0);
}

// Reading stops for good at the x: the well-formed row behind it is lost, and row 1 already
// belongs to the tail.
TEST(EventTable, NonIntegerFieldEndsTheTable) {
    CEventFlag ev(Row({0, 0, 0, 4, 1, 0, 1, 0, 0}) + "x," + Row({1, 0, 0, 4, 1, 0, 1, 0, 0}), true);
    EXPECT_EQ(ev.GetRowCount(), 3);
    EXPECT_EQ(ev.GetCell(1, 0), -10);
}

class EventFile : public StartupTree {};

// Only the two tail rows exist. FindEvent reports no event as -1, while SelectTodayEvent turns
// that into 0 and the save's chosen word holds 0 as well.
TEST_F(EventFile, MissingFileGivesNoEvents) {
    CEventFlag ev;
    EXPECT_EQ(ev.GetRowCount(), 2);
    CGameFlag g;
    ev.SetGameFlag(&g);
    EXPECT_EQ(ev.FindEvent(), -1);
    EXPECT_EQ(ev.SelectTodayEvent(), 0);
    EXPECT_EQ(g.GetWord(CGameFlag::kEventChosenWord), 0);
}

TEST_F(EventFile, TableIsReadFromTheTree) {
    // The file must be in place before the table is constructed, since nothing later asks for it
    // to be read. In the second row 55 is the value, 3 the kind and 900 the after column.
    Put("kelo/cfg/event_list.csv", Row({0, 0, 0, 4, 1, 0, 1, 0, 0}) + Row({1, 0, 0, 4, 2, 55, 3, 900, 0}));
    CEventFlag ev;
    CGameFlag g;
    ev.SetGameFlag(&g);
    g.SetWord(1092, 4);
    g.SetWord(1093, 2);
    EXPECT_EQ(ev.SelectTodayEvent(), 1);
    EXPECT_EQ(ev.GetEventNo(), 1);
    EXPECT_EQ(g.GetWord(CGameFlag::kEventChosenWord), 1);
    EXPECT_EQ(ev.GetKind(), 3);
    EXPECT_EQ(ev.GetAfter(), 900);
    EXPECT_EQ(ev.GetValue(), 55);
}

// Rows 0-4: three candidates on 10 May (rows 1, 2, 4: kinds 2, 3, 4), one in another variant,
// one in another phase; a negative number ends the walk before the row behind it.
class DayEvents : public ::testing::Test {
protected:
    // Words 1092 and 1093 are month and day, and 1100 is the phase; the variant word 1112 is left
    // alone, so variant 0 applies until a test changes it.
    void SetUp() override {
        ev_.SetGameFlag(&g_);
        g_.SetWord(1092, 5);
        g_.SetWord(1093, 10);
        g_.SetWord(1100, 2);
    }
    // Row index and event number part ways here: row 3 is event 4 and row 4 is event 7. In variant
    // 0 the candidates are events 1, 4 and 7. Event 8 matches the day and phase too, so finding it
    // would mean that the walk ran past the -1.
    CEventFlag ev_{Row({0, 0, 0, 4, 1, 0, 1, 0, 0}) + Row({1, 0, 2, 5, 10, 11, 2, 101, 0}) +
                       Row({2, 1, 2, 5, 10, 12, 2, 102, 0}) + Row({4, 0, 2, 5, 10, 14, 3, 104, 0}) +
                       Row({7, 0, 2, 5, 10, 17, 4, 107, 0}) + Row({13, 0, 1, 5, 10, 0, 1, 0, 0}) +
                       Row({-1, 0, 2, 5, 10, 0, 1, 0, 0}) + Row({8, 0, 2, 5, 10, 0, 1, 0, 0}),
                   true};
    CGameFlag g_;
};

// The picker receives the number of candidates and answers an index into them: 2 out of 3 is the
// third, event 7, whose kind, after and value are then current. The recorded list also proves that
// it was asked exactly once.
TEST_F(DayEvents, PickerChoosesAmongCandidatesInRowOrder) {
    std::vector<uint32_t> counts;
    ev_.SetPicker([&](uint32_t n) {
        counts.push_back(n);
        return 2u;
    });
    EXPECT_EQ(ev_.FindEvent(), 7);
    EXPECT_EQ(counts, std::vector<uint32_t>{3});
    EXPECT_EQ(ev_.GetKind(), 4);
    EXPECT_EQ(ev_.GetAfter(), 107);
    EXPECT_EQ(ev_.GetValue(), 17);
}

TEST_F(DayEvents, SeededGeneratorPicksExactlyAndEvenly) {
    // The returned picker outlives this helper, so it owns its generator through a shared pointer;
    // copies of the picker go on drawing from the same sequence.
    auto seeded = [](uint32_t seed) {
        auto rand = std::make_shared<CRand>();
        rand->SetSeed(seed);
        return [rand](uint32_t n) { return rand->Get(n); };
    };
    // A second generator with the same seed predicts the choice, which holds only if FindEvent
    // makes Get(3) its first draw.
    CRand probe;
    probe.SetSeed(1234);
    const int expected[3] = {1, 4, 7};
    ev_.SetPicker(seeded(1234));
    EXPECT_EQ(ev_.FindEvent(), expected[probe.Get(3)]);

    // Each seed contributes just its first draw, so this measures evenness across seeds: 3000
    // draws over three events give about 1000 each. The seeds are fixed, so the counts are the
    // same on each run.
    std::map<int, int> seen;
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        ev_.SetPicker(seeded(seed));
        ++seen[ev_.FindEvent()];
    }
    ASSERT_EQ(seen.size(), 3u);
    for (int e : expected) EXPECT_NEAR(seen[e], 1000, 120) << e;
}

TEST_F(DayEvents, UnavailableCandidatesAreLeftOut) {
    // Event 2 (variant 1) needs flag 141.
    int calls = 0;
    ev_.SetPicker([&](uint32_t n) {
        ++calls;
        return n - 1;
    });
    EXPECT_EQ(ev_.FindEvent(), 7);
    g_.SetWord(1112, 1);
    g_.SetWord(500 + 141, 1);
    EXPECT_EQ(ev_.FindEvent(), 2);  // the only candidate of variant 1: no pick drawn
    EXPECT_EQ(calls, 1);
    // Without flag 141 variant 1 has no candidate left, and the selection answers 0 instead of
    // falling back to the events of variant 0.
    g_.SetWord(500 + 141, 0);
    EXPECT_EQ(ev_.SelectTodayEvent(), 0);
    EXPECT_EQ(g_.GetWord(1103), 0);
}

// The argument is a row index, and GetEventNo answers that index, 3, although the row's first cell
// is 4; kind 3 and after 104 come from the row itself. A refused row leaves the earlier selection
// untouched, including the first index past the end, 10 here: eight rows plus the tail.
TEST_F(DayEvents, SelectEventRowChecksTheRow) {
    EXPECT_TRUE(ev_.SelectEventRow(3));
    EXPECT_EQ(ev_.GetEventNo(), 3);
    EXPECT_EQ(ev_.GetKind(), 3);
    EXPECT_EQ(ev_.GetAfter(), 104);
    for (int n : {99999, -1, ev_.GetRowCount()}) {
        EXPECT_FALSE(ev_.SelectEventRow(n)) << n;
        EXPECT_EQ(ev_.GetEventNo(), 3);
        EXPECT_EQ(ev_.GetKind(), 3);
    }
}

// GetFlagWord hands out a pointer into the save itself, so writing through it changes word 536
// directly. The bounds are those of the save: -501 would be word -1 and gives null. A table with
// no save attached answers null and -1 instead of failing.
TEST_F(DayEvents, FlagWordsAreSaveWords) {
    int32_t* w = ev_.GetFlagWord(36);
    ASSERT_NE(w, nullptr);
    *w = 1;
    EXPECT_EQ(g_.GetWord(536), 1);
    EXPECT_EQ(ev_.GetFlagWord(30000), nullptr);
    EXPECT_EQ(ev_.GetFlagWord(-501), nullptr);
    ev_.SetEventPending(7);
    EXPECT_EQ(g_.GetWord(1103), 7);
    CEventFlag none("", true);
    EXPECT_EQ(none.GetFlagWord(1), nullptr);
    EXPECT_EQ(none.FindEvent(), -1);
}

}  // namespace
