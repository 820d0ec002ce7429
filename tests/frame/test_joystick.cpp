/*
 * Exercises both joystick families, the plain CWIN32JoyStick and the listed CDIJoyStick, and
 * CJoyStick, which works through one of them by type. A test attaches fake devices, sets axes,
 * buttons or focus, and calls Update; KeyDown and KeyPressed then answer from the state which that
 * poll stored. The listed family shares one device list that lives as long as it has users, so the
 * order in which objects are created and destroyed matters here.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/direct_input.h"
#include "frame/joystick.h"
#include "platform/events.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "platform/test_support.h"
#include "tests/frame/fake_input_test.h"

namespace fk = platform::fake_keyboard;
namespace fj = platform::fake_joystick;

namespace {

// Gives both axes the same limits, so one pair of thresholds holds for x and y.
platform::JoystickInfo Range(int32_t min, int32_t max, int buttons = 4) {
    platform::JoystickInfo info;
    info.xMin = info.yMin = min;
    info.xMax = info.yMax = max;
    info.buttons = buttons;
    return info;
}

}  // namespace

class JoyTest : public FakeInputTest {};

TEST(JoyThresholds, MiddleThirdIsTheDeadZone) {
    EXPECT_EQ(JoyLowerThresholdU(0, 65535), 21845u);
    EXPECT_EQ(JoyUpperThresholdU(0, 65535), 43690u);
    EXPECT_EQ(JoyLowerThreshold(-1000, 1000), -333);
    EXPECT_EQ(JoyUpperThreshold(-1000, 1000), 333);
    EXPECT_EQ(JoyLowerThreshold(-32768, 32767), -10923);
    EXPECT_EQ(JoyUpperThreshold(-32768, 32767), 10922);
    EXPECT_EQ(JoyLowerThreshold(INT32_MIN, INT32_MAX), -715827883);   // no overflow
    EXPECT_EQ(JoyUpperThresholdU(0, UINT32_MAX), 2863311530u);
}

// The thresholds belong to the dead zone: 21845 and 43690 read as centred, while 21844 is left and
// 43691 is right. Small y means up, and a corner such as 0,65535 sets two directions at once.
TEST_F(JoyTest, PlainFamilyUnsignedRangeEdges) {
    const auto id = fj::Attach(Range(0, 65535));
    CWIN32JoyStick joy(0, 2);
    ASSERT_TRUE(joy.IsValid());
    const struct {
        int32_t x, y;
        bool up, down, left, right;
    } cases[] = {
        {21844, 32768, false, false, true, false},  {21845, 32768, false, false, false, false},
        {43690, 32768, false, false, false, false}, {43691, 32768, false, false, false, true},
        {32768, 21844, true, false, false, false},  {32768, 43691, false, true, false, false},
        {0, 65535, false, true, true, false},
    };
    for (const auto& c : cases) {
        fj::SetAxes(id, c.x, c.y);
        ASSERT_EQ(joy.Update(), 0);
        EXPECT_EQ(joy.KeyDown(JOY_UP), c.up) << c.x << "," << c.y;
        EXPECT_EQ(joy.KeyDown(JOY_DOWN), c.down) << c.x << "," << c.y;
        EXPECT_EQ(joy.KeyDown(JOY_LEFT), c.left) << c.x << "," << c.y;
        EXPECT_EQ(joy.KeyDown(JOY_RIGHT), c.right) << c.x << "," << c.y;
    }
}

// Same edge rule with a range around zero: -333 and 333 are still centred, and one step further
// out on either side is a direction.
TEST_F(JoyTest, ListedFamilySignedRangeEdges) {
    const auto id = fj::Attach(Range(-1000, 1000));
    CDIJoyStick joy(3, 2);
    ASSERT_TRUE(joy.IsValid());
    const struct {
        int32_t x;
        bool left, right;
    } cases[] = {{-334, true, false}, {-333, false, false}, {333, false, false}, {334, false, true}};
    for (const auto& c : cases) {
        fj::SetAxes(id, c.x, 0);
        ASSERT_EQ(joy.Update(), 0);
        EXPECT_EQ(joy.KeyDown(JOY_LEFT), c.left) << c.x;
        EXPECT_EQ(joy.KeyDown(JOY_RIGHT), c.right) << c.x;
    }
}

// One device with the default range is read by an object of each family, so their thresholds can't
// drift apart unnoticed: -10923 and 10922 are the last centred positions in both.
TEST_F(JoyTest, SdlRangeGivesThirdsInBothFamilies) {
    const auto id = fj::Attach(platform::JoystickInfo{});   // -32768..32767
    CDIJoyStick di(3, 2);
    CWIN32JoyStick mm(0, 2);
    const struct {
        int32_t x;
        bool left, right;
    } cases[] = {{-10924, true, false}, {-10923, false, false}, {10922, false, false}, {10923, false, true}};
    for (const auto& c : cases) {
        fj::SetAxes(id, c.x, 0);
        ASSERT_EQ(di.Update(), 0);
        ASSERT_EQ(mm.Update(), 0);
        EXPECT_EQ(di.KeyDown(JOY_LEFT), c.left) << c.x;
        EXPECT_EQ(di.KeyDown(JOY_RIGHT), c.right) << c.x;
        EXPECT_EQ(mm.KeyDown(JOY_LEFT), c.left) << c.x;
        EXPECT_EQ(mm.KeyDown(JOY_RIGHT), c.right) << c.x;
    }
}

TEST_F(JoyTest, ButtonCountBoundsTheButtonsRead) {
    const auto id = fj::Attach(Range(-100, 100, 32));
    CJoyStick joy;
    // Three buttons are held while the object reads two by default, so the third shows where
    // reading stops.
    for (int b = 0; b < 3; ++b) fj::SetButton(id, b, true);
    EXPECT_EQ(joy.Update(), 0);
    EXPECT_TRUE(joy.KeyDown(JOY_BUTTON1));
    EXPECT_TRUE(joy.KeyDown(JOY_BUTTON1 + 1));
    EXPECT_FALSE(joy.KeyDown(JOY_BUTTON1 + 2));   // a third button is not read
    // The new count is used by the next Update; the state already stored isn't read again.
    joy.SetButtonMax(3);
    EXPECT_EQ(joy.GetButtonMax(), 3);
    joy.Update();
    EXPECT_TRUE(joy.KeyDown(JOY_BUTTON1 + 2));
    // A count past what any device has reads the 32 buttons and nothing beyond.
    fj::SetButton(id, 31, true);
    joy.SetButtonMax(1000);
    joy.Update();
    EXPECT_TRUE(joy.KeyDown(JOY_BUTTON1 + 31));
    EXPECT_FALSE(joy.KeyDown(JOY_BUTTON1 + 32));

    // The same limit must hold when an excessive count comes in through the constructor.
    CDIJoyStick di(3, 300);
    EXPECT_EQ(di.Update(), 0);
    EXPECT_TRUE(di.KeyDown(JOY_BUTTON1 + 31));
    EXPECT_FALSE(di.KeyDown(JOY_BUTTON1 + 32));
}

TEST_F(JoyTest, TypeNoneAnswersMinusOneAndReadsUp) {
    const auto id = fj::Attach(platform::JoystickInfo{});
    fj::SetButton(id, 0, true);
    CJoyStick joy;
    EXPECT_EQ(joy.Update(), 0);
    EXPECT_TRUE(joy.KeyDown(JOY_BUTTON1));
    // -1 means that there is no implementation to ask, apart from the 1 and 2 that a family
    // answers when its device fails.
    joy.SetType(JOYTYPE_NONE);
    EXPECT_EQ(joy.GetJoyStick(), nullptr);
    EXPECT_EQ(joy.Update(), -1);
    EXPECT_EQ(joy.Update(), -1);
    // Button 1 is still held on the device, so a state left over from the old type would show up
    // here.
    for (int c = 0; c < 8; ++c) EXPECT_FALSE(joy.KeyDown(c));
    EXPECT_EQ(joy.KeyStateBuffer(), nullptr);
    joy.SetType(40);   // unknown type: no implementation either
    EXPECT_EQ(joy.Create(), 1);
    EXPECT_EQ(joy.Update(), -1);
}

// In the plain family type 0 asks for joystick 1, type 1 for joystick 2, and type 2 for whichever
// of the two answers first. The failures differ: without any device the type is kept, but a
// missing second joystick turns it into JOYTYPE_NONE.
TEST_F(JoyTest, PlainFamilyTypeChoice) {
    // No devices at all: no set-up, the type is kept.
    {
        CWIN32JoyStick joy(2, 2);
        EXPECT_FALSE(joy.IsValid());
        EXPECT_EQ(joy.Init(), 1);
        EXPECT_EQ(joy.GetType(), 2);
        EXPECT_EQ(joy.Update(), 1);
    }
    const auto first = fj::Attach(Range(0, 100));
    // Joystick 2 asked for but only one present: falls to type 19.
    {
        CWIN32JoyStick joy(1, 2);
        EXPECT_FALSE(joy.IsValid());
        EXPECT_EQ(joy.GetType(), JOYTYPE_NONE);
        // The fallback isn't final: choosing a type whose joystick is present sets the object up
        // again.
        EXPECT_EQ(joy.SetType(0), 0);
        EXPECT_TRUE(joy.IsValid());
    }
    // Type 2 takes joystick 2 when joystick 1 does not answer.
    const auto second = fj::Attach(Range(0, 100));
    fj::SetOpenFails(first, true);
    // Only the second device has its button down, so the press tells which of the two was opened.
    fj::SetButton(second, 0, true);
    CJoyStick joy;
    EXPECT_EQ(joy.Update(), 0);
    EXPECT_TRUE(joy.KeyPressed(JOY_BUTTON1));
}

TEST_F(JoyTest, ListedTypeBeyondTheAttachedDevicesFallsToNone) {
    fj::Attach(platform::JoystickInfo{});
    {
        // In the listed family the joystick number is the type less 2, so type 5 asks for number 3
        // while one device is attached.
        CDIJoyStick joy(5, 2);
        EXPECT_FALSE(joy.IsValid());
        EXPECT_EQ(joy.GetType(), JOYTYPE_NONE);
        // "CDIJoyStick::InitDI JoyStickNumber 3 は存在しません"
        EXPECT_EQ(LastInputError(), "CDIJoyStick::InitDI JoyStickNumber 3 "
                                    "\x82\xCD\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB9\x82\xF1");
        // Devices attached later are not seen, and the type stays none.
        fj::Attach(platform::JoystickInfo{});
        fj::Attach(platform::JoystickInfo{});
        EXPECT_EQ(joy.Update(), 1);
        EXPECT_FALSE(joy.IsValid());
        EXPECT_EQ(joy.SetType(4), 2);   // joystick 2: the list was taken with one device
        EXPECT_FALSE(joy.IsValid());
    }
    // The list is taken anew by the next first user: three devices now.
    CJoyStick cj;
    // Leaving the block above destroyed the list's only user and the list with it, so this type
    // finds all three devices.
    cj.SetType(5);
    EXPECT_EQ(cj.Update(), 0);
}

// Unlike a number beyond the list, an empty list leaves the type at 3, so that a later poll can
// try again. The expected text is split into pieces because a hex escape takes in any hex digit
// after it: "\x83" followed by C has to be two literals.
TEST_F(JoyTest, ListedFamilyWithoutDevicesRetriesEachPoll) {
    CDIJoyStick joy(3, 2);
    EXPECT_FALSE(joy.IsValid());
    // "CDIJoyStick::Init ジョイスティックがない？"
    EXPECT_EQ(LastInputError(), "CDIJoyStick::Init \x83W\x83\x87\x83" "C\x83X\x83" "e\x83" "B\x83"
                                "b\x83N\x82\xAA\x82\xC8\x82\xA2\x81H");
    EXPECT_EQ(joy.GetType(), 3);
    EXPECT_EQ(joy.Update(), 1);
    EXPECT_EQ(joy.GetType(), 3);
}

TEST_F(JoyTest, SeventeenthDeviceIsNotListed) {
    platform::JoystickId ids[17];
    for (auto& id : ids) id = fj::Attach(platform::JoystickInfo{});
    // Type 18 is number 16, the last place in the list.
    CDIJoyStick last(18, 2);   // joystick 16
    ASSERT_TRUE(last.IsValid());
    CDirectInputJoyStick* list = CDirectInputJoyStick::GetInstance();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsEnumerated());
    EXPECT_EQ(list->GetCount(), 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(list->GetId(i), ids[i]);
    EXPECT_EQ(list->GetId(16), -1);
    // The sixteenth and seventeenth devices hold different buttons, so the poll shows which one
    // the object is bound to.
    fj::SetButton(ids[15], 0, true);
    fj::SetButton(ids[16], 1, true);
    EXPECT_EQ(last.Update(), 0);
    EXPECT_TRUE(last.KeyDown(JOY_BUTTON1));
    EXPECT_FALSE(last.KeyDown(JOY_BUTTON1 + 1));
}

// Both singletons are counted by their users. Here `a` holds the list and the list in turn holds
// the input interface, so the last joystick to go must release both, in that order.
TEST_F(JoyTest, SingletonsLiveWhileTheyHaveUsers) {
    fj::Attach(platform::JoystickInfo{});
    EXPECT_EQ(CDirectInputJoyStick::GetInstance(), nullptr);
    {
        CDIJoyStick a(3, 2);
        CDirectInputJoyStick* list = CDirectInputJoyStick::GetInstance();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ICDirectInput::GetUserCount(), 2);   // the joystick and its list
        {
            CDIJoyStick b(3, 2);
            EXPECT_EQ(CDirectInputJoyStick::GetInstance(), list);
            // The second joystick joins the existing list instead of enumerating anew.
            EXPECT_EQ(CDirectInputJoyStick::GetUserCount(), 2);
        }
        EXPECT_EQ(CDirectInputJoyStick::GetInstance(), list);
    }
    EXPECT_EQ(CDirectInputJoyStick::GetInstance(), nullptr);
    EXPECT_EQ(ICDirectInput::GetInstance(), nullptr);
    EXPECT_EQ(ICDirectInput::GetUserCount(), 0);
}

TEST_F(JoyTest, ListedFamilyIsForegroundOnly) {
    const auto id = fj::Attach(platform::JoystickInfo{});
    fj::SetButton(id, 0, true);
    CDIJoyStick joy(3, 2);
    ASSERT_EQ(joy.Update(), 0);
    ASSERT_TRUE(joy.KeyDown(JOY_BUTTON1));

    fk::SetFocus(false);
    EXPECT_EQ(joy.Update(), 1);
    EXPECT_FALSE(joy.IsAcquired());
    EXPECT_FALSE(joy.KeyDown(JOY_BUTTON1));
    // Focus back: only an activation acquires again.
    fk::SetFocus(true);
    // This differs from the keyboard, whose poll takes the device back by itself: here the object
    // stays released until kMsgActivate arrives with a nonzero first parameter.
    EXPECT_EQ(joy.Update(), 1);
    EXPECT_EQ(joy.WndProc(nullptr, platform::kMsgActivate, 1, 0), 0);
    EXPECT_TRUE(joy.IsAcquired());
    EXPECT_EQ(joy.Update(), 0);
    // The state went up while the focus was away, so a button held all along counts as a new
    // press.
    EXPECT_TRUE(joy.KeyPressed(JOY_BUTTON1));

    // The joystick's hook swallows key messages just as the keyboard's does, and lets text pass.
    EXPECT_EQ(joy.WndProc(nullptr, platform::kMsgKeyDown, 40, 0), 1);
    EXPECT_EQ(joy.WndProc(nullptr, platform::kMsgText, 0, 0), 0);

    // A device gone reads every key up and stays so.
    fj::Detach(id);
    EXPECT_EQ(joy.Update(), 1);
    EXPECT_FALSE(joy.KeyDown(JOY_BUTTON1));
}

TEST_F(JoyTest, PlainFamilyFailedReadReadsUpInsteadOfAStaleState) {
    const auto id = fj::Attach(Range(0, 100));
    CWIN32JoyStick joy(0, 2);
    fj::SetButton(id, 0, true);
    // The two polls before the device goes leave one down and one up state behind, which is the
    // case the loop below depends on.
    ASSERT_EQ(joy.Update(), 0);
    fj::SetButton(id, 0, false);
    ASSERT_EQ(joy.Update(), 0);
    fj::Detach(id);
    // Buffers held a down and an up state: a failed read must not bring back the old press.
    for (int f = 0; f < 4; ++f) {
        // 2 is the answer to a failed read. Four polls go round the stored states more than once,
        // so an old press in either would come up.
        EXPECT_EQ(joy.Update(), 2);
        EXPECT_FALSE(joy.KeyDown(JOY_BUTTON1)) << f;
        EXPECT_FALSE(joy.KeyPressed(JOY_BUTTON1)) << f;
    }
}

TEST_F(JoyTest, PlainFamilyWithoutFocusReadsUp) {
    const auto id = fj::Attach(Range(0, 100));
    fj::SetButton(id, 1, true);
    fk::SetFocus(false);
    CWIN32JoyStick joy(0, 2);
    ASSERT_TRUE(joy.IsValid());   // set up also in the background
    // In the background this family still reports success and just reads up, where the listed one
    // answers 1 and lets go of its device.
    EXPECT_EQ(joy.Update(), 0);
    EXPECT_FALSE(joy.KeyDown(JOY_BUTTON1 + 1));
    fk::SetFocus(true);
    EXPECT_EQ(joy.Update(), 0);
    EXPECT_TRUE(joy.KeyPressed(JOY_BUTTON1 + 1));
}
