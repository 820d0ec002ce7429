// The story's coaching (quiz and match), the free match and the two special days, driven through
// scripted child returns: the seats, the words each screen is given, the talk order, the ways back
// by cancel and the save question of a special day.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/event_flag.h"
#include "game/game_flag.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "scenes/story/admin_scn.h"
#include "scenes/story/menu.h"
#include "scenes/table/taikyoku.h"
#include "scenes/training/select_chara.h"
#include "tests/scenes/story/coach_harness.h"

namespace {

// 13 April, the first day the day loop stops at: week 2, weekday 6.
constexpr int kMonth = 4, kWeek = 2, kWeekday = 6;

// Walks from the story-day menu to the start of a match or quiz, checking the words each screen
// was given before answering for it. Kind 0 is the coaching match and kind 1 the quiz.
class StoryCoaching : public StoryFrames {
protected:
    // From the story-day menu through the coaching page (kind, pair) and the selection.
    void ChooseCoaching(int kind, int pair, const std::vector<int>& chosen) {
        ChildReturns({{PARAM_STATE, STORY_COACHING}});
        ASSERT_EQ(ChildNo(), SCENE_MENU);
        EXPECT_EQ(ChildWords()[MENU_PARAM_PAGE], MENUPAGE_COACHING);
        EXPECT_EQ(ChildWords()[MENU_PARAM_BACK_ALLOWED], 1);
        ChildReturns({{MENU_PARAM_CHOICE, kind}, {MENU_PARAM_PAIR, pair}});
        ASSERT_EQ(ChildNo(), SCENE_SELECTCHARA);
        // Pair coaching asks for two characters in one selection, single coaching for one.
        EXPECT_EQ(ChildWords()[SELECT_PARAM_PLACES], pair ? 2 : 1);
        EXPECT_EQ(ChildWords()[SELECT_PARAM_CANCEL], 1);
        Selected(chosen);
        ASSERT_EQ(ChildNo(), SCENE_TELOP);
        EXPECT_EQ(ChildWords()[TELOP_PARAM_KIND], TELOP_COACHING);
        EXPECT_EQ(ChildWords()[TELOP_PARAM_MONTH], kMonth);
        EXPECT_EQ(ChildWords()[TELOP_PARAM_WEEK], kWeek);
        // The caption's detail tells the two kinds apart, 1 for the match and 0 for the quiz; the
        // explanation after it is number 2 or 0 in the same way.
        EXPECT_EQ(ChildWords()[TELOP_PARAM_DETAIL], kind == 0 ? 1 : 0);
        ChildReturns({});
        ASSERT_EQ(ChildNo(), SCENE_SIDOUSETUMEI);
        EXPECT_EQ(ChildWords()[EXPLAIN_PARAM_NUMBER], kind == 0 ? 2 : 0);
        ChildReturns({});
    }
    // From the story-day menu to the free match's start.
    void ChooseFreeMatch(int pair, const std::vector<int>& chosen) {
        ChildReturns({{PARAM_STATE, STORY_FREEMATCH}});
        ASSERT_EQ(ChildNo(), SCENE_MENU);
        EXPECT_EQ(ChildWords()[MENU_PARAM_PAGE], MENUPAGE_FREEMATCH);
        ChildReturns({{MENU_PARAM_CHOICE, 0}, {MENU_PARAM_PAIR, pair}});
        ASSERT_EQ(ChildNo(), SCENE_SELECTCHARA);
        EXPECT_EQ(ChildWords()[SELECT_PARAM_PAIR], pair);
        // Unlike pair coaching, a free match passes the pair choice in its own word and leaves the
        // places at 1.
        EXPECT_EQ(ChildWords()[SELECT_PARAM_PLACES], 1);
        Selected(chosen, pair == 1);
        ASSERT_EQ(ChildNo(), SCENE_CONFIGRULE);
        // Stands for a choice made on the rule screen. The free match must start with this 5,
        // where coaching sets preset 13 itself.
        Sys()->rule_preset = 5;
        ChildReturns({});
        ASSERT_EQ(ChildNo(), SCENE_TELOP);
        EXPECT_EQ(ChildWords()[TELOP_PARAM_KIND], TELOP_FREEMATCH);
        // For a free match the detail word carries the weekday, not the kind of coaching.
        EXPECT_EQ(ChildWords()[TELOP_PARAM_DETAIL], kWeekday);
        ChildReturns({});
        ASSERT_EQ(ChildNo(), SCENE_TAIKYOKU);
    }
};

// One coaching match: the characters picked in the selection (0 is the hero), the seats and
// variants they should produce, the result screen that follows and the talks recorded afterwards.
struct SeatCase {
    const char* name;
    int pair;
    std::vector<int> chosen;
    int seats[4];
    int variants[4];
    int result_scene;
    std::vector<int> talks;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const SeatCase& c, std::ostream* os) { *os << c.name; }

// Seats 0 and 2 are partners, as are 1 and 3, so the chosen pair always sits opposite each other.
// {0, 6} takes seats 0 and 2 and 32 fills both others, the second time as variant 1. {5, 6} takes
// seats 1 and 3, which leaves the hero at seat 0 with 32 as partner.
const SeatCase kSeatCases[] = {
    {"OneToOne", 0, {5}, {0, 32, 5, 32}, {0, 0, 0, 1}, SCENE_SIDOURESULT, {36}},
    {"PairWithTheHeroFirst", 1, {0, 6}, {0, 32, 6, 32}, {0, 0, 0, 1}, SCENE_SIDOUPAIRRESULT, {36}},
    {"PairOfTwoOthers", 1, {5, 6}, {0, 5, 32, 6}, {0, 0, 0, 0}, SCENE_SIDOUPAIRRESULT, {37}},
};

class StoryCoachingSeats : public StoryCoaching, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(StoryCoachingSeats, TheMatchSeatsTalkAndWayBack) {
    const SeatCase& c = GetParam();
    Open();
    ChooseCoaching(0, c.pair, c.chosen);
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    EXPECT_EQ(ChildWords()[MENU_PARAM_PAGE], MENUPAGE_COACHSTYLE);
    ChildReturns({{MENU_PARAM_CHOICE, 1}});
    ASSERT_EQ(ChildNo(), SCENE_TAIKYOKU);
    CSystemFlag* sys = Sys();
    EXPECT_EQ(sys->coaching_style, 1);
    EXPECT_EQ(sys->rule_preset, 13);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(sys->seats[k].chara, c.seats[k]) << k;
        EXPECT_EQ(sys->seats[k].variant, c.variants[k]) << k;
        EXPECT_EQ(sys->seats[k].used, 1) << k;
        EXPECT_EQ(sys->seats[k].pair, c.pair) << k;
        // The partner is two seats on, wrapping round: 0 with 2, 1 with 3. Outside pair play it is
        // -1.
        EXPECT_EQ(sys->seats[k].partner, c.pair ? (k + 2) % 4 : -1) << k;
    }
    const int32_t* w = ChildWords();
    EXPECT_EQ(w[MATCH_PARAM_PAIR], c.pair);
    EXPECT_EQ(w[MATCH_PARAM_HUMAN], 1);
    EXPECT_EQ(w[MATCH_PARAM_TABLEMODE], TABLE_MODE_COACHING);
    EXPECT_EQ(w[MATCH_PARAM_CAPTION], 1);
    EXPECT_EQ(w[MATCH_PARAM_CAPTIONKIND], 1);
    EXPECT_EQ(w[MATCH_PARAM_CAPTIONINDEX], 7);
    EXPECT_EQ(w[MATCH_PARAM_MONTH], kMonth);
    EXPECT_EQ(w[MATCH_PARAM_WEEK], kWeek);
    MatchEnds(0);
    ASSERT_EQ(ChildNo(), c.result_scene);
    // Only the single result is checked for a character word; the pair result has its own scene.
    if (c.result_scene == SCENE_SIDOURESULT) {
        EXPECT_EQ(ChildWords()[COACH_RESULT_PARAM_CHARA], c.chosen[0]);
        EXPECT_EQ(ChildWords()[COACH_RESULT_PARAM_MODE], COACH_RESULT_MATCH);
    }
    ChildReturns({});
    // The talk is recorded although no line was put for it. With no scenario to play, the story
    // reaches the day menu in the same step.
    EXPECT_EQ(Admin()->GetTalkEvents(), c.talks);
    EXPECT_TRUE(AtStoryDayMenu());
}

