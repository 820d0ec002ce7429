// The software mixer on the headless output: exact copies, loops, volume, line gains,
// resampling, ring cursors and notifications.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio.h"

using platform::AudioFormat;
using platform::AudioVoice;

namespace {

const AudioFormat kOut{2, 16, 22050};

// A stereo 16-bit frame is two samples or four bytes, and RenderAudio takes its size in bytes. The
// 0x5555 fill keeps samples the mixer never wrote from passing as silence. Rendering is also what
// moves the play cursors, so the tests control time by the frame count.
std::vector<int16_t> Render(size_t frames) {
    std::vector<int16_t> out(frames * 2, 0x5555);
    platform::RenderAudio(out.data(), out.size() * 2);
    return out;
}

// Stereo 16-bit frames 1, 2, 3, ... (left = i, right = -i).
std::vector<int16_t> Ramp(size_t frames) {
    std::vector<int16_t> v(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // Starting at 1 rather than 0 keeps each sample distinct from silence, and the opposite
        // signs reveal swapped channels.
        v[i * 2] = int16_t(i + 1);
        v[i * 2 + 1] = int16_t(-int(i + 1));
    }
    return v;
}

// The voice uses the output format unless told otherwise, so samples pass through without
// resampling. The control flags matter: a voice created without kCtrlFrequency refuses
// SetFrequency.
std::shared_ptr<AudioVoice> StaticVoice(const std::vector<int16_t>& pcm, const AudioFormat& f = kOut) {
    auto v = AudioVoice::Create(AudioVoice::kStatic, f, pcm.size() * 2,
                                AudioVoice::kCtrlVolume | AudioVoice::kCtrlFrequency);
    v->Write(0, pcm.data(), pcm.size() * 2);
    return v;
}

// The output is opened before a test creates voices and closed after it. Line gains belong to the
// platform layer rather than to a voice, so they are reset to keep one test's settings out of the
// next.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::OpenAudioOutput(kOut));
        ASSERT_TRUE(platform::IsAudioHeadless());
        platform::ResetLineGains();
    }
    void TearDown() override { platform::CloseAudioOutput(); }
};

TEST_F(AudioTest, OneShotIsCopiedExactlyThenSilence) {
    auto pcm = Ramp(1000);
    auto v = StaticVoice(pcm);
    ASSERT_TRUE(v->Play(false));
    auto out = Render(1500);
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), out.begin()));
    // 1000 frames fill the first 2000 samples; the 500 frames after them must be silent, and the
    // voice stops by itself.
    EXPECT_TRUE(std::all_of(out.begin() + 2000, out.end(), [](int16_t s) { return s == 0; }));
    EXPECT_FALSE(v->IsPlaying());
}

TEST_F(AudioTest, LoopRepeatsWithoutGap) {
    auto pcm = Ramp(700);
    auto v = StaticVoice(pcm);
    v->Play(true);
    // This covers three whole passes and 100 frames of a fourth, so a gap or repeated sample at a
    // loop point would shift the comparison.
    auto out = Render(700 * 3 + 100);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], pcm[i % pcm.size()]) << i;
    EXPECT_TRUE(v->IsPlaying());
}

TEST_F(AudioTest, DuplicatesShareDataAndMixIndependently) {
    auto pcm = Ramp(400);
    auto a = StaticVoice(pcm);
    auto b = a->Duplicate();
    ASSERT_TRUE(b);
    a->Play(false);
    // The cursor is in bytes, so 100 * 4 starts b 100 frames, or 200 samples, ahead of a. Both
    // sound for 300 frames, the first left sample being 1 + 101 = 102, and then a plays its last
    // 100 frames alone.
    b->SetPlayCursor(100 * 4);
    b->Play(false);
    auto out = Render(400);
    for (size_t i = 0; i < 300 * 2; ++i) ASSERT_EQ(out[i], pcm[i] + pcm[i + 200]) << i;
    for (size_t i = 300 * 2; i < 400 * 2; ++i) ASSERT_EQ(out[i], pcm[i]) << i;
}

TEST_F(AudioTest, CursorIsRoundedDownToWholeFrames) {
    auto v = StaticVoice(Ramp(1000));
    // A frame here is four bytes, so 529 drops to 132 * 4 = 528; a cursor inside a frame would mix
    // up the channels.
    v->SetPlayCursor(529);
    EXPECT_EQ(v->GetPlayCursor(), 528u);
}

