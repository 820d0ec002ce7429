#pragma once
// The window part: one window with a fixed client size, windowed or full screen (logical size
// kept, picture scaled), caption, icon, cursor, input method, message box and present.
// Texts given to this part are Shift-JIS; it converts them for the display system.
//
// Headless backend (NUPIRA_HEADLESS=1 or no display): no window is shown; the calls keep the
// state they would give the window, which the query functions and the test-support functions
// (platform/test_support.h) report, and Present keeps the last frame in memory.
#include <cstdint>
#include <string>

#include "platform/events.h"

namespace platform {

// True when the headless backend is in use (decided once per process).
bool IsHeadless();

struct WindowDesc {
    std::string caption;  // Shift-JIS
    int width = 640;      // client size (and logical size of the picture)
    int height = 480;
    bool fullscreen = false;
};

// Creates a hidden window; null on failure.
WindowHandle CreateWindow(const WindowDesc& desc);
void DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);

void SetWindowCaption(WindowHandle window, const std::string& caption_sjis);
std::string GetWindowCaption(WindowHandle window);  // Shift-JIS
void ShowWindow(WindowHandle window, bool show);
bool IsWindowVisible(WindowHandle window);
// Restores a minimised window and brings it to the front with the focus.
void RaiseWindow(WindowHandle window);
// Full screen at the desktop's resolution with the picture scaled to the client size, or back
// to a window of `width` x `height`.
void SetWindowFullScreen(WindowHandle window, bool fullscreen, int width, int height);
bool IsWindowFullScreen(WindowHandle window);
void SetWindowPosition(WindowHandle window, int x, int y);
void GetWindowPosition(WindowHandle window, int& x, int& y);
void GetClientSize(WindowHandle window, int& width, int& height);
// Size of the desktop (headless: the virtual screen, 1024x768 unless set).
void GetScreenSize(int& width, int& height);

// The frame's pointer stored with the window.
void SetWindowUserData(WindowHandle window, void* data);
void* GetWindowUserData(WindowHandle window);

// The first window still open (the one a second copy of the program raises).
WindowHandle FirstWindow();

// System mouse cursor shown or hidden.
void ShowCursor(bool show);
// Input method / text input on or off.
void SetTextInput(bool on);

// Modal message box with an OK button (texts Shift-JIS). Headless: the texts go to stderr and
// to the test-support hook.
void ShowMessageBox(WindowHandle owner, const std::string& caption_sjis, const std::string& text_sjis);

// Copies a picture of 0x00RRGGBB pixels (rows top-down, `pitch` bytes apart) to the window.
// At `bits` 16 or 24 the picture is first reduced to that depth (16: 5-6-5 bits), so the look
// matches the display mode; 32 shows it as it is. In a window the picture is copied into the
// window's surface (converted to its pixel format); full screen a renderer scales it.
void Present(WindowHandle window, const uint32_t* pixels, int width, int height, int pitch, int bits);

}  // namespace platform
