// Line gains of the mixer (this process only) and fades stepped on a fake clock.
#include <gtest/gtest.h>

#include <ostream>

#include "frame/clock.h"
#include "frame/interval_timer.h"
#include "platform/audio.h"
#include "sound/audio_mixer.h"

namespace {

// The two sides of a line as 16-bit levels, 0xFFFF being full. The defaulted comparison lets one
// check cover both sides.
struct Gain {
    uint16_t left, right;
    bool operator==(const Gain&) const = default;
};

// Reads the gain from the platform and not through the mixer, so a test sees what was really set.
Gain Line(int line) {
    Gain g{};
    platform::GetLineGain(line, g.left, g.right);
    return g;
}

// Line gains outlive a mixer and are shared by the whole process, so they are reset on both sides
// of each test.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetLineGains(); }
    void TearDown() override { platform::ResetLineGains(); }
};

// `saved` is the gain in place before the mixer opens. `scaled` decides whether `factor` or
// `volume` is used; the other one is ignored.
struct VolumeCase {
    const char* name;
    Gain saved;
    int channels;
    bool scaled;
    double factor;
    int64_t volume;
    int balance;
    Gain expect;
};

// Short, so that CTest lists the case by it.
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.channels << " channels"; }

class MixerArithmetic : public MixerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MixerArithmetic, Writes) {
    const VolumeCase& c = GetParam();
    // Must come before the mixer is built, since opening saves the current gain and the scaled
    // volume is a fraction of that saved gain.
    platform::SetLineGain(1, c.saved.left, c.saved.right);
    CAudioMixer m;
    ASSERT_TRUE(m.IsOpened());
    m.SetLineChannels(1, c.channels);
    if (c.channels == 1) {
        ASSERT_EQ(m.OpenMixer(), 0);  // saved again as one channel
    }
    int r = c.scaled ? m.SetLineVolumeScaled(1, c.factor, c.balance) : m.SetLineVolume(1, c.volume, c.balance);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Line(1), c.expect) << Line(1).left << " " << Line(1).right;
}