TEST_F(AudioTest, VolumeInHundredthsOfDecibels) {
    std::vector<int16_t> pcm(2000, 16000);
    struct Case {
        int volume;
        // The gain is 10^(volume / 2000): -600 gives about 0.501 and -2000 gives 0.1. The accepted
        // range is -10000 to 0, so a voice can be attenuated but not amplified.
        double gain;
    } cases[] = {{0, 1.0}, {-600, 0.501187}, {-2000, 0.1}, {-10000, 0.0}};
    for (const Case& c : cases) {
        auto v = StaticVoice(pcm);
        ASSERT_TRUE(v->SetVolume(c.volume));
        EXPECT_EQ(v->GetVolume(), c.volume);
        v->Play(false);
        auto out = Render(10);
        EXPECT_NEAR(out[0], 16000 * c.gain, 1.0) << c.volume;
        // Only 10 of the 1000 frames have played; stopping keeps the rest out of the next case's
        // mix.
        v->Stop();
    }
    auto v = StaticVoice(pcm);
    EXPECT_FALSE(v->SetVolume(1));
    EXPECT_FALSE(v->SetVolume(-10001));
}

TEST_F(AudioTest, MasterAndWaveGainsScaleEachSide) {
    std::vector<int16_t> pcm(200, 16000);
    auto v = StaticVoice(pcm);
    // Master and wave gains multiply on each side. One of them is full and the other about half on
    // both sides, so 16000 comes out near 8000 left and right.
    platform::SetLineGain(platform::kLineMaster, 0xFFFF, 0x8000);
    platform::SetLineGain(platform::kLineWave, 0x8000, 0xFFFF);
    v->Play(false);
    auto out = Render(10);
    EXPECT_NEAR(out[0], 8000, 2);
    EXPECT_NEAR(out[1], 8000, 2);
    // A gain change reaches a voice that is already playing at the next render, without restarting
    // it.
    platform::SetLineGain(platform::kLineWave, 0, 0);
    out = Render(10);
    EXPECT_EQ(out[0], 0);
    // Synth and CD lines exist but carry no voice.
    platform::SetLineGain(platform::kLineWave, 0xFFFF, 0xFFFF);
    platform::SetLineGain(platform::kLineMaster, 0xFFFF, 0xFFFF);
    platform::SetLineGain(platform::kLineCD, 0, 0);
    platform::SetLineGain(platform::kLineSynth, 0, 0);
    out = Render(10);
    EXPECT_EQ(out[0], 16000);
}

TEST_F(AudioTest, FrequencyResamples) {
    // Mono 8-bit at 11,025 Hz on 22,050 Hz output: every sample lasts two output frames.
    AudioFormat f{1, 8, 11025};
    std::vector<uint8_t> pcm = {128 + 10, 128 + 20, 128 + 30, 128 + 40};
    auto v = AudioVoice::Create(AudioVoice::kStatic, f, pcm.size(), AudioVoice::kCtrlFrequency);
    v->Write(0, pcm.data(), pcm.size());
    v->Play(false);
    auto out = Render(10);
    // The position advances half a source sample per output frame, and values between samples are
    // interpolated linearly: 10, 15, 20. The last sample has no successor, so 40 is held.
    // Eight-bit data is centred on 128 and scaled by 256, so 138 becomes 10 << 8 on both sides.
    const int expect[] = {10, 15, 20, 25, 30, 35, 40, 40};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(out[size_t(i) * 2], expect[i] << 8) << i;
        EXPECT_EQ(out[size_t(i) * 2 + 1], expect[i] << 8) << i;
    }
    EXPECT_EQ(out[16], 0);
    // Limits of the frequency control.
    for (int hz : {99, 100001, -1}) EXPECT_FALSE(v->SetFrequency(hz)) << hz;
    // Zero is accepted although it lies below the minimum of 100: it returns the voice to the rate
    // of its format. It has to come last in the list for the 11025 check to hold.
    for (int hz : {100, 100000, 0}) EXPECT_TRUE(v->SetFrequency(hz)) << hz;
    EXPECT_EQ(v->GetFrequency(), 11025);
}

