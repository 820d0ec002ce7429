// The mode menu: the child scenes each mode leads to, the ways back by cancel, the story's colour
// choice that only takes the two variants, the free-play hero name and the background groups.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/game_flag.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "game/tour_flag.h"
#include "scenes/story/admin_menu.h"
#include "tests/scenes/story/menu_harness.h"

namespace {

using WordList = std::vector<std::pair<int, int>>;

// Drives the mode menu without clicks: a test writes the words a child scene would leave, ends
// that child, and looks at which child the mode menu starts next.
class AdminMenu : public MenuFrames {
protected:
    void SetUp() override {
        MenuFrames::SetUp();
        PutMenuPictures();
        // The colour choice stays open until the test answers for it.
        Put("kelo/interface/save/COLOR_SELECT.txt", "a\r\nb\r\n");
    }
    void Open() {
        Start();
        app_->GetSceneControl()->JumpScene(SCENE_ADMINMENU);
        Frame();
        // A failed ASSERT in a helper leaves only the helper, and the test body goes on after it.
        // That is why the accessors below cope with a missing mode menu where they can.
        ASSERT_EQ(SceneNo(), SCENE_ADMINMENU);
    }
    // Null once the top level has moved on to another scene, for instance to the story or
    // free-play administrator.
    CSceneAdminMenu* Admin() {
        return dynamic_cast<CSceneAdminMenu*>(app_->GetSceneControl()->GetScene().Get());
    }
    CSceneControl* Child() { return Admin() ? Admin()->GetChildControl() : nullptr; }
    // -2 means that no mode menu is at the top, so a comparison with an expected scene fails
    // instead of reading through a null pointer.
    int ChildNo() { return Child() ? Child()->GetSceneNo() : -2; }
    int32_t* ChildWords() { return Child()->GetSceneParam(); }
    // The child scene returns with these words; one frame.
    void ChildReturns(const WordList& words) {
        // The words go in before the child ends, since the mode menu reads them afterwards. Words
        // not listed keep what they held, which the colour-choice test depends on.
        for (const auto& [w, v] : words) ChildWords()[w] = v;
        Child()->ReturnScene();
        Frame();
    }
    // Expects the child to be the menu at this page with word 1.
    void ExpectMenuPage(int page, int word1) {
        ASSERT_EQ(ChildNo(), SCENE_MENU);
        CSceneMenu* m = dynamic_cast<CSceneMenu*>(Child()->GetScene().Get());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetPage(), page);
        // Going back needs word 1 set and a page other than 0; page 0 is expected to refuse it
        // whatever word 1 says.
        EXPECT_EQ(m->IsBackAllowed(), word1 == 1 && page != 0);
    }
};

TEST_F(AdminMenu, StartsTheTopMenuInFreePlayModeWithTheUnlocksAsCurrentFlags) {
    Open();
    ExpectMenuPage(MENUPAGE_TOP, 0);
    EXPECT_EQ(app_->GetSystemFlag()->GetGameMode(), 2);
    // Compares addresses: the current flags must be the mode menu's own unlock object, not a copy,
    // so that an unlock made through either is seen by both.
    EXPECT_EQ(app_->GetCurrentFlag(), Admin()->GetTourFlag());
    ASSERT_NE(app_->GetCharaStatusManager().Get(), nullptr);
    EXPECT_EQ(app_->GetCharaStatusManager()->GetMode(), 2);
}

