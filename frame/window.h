#pragma once
// The application window: creation, windowed / full-screen style, minimised state and the
// counted system-cursor switch. Messages reach the window's hook list; the window itself is
// the first hook.
#include <cstdint>
#include <string>

#include "frame/win_hook.h"

// Window style bits of SWINDOW_OPTION::style.
constexpr uint32_t kWsVisible = 0x1;
constexpr uint32_t kWsCaption = 0x2;
constexpr uint32_t kWsSysMenu = 0x4;
constexpr uint32_t kWsMinimizeBox = 0x8;
constexpr uint32_t kWsDefault = kWsCaption | kWsSysMenu | kWsMinimizeBox;

struct SWINDOW_OPTION {
    std::string caption;     // Shift-JIS
    std::string class_name;  // the window class; one class per process
    int32_t width = 0;       // client size
    int32_t height = 0;
    uint32_t style = 0;
};

class CWindow : public CWinHook {
public:
    CWindow() = default;
    ~CWindow() override;
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    // 0 on success, 1 on failure. A parent window is not supported (no child windows).
    int Create(const SWINDOW_OPTION& option, WindowHandle parent = nullptr);
    // Remembers a new client size for the next style switch.
    void SetSize(int width, int height);
    // Applies the process-wide full-screen flag (IsFullScreen) to the window.
    void SwitchScreenStyle();
    // The software cursor's request to keep the system cursor hidden.
    void SetCursorHidden(bool hidden);
    void ShowSystemCursor(bool show);
    bool IsSystemCursorShown() const { return cursor_shown_; }

    // Hides the window, sends it kMsgDestroy through its hooks and closes it.
    void Destroy();

    int32_t WndProc(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam) override;

    WindowHandle GetHandle() const { return handle_; }
    bool IsMinimized() const { return minimized_; }
    CWinHookList& GetHookList() { return hooks_; }
    const SWINDOW_OPTION& GetOption() const { return option_; }

    // The CWindow of a handle; null for none.
    static CWindow* FromHandle(WindowHandle window);
    // Tests: forget the process's registered window class.
    static void ResetClassRegistration();

private:
    WindowHandle handle_ = nullptr;
    bool fullscreen_ = false;
    SWINDOW_OPTION option_;
    CWinHookList hooks_;
    bool cursor_shown_ = true;
    bool cursor_hidden_request_ = false;
    bool size_changed_ = false;
    bool minimized_ = false;
};

// Hands a message to the hook list of its window (DefaultWindowProc when the handle has no
// CWindow) and returns its result. Used for delivered messages and synchronous sends alike.
int32_t SendWindowMessage(WindowHandle window, uint32_t msg, MsgParam wparam = 0, MsgParam lparam = 0);
