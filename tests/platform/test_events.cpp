/*
 * Drives the message queue through scripted and posted messages, then checks what PeekMessage and
 * GetMessage hand back. GetMessage answers 1 for a message, 0 for quit and -1 when the wait fails.
 * Queue and wait hook are shared by the process, so the fixture resets them around each test;
 * accelerator lookup and point packing are checked as plain functions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/events.h"
#include "platform/test_support.h"
#include "platform/window.h"

namespace {

using namespace platform;

class Events : public ::testing::Test {
protected:
    void SetUp() override {
        ClearMessages();
        SetHeadlessWaitHook({});
    }
    // A hook may capture a test's locals by reference, so it must be gone before a later wait can
    // call it.
    void TearDown() override { SetHeadlessWaitHook({}); }
};

TEST_F(Events, ScriptedMessagesArriveInOrderWithTheirParameters) {
    const WindowHandle w = reinterpret_cast<WindowHandle>(uintptr_t(42));
    ScriptMessage(w, kMsgMouseMove, kButtonLeft | kButtonRight, MakePoint(-5, 700));
    ScriptText(w, "\x83\x6B\x83\x73");
    ScriptMessage(w, kMsgKeyDown, 41, kModShift);
    Message m;
    ASSERT_TRUE(PeekMessage(m));
    EXPECT_EQ(m.window, w);
    EXPECT_EQ(m.msg, kMsgMouseMove);
    EXPECT_EQ(m.wparam, 3);
    EXPECT_EQ(PointX(m.lparam), -5) << "positions are not clamped";
    EXPECT_EQ(PointY(m.lparam), 700);
    ASSERT_TRUE(PeekMessage(m));
    EXPECT_EQ(m.msg, kMsgText);
    // For text, wparam is the length in bytes, not characters: two double-byte characters give 4.
    EXPECT_EQ(m.wparam, 4);
    EXPECT_STREQ(reinterpret_cast<const char*>(m.lparam), "\x83\x6B\x83\x73");
    ASSERT_TRUE(PeekMessage(m));
    EXPECT_EQ(m.msg, kMsgKeyDown);
    EXPECT_EQ(m.lparam, kModShift);
    EXPECT_FALSE(PeekMessage(m));
}

TEST_F(Events, GetMessageWaitsForAPostFromAnotherThread) {
    std::thread poster([] { PostMessage(nullptr, kMsgUser, 7, 8); });
    Message m;
    EXPECT_EQ(GetMessage(m), 1);
    EXPECT_EQ(m.msg, kMsgUser);
    EXPECT_EQ(m.wparam, 7);
    poster.join();
    PostQuit(3);
    EXPECT_EQ(GetMessage(m), 0);
    EXPECT_EQ(m.wparam, 3);
}

TEST_F(Events, WaitHookFeedsOrFailsTheWait) {
    int waits = 0;
    SetHeadlessWaitHook([&] {
        // The first wait queues nothing but returns true, so waiting goes on; the second supplies
        // the paint message. The third returns false, which GetMessage reports as -1.
        if (++waits == 2) ScriptMessage(nullptr, kMsgPaint);
        return waits < 3;
    });
    Message m;
    EXPECT_EQ(GetMessage(m), 1);
    EXPECT_EQ(m.msg, kMsgPaint);
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(GetMessage(m), -1);
}

TEST(Accelerators, MenuCommandTable) {
    constexpr int kEnter = 40, kPadEnter = 88, k1 = 30, k2 = 31, k3 = 32, kW = 26, kF1 = 58, kA = 4;
    const struct {
        int key;
        MsgParam mods;
        bool fullscreen;
        MsgParam command;
    } cases[] = {
        {kEnter, kModAlt, false, kCmdFullScreen32}, {kEnter, kModAlt, true, kCmdWindowMode},
        {kPadEnter, kModAlt, false, kCmdFullScreen32}, {k1, kModAlt, false, kCmdFullScreen16},
        {k2, kModAlt, false, kCmdFullScreen24},    {k3, kModAlt, true, kCmdFullScreen32},
        {kW, kModAlt, false, kCmdWindowMode},      {kF1, 0, false, kCmdVersion},
        {kF1, kModAlt, false, 0},                  {kEnter, 0, false, 0},
        {k1, kModAlt | kModCtrl, false, 0},        {kA, kModAlt, false, 0},
        {kW, 0, false, 0},
    };
    // Modifiers must match as a whole: Alt+1 is a command, Alt+Ctrl+1 gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(AcceleratorCommand(c.key, c.mods, c.fullscreen), c.command) << c.key << " " << c.mods;
}

TEST(Points, PackAndUnpack) {
    // Negative and 16-bit limit values show that each half keeps its sign when unpacked.
    for (int x : {0, 1, -1, 639, -32768, 32767})
        for (int y : {0, 479, -2}) {
            EXPECT_EQ(PointX(MakePoint(x, y)), x);
            EXPECT_EQ(PointY(MakePoint(x, y)), y);
        }
}

}  // namespace
