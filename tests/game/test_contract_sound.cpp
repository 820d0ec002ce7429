// What the game relies on of the sound: the device mode 23, define files that a second list
// cannot replace, disabled loaders that load nothing, and the order of the end of the run.
#include <gtest/gtest.h>

#include "game/app.h"
#include "sound/bgm_loader.h"
#include "sound/direct_sound.h"
#include "sound/se_loader.h"
#include "tests/game/flag_files.h"

namespace {

TEST(SoundContract, ModeTwentyThreeIsAPrimaryStereoSixteenBitFormatAt22050) {
    const SoundModeFormat f = SoundModeToFormat(23);
    EXPECT_TRUE(f.primary);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.bits, 16);
    EXPECT_EQ(f.rate, 22050);
    EXPECT_FALSE(SoundModeToFormat(7).primary);
}

class SoundTree : public FlagTree {
protected:
    void SetUp() override {
        FlagTree::SetUp();
        std::filesystem::create_directories(root_ + "kelo/data");
        Put("a.txt", "se/one.wav\t1\r\nse/two.wav\t1\r\n");
        Put("b.txt", "se/three.wav\t1\r\n");
    }
};

// Start-up refuses a second list: the first define file stays.
TEST_F(SoundTree, ASecondListCannotReplaceTheFirst) {
    CSELoader se;
    se.EnableReset(false);
    EXPECT_EQ(se.Set("a.txt"), 0);
    EXPECT_EQ(se.Set("b.txt"), 0);
    EXPECT_EQ(se.GetCount(), 2);
    EXPECT_STREQ(se.GetName(0), "se/one.wav");
    CBGMLoader bgm;
    bgm.EnableReset(false);
    bgm.Set("a.txt");
    bgm.Set("b.txt");
    EXPECT_EQ(bgm.GetCount(), 2);
}

// Effects off at start-up: no request loads an effect and none is loaded after the title ran.
TEST_F(SoundTree, EffectsOffLoadNothing) {
    CSELoader se;
    se.Set("a.txt");
    se.SetDisabled(true);
    se.RequestPlay(0);
    se.UpdateRequests();
    se.FlushRequests();
    EXPECT_FALSE(se.IsLoaded(0));
    EXPECT_FALSE(se.IsPlaying(0));
}

// The end of the run lets the loaders go before the device: the music stops, nothing stays
// loaded, then the last user leaves the holder.
TEST_F(SoundTree, TheEndOfTheRunReleasesTheLoadersBeforeTheDevice) {
    Put("kelo/cfg/bgm_define.txt", "bgm/none.mp3\t1\r\nbgm/none.mp3\t1\r\n");
    CApp app;
    app.StartUp();
    EXPECT_EQ(CDirectSoundHolder::GetUserCount(), 1);
    ASSERT_NE(CDirectSoundHolder::Get(), nullptr);
    EXPECT_EQ(CDirectSoundHolder::Get()->GetMode(), 23);
    app.GetBGMLoader()->PlayLoop(1);
    app.EndRun();
    EXPECT_EQ(app.GetBGMLoader()->GetPlayingNo(), -1);
    EXPECT_FALSE(app.GetBGMLoader()->IsLoaded(1));
    EXPECT_EQ(CDirectSoundHolder::GetUserCount(), 0);
    EXPECT_EQ(CDirectSoundHolder::Get(), nullptr);
}

}  // namespace