INSTANTIATE_TEST_SUITE_P(Seats, StoryCoachingSeats, ::testing::ValuesIn(kSeatCases),
                         [](const ::testing::TestParamInfo<SeatCase>& i) { return std::string(i.param.name); });

TEST_F(StoryCoaching, TheQuizChainEndsAtTheStoryDayMenuThatCanCoachAgain) {
    // Gives character 5 a line for talk 35 that names scenario 4321, so this time the talk runs as
    // a child scene.
    PutLine(5, 35, 4321);
    Open();
    ChooseCoaching(1, 0, {5});
    ASSERT_EQ(ChildNo(), SCENE_GAKUSIDOUSELECT);
    ChildReturns({{0, 2}});
    ASSERT_EQ(ChildNo(), SCENE_GAKUSIDOU);
    // The quiz returns 7 right answers and level 2; both must arrive in the result screen's words
    // together with the coached character.
    ChildReturns({{0, 7}, {1, 2}});
    ASSERT_EQ(ChildNo(), SCENE_GAKUSIDOURESULT);
    EXPECT_EQ(ChildWords()[QUIZ_RESULT_PARAM_RIGHT], 7);
    EXPECT_EQ(ChildWords()[QUIZ_RESULT_PARAM_CHARA], 5);
    EXPECT_EQ(ChildWords()[QUIZ_RESULT_PARAM_LEVEL], 2);
    ChildReturns({});
    // The coached character's line names a scenario: it plays, then the story-day menu.
    ASSERT_EQ(ChildNo(), SCENE_TALK);
    EXPECT_EQ(Admin()->GetScenario(), 4321);
    // The running scenario is also kept in the save game, so it has to match the one the story
    // reports.
    EXPECT_EQ(Admin()->GetSaveGame().GetWord(CGameFlag::kScenarioWord), 4321);
    ChildReturns({});
    EXPECT_EQ(Admin()->GetTalkEvents(), std::vector<int>{35});
    ASSERT_TRUE(AtStoryDayMenu());
    // A finished coaching must not leave the state half way: choosing the item again has to start
    // at its first page.
    ChildReturns({{PARAM_STATE, STORY_COACHING}});
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    EXPECT_EQ(ChildWords()[MENU_PARAM_PAGE], MENUPAGE_COACHING);
}

