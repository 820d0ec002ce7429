// The talk scene: where a scenario is looked up, what it marks seen, when skipping is allowed,
// the message-speed buttons and the choice answer it leaves in the play state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/story/scene_talk.h"
#include "tests/scenes/story/app_harness.h"
#include "text/text_draw.h"

namespace {

// A page of plain text, a page with a background, and a choice page whose choices are
// numbered 2 and 7 by the text.
const char kTalk[] =
    "<html><body>\r\n"
    "\x82\xA0\x82\xA2\x82\xA4<HR>\r\n"
    "<BGCG 3>\x82\xA9\x82\xAB\x82\xAD<HR>\r\n"
    "<Select 2>\x82\xB3\x82\xB5</Select 2><BR><BR><Select 7>\x82\xBD\x82\xBF</Select 7><HR>\r\n"
    "</body></html>\r\n";

class TalkScene : public AppFrames {
protected:
    void SetUp() override {
        AppFrames::SetUp();
        // The bar's buttons: "cgkaiwa" 9-27 as 32 x 32 pictures.
        PutPicture("pic/button.bmp", 32, 32, 0x4060A0);
        PutList("kelo/interface/cfg/cgkaiwa.txt", std::vector<std::string>(51, "pic/button.bmp"));
    }
    // Starts the game and calls the talk of scenario n over the title.
    CSceneTalk* Open(int n) {
        Start();
        Frames(2);
        Words()[0] = n;
        for (int i = 1; i <= 5; ++i) Words()[i] = 0;
        app_->GetSceneControl()->CallSceneFast(SCENE_TALK);
        Frame();
        return Current();
    }
    CSceneTalk* Current() { return dynamic_cast<CSceneTalk*>(app_->GetSceneControl()->GetScene().Get()); }
    // A press and release inside the message window (no window parts: the whole page).
    void NextPage() {
        MouseTo(300, 200);
        Frames(3);
        Click();
        Frames(2);
    }
    // Clicks until the talk has returned to the title; the number of clicks.
    int ClickToEnd(int limit = 10) {
        int clicks = 0;
        while (SceneNo() == SCENE_TALK && clicks < limit) {
            NextPage();
            ++clicks;
        }
        return clicks;
    }
};

TEST_F(TalkScene, LooksInTheGameFolderThenInTheCommonFoldersInOrder) {
    Put("common/scn03/scn0000001.html", kTalk);
    Put("common/scn04/scn0000001.html", kTalk);
    CSceneTalk* talk = Open(1);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->GetOpenedPath(), "common/scn03/scn0000001.html");
    // kelo/scn and common/scn00-02 missed.
    EXPECT_EQ(talk->GetMisses(), 4);
    EXPECT_FALSE(talk->IsEnded());

    Put("kelo/scn/scn0000001.html", kTalk);
    CScenarioDraw player;
    player.SetTextDraw(smart_ptr<CTextDrawBase>(new CTextDrawDIB32A));
    int misses = -1;
    EXPECT_EQ(CSceneTalk::OpenScenario(player, 1, &misses), "kelo/scn/scn0000001.html");
    EXPECT_EQ(misses, 0);
}

TEST_F(TalkScene, WithoutAFileItReturnsAtOnceWithNoPicture) {
    CScenarioDraw player;
    player.SetTextDraw(smart_ptr<CTextDrawBase>(new CTextDrawDIB32A));
    int misses = -1;
    EXPECT_EQ(CSceneTalk::OpenScenario(player, 77, &misses), "");
    EXPECT_EQ(misses, 26);
    // The scene returns in the frame that starts it.
    EXPECT_EQ(Open(77), nullptr);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(Words()[0], -1);
}

