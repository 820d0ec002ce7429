// The sound device: mode numbers, opening and falling back, the activation hook, the holder's
// user count, and the time helpers of every sound.
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <thread>

#include "platform/audio.h"
#include "platform/events.h"
#include "sound/direct_sound.h"
#include "sound/sound.h"
#include "sound_fixture.h"

namespace {

// One row of the mode table. When primary is false the test reads none of the later fields, so the
// row for mode 7 just fills them with zeros.
struct ModeCase {
    int mode;
    bool primary;
    int channels, bits, rate, align, bps;
};

// Short, so that CTest lists the case by it.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class ModeTable : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeTable, NamesItsFormat) {
    const ModeCase& c = GetParam();
    SoundModeFormat f = SoundModeToFormat(c.mode);
    EXPECT_EQ(f.primary, c.primary);
    // Mode 7 sets no format of its own, so the numbers in the result carry no meaning there and
    // stay unchecked.
    if (!c.primary) return;
    EXPECT_EQ(f.channels, c.channels);
    EXPECT_EQ(f.bits, c.bits);
    EXPECT_EQ(f.rate, c.rate);
    EXPECT_EQ(f.block_align, c.align);
    EXPECT_EQ(f.bytes_per_second, c.bps);
}

// The last two numbers follow from the first ones. For mode 23, 2 channels of 16 bits make a frame
// of 4 bytes, and 22,050 frames a second make 88,200 bytes. For mode 8 + 64, one 8-bit channel
// makes 1 byte a frame, hence 33,075 bytes a second.
INSTANTIATE_TEST_SUITE_P(Modes, ModeTable,
                         ::testing::Values(ModeCase{23, true, 2, 16, 22050, 4, 88200},
                                           ModeCase{1, true, 2, 8, 11025, 2, 22050},
                                           ModeCase{7, false, 0, 0, 0, 0, 0},
                                           ModeCase{0, true, 1, 8, 11025, 1, 11025},
                                           ModeCase{15, true, 2, 16, 44100, 4, 176400},
                                           ModeCase{14, true, 1, 16, 44100, 2, 88200},
                                           ModeCase{8 + 64, true, 1, 8, 33075, 1, 33075}),
                         [](const auto& info) { return "mode" + std::to_string(info.param.mode); });

TEST(Device, OpensAtModeSevenAndReopensOnlyOnChange) {
    CDirectSound ds;
    EXPECT_EQ(ds.GetMode(), 7);
    EXPECT_TRUE(ds.IsReady());
    EXPECT_TRUE(ds.IsHooked());
    EXPECT_EQ(platform::AudioOutputFormat(), (platform::AudioFormat{2, 16, 22050}));
    // The count belongs to the platform layer and not to this device, so the checks compare it
    // with a value taken here instead of a fixed number.
    int opens = platform::AudioOpenCount();
    EXPECT_EQ(ds.SetMode(23), 0);
    EXPECT_EQ(platform::AudioOpenCount(), opens + 1);
    // Asking again for the mode already in effect reports success without touching the output, so
    // the open count stays at opens + 1.
    EXPECT_EQ(ds.SetMode(23), 0);
    EXPECT_EQ(platform::AudioOpenCount(), opens + 1);
    EXPECT_EQ(ds.SetMode(1), 0);
    EXPECT_EQ(platform::AudioOutputFormat(), (platform::AudioFormat{2, 8, 11025}));
}

TEST(Device, RefusedPriorityOrPrimaryFallsBackToModeSeven) {
    for (int step : {5, 6}) {
        CDirectSound ds(step);
        EXPECT_EQ(ds.GetMode(), 7) << step;
        // The result is 0 although mode 23 was not reached. A caller that needs to know the mode
        // in effect has to ask GetMode.
        EXPECT_EQ(ds.SetMode(23), 0) << step;
        EXPECT_EQ(ds.GetMode(), 7) << step;
        EXPECT_TRUE(ds.IsReady()) << step;
        int opens = platform::AudioOpenCount();
        // The fallback left 7 as the current mode, not the 23 that was asked for. Mode 7 therefore
        // counts as no change and causes no open.
        EXPECT_EQ(ds.SetMode(7), 0);
        EXPECT_EQ(platform::AudioOpenCount(), opens);
    }
    // Another device is not affected.
    CDirectSound other;
    EXPECT_EQ(other.SetMode(23), 0);
    EXPECT_EQ(other.GetMode(), 23);
}

