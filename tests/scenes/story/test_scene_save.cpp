// The save screen: its comment files, the scroll window, the answers and their timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/charset.h"
#include "scenes/story/admin_menu.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_save.h"
#include "tests/scenes/story/system_harness.h"

namespace {

TEST(SaveComments, CompleteLinesEndWithARuleAndALongLineStaysOneEntry) {
    // At 300 characters the line shows that entries are cut at line ends, not at some fixed
    // length.
    const std::string long_line(300, 'a');
    const std::string text = long_line + "\r\nsecond\r\nlast";
    const std::vector<std::string> e = CSceneSave::ParseComments(text.data(), text.size());
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0], long_line + "<hr>");
    EXPECT_EQ(e[1], "second<hr>");
    // The last line has no line end, so it gets no rule.
    EXPECT_EQ(e[2], "last");
    const std::string ended = "one\r\ntwo\r\n";
    // A line end at the very end of the text closes the last entry and does not start an empty
    // one.
    EXPECT_EQ(CSceneSave::ParseComments(ended.data(), ended.size()), (std::vector<std::string>{"one<hr>", "two<hr>"}));
    // A null pointer is accepted together with size 0.
    EXPECT_TRUE(CSceneSave::ParseComments(nullptr, 0).empty());
}

TEST(SaveComments, EntryOfTheOpeningCharacter) {
    // In mode 0 the place in this list is the entry number, so character 23 takes entry 4 although
    // its number is far higher.
    const int clear[] = {1, 2, 3, 4, 23, 24, 25, 26};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(CSceneSave::EntryOf(0, clear[i]), i);
    // Each mode has its own map: 27 is unknown to mode 0 but is entry 0 in mode 1, and 1 is the
    // reverse.
    EXPECT_EQ(CSceneSave::EntryOf(0, 27), -1);
    EXPECT_EQ(CSceneSave::EntryOf(1, 27), 0);
    EXPECT_EQ(CSceneSave::EntryOf(1, 33), 1);
    EXPECT_EQ(CSceneSave::EntryOf(1, 1), -1);
    // Mode 2 starts at entry 0 even for 5, a character that is not in the map of mode 0.
    EXPECT_EQ(CSceneSave::EntryOf(2, 5), 0);
    EXPECT_EQ(CSceneSave::EntryOf(3, 1), -1);
}

struct ScrollCase {
    int position;
    int text;
    // The position in here can differ from the one passed in, because a step past the end is taken
    // back.
    CSceneSave::Window want;
};

TEST(SaveScroll, WindowByPositionAndTextHeight) {
    // A view 130 high, steps of 23.
    const ScrollCase cases[] = {
        {0, 100, {0, 100, 0, false}},  {2, 100, {0, 100, 0, false}},   // shorter than the view
        {0, 130, {0, 130, 0, true}},   {1, 130, {23, 130, 1, true}},   // exactly the view
        {3, 200, {69, 199, 3, true}},  {4, 200, {92, 200, 4, true}},   // the window reaches the end
        {7, 200, {161, 200, 7, false}},                                // the last step
        {8, 200, {161, 200, 7, false}},                                // past it: one back
    };
    for (const ScrollCase& c : cases) {
        // With text 200 high, position 3 gives top 3 * 23 = 69 and bottom 69 + 130 = 199. Position
        // 4 gives top 92, and its bottom 222 is cut to 200. Position 8 comes back as 7, so
        // scrolling has to go on from the returned position.
        const CSceneSave::Window w = CSceneSave::Scroll(c.position, 130, c.text);
        EXPECT_EQ(w.top, c.want.top) << c.position << "/" << c.text;
        EXPECT_EQ(w.bottom, c.want.bottom) << c.position << "/" << c.text;
        EXPECT_EQ(w.position, c.want.position) << c.position << "/" << c.text;
        EXPECT_EQ(w.down, c.want.down) << c.position << "/" << c.text;
    }
    // A view lower than two steps: the last window stays as low as the view.
    const CSceneSave::Window low = CSceneSave::Scroll(11, 22, 256);
    // Position 11 is taken back to 10, whose plain top would be 10 * 23 = 230. The window is put
    // at 256 - 22 = 234 instead, so it keeps the full view height and shows the end of the text.
    EXPECT_EQ(low.top, 234);
    EXPECT_EQ(low.bottom, 256);
    EXPECT_EQ(low.position, 10);
}