TEST_F(TalkScene, MarksTheEventPictureSeenAndLeavesTheChoiceNumberAsTheAnswer) {
    Put("kelo/scn/scn0000005.html", kTalk);
    CSystemFlag* sys = nullptr;
    CSceneTalk* talk = Open(5);
    ASSERT_NE(talk, nullptr);
    sys = app_->GetSystemFlag();
    EXPECT_EQ(Words()[0], -1);
    NextPage();
    EXPECT_EQ(sys->GetWord(CSystemFlag::kPictureSeenWord + 3), 1);
    EXPECT_EQ(Words()[0], 3);
    NextPage();
    // The choice page: click the second choice, numbered 7 by the text.
    CTextDrawBase* text = talk->GetScenarioDraw()->GetTextDraw().Get();
    ASSERT_TRUE(talk->GetScenarioDraw()->IsChoicePage());
    ASSERT_GE(text->choices.size(), 16u);
    const Rect r = text->glyphs[size_t(text->choices[14])];
    int mx = 0, my = 0;
    talk->GetScenarioDraw()->GetMessagePos(&mx, &my);
    MouseTo(mx + (r.left + r.right) / 2, my + (r.top + r.bottom) / 2);
    Frames(3);
    EXPECT_EQ(sys->talk_answer, -1);
    // The click that chooses also ends the talk, its choice page being the last.
    Click();
    Frames(2);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(sys->talk_answer, 7);
    EXPECT_EQ(Words()[0], 3);
}

TEST_F(TalkScene, ATalkWithoutAChoiceLeavesTheAnswerAlone) {
    Put("kelo/scn/scn0000006.html", "<html><body>\x82\xA0<HR></body></html>\r\n");
    Open(6);
    app_->GetSystemFlag()->talk_answer = 4;
    EXPECT_EQ(ClickToEnd(), 1);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(app_->GetSystemFlag()->talk_answer, 4);
}

