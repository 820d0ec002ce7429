// Every scene not built yet, reached from each caller that requests it: a click on its placeholder
// answers as the scene left without a choice, and the caller leaves for its menu or goes on, never
// opening the same screen again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/scene_factory.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "scenes/story/admin_menu.h"
#include "scenes/story/admin_tour.h"
#include "scenes/story/game_scenes.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_placeholder.h"
#include "scenes/training/select_chara.h"
#include "tests/scenes/story/tour_harness.h"

namespace {

struct WalkCase {
    const char* name;
    int caller;                  // the administrator opened at the top
    std::vector<WordList> path;  // the answers of the children before the placeholder, in order
    int child;                   // the caller's child when the placeholder shows (itself, or its caller)
    int placeholder;
    int top;                     // after the click: the top scene,
    int next;                    // its child (-1 none),
    int page;                    // and the child menu's page (-1 not a menu)
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

const WordList kChosen = {{1, 0}};
const WordList kDone = {};

const WalkCase kWalks[] = {
    // The mode menu.
    {"NewStoryColour", SCENE_ADMINMENU, {{{PARAM_STATE, MODE_STORY}}, {{0, 1}, {1, 0}}}, SCENE_SAVE, SCENE_SAVE,
     SCENE_ADMINMENU, SCENE_MENU, MENUPAGE_SCENARIO},
    {"LoadSlots", SCENE_ADMINMENU, {{{PARAM_STATE, MODE_STORY}}, {{0, 2}, {1, 0}}}, SCENE_DATA, SCENE_DATA, SCENE_ADMINMENU,
     SCENE_MENU, MENUPAGE_SCENARIO},
    {"StoryBackToTheTitle", SCENE_ADMINMENU, {{{PARAM_STATE, MODE_STORY}}, {{0, 1}, {1, 0}}, {{0, 0}, {1, 0}}, kDone}, -1,
     SCENE_ADMINSCN, SCENE_TITLE, -1, -1},
    {"NextWork", SCENE_ADMINMENU, {{{PARAM_STATE, MODE_JIKAI}}}, SCENE_JIKAI, SCENE_JIKAI, SCENE_ADMINMENU, SCENE_MENU,
     MENUPAGE_TOP},
    {"Settings", SCENE_ADMINMENU, {{{PARAM_STATE, MODE_SYSCONFIG}}}, SCENE_SYSCONFIG, SCENE_SYSCONFIG, SCENE_ADMINMENU,
     SCENE_MENU, MENUPAGE_TOP},
    {"PictureGallery", SCENE_ADMINMENU, {{{PARAM_STATE, MODE_GALLERY}}, {{0, 0}, {1, 0}}}, SCENE_CGMODE, SCENE_CGMODE,
     SCENE_ADMINMENU, SCENE_MENU, MENUPAGE_GALLERY},
    {"MusicGallery", SCENE_ADMINMENU, {{{PARAM_STATE, MODE_GALLERY}}, {{0, 1}, {1, 0}}}, SCENE_BGMMODE, SCENE_BGMMODE,
     SCENE_ADMINMENU, SCENE_MENU, MENUPAGE_GALLERY},
    // Free play.
    {"QuizLevel", SCENE_ADMINTOUR, {{{PARAM_STATE, FREE_LESSONS}}, {{0, 1}, {1, 0}}, kChosen, kChosen},
     SCENE_GAKUSIDOUSELECT, SCENE_GAKUSIDOUSELECT, SCENE_ADMINTOUR, SCENE_MENU, MENUPAGE_COACHING},
    {"Quiz", SCENE_ADMINTOUR, {{{PARAM_STATE, FREE_LESSONS}}, {{0, 1}, {1, 0}}, kChosen, kChosen, {{0, 1}, {1, 0}}},
     SCENE_GAKUSIDOU, SCENE_GAKUSIDOU, SCENE_ADMINTOUR, SCENE_MENU, MENUPAGE_COACHING},
    {"QuizResultGoesOn", SCENE_ADMINTOUR,
     {{{PARAM_STATE, FREE_LESSONS}}, {{0, 1}, {1, 0}}, kChosen, kChosen, {{0, 1}, {1, 0}}, {{0, 7}, {1, 1}}},
     SCENE_GAKUSIDOURESULT, SCENE_GAKUSIDOURESULT, SCENE_ADMINTOUR, SCENE_MENU, MENUPAGE_FREEPLAY},
    {"CoachingResultGoesOn", SCENE_ADMINTOUR,
     {{{PARAM_STATE, FREE_LESSONS}}, {{0, 0}, {1, 0}}, kChosen, kChosen, {{0, 0}, {1, 0}}, kDone}, SCENE_SIDOURESULT,
     SCENE_SIDOURESULT, SCENE_ADMINTOUR, SCENE_MENU, MENUPAGE_FREEPLAY},
    {"PairCoachingResultGoesOn", SCENE_ADMINTOUR,
     {{{PARAM_STATE, FREE_LESSONS}}, {{0, 0}, {1, 1}}, kChosen, kChosen, {{0, 0}, {1, 0}}, kDone}, SCENE_SIDOUPAIRRESULT,
     SCENE_SIDOUPAIRRESULT, SCENE_ADMINTOUR, SCENE_MENU, MENUPAGE_FREEPLAY},
    {"Statistics", SCENE_ADMINTOUR, {{{PARAM_STATE, FREE_DATA}}, {{0, 0}, {1, 0}}}, SCENE_PERSONALDATA, SCENE_PERSONALDATA,
     SCENE_ADMINTOUR, SCENE_MENU, MENUPAGE_DATA},
    {"StatusPages", SCENE_ADMINTOUR, {{{PARAM_STATE, FREE_DATA}}, {{0, 3}, {1, 0}}}, SCENE_STATUS, SCENE_STATUS,
     SCENE_ADMINTOUR, SCENE_MENU, MENUPAGE_DATA},
    {"ReplaySlots", SCENE_ADMINTOUR, {{{PARAM_STATE, FREE_REPLAY}}}, SCENE_REPLAY, SCENE_DATA, SCENE_ADMINTOUR, SCENE_MENU,
     MENUPAGE_FREEPLAY},
};

// Shows the placeholder for a screen even once the screen is built, so that each caller keeps
// being walked with the answer of a screen left without a choice (the fixture's tear-down
// registers the game's scenes again).
void UsePlaceholderFor(int id) {
    CMySceneFactory::SetCreator(id, [](int n) -> CBaseScene* { return new CScenePlaceholder(n); });
}

class PlaceholderFlow : public Tour {
protected:
    CSceneAdminBase* Base() { return dynamic_cast<CSceneAdminBase*>(app_->GetSceneControl()->GetScene().Get()); }
    CSceneControl* Child() { return Base() ? Base()->GetChildControl() : nullptr; }
    int ChildScene() { return Child() && !Child()->IsEmpty() ? Child()->GetSceneNo() : -1; }
    void Answer(const WordList& words) {
        for (const auto& [w, v] : words) Child()->GetSceneParam()[w] = v;
        Child()->ReturnScene();
        Frame();
    }
};

class PlaceholderWalk : public PlaceholderFlow, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(PlaceholderWalk, TheCallerLeavesOrGoesOn) {
    const WalkCase& c = GetParam();
    UsePlaceholderFor(c.placeholder);
    Start();
    CSystemFlag* sys = app_->GetSystemFlag();
    app_->GetSceneControl()->JumpScene(c.caller);
    Frame();
    for (int k = 0; k < 3; ++k) {
        sys->seats[k].used = 1;
        sys->seats[k].chara = 5 + k;
        sys->seats[k].variant = 0;
    }
    for (const WordList& answer : c.path) {
        ASSERT_NE(Child(), nullptr);
        Answer(answer);
    }
    if (c.child >= 0) {
        ASSERT_EQ(ChildScene(), c.child);
    } else {
        ASSERT_EQ(SceneNo(), c.placeholder);
    }
    // Past the input guard of its start.
    Frames(3);
    Click();
    bool match_again = false;
    for (int n = 0; n < 6; ++n) {
        Frame();
        if (ChildScene() == SCENE_TAIKYOKU || (c.child >= 0 && ChildScene() == c.child)) match_again = true;
    }
    EXPECT_FALSE(match_again) << "the caller opened the screen again or started a match";
    EXPECT_EQ(SceneNo(), c.top);
    if (c.next < 0) return;
    ASSERT_EQ(ChildScene(), c.next);
    if (c.page >= 0) {
        CSceneMenu* menu = dynamic_cast<CSceneMenu*>(Child()->GetScene().Get());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetPage(), c.page);
    }
}

INSTANTIATE_TEST_SUITE_P(Callers, PlaceholderWalk, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<WalkCase>& i) { return std::string(i.param.name); });