class SaveScreen : public SystemFrames {
protected:
    void SetUp() override {
        SystemFrames::SetUp();
        PutSystemPictures();
    }
    CSceneSave* Save() { return Current<CSceneSave>(); }
    // Buttons 0 and 1 are the choices, 2 scrolls up and 3 scrolls down. The place comes from the
    // running screen, so a save screen must be current.
    void ClickButton(int b) {
        int x = 0, y = 0;
        Save()->GetButtonXY(b, x, y);
        ClickAt(x + 10, y + 10);
    }
};

// Without its comment file the screen answers "cancel" at once: word 1 PARAM_CANCEL, word 0 1.
TEST_F(SaveScreen, AMissingCommentFileAnswersCancelInEveryMode) {
    for (int mode : {0, 1, 2, 7}) {
        // Mode 1 gets character 27, which its map knows, so the missing file is the reason for the
        // cancel and not an unknown character. Mode 7 has no map and must end the same way.
        CallOverTitle(SCENE_SAVE, mode, mode == 1 ? 27 : 1, 1);
        EXPECT_EQ(SceneNo(), SCENE_TITLE) << mode;
        EXPECT_EQ(Words()[0], 1) << mode;
        EXPECT_EQ(Words()[1], PARAM_CANCEL) << mode;
    }
}

TEST_F(SaveScreen, TheChoiceIsWrittenOnlyAfterTheClose) {
    PutComments("SAVE.txt", {"first", "second"});
    // The values after the scene are the mode, the character and whether a right click may go
    // back.
    CallOverTitle(SCENE_SAVE, 1, 33, 0);
    ASSERT_NE(Save(), nullptr);
    EXPECT_EQ(Save()->GetEntry(), 1);
    ClickButton(0);
    ASSERT_TRUE(Save()->IsChosen());
    // A second click changes nothing. The click's frame was the first of the 24.
    ClickButton(1);
    // The two clicks account for five of the 24 frames, these make 23, and the single Frame below
    // completes the close.
    Frames(18);
    ASSERT_EQ(SceneNo(), SCENE_SAVE);
    // This is still the mode from the call. Button 0 was chosen first because its answer 0 differs
    // from both this 1 and the ignored button 1.
    EXPECT_EQ(Words()[0], 1);
    Frame();
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(Words()[0], 0);
}

TEST_F(SaveScreen, RightClickGoesBackOnlyWhenAllowed) {
    PutComments("SAVE.txt", {"first", "second"});
    CallOverTitle(SCENE_SAVE, 1, 27, 0);
    Frames(3);
    RightClick();
    // The last word of the call was 0, so the right click is ignored.
    EXPECT_EQ(SceneNo(), SCENE_SAVE);
    ReturnToTitle();
    CallOverTitle(SCENE_SAVE, 1, 27, 1);
    Frames(3);
    RightClick();
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(Words()[1], PARAM_CANCEL);
    EXPECT_EQ(Words()[0], 1);
}

TEST_F(SaveScreen, HoveringAColourShowsItsFaceAndCommentAndKeepsThem) {
    PutComments("COLOR_SELECT.txt", {"red", "blue"});
    CallOverTitle(SCENE_SAVE, 2, 1, 1);
    ASSERT_NE(Save(), nullptr);
    EXPECT_EQ(Save()->GetEntry(), 0);
    EXPECT_EQ(Save()->GetChara(), 1);
    int x = 0, y = 0;
    Save()->GetButtonXY(1, x, y);
    MoveAndSettle(x + 10, y + 10);
    // The second colour brings its own entry and face: button 1 stands for character 23.
    EXPECT_EQ(Save()->GetEntry(), 1);
    EXPECT_EQ(Save()->GetChara(), 23);
    // This point is off the buttons, and leaving a colour must not bring back the opening one.
    MoveAndSettle(5, 460);
    EXPECT_EQ(Save()->GetEntry(), 1);
    EXPECT_EQ(Save()->GetChara(), 23);
}

// A comment file shorter than the character map shows no text, and the choices still answer.
TEST_F(SaveScreen, ACharacterPastAShortFileShowsNoText) {
    PutComments("GAME_CLEAR.txt", {"one", "two"});
    CallOverTitle(SCENE_SAVE, 0, 26, 0);
    ASSERT_NE(Save(), nullptr);
    // Character 26 maps to entry 7, but the file has two entries, so the index is dropped instead
    // of being used past the end.
    EXPECT_EQ(Save()->GetEntry(), -1);
    EXPECT_EQ(Save()->GetTextHeight(), 0);
    ClickButton(1);
    Frames(24);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(Words()[0], 1);
}

