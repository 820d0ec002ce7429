// The streaming player on the headless output: ring numbers, bit-exact looping and one-shot
// streams, positions across loop seams, stop and resume, polling, and writer failures.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio.h"
#include "sound/long_sound.h"
#include "sound_fixture.h"

namespace {

using namespace sound_test;
using peluLib::zkLongSound;

// 2,205 frames of 4 bytes are 8,820 bytes, which is 0.1 s only while the output runs at 22,050 Hz
// in 16-bit stereo.
constexpr size_t kChunk = 2205 * 4;  // 0.1 s of output

class LongSoundTest : public SoundTree {
protected:
    // The refusal switches are static and would carry over into later tests, also when a test
    // stops early at an ASSERT. They are cleared before the base class takes down its own part.
    void TearDown() override {
        platform::AudioVoice::SetRefuseNotifications(false);
        platform::AudioVoice::SetRefuseWrites(false);
        SoundTree::TearDown();
    }
    // Renders `bytes` of output in steps, letting the worker catch up before each step.
    std::string Stream(zkLongSound& p, size_t bytes, bool check_playing = false) {
        std::string out;
        while (out.size() < bytes) {
            // Rendering moves the play place without waiting for the worker. Without this wait the
            // output could run into parts of the ring not yet refilled, and the result would
            // depend on thread timing.
            EXPECT_TRUE(p.WaitIdle());
            // The last step is cut short, so the result has exactly the wanted length and the play
            // place is known to the byte.
            out += Render(std::min(kChunk, bytes - out.size()));
            if (check_playing) {
                EXPECT_TRUE(p.IsPlaying()) << "at byte " << out.size();
            }
        }
        // Leaves the worker at rest, so callers can read the written count and the position
        // without a refill under way.
        EXPECT_TRUE(p.WaitIdle());
        return out;
    }
    // Writes a 16-bit stereo WAVE at 22,050 Hz and returns the same samples for comparison. At 4
    // bytes a frame, 22,050 frames are 88,200 bytes or 1 s.
    std::string Music(size_t frames, const std::string& name = "bgm/m.wav") {
        std::string pcm = Ramp(frames);
        Put(name, WaveFile(2, 16, 22050, pcm));
        return pcm;
    }
};

TEST_F(LongSoundTest, RingNumbersFor44kStereo) {
    Put("bgm/cd.wav", WaveFile(2, 16, 44100, std::string(176400 * 5, '\0')));
    zkLongSound p;
    ASSERT_TRUE(p.Open(root_ + "bgm/cd.wav", true));
    ASSERT_TRUE(p.WaitIdle());
    // The ring holds 4 s: 4 x 176,400 = 705,600 bytes.
    EXPECT_EQ(p.GetRingSize(), 705600u);
    // One notification at the end of each second. The last one sits on the final byte, since an
    // offset of 705,600 would lie outside the ring.
    EXPECT_EQ(p.GetNotifyOffsets(), (std::vector<size_t>{176400, 352800, 529200, 705599}));
    EXPECT_TRUE(p.IsNotifying());
    // The prefill is 7/8 of the ring, or 3.5 s: 705,600 x 7 / 8 = 617,400. The remaining half
    // second stays free until the first refill.
    EXPECT_EQ(p.GetWrittenBytes(), 617400);
    EXPECT_EQ(p.GetLength(), 5000);
    EXPECT_EQ(p.GetFormat()->avg_bytes_per_sec, 176400u);
    EXPECT_EQ(p.SetFrequency(22050), 2);
}

// File lengths shorter than the ring, equal to it and longer.
class LoopLengths : public LongSoundTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(LoopLengths, LoopEqualsTheFileRepeatedAndPlaysAcrossSeams) {
    std::string pcm = Music(GetParam());
    zkLongSound p;
    ASSERT_TRUE(p.Open(root_ + "bgm/m.wav", true));
    std::string out = Stream(p, pcm.size() * 3, true);
    ASSERT_EQ(out.size(), pcm.size() * 3);
    for (int k = 0; k < 3; ++k) {
        // Comparing inside ASSERT_TRUE keeps a mismatch from printing two strings of several
        // hundred thousand bytes.
        ASSERT_TRUE(out.compare(size_t(k) * pcm.size(), pcm.size(), pcm) == 0) << "repeat " << k;
    }
    EXPECT_TRUE(p.IsPlaying());
    // The count is taken within the current pass, so after exactly three whole passes it is back
    // at 0.
    EXPECT_EQ(p.GetPlayedBytes(), 0u);
    EXPECT_TRUE(p.Stop());
    EXPECT_FALSE(p.IsPlaying());
}

TEST_P(LoopLengths, OneShotPlaysItsWholeTailThenEnds) {
    std::string pcm = Music(GetParam());
    zkLongSound p;
    ASSERT_TRUE(p.Open(root_ + "bgm/m.wav", false));
    // Asks for 88,200 bytes, or 1 s, beyond the end of the file. They must be silence, which shows
    // that no old ring data is heard after the tail.
    std::string out = Stream(p, pcm.size() + 88200);
    EXPECT_TRUE(out.compare(0, pcm.size(), pcm) == 0);
    EXPECT_EQ(out.substr(pcm.size()), std::string(88200, '\0'));
    // The worker ends on its own thread some time after the last byte, so the test polls for it.
    // 5,000 rounds of 2 ms limit the wait to about 10 s instead of hanging.
    for (int i = 0; i < 5000 && p.IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(p.IsRunning());
    EXPECT_FALSE(p.IsPlaying());
    // A stream that ran to its end still counts as resumable, so this answer does not tell a
    // stopped stream from a finished one.
    EXPECT_TRUE(p.IsResumable());
}

// The ring is 4 x 88,200 = 352,800 bytes here. The files have 114,660, 352,800 and 502,740 bytes,
// so the first passes its seam within the prefill and the second has its seam at the end of the
// ring.
INSTANTIATE_TEST_SUITE_P(Frames, LoopLengths, ::testing::Values(28665, 88200, 125685),
                         [](const auto& info) { return "frames" + std::to_string(info.param); });

TEST_F(LongSoundTest, OneShotMp3StreamEnds) {
    Music(22050, "bgm/m.wav");
    if (!HaveCommand("lame")) GTEST_SKIP() << "lame is not installed";
    ASSERT_EQ(std::system(("lame --quiet -b 128 '" + root_ + "bgm/m.wav' '" + root_ + "bgm/m.mp3'").c_str()), 0);
    zkLongSound p;
    ASSERT_TRUE(p.Open(root_ + "bgm/m.mp3", false));
    EXPECT_TRUE(p.IsPlaying());
    std::string out = Stream(p, 88200 * 2);
    for (int i = 0; i < 5000 && p.IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(p.IsRunning());
    EXPECT_FALSE(p.IsPlaying());
    // About one second of sound, then silence.
    EXPECT_NE(out.substr(0, 88200), std::string(88200, '\0'));
    // MP3 encoding adds delay and fills up the last frame, so the sound may run a little over.
    // 8,820 bytes allow 0.1 s for that.
    EXPECT_EQ(out.substr(88200 + 8820), std::string(out.size() - 88200 - 8820, '\0'));
}

TEST_F(LongSoundTest, PositionStaysWithinThePieceAcrossTheSeam) {
    std::string pcm = Music(22050);  // 1 s, far less than the 3.5 s queued
    zkLongSound p;
    ASSERT_TRUE(p.Open(root_ + "bgm/m.wav", true));
    for (int step = 0; step < 25; ++step) {
        Stream(p, kChunk);
        int pos = p.GetPosition();
        EXPECT_GE(pos, 0);
        EXPECT_LT(pos, 1000);
        // After step 12 the stream has played 1,300 ms, so 300 is expected. After step 9 the
        // expected value is 0, and a position of 999 would fail: the seam itself must already
        // count as the start.
        EXPECT_NEAR(pos, (step + 1) * 100 % 1000, 1) << step;
    }
}

TEST_F(LongSoundTest, StopThenResumeContinuesWithoutPrefill) {
    std::string pcm = Music(125685);
    zkLongSound p;
    ASSERT_TRUE(p.Open(root_ + "bgm/m.wav", true));
    std::string out = Stream(p, 88200);
    ASSERT_TRUE(p.Stop());
    EXPECT_FALSE(p.IsPlaying());
    // The prefill is 308,700 of 352,800 bytes. The 88,200 bytes played free one quarter, but only
    // 44,100 fit before the end of the ring, so the count stands at exactly one ring.
    int64_t written = p.GetWrittenBytes();
    // The prefill and the first quarter's refill, cut at the ring's end (the rest is carried).
    EXPECT_EQ(written, 308700 + 44100);
    // A stopped voice gives silence and does not move on. These bytes stay out of the collected
    // output, which must join without a gap.
    EXPECT_EQ(Render(400), std::string(400, '\0'));
    ASSERT_TRUE(p.Resume());
    ASSERT_TRUE(p.WaitIdle());
    // Resume plays on from what the ring still holds. A new prefill would raise the count and skip
    // music.
    EXPECT_EQ(p.GetWrittenBytes(), written);
    out += Stream(p, 88200);
    EXPECT_TRUE(out.compare(0, out.size(), pcm, 0, out.size()) == 0);
}

TEST_F(LongSoundTest, PlayAfterStopStartsFromTheSourcesReadPlace) {
    std::string pcm = Music(125685);
    zkLongSound p;
    ASSERT_TRUE(p.Open(root_ + "bgm/m.wav", true));
    Stream(p, 88200);
    ASSERT_TRUE(p.Stop());
    // What was read runs ahead of what was heard: 88,200 bytes were played, but 352,800 were
    // written. Play starts a new ring at 352,800, so the queued part is passed over. Resume is the
    // call that keeps it.
    const size_t read_place = size_t(p.GetWrittenBytes()) % pcm.size();
    ASSERT_TRUE(p.Play());
    std::string out = Stream(p, 44100);
    std::string expect = (pcm + pcm).substr(read_place, out.size());
    EXPECT_TRUE(out == expect);
}

TEST_F(LongSoundTest, SetPositionMovesAStoppedStreamToWholeSeconds) {
    std::string pcm = Music(125685);
    zkLongSound p;
    ASSERT_TRUE(p.Open(root_ + "bgm/m.wav", true));
    Stream(p, 8820);
    ASSERT_TRUE(p.Stop());
    EXPECT_EQ(p.SetPosition(2500), 0);  // whole seconds: 2 s
    ASSERT_TRUE(p.WaitIdle());
    // The ring was refilled from the new place, so there is no stopped stream left to go on with.
    EXPECT_FALSE(p.IsResumable());
    std::string out = Stream(p, 44100);
    // 2,500 ms is cut down to 2 s, which is byte 2 x 88,200 = 176,400.
    EXPECT_TRUE(out == pcm.substr(2 * 88200, out.size()));
    // Not the 2,500 that was asked for: the stream began at 2,000 ms, and the 44,100 bytes
    // rendered since then add 500 ms.
    EXPECT_NEAR(p.GetPosition(), 2500, 2);
}

// Play returns with the ring filled and playing, whenever the worker gets to run; a Play while
// the worker waits for a notification wakes it to end and starts a new ring.
TEST_F(LongSoundTest, PlayReturnsWithTheRingPlaying) {
    std::string pcm = Music(125685);
    zkLongSound p;
    ASSERT_TRUE(p.Open(root_ + "bgm/m.wav", true));
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_TRUE(p.GetVoice()->IsPlaying());
    // Checked without WaitIdle on purpose, as the whole prefill must be in the ring by the time
    // Open returns.
    EXPECT_EQ(p.GetWrittenBytes(), 308700);
    ASSERT_TRUE(p.WaitIdle());
    ASSERT_TRUE(p.Play());
    EXPECT_TRUE(p.IsPlaying());
    // The count adds up over both rings, and the source is not rewound. The second ring therefore
    // begins at byte 308,700 of the piece.
    EXPECT_EQ(p.GetWrittenBytes(), 308700 * 2);
    std::string out = Stream(p, 8820);
    EXPECT_TRUE(out == (pcm + pcm).substr(308700, out.size()));
}

TEST_F(LongSoundTest, NothingOpened) {
    zkLongSound p;
    EXPECT_FALSE(p.Stop());
    EXPECT_FALSE(p.Resume());
    EXPECT_FALSE(p.Play());
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.GetPosition(), -1);
    EXPECT_EQ(p.GetLength(), 0);
    EXPECT_EQ(p.GetVolume(), 1);
    // Without a ring both volume calls give 1. With one, SetVolume gives 0 and GetVolume the value
    // that was set.
    EXPECT_EQ(p.SetVolume(0), 1);
    EXPECT_EQ(p.GetFormat(), nullptr);
    EXPECT_FALSE(p.Open(root_ + "missing.wav", true));
    EXPECT_FALSE(p.Open("", true));
    // The failed opens left no source behind, so there is still nothing to play.
    EXPECT_FALSE(p.Play());
    Music(1000);
    ASSERT_TRUE(p.Open(root_ + "bgm/m.wav", true));
    EXPECT_FALSE(p.Resume());  // playing, not stopped
}

TEST_F(LongSoundTest, PollsWhenNotificationsAreRefused) {
    // Set before Open, because the ring and its notifications are set up there.
    platform::AudioVoice::SetRefuseNotifications(true);
    std::string pcm = Music(28665);
    zkLongSound p;
    ASSERT_TRUE(p.Open(root_ + "bgm/m.wav", true));
    EXPECT_FALSE(p.IsNotifying());
    std::string out;
    while (out.size() < pcm.size() * 2) {
        ASSERT_TRUE(p.WaitIdle());
        // Steps of 44,100 bytes, or half a second, stay well inside the 4 s ring. Two passes of
        // 114,660 bytes take five full steps and one of 8,820.
        out += Render(std::min<size_t>(44100 * 4 / 4, pcm.size() * 2 - out.size()));
    }
    EXPECT_TRUE(out == pcm + pcm);
}

TEST_F(LongSoundTest, AFailedWriteEndsTheWorker) {
    Music(125685);
    zkLongSound p;
    ASSERT_TRUE(p.Open(root_ + "bgm/m.wav", true));
    ASSERT_TRUE(p.WaitIdle());
    int64_t written = p.GetWrittenBytes();
    platform::AudioVoice::SetRefuseWrites(true);
    // Plays one quarter of the ring and so passes the first notification. The worker wakes for a
    // refill, and that is the write that fails.
    Render(88200);
    for (int i = 0; i < 5000 && p.IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(p.IsRunning());
    EXPECT_EQ(p.GetWrittenBytes(), written);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(LongSoundTest, VolumeOfTheRing) {
    Music(22050);
    zkLongSound p;
    ASSERT_TRUE(p.Open(root_ + "bgm/m.wav", true));
    EXPECT_EQ(p.SetVolume(-10000), 0);
    EXPECT_EQ(p.GetVolume(), -10000);
    EXPECT_EQ(Stream(p, 4000), std::string(4000, '\0'));
}

TEST_F(LongSoundTest, WriterNeverWraps) {
    std::string pcm = Music(44100);
    peluLib::IzkPCMstream* src = peluLib::CreatePCMSource(root_ + "bgm/m.wav");
    ASSERT_NE(src, nullptr);
    peluLib::zkStreamSoundHelper w(CDirectSoundHolder::Get(), src);
    EXPECT_EQ(w.Write(100), -1);  // no ring yet
    // One second of ring, 88,200 bytes. The source has 176,400, so the writes below stay clear of
    // its end.
    auto ring = w.CreateBuffer(1);
    ASSERT_TRUE(ring);
    const uint32_t size = w.GetSize();
    EXPECT_EQ(size, 88200u);
    EXPECT_EQ(w.Write(size - 100), int(size - 100));
    // Only 100 bytes are left before the end of the ring. The call writes those, returns 100,
    // moves the write place to 0 and keeps the other 200 as carry.
    EXPECT_EQ(w.Write(300), 100);
    EXPECT_EQ(w.GetWritePos(), 0u);
    EXPECT_EQ(w.GetCarry(), 200u);
    // Even a request for 0 bytes first pays off the carry, so the 200 bytes owed now land at the
    // start of the ring.
    EXPECT_EQ(w.Write(0), 200);
    EXPECT_EQ(w.GetWritePos(), 200u);
    std::string head(200, '\0');
    ring->Read(0, head.data(), 200);
    // The source goes on at byte 88,200, directly after what the ring took before, so the cut lost
    // and repeated nothing.
    EXPECT_EQ(head, pcm.substr(88200, 200));
    delete src;
}

}  // namespace
