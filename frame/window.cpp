/*
 * Ties a platform window to its CWindow through the window's user data, which is how
 * SendWindowMessage gets from a handle to the hook list. Create links the two and adds the window
 * as a hook; Destroy and the destructor break the link before closing the platform window. A close
 * message no hook handles ends in Destroy by way of DefaultWindowProc. Class registration is
 * process-wide state, shared by all windows.
 */
#include "frame/window.h"

#include <cstring>

#include "frame/app_base.h"
#include "frame/app_manager.h"
#include "platform/window.h"

namespace {

void ErrorLog(const char*) {}

bool g_class_unregistered = true;  // the class-registration flag: true until the first attempt
std::string g_class_name;
bool g_class_ok = false;

bool IsSystemClass(const std::string& name) {
    static const char* const kSystem[] = {"BUTTON", "COMBOBOX", "EDIT", "LISTBOX", "MDICLIENT", "SCROLLBAR", "STATIC"};
    for (const char* s : kSystem)
        if (name == s) return true;
    return false;
}

// Centres by the given size: 640 wide on a 1920 screen gives x = 640. A window larger than the
// screen gets negative coordinates.
void Centre(WindowHandle h, int width, int height) {
    int sw = 0, sh = 0;
    platform::GetScreenSize(sw, sh);
    platform::SetWindowPosition(h, (sw - width) / 2, (sh - height) / 2);
}

}  // namespace

void CWindow::ResetClassRegistration() {
    g_class_unregistered = true;
    g_class_name.clear();
    g_class_ok = false;
}

CWindow::~CWindow() {
    hooks_.RemoveHook(this);
    if (handle_) {
        // Cleared first, so that FromHandle cannot return this object while the platform closes
        // the window.
        platform::SetWindowUserData(handle_, nullptr);
        platform::DestroyWindow(handle_);
        handle_ = nullptr;
    }
}

int CWindow::Create(const SWINDOW_OPTION& option, WindowHandle parent) {
    fullscreen_ = IsFullScreen();
    option_ = option;
    // One window class per process; system classes are not available here.
    if (g_class_unregistered && !IsSystemClass(option.class_name)) {
        // The first non-system name uses up the single attempt, even when it is empty and fails.
        // Later calls must then give the same name. A system class name skips this step and is
        // refused below.
        g_class_unregistered = false;
        g_class_ok = !option.class_name.empty();
        g_class_name = option.class_name;
        if (!g_class_ok) {
            ErrorLog("CWindow::CreateでRegisterClassEx失敗");
            return 1;
        }
    }
    if (parent || !g_class_ok || option.class_name != g_class_name) {
        ErrorLog("CWindow::CreateでCreateWindowに失敗。");
        return 1;
    }
    platform::WindowDesc desc;
    desc.caption = option.caption;
    desc.width = option.width;
    desc.height = option.height;
    desc.fullscreen = fullscreen_;
    handle_ = platform::CreateWindow(desc);
    if (!handle_) {
        ErrorLog("CWindow::CreateでCreateWindowに失敗。");
        return 1;
    }
    // With a zero width or height the window is still created, but neither centred nor shown.
    const bool sized = option.width != 0 && option.height != 0;
    if (!fullscreen_ && sized) Centre(handle_, option.width, option.height);
    if (sized) platform::ShowWindow(handle_, true);
    platform::SetWindowUserData(handle_, this);
    hooks_.AddHook(this);
    return 0;
}

void CWindow::SetSize(int width, int height) {
    if (width == option_.width && height == option_.height) return;
    option_.width = width;
    option_.height = height;
    // Only marks the change; SwitchScreenStyle applies it, even when the full-screen flag stays
    // the same.
    size_changed_ = true;
}

void CWindow::SwitchScreenStyle() {
    const bool full = IsFullScreen();
    if (fullscreen_ == full && !size_changed_) return;
    // Recorded even without a handle; Create reads the flag again for itself.
    fullscreen_ = full;
    size_changed_ = false;
    if (!handle_) return;
    if (full) {
        platform::SetWindowFullScreen(handle_, true, option_.width, option_.height);
        platform::ShowWindow(handle_, true);
        DisableIme();
    } else {
        platform::SetWindowFullScreen(handle_, false, option_.width, option_.height);
        Centre(handle_, option_.width, option_.height);
        platform::ShowWindow(handle_, true);
        EnableIme();
    }
}

void CWindow::ShowSystemCursor(bool show) {
    // A hide request overrides show, so a call with true has no effect until
    // SetCursorHidden(false).
    const bool effective = cursor_hidden_request_ ? false : show;
    if (effective == cursor_shown_) return;
    cursor_shown_ = effective;
    platform::ShowCursor(effective);
}

void CWindow::SetCursorHidden(bool hidden) {
    if (hidden == cursor_hidden_request_) return;
    // Must be stored before ShowSystemCursor runs, since that reads it. On release the cursor
    // comes back unless the game is full screen and GetMyScreen is null; then it keeps its present
    // state.
    cursor_hidden_request_ = hidden;
    if (hidden) {
        ShowSystemCursor(false);
    } else if (!(IsFullScreen() && CAppManager::GetMyScreen() == nullptr)) {
        ShowSystemCursor(true);
    }
}

void CWindow::Destroy() {
    if (!handle_) return;
    const WindowHandle h = handle_;
    // Sent while handle_ and the user data are still set: WndProc needs the handle to hide the
    // window, and hooks can still find the CWindow.
    hooks_.DispatchHooks(h, platform::kMsgDestroy, 0, 0);
    platform::SetWindowUserData(h, nullptr);
    platform::DestroyWindow(h);
    handle_ = nullptr;
}

int32_t CWindow::WndProc(WindowHandle, uint32_t msg, MsgParam wparam, MsgParam) {
    switch (msg) {
    case platform::kMsgDestroy:
        if (handle_) platform::ShowWindow(handle_, false);
        break;
    case platform::kMsgSize:
        if (wparam == platform::kSizeRestored) minimized_ = false;
        if (wparam == platform::kSizeMinimized) minimized_ = true;
        break;
    case platform::kMsgActivate:
        if (wparam != 0) minimized_ = false;
        break;
    default: break;
    }
    // Answers 0 for every message, so the window only observes and hooks after it, then the
    // default handling, still get their turn.
    return 0;
}

CWindow* CWindow::FromHandle(WindowHandle window) {
    return window ? static_cast<CWindow*>(platform::GetWindowUserData(window)) : nullptr;
}

int32_t DefaultWindowProc(WindowHandle window, uint32_t msg, MsgParam, MsgParam) {
    if (msg == platform::kMsgClose) {
        // A handle without a CWindow is left alone.
        if (CWindow* w = CWindow::FromHandle(window)) w->Destroy();
    }
    return 0;
}

int32_t SendWindowMessage(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam) {
    CWindow* w = CWindow::FromHandle(window);
    if (!w) return DefaultWindowProc(window, msg, wparam, lparam);
    return w->GetHookList().DispatchHooks(window, msg, wparam, lparam);
}
