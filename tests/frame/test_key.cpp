/*
 * Follows input from the fake keyboard and joystick up to the game's virtual keys: first the
 * keyboard object and the counted interface beneath it, then CKey, which joins both devices, and
 * last the hooks on a real window's message queue. The fakes keep what a test sets until it is
 * changed, and an object notices it at its next poll. A push is the change from up to down between
 * two polls, a press the held state, so the number of polls matters in these tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "frame/direct_input.h"
#include "frame/key.h"
#include "frame/mouse.h"
#include "frame/window.h"
#include "platform/events.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "platform/test_support.h"
#include "tests/frame/fake_input_test.h"
#include "platform/window.h"

using platform::fake_joystick::Attach;
namespace fk = platform::fake_keyboard;
namespace fj = platform::fake_joystick;

class KeyTest : public FakeInputTest {};

TEST_F(KeyTest, KeyboardHeldEnterPushesOnceAndPressesEachPoll) {
    CDirectInput kb;
    EXPECT_TRUE(kb.IsAcquired());
    fk::SetKey(28, true);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(kb.Update(), 0);
        // Only the first poll sees the change from up to down; in the later ones the key was
        // already down.
        EXPECT_EQ(kb.KeyPressed(28), f == 0) << "poll " << f;
        EXPECT_TRUE(kb.KeyDown(28)) << "poll " << f;
        EXPECT_EQ(kb.KeyStateBuffer()[28], 0x80);
    }
    fk::SetKey(28, false);
    EXPECT_EQ(kb.Update(), 0);
    EXPECT_FALSE(kb.KeyDown(28));
}

TEST_F(KeyTest, KeyboardReadsOnlyBit7) {
    CDirectInput kb;
    kb.Update();
    // The buffer is writable and is the one the key queries read, so a test can plant a byte that
    // the device wouldn't deliver.
    kb.KeyStateBuffer()[57] = 0x01;   // a byte without the down bit is up
    EXPECT_FALSE(kb.KeyDown(57));
    EXPECT_FALSE(kb.KeyPressed(57));
}

TEST_F(KeyTest, FocusLostReadsEveryKeyUpAndFocusBackReadsAgain) {
    CDirectInput kb;
    fk::SetKey(1, true);
    fk::SetKey(200, true);
    ASSERT_EQ(kb.Update(), 0);
    ASSERT_TRUE(kb.KeyDown(1));

    fk::SetFocus(false);
    EXPECT_EQ(kb.Update(), 1);
    EXPECT_FALSE(kb.IsAcquired());
    // Checks all 256 codes and not just the two that were held, since the whole state has to be
    // cleared.
    for (int c = 0; c < 256; ++c) ASSERT_FALSE(kb.KeyDown(c)) << c;
    EXPECT_EQ(kb.Update(), 1);

    // Regaining focus: the poll acquires again, and a key still held pushes anew.
    fk::SetFocus(true);
    EXPECT_EQ(kb.Update(), 0);
    EXPECT_TRUE(kb.IsAcquired());
    EXPECT_TRUE(kb.KeyPressed(1));
}

TEST_F(KeyTest, ActivationAcquiresTheKeyboard) {
    // The focus is gone before the object exists, so its constructor can't acquire the keyboard
    // and only the messages below can.
    fk::SetFocus(false);
    CDirectInput kb;
    EXPECT_FALSE(kb.IsAcquired());
    kb.WndProc(nullptr, platform::kMsgActivate, 0, 0);
    EXPECT_FALSE(kb.IsAcquired());
    fk::SetFocus(true);
    kb.WndProc(nullptr, platform::kMsgActivate, 0, 0);   // deactivation: nothing
    EXPECT_FALSE(kb.IsAcquired());
    EXPECT_EQ(kb.WndProc(nullptr, platform::kMsgActivate, 1, 0), 0);
    EXPECT_TRUE(kb.IsAcquired());
}

// The return value decides whether the hooks behind this one see the message: 1 ends the dispatch,
// 0 passes it on. Key messages are ended even with Alt held, while text has to go on to whoever
// takes typed input.
TEST_F(KeyTest, HookSwallowsKeyMessagesButNotTextOrOthers) {
    CDirectInput kb;
    EXPECT_EQ(kb.WndProc(nullptr, platform::kMsgKeyDown, 40, platform::kModAlt), 1);
    EXPECT_EQ(kb.WndProc(nullptr, platform::kMsgKeyUp, 40, 0), 1);
    char text[] = "a";
    // For a text message the last parameter carries a pointer to the characters, which is why it
    // is cast here and read back the same way in LogHook.
    EXPECT_EQ(kb.WndProc(nullptr, platform::kMsgText, 1, reinterpret_cast<platform::MsgParam>(text)), 0);
    for (uint32_t m : {platform::kMsgClose, platform::kMsgMouseMove, platform::kMsgLButtonDown,
                       platform::kMsgCommand, platform::kMsgPaint}) {
        EXPECT_EQ(kb.WndProc(nullptr, m, 0, 0), 0) << m;
    }
}

TEST_F(KeyTest, WithoutAKeyboardEveryKeyReadsUpAndNothingFails) {
    // Must be set before the object is built, because the constructor is what reports the error
    // read below.
    fk::SetAvailable(false);
    fk::SetKey(28, true);
    CDirectInput kb;
    EXPECT_EQ(LastInputError(), "CDirectInput ICDirectInput initialize error?");
    EXPECT_EQ(kb.Update(), 1);
    EXPECT_FALSE(kb.KeyDown(28));
    EXPECT_FALSE(kb.KeyPressed(28));
    // An activation without a device must be passed on without acquiring anything.
    EXPECT_EQ(kb.WndProc(nullptr, platform::kMsgActivate, 1, 0), 0);
    EXPECT_FALSE(kb.IsAcquired());
}

TEST_F(KeyTest, InputInterfaceIsCountedAcrossItsUsers) {
    EXPECT_EQ(ICDirectInput::GetUserCount(), 0);
    EXPECT_EQ(ICDirectInput::GetInstance(), nullptr);
    {
        CDirectInput a;
        ICDirectInput* first = ICDirectInput::GetInstance();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->HasKeyboardInterface());
        EXPECT_TRUE(first->HasJoystickInterface());
        {
            CDirectInput b;
            EXPECT_EQ(ICDirectInput::GetUserCount(), 2);
            // The second keyboard shares the interface of the first, and its end must not take
            // that interface away from the one still in use.
            EXPECT_EQ(ICDirectInput::GetInstance(), first);
        }
        EXPECT_EQ(ICDirectInput::GetUserCount(), 1);
        EXPECT_EQ(ICDirectInput::GetInstance(), first);
    }
    EXPECT_EQ(ICDirectInput::GetUserCount(), 0);
    EXPECT_EQ(ICDirectInput::GetInstance(), nullptr);
    ICDirectInput::DelUser();   // one too many changes nothing
    EXPECT_EQ(ICDirectInput::GetUserCount(), 0);
}

TEST_F(KeyTest, InterfaceFailureCodesAndTexts) {
    fj::SetAvailable(false);
    // Built directly and not through the user count, so that CreateDirectInput can be called on it
    // with each version in turn.
    ICDirectInput di;
    EXPECT_TRUE(di.HasKeyboardInterface());
    EXPECT_FALSE(di.HasJoystickInterface());
    // Starts as true to prove that a failure clears it; the successful call below has to set it
    // again.
    bool iface = true;
    EXPECT_EQ(di.CreateDirectInput(iface, ICDirectInput::kVersionJoystick), 6);
    EXPECT_FALSE(iface);
    EXPECT_EQ(LastInputError(), ICDirectInput::ErrorText(6));
    EXPECT_EQ(di.CreateDirectInput(iface, ICDirectInput::kVersionKeyboard), 0);
    EXPECT_TRUE(iface);

    // Shift-JIS texts: "DirectInputの初期化CreateDeviceに失敗" and "DirectInput::DirectInputCreateに失敗".
    EXPECT_STREQ(ICDirectInput::ErrorText(7),
                 "DirectInput\x82\xCC\x8F\x89\x8A\xFA\x89\xBB" "CreateDevice\x82\xC9\x8E\xB8\x94s");
    EXPECT_STREQ(ICDirectInput::ErrorText(6), "DirectInput::DirectInputCreate\x82\xC9\x8E\xB8\x94s");
    std::string all;
    // Each text is looked up together with its closing bar, so one that is merely the beginning of
    // an earlier text isn't taken for a duplicate.
    for (int code = 1; code <= 9; ++code) {
        const std::string t = ICDirectInput::ErrorText(code);
        EXPECT_EQ(t.rfind("DirectInput", 0), 0u) << code;
        EXPECT_EQ(all.find(t + "|"), std::string::npos) << "duplicate text " << code;
        all += t + "|";
    }
    // Codes on either side of 1 to 9 give an empty text, never a null pointer.
    EXPECT_STREQ(ICDirectInput::ErrorText(0), "");
    EXPECT_STREQ(ICDirectInput::ErrorText(10), "");
}

// ---- the game's key set ----

class CKeyTest : public KeyTest {
protected:
    void SetUp() override {
        KeyTest::SetUp();
        // The joystick is attached before a test builds its CKey, so the key set finds it when it
        // is created.
        joy = Attach(platform::JoystickInfo{});
    }
    platform::JoystickId joy = -1;
};

TEST_F(CKeyTest, EachEnterSourcePushesVKeyEnterOnceWhileHeld) {
    // Four key codes and the second joystick button must all act as Enter.
    const int keys[] = {28, 42, 54, 156, -1};   // -1: joystick button 2
    for (int key : keys) {
        // A new key set for each source starts without earlier state, so the first frame of each
        // is a true push.
        CKey k;
        for (int f = 0; f < 3; ++f) {
            if (key >= 0) fk::SetKey(key, true);
            else fj::SetButton(joy, 1, true);
            k.PollDevices();
            EXPECT_EQ(k.IsVKeyPush(CKey::VKEY_ENTER), f == 0) << "key " << key << " frame " << f;
            EXPECT_TRUE(k.IsVKeyPress(CKey::VKEY_ENTER)) << "key " << key << " frame " << f;
            EXPECT_FALSE(k.IsVKeyPress(CKey::VKEY_SPACE));
        }
        fk::ReleaseAll();
        fj::SetButton(joy, 1, false);
        // The release becomes visible only through another poll.
        k.PollDevices();
        EXPECT_FALSE(k.IsVKeyPress(CKey::VKEY_ENTER));
    }
}

// Each source has its own change from up to down. Were the sources joined first and the change
// taken afterwards, the held button would hide the new key press.
TEST_F(CKeyTest, EnterPushesWhileJoystickButton2IsHeld) {
    CKey k;
    fj::SetButton(joy, 1, true);
    k.PollDevices();
    // The second poll turns the button's push into a plain hold, which the check below confirms
    // before the key joins in.
    k.PollDevices();
    ASSERT_FALSE(k.IsVKeyPush(CKey::VKEY_ENTER));
    fk::SetKey(28, true);
    k.PollDevices();
    EXPECT_TRUE(k.IsVKeyPush(CKey::VKEY_ENTER));
}

// Each row switches on exactly one source. A stick value of 20000 lies well beyond the threshold
// of 10922 for the default range, and button index 0 is Space while 1 is Enter.
TEST_F(CKeyTest, MapOfTheSevenVirtualKeys) {
    const struct {
        int vkey;
        int key;          // keyboard code, or -1
        int x, y;         // stick position
        int button;       // joystick button index, or -1
    } cases[] = {
        {CKey::VKEY_ESC, 1, 0, 0, -1},
        {CKey::VKEY_UP, 72, 0, 0, -1},      {CKey::VKEY_UP, 200, 0, 0, -1},
        {CKey::VKEY_UP, -1, 0, -20000, -1},
        {CKey::VKEY_DOWN, 80, 0, 0, -1},    {CKey::VKEY_DOWN, 208, 0, 0, -1},
        {CKey::VKEY_DOWN, -1, 0, 20000, -1},
        {CKey::VKEY_LEFT, 75, 0, 0, -1},    {CKey::VKEY_LEFT, 203, 0, 0, -1},
        {CKey::VKEY_LEFT, -1, -20000, 0, -1},
        {CKey::VKEY_RIGHT, 77, 0, 0, -1},   {CKey::VKEY_RIGHT, 205, 0, 0, -1},
        {CKey::VKEY_RIGHT, -1, 20000, 0, -1},
        {CKey::VKEY_SPACE, 57, 0, 0, -1},   {CKey::VKEY_SPACE, -1, 0, 0, 0},
        {CKey::VKEY_ENTER, -1, 0, 0, 1},
    };
    CKey k;
    for (const auto& c : cases) {
        fk::ReleaseAll();
        fj::SetAxes(joy, 0, 0);
        for (int b = 0; b < 4; ++b) fj::SetButton(joy, b, false);
        // A poll with everything released goes between the rows. Without it the second source of
        // the same virtual key would follow the first with no up state between them.
        k.PollDevices();
        if (c.key >= 0) fk::SetKey(c.key, true);
        fj::SetAxes(joy, c.x, c.y);
        if (c.button >= 0) fj::SetButton(joy, c.button, true);
        k.PollDevices();
        // Goes through all the virtual keys and not just the expected one, so a source wired to
        // two of them fails. The loop relies on their values running without a gap from VKEY_ESC
        // to VKEY_ENTER.
        for (int v = CKey::VKEY_ESC; v <= CKey::VKEY_ENTER; ++v) {
            EXPECT_EQ(k.IsVKeyPush(v), v == c.vkey)
                << "vkey " << v << " for key " << c.key << " stick " << c.x << "," << c.y
                << " button " << c.button;
        }
    }
}

TEST_F(CKeyTest, DevicesAreKeyboardThenJoystick) {
    CKey k;
    EXPECT_EQ(k.GetDevice(0), &k.GetKeyboard());
    EXPECT_EQ(k.GetDevice(1), &k.GetJoyStick());
    EXPECT_EQ(k.GetDevice(2), nullptr);
    // Type 2 takes the second joystick if the first doesn't answer, and two buttons are enough for
    // Space and Enter.
    EXPECT_EQ(k.GetJoyStick().GetType(), 2);
    EXPECT_EQ(k.GetJoyStick().GetButtonMax(), 2);
}

// ---- on a running application's hook list ----

namespace {

// Notes what gets past the hooks before it and returns 0, so it doesn't end the dispatch itself.
struct LogHook : CWinHook {
    std::vector<uint32_t> msgs;
    std::string text;
    int32_t WndProc(WindowHandle, uint32_t msg, MsgParam, MsgParam lparam) override {
        msgs.push_back(msg);
        if (msg == platform::kMsgText) text += reinterpret_cast<const char*>(lparam);
        return 0;
    }
    int Count(uint32_t m) const {
        int n = 0;
        for (uint32_t x : msgs) n += x == m;
        return n;
    }
};

// Runs a test's body as the main thread of the application, where the window and its hook list
// exist.
struct InputApp : CAppBase {
    std::function<void(InputApp&)> body;
    int MainThread() override {
        body(*this);
        return 0;
    }
};

}  // namespace

TEST_F(KeyTest, HooksOnTheWindowSwallowKeysOnlyAndFeedTheMouse) {
    // The main application, the class registration and the message queue outlive a test, so they
    // are reset before this one; the application and the queue are cleared again at its end.
    CAppBase::ResetMainApp();
    CWindow::ResetClassRegistration();
    platform::ClearMessages();
    InputApp app;
    bool ran = false;
    app.body = [&](InputApp& a) {
        // Held by pointer so that the key set can be destroyed halfway through while the window
        // lives on.
        auto key = std::make_unique<CKey>();
        CMouseEx mouse;
        LogHook log;   // joins behind the keyboard and the mouse
        HookWindow(&log);
        const WindowHandle w = GetHWnd();
        ASSERT_NE(w, nullptr);
        // The four messages are only queued here; PumpMessages below sends them through the hooks
        // in this order.
        platform::ScriptMessage(w, platform::kMsgKeyDown, 40, platform::kModAlt);
        platform::ScriptText(w, "\x83L");   // katakana "ki" in Shift-JIS
        platform::ScriptMessage(w, platform::kMsgLButtonDown, platform::kButtonLeft, platform::MakePoint(5, 6));
        platform::ScriptMessage(w, platform::kMsgKeyUp, 40, 0);
        a.PumpMessages();
        EXPECT_EQ(log.Count(platform::kMsgKeyDown), 0);
        EXPECT_EQ(log.Count(platform::kMsgKeyUp), 0);
        EXPECT_EQ(log.text, "\x83L");
        EXPECT_EQ(log.Count(platform::kMsgLButtonDown), 1);   // the mouse never handles
        mouse.TakeSnapshot();
        mouse.TakeSnapshot();
        EXPECT_TRUE(mouse.IsLButton());

        // The keyboard leaves the list with its key set: key messages go on.
        key.reset();
        platform::ScriptMessage(w, platform::kMsgKeyDown, 41, 0);
        a.PumpMessages();
        EXPECT_EQ(log.Count(platform::kMsgKeyDown), 1);
        // The log is a local of this body, so it has to leave the hook list before it goes out of
        // scope.
        UnhookWindow(&log);
        a.Close();
        ran = true;
    };
    app.Run();
    // A failed ASSERT in the body returns from the lambda alone, so the flag shows whether the
    // body got to its end.
    EXPECT_TRUE(ran);
    CAppBase::ResetMainApp();
    platform::ClearMessages();
}