struct ModeCase {
    const char* name;
    int mode;
    int child;        // the child scene the mode leads to
    int word0;        // its word 0 (-1 unchecked)
    bool back_to_top; // the top menu again once the child returns
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// Free play has no row because it replaces the mode menu at the top level instead of starting a
// child; it has its own test.
const ModeCase kModes[] = {
    {"Story", MODE_STORY, SCENE_MENU, MENUPAGE_SCENARIO, false},
    {"NextWork", MODE_JIKAI, SCENE_JIKAI, -1, true},
    {"Gallery", MODE_GALLERY, SCENE_MENU, MENUPAGE_GALLERY, false},
    {"Settings", MODE_SYSCONFIG, SCENE_SYSCONFIG, -1, true},
    {"Quit", MODE_QUIT, SCENE_YESNO, 1, true},
};

class AdminModes : public AdminMenu, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AdminModes, EachModeLeadsToItsChild) {
    const ModeCase& c = GetParam();
    Open();
    ChildReturns({{PARAM_STATE, c.mode}});
    ASSERT_EQ(ChildNo(), c.child);
    if (c.word0 >= 0) {
        EXPECT_EQ(ChildWords()[0], c.word0);
    }
    // Story and gallery open a further menu page, whose ways back are tested separately. The
    // others must come straight back to the top menu.
    if (!c.back_to_top) return;
    // Not now: the quit question answered no.
    ChildReturns({{0, 0}});
    ExpectMenuPage(MENUPAGE_TOP, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, AdminModes, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.name); });

TEST_F(AdminMenu, AYesToTheQuitQuestionEndsTheProgram) {
    std::vector<std::string> failures;
    int last_frame = -1;
    // Quitting can only be seen in the real main loop, so the steps hang on frame numbers: the
    // jump in frame 1, the quit choice in frame 3, the yes in frame 5. Problems are collected and
    // the window closed, so that a wrong child ends the loop early.
    const int r = RunGame([&](CApp& app, int frame) {
        CSceneControl* top = app.GetSceneControl();
        last_frame = frame;
        auto* admin = dynamic_cast<CSceneAdminMenu*>(top->GetScene().Get());
        CSceneControl* child = admin ? admin->GetChildControl() : nullptr;
        if (frame == 1) top->JumpScene(SCENE_ADMINMENU);
        if (frame == 3 || frame == 5) {
            const int want = frame == 3 ? SCENE_MENU : SCENE_YESNO;
            if (!child || child->GetSceneNo() != want) {
                failures.push_back("child " + std::to_string(want) + " not current at frame " + std::to_string(frame));
                app.GetAppWindow()->Close();
                return;
            }
            // The top menu chose quit; the question is answered yes.
            child->GetSceneParam()[frame == 3 ? 10 : 0] = frame == 3 ? MODE_QUIT : 1;
            child->ReturnScene();
        }
        // Stops a run in which the yes had no effect. Such a run gets past frame 60 and then fails
        // the limit of 10 below, even if the loop returns 0.
        if (frame > 60) app.GetAppWindow()->Close();
    });
    EXPECT_EQ(r, 0);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_LT(last_frame, 10);
}

TEST_F(AdminMenu, FreePlayJumpsTheTopLevelToTheFreePlayAdministrator) {
    Open();
    ChildReturns({{PARAM_STATE, MODE_FREEPLAY}});
    EXPECT_EQ(SceneNo(), SCENE_ADMINTOUR);
}

// Follows the whole chain: scenario page answered 1, colour choice started with words 2, 1, 1 and
// answered 1, which becomes the game mode, then name entry, then the story with word 0 at 0 for a
// new game.
TEST_F(AdminMenu, ANewStoryRunsColourChoiceAndNameEntryThenStartsTheStory) {
    Open();
    ChildReturns({{PARAM_STATE, MODE_STORY}});
    ExpectMenuPage(MENUPAGE_SCENARIO, 1);
    ChildReturns({{0, 1}});
    ASSERT_EQ(ChildNo(), SCENE_SAVE);
    EXPECT_EQ(ChildWords()[0], 2);
    EXPECT_EQ(ChildWords()[1], 1);
    EXPECT_EQ(ChildWords()[2], 1);
    ChildReturns({{0, 1}});
    EXPECT_EQ(app_->GetSystemFlag()->GetGameMode(), 1);
    ASSERT_EQ(ChildNo(), SCENE_NAME);
    ChildReturns({});
    EXPECT_EQ(SceneNo(), SCENE_ADMINSCN);
    EXPECT_EQ(Words()[0], 0);
}

