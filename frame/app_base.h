#pragma once
// One application: a window, the thread that owns it and the loop body the game supplies.
// Also the process-wide window globals (program arguments, full-screen flag, IME state) and
// the modal message box.
#include <cstdint>
#include <string>

#include "frame/thread.h"
#include "frame/win_hook.h"
#include "frame/window.h"

class CAppBase : public CWinHook, public CThread {
public:
    CAppBase() = default;
    ~CAppBase() override;

    // Window messages of the application: a close ends the loop (unless OnPreClose refuses
    // a close asked for by the user); the main application's destroy posts the quit message.
    int32_t WndProc(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam) override;

    // The first application run is the main one and runs on the calling thread; 0 when it has
    // ended. Any other gets a thread of its own: 1 when it could not be started, else 0 once
    // its loop runs or its body has ended.
    virtual int Run();
    // Close asked for by the program (always ends the loop); the close message's result.
    virtual int32_t Close();
    // The loop body; the default pumps every 20 ms until the application ends.
    virtual int MainThread();
    virtual int32_t OnPreCreate() { return 0; }
    // Fills the window option; the default: class "ROFUAPPLICATION", 640x480, kWsDefault.
    virtual int32_t SetWindowOption(SWINDOW_OPTION& option);
    virtual int32_t OnInit() { return 0; }
    virtual int32_t OnExit() { return 0; }
    // Non-zero refuses a close asked for by the user.
    virtual int32_t OnPreClose() { return 0; }

    int ThreadProc() override;
    // Also wakes a pump that waits for messages.
    void Invalidate() override;

    // One pump: every pending message, then the interval timers, then (with stop-when-minimised)
    // the wait while the window is minimised. Returns the valid flag: false = end the loop.
    bool PumpMessages();
    // Ends the loop; the main application first stops every other application.
    void EndApplication();

    CWindow& GetWindow() { return window_; }
    bool IsLoopRunning() const { return loop_running_; }
    void SetStopWhenMinimized(bool on) { stop_when_minimized_ = on; }
    void SetWaitForMessages(bool on) { wait_for_messages_ = on; }
    bool IsMainApp() const;

    // The main application of the process (null before the first Run).
    static CAppBase* GetMainApp();
    // Tests: forget the main application.
    static void ResetMainApp();

protected:
    CWindow window_;
    std::atomic<bool> loop_running_{false};
    bool stop_when_minimized_ = false;
    bool close_by_program_ = false;
    bool wait_for_messages_ = false;

private:
    void Dispatch(platform::Message& m);
};

// Keeps the program's arguments and takes the current directory as the startup directory.
void StoreWinMainArgs(int argc, char** argv);
int GetProgramArgCount();
char** GetProgramArgs();

// On the calling thread's application window; nothing without an application.
void HookWindow(CWinHook* hook);
void UnhookWindow(CWinHook* hook);
// The calling thread's application window; null when none.
WindowHandle GetHWnd();

// The process-wide full-screen flag (written by the screen when it changes the display mode).
bool IsFullScreen();
void SetFullScreen(bool fullscreen);

// Input method on / off; a repeat of the current state does nothing.
void EnableIme();
void DisableIme();
int GetImeState();      // 0 unknown, 1 enabled, 2 disabled
void ResetImeState();   // tests

// Modal message box (Shift-JIS texts) with the system cursor shown meanwhile.
void ShowMessageBox(const char* caption, const char* text);