// Scaling keeps the ratio of the sides: half of 0x8000 and 0x4000 is 0x4000 and 0x2000. Plain
// volumes are held between 0 and 0xFFFF. A positive balance lowers the right side and a negative
// one the left, so 0x8000 with balance 0x4000 gives 0x8000 and 0x4000. With one channel the
// balance has no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixerArithmetic,
    ::testing::Values(VolumeCase{"ScaledHalf", {0x8000, 0x4000}, 2, true, 0.5, 0, 0, {0x4000, 0x2000}},
                      VolumeCase{"ScaledRightLouder", {0x4000, 0x8000}, 2, true, 0.5, 0, 0, {0x2000, 0x4000}},
                      VolumeCase{"ScaledSilentSaved", {0, 0}, 2, true, 0.5, 0, 0, {0, 0}},
                      VolumeCase{"ScaledZero", {0xFFFF, 0xFFFF}, 2, true, 0.0, 0, 0, {0, 0}},
                      VolumeCase{"Clamped", {0xFFFF, 0xFFFF}, 2, false, 0, 0x10000, 0, {0xFFFF, 0xFFFF}},
                      VolumeCase{"BalanceRightOff", {0xFFFF, 0xFFFF}, 2, false, 0, 0xFFFF, 0x9000, {0xFFFF, 0}},
                      VolumeCase{"BalanceLeftOff", {0xFFFF, 0xFFFF}, 2, false, 0, 0xFFFF, -0x7FFF, {0, 0xFFFF}},
                      VolumeCase{"BalanceHalfRight", {0xFFFF, 0xFFFF}, 2, false, 0, 0x8000, 0x4000, {0x8000, 0x4000}},
                      VolumeCase{"Negative", {0xFFFF, 0xFFFF}, 2, false, 0, -5, 0, {0, 0}},
                      VolumeCase{"OneChannel", {0x6000, 0x6000}, 1, false, 0, 0x3000, 0x8000, {0x3000, 0x3000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerTest, DestructionRestoresEveryLineAndBadLinesFail) {
    platform::SetLineGain(0, 0x1234, 0x4321);
    {
        CAudioMixer m;
        for (int line = 0; line < 4; ++line) m.SetLineVolume(line, 0, 0);
        EXPECT_EQ(Line(0), (Gain{0, 0}));
        EXPECT_EQ(m.SetLineVolume(4, 0, 0), -1);
        EXPECT_EQ(m.SetLineVolume(-1, 0, 0), -1);
        // Restoring a bad line answers error code 2, for which ErrorText has a message, while
        // setting its volume answers -1.
        EXPECT_EQ(m.RestoreLine(7), 2);
        uint32_t l = 0, r = 0;
        EXPECT_EQ(m.GetSavedVolume(0, &l, &r), 0);
        EXPECT_EQ(l, 0x1234u);
        EXPECT_EQ(r, 0x4321u);
    }
    // Leaving the block destroys the mixer, which puts back each line's own saved gain.
    EXPECT_EQ(Line(0), (Gain{0x1234, 0x4321}));
    EXPECT_EQ(Line(3), (Gain{0xFFFF, 0xFFFF}));
}

TEST(MixerErrors, TextTable) {
    EXPECT_STREQ(CAudioMixer::ErrorText(2), "CAudioMixer::デバイス識別子が不正または有効範囲外でした");
    EXPECT_STREQ(CAudioMixer::ErrorText(1025), "CAudioMixer::コントロールの参照が不正です");
    // A code that is not in the table gets the general text for an unknown cause.
    EXPECT_STREQ(CAudioMixer::ErrorText(99), "CAudioMixer::原因不明のエラーが起こりました");
}

class FaderTest : public MixerTest {
protected:
    CFakeClock clock_{1000};
    // Declared after the clock it points to, so it is destroyed first.
    CClockScope scope_{&clock_};
};

TEST_F(FaderTest, FadeOutOverOneSecond) {
    platform::SetLineGain(1, 0x8000, 0x4000);
    CVolumeFader f;
    EXPECT_EQ(f.FadeOut(1, 1000), 0);
    EXPECT_TRUE(f.IsTimerRunning());
    // Starting a fade changes nothing yet; the gain moves when the timers are called.
    EXPECT_EQ(Line(1), (Gain{0x8000, 0x4000}));
    clock_.Advance(250);
    CAppIntervalTimer::CallAllTimers();
    // After 250 of 1000 ms three quarters remain: 0x8000 becomes 0x6000 and 0x4000 becomes 0x3000.
    EXPECT_EQ(Line(1), (Gain{0x6000, 0x3000}));
    clock_.Advance(750);
    CAppIntervalTimer::CallAllTimers();
    EXPECT_EQ(Line(1), (Gain{0, 0}));
    // At the full second the line is silent but still counts as fading; the next step, 16 ms
    // later, ends the fade.
    EXPECT_TRUE(f.IsFading(1));
    clock_.Advance(16);
    CAppIntervalTimer::CallAllTimers();
    EXPECT_FALSE(f.IsFading(1));
    EXPECT_EQ(Line(1), (Gain{0, 0}));
    // The timer outlasts the last fade by one call and then stops itself.
    CAppIntervalTimer::CallAllTimers();
    EXPECT_FALSE(f.IsTimerRunning());
    // Only the wave line moved.
    EXPECT_EQ(Line(0), (Gain{0xFFFF, 0xFFFF}));
    // Stopping brings back the gain from before the fade, even when the fade has already finished.
    EXPECT_EQ(f.Stop(1), 0);
    EXPECT_EQ(Line(1), (Gain{0x8000, 0x4000}));
}

TEST_F(FaderTest, ZeroDurationIsSilentAtOnce) {
    CVolumeFader f;
    f.FadeOut(1, 0);
    // No clock step or timer call is needed: a duration of 0 silences the line inside FadeOut.
    EXPECT_EQ(Line(1), (Gain{0, 0}));
    EXPECT_FALSE(f.IsFading(1));
    EXPECT_EQ(f.FadeOut(9, 100), -1);
}

TEST_F(FaderTest, StopAllKeepsTheReducedVolumeAndDestructionRestores) {
    {
        CVolumeFader f;
        f.FadeOut(1, 1000);
        clock_.Advance(500);
        CAppIntervalTimer::CallAllTimers();
        f.StopAll();
        EXPECT_FALSE(f.IsTimerRunning());
        // Half of 0xFFFF is 32767.5, cut down to 0x7FFF. Unlike Stop, StopAll leaves the gain
        // there.
        EXPECT_EQ(Line(1), (Gain{0x7FFF, 0x7FFF}));
        clock_.Advance(500);
        CAppIntervalTimer::CallAllTimers();
        EXPECT_EQ(Line(1), (Gain{0x7FFF, 0x7FFF}));
    }
    // The saved gain returns only when the fader is destroyed.
    EXPECT_EQ(Line(1), (Gain{0xFFFF, 0xFFFF}));
}

}  // namespace
