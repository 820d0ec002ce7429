/*
 * Runs whole applications without a real screen and checks how the frame starts, pumps, pauses,
 * closes and tears them down. A test puts its steps into ScriptApp::body, which MainThread calls
 * inside Run, so those checks run while the window exists. Messages queued with ScriptMessage are
 * taken by PumpMessages, and a wait hook feeds more of them while the pump is blocked. The main
 * application, window class, message queue and headless counters outlive a single application, so
 * the fixture resets them before every test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "frame/app_manager.h"
#include "frame/file.h"
#include "frame/interval_timer.h"
#include "platform/test_support.h"
#include "platform/window.h"

namespace {

using platform::ScriptMessage;

// An application whose loop body is the test's script.
struct ScriptApp : CAppBase {
    // May be left empty; MainThread then returns at once and the application ends by itself.
    std::function<void(ScriptApp&)> body;
    // Results handed back by the callbacks. A nonzero pre_create or init ends the start early, and
    // a nonzero pre_close refuses a user's close.
    int32_t pre_create = 0, pre_close = 0, init = 0;
    int pre_close_calls = 0;
    // Callbacks in the order they ran, so the last entry tells how far an application got.
    // OnPreClose is counted in pre_close_calls instead.
    std::vector<std::string> steps;
    int32_t OnPreCreate() override {
        steps.push_back("precreate");
        return pre_create;
    }
    int32_t OnInit() override {
        steps.push_back("init");
        return init;
    }
    int32_t OnExit() override {
        steps.push_back("exit");
        return 0;
    }
    int32_t OnPreClose() override {
        ++pre_close_calls;
        return pre_close;
    }
    int MainThread() override {
        steps.push_back("main");
        if (body) body(*this);
        return 0;
    }
};

// A hook behind the application that logs what reaches it.
struct LogHook : CWinHook {
    // Holds just what the application passed on; a message it keeps to itself, such as a close, is
    // missing here.
    std::vector<uint32_t> msgs;
    int32_t WndProc(WindowHandle, uint32_t msg, MsgParam, MsgParam) override {
        msgs.push_back(msg);
        return 0;
    }
    bool Saw(uint32_t m) const {
        for (uint32_t x : msgs)
            if (x == m) return true;
        return false;
    }
};

// Counts its runs, so a test can tell whether the pump served timers before, during or after a
// wait.
struct CountingTimer : CAppIntervalTimer {
    int calls = 0;
    void OnTimer() override { ++calls; }
};

class AppBase : public ::testing::Test {
protected:
    // Tests that loop over cases call this again by hand, so that each case starts with no main
    // application and no registered class.
    void SetUp() override {
        CAppBase::ResetMainApp();
        CWindow::ResetClassRegistration();
        platform::ClearMessages();
        platform::SetHeadlessWaitHook({});
        platform::Headless() = platform::HeadlessCounters();
        ResetImeState();
        SetFullScreen(false);
    }
    void TearDown() override {
        // Hooks refer to local variables of the test, so none may stay installed once it has
        // ended.
        platform::SetHeadlessWaitHook({});
        platform::ClearMessages();
    }
};

TEST_F(AppBase, ThreadProcedureRegistersShowsAndTearsDown) {
    ScriptApp app;
    LogHook hook;
    // Kept outside the body so that the window can still be asked about after Run has destroyed
    // it.
    WindowHandle seen = nullptr;
    app.body = [&](ScriptApp& a) {
        EXPECT_EQ(CAppManager::GetMyApp(), &a);
        seen = GetHWnd();
        ASSERT_NE(seen, nullptr);
        EXPECT_TRUE(platform::IsWindowVisible(seen));
        int x = 0, y = 0, w = 0, h = 0;
        platform::GetWindowPosition(seen, x, y);
        platform::GetClientSize(seen, w, h);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
        // The headless desktop measures 1024 by 768, so a centred 640 by 480 window stands at 192,
        // 144.
        EXPECT_EQ(x, (1024 - 640) / 2);
        EXPECT_EQ(y, (768 - 480) / 2);
        // Hooked from inside the loop, since the window has to exist first; the hook stays on so
        // that it sees the destroy.
        HookWindow(&hook);
        EXPECT_TRUE(a.PumpMessages());
    };
    EXPECT_EQ(app.Run(), 0);
    // The exact list also shows that no callback ran twice.
    EXPECT_EQ(app.steps, (std::vector<std::string>{"precreate", "init", "main", "exit"}));
    EXPECT_TRUE(hook.Saw(platform::kMsgDestroy)) << "hooks see the destroy while the window exists";
    EXPECT_FALSE(platform::IsWindowVisible(seen));
    EXPECT_EQ(CAppManager::GetMyApp(), nullptr);
    EXPECT_EQ(CAppManager::Count(), 0);
    platform::Message m;
    // A result of 0 stands for the quit message.
    EXPECT_EQ(platform::GetMessage(m), 0) << "the main application's destroy posts the quit message";
}

TEST_F(AppBase, EarlyEndsSkipTheLoopAndTheRegistration) {
    // Step 0 stops in OnPreCreate, step 1 in OnInit. Run still returns 0, so the last recorded
    // step is what shows the early end: neither main nor exit follows it.
    for (int step = 0; step < 2; ++step) {
        SetUp();
        ScriptApp app;
        (step == 0 ? app.pre_create : app.init) = 1;
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.steps.back(), step == 0 ? "precreate" : "init");
        EXPECT_EQ(CAppManager::Count(), 0);
    }
}

TEST_F(AppBase, UserCloseRefusedChangesNothingProgramCloseAlwaysEnds) {
    ScriptApp app;
    app.pre_close = 1;
    LogHook hook;
    app.body = [&](ScriptApp& a) {
        HookWindow(&hook);
        // A scripted close takes the user's path, which asks OnPreClose first.
        ScriptMessage(GetHWnd(), platform::kMsgClose);
        EXPECT_TRUE(a.PumpMessages()) << "refused close";
        EXPECT_EQ(a.pre_close_calls, 1);
        EXPECT_TRUE(platform::IsWindow(GetHWnd()));
        // Close skips the question, so the refusal set above has no say and the call count stays
        // at 1.
        EXPECT_EQ(a.Close(), 1);
        EXPECT_EQ(a.pre_close_calls, 1) << "a program close does not ask";
        EXPECT_FALSE(a.PumpMessages());
        EXPECT_FALSE(hook.Saw(platform::kMsgClose)) << "hooks behind the application never see a close";
    };
    app.Run();
}

TEST_F(AppBase, AcceptedUserCloseEndsTheLoop) {
    ScriptApp app;
    int pumps = 0;
    app.body = [&](ScriptApp& a) {
        // OnPreClose returns 0 here, so the first pump already reports the end and pumps is never
        // raised.
        ScriptMessage(GetHWnd(), platform::kMsgClose);
        while (a.PumpMessages()) ++pumps;
    };
    app.Run();
    EXPECT_EQ(pumps, 0);
    EXPECT_EQ(app.pre_close_calls, 1);
}

// How the minimised wait ends, and what the wait script feeds it.
struct MinimisedCase {
    const char* name;
    // Whether the application asks to be paused while its window is minimised.
    bool stop_when_minimised;
    int ending;  // 0 restored, 1 activated, 2 wait fails, 3 quit
    // How often the wait hook has to run before the pump returns.
    int expected_waits;
};

TEST_F(AppBase, PumpBlocksWhileMinimisedWithoutRunningTimers) {
    // Three waits each: a mouse move, a deactivation, then the ending under test. Without the stop
    // flag the pump never blocks, so its ending is not used.
    const MinimisedCase cases[] = {
        {"restored", true, 0, 3}, {"activated", true, 1, 3}, {"wait fails", true, 2, 3},
        {"quit", true, 3, 3},     {"no stop flag", false, 0, 0},
    };
    for (const MinimisedCase& c : cases) {
        SetUp();
        ScriptApp app;
        LogHook hook;
        CountingTimer timer;
        int waits = 0;
        // The start value of -1 can't be mistaken for a count taken inside the wait.
        int timer_calls_in_wait = -1;
        app.body = [&](ScriptApp& a) {
            a.SetStopWhenMinimized(c.stop_when_minimised);
            HookWindow(&hook);
            timer.StartTimer();
            const WindowHandle h = GetHWnd();
            platform::SetHeadlessWaitHook([&, h] {
                ++waits;
                timer_calls_in_wait = timer.calls;
                // An ordinary message must be dispatched without ending the wait.
                if (waits == 1) ScriptMessage(h, platform::kMsgMouseMove, 0, platform::MakePoint(3, 4));
                if (waits == 2) ScriptMessage(h, platform::kMsgActivate, 0);  // deactivation: still minimised
                if (waits == 3) {
                    switch (c.ending) {
                    case 0: ScriptMessage(h, platform::kMsgSize, platform::kSizeRestored); break;
                    case 1: ScriptMessage(h, platform::kMsgActivate, 1); break;
                    // A false result tells the pump that the wait itself failed.
                    case 2: return false;
                    case 3: platform::PostQuit(0); break;
                    }
                }
                // The limit of 10 makes a pump that misses its wake-up fail the count below
                // instead of hanging.
                return waits < 10;
            });
            // Queued before the pump starts, so the same PumpMessages call handles the minimising
            // and then blocks.
            ScriptMessage(h, platform::kMsgSize, platform::kSizeMinimized);
            EXPECT_TRUE(a.PumpMessages());
            platform::SetHeadlessWaitHook({});
            timer.StopTimer();
        };
        app.Run();
        EXPECT_EQ(waits, c.expected_waits) << c.name;
        // One pump runs the timer once. The count was already 1 during the wait, so the timer ran
        // before it and not again afterwards.
        EXPECT_EQ(timer.calls, 1) << c.name;
        if (c.expected_waits > 0) {
            EXPECT_EQ(timer_calls_in_wait, 1) << c.name << ": no timer runs during the wait";
            EXPECT_TRUE(hook.Saw(platform::kMsgMouseMove)) << c.name << ": messages are dispatched while waiting";
        }
        // Only a restore or an activation clears the minimised state. A failed wait and a quit
        // leave it set, and without the stop flag no restore is ever sent.
        EXPECT_EQ(app.GetWindow().IsMinimized(), c.ending >= 2 || !c.stop_when_minimised) << c.name;
    }
}

TEST_F(AppBase, CloseAcceptedWhileMinimisedEndsTheWait) {
    for (const bool refused : {false, true}) {
        SetUp();
        ScriptApp app;
        app.pre_close = refused ? 1 : 0;
        int waits = 0;
        bool pumped = true;
        app.body = [&](ScriptApp& a) {
            a.SetStopWhenMinimized(true);
            const WindowHandle h = GetHWnd();
            platform::SetHeadlessWaitHook([&, h] {
                ++waits;
                // The first wait delivers the close. The restore of the second wait is reached
                // only if the close was refused.
                if (waits == 1) ScriptMessage(h, platform::kMsgClose);
                if (waits == 2) ScriptMessage(h, platform::kMsgSize, platform::kSizeRestored);
                return waits < 10;
            });
            ScriptMessage(h, platform::kMsgSize, platform::kSizeMinimized);
            pumped = a.PumpMessages();
            platform::SetHeadlessWaitHook({});
        };
        app.Run();
        EXPECT_EQ(app.pre_close_calls, 1);
        // Accepted: the pump returns at once, still minimised; refused: it waits for the restore.
        EXPECT_EQ(waits, refused ? 2 : 1) << "refused " << refused;
        // An accepted close makes the pump return false, while a refused one lets it go on and
        // return true after the restore.
        EXPECT_EQ(pumped, refused) << "refused " << refused;
        EXPECT_EQ(app.GetWindow().IsMinimized(), !refused) << "refused " << refused;
    }
}

TEST_F(AppBase, WaitForMessagesModeBlocksPerMessageAndInvalidateWakesIt) {
    ScriptApp app;
    app.body = [&](ScriptApp& a) {
        a.SetWaitForMessages(true);
        // In this mode the pump waits for a message, so one is queued to let the first call
        // return.
        ScriptMessage(GetHWnd(), platform::kMsgPaint);
        EXPECT_TRUE(a.PumpMessages());
        a.Invalidate();  // posts a close, which ends the next blocking pump
        EXPECT_FALSE(a.PumpMessages());
    };
    app.Run();
}

TEST_F(AppBase, StoreWinMainArgsKeepsTheArgumentsAndTheStartupDirectory) {
    char arg0[] = "nupira";
    char* argv[] = {arg0, nullptr};
    // A different directory is set first, so the check below proves that StoreWinMainArgs replaced
    // it.
    CFile::SetStartupDirectory("/elsewhere/");
    StoreWinMainArgs(1, argv);
    EXPECT_EQ(GetProgramArgCount(), 1);
    // This compares addresses, not text: the caller's own argument array is kept, so it must stay
    // alive.
    EXPECT_EQ(GetProgramArgs()[0], arg0);
    EXPECT_EQ(CFile::GetStartupDirectory(), std::filesystem::current_path().string() + "/");
}

// With no application on this thread there is no window, so each call has to cope with the missing
// handle.
TEST_F(AppBase, HookFunctionsDoNothingWithoutAnApplication) {
    LogHook hook;
    HookWindow(&hook);
    UnhookWindow(&hook);
    EXPECT_EQ(GetHWnd(), nullptr);
    ShowMessageBox("c", "t");
}

TEST_F(AppBase, ImeAndStyleSwitchOnlyOnChange) {
    ScriptApp app;
    app.body = [&](ScriptApp& a) {
        auto& hc = platform::Headless();
        // Counted from here, because creating the window may already have used the counter.
        const int base = hc.text_input_calls;
        EnableIme();
        EnableIme();
        EXPECT_EQ(hc.text_input_calls, base + 1);
        EXPECT_EQ(GetImeState(), 1);
        DisableIme();
        DisableIme();
        EXPECT_EQ(hc.text_input_calls, base + 2);
        // Switched on again so that the style changes below have an enabled state to carry over.
        EnableIme();

        CWindow& w = a.GetWindow();
        const int calls = hc.text_input_calls;
        w.SwitchScreenStyle();  // same mode, same size
        EXPECT_EQ(hc.text_input_calls, calls);
        EXPECT_FALSE(platform::IsWindowFullScreen(GetHWnd()));

        SetFullScreen(true);
        w.SwitchScreenStyle();
        EXPECT_TRUE(platform::IsWindowFullScreen(GetHWnd()));
        // An enabled IME reads 2 in full screen and goes back to 1 with the window.
        EXPECT_EQ(GetImeState(), 2);
        SetFullScreen(false);
        w.SwitchScreenStyle();
        EXPECT_FALSE(platform::IsWindowFullScreen(GetHWnd()));
        EXPECT_EQ(GetImeState(), 1);

        w.SetSize(800, 600);
        w.SwitchScreenStyle();  // a new size alone applies
        int cw = 0, ch = 0;
        platform::GetClientSize(GetHWnd(), cw, ch);
        EXPECT_EQ(cw, 800);
        EXPECT_EQ(ch, 600);
    };
    app.Run();
}

TEST_F(AppBase, SystemCursorIsTouchedOnlyOnChange) {
    ScriptApp app;
    std::vector<std::string> boxes;
    // Records each box as caption and text joined by a bar.
    platform::SetMessageBoxHook([&](const std::string& c, const std::string& t) { boxes.push_back(c + "|" + t); });
    app.body = [&](ScriptApp& a) {
        auto& hc = platform::Headless();
        CWindow& w = a.GetWindow();
        const int base = hc.cursor_calls;
        w.ShowSystemCursor(true);
        // The cursor starts out shown, so asking for it again must not reach the platform.
        EXPECT_EQ(hc.cursor_calls, base);
        w.ShowSystemCursor(false);
        w.ShowSystemCursor(false);
        // Two requests to hide cost one platform call.
        EXPECT_EQ(hc.cursor_calls, base + 1);
        w.ShowSystemCursor(true);
        EXPECT_EQ(hc.cursor_calls, base + 2);

        w.SetCursorHidden(true);
        EXPECT_FALSE(w.IsSystemCursorShown());
        w.ShowSystemCursor(true);  // the hidden request wins
        EXPECT_FALSE(w.IsSystemCursorShown());
        const int before_box = hc.cursor_calls;
        ShowMessageBox("\x83\x6B", "text");
        EXPECT_EQ(hc.cursor_calls, before_box) << "the box leaves a hidden software cursor's system cursor hidden";

        // The last request was to show the cursor, so lifting the hidden state brings it back.
        w.SetCursorHidden(false);
        EXPECT_TRUE(w.IsSystemCursorShown());
        // Hidden by a plain request this time: the box may show the cursor while it is open but
        // has to restore this state.
        w.ShowSystemCursor(false);
        ShowMessageBox("a", "b");
        EXPECT_FALSE(w.IsSystemCursorShown()) << "the state before the box comes back";
        EXPECT_TRUE(hc.cursor_shown == false);

        // Full screen without a screen: un-hiding keeps the system cursor off.
        w.ShowSystemCursor(true);
        w.SetCursorHidden(true);
        SetFullScreen(true);
        w.SetCursorHidden(false);
        EXPECT_FALSE(w.IsSystemCursorShown());
        SetFullScreen(false);
    };
    app.Run();
    // The hook refers to boxes, and TearDown doesn't remove it, so it is taken out here.
    platform::SetMessageBoxHook({});
    EXPECT_EQ(boxes, (std::vector<std::string>{"\x83\x6B|text", "a|b"}));
}

TEST_F(AppBase, OnlyTheFirstClassIsRegistered) {
    // The base call fills in the usual options first; only the class name then differs.
    struct Other : ScriptApp {
        int32_t SetWindowOption(SWINDOW_OPTION& o) override {
            CAppBase::SetWindowOption(o);
            o.class_name = "OTHERCLASS";
            return 0;
        }
    };
    ScriptApp first;
    first.Run();
    EXPECT_EQ(first.steps.back(), "exit");
    // Resets the main application but leaves the class registered, which is the state this test
    // needs.
    CAppBase::ResetMainApp();
    Other second;
    second.Run();
    EXPECT_EQ(second.steps.back(), "precreate") << "creation fails for a second class";
    CAppBase::ResetMainApp();
    ScriptApp third;
    third.Run();
    EXPECT_EQ(third.steps.back(), "exit") << "the registered class still works";
}

TEST_F(AppBase, SecondaryApplicationRunsOnItsOwnThreadAndStopsWithTheMain) {
    ScriptApp main_app;
    CAppBase secondary;  // default loop: pump every 20 ms
    main_app.body = [&](ScriptApp& a) {
        // Run comes back at once for a second application, whose loop then goes on in a thread of
        // its own.
        EXPECT_EQ(secondary.Run(), 0);
        EXPECT_TRUE(secondary.IsLoopRunning() || !secondary.IsRunning());
        EXPECT_EQ(CAppManager::Count(), 2);
        EXPECT_EQ(CAppManager::GetMyApp(), &a);
        a.EndApplication();  // stops every other application first
        // At most the main application's own entry may be left once EndApplication returns.
        EXPECT_LE(CAppManager::Count(), 1);
        EXPECT_FALSE(a.PumpMessages());
    };
    main_app.Run();
    // The secondary application is local to this test, so its thread must be finished before the
    // object goes away.
    secondary.StopAndWait();
    EXPECT_FALSE(secondary.IsRunning());
    EXPECT_EQ(CAppManager::Count(), 0);
}

}  // namespace
