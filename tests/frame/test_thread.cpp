/*
 * Checks a thread base class whose derived types supply ThreadProc. StartThread runs the body on a
 * new thread, while RunInCaller runs it on the calling one. Stopping is cooperative: the body has
 * to poll IsValid and return by itself, and StopAndWait blocks until it has.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "frame/thread.h"
#include "platform/test_support.h"
#include "platform/thread.h"

namespace {

struct LoopThread : CThread {
    // Atomic because the test reads it while the body is still counting.
    std::atomic<int> rounds{0};
    // A plain field, so it may be read only after StopAndWait.
    std::thread::id ran_on;
    int ThreadProc() override {
        ran_on = std::this_thread::get_id();
        while (IsValid()) {
            ++rounds;
            std::this_thread::yield();
        }
        return 0;
    }
};

struct OnceThread : CThread {
    std::thread::id ran_on;
    int ThreadProc() override {
        ran_on = std::this_thread::get_id();
        return 0;
    }
};

TEST(Thread, StartAndStopAndWait) {
    LoopThread t;
    EXPECT_EQ(t.StartThread(), 0);
    EXPECT_TRUE(t.IsValid());
    while (t.rounds == 0) std::this_thread::yield();
    // A count above 0 proves that the body has begun.
    EXPECT_TRUE(t.IsRunning());
    EXPECT_EQ(t.StopAndWait(), 0);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_NE(t.ran_on, std::this_thread::get_id());
    // A second start ends nothing wrongly and runs again.
    EXPECT_EQ(t.StartThread(), 0);
    // Only asks the body to end; the wait is a separate step.
    t.Invalidate();
    t.StopAndWait();
    EXPECT_FALSE(t.IsRunning());
}

TEST(Thread, FailedStartLeavesNothingToWaitFor) {
    {
        LoopThread t;
        platform::FailNextThreadStarts(1);
        // Returns 1 when the thread could not be created, and running must stay false or the wait
        // below would not end.
        EXPECT_EQ(t.StartThread(), 1);
        EXPECT_FALSE(t.IsRunning());
        EXPECT_EQ(t.StopAndWait(), 0);  // returns: nothing is running
    }  // nor does the destructor wait
    SUCCEED();
}

TEST(Thread, RunInCallerRunsOnTheCallingThread) {
    OnceThread t;
    EXPECT_EQ(t.RunInCaller(), 0);
    EXPECT_EQ(t.ran_on, std::this_thread::get_id());
    EXPECT_FALSE(t.IsRunning());
    // The end of the body does not clear the valid flag.
    EXPECT_TRUE(t.IsValid());
}

TEST(Thread, QuickBodyIsSeenEnded) {
    OnceThread t;
    EXPECT_EQ(t.StartThread(), 0);
    t.StopAndWait();  // would hang if running were set after a body that already ended
    EXPECT_FALSE(t.IsRunning());
}

}  // namespace
