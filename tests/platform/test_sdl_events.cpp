// The SDL backend's event translation, on SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/events.h"
#include "platform/mouse.h"
#include "platform/test_support.h"
#include "platform/window.h"
#include "platform/window_internal.h"

// SDL's start-up opens a D-Bus connection whose buffers libdbus never frees (SDL does not shut
// libdbus down); leak checkers of sanitizer builds are told to look past them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using namespace platform;

// Tests push raw SDL events for one shared window and compare the messages that come out. The
// window is made once for the suite, so a test that changes its mode has to change it back.
class SdlEvents : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // This program alone uses the real backend, on the display-less dummy driver.
        setenv("NUPIRA_HEADLESS", "0", 1);
        // Both variables must be set before the window is created, as SDL picks its video driver
        // when video starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (!std::getenv("DISPLAY")) setenv("DISPLAY", ":nupira-test", 1);
        ASSERT_FALSE(IsHeadless());
        window_ = CreateWindow(WindowDesc());
        ASSERT_NE(window_, nullptr);
        ShowWindow(window_, true);
        window_id_ = SDL_GetWindowID(detail::SdlWindowOf(window_));
        // SDL window ids start at 1; 0 is its failure value.
        ASSERT_NE(window_id_, 0u);
    }
    static void TearDownTestSuite() { DestroyWindow(window_); }
    void SetUp() override {
        Message m;
        // Creating the window and earlier tests can leave messages behind. Emptying the queue
        // makes the first message read the test's own.
        while (PeekMessage(m)) {
        }
    }

    // SDL copies the event into its queue and returns 1 when it was added; 0 means a filter
    // dropped it, a negative value an error.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // Pushing an event leaves SDL's own keyboard state unchanged, so the modifiers have to travel
    // in the event and be read from there. Zeroing the union first gives unset fields a known
    // value.
    static SDL_Event Key(uint32_t type, SDL_Scancode sc, uint16_t mod, uint8_t repeat = 0) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.key.windowID = window_id_;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event WindowEvent(uint8_t ev) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window_id_;
        e.window.event = ev;
        return e;
    }
    // As with keys, SDL's own mouse state does not follow pushed events, so the held buttons have
    // to be worked out from the events.
    static SDL_Event Button(uint32_t type, uint8_t button, int x, int y) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.button.windowID = window_id_;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL ends a poll cycle at its sentinel event, so a message may come one poll later.
    static Message Next() {
        Message m;
        bool got = false;
        // Three polls are allowed before the test is marked as failed. That failure is not fatal,
        // so the caller still carries on with m.
        for (int i = 0; i < 3 && !got; ++i) got = PeekMessage(m);
        EXPECT_TRUE(got) << "no message";
        return m;
    }

    static inline WindowHandle window_ = nullptr;
    static inline uint32_t window_id_ = 0;
};

TEST_F(SdlEvents, WindowEventsBecomeWindowMessages) {
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    // SDL_QUIT names no window, yet it has to arrive as a close message for the open window, like
    // the window's own close event.
    quit.type = SDL_QUIT;
    Push(quit);
    const struct {
        uint32_t msg;
        MsgParam wparam;
    } expected[] = {{kMsgClose, 0},     {kMsgSize, kSizeMinimized}, {kMsgSize, kSizeRestored},
                    {kMsgActivate, 0}, {kMsgActivate, 1},          {kMsgClose, 0}};
    for (const auto& x : expected) {
        Message m;
        do {
            m = Next();
        } while (m.msg == kMsgPaint);  // the driver may add exposures of its own
        EXPECT_EQ(m.window, window_);
        EXPECT_EQ(m.msg, x.msg);
        EXPECT_EQ(m.wparam, x.wparam);
    }
}

TEST_F(SdlEvents, MouseButtonsCarryTheHeldButtonFlags) {
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 11, 21));
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22));
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 13, 23));
    const struct {
        uint32_t msg;
        MsgParam buttons;
        int x;
    } expected[] = {{kMsgLButtonDown, kButtonLeft, 10},
                    {kMsgRButtonDown, kButtonLeft | kButtonRight, 11},
                    {kMsgLButtonUp, kButtonRight, 12},
                    {kMsgRButtonUp, 0, 13}};
    for (const auto& x : expected) {
        const Message m = Next();
        EXPECT_EQ(m.msg, x.msg);
        EXPECT_EQ(m.wparam, x.buttons);
        EXPECT_EQ(PointX(m.lparam), x.x);
        EXPECT_EQ(PointY(m.lparam), x.x + 10);
    }
}

