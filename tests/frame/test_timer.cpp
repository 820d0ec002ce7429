/*
 * Checks frame pacing, timers and the time line on a fake clock that moves only when a test or a
 * sleep moves it, which makes each duration exact. Timers read two sources: the live clock, and a
 * frame time shared by all timers that stands still until UpdateFrameTime. Much of the checking
 * concerns the gap between the two, and pauses that fall into it.
 */
#include "frame/clock.h"
#include "frame/frame_rate_timer.h"
#include "frame/time_line.h"
#include "frame/timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FakeClockTest : public ::testing::Test {
protected:
    // The frame time is static, so it would carry over from one test to the next without these
    // resets.
    void SetUp() override { CTimer::SetFrameTime(0); }
    void TearDown() override { CTimer::SetFrameTime(0); }
    CFakeClock clock{1000};
    // Declared after clock, so the scope ends before the clock it points to.
    CClockScope scope{&clock};
};

using FramePacing = FakeClockTest;

TEST_F(FramePacing, ThirtyFpsSleepsCarryTheFraction) {
    CFrameRateTimer t;
    t.SetFrameRate(30);
    const uint32_t begin = clock.Now();
    for (int i = 0; i < 10; ++i) t.WaitNextFrame();
    // The step is 2184533/65536 ms, slightly below 33 1/3. Three steps make 99.9998, cut to 99,
    // and four make 133, so the first sleep of 34 is the fourth.
    EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{33, 33, 33, 34, 33, 33, 34, 33, 33, 34}));
    EXPECT_EQ(clock.Now() - begin, 333u);
    clock.ClearSleeps();
    for (int i = 0; i < 290; ++i) t.WaitNextFrame();
    EXPECT_EQ(clock.Now() - begin, uint32_t(300ull * 2184533 / 65536));  // 9999: no drift beyond the step
}

TEST_F(FramePacing, SevenMillisecondRule) {
    CFrameRateTimer t;
    t.SetFrameRate(30);
    // Frame 1 (33 ms) is 5 ms late: no sleep, the schedule holds, so frame 2 (33 ms) is short.
    clock.Advance(38);
    t.WaitNextFrame();
    EXPECT_TRUE(clock.Sleeps().empty());
    t.WaitNextFrame();
    // Frame 2 is due at 66 and the clock stands at 38, which leaves 28.
    EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{28}));
    clock.ClearSleeps();

    // Frame 3 (33 ms) is 50 ms late: the schedule restarts at now - 7.
    clock.Advance(83);
    const uint32_t late = clock.Now();
    t.WaitNextFrame();
    EXPECT_TRUE(clock.Sleeps().empty());
    t.WaitNextFrame();  // frame 4 (34 ms) is due 34 ms after now - 7
    EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{27}));
    EXPECT_EQ(clock.Now(), late - 7 + 34);
    clock.ClearSleeps();

    // Exactly 7 ms late restarts as well.
    clock.Advance(33 + 7);
    t.WaitNextFrame();
    t.WaitNextFrame();
    EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{26}));
}

TEST_F(FramePacing, ZeroFpsAndDefaultRate) {
    CFrameRateTimer t;
    EXPECT_EQ(t.GetFrameRate(), 60);
    t.WaitNextFrame();
    EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{16}));
    t.SetFrameRate(0);
    for (int i = 0; i < 5; ++i) t.WaitNextFrame();
    // A rate of 0 turns waiting off; the one sleep is the earlier 16 ms at 60 frames per second.
    EXPECT_EQ(clock.Sleeps().size(), 1u);
}

TEST_F(FramePacing, SurvivesTheClockWrap) {
    // 16 ms before the 32-bit clock wraps, so the first due time is 17. A direct comparison would
    // take it for long past and skip the sleep.
    clock.SetNow(0xFFFFFFF0u);
    CFrameRateTimer t;
    t.SetFrameRate(30);
    t.WaitNextFrame();
    t.WaitNextFrame();
    EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{33, 33}));
}

using Timer = FakeClockTest;

TEST_F(Timer, LiveAndFrameTime) {
    CTimer::UpdateFrameTime();
    CTimer t;
    clock.Advance(40);
    EXPECT_EQ(t.Get(), 40u);
    EXPECT_EQ(t.GetByFrame(), 0u);
    CTimer::UpdateFrameTime();
    clock.Advance(5);
    EXPECT_EQ(t.GetByFrame(), 40u);
    EXPECT_EQ(t.Get(), 45u);
    // Set works from the frame time, 1040. From the live clock, 1045, GetByFrame would give 95.
    t.Set(100);
    EXPECT_EQ(t.GetByFrame(), 100u);
    // Starts the timer at 1040 as well, so the live reading is 5 straight away.
    t.ResetByFrame();
    EXPECT_EQ(t.GetByFrame(), 0u);
    EXPECT_EQ(t.Get(), 5u);
}

