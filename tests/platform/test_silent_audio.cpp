// The silent output that keeps time (no output device, or SDL's dummy driver asked for without
// the headless sink): voices move on by the clock at the output's rate, end and notify.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio.h"

using platform::AudioFormat;
using platform::AudioVoice;

namespace {

const AudioFormat kOut{2, 16, 22050};

std::atomic<int64_t> g_now_us{0};

struct OutputCase {
    const char* name;
    const char* headless;  // NUPIRA_HEADLESS
    const char* driver;    // SDL_AUDIODRIVER
    bool paced;
};

// Short, so that CTest lists the case by it.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

const OutputCase kNoDevice{"no_device", "0", "nupira-no-such-driver", true};

class OutputTest : public ::testing::Test {
protected:
    void Open(const OutputCase& c) {
        setenv("NUPIRA_HEADLESS", c.headless, 1);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        g_now_us = 1000000;
        platform::SetAudioClock([] { return g_now_us.load(); });
        ASSERT_TRUE(platform::OpenAudioOutput(kOut));
        ASSERT_TRUE(platform::IsAudioHeadless());
    }
    void TearDown() override {
        platform::CloseAudioOutput();
        platform::SetAudioClock({});
    }
    // A one-shot voice of `frames` frames that counts its stops.
    std::shared_ptr<AudioVoice> OneShot(size_t frames) {
        auto v = AudioVoice::Create(AudioVoice::kStatic, kOut, frames * 4, AudioVoice::kCtrlNotify);
        EXPECT_TRUE(v->SetNotifications({}, nullptr, [this] { ++stops_; }));
        EXPECT_TRUE(v->Play(false));
        return v;
    }
    static void Advance(int64_t us) {
        g_now_us += us;
        platform::PaceSilentAudio();
    }
    std::atomic<int> stops_{0};
};

class SilentOutput : public OutputTest, public ::testing::WithParamInterface<OutputCase> {
protected:
    void SetUp() override { Open(GetParam()); }
};

TEST_P(SilentOutput, AOneShotEndsAfterItsLengthByTheClock) {
    const OutputCase& c = GetParam();
    EXPECT_EQ(platform::IsAudioPaced(), c.paced);
    EXPECT_EQ(platform::AudioDriverName(), c.paced ? "silent" : "headless");
    auto v = OneShot(2205);  // 100 ms
    Advance(50000);
    EXPECT_TRUE(v->IsPlaying());
    EXPECT_EQ(v->GetPlayCursor(), c.paced ? 1102u * 4 : 0u);
    Advance(49000);
    EXPECT_TRUE(v->IsPlaying());
    Advance(2000);
    EXPECT_EQ(v->IsPlaying(), !c.paced);
    EXPECT_EQ(stops_, c.paced ? 1 : 0);
    // The headless sink moves only when it is rendered; the silent output is never rendered.
    std::vector<uint8_t> out(2300 * 4);
    platform::RenderAudio(out.data(), out.size());
    EXPECT_FALSE(v->IsPlaying());
    EXPECT_EQ(stops_, 1);
}

TEST_F(OutputTest, AStallIsNotMadeUpFor) {
    ASSERT_NO_FATAL_FAILURE(Open(kNoDevice));
    auto v = OneShot(22050 * 3);  // 3 s
    Advance(3600 * int64_t(1000000));
    EXPECT_TRUE(v->IsPlaying());
    EXPECT_EQ(v->GetPlayCursor(), 22050u * 4) << "one second of output after an hour's stall";
    Advance(1000000);
    EXPECT_EQ(v->GetPlayCursor(), 2u * 22050 * 4);
    Advance(600000);
    EXPECT_TRUE(v->IsPlaying());
    Advance(600000);
    EXPECT_FALSE(v->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Outputs, SilentOutput,
                         ::testing::Values(kNoDevice, OutputCase{"dummy_driver", "0", "dummy", true},
                                           OutputCase{"headless", "1", "dummy", false}),
                         [](const ::testing::TestParamInfo<OutputCase>& i) { return std::string(i.param.name); });

}  // namespace