TEST_F(SdlEvents, AcceleratorsBecomeMenuCommandsOtherKeysStayKeys) {
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 1));  // auto-repeat: no second command
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_F1, KMOD_NONE));
    // Shift+Enter is no accelerator and must come through as an ordinary key with its modifier.
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LSHIFT));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_NONE));
    Message m = Next();
    EXPECT_EQ(m.msg, kMsgCommand);
    EXPECT_EQ(m.wparam, kCmdFullScreen32);
    // Reading F1's command here, right after that of Alt+Enter, shows that the repeated key press
    // produced no message at all.
    m = Next();
    EXPECT_EQ(m.msg, kMsgCommand);
    EXPECT_EQ(m.wparam, kCmdVersion);
    m = Next();
    EXPECT_EQ(m.msg, kMsgKeyDown);
    // The key number is the SDL scancode itself, without translation to the codes of the keyboard
    // functions.
    EXPECT_EQ(m.wparam, MsgParam(SDL_SCANCODE_RETURN));
    EXPECT_EQ(m.lparam, kModShift);
    m = Next();
    EXPECT_EQ(m.msg, kMsgKeyUp);

    SetWindowFullScreen(window_, true, 640, 480);
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT));
    // The switch to full screen may add window messages of its own, so they are skipped. Stopping
    // at a key message too lets a missed accelerator fail the check below. The right Alt key
    // counts as Alt just like the left.
    do {
        m = Next();
    } while (m.msg != kMsgCommand && m.msg != kMsgKeyDown);
    EXPECT_EQ(m.wparam, kCmdWindowMode) << "Alt+Enter in full screen goes back to the window";
    // The window is shared, so later tests need it back in window mode.
    SetWindowFullScreen(window_, false, 640, 480);
}

TEST_F(SdlEvents, TextArrivesAsShiftJis) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window_id_;
    // The literal is split because "a" is a hex digit and would otherwise be read as part of \x8C.
    // Three UTF-8 bytes become two in Shift-JIS; with the "a" the length in wparam is 3.
    std::strcpy(e.text.text, "\xE3\x83\x8C" "a");  // ヌa
    Push(e);
    const Message m = Next();
    EXPECT_EQ(m.msg, kMsgText);
    EXPECT_EQ(m.wparam, 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(m.lparam), "\x83\x6B" "a");
}

TEST_F(SdlEvents, PointerIsReadThroughTheWindowOfAHandle) {
    // The dummy driver gives no window the mouse focus, so the position read is the global one
    // relative to the window; what counts here is that the handle's window is found.
    SetMousePosition(window_, 100, 50);
    int x = 0, y = 0;
    GetMousePosition(window_, x, y);
    EXPECT_FALSE(x == 0 && y == 0) << "the handle's window was found";
    // This value was never handed out as a handle, so it has to be looked up, not followed as a
    // pointer. The call must also write both outputs, since x and y still hold the earlier
    // position.
    GetMousePosition(reinterpret_cast<WindowHandle>(uintptr_t(0xDEAD)), x, y);
    EXPECT_EQ(x, 0) << "a stale handle: (0, 0)";
    EXPECT_EQ(y, 0);
    Message m;
    while (PeekMessage(m)) {
    }
}

TEST_F(SdlEvents, PostedMessagesWakeAWaitingGetMessage) {
    // Message and quit are each posted before the call that takes them, on one thread, so the
    // results 1 and 0 do not depend on timing.
    PostMessage(window_, kMsgUser, 5, 6);
    Message m;
    ASSERT_EQ(GetMessage(m), 1);
    EXPECT_EQ(m.msg, kMsgUser);
    EXPECT_EQ(m.wparam, 5);
    PostQuit(0);
    EXPECT_EQ(GetMessage(m), 0);
}

}  // namespace