struct SkipCase {
    const char* name;
    bool seen;
    uint8_t skip_byte;
    bool allowed;
    bool skipping;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

const SkipCase kSkipCases[] = {
    {"NewDropsTheSkipState", false, 1, false, false},
    {"SeenTakesItOver", true, 1, true, true},
    {"SeenWithoutSkipState", true, 0, true, false},
};

class TalkSkip : public TalkScene, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(TalkSkip, AllowedOnlyWhenSeen) {
    const SkipCase& c = GetParam();
    Put("kelo/scn/scn0000008.html", kTalk);
    Start();
    CSystemFlag* sys = app_->GetSystemFlag();
    sys->SetScenarioSeen(8, c.seen);
    sys->skip = c.skip_byte;
    Frames(2);
    Words()[0] = 8;
    app_->GetSceneControl()->CallSceneFast(SCENE_TALK);
    Frame();
    CSceneTalk* talk = Current();
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->IsSkipAllowed(), c.allowed);
    EXPECT_EQ(talk->GetScenarioDraw()->IsSkipEnable(), c.allowed);
    EXPECT_EQ(sys->skip, c.skipping ? 1 : 0);
    if (c.skipping) {
        // Skipping runs the pages by itself up to the choice page.
        Frames(6);
        EXPECT_TRUE(talk->GetScenarioDraw()->IsChoicePage());
        return;
    }
    // The skip button: switches skipping only when it is allowed.
    MouseTo(596 + 10, 352 + 10);
    Frames(3);
    Click();
    Frame();
    EXPECT_EQ(talk->GetScenarioDraw()->IsSkip(), c.allowed);
    EXPECT_EQ(sys->skip, c.allowed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Seen, TalkSkip, ::testing::ValuesIn(kSkipCases),
                         [](const ::testing::TestParamInfo<SkipCase>& i) { return std::string(i.param.name); });

TEST_F(TalkScene, SpeedButtonsStepTheMessageSpeedWithinZeroToTwo) {
    Put("kelo/scn/scn0000009.html", kTalk);
    Open(9);
    CSystemFlag* sys = app_->GetSystemFlag();
    struct Row {
        int before;
        int button;
        int after;
    } rows[] = {{1, 0, 0}, {0, 0, 0}, {0, 1, 1}, {1, 1, 2}, {2, 1, 2}, {2, 0, 1}};
    for (const Row& r : rows) {
        sys->SetWord(CSystemFlag::kMessageSpeedWord, r.before);
        MouseTo(24 + 10, (r.button == 0 ? 352 : 400) + 10);
        Frames(2);
        EXPECT_EQ(Current()->GetHovered(), r.button);
        Click();
        Frame();
        EXPECT_EQ(sys->GetWord(CSystemFlag::kMessageSpeedWord), r.after) << r.before << " " << r.button;
        ASSERT_EQ(SceneNo(), SCENE_TALK) << "a button click turned the page";
    }
    EXPECT_EQ(Current()->GetScenarioDraw()->GetRevealCounter().step, CSceneTalk::TextSpeed(1));
    EXPECT_EQ(CSceneTalk::TextSpeed(0), 30);
    EXPECT_EQ(CSceneTalk::TextSpeed(2), -2);
    EXPECT_EQ(CSceneTalk::TextSpeed(7), 1);
}

TEST_F(TalkScene, HidingTheWindowHidesTheBarUntilAClickShowsItAgain) {
    Put("kelo/scn/scn0000011.html", kTalk);
    CSceneTalk* talk = Open(11);
    CSystemFlag* sys = app_->GetSystemFlag();
    MouseTo(596 + 10, 424 + 10);
    Frames(2);
    Click();
    Frame();
    EXPECT_FALSE(talk->GetScenarioDraw()->IsWindowShown());
    EXPECT_EQ(sys->message_window, 0);
    // Nothing of the bar reacts while the window is hidden.
    MouseTo(24 + 10, 352 + 10);
    Frames(2);
    EXPECT_EQ(talk->GetHovered(), -1);
}

TEST_F(TalkScene, TheSettingsRunOnTopAndReturnIntoTheSameTalk) {
    Put("kelo/scn/scn0000012.html", kTalk);
    CSceneTalk* talk = Open(12);
    NextPage();
    const int shown = talk->GetScenarioDraw()->GetTextDraw()->page_start.GetReadOffset();
    MouseTo(596 + 10, 388 + 10);
    Frames(2);
    Click();
    Frame();
    ASSERT_EQ(SceneNo(), SCENE_SYSCONFIG);
    // Whatever the settings screen is, it returns into the talk, which goes on where it was.
    app_->GetSceneControl()->ReturnScene();
    Frame();
    ASSERT_EQ(SceneNo(), SCENE_TALK);
    EXPECT_EQ(Current(), talk);
    EXPECT_EQ(talk->GetScenarioDraw()->GetTextDraw()->page_start.GetReadOffset(), shown);
}

TEST_F(TalkScene, AClickOnTheBackLogTrackStepsBackAndEndsSkipping) {
    Put("kelo/scn/scn0000013.html", kTalk);
    Start();
    CSystemFlag* sys = app_->GetSystemFlag();
    sys->SetScenarioSeen(13);
    sys->skip = 1;
    Frames(2);
    Words()[0] = 13;
    app_->GetSceneControl()->CallSceneFast(SCENE_TALK);
    Frame();
    CSceneTalk* talk = Current();
    ASSERT_NE(talk, nullptr);
    // Skipping runs up to the choice page, which holds.
    Frames(6);
    ASSERT_TRUE(talk->GetScenarioDraw()->IsChoicePage());
    const int count = talk->GetScenarioDraw()->GetBackLogManager()->GetCount();
    ASSERT_EQ(count, 3);
    EXPECT_EQ(talk->GetBackLogPosition(), count - 1);
    EXPECT_EQ(sys->skip, 1);
    // The thumb sits at the bottom: a click at the top of the track is one page back.
    MouseTo(588, 362);
    Frames(2);
    EXPECT_EQ(talk->GetHovered(), CSceneTalk::kSliderElement);
    Click();
    Frame();
    EXPECT_EQ(talk->GetBackLogPosition(), count - 2);
    EXPECT_TRUE(talk->GetScenarioDraw()->GetBackLogManager()->IsBackLogMode());
    EXPECT_EQ(sys->skip, 0);
    EXPECT_FALSE(talk->GetScenarioDraw()->IsSkip());
    ASSERT_EQ(SceneNo(), SCENE_TALK);
}

}  // namespace