TEST_F(Timer, FrameReadsNeverWrapBelowZero) {
    CTimerEx beforeFirstFrame;  // frame time is still 0
    clock.Advance(10);
    EXPECT_EQ(beforeFirstFrame.GetByFrame(), 0u);
    CTimer::UpdateFrameTime();
    clock.Advance(20);
    CTimer resetMidFrame;  // started by the live clock after the frame time was taken
    // The start is 1030 and the frame time 1010. Unsigned, the difference of -20 would be a huge
    // number, so the reading stops at 0.
    EXPECT_EQ(resetMidFrame.GetByFrame(), 0u);
    resetMidFrame.Pause();
    EXPECT_EQ(resetMidFrame.GetByFrame(), 0u);
    EXPECT_EQ(resetMidFrame.Get(), 0u);
    resetMidFrame.Restart();
    CTimer::UpdateFrameTime();
    EXPECT_EQ(resetMidFrame.GetByFrame(), 0u);  // the paused span did not count
    clock.Advance(30);
    CTimer::UpdateFrameTime();
    EXPECT_EQ(resetMidFrame.GetByFrame(), 30u);
}

TEST_F(Timer, NestedPauses) {
    CTimer::UpdateFrameTime();
    CTimer t;
    t.ResetByFrame();
    clock.Advance(10);
    CTimer::UpdateFrameTime();
    t.Pause();
    t.Pause();
    clock.Advance(50);
    CTimer::UpdateFrameTime();
    t.Restart();
    // Pauses are counted: two need two restarts, and the time stays at 10 until the second.
    EXPECT_TRUE(t.IsPaused());
    EXPECT_EQ(t.GetByFrame(), 10u);
    EXPECT_EQ(t.Get(), 10u);
    t.Set(3);  // while paused, relative to the pause time
    EXPECT_EQ(t.GetByFrame(), 3u);
    clock.Advance(20);
    CTimer::UpdateFrameTime();
    // The pause lasted from 1010 to 1080, so the start moves from 1007 to 1077 and the reading
    // stays 3. At 1087 it is 10.
    t.Restart();
    EXPECT_FALSE(t.IsPaused());
    EXPECT_EQ(t.GetByFrame(), 3u);
    clock.Advance(7);
    CTimer::UpdateFrameTime();
    EXPECT_EQ(t.GetByFrame(), 10u);

    // A restart without a pause makes the count negative; the next pause only balances it.
    CTimer u;
    u.ResetByFrame();
    u.Restart();
    EXPECT_EQ(u.GetPauseCount(), -1);
    u.Pause();
    EXPECT_FALSE(u.IsPaused());
    clock.Advance(5);
    CTimer::UpdateFrameTime();
    EXPECT_EQ(u.GetByFrame(), 5u);
}

TEST(TimeLine, FindTakesTheGreatestStartNotAbove) {
    CTimeLine tl;
    EXPECT_EQ(tl.Add(0, 100), 0);
    EXPECT_EQ(tl.Add(5000, 200), 0);
    EXPECT_EQ(tl.Add(5000, 999), 0);  // duplicate start keeps the old value
    struct Row {
        int32_t time;
        int result, value, offset;
    };
    // -7 marks outputs that must stay untouched when nothing is found. That happens before the
    // first start and from an offset of 0xFFFFFF on.
    const Row rows[] = {
        {4999, 0, 100, 4999}, {5000, 0, 200, 0}, {0, 0, 100, 0}, {-1, 1, -7, -7},
        {5000 + 0xFFFFFE, 0, 200, 0xFFFFFE}, {5000 + 0xFFFFFF, 1, -7, -7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.time);
        int32_t value = -7, offset = -7;
        EXPECT_EQ(tl.Find(r.time, value, offset), r.result);
        EXPECT_EQ(value, r.value);
        EXPECT_EQ(offset, r.offset);
    }
    CTimeLine negative;
    negative.Add(-100, 1);
    int32_t value = 0, offset = 0;
    EXPECT_EQ(negative.Find(-1, value, offset), 0);
    // Starts are compared as signed values: -1 lies 99 after -100.
    EXPECT_EQ(offset, 99);
}

}  // namespace
