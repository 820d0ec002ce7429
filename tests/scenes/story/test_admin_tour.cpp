// Free play: the tournament's opponents and their shuffle, the seats of a tournament match, the
// win bookkeeping with the ninth-win events firing once, the refusal of a too small cast and the
// ways back by cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "game/tour_flag.h"
#include "scenes/story/admin_tour.h"
#include "scenes/story/scene_talk.h"
#include "tests/scenes/story/tour_harness.h"

namespace {

// Drives the free-play scene by standing in for its child scenes: ChildReturns hands over the
// words a child would leave, and the scene answers by opening its next child, which ChildNo and
// ChildWords show. RunToMatch takes the kind (0 single, 1 pair), the chosen characters and the
// tournament number up to the match, and MatchEnds names the seat that finished on top. Results
// are then read from the seats, the win entries, the system words and the list of talk events.
// Open has to come first, since the other steps act on the running scene.
TEST_F(Tour, StartsTheFreePlayMenuInFreePlayMode) {
    Open();
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    EXPECT_EQ(ChildWords()[0], MENUPAGE_FREEPLAY);
    EXPECT_EQ(app_->GetSystemFlag()->GetGameMode(), 2);
    EXPECT_EQ(app_->GetCurrentFlag(), Admin()->GetTourFlag());
}

// One row for the opponent filter. The comparison is between whole vectors, so the order of the
// opponents counts as much as their presence.
struct OpponentCase {
    const char* name;
    std::vector<int> chosen;
    std::vector<int> opponents;  // in walking order
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const OpponentCase& c, std::ostream* os) { *os << c.name; }

// The exclusion works one way: choosing 9 also takes 7 off the list, while choosing 7 leaves 9 on
// it. Character 0 is absent from the results even where it is not among the chosen.
const OpponentCase kOpponents[] = {
    // Groups above 10 only; the locked 8 never; kind 0 always.
    {"Hero", {0}, {7, 40, 9, 41}},
    {"ChosenLeaveTheList", {7}, {40, 9, 41}},
    {"ExcludedCharacterLeaves", {9}, {40, 41}},
    {"PairOfTwo", {0, 9}, {40, 41}},
};

class TourOpponents : public Tour, public ::testing::WithParamInterface<OpponentCase> {};

TEST_P(TourOpponents, TheCandidateFilter) {
    Open();
    EXPECT_EQ(CSceneAdminTour::FindOpponents(*app_->GetCharaManager(), GetParam().chosen), GetParam().opponents);
}

INSTANTIATE_TEST_SUITE_P(Filter, TourOpponents, ::testing::ValuesIn(kOpponents),
                         [](const ::testing::TestParamInfo<OpponentCase>& i) { return std::string(i.param.name); });

TEST(TourShuffle, TheSeedDecidesThePermutation) {
    const std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> a = list, b = list, c = list;
    CSceneAdminTour::Shuffle(a, 1);
    CSceneAdminTour::Shuffle(b, 1);
    CSceneAdminTour::Shuffle(c, 2);
    // The equal and unequal orders have to be compared before the sort below, which puts a back in
    // its starting order. The sort then shows that shuffling neither loses nor repeats an entry.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, list);
    // Lists of one and of no entries have nothing to swap and must come through unchanged.
    std::vector<int> one = {5}, none;
    CSceneAdminTour::Shuffle(one, 3);
    CSceneAdminTour::Shuffle(none, 3);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST_F(Tour, ASingleTournamentSeatsTheChosenAndThreeShuffledOpponents) {
    Open();
    RunToMatch(0, {5}, 2);
    CSystemFlag* sys = app_->GetSystemFlag();
    // The expected order is rebuilt with the scene's own filter and shuffle under the harness
    // seed, so this test is about the seating; the filter and the shuffle have tests of their own.
    std::vector<int> expect = CSceneAdminTour::FindOpponents(*app_->GetCharaManager(), {5});
    CSceneAdminTour::Shuffle(expect, kSeed);
    EXPECT_EQ(sys->seats[0].chara, 5);
    EXPECT_EQ(sys->seats[0].alt_skill, 0);
    for (int k = 1; k < 4; ++k) {
        // Opponents are taken from the front of the shuffled list: seat 1 gets entry 0 and seat 3
        // gets entry 2.
        EXPECT_EQ(sys->seats[k].chara, expect[size_t(k - 1)]) << k;
        EXPECT_EQ(sys->seats[k].alt_skill, 1) << k;
        EXPECT_EQ(sys->seats[k].pair, 0) << k;
    }
    // Not the hero: the match is watched.
    EXPECT_EQ(ChildWords()[0], 0);
    EXPECT_EQ(ChildWords()[1], 0);
    EXPECT_EQ(ChildWords()[7], 5);
}

TEST_F(Tour, APairTournamentSeatsThePairOpposite) {
    Open();
    RunToMatch(1, {0, 5}, 0);
    CSystemFlag* sys = app_->GetSystemFlag();
    EXPECT_EQ(sys->seats[0].chara, 0);
    // The second chosen character sits at seat 2, across from the first, and not at the next seat.
    EXPECT_EQ(sys->seats[2].chara, 5);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(sys->seats[k].pair, 1) << k;
        // Partners are two seats apart and point at each other: 0 with 2, and 1 with 3, as (3 + 2)
        // % 4 is 1.
        EXPECT_EQ(sys->seats[k].partner, (k + 2) % 4) << k;
    }
    // Character 0 is among the chosen, so this word is 1, where the watched match of character 5
    // has 0.
    EXPECT_EQ(ChildWords()[0], 1);
    EXPECT_EQ(ChildWords()[1], 1);
}

TEST_F(Tour, TheNinthSingleWinFiresItsEventsOnce) {
    Open();
    smart_ptr<CCharaStatusManager> status = app_->GetCharaStatusManager();
    _tagCharaStatus* r = status->GetStatus(5, 0);
    ASSERT_NE(r, nullptr);
    // Single wins use the even entries of anWin, at twice the tournament number. Tournaments 0 to
    // 7 fill entries 0 to 14, which leaves entry 16 for tournament 8.
    for (int t = 0; t < 8; ++t) r->anWin[2 * t] = 1;
    // The system data keeps its own mark for each single tournament at word 100 plus its number;
    // 108 is the one still open.
    for (int t = 0; t < 8; ++t) app_->GetSystemFlag()->SetWord(100 + t, 1);
    PutTalk(CSceneAdminTour::kScenarioAllSingles);
    RunToMatch(0, {5}, 8);
    MatchEnds(0);
    // 27 is the event of a single win, and 29 is added when that win completes the nine.
    EXPECT_EQ(Admin()->GetTalkEvents(), (std::vector<int>{27, 29}));
    ASSERT_EQ(ChildNo(), SCENE_TALK);
    EXPECT_EQ(TalkNo(), CSceneAdminTour::kScenarioAllSingles);
    EXPECT_EQ(r->anWin[16], 1);
    EXPECT_EQ(app_->GetSystemFlag()->GetWord(108), 1);
    // The scenario counts as seen once the talk has returned, and the scene then goes back to its
    // menu.
    ChildReturns({});
    EXPECT_TRUE(app_->GetSystemFlag()->IsScenarioSeen(CSceneAdminTour::kScenarioAllSingles));
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    EXPECT_EQ(ChildWords()[0], MENUPAGE_FREEPLAY);
    // The same tournament won again changes nothing.
    ChildReturns({{PARAM_STATE, 0}});
    RunToMatch(0, {5}, 8);
    MatchEnds(0);
    // The list keeps growing over the tournaments of one visit: the second win adds another 27 but
    // no second 29, and no talk opens.
    EXPECT_EQ(Admin()->GetTalkEvents(), (std::vector<int>{27, 29, 27}));
    EXPECT_EQ(ChildNo(), SCENE_MENU);
}

TEST_F(Tour, ALostTournamentCreditsNothing) {
    Open();
    RunToMatch(0, {5}, 4);
    // Seat 1 holds an opponent, so character 5 has lost and the event is 28 instead of 27.
    MatchEnds(1);
    EXPECT_EQ(Admin()->GetTalkEvents(), std::vector<int>{28});
    // Tournament 4 would be credited in entry 2 * 4 and in system word 100 + 4; both must stay 0.
    EXPECT_EQ(app_->GetCharaStatusManager()->GetStatus(5, 0)->anWin[8], 0);
    EXPECT_EQ(app_->GetSystemFlag()->GetWord(104), 0);
}

// A scenario of -1 means that no talk is expected after the match.
struct PairWinCase {
    const char* name;
    int top_seat;
    int name_code;
    bool won;
    int scenario;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const PairWinCase& c, std::ostream* os) { *os << c.name; }

const PairWinCase kPairWins[] = {
    {"FirstChosenOnTop", 0, 1, true, CSceneAdminTour::kScenarioAllPairs},
    {"SecondChosenOnTop", 2, 4, true, CSceneAdminTour::kScenarioAllPairsCode4},
    {"OpponentOnTop", 3, 1, false, -1},
};

class TourPairWins : public Tour, public ::testing::WithParamInterface<PairWinCase> {};

TEST_P(TourPairWins, CreditsBothAndTheNinth) {
    const PairWinCase& c = GetParam();
    Open();
    app_->GetSystemFlag()->name_code = c.name_code;
    // Pair tournaments have their marks from word 110 on. Words 111 to 118 are set here, so a win
    // in tournament 0 is the ninth.
    for (int t = 1; t < 9; ++t) app_->GetSystemFlag()->SetWord(110 + t, 1);
    if (c.scenario >= 0) PutTalk(c.scenario);
    RunToMatch(1, {0, 6}, 0);
    MatchEnds(c.top_seat);
    smart_ptr<CCharaStatusManager> status = app_->GetCharaStatusManager();
    // Pair wins use the odd entries, 2 * 0 + 1 for tournament 0, and both partners are credited
    // whichever of them finished on top.
    EXPECT_EQ(status->GetStatus(0, 0)->anWin[1], c.won ? 1 : 0);
    EXPECT_EQ(status->GetStatus(6, 0)->anWin[1], c.won ? 1 : 0);
    // A pair has the events 32 for a win and 33 for a loss. The ninth pair win adds no number of
    // its own here, unlike 29 for singles.
    EXPECT_EQ(Admin()->GetTalkEvents(), std::vector<int>{c.won ? 32 : 33});
    if (c.scenario < 0) {
        EXPECT_EQ(ChildNo(), SCENE_MENU);
        return;
    }
    ASSERT_EQ(ChildNo(), SCENE_TALK);
    EXPECT_EQ(TalkNo(), c.scenario);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TourPairWins, ::testing::ValuesIn(kPairWins),
                         [](const ::testing::TestParamInfo<PairWinCase>& i) { return std::string(i.param.name); });

TEST_F(Tour, APairsTalkAfterTheTournamentReadsTheLinesOfThePair) {
    // The two speakers are partners in the talk's own list, not by the seats they held.
    Put("chara/000/s0-006_p.csv", "33,4242\r\n");
    // Each partner has a file naming the other, and both map event 33 to talk 4242. During the
    // match the two sat at seats 0 and 2.
    Put("chara/006/s6-000_p.csv", "33,4242\r\n");
    PutTalk(4242);
    Open();
    RunToMatch(1, {0, 6}, 0);
    MatchEnds(3);
    EXPECT_EQ(Admin()->GetTalkEvents(), std::vector<int>{33});
    ASSERT_EQ(ChildNo(), SCENE_TALK);
    EXPECT_EQ(TalkNo(), 4242);
}

TEST_F(Tour, TooFewOpponentsRefuseTheTournamentWithAMessage) {
    // The cast is cut down before the scene opens, so that too few candidates are left for the
    // three opposing seats of a single tournament.
    PutUnlocks({5, 6});
    Put("chara/040/id.csv", "");
    Put("chara/041/id.csv", "");
    Open();
    ChildReturns({{PARAM_STATE, FREE_TOURNAMENT}});
    ChildReturns({{0, 0}, {1, 0}});
    ASSERT_EQ(ChildNo(), SCENE_SELECTCHARA);
    // The selection scene does not really run, so the test writes the chosen character into seat 0
    // itself before reporting the child's return.
    app_->GetSystemFlag()->seats[0].chara = 5;
    ChildReturns({{1, 0}});
    // One message box appears and the free-play menu follows; no match is started.
    EXPECT_EQ(boxes_.size(), 1u);
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    EXPECT_EQ(ChildWords()[0], MENUPAGE_FREEPLAY);
}

TEST_F(Tour, CancelsLeadBackThroughTheKindPageToTheFreePlayMenu) {
    Open();
    ChildReturns({{PARAM_STATE, FREE_TOURNAMENT}});
    ChildReturns({{0, 1}, {1, 0}});
    ASSERT_EQ(ChildNo(), SCENE_SELECTCHARA);
    // Right click in the character selection: the kind page again.
    ChildReturns({{1, PARAM_CANCEL}});
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    EXPECT_EQ(ChildWords()[0], MENUPAGE_TOURKIND);
    // Right click on the kind page: the free-play menu.
    ChildReturns({{0, -1}, {1, PARAM_CANCEL}});
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    EXPECT_EQ(ChildWords()[0], MENUPAGE_FREEPLAY);
}

TEST_F(Tour, ACoachingMatchHasTheFreePlayCaptionAndNoExplanation) {
    Open();
    ChildReturns({{PARAM_STATE, FREE_LESSONS}});
    ChildReturns({{0, 0}, {1, 0}});
    ASSERT_EQ(ChildNo(), SCENE_SELECTCHARA);
    app_->GetSystemFlag()->seats[0].chara = 5;
    ChildReturns({{1, 0}});
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(ChildWords()[1], 9);
    EXPECT_EQ(ChildWords()[2], 1);
    EXPECT_EQ(ChildWords()[3], 1);
    ChildReturns({{1, 0}});
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    EXPECT_EQ(ChildWords()[0], MENUPAGE_COACHSTYLE);
    ChildReturns({{0, 0}, {1, 0}});
    ASSERT_EQ(ChildNo(), SCENE_TAIKYOKU);
    // The character picked through seat 0 has moved to seat 2 by the time the coaching match
    // starts.
    EXPECT_EQ(app_->GetSystemFlag()->seats[2].chara, 5);
    EXPECT_EQ(ChildWords()[6], 2);
    EXPECT_EQ(ChildWords()[7], 15);
}

struct ExitCase {
    const char* name;
    int state;
    int child;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

const ExitCase kExits[] = {
    {"Lessons", FREE_LESSONS, SCENE_MENU},
    {"FreeMatch", FREE_MATCH, SCENE_MENU},
    {"Data", FREE_DATA, SCENE_MENU},
    {"Replay", FREE_REPLAY, SCENE_REPLAY},
};

class TourStates : public Tour, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(TourStates, EachStateOpensItsFirstScreenAndCancelReturnsToTheMenu) {
    const ExitCase& c = GetParam();
    Open();
    ChildReturns({{PARAM_STATE, c.state}});
    ASSERT_EQ(ChildNo(), c.child);
    // The same cancel words are given to the menu pages and to the replay scene, and each way must
    // end at the free-play menu.
    ChildReturns({{0, -1}, {1, PARAM_CANCEL}});
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    EXPECT_EQ(ChildWords()[0], MENUPAGE_FREEPLAY);
}

INSTANTIATE_TEST_SUITE_P(States, TourStates, ::testing::ValuesIn(kExits),
                         [](const ::testing::TestParamInfo<ExitCase>& i) { return std::string(i.param.name); });

TEST_F(Tour, BackLeavesForTheModeMenu) {
    Open();
    ChildReturns({{PARAM_STATE, FREE_BACK}});
    // This reads the number of the scene itself and not of a child, because going back leaves free
    // play altogether.
    EXPECT_EQ(SceneNo(), SCENE_ADMINMENU);
}

}  // namespace
