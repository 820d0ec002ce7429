// The settings screen: each option writes its system word and is applied, actions open their
// screens only where allowed, and leaving restores the music.
#include <gtest/gtest.h>

#include "game/scene_factory.h"
#include "game/system_flag.h"
#include "scenes/story/scene_sysconfig.h"
#include "sound/bgm_loader.h"
#include "tests/scenes/story/system_harness.h"

namespace {

// Counts the applications of the system data.
class CountingSysConfig : public CSceneSysConfig {
public:
    // The factory creates the screen, so the test has no object to read the count from; a static
    // member survives the screen and is reset by hand.
    static int applied;

protected:
    void ApplyConfig() override {
        ++applied;
        // The real work still runs, so the tests see the settings take effect and not just the
        // count.
        CSceneSysConfig::ApplyConfig();
    }
};
int CountingSysConfig::applied = 0;

class Settings : public SystemFrames {
protected:
    void SetUp() override {
        SystemFrames::SetUp();
        PutSystemPictures();
        CountingSysConfig::applied = 0;
        // Replaces the standard creator before a test opens the screen, so that calls to the
        // settings scene build the counting class.
        CMySceneFactory::SetCreator(SCENE_SYSCONFIG, [](int) -> CBaseScene* { return new CountingSysConfig; });
    }
    CSceneSysConfig* Screen() { return Current<CSceneSysConfig>(); }
    CSystemFlag* Sys() { return app_->GetSystemFlag(); }
    void ClickOption(int i) {
        int x = 0, y = 0;
        CSceneSysConfig::OptionXY(i, x, y);
        ClickAt(x + 20, y + 10);
    }
    void ClickAction(int k) {
        int x = 0, y = 0;
        CSceneSysConfig::ActionXY(k, x, y);
        ClickAt(x + 20, y + 10);
    }
};

// Options are numbered through all groups: 0 and 3 belong to the display, 6 to the speed, 7 and 8
// to music on and off, 9 and 10 to effects on and off.
struct OptionCase {
    int option;
    int word;
    int value;    // the word after the click
    int applied;  // applications of the system data
};

TEST_F(Settings, EachOptionWritesItsWordAndIsAppliedOnce) {
    // From the first settings: window, speed 1, music and effects on.
    const OptionCase cases[] = {
        {3, CSystemFlag::kDisplayWord, 3, 1},       // full screen at 32 bits, applied at the frame's end
        {0, CSystemFlag::kDisplayWord, 0, 1},       // back to the window
        {6, CSystemFlag::kMessageSpeedWord, 2, 0},  // speed needs no application
        {8, CSystemFlag::kMusicWord, 0, 1},
        {7, CSystemFlag::kMusicWord, 1, 1},
        {10, CSystemFlag::kSoundEffectWord, 0, 1},
        {9, CSystemFlag::kSoundEffectWord, 1, 1},
    };
    CallOverTitle(SCENE_SYSCONFIG, 0);
    // A known speed of 1 makes option 6, which writes 2, a real change.
    Sys()->SetWord(CSystemFlag::kMessageSpeedWord, 1);
    ASSERT_NE(Screen(), nullptr);
    // The cases share one screen and depend on their order. Music is switched off by 8 before 7
    // switches it on, because choosing the value already set does nothing.
    for (const OptionCase& c : cases) {
        CountingSysConfig::applied = 0;
        ClickOption(c.option);
        EXPECT_EQ(Sys()->GetWord(c.word), c.value) << c.option;
        EXPECT_EQ(CountingSysConfig::applied, c.applied) << c.option;
        EXPECT_EQ(SceneNo(), SCENE_SYSCONFIG) << c.option;
    }
    // The groups show the last choices: the display is back at 0 and the speed stays at 2.
    EXPECT_EQ(Screen()->GetValue(0), 0);
    EXPECT_EQ(Screen()->GetValue(1), 2);
}

TEST_F(Settings, TheCurrentValueDoesNothing) {
    CallOverTitle(SCENE_SYSCONFIG, 0);
    // Options 0 and 9 stand for the first settings, window and effects on, so neither click may
    // apply anything.
    ClickOption(0);
    ClickOption(9);
    EXPECT_EQ(CountingSysConfig::applied, 0);
    EXPECT_EQ(Sys()->GetWord(CSystemFlag::kDisplayWord), 0);
    EXPECT_EQ(Sys()->GetWord(CSystemFlag::kSoundEffectWord), 1);
}

TEST_F(Settings, ImportDeletionAndExportOpenOnlyInFreePlay) {
    CallOverTitle(SCENE_SYSCONFIG, 0);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(Screen()->IsActionEnabled(k));
        ClickAction(k);
        // A click on a disabled action must not even start the close, which would show as busy.
        EXPECT_FALSE(Screen()->IsBusy()) << k;
    }
    ReturnToTitle();
    // The mode is set while the screen is closed, and the screen is then opened anew to meet it.
    Sys()->SetWord(CSystemFlag::kGameModeWord, CSystemFlag::kFreePlayMode);
    CallOverTitle(SCENE_SYSCONFIG, 0);
    ClickAction(1);
    EXPECT_TRUE(Screen()->IsBusy());
    Frames(24);
    EXPECT_EQ(SceneNo(), SCENE_REGIST);
}

