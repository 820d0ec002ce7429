// The title: the logo's fixed length, the timed steps with and without a click, the variant's
// pictures, the clipped logo opening and the start sound that must end before the jump.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "frame/rand.h"
#include "scenes/story/scene_title.h"
#include "tests/scenes/story/app_harness.h"

namespace {

class Title : public AppFrames {
protected:
    // A seed whose first draw picks the variant.
    static uint32_t SeedFor(int variant) {
        for (uint32_t seed = 1;; ++seed) {
            CRand rand;
            rand.SetSeed(seed);
            if (int(rand.GetRand() & 1) == variant) return seed;
        }
    }
    CSceneTitle* Scene() { return dynamic_cast<CSceneTitle*>(app_->GetSceneControl()->GetScene().Get()); }
    // Frames until the title reaches the state and sub-state (at most `limit`); the frame count.
    int FramesUntil(int state, int sub, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            Frame();
            CSceneTitle* t = Scene();
            if (t && t->GetState() == state && (sub < 0 || t->GetSubState() == sub)) return n;
        }
        return -1;
    }
    // A title list of 14 pictures, picture i a 16 x 16 block of colour i + 1, picture 7 of the
    // given width.
    void PutTitlePictures(int logo_width) {
        std::vector<std::string> names;
        for (int i = 0; i < 14; ++i) {
            const std::string name = "title/p" + std::to_string(i) + ".bmp";
            PutPicture(name, i == 7 ? logo_width : 16, 16, uint32_t(i + 1) * 0x010101);
            names.push_back(name);
        }
        PutList("kelo/interface/cfg/title.txt", names);
    }
};

TEST_F(Title, TheLogoTakesFortySixFramesWhateverIsClicked) {
    Start();
    EXPECT_EQ(FramesUntil(3, -1), 46);
}

TEST_F(Title, ClicksDuringTheLogoAreNotKept) {
    Start();
    for (int i = 0; i < 20; ++i) Click();
    EXPECT_EQ(FramesUntil(3, -1), 46 - 20);
    EXPECT_FALSE(Scene()->IsSkipping());
}

// Without a click: 15 frames of pause, four strips of 10 frames, the logo opening in 27 and the
// wipe in 26 frames.
TEST_F(Title, WithoutAClickTheStepsTakeTheirFrames) {
    Start();
    ASSERT_EQ(FramesUntil(3, 0), 46);
    EXPECT_EQ(FramesUntil(3, 1), 15);
    EXPECT_EQ(FramesUntil(3, 5), 40);
    EXPECT_EQ(FramesUntil(3, 6), 27);
    EXPECT_EQ(FramesUntil(3, 7), 26);
    // It waits there for the click to start.
    Frames(100);
    EXPECT_EQ(Scene()->GetSubState(), 7);
}

// A click during the second strip finishes it in that frame; every later step takes one frame;
// another click is needed to start.
TEST_F(Title, AClickCompletesEachRemainingStepInOneFrame) {
    Start();
    ASSERT_GT(FramesUntil(3, 2), 0);
    Frames(3);
    LeftDown();
    Frame();
    EXPECT_EQ(Scene()->GetSubState(), 3);
    LeftUp();
    std::vector<int> subs;
    for (int i = 0; i < 6; ++i) {
        Frame();
        subs.push_back(Scene()->GetSubState());
    }
    EXPECT_EQ(subs, (std::vector<int>{4, 5, 6, 7, 7, 7}));
    Click();
    Frame();
    EXPECT_EQ(Scene()->GetState(), 4);
    Frame();
    EXPECT_EQ(SceneNo(), SCENE_ADMINMENU);
    EXPECT_EQ(Words()[0], 0);
    EXPECT_EQ(Words()[1], 0);
    EXPECT_TRUE(app_->GetTransiter()->IsRunning());
    EXPECT_EQ(app_->GetTransiter()->GetEffect(), 18);
}

// Taps (pressed and released before one frame reads the mouse) skip the steps and start.
TEST_F(Title, TapsSkipTheStepsAndStart) {
    Start();
    ASSERT_GT(FramesUntil(3, 2), 0);
    LeftDown();
    LeftUp();
    ASSERT_GT(FramesUntil(3, 7, 10), 0);
    LeftDown();
    LeftUp();
    Frames(3);
    EXPECT_EQ(SceneNo(), SCENE_ADMINMENU);
}

// Music 1 loops from the title's first step; the start click stops it.
TEST_F(Title, MusicOnePlaysUntilTheStartClick) {
    Put("kelo/cfg/bgm_define.txt", "bgm/title.wav\t1\r\nbgm/title.wav\t1\r\n");
    Put("bgm/title.wav", Wav(300));
    Start();
    ASSERT_EQ(FramesUntil(3, 0), 46);
    EXPECT_EQ(app_->GetBGMLoader()->GetPlayingNo(), -1);
    Frame();
    EXPECT_EQ(app_->GetBGMLoader()->GetPlayingNo(), 1);
    Click();
    ASSERT_GT(FramesUntil(3, 7), 0);
    EXPECT_EQ(app_->GetBGMLoader()->GetPlayingNo(), 1);
    Click();
    EXPECT_EQ(app_->GetBGMLoader()->GetPlayingNo(), -1);
}