struct CancelCase {
    const char* name;
    int state;
    int page;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

const CancelCase kCancels[] = {
    {"Coaching", STORY_COACHING, MENUPAGE_COACHING},
    {"FreeMatch", STORY_FREEMATCH, MENUPAGE_FREEMATCH},
};

class StoryCancels : public StoryCoaching, public ::testing::WithParamInterface<CancelCase> {};

// Cancel goes back one screen at a time, from the selection to its page and from the page to the
// day menu.
TEST_P(StoryCancels, TheSelectionBacksToThePageAndThePageToTheStoryDayMenu) {
    const CancelCase& c = GetParam();
    Open();
    ChildReturns({{PARAM_STATE, c.state}});
    ChildReturns({{MENU_PARAM_CHOICE, 0}, {MENU_PARAM_PAIR, 0}});
    ASSERT_EQ(ChildNo(), SCENE_SELECTCHARA);
    ChildReturns({{PARAM_BACK, PARAM_CANCEL}});
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    EXPECT_EQ(ChildWords()[MENU_PARAM_PAGE], c.page);
    ChildReturns({{MENU_PARAM_CHOICE, -1}, {PARAM_BACK, PARAM_CANCEL}});
    ASSERT_TRUE(AtStoryDayMenu());
    // The same item again enters the state afresh.
    ChildReturns({{PARAM_STATE, c.state}});
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    EXPECT_EQ(ChildWords()[MENU_PARAM_PAGE], c.page);
}

INSTANTIATE_TEST_SUITE_P(States, StoryCancels, ::testing::ValuesIn(kCancels),
                         [](const ::testing::TestParamInfo<CancelCase>& i) { return std::string(i.param.name); });

TEST_F(StoryCoaching, AFreeMatchTalksFromTheFourthToTheWinner) {
    // The fourth's line names a scenario; it plays before the others speak.
    PutLine(6, 26, 5006);
    Open();
    ChooseFreeMatch(0, {0, 5, 6, 7});
    const int32_t* w = ChildWords();
    EXPECT_EQ(w[MATCH_PARAM_PAIR], 0);
    EXPECT_EQ(w[MATCH_PARAM_HUMAN], 1);
    EXPECT_EQ(w[MATCH_PARAM_TABLEMODE], TABLE_MODE_FREE);
    EXPECT_EQ(w[MATCH_PARAM_CAPTIONKIND], 1);
    EXPECT_EQ(w[MATCH_PARAM_CAPTIONINDEX], 8);
    EXPECT_EQ(w[MATCH_PARAM_MONTH], kMonth);
    EXPECT_EQ(w[MATCH_PARAM_WEEK], kWeek);
    EXPECT_EQ(Sys()->rule_preset, 5);
    // Seat 3 first, then seat 0, 1 and 2 in order: character 6 at seat 2 is fourth.
    MatchEnds(3);
    ASSERT_EQ(ChildNo(), SCENE_TALK);
    EXPECT_EQ(Admin()->GetScenario(), 5006);
    // While the fourth's scenario plays, the other three talks have not been recorded yet; they
    // wait for it to end.
    EXPECT_EQ(Admin()->GetTalkEvents(), std::vector<int>{26});
    ChildReturns({});
    // Talks 26, 25, 24 and 23 belong to fourth, third, second and first place. The last three have
    // no line, so a single return runs through them to the day menu.
    EXPECT_EQ(Admin()->GetTalkEvents(), (std::vector<int>{26, 25, 24, 23}));
    EXPECT_TRUE(AtStoryDayMenu());
}

TEST_F(StoryCoaching, AWatchedFreeMatchWithoutTheHeroAtSeatZero) {
    Open();
    ChooseFreeMatch(0, {5, 6, 7, 1});
    // Nobody plays by hand when seat 0 is not the hero; here character 5 sits there.
    EXPECT_EQ(ChildWords()[MATCH_PARAM_HUMAN], 0);
}

struct PairWinCase {
    const char* name;
    int top_seat;
    int losing_speaker;  // the first of the losing pair
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const PairWinCase& c, std::ostream* os) { *os << c.name; }

// With the top score at seat 1, seats 1 and 3 win and the hero at seat 0 speaks first for the
// losers, scenario 6000. With it at seat 2, seats 0 and 2 win and character 5 at seat 1 speaks,
// scenario 6005.
const PairWinCase kPairWins[] = {
    {"TopAtSeatOne", 1, 0},
    {"TopAtSeatTwo", 2, 5},
};

class StoryPairWins : public StoryCoaching, public ::testing::WithParamInterface<PairWinCase> {};

// The top scorer's pair wins: seat 1 credits seats 1 and 3, seat 2 seats 0 and 2.
TEST_P(StoryPairWins, TheLosersSpeakFirst) {
    const PairWinCase& c = GetParam();
    // Each first seat of a pair has a line for the losers' talk naming its own scenario.
    PutLine(0, 31, 6000);
    // Both possible speakers get a line, so the scenario number that plays shows which pair was
    // taken as the losers.
    PutLine(5, 31, 6005);
    Open();
    // Seats 0 and 2 (hero and 6) against 1 and 3 (5 and 7).
    ChooseFreeMatch(1, {0, 5, 6, 7});
    EXPECT_EQ(ChildWords()[MATCH_PARAM_PAIR], 1);
    MatchEnds(c.top_seat);
    ASSERT_EQ(ChildNo(), SCENE_TALK);
    EXPECT_EQ(Admin()->GetScenario(), 6000 + c.losing_speaker);
    ChildReturns({});
    // 31 is the losers' talk and 30 the winners', which is recorded although it has no line.
    EXPECT_EQ(Admin()->GetTalkEvents(), (std::vector<int>{31, 30}));
    EXPECT_TRUE(AtStoryDayMenu());
}

INSTANTIATE_TEST_SUITE_P(Pairs, StoryPairWins, ::testing::ValuesIn(kPairWins),
                         [](const ::testing::TestParamInfo<PairWinCase>& i) { return std::string(i.param.name); });

TEST_F(StoryCoaching, BackFromTheRuleScreenKeepsTheCheatingChoice) {
    Open();
    ChildReturns({{PARAM_STATE, STORY_FREEMATCH}});
    ChildReturns({{MENU_PARAM_CHOICE, 0}, {MENU_PARAM_PAIR, 1}});
    Selected({0, 5, 6, 7}, true);
    ASSERT_EQ(ChildNo(), SCENE_CONFIGRULE);
    ChildReturns({{PARAM_BACK, PARAM_CANCEL}});
    ASSERT_EQ(ChildNo(), SCENE_SELECTCHARA);
    // The selection is started anew after the cancel, so the pair choice has to be handed to it
    // again.
    EXPECT_EQ(ChildWords()[SELECT_PARAM_PAIR], 1);
}

// ---- The special days ------------------------------------------------------------------------

struct SpecialCase {
    const char* name;
    int variant;
    int day;
    // The characters at seats 1 and 3, in that order; the second story has 34 before 33.
    int opponents[2];
    bool pair;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

const SpecialCase kSpecials[] = {
    {"SingleOnTheTwentyThird", 0, 23, {27, 28}, false},
    {"PairOnTheTwentyFourth", 0, 24, {27, 28}, true},
    {"SecondStory", 1, 23, {34, 33}, false},
};

// Special days have fixed opponents and no coaching page or selection, so the helpers of
// StoryCoaching are not needed.
class StorySpecialDay : public StoryFrames, public ::testing::WithParamInterface<SpecialCase> {
protected:
    void EnterSpecialDay(int variant, int day, int partner) {
        Open(variant);
        // Sets the date directly instead of playing through to July. Date and partner must both be
        // in place before the state is entered, because it chooses its course from them.
        Admin()->SetDate(7, day);
        Admin()->GetSaveGame().SetWord(CGameFlag::kSeatPairWord + 1, partner);
        ChildReturns({{PARAM_STATE, STORY_SPECIALDAY}});
    }
};

TEST_P(StorySpecialDay, TheCoachingMatchThenTheSavedNextDay) {
    const SpecialCase& c = GetParam();
    EnterSpecialDay(c.variant, c.day, 2);
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_KIND], TELOP_COACHING);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_MONTH], 7);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_WEEK], 4);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_DETAIL], 1);
    ChildReturns({});
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    EXPECT_EQ(ChildWords()[MENU_PARAM_PAGE], MENUPAGE_COACHSTYLE);
    ChildReturns({{MENU_PARAM_CHOICE, 1}});
    ASSERT_EQ(ChildNo(), SCENE_TAIKYOKU);
    // The hero sits at seat 0 and the partner from the save game at seat 2, with the opponents on
    // either side. The layout is the same for single and pair play.
    const int seats[4] = {0, c.opponents[0], 2, c.opponents[1]};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Sys()->seats[k].chara, seats[k]) << k;
        EXPECT_EQ(Sys()->seats[k].variant, 0) << k;
        EXPECT_EQ(Sys()->seats[k].pair, c.pair ? 1 : 0) << k;
    }
    const int32_t* w = ChildWords();
    EXPECT_EQ(w[MATCH_PARAM_PAIR], c.pair ? 1 : 0);
    EXPECT_EQ(w[MATCH_PARAM_TABLEMODE], TABLE_MODE_COACHING);
    EXPECT_EQ(w[MATCH_PARAM_CAPTIONKIND], 2);
    EXPECT_EQ(w[MATCH_PARAM_CAPTIONINDEX], 15);
    EXPECT_EQ(Sys()->rule_preset, 13);
    EXPECT_EQ(Sys()->coaching_style, 1);
    MatchEnds(0);
    ASSERT_EQ(ChildNo(), c.pair ? SCENE_SIDOUPAIRRESULT : SCENE_SIDOURESULT);
    if (!c.pair) {
        // The coached character is the partner, 2, and not one of the opponents.
        EXPECT_EQ(ChildWords()[COACH_RESULT_PARAM_CHARA], 2);
    }
    ChildReturns({});
    ASSERT_EQ(ChildNo(), SCENE_SAVE);
    EXPECT_EQ(ChildWords()[SAVE_PARAM_MODE], 1);
    // The character asking the save question depends on the story: 27 for variant 0, 33 for
    // variant 1.
    EXPECT_EQ(ChildWords()[SAVE_PARAM_CHARA], 27 + 6 * c.variant);
    EXPECT_EQ(Admin()->GetSaveGame().GetWord(CGameFlag::kPhaseWord), 5);
    // Choice 0 accepts saving and opens the slot screen.
    ChildReturns({{SAVE_PARAM_CHOICE, 0}});
    ASSERT_EQ(ChildNo(), SCENE_DATA);
    EXPECT_EQ(ChildWords()[DATA_PARAM_MODE], DATA_MODE_SAVE);
    ChildReturns({{DATA_PARAM_SLOT, 3}});
    EXPECT_EQ(Admin()->GetState(), STORY_DAYLOOP);
    const std::string saved = Bytes(CGameFlag::GetSlotFileName(3));
    ASSERT_FALSE(saved.empty());
    // The file is to resume in the special day at step 8, although the running story has already
    // gone on to the day loop. Words take four bytes, hence the factor for the offset.
    EXPECT_EQ(WordAt(saved, 4 * CGameFlag::kResumeStateWord), STORY_SPECIALDAY);
    EXPECT_EQ(WordAt(saved, 4 * CGameFlag::kResumeStepWord), 8);
}

