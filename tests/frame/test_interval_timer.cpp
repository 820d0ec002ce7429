/*
 * Pins down when the registry shared by all CAppIntervalTimer objects gains and loses entries, and
 * which timers a CallAllTimers sweep reaches. ScriptTimer logs its name and then runs an optional
 * action, which lets a test stop, start or delete timers in the middle of a sweep. The log and the
 * registry outlive a test, so the fixture empties both first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/interval_timer.h"

namespace {

std::vector<std::string> g_log;

struct ScriptTimer : CAppIntervalTimer {
    explicit ScriptTimer(std::string n) : name(std::move(n)) {}
    void OnTimer() override {
        g_log.push_back(name);
        if (action) action();
    }
    std::string name;
    std::function<void()> action;
};

class IntervalTimer : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        CAppIntervalTimer::CallAllTimers();  // drop entries left by earlier tests
        ASSERT_EQ(CAppIntervalTimer::RegistrySize(), 0);
    }
};

TEST_F(IntervalTimer, StopAndRestartBeforeTheSweepKeepsOneEntry) {
    ScriptTimer a("a");
    a.StartTimer();
    a.StopTimer();
    EXPECT_FALSE(a.IsTimerRunning());
    EXPECT_EQ(CAppIntervalTimer::RegistrySize(), 1) << "stays until the sweep meets it";
    a.StartTimer();
    EXPECT_EQ(CAppIntervalTimer::RegistrySize(), 1);
    CAppIntervalTimer::CallAllTimers();
    // Two sweeps give two calls; a doubled entry would give four.
    CAppIntervalTimer::CallAllTimers();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "a"}));
}

TEST_F(IntervalTimer, StoppedInItsOwnCallGetsNoFurtherCall) {
    ScriptTimer a("a"), b("b");
    a.action = [&] { a.StopTimer(); };
    a.StartTimer();
    b.StartTimer();
    CAppIntervalTimer::CallAllTimers();
    CAppIntervalTimer::CallAllTimers();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b", "b"}));
    // The second sweep drops the stopped a, which leaves b.
    EXPECT_EQ(CAppIntervalTimer::RegistrySize(), 1);
}

TEST_F(IntervalTimer, StartedDuringASweepIsCalledInThatSweep) {
    ScriptTimer a("a"), b("b");
    a.action = [&] {
        // b joins behind a, so the running sweep still comes to it.
        if (!b.IsTimerRunning()) b.StartTimer();
    };
    a.StartTimer();
    CAppIntervalTimer::CallAllTimers();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(IntervalTimer, DestroyedDuringASweepIsSkippedAndRemoved) {
    auto* doomed = new ScriptTimer("doomed");
    auto* self_destroying = new ScriptTimer("self");
    ScriptTimer a("a"), c("c");
    a.action = [&] {
        // a is first in the registry, so this timer dies after it was registered and before its
        // turn.
        delete doomed;
        // The action runs again in the second sweep, where deleting a null pointer does nothing.
        doomed = nullptr;
    };
    self_destroying->action = [&] { delete self_destroying; };
    a.StartTimer();
    doomed->StartTimer();
    self_destroying->StartTimer();
    c.StartTimer();
    CAppIntervalTimer::CallAllTimers();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "self", "c"}));
    // The entries of both deleted timers are gone once the sweep ends; a and c remain.
    EXPECT_EQ(CAppIntervalTimer::RegistrySize(), 2);
    g_log.clear();
    CAppIntervalTimer::CallAllTimers();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(IntervalTimer, DestroyedOutsideASweepLeavesAtOnce) {
    {
        ScriptTimer a("a");
        a.StartTimer();
        EXPECT_EQ(CAppIntervalTimer::RegistrySize(), 1);
    }
    EXPECT_EQ(CAppIntervalTimer::RegistrySize(), 0);
}

}  // namespace
