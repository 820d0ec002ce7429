// Sound effects by number, driven frame by frame: one update, then the frame's requests, then
// one frame of audio rendered.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "sound/se_loader.h"
#include "sound_fixture.h"

namespace {

using namespace sound_test;

// A frame's audio is longer than the 100 frames of the short effect, so one play of it starts and
// ends within a single rendered frame.
constexpr size_t kFrameAudio = 367;  // output frames per game frame (about 1/60 s)

// A click: one sample of 1000, then `frames` - 1 silent frames.
std::string Click(size_t frames) {
    // Each frame is four bytes, 16-bit left then right. Only the first left sample is set, low
    // byte first: 1000 is 0x3E8, stored as E8 03.
    std::string pcm(frames * 4, '\0');
    pcm[0] = char(1000 & 0xFF);
    pcm[1] = char(1000 >> 8);
    return pcm;
}

// Effects 0 and 2 are the short click, 1 the long one, with priorities 1, 9 and 5. The long effect
// lasts about 54 game frames (20000 / 367), so it is still playing when a test looks at it a few
// frames later.
class SELoaderTest : public SoundTree {
protected:
    void SetUp() override {
        SoundTree::SetUp();
        Put("se/short.wav", WaveFile(2, 16, 22050, Click(100)));
        Put("se/long.wav", WaveFile(2, 16, 22050, Click(20000)));
        // The entry with the null name ends the table, so valid numbers are 0 to 2.
        table_ = {{"se/short.wav", 1}, {"se/long.wav", 5}, {"se/short.wav", 9}, {nullptr, 0}};
        se_.Set(table_.data());
    }
    // One frame: update, requests, audio. Returns the clicks heard in the frame.
    int Frame(const std::function<void()>& requests = nullptr) {
        // The update comes before the requests, so a request made in one frame is started by the
        // next frame's update and is heard there.
        se_.UpdateRequests();
        if (requests) requests();
        std::string out = Render(kFrameAudio * 4);
        int clicks = 0;
        for (size_t i = 0; i + 1 < out.size(); i += 4) {
            // The match is exact, so a click counts only when nothing else sounds at that sample.
            // Two effects started by the same update would add up to 2000 and count as none.
            if (uint8_t(out[i]) == (1000 & 0xFF) && uint8_t(out[i + 1]) == (1000 >> 8)) ++clicks;
        }
        return clicks;
    }
    // Declared before se_ and so destroyed after it: the pointer given to Set stays valid for the
    // loader's whole life.
    std::vector<SLOAD_CACHE> table_;
    CSELoader se_;
};

struct ScriptCase {
    int request_frames;
    int plays;
};

// Short, so that CTest lists the case by it.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.plays << " plays"; }

class SEFrameScript : public SELoaderTest, public ::testing::WithParamInterface<ScriptCase> {};

// An accepted request sets the counter to 5, and requests are ignored until it is back at 0. Asked
// in frame 0, the effect starts in frame 1 (counter 4) and the counter reaches 0 in frame 5. Five
// request frames (0 to 4) thus give one play, while the sixth, in frame 5, is accepted and gives a
// second. Frame 10 is the next one accepted, hence three plays for 11.
TEST_P(SEFrameScript, RetriggerGuard) {
    int plays = 0;
    // The extra frames without requests let a request accepted in the last request frame still
    // start and be counted.
    for (int f = 0; f < GetParam().request_frames + 10; ++f) {
        plays += Frame([&] {
            if (f < GetParam().request_frames) se_.RequestPlay(0);
        });
    }
    EXPECT_EQ(plays, GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Frames, SEFrameScript,
                         ::testing::Values(ScriptCase{1, 1}, ScriptCase{5, 1}, ScriptCase{6, 2}, ScriptCase{10, 2},
                                           ScriptCase{11, 3}),
                         [](const auto& info) { return "requests" + std::to_string(info.param.request_frames); });

TEST_F(SELoaderTest, RequestIfIdleIsDroppedWhileStillPlaying) {
    Frame([&] { se_.RequestPlay(1); });
    // Six updates take the counter from 5 to 0, so it is the sound still playing, and not the
    // retrigger guard, that makes RequestPlayIfIdle do nothing.
    for (int f = 0; f < 6; ++f) Frame();
    EXPECT_EQ(se_.GetCounter(1), 0);
    EXPECT_TRUE(se_.IsPlaying(1));
    se_.RequestPlayIfIdle(1);
    EXPECT_EQ(se_.GetCounter(1), 0);
    se_.RequestPlay(1);
    EXPECT_EQ(se_.GetCounter(1), 5);
}

struct RepeatCase {
    int times, interval;
    std::vector<int> frames;  // frames (from 1) whose update starts a play
};

// Short, so that CTest lists the case by it.
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.times << " times every " << c.interval; }

class SERepeat : public SELoaderTest, public ::testing::WithParamInterface<RepeatCase> {};

// The repeat is requested before the first frame, so update 1 starts the first play and the others
// follow at the interval: 1, 31, 61 for 30. Interval 0 plays on every update, without the
// five-frame wait of RequestPlay. Zero times plays nothing.
TEST_P(SERepeat, PlaysOnSilentUpdates) {
    se_.RequestRepeat(0, GetParam().times, GetParam().interval);
    std::vector<int> at;
    for (int f = 1; f <= 100; ++f) {
        if (Frame() > 0) at.push_back(f);
    }
    EXPECT_EQ(at, GetParam().frames);
    EXPECT_EQ(se_.GetCounter(0), 0);
}

INSTANTIATE_TEST_SUITE_P(Repeats, SERepeat,
                         ::testing::Values(RepeatCase{3, 30, {1, 31, 61}}, RepeatCase{3, 0, {1, 2, 3}},
                                           RepeatCase{2, 5, {1, 6}}, RepeatCase{0, 30, {}}),
                         [](const auto& info) {
                             return "times" + std::to_string(info.param.times) + "every" +
                                    std::to_string(info.param.interval);
                         });

TEST_F(SELoaderTest, DisabledIgnoresRequestsButStops) {
    Frame([&] { se_.RequestPlayLoop(1); });
    Frame();
    EXPECT_TRUE(se_.IsPlaying(1));
    se_.SetDisabled(true);
    se_.RequestPlay(0);
    se_.RequestRepeat(0, 3, 0);
    EXPECT_EQ(se_.GetCounter(0), 0);
    // The looped long effect still sounds here, but its click returns only every 20000 samples, so
    // a count of 0 shows that effect 0 did not start.
    EXPECT_EQ(Frame(), 0);
    se_.Stop(1);
    EXPECT_FALSE(se_.IsPlaying(1));
}

TEST_F(SELoaderTest, LoopedRequestPlaysOnUntilStopped) {
    Frame([&] { se_.RequestPlayLoop(0); });
    int clicks = 0;
    for (int f = 0; f < 30; ++f) clicks += Frame();
    // A loop of 100 samples clicks three or four times a frame, about 110 times in 30 frames. One
    // start per frame could give 30 at most.
    EXPECT_GT(clicks, 30);
    EXPECT_TRUE(se_.IsPlaying(0));
    se_.Stop(0);
    EXPECT_EQ(Frame(), 0);
}

TEST_F(SELoaderTest, FlushStartsRequestsAndClearsCounters) {
    se_.RequestPlay(0);
    se_.UpdateRequests();
    EXPECT_EQ(se_.GetCounter(0), 4);
    se_.RequestPlay(1);
    // The flush starts effect 1 without waiting for an update, and also ends the guard still
    // running for effect 0.
    se_.FlushRequests();
    EXPECT_TRUE(se_.IsPlaying(1));
    EXPECT_EQ(se_.GetCounter(0), 0);
    EXPECT_EQ(se_.GetCounter(1), 0);
}

TEST_F(SELoaderTest, CancelSparesHigherPriorities) {
    se_.RequestPlay(0);  // priority 1
    se_.RequestPlay(1);  // priority 5
    se_.RequestPlay(2);  // priority 9
    // The limit is inclusive: priority 5 is cancelled along with 1, and 9 stays.
    se_.CancelRequests(5);
    EXPECT_EQ(se_.GetCounter(0), 0);
    EXPECT_EQ(se_.GetCounter(1), 0);
    EXPECT_EQ(se_.GetCounter(2), 5);
}

TEST_F(SELoaderTest, NumbersOutOfRangeDoNothing) {
    for (int n : {-1, 3, 1000}) {
        se_.RequestPlay(n);
        se_.RequestPlayIfIdle(n);
        se_.RequestPlayLoop(n);
        se_.RequestPlayLoopIfIdle(n);
        se_.RequestRepeat(n, 2, 2);
        se_.Stop(n);
        EXPECT_FALSE(se_.IsPlaying(n));
        EXPECT_EQ(se_.GetSound(n), nullptr);
    }
    EXPECT_EQ(Frame(), 0);
}

TEST_F(SELoaderTest, ReleaseBetweenRequestAndUpdateIsSkipped) {
    se_.RequestPlay(0);
    se_.RequestRepeat(1, 2, 0);
    se_.ReleaseAll(0x7FFFFFFF);
    EXPECT_EQ(Frame(), 0);
    // One update alone would have left the counter at 4, so 0 means the request was dropped and
    // not just delayed.
    EXPECT_EQ(se_.GetCounter(0), 0);
    EXPECT_EQ(se_.GetCounter(1), 0);
    // An age release likewise.
    se_.RequestPlay(2);
    se_.AgeAll();
    se_.ReleaseAged(1);
    EXPECT_FALSE(se_.IsLoaded(2));
    EXPECT_EQ(Frame(), 0);
    // A later request loads the effect again.
    EXPECT_EQ(Frame([&] { se_.RequestPlay(0); }) + Frame(), 1);
}

TEST_F(SELoaderTest, AgeingSparesWhatPlays) {
    Frame([&] {
        se_.RequestPlay(0);
        se_.RequestPlay(1);
    });
    // This update starts both effects. The short one also ends within the frame and ages from then
    // on, while the long one keeps playing and stays at age 0.
    Frame();
    se_.AgeAll();
    se_.AgeAll();
    EXPECT_EQ(se_.GetAge(0), 2);
    EXPECT_EQ(se_.GetAge(1), 0);
}

TEST_F(SELoaderTest, DefineFileGivesNumberedEffects) {
    Put("kelo/cfg/se_define.txt", "// effects\r\nse/short.wav\t3\r\n\r\nse/long.wav\r\n");
    CSELoader se;
    se.EnableReset(false);
    ASSERT_EQ(se.Set("kelo/cfg/se_define.txt"), 0);
    // Comment and blank lines take no number, so the four lines give effects 0 and 1.
    EXPECT_EQ(se.GetCount(), 2);
    EXPECT_EQ(se.GetPriority(0), 3);
    ASSERT_NE(se.GetSound(1), nullptr);
    // 20000 frames at 22050 Hz are 907.03 ms, cut to whole milliseconds.
    EXPECT_EQ(se.GetSound(1)->GetLength(), 907);
}

}  // namespace