TEST_F(AudioTest, RingNotifiesAtOffsetsAndStopsExactlyWhereAsked) {
    const size_t frames = 1000;
    auto r = AudioVoice::Create(AudioVoice::kRing, kOut, frames * 4, AudioVoice::kCtrlVolume | AudioVoice::kCtrlNotify);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->SetFrequency(44100));
    auto pcm = Ramp(frames);
    r->Write(0, pcm.data(), pcm.size() * 2);
    int positions = 0, stops = 0;
    // Offsets are in bytes: 1000, 2000 and 3000 are the starts of frames 250, 500 and 750, while
    // 3999 lies inside frame 999. The counters are read right after Render, so the callbacks must
    // have run by the time it returns.
    ASSERT_TRUE(r->SetNotifications({1000, 2000, 3000, 3999}, [&] { ++positions; }, [&] { ++stops; }));
    // A ring voice loops even when Play is given false.
    r->Play(false);
    EXPECT_TRUE(r->IsLooping());
    Render(249);
    EXPECT_EQ(positions, 0);
    // After 249 frames the cursor is at byte 996, just short of the first offset; this frame
    // brings it to 1000.
    Render(1);
    EXPECT_EQ(positions, 1);
    EXPECT_EQ(r->GetPlayCursor(), 1000u);
    // The cursor is now at 999 * 4 = 3996. The offset 3999 counts as reached at the start of its
    // frame, before the ring wraps.
    Render(749);  // reaches frame 999, the last offset
    EXPECT_EQ(positions, 4);
    Render(1);  // wraps
    EXPECT_EQ(r->GetPlayCursor(), 0u);
    // Byte 400 is frame 100, so half of the next 200 frames carry data and the rest are silent,
    // although the stop falls in the middle of one render call.
    r->StopAt(400);
    auto out = Render(200);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(r->IsPlaying());
    EXPECT_EQ(r->GetPlayCursor(), 400u);
    for (size_t i = 0; i < 200; ++i) EXPECT_EQ(out[i], pcm[i]) << i;
    EXPECT_TRUE(std::all_of(out.begin() + 200, out.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(AudioTest, RefusedNotificationsAndLostVoices) {
    auto r = AudioVoice::Create(AudioVoice::kRing, kOut, 4000, AudioVoice::kCtrlNotify);
    AudioVoice::SetRefuseNotifications(true);
    EXPECT_FALSE(r->SetNotifications({100}, [] {}, [] {}));
    // The refusal switch is set on the class, not on one voice, so it must be turned off again
    // before notifications can be accepted.
    AudioVoice::SetRefuseNotifications(false);
    EXPECT_TRUE(r->SetNotifications({100}, [] {}, [] {}));
    auto v = StaticVoice(Ramp(10));
    // A lost voice refuses both Play and Write until Restore is called.
    v->MarkLost();
    EXPECT_TRUE(v->IsLost());
    EXPECT_FALSE(v->Play(false));
    EXPECT_FALSE(v->Write(0, "ab", 2));
    v->Restore();
    EXPECT_TRUE(v->Play(false));
}

TEST_F(AudioTest, InvalidFormatsAndSizesMakeNoVoice) {
    EXPECT_FALSE(AudioVoice::Create(AudioVoice::kStatic, AudioFormat{3, 16, 22050}, 100, 0));
    EXPECT_FALSE(AudioVoice::Create(AudioVoice::kStatic, AudioFormat{2, 12, 22050}, 100, 0));
    // Three bytes do not make up a whole four-byte frame.
    EXPECT_FALSE(AudioVoice::Create(AudioVoice::kStatic, kOut, 3, 0));
    EXPECT_FALSE(platform::OpenAudioOutput(AudioFormat{2, 16, 0}));
}

TEST(AudioOutput, OpensAtTheFormatAskedAndCounts) {
    // The count runs on across tests that open the output, so only its increase is compared.
    int before = platform::AudioOpenCount();
    ASSERT_TRUE(platform::OpenAudioOutput(AudioFormat{1, 8, 11025}));
    EXPECT_EQ(platform::AudioOutputFormat(), (AudioFormat{1, 8, 11025}));
    EXPECT_EQ(platform::AudioOpenCount(), before + 1);
    EXPECT_EQ(platform::AudioDriverName(), "headless");
    // Silence at 8 bits is 0x80.
    uint8_t out[8];
    // One mono 8-bit frame is one byte, so this renders eight frames with no voice playing.
    platform::RenderAudio(out, sizeof out);
    for (uint8_t b : out) EXPECT_EQ(b, 0x80);
    platform::CloseAudioOutput();
    EXPECT_FALSE(platform::IsAudioOutputOpen());
}

}  // namespace