// The variant picks the background and strips 0-4 or 9-13.
TEST_F(Title, TheVariantPicksItsPictures) {
    PutTitlePictures(532);
    for (int v = 0; v < 2; ++v) {
        Start();
        app_->SetSeedSource([v] { return SeedFor(v); });
        ASSERT_GT(FramesUntil(3, 1), 0);
        EXPECT_EQ(Scene()->GetVariant(), v);
        // Background 9v at (0, 0) under the strips, which are still transparent.
        EXPECT_EQ(app_->GetScreen().GetBackBuffer()->GetSurface()->GetPixel(2, 2) & 0xFFFFFF,
                  uint32_t(9 * v + 1) * 0x010101u);
        ASSERT_GT(FramesUntil(3, 5), 0);
        // The first strip at x 0 fully faded in.
        EXPECT_EQ(app_->GetScreen().GetBackBuffer()->GetSurface()->GetPixel(2, 2) & 0xFFFFFF,
                  uint32_t(9 * v + 2) * 0x010101u);
        app_->EndRun();
        delete app_;
        app_ = nullptr;
    }
}

// A logo narrower than 520 pixels opens within the picture.
TEST_F(Title, TheLogoOpeningStaysInsideANarrowPicture) {
    PutTitlePictures(100);
    Start();
    ASSERT_GT(FramesUntil(3, 5), 0);
    for (int i = 0; i < 26; ++i) {
        Frame();
        const Rect& r = Scene()->GetLogoRect();
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.right, 100);
        EXPECT_EQ(r.bottom, 16);
    }
    EXPECT_EQ(Scene()->GetSubState(), 5);
    Frame();
    EXPECT_EQ(Scene()->GetSubState(), 6);
    EXPECT_EQ(Scene()->GetLogoRect().right, 100);
}

// The jump waits while the start sound plays and happens in the frame after it has ended. The
// output here is the sink that mixes on request: a 30th of a second is mixed after every frame.
struct StartSoundCase {
    const char* name;
    bool rendered;  // false: nobody takes the output, the sound's length bounds the wait
    int min_wait;
    int max_wait;
};

// Short, so that CTest lists the case by it.
void PrintTo(const StartSoundCase& c, std::ostream* os) { *os << (c.rendered ? "rendered" : "not rendered"); }

class TitleStartSound : public Title, public ::testing::WithParamInterface<StartSoundCase> {};

TEST_P(TitleStartSound, TheJumpWaitsForTheSound) {
    const StartSoundCase& c = GetParam();
    std::string list;
    for (int i = 0; i < 7; ++i) list += "se/start.wav\t1\r\n";
    Put("kelo/cfg/sysse_define.txt", list);
    Put("se/start.wav", Wav(400));
    Start();
    ASSERT_GT(FramesUntil(3, 1), 0);
    Click();
    ASSERT_EQ(FramesUntil(3, 7, 10), 5);
    Click();
    ASSERT_EQ(Scene()->GetSubState(), 8);
    std::vector<uint8_t> mixed(22050 * 4 / 30);
    int waiting = 0;
    bool heard = false;
    while (Scene() && Scene()->GetState() == 3 && waiting < 200) {
        if (c.rendered) platform::RenderAudio(mixed.data(), mixed.size());
        if (app_->GetSystemSELoader()->IsPlaying(6)) heard = true;
        ++waiting;
        Frame();
    }
    EXPECT_TRUE(heard);
    EXPECT_GE(waiting, c.min_wait);
    EXPECT_LE(waiting, c.max_wait);
    ASSERT_TRUE(Scene());
    EXPECT_EQ(Scene()->GetState(), 4);
    if (c.rendered) {
        EXPECT_FALSE(app_->GetSystemSELoader()->IsPlaying(6));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TitleStartSound,
                         ::testing::Values(StartSoundCase{"heard", true, 11, 14},
                                           StartSoundCase{"not_taken", false, 27, 28}),
                         [](const ::testing::TestParamInfo<StartSoundCase>& i) { return std::string(i.param.name); });

// Without the effect (or with effects off) the start sound is never playing: the title leaves.
TEST_F(Title, WithoutTheStartSoundTheTitleLeavesAtOnce) {
    Start();
    app_->GetSystemFlag()->SetWord(2, 0);
    app_->ApplySystemConfig();
    ASSERT_GT(FramesUntil(3, 1), 0);
    Click();
    ASSERT_EQ(FramesUntil(3, 7, 10), 5);
    Click();
    Frame();
    Frame();
    EXPECT_EQ(SceneNo(), SCENE_ADMINMENU);
}

}  // namespace