TEST_F(Settings, ReplaysOpenFromEveryModeAndLeavingRestoresTheMusicOfEntry) {
    // Five lines give the music numbers 0 to 4 a file. They name the same sound, so the checks go
    // by number.
    Put("kelo/cfg/bgm_define.txt", "bgm/a.wav\r\nbgm/a.wav\r\nbgm/a.wav\r\nbgm/a.wav\r\nbgm/a.wav\r\n");
    Put("bgm/a.wav", Wav(300));
    Start();
    Frames(2);
    app_->GetBGMLoader()->PlayLoop(2);
    // The 5 is there to be overwritten: the screen clears word 0 when it opens.
    Words()[0] = 5;
    app_->GetSceneControl()->CallSceneFast(SCENE_SYSCONFIG);
    Frame();
    EXPECT_EQ(Words()[0], 0);
    // The number playing at entry is kept in a system word, since the screen starts its own music
    // over it.
    EXPECT_EQ(Sys()->GetWord(CSystemFlag::kSettingsMusicWord), 2);
    EXPECT_EQ(app_->GetBGMLoader()->GetPlayingNo(), CSceneSysConfig::kMusic);
    // Music off and on again: music 4 starts again.
    ClickOption(8);
    EXPECT_EQ(app_->GetBGMLoader()->GetPlayingNo(), -1);
    ClickOption(7);
    EXPECT_EQ(app_->GetBGMLoader()->GetPlayingNo(), CSceneSysConfig::kMusic);

    ClickAction(0);
    Frames(24);
    ASSERT_EQ(SceneNo(), SCENE_REPLAY);
    ReturnToTitle();
    // ReturnToTitle closed just the replay screen, and the settings below it came back because
    // they had called it.
    ASSERT_EQ(SceneNo(), SCENE_SYSCONFIG);
    // The busy state from opening the replays has to be gone before the next action is clicked.
    EXPECT_FALSE(Screen()->IsBusy());
    ClickAction(4);
    Frames(24);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(app_->GetBGMLoader()->GetPlayingNo(), 2);

    // Entered in silence: left in silence.
    app_->GetBGMLoader()->Stop();
    CallOverTitle(SCENE_SYSCONFIG, 0);
    // The earlier 2 is overwritten by -1, so leaving cannot start music remembered from the last
    // visit.
    EXPECT_EQ(Sys()->GetWord(CSystemFlag::kSettingsMusicWord), -1);
    ClickAction(4);
    Frames(24);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(app_->GetBGMLoader()->GetPlayingNo(), -1);
}

}  // namespace