TEST_F(AdminMenu, AColourChoiceThatAnsweredNothingAsksAgain) {
    Open();
    ChildReturns({{PARAM_STATE, MODE_STORY}});
    ChildReturns({{0, 1}});
    ASSERT_EQ(ChildNo(), SCENE_SAVE);
    // The screen returned without writing: word 0 still holds the colour-choice mode 2.
    ChildReturns({});
    ExpectMenuPage(MENUPAGE_SCENARIO, 1);
    // 2 is the free-play mode set when the mode menu opened; the unanswered choice must leave it
    // so.
    EXPECT_EQ(app_->GetSystemFlag()->GetGameMode(), 2);
}

struct LoadCase {
    const char* name;
    int slot;
    // The story's start word is the slot plus 2, as 0 already means a new game: slot 0 gives 2,
    // slot 19 gives 21.
    int admin_word0;  // -1: back to the scenario page
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

const LoadCase kLoads[] = {{"SlotZero", 0, 2}, {"SlotNineteen", 19, 21}, {"Cancelled", -1, -1}};

class AdminLoads : public AdminMenu, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdminLoads, ASavedStoryContinuesFromItsSlot) {
    const LoadCase& c = GetParam();
    // The slot's file is written before the menu opens, so that the story has something to load.
    // The cancelled case needs none.
    if (c.slot >= 0) {
        CGameFlag save;
        save.SetWord(CGameFlag::kMonthWord, 4);
        save.SetWord(CGameFlag::kDayWord, 12);
        save.SetSlot(c.slot);
        ASSERT_EQ(save.SaveSlot(), 0);
    }
    Open();
    ChildReturns({{PARAM_STATE, MODE_STORY}});
    ChildReturns({{0, 2}});
    ASSERT_EQ(ChildNo(), SCENE_DATA);
    EXPECT_EQ(ChildWords()[0], 1);
    // The cancelled case is told by slot -1 in word 0 alone, since word 1 is 0 here and does not
    // carry PARAM_CANCEL.
    ChildReturns({{0, c.slot}, {1, 0}});
    if (c.admin_word0 < 0) {
        ExpectMenuPage(MENUPAGE_SCENARIO, 1);
        return;
    }
    EXPECT_EQ(SceneNo(), SCENE_ADMINSCN);
    EXPECT_EQ(Words()[0], c.admin_word0);
}

INSTANTIATE_TEST_SUITE_P(Slots, AdminLoads, ::testing::ValuesIn(kLoads),
                         [](const ::testing::TestParamInfo<LoadCase>& i) { return std::string(i.param.name); });

TEST_F(AdminMenu, CancelsStepBackToTheStoryPageAndThenToTheTopMenu) {
    Open();
    ChildReturns({{PARAM_STATE, MODE_STORY}});
    // Right click in the colour choice: the story page again.
    ChildReturns({{0, 1}});
    ChildReturns({{1, PARAM_CANCEL}});
    ExpectMenuPage(MENUPAGE_SCENARIO, 1);
    // Right click on the story page: the top menu.
    ChildReturns({{0, -1}, {1, PARAM_CANCEL}});
    ExpectMenuPage(MENUPAGE_TOP, 0);
    EXPECT_EQ(ChildWords()[PARAM_STATE], 10);
}

TEST_F(AdminMenu, AGalleryReturnsToTheGalleryPageAndItsCancelToTheTopMenu) {
    Open();
    ChildReturns({{PARAM_STATE, MODE_GALLERY}});
    ExpectMenuPage(MENUPAGE_GALLERY, 1);
    ChildReturns({{0, 0}});
    ASSERT_EQ(ChildNo(), SCENE_CGMODE);
    // The gallery left by a click on its placeholder.
    ChildReturns({{1, PARAM_CANCEL}});
    ExpectMenuPage(MENUPAGE_GALLERY, 1);
    // Word 1 is written as 0 because PARAM_CANCEL there would count as leaving the page, whatever
    // word 0 chose.
    ChildReturns({{0, 1}, {1, 0}});
    ASSERT_EQ(ChildNo(), SCENE_BGMMODE);
    // The music screen returns with no words at all and still leads to the gallery page, so the
    // way back does not hang on a cancel.
    ChildReturns({});
    ExpectMenuPage(MENUPAGE_GALLERY, 1);
    ChildReturns({{0, -1}, {1, PARAM_CANCEL}});
    ExpectMenuPage(MENUPAGE_TOP, 0);
}