TEST_F(SaveScreen, ALongCommentScrollsAShortOneHidesTheButtons) {
    std::string long_text;
    // The text is converted to Shift-JIS for the comment file and repeated until it is taller than
    // the 130 high view.
    for (int i = 0; i < 12; ++i) long_text += platform::Utf8ToSjis("麻雀部のみんなと過ごした夏の思い出。");
    PutComments("SAVE.txt", {long_text, "short"});
    CallOverTitle(SCENE_SAVE, 1, 27, 0);
    CSceneSave* s = Save();
    ASSERT_NE(s, nullptr);
    // The scroll checks below mean nothing if the text fits, so the test stops here in that case.
    ASSERT_GT(s->GetTextHeight(), 130);
    EXPECT_TRUE(s->IsScrollShown());
    // At the top there is nothing to scroll up to, so button 2 stays off until the first step
    // down.
    EXPECT_FALSE(s->IsEnabled(2));
    EXPECT_TRUE(s->IsEnabled(3));
    EXPECT_EQ(s->GetVisible().bottom, 130);
    ClickButton(3);
    EXPECT_EQ(s->GetPosition(), 1);
    EXPECT_TRUE(s->IsEnabled(2));
    EXPECT_EQ(s->GetVisible().top, 23);
    // The screen behind s ends here; the second half asks Save() again instead of using the old
    // pointer.
    ReturnToTitle();

    CallOverTitle(SCENE_SAVE, 1, 33, 0);
    ASSERT_NE(Save(), nullptr);
    EXPECT_FALSE(Save()->IsScrollShown());
    EXPECT_FALSE(Save()->IsEnabled(2));
    EXPECT_FALSE(Save()->IsEnabled(3));
}

// The mode menu takes the answer of a screen without its comments as "cancel": the story page
// comes back and no story variant is chosen.
TEST_F(SaveScreen, ANewStoryWithoutColourCommentsGoesBackToTheStoryPage) {
    PutMenuPictures();
    PutSystemPictures();
    Start();
    app_->GetSceneControl()->JumpScene(SCENE_ADMINMENU);
    Frame();
    // Looks the menu up anew at each use, because scenes are replaced while frames run. It gives
    // null while another scene, such as the colour choice, covers the menu.
    auto menu = [&]() -> CSceneMenu* {
        auto* admin = dynamic_cast<CSceneAdminMenu*>(app_->GetSceneControl()->GetScene().Get());
        return admin ? dynamic_cast<CSceneMenu*>(admin->GetChildControl()->GetScene().Get()) : nullptr;
    };
    // Waits for the page and for state 0 together, and gives up after 200 frames so that a stuck
    // menu fails instead of hanging.
    auto wait_page = [&](int page) {
        for (int n = 0; n < 200; ++n) {
            if (menu() && menu()->GetPage() == page && menu()->GetState() == 0) return true;
            Frame();
        }
        return false;
    };
    // Reads the layout of the current page without a null check, so it may be used only after
    // wait_page has succeeded.
    auto click_item = [&](int i) {
        int x = 0, y = 0;
        CSceneMenu::GetItemXY(CSceneMenu::GetPageInfo(menu()->GetPage())->layout, i, x, y);
        ClickAt(x + 20, y + 20);
    };
    ASSERT_TRUE(wait_page(MENUPAGE_TOP));
    click_item(0);
    ASSERT_TRUE(wait_page(MENUPAGE_SCENARIO));
    click_item(0);
    // The colour choice opens, answers "cancel" at once, and the story page is shown again.
    for (int n = 0; n < 60 && menu() && menu()->GetPage() == MENUPAGE_SCENARIO; ++n) Frame();
    // The loop before this runs until the story page is gone. Without it this wait could be met by
    // the page as it stood before the click took effect.
    ASSERT_TRUE(wait_page(MENUPAGE_SCENARIO));
    EXPECT_EQ(app_->GetSystemFlag()->GetWord(CSystemFlag::kGameModeWord), CSystemFlag::kFreePlayMode);
}

}  // namespace
