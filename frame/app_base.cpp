/*
 * Runs an application from window creation to shutdown and holds the process-wide window state.
 * Run makes the first application the main one, on the caller's thread, and gives later ones a
 * thread. ThreadProc then creates the window, registers with CAppManager, hooks itself in and
 * enters MainThread, which pumps until the valid flag drops. A close message reaches WndProc and
 * EndApplication, which clears that flag. The free functions find their window through the
 * registry entry of the calling thread, so they have no effect on a window before registration.
 */
#include "frame/app_base.h"

#include "frame/app_manager.h"
#include "frame/file.h"
#include "frame/interval_timer.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {
int g_argc = 0;
char** g_argv = nullptr;
bool g_fullscreen = false;
int g_ime_state = 0;
CAppBase* g_main_app = nullptr;
}  // namespace

// ---- process-wide functions ----

void StoreWinMainArgs(int argc, char** argv) {
    g_argc = argc;
    g_argv = argv;
    CFile::SetStartupDirectory();
}

int GetProgramArgCount() { return g_argc; }
char** GetProgramArgs() { return g_argv; }

void HookWindow(CWinHook* hook) {
    if (CAppBase* app = CAppManager::GetMyApp()) app->GetWindow().GetHookList().AddHook(hook);
}

void UnhookWindow(CWinHook* hook) {
    if (CAppBase* app = CAppManager::GetMyApp()) app->GetWindow().GetHookList().RemoveHook(hook);
}

WindowHandle GetHWnd() {
    CAppBase* app = CAppManager::GetMyApp();
    return app ? app->GetWindow().GetHandle() : nullptr;
}

bool IsFullScreen() { return g_fullscreen; }
void SetFullScreen(bool fullscreen) { g_fullscreen = fullscreen; }

void EnableIme() {
    // The state starts at 0, so the first call of either function reaches the platform whatever
    // the real input mode is.
    if (g_ime_state == 1) return;
    g_ime_state = 1;
    platform::SetTextInput(true);
}

void DisableIme() {
    if (g_ime_state == 2) return;
    g_ime_state = 2;
    platform::SetTextInput(false);
}

int GetImeState() { return g_ime_state; }
void ResetImeState() { g_ime_state = 0; }

void ShowMessageBox(const char* caption, const char* text) {
    CAppBase* app = CAppManager::GetMyApp();
    bool shown = true;
    if (app) {
        // The cursor's visibility is remembered and put back afterwards, so a game that hides it
        // finds it hidden again.
        shown = app->GetWindow().IsSystemCursorShown();
        app->GetWindow().ShowSystemCursor(true);
    }
    platform::ShowMessageBox(GetHWnd(), caption ? caption : "", text ? text : "");
    if (app) app->GetWindow().ShowSystemCursor(shown);
}

// ---- CAppBase ----

CAppBase* CAppBase::GetMainApp() { return g_main_app; }
void CAppBase::ResetMainApp() { g_main_app = nullptr; }
bool CAppBase::IsMainApp() const { return g_main_app == this; }

CAppBase::~CAppBase() {
    // A secondary application's body may still use the window: let it end first.
    StopAndWait();
}

int CAppBase::Run() {
    // g_main_app stays set after the run ends, so a different application run later still gets its
    // own thread until ResetMainApp is called.
    if (!g_main_app) g_main_app = this;
    if (g_main_app == this) {
        RunInCaller();
        return 0;
    }
    if (StartThread() != 0) return 1;
    while (!loop_running_ && IsRunning()) platform::SleepMs(100);
    return 0;
}

int32_t CAppBase::SetWindowOption(SWINDOW_OPTION& option) {
    option.caption = "Nupira application";
    option.class_name = "ROFUAPPLICATION";
    option.width = 640;
    option.height = 480;
    option.style = kWsDefault;
    return 0;
}

int CAppBase::MainThread() {
    while (PumpMessages()) platform::SleepMs(20);
    return 0;
}

int CAppBase::ThreadProc() {
    // A failure in the steps up to OnInit returns before registration, so there is no registry
    // entry or hook to undo.
    if (OnPreCreate() != 0) return 0;
    SWINDOW_OPTION option;
    // Merely a preset: the default SetWindowOption overwrites it with kWsDefault, while an
    // override that leaves the style alone keeps it.
    option.style = kWsVisible | kWsDefault;
    if (SetWindowOption(option) != 0) return 0;
    if (window_.Create(option, nullptr) != 0) return 0;
    if (OnInit() != 0) return 0;
    // Must precede HookWindow, which finds the window through this entry. For the same reason
    // UnhookWindow comes before Del below.
    CAppManager::Add(this);
    HookWindow(this);
    loop_running_ = true;
    MainThread();
    loop_running_ = false;
    OnExit();
    SendWindowMessage(window_.GetHandle(), platform::kMsgDestroy);
    UnhookWindow(this);
    CAppManager::Del(this);
    EndApplication();
    return 0;
}

void CAppBase::Invalidate() {
    // The posted message wakes a pump blocked in GetMessage, which would otherwise not notice the
    // cleared flag.
    if (wait_for_messages_ && window_.GetHandle())
        platform::PostMessage(window_.GetHandle(), platform::kMsgClose, 0, 0);
    valid_ = false;
}

void CAppBase::Dispatch(platform::Message& m) {
    // The quit message is dropped here because the loop ends through the valid flag, not through
    // this message.
    if (m.msg == platform::kMsgQuit || !m.window) return;
    SendWindowMessage(m.window, m.msg, m.wparam, m.lparam);
}

bool CAppBase::PumpMessages() {
    platform::Message m;
    if (wait_for_messages_) {
        const int r = platform::GetMessage(m);
        if (r != 0 && r != -1) Dispatch(m);
    } else {
        while (platform::PeekMessage(m)) Dispatch(m);
    }
    // Timers run after the messages, once per pump. The minimised wait below does not call them,
    // so they pause until it ends.
    CAppIntervalTimer::CallAllTimers();
    if (stop_when_minimized_) {
        // A close accepted meanwhile (the user's, or a termination request) ends the wait too:
        // the loop must end, not sleep on until the window is restored.
        while (window_.IsMinimized() && IsValid()) {
            const int r = platform::GetMessage(m);
            if (r == 0 || r == -1) break;
            Dispatch(m);
        }
    }
    return IsValid();
}

int32_t CAppBase::WndProc(WindowHandle, uint32_t msg, MsgParam, MsgParam) {
    switch (msg) {
    case platform::kMsgDestroy:
        if (IsMainApp()) platform::PostQuit(0);
        return 0;
    case platform::kMsgClose:
        // A close by the program skips OnPreClose. The result is 1 for a refused close too, so it
        // does not tell the outcome.
        if (close_by_program_ || OnPreClose() == 0) EndApplication();
        return 1;
    default: return 0;
    }
}

int32_t CAppBase::Close() {
    close_by_program_ = true;
    return SendWindowMessage(window_.GetHandle(), platform::kMsgClose);
}

void CAppBase::EndApplication() {
    // The main application waits here for the others while its own flag may still be set; the flag
    // is cleared afterwards.
    if (IsMainApp()) CAppManager::StopAllThreads();
    valid_ = false;
}