INSTANTIATE_TEST_SUITE_P(Days, StorySpecialDay, ::testing::ValuesIn(kSpecials),
                         [](const ::testing::TestParamInfo<SpecialCase>& i) { return std::string(i.param.name); });

// With partner 26 the save question is the first child to appear: no caption, match or talk comes
// before it, yet the phase already stands at 5.
TEST_F(StorySpecialDay, PartnerTwentySixSkipsTheMatchAndAQuestionThatFailsSavesNothing) {
    EnterSpecialDay(0, 23, 26);
    ASSERT_EQ(ChildNo(), SCENE_SAVE);
    EXPECT_EQ(Admin()->GetSaveGame().GetWord(CGameFlag::kPhaseWord), 5);
    EXPECT_TRUE(Admin()->GetTalkEvents().empty());
    // The save screen's own failure answer: word 0 = 1 with back.
    ChildReturns({{SAVE_PARAM_CHOICE, 1}, {PARAM_BACK, PARAM_CANCEL}});
    EXPECT_EQ(Admin()->GetState(), STORY_DAYLOOP);
    EXPECT_FALSE(Exists(CGameFlag::GetSlotFileName(0)));
}

TEST_F(StorySpecialDay, ThePhaseEventsPlayAroundTheMatch) {
    std::string table;
    // One row for each phase from 2 to 5 on 24 July in variant 0; phase 2 gives
    // "7002,0,2,7,24,0,1,0,0".
    for (int phase = 2; phase <= 5; ++phase) table += std::to_string(7000 + phase) + ",0," + std::to_string(phase) + ",7,24,0,1,0,0\r\n";
    Put(CEventFlag::kFileName, table);
    EnterSpecialDay(0, 24, 2);
    std::vector<int> played;
    // Ends one talk and notes its scenario. A failed ASSERT leaves only the lambda, so a missing
    // talk also shows as a gap in the list compared at the end.
    auto talk = [&] {
        ASSERT_EQ(ChildNo(), SCENE_TALK);
        played.push_back(Admin()->GetScenario());
        ChildReturns({});
    };
    // Phases 2 and 3 play before the caption, phases 4 and 5 between the result and the save
    // question.
    talk();
    talk();
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    ChildReturns({});
    // The style page and the match are answered without checks of their own; a wrong turn shows at
    // the result screen below.
    ChildReturns({{MENU_PARAM_CHOICE, 0}});
    MatchEnds(0);
    ASSERT_EQ(ChildNo(), SCENE_SIDOUPAIRRESULT);
    ChildReturns({});
    talk();
    talk();
    EXPECT_EQ(played, (std::vector<int>{7002, 7003, 7004, 7005}));
    EXPECT_EQ(ChildNo(), SCENE_SAVE);
}

}  // namespace
