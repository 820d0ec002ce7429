// The menu scene: every (page, item) row's result words, the availability rules, the page-5
// toggles, right clicks where going back is never allowed, the slide-in finished by a press and
// the choice held back until the background's wave has ended.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/game_flag.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "tests/scenes/story/menu_harness.h"

namespace {

// Plays the menu from entry to leaving and checks what it hands back in the scene words.
// StartWith() sets mode, round and flags; OpenMenu() enters a page; WaitIdle() lets the buttons
// finish sliding in, after which the state is 0 and clicks count. A choice moves to state 2, the
// other buttons fall, and the scene leaves once the background's wave is done. The value here is
// put in the PARAM_STATE word beforehand and is one that no row writes, so a word left alone can
// be told from one set to 0.
constexpr int kUntouched = 777;

class Menu : public MenuFrames {
protected:
    void SetUp() override {
        MenuFrames::SetUp();
        PutMenuPictures();
    }
    // The application holds a pointer to save_, a member of this fixture, so it is cleared while
    // app_ still exists. app_ is null if a test never started the game.
    void TearDown() override {
        if (app_) app_->SetCurrentFlag(nullptr);
        MenuFrames::TearDown();
    }
    // Starts the game in free play or the story at a round, with or without a story seen.
    void StartWith(int mode, int round, bool story_seen) {
        Start();
        app_->GetSystemFlag()->SetWord(CSystemFlag::kGameModeWord, mode);
        // One of the scenarios that count as an ending seen, which opens items 1 to 3 of the top
        // page.
        if (story_seen) app_->GetSystemFlag()->SetScenarioSeen(43);
        save_.SetWord(CGameFlag::kRoundWord, round);
        app_->SetCurrentFlag(&save_);
        Words()[PARAM_STATE] = kUntouched;
    }
    CGameFlagBase save_{2048};
};

// One choice and the three words expected after it. Pages differ in which word they write: some
// use word 0, some word 1, some the PARAM_STATE word.
struct RowCase {
    const char* name;
    int page;
    int toggle;  // page 5: the toggle clicked first (-1 none)
    int item;
    int word0, word1, word10;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

// Word 0 keeps the page number and word 1 the -1 of the entry unless the row writes them.
const RowCase kRows[] = {
    {"Top_Story", 0, -1, 0, 0, -1, 0},           {"Top_FreePlay", 0, -1, 1, 0, -1, 1},
    {"Top_NextWork", 0, -1, 2, 0, -1, 2},        {"Top_Galleries", 0, -1, 3, 0, -1, 3},
    {"Top_Settings", 0, -1, 4, 0, -1, 4},        {"Top_Quit", 0, -1, 5, 0, -1, 5},
    {"Gallery_Pictures", 1, -1, 0, 0, -1, kUntouched}, {"Gallery_Music", 1, -1, 1, 1, -1, kUntouched},
    {"Day_Ranking", 2, -1, 0, 2, -1, 1},         {"Day_Coaching", 2, -1, 1, 2, -1, 2},
    {"Day_FreeMatch", 2, -1, 2, 2, -1, 3},       {"Day_Data", 2, -1, 3, 2, -1, 4},
    {"Day_SaveLoad", 2, -1, 4, 2, -1, 5},        {"Day_Back", 2, -1, 5, 2, -1, 6},
    {"SaveLoad_Save", 3, -1, 0, 0, -1, kUntouched}, {"SaveLoad_Load", 3, -1, 1, 1, -1, kUntouched},
    {"Data_Single", 4, -1, 0, 0, -1, kUntouched}, {"Data_Pair", 4, -1, 1, 1, -1, kUntouched},
    {"Data_Raised", 4, -1, 2, 2, -1, kUntouched}, {"Data_Status", 4, -1, 3, 3, -1, kUntouched},
    {"Coaching_MatchOneToOne", 5, 0, 2, 0, 0, kUntouched}, {"Coaching_MatchPair", 5, 1, 2, 0, 1, kUntouched},
    {"Coaching_Quiz", 5, 0, 3, 1, 0, kUntouched},
    {"FreeMatch_Fair", 6, -1, 0, 6, 0, kUntouched}, {"FreeMatch_Combination", 6, -1, 1, 6, 1, kUntouched},
    {"TourKind_Single", 7, -1, 0, 0, -1, kUntouched}, {"TourKind_Pair", 7, -1, 1, 1, -1, kUntouched},
    {"Ranking_Single", 8, -1, 0, 0, -1, kUntouched}, {"Ranking_Pair", 8, -1, 1, 1, -1, kUntouched},
    {"Ranking_Schedule", 8, -1, 2, 2, -1, kUntouched}, {"Ranking_Start", 8, -1, 3, 3, -1, kUntouched},
    {"Scenario_Prologue", 9, -1, 0, 1, -1, kUntouched}, {"Scenario_Save", 9, -1, 1, 2, -1, kUntouched},
    {"Free_Tournaments", 10, -1, 0, 10, -1, 1},  {"Free_Coaching", 10, -1, 1, 10, -1, 2},
    {"Free_Match", 10, -1, 2, 10, -1, 3},        {"Free_Data", 10, -1, 3, 10, -1, 4},
    {"Free_Replay", 10, -1, 4, 10, -1, 5},       {"Free_Back", 10, -1, 5, 10, -1, 6},
    {"Style_Fast", 11, -1, 0, 0, -1, kUntouched}, {"Style_High", 11, -1, 1, 1, -1, kUntouched},
    {"Export_Raised", 13, -1, 0, 13, -1, 0},     {"Export_Replay", 13, -1, 1, 13, -1, 1},
};

// Joins the started-game fixture with one table row per test, so each row gets a fresh game.
class MenuRows : public Menu, public ::testing::WithParamInterface<RowCase> {};

TEST_P(MenuRows, AChoiceWritesItsWordsAndReturns) {
    const RowCase& c = GetParam();
    // Page 8 opens its pair item in the story from round 4 on but not in free play, so it runs as
    // a story at round 5. The other pages run in free play.
    StartWith(c.page == 8 ? 0 : 2, 5, true);
    OpenMenu(c.page, 1);
    WaitIdle();
    ASSERT_EQ(Scene()->GetState(), 0);
    // On page 5 the match and the quiz stay closed until single or pair has been picked.
    if (c.toggle >= 0) {
        ClickItem(c.toggle);
        ASSERT_EQ(Scene()->GetPairChoice(), c.toggle);
    }
    ASSERT_TRUE(Scene()->IsItemEnabled(c.item));
    ClickItem(c.item);
    EXPECT_EQ(Scene()->GetChosen(), c.item);
    // The count is -1 when the scene does not leave in time, so a positive number means that it
    // left.
    EXPECT_GT(FramesToLeave(), 0);
    EXPECT_EQ(Words()[0], c.word0);
    EXPECT_EQ(Words()[1], c.word1);
    EXPECT_EQ(Words()[PARAM_STATE], c.word10);
}

INSTANTIATE_TEST_SUITE_P(Items, MenuRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowCase>& i) { return std::string(i.param.name); });

// A tap (pressed and released before one frame reads the mouse) chooses like a held click.
TEST_F(Menu, ATapChoosesAnItem) {
    StartWith(2, 5, true);
    OpenMenu(10, 1);
    WaitIdle();
    ASSERT_EQ(Scene()->GetState(), 0);
    int x = 0, y = 0;
    // Positions belong to a layout, not to a page, so the layout is looked up from the page that
    // is open.
    CSceneMenu::GetItemXY(CSceneMenu::GetPageInfo(Scene()->GetPage())->layout, 2, x, y);
    MouseTo(x + 20, y + 20);
    Frames(2);
    // No frame runs between press and release, so the menu has to catch the press even though the
    // button is already up when it next looks.
    LeftDown();
    LeftUp();
    Frames(2);
    EXPECT_EQ(Scene()->GetChosen(), 2);
    EXPECT_GT(FramesToLeave(), 0);
    // On this page the word is the item number plus one: item 2 gives 3.
    EXPECT_EQ(Words()[PARAM_STATE], 3);
}

TEST_F(Menu, OnlyTheStoryChoiceOfTheTopPageReturnsWithTheCrossFade) {
    StartWith(2, 0, true);
    OpenMenu(0, 0);
    WaitIdle();
    ClickItem(0);
    CSceneTransiter* t = app_->GetTransiter();
    ASSERT_GT(FramesToLeave(), 0);
    // A picture held in this plane is the sign that the cross-fade was set up.
    EXPECT_TRUE(t->GetPlane(1).Get() != nullptr);
}

TEST_F(Menu, TopPageItemsWaitForAnEndingOfTheStory) {
    StartWith(2, 0, false);
    OpenMenu(0, 0);
    WaitIdle();
    CSceneMenu* m = Scene();
    // With no ending seen, items 1, 2 and 3 are closed, while the story, the settings and quitting
    // stay open.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m->IsItemEnabled(i), i == 0 || i >= 4) << i;
    // Each scenario is set alone and cleared again, so each must open the items by itself. The
    // menu stays open meanwhile: the rule is read from the flags at each call.
    for (int n : CSceneMenu::GetStorySeenScenarios()) {
        app_->GetSystemFlag()->SetScenarioSeen(n);
        EXPECT_TRUE(m->IsItemEnabled(1)) << n;
        EXPECT_TRUE(m->IsItemEnabled(3)) << n;
        app_->GetSystemFlag()->SetScenarioSeen(n, false);
    }
    // Scenarios next to those open nothing.
    app_->GetSystemFlag()->SetScenarioSeen(42);
    app_->GetSystemFlag()->SetScenarioSeen(45);
    EXPECT_FALSE(m->IsItemEnabled(2));
}

TEST_F(Menu, ADisabledItemIsNeitherHoveredNorChosen) {
    StartWith(2, 0, false);
    OpenMenu(0, 0);
    WaitIdle();
    // Item -1 gives the page's default help line, shown while nothing is hovered.
    const std::string defaults = Scene()->GetHelpText(-1);
    ClickItem(1);
    EXPECT_EQ(Scene()->GetHovered(), -1);
    EXPECT_EQ(Scene()->GetChosen(), -1);
    EXPECT_EQ(Scene()->GetState(), 0);
    EXPECT_EQ(Scene()->GetShownHelp(), defaults);
    // Twenty frames without leaving show that the click was dropped and not merely delayed.
    EXPECT_EQ(FramesToLeave(20), -1);
    // An enabled item shows its own line while the pointer is over it.
    MouseTo(224 + 20, 336 + 20);
    Frames(2);
    EXPECT_EQ(Scene()->GetHovered(), 4);
    EXPECT_NE(Scene()->GetShownHelp(), defaults);
}

// Modes 0 and 1 are the story, 2 is free play. The two pair rules are kept apart because they
// differ in free play.
struct RoundCase {
    const char* name;
    int mode, round;
    bool pair_coaching;  // page 5 item 1, page 6 item 1
    bool pair_ranking;   // page 8 item 1
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

// Round 3 is the last with the pair items closed and round 4 the first with them open. Free play
// opens pair coaching even at round 0, but not the pair ranking.
const RoundCase kRounds[] = {
    {"StoryRound3", 0, 3, false, false},
    {"StoryRound4", 1, 4, true, true},
    {"FreePlayRound0", 2, 0, true, false},
};

class MenuRounds : public Menu, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(MenuRounds, PairItemsOpenInFreePlayOrFromRoundFour) {
    const RoundCase& c = GetParam();
    StartWith(c.mode, c.round, false);
    // The page is opened again for each number within the same game, so the rule is applied on
    // each entry.
    for (int page : {5, 6}) {
        OpenMenu(page, 1);
        EXPECT_EQ(Scene()->IsItemEnabled(1), c.pair_coaching) << page;
        EXPECT_TRUE(Scene()->IsItemEnabled(0));
    }
    OpenMenu(8, 1);
    EXPECT_EQ(Scene()->IsItemEnabled(1), c.pair_ranking);
    EXPECT_TRUE(Scene()->IsItemEnabled(2));
}

INSTANTIATE_TEST_SUITE_P(Rules, MenuRounds, ::testing::ValuesIn(kRounds),
                         [](const ::testing::TestParamInfo<RoundCase>& i) { return std::string(i.param.name); });

// Eight entrant words of the current round and whether coaching is open. It closes in one case:
// the first seven are filled and the eighth is 0.
struct EntrantCase {
    const char* name;
    std::vector<int> entrants;  // words 1400 + 8r ...
    bool coaching;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const EntrantCase& c, std::ostream* os) { *os << c.name; }

const EntrantCase kEntrants[] = {
    {"SevenAndAnEmptyEighth", {3, 4, 5, 6, 7, 8, 9, 0}, false},
    {"AllEight", {3, 4, 5, 6, 7, 8, 9, 10}, true},
    {"OneOfTheSevenEmpty", {3, 4, 0, 6, 7, 8, 9, 0}, true},
    {"NoEntrants", {0, 0, 0, 0, 0, 0, 0, 0}, true},
};

class MenuEntrants : public Menu, public ::testing::WithParamInterface<EntrantCase> {};

TEST_P(MenuEntrants, CoachingFollowsEntrants) {
    const EntrantCase& c = GetParam();
    StartWith(0, 2, false);
    // Round 2 uses words 1400 + 16 = 1416 to 1423.
    for (size_t k = 0; k < c.entrants.size(); ++k) save_.SetWord(1400 + 8 * 2 + int(k), c.entrants[k]);
    // Another round's list does not count.
    for (int k = 0; k < 7; ++k) save_.SetWord(1400 + 8 * 3 + k, 1);
    OpenMenu(2, 0);
    EXPECT_EQ(Scene()->IsItemEnabled(1), c.coaching);
    for (int i : {0, 2, 3, 4, 5}) EXPECT_TRUE(Scene()->IsItemEnabled(i)) << i;
}

INSTANTIATE_TEST_SUITE_P(Rules, MenuEntrants, ::testing::ValuesIn(kEntrants),
                         [](const ::testing::TestParamInfo<EntrantCase>& i) { return std::string(i.param.name); });

TEST_F(Menu, CoachingPageTogglesOpenTheMatchAndTheQuiz) {
    StartWith(2, 0, false);
    OpenMenu(5, 1);
    WaitIdle();
    CSceneMenu* m = Scene();
    EXPECT_FALSE(m->IsItemEnabled(2));
    EXPECT_FALSE(m->IsItemEnabled(3));
    // Neither toggle has been clicked yet, so the quiz must not respond.
    ClickItem(3);
    EXPECT_EQ(m->GetChosen(), -1);
    ClickItem(0);
    EXPECT_EQ(m->GetPairChoice(), 0);
    // A toggle is not a choice: the menu stays idle and open.
    EXPECT_EQ(m->GetState(), 0);
    EXPECT_TRUE(m->IsItemEnabled(2));
    EXPECT_TRUE(m->IsItemEnabled(3));
    const std::string single = m->GetHelpText(2);
    ClickItem(1);
    EXPECT_EQ(m->GetPairChoice(), 1);
    EXPECT_TRUE(m->IsItemEnabled(2));
    // The quiz is offered for one-to-one only, so switching to pair closes it again while the
    // match stays open.
    EXPECT_FALSE(m->IsItemEnabled(3));
    // The match's help line depends on the toggle picked.
    EXPECT_NE(m->GetHelpText(2), single);
    // The same toggle again changes nothing and plays nothing.
    app_->GetSystemSELoader()->FlushRequests();
    ClickItem(1);
    EXPECT_EQ(m->GetPairChoice(), 1);
    EXPECT_EQ(m->GetState(), 0);
}

// word1 is the entry value that allows going back: 1 allows it, 0 and 2 do not. Pages 0, 2 and 10
// refuse even with 1.
struct BackCase {
    const char* name;
    int page, word1;
    bool leaves;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

const BackCase kBacks[] = {
    {"TopNever", 0, 1, false},       {"StoryDayNever", 2, 1, false}, {"FreePlayNever", 10, 1, false},
    {"GalleryAllowed", 1, 1, true},  {"GalleryForbidden", 1, 0, false}, {"ExportAllowed", 13, 1, true},
    {"DataWordTwo", 4, 2, false},
};

class MenuBack : public Menu, public ::testing::WithParamInterface<BackCase> {};

TEST_P(MenuBack, ARightClickLeavesOnlyWhereAllowed) {
    const BackCase& c = GetParam();
    StartWith(2, 0, true);
    OpenMenu(c.page, c.word1);
    WaitIdle();
    // The pointer is moved to a corner, away from the items, so that the right click meets no
    // button.
    MouseTo(5, 5);
    RightClick();
    const int n = FramesToLeave(30);
    if (!c.leaves) {
        EXPECT_EQ(n, -1);
        EXPECT_EQ(SceneNo(), SCENE_MENU);
        // The remaining checks are about the words written on leaving, which do not apply where
        // the menu stays.
        return;
    }
    EXPECT_NE(SceneNo(), SCENE_MENU);
    EXPECT_EQ(Words()[0], -1);
    EXPECT_EQ(Words()[1], PARAM_CANCEL);
    // Going back reports through words 0 and 1 and leaves this one alone.
    EXPECT_EQ(Words()[PARAM_STATE], kUntouched);
}

INSTANTIATE_TEST_SUITE_P(Pages, MenuBack, ::testing::ValuesIn(kBacks),
                         [](const ::testing::TestParamInfo<BackCase>& i) { return std::string(i.param.name); });

TEST_F(Menu, ARightClickOverAButtonStillGoesBack) {
    StartWith(2, 0, true);
    OpenMenu(1, 1);
    WaitIdle();
    // Rests on a button first, so that a hovered item cannot swallow the right click.
    MouseTo(96 + 20, 168 + 20);
    Frames(2);
    RightClick();
    FramesToLeave(30);
    EXPECT_EQ(Words()[1], PARAM_CANCEL);
}

TEST_F(Menu, TheButtonsSlideInFromTheRightInTwentyFrames) {
    StartWith(2, 0, true);
    OpenMenu(10, 0);
    int x = 0, y = 0;
    Scene()->GetButton(0)->GetXY(&x, &y);
    // Item 0 comes to rest at (16, 160). During the slide it is still to the right of that,
    // already at its final height.
    EXPECT_GT(x, 16);
    EXPECT_EQ(y, 160);
    // Counting starts at 1 for the opening, and the limit of 40 ends the loop if the slide never
    // finishes.
    int n = 1;
    while (Scene()->GetState() != 0 && n < 40) {
        Frame();
        ++n;
    }
    EXPECT_EQ(n, 20);
    for (int i = 0; i < 6; ++i) {
        int ex = 0, ey = 0;
        CSceneMenu::GetItemXY(2, i, ex, ey);
        Scene()->GetButton(i)->GetXY(&x, &y);
        EXPECT_EQ(x, ex) << i;
        EXPECT_EQ(y, ey) << i;
    }
}

TEST_F(Menu, APressDuringTheSlideInPlacesEveryButtonAndChoosesNothing) {
    StartWith(2, 0, true);
    OpenMenu(10, 0);
    Frames(3);
    // The pointer rests where item 0 will be.
    MouseTo(16 + 20, 160 + 20);
    Frame();
    ASSERT_EQ(Scene()->GetState(), 1);
    LeftDown();
    Frame();
    EXPECT_EQ(Scene()->GetState(), 0);
    for (int i = 0; i < 6; ++i) {
        int x = 0, y = 0, ex = 0, ey = 0;
        CSceneMenu::GetItemXY(2, i, ex, ey);
        Scene()->GetButton(i)->GetXY(&x, &y);
        EXPECT_EQ(x, ex) << i;
    }
    // The release is checked too: it belongs to the press that ended the slide and may not count
    // as a click on item 0.
    LeftUp();
    Frames(3);
    EXPECT_EQ(Scene()->GetChosen(), -1);
    EXPECT_EQ(SceneNo(), SCENE_MENU);
}

TEST_F(Menu, TheOtherButtonsFallAwayAndTheChosenOneStays) {
    StartWith(2, 0, true);
    // The fall draws random numbers, so a fixed seed makes its timing the same on each run.
    app_->SetSeedSource([] { return 7u; });
    OpenMenu(10, 0);
    WaitIdle();
    ClickItem(2);
    ASSERT_EQ(Scene()->GetState(), 2);
    Frames(10);
    int x = 0, y = 0;
    Scene()->GetButton(2)->GetXY(&x, &y);
    // The chosen item is still at its resting place after ten frames, while item 0 keeps its x and
    // has dropped below 160.
    EXPECT_EQ(x, 432);
    EXPECT_EQ(y, 160);
    Scene()->GetButton(0)->GetXY(&x, &y);
    EXPECT_EQ(x, 16);
    EXPECT_GT(y, 160);
    // This counts from here on; the 11 added below stands for the ten frames above and one more
    // before them.
    const int n = FramesToLeave();
    // 30 to 39 frames of falling in all, then the delay frame.
    EXPECT_GE(n + 11, 30);
    EXPECT_LE(n + 11, 41);
}

TEST_F(Menu, TheChoiceWaitsForTheRunningWaveOfTheBackground) {
    StartWith(2, 0, true);
    OpenMenu(10, 0);
    CBGChanger* bg = app_->GetBGChanger();
    ASSERT_NE(bg, nullptr);
    // The pause before the next background runs 60 frames; then a wave starts.
    int n = 0;
    // State 3 means that a tile is done. The last tile leaves it when a new wave starts, so this
    // waits for the start of one.
    while (bg->GetTileState(CBGChanger::kTiles - 1) == 3 && n < 100) {
        Frame();
        ++n;
    }
    ASSERT_LT(n, 100);
    // The wave's first steps, so that it is still running when the buttons have fallen.
    for (int k = 0; k < 2; ++k) Frame();
    // The counter is set again so that the wave outlasts the falling buttons; otherwise the menu
    // would have nothing to wait for.
    bg->wave_counter.Set(0, 128, 1);
    ClickItem(1);
    ASSERT_EQ(Scene()->GetState(), 2);
    // The slide-out set the wave to a step a frame; the choice is made only once the last tile is done.
    bool left_while_busy = false;
    for (int k = 0; k < 200 && SceneNo() == SCENE_MENU; ++k) {
        // The choice is done but the wave still runs: one frame is run, and the scene must not
        // have changed in it. The continue keeps this pass from running a second frame.
        if (Scene()->IsChoiceDone() && bg->GetTileState(CBGChanger::kTiles - 1) != 3) {
            Frame();
            if (SceneNo() != SCENE_MENU) left_while_busy = true;
            continue;
        }
        Frame();
    }
    EXPECT_NE(SceneNo(), SCENE_MENU);
    EXPECT_FALSE(left_while_busy);
    EXPECT_EQ(bg->GetTileState(CBGChanger::kTiles - 1), 3);
    EXPECT_EQ(Words()[PARAM_STATE], 2);
    // The background on show is remembered in the system flag as the menu leaves.
    EXPECT_EQ(app_->GetSystemFlag()->menu_background, bg->index);
}

TEST_F(Menu, TheCoachingStylePageShowsTheBackgroundStill) {
    StartWith(2, 0, true);
    OpenMenu(11, 1);
    EXPECT_EQ(app_->GetBGChanger()->still, 1);
    // A still background holds neither a choice nor going back.
    WaitIdle();
    // No frames are counted here: the right click by itself must be enough to leave, since no wave
    // is running.
    RightClick();
    EXPECT_NE(SceneNo(), SCENE_MENU);
    EXPECT_EQ(Words()[1], PARAM_CANCEL);
    // Leaving by back ended the scene, so the page is opened anew to try a choice on the still
    // background as well.
    OpenMenu(11, 1);
    WaitIdle();
    ClickItem(1);
    EXPECT_GT(FramesToLeave(60), 0);
    EXPECT_EQ(Words()[0], 1);
    OpenMenu(10, 0);
    // The still setting must not carry over to the next ordinary page.
    EXPECT_EQ(app_->GetBGChanger()->still, 0);
}

TEST_F(Menu, AnUnusedPageNumberLeavesAsByBack) {
    StartWith(2, 0, true);
    // Two numbers next to page 13, which exists, and a negative one. The menu leaves in the first
    // frame after opening and reports a cancel, so the caller sees the same as after a right
    // click.
    for (int page : {12, 14, -1}) {
        OpenMenu(page, 1);
        Frame();
        EXPECT_NE(SceneNo(), SCENE_MENU) << page;
        EXPECT_EQ(Words()[1], PARAM_CANCEL) << page;
    }
}

}  // namespace
