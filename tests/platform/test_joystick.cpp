/*
 * Runs the joystick functions against a fake device source: tests attach devices and set axes,
 * buttons or failures, then read through the same calls a program would use. Reading also depends
 * on the fake keyboard's focus, so the fixture resets both fakes before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "platform/test_support.h"

using namespace platform;

class FakeJoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InputIsHeadless());
        fake_keyboard::Reset();
        fake_joystick::Reset();
    }
    void TearDown() override {
        fake_joystick::Reset();
        fake_keyboard::Reset();
    }
};

TEST_F(FakeJoystickTest, DevicesAreListedInAttachOrderAndRead) {
    EXPECT_TRUE(JoystickInit());
    EXPECT_EQ(JoystickCount(), 0);
    // An index past the last device gives -1, which JoystickOpen in turn rejects.
    EXPECT_EQ(JoystickIdAt(0), -1);
    JoystickInfo info;
    info.xMin = 0;
    info.xMax = 65535;
    info.buttons = 4;
    const JoystickId a = fake_joystick::Attach(info);
    const JoystickId b = fake_joystick::Attach(JoystickInfo{});
    EXPECT_EQ(JoystickCount(), 2);
    EXPECT_EQ(JoystickIdAt(0), a);
    EXPECT_EQ(JoystickIdAt(1), b);

    JoystickInfo got;
    JoystickDevice* dev = JoystickOpen(a, &got);
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(got.xMax, 65535);
    EXPECT_EQ(got.buttons, 4);
    fake_joystick::SetAxes(a, 70000, -5);   // clamped to the range
    fake_joystick::SetButton(a, 2, true);
    JoystickState st;
    EXPECT_EQ(JoystickRead(dev, st), kJoyReadOk);
    EXPECT_EQ(st.x, 65535);
    // Only x was given the range 0 to 65535, so 70000 is cut to 65535. The y axis keeps its
    // default range, which admits -5.
    EXPECT_EQ(st.y, -5);
    EXPECT_EQ(st.buttons[2], 1);
    EXPECT_EQ(st.buttons[1], 0);

    // Foreground only: without focus the device is held back.
    fake_keyboard::SetFocus(false);
    EXPECT_FALSE(JoystickAcquire(dev));
    EXPECT_EQ(JoystickRead(dev, st), kJoyReadLost);
    // Focus returns before the device is detached; otherwise the next read could report lost
    // instead of failed.
    fake_keyboard::SetFocus(true);

    fake_joystick::Detach(a);
    EXPECT_EQ(JoystickRead(dev, st), kJoyReadFailed);
    // A detached device stays open as a handle and still has to be closed. The list closes up
    // meanwhile: b moves from index 1 to 0.
    JoystickClose(dev);
    EXPECT_EQ(JoystickCount(), 1);
    EXPECT_EQ(JoystickIdAt(0), b);
}

TEST_F(FakeJoystickTest, OpenFailuresAndMissingSource) {
    const JoystickId a = fake_joystick::Attach(JoystickInfo{});
    fake_joystick::SetOpenFails(a, true);
    EXPECT_EQ(JoystickOpen(a, nullptr), nullptr);
    EXPECT_EQ(JoystickOpen(-1, nullptr), nullptr);
    EXPECT_EQ(JoystickOpen(a + 100, nullptr), nullptr);
    fake_joystick::SetAvailable(false);
    EXPECT_FALSE(JoystickInit());
    EXPECT_EQ(JoystickCount(), 0);
}