TEST(Device, FailedStepsGiveTheirResultsAndNoHook) {
    for (int step : {1, 2, 3, 4}) {
        CDirectSound ds(step);
        EXPECT_FALSE(ds.IsHooked()) << step;
        // The fail step is still set, so this second Open stops at the same place and returns the
        // number of that step.
        EXPECT_EQ(ds.Open(), step);
        // Of these four steps, a failure at step 3 is the one that leaves a device behind,
        // although the device is not hooked.
        EXPECT_EQ(ds.HasDevice(), step == 3) << step;
        // From here opening can succeed, which shows that a later success does not make up for the
        // hook that the constructor left out.
        ds.SetFailStep(0);
        // A later open succeeds but joins no hook list.
        if (step != 1) {
            EXPECT_EQ(ds.SetMode(23), 0);
            EXPECT_FALSE(ds.IsHooked());
        }
    }
}

TEST(SoundTime, MsToTimeAndBack) {
    // The value -9 cannot come out of a valid split, so it shows whether an output was written.
    int h = -9, m = -9, s = -9, ms = -9;
    // 3,723,004 is 1 x 3,600,000 + 2 x 60,000 + 3 x 1,000 + 4.
    EXPECT_EQ(CSoundBase::MsToTime(3723004, &h, &m, &s, &ms), 0);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(ms, 4);
    int t = -9;
    EXPECT_EQ(CSoundBase::TimeToMs(&t, 1, 2, 3, 4), 0);
    EXPECT_EQ(t, 3723004);
    // Hours are not limited to a day.
    EXPECT_EQ(CSoundBase::MsToTime(90000000, &h, &m, &s, &ms), 0);
    // 90,000,000 / 3,600,000 is exactly 25.
    EXPECT_EQ(h, 25);
    // Resets the output, so the check after the failing call proves that a negative time leaves it
    // unwritten.
    h = -9;
    EXPECT_EQ(CSoundBase::MsToTime(-1, &h, &m, &s, &ms), -1);
    EXPECT_EQ(h, -9);
    t = -9;
    // Makes one part negative at a time. Each must be refused on its own, even where the sum would
    // still be positive, as with 1 h, 2 min, -1 s and 4 ms.
    for (int part = 0; part < 4; ++part) {
        int p[4] = {1, 2, 3, 4};
        p[part] = -1;
        EXPECT_EQ(CSoundBase::TimeToMs(&t, p[0], p[1], p[2], p[3]), -1);
        EXPECT_EQ(t, -9);
    }
}

class HolderTest : public sound_test::SoundTree {};

TEST_F(HolderTest, DeviceOutlivesEverySoundThatUsesIt) {
    Put("a.wav", sound_test::WaveFile(2, 16, 22050, sound_test::Ramp(100)));
    // The fixture already counts as one user, which stands for the application.
    EXPECT_EQ(CDirectSoundHolder::GetUserCount(), 1);
    // Made with new so that the test can end the sound at a chosen moment, after the application's
    // use is gone. The constructor adds the second user.
    auto* s = new CSound;
    EXPECT_EQ(CDirectSoundHolder::GetUserCount(), 2);
    ASSERT_EQ(s->Load("a.wav"), 0);
    CDirectSound* device = CDirectSoundHolder::Get();
    // The application's use ends first: the device stays for the sound.
    CDirectSoundHolder::RemoveUser();
    EXPECT_EQ(CDirectSoundHolder::Get(), device);
    EXPECT_EQ(s->Play(), 0);
    EXPECT_TRUE(s->IsPlaying());
    // The sound was the last user, so its destructor takes the count to 0, and with that the
    // holder gives up the device.
    delete s;
    EXPECT_EQ(CDirectSoundHolder::GetUserCount(), 0);
    EXPECT_EQ(CDirectSoundHolder::Get(), nullptr);
    // A RemoveUser too many does not go below 0.
    CDirectSoundHolder::RemoveUser();
    EXPECT_EQ(CDirectSoundHolder::GetUserCount(), 0);
    CDirectSoundHolder::AddUser();  // for TearDown
    EXPECT_NE(CDirectSoundHolder::Get(), nullptr);
}