// The name must reach three places: the kept name with its code in word 23, the current name in
// the system flags, and the character manager.
TEST_F(AdminMenu, FreePlayTakesTheDefaultHeroNameWhenNoneIsKept) {
    Open();
    CSystemFlag* sys = app_->GetSystemFlag();
    EXPECT_EQ(sys->GetLastHeroName(), CCharaManager::kDefaultHeroName);
    EXPECT_EQ(sys->GetWord(23), 1);
    EXPECT_EQ(sys->hero_name, CCharaManager::kDefaultHeroName);
    EXPECT_EQ(sys->name_code, 1);
    smart_ptr<CCharaManager> chara = app_->GetCharaManager();
    ASSERT_NE(chara.Get(), nullptr);
    EXPECT_EQ(chara->GetHeroName(), CCharaManager::kDefaultHeroName);
    EXPECT_EQ(chara->GetNameCode(), 1);
}

TEST_F(AdminMenu, AKeptHeroNameAndItsCodeStay) {
    Start();
    // The kept name has to be in place before the jump, because the mode menu reads it on entry.
    // Open would start and jump in one go, so the steps are written out.
    app_->GetSystemFlag()->SetLastHeroName("\x82\xA0\x82\xA2");
    app_->GetSystemFlag()->SetWord(23, 4);
    app_->GetSceneControl()->JumpScene(SCENE_ADMINMENU);
    Frame();
    EXPECT_EQ(app_->GetSystemFlag()->hero_name, "\x82\xA0\x82\xA2");
    smart_ptr<CCharaManager> chara = app_->GetCharaManager();
    ASSERT_NE(chara.Get(), nullptr);
    EXPECT_EQ(chara->GetNameCode(), 4);
}

struct GroupCase {
    const char* name;
    std::vector<int> unlocked;
    // Compared as a vector, so the order counts as well as the contents.
    std::vector<int> groups;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

// Groups 0 and 1 are always expected. Characters 5-10 add group 3, 11-16 group 2 and 17-22 group
// 4, in the order of those ranges, hence 3 before 2 in the last but one row. 4 and 23 lie just
// outside the ranges and add nothing.
const GroupCase kGroups[] = {
    {"None", {}, {0, 1}},
    {"FiveToTen", {5}, {0, 1, 3}},
    {"ElevenToSixteen", {16}, {0, 1, 2}},
    {"SeventeenToTwentyTwo", {22}, {0, 1, 4}},
    {"All", {10, 11, 17}, {0, 1, 3, 2, 4}},
    {"OthersCountNot", {4, 23, 30}, {0, 1}},
};

// Needs no application, as the function works from the flags alone.
class AdminGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(AdminGroups, BackgroundGroupsFollowTheUnlocks) {
    CGameFlagBase unlocks(CTourFlag::kWords);
    for (int c : GetParam().unlocked) unlocks.SetWord(c, 1);
    EXPECT_EQ(FreePlayBackgroundGroups(unlocks), GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(Unlocks, AdminGroups, ::testing::ValuesIn(kGroups),
                         [](const ::testing::TestParamInfo<GroupCase>& i) { return std::string(i.param.name); });

TEST_F(AdminMenu, TheUnlockFileIsSavedWhenTheModeMenuEnds) {
    Open();
    Admin()->GetTourFlag()->Unlock(7);
    ChildReturns({{PARAM_STATE, MODE_FREEPLAY}});
    EXPECT_EQ(SceneNo(), SCENE_ADMINTOUR);
    // The file holds four-byte words indexed by character, so character 7 is at byte 28. It is
    // read only after the mode menu has given way to free play.
    EXPECT_EQ(FlagTree::WordAt(Bytes(CTourFlag::kFileName), 7 * 4), 1);
}

}  // namespace
