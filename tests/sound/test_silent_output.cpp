// Sounds on the silent output (no output device could be opened): they end after their length
// and notify their end, as on a device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio.h"
#include "sound/se_loader.h"
#include "sound/sound.h"
#include "sound_fixture.h"

namespace {

using namespace sound_test;

class SilentOutput : public SoundTree {
protected:
    void SetUp() override {
        setenv("NUPIRA_HEADLESS", "0", 1);
        setenv("SDL_AUDIODRIVER", "nupira-no-such-driver", 1);
        SoundTree::SetUp();
        ASSERT_TRUE(platform::IsAudioPaced());
    }
    void TearDown() override {
        platform::SetAudioClock({});
        SoundTree::TearDown();
    }
};

TEST_F(SilentOutput, AOneShotSoundEndsByItself) {
    Put("se/a.wav", WaveFile(2, 16, 22050, Ramp(882)));  // 40 ms
    CSound s;
    ASSERT_EQ(s.Load("se/a.wav"), 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(s.Play(), 0);
    int polls = 0;
    while (s.IsPlaying() && polls < 1500) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++polls;
    }
    EXPECT_FALSE(s.IsPlaying()) << "still playing after " << polls << " polls";
    // The output keeps time: not over at once (the first step may take up to about 10 ms that
    // passed before the start).
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));
}

TEST_F(SilentOutput, TheLoaderSeesItsSoundEndByTheClock) {
    int64_t now = 0;
    platform::SetAudioClock([&now] { return now; });
    Put("cfg/se.txt", "se/a.wav\t1\r\n");
    Put("se/a.wav", WaveFile(2, 16, 22050, Ramp(2205)));  // 100 ms
    {
        CSELoader se;
        ASSERT_EQ(se.Set("cfg/se.txt"), 0);
        se.RequestPlay(0);
        se.FlushRequests();
        EXPECT_TRUE(se.IsPlaying(0));
        int frames = 0;
        while (se.IsPlaying(0) && frames < 60) {
            now += 1000000 / 60;  // a frame
            platform::PaceSilentAudio();
            ++frames;
        }
        EXPECT_FALSE(se.IsPlaying(0));
        // 100 ms at 60 frames a second.
        EXPECT_GE(frames, 6);
        EXPECT_LE(frames, 7);
    }
}

}  // namespace