TEST_F(HolderTest, ActivationRestoresLostSounds) {
    Put("a.wav", sound_test::WaveFile(2, 16, 22050, sound_test::Ramp(100)));
    CSound s;
    ASSERT_EQ(s.Load("a.wav"), 0);
    CDirectSound* ds = CDirectSoundHolder::Get();
    s.GetVoice()->MarkLost();
    // A first argument of 0 means deactivation, which must not restore anything; the voice stays
    // lost until the message comes with 1.
    ds->WndProc(nullptr, platform::kMsgActivate, 0, 0);
    EXPECT_TRUE(s.GetVoice()->IsLost());
    EXPECT_EQ(ds->WndProc(nullptr, platform::kMsgActivate, 1, 0), 0);
    // The voice is fetched anew because a restore may put another one in its place.
    ASSERT_NE(s.GetVoice(), nullptr);
    EXPECT_FALSE(s.GetVoice()->IsLost());
    EXPECT_EQ(s.GetFileName(), "a.wav");
    EXPECT_EQ(s.Play(), 0);
}

TEST_F(HolderTest, PlayingALostSoundRestoresItWithoutStarting) {
    Put("a.wav", sound_test::WaveFile(2, 16, 22050, sound_test::Ramp(100)));
    CSound s;
    ASSERT_EQ(s.Load("a.wav"), 0);
    s.GetVoice()->MarkLost();
    // The result is 0 although nothing starts: this call is spent on the restore, and a second
    // Play is needed to hear the sound.
    EXPECT_EQ(s.Play(), 0);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.GetVoice()->IsLost());
}

// A music worker restores every sound after a failed ring write while the frame thread plays,
// stops and asks: each sees a whole voice, the old one or its replacement.
TEST_F(HolderTest, RestoreOnAWorkerRacesNoPlayStopOrQuery) {
    Put("a.wav", sound_test::WaveFile(2, 16, 22050, sound_test::Ramp(100)));
    CSound s;
    ASSERT_EQ(s.Load("a.wav"), 0);
    CDirectSound* ds = CDirectSoundHolder::Get();
    std::atomic<bool> done{false};
    std::atomic<int> restores{0};
    std::thread worker([&] {
        while (!done) {
            // Keeps one result of GetVoice for both the test and the call. Two separate calls
            // could see different voices, or none the second time.
            if (auto v = s.GetVoice()) v->MarkLost();
            ds->RestoreAll();
            ++restores;
        }
    });
    // Goes on while either side is short of 3,000 rounds, so a slow start of the worker cannot let
    // the loop finish before the two have overlapped.
    for (int i = 0; i < 3000 || restores < 3000; ++i) {
        s.Play();
        s.IsPlaying();
        s.Stop();
        s.SetLoop(i % 2 == 0);
    }
    // Must come before join, because the worker leaves its loop only when it sees this flag.
    done = true;
    worker.join();
    ASSERT_NE(s.GetVoice(), nullptr);
    // Play on a lost voice would restore it without starting, so the voice is restored first. The
    // checks below then do not depend on where the worker stopped.
    s.GetVoice()->Restore();
    EXPECT_EQ(s.GetFileName(), "a.wav");
    EXPECT_EQ(s.Play(), 0);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(HolderTest, ModeChangeReleasesEverySound) {
    Put("a.wav", sound_test::WaveFile(2, 16, 22050, sound_test::Ramp(100)));
    CSound s;
    ASSERT_EQ(s.Load("a.wav"), 0);
    // The new mode differs from the current one, so the device is opened again, and its sounds
    // give up both voice and file name. They must be loaded anew before they can play.
    EXPECT_EQ(CDirectSoundHolder::Get()->SetMode(15), 0);
    EXPECT_EQ(s.GetVoice(), nullptr);
    EXPECT_EQ(s.GetFileName(), "");
    EXPECT_EQ(CDirectSoundHolder::Get()->SetMode(23), 0);
}

}  // namespace