struct ToolCase {
    const char* name;
    int tool;
    int screen;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

const ToolCase kTools[] = {
    {"Trust", CSceneSelectChara::kToolTrust, SCENE_SINRAI},
    {"Statistics", CSceneSelectChara::kToolData, SCENE_PERSONALDATA},
};

class SelectionTools : public PlaceholderFlow, public ::testing::WithParamInterface<ToolCase> {};

// The character selection of a free match fast-calls the screen over itself; the click brings back
// the same selection with its place kept.
TEST_P(SelectionTools, TheSelectionComesBack) {
    const ToolCase& c = GetParam();
    UsePlaceholderFor(c.screen);
    Start();
    app_->GetSceneControl()->JumpScene(SCENE_ADMINTOUR);
    Frame();
    Answer({{PARAM_STATE, FREE_MATCH}});
    Answer({{0, 0}, {1, 0}});
    ASSERT_EQ(ChildScene(), SCENE_SELECTCHARA);
    CSceneSelectChara* select = dynamic_cast<CSceneSelectChara*>(Child()->GetScene().Get());
    ASSERT_NE(select, nullptr);
    bool placed = false;
    for (size_t p = 0; p < select->GetPages().size() && !placed; ++p)
        for (size_t i = 0; i < select->GetPages()[p].size() && !placed; ++i)
            if (select->GetPages()[p][i] == 5) {
                select->SetCarousel(int(p), int(i));
                placed = select->PlaceCurrent();
            }
    ASSERT_TRUE(placed);
    ASSERT_TRUE(select->ClickTool(c.tool));
    ASSERT_TRUE(select->ClickPlace(0));
    // After the leaving transition.
    Frames(20);
    ASSERT_EQ(ChildScene(), c.screen);
    Click();
    Frames(3);
    ASSERT_EQ(ChildScene(), SCENE_SELECTCHARA);
    EXPECT_EQ(Child()->GetScene().Get(), select);
    EXPECT_TRUE(select->GetPlace(0).used);
}

INSTANTIATE_TEST_SUITE_P(Tools, SelectionTools, ::testing::ValuesIn(kTools),
                         [](const ::testing::TestParamInfo<ToolCase>& i) { return std::string(i.param.name); });

}  // namespace
