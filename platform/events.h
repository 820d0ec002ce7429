#pragma once
// Window messages of the program and the queue that delivers them.
//
// Every window message the frame's hooks receive is one of the values below (our own numbering).
// A message carries a window handle, its number and two parameters whose meaning depends on the
// message, as documented at each value. The events part turns the display system's events into
// these messages; the frame's message pump fetches them with PeekMessage / GetMessage and hands
// them to the window's hook list.
//
// Backends: the real one (SDL2) and a headless one, selected by NUPIRA_HEADLESS=1 or by the lack
// of a display (see platform/window.h). The headless queue is filled by the script functions of
// platform/test_support.h.
#include <cstdint>

namespace platform {

// Opaque handle of a window of ours; null means no window. Never dereferenced: the window part
// maps it to its window, so a stale handle is harmless (calls on it do nothing).
struct PlatformWindow;
using WindowHandle = PlatformWindow*;

using MsgParam = std::intptr_t;

enum Msg : uint32_t {
    kMsgNone = 0,
    // The user asked to close the window (close box, window manager). No parameters.
    kMsgClose = 1,
    // The window is being destroyed; sent synchronously by the frame while the window still exists.
    kMsgDestroy = 2,
    // The program was activated (wParam 1) or deactivated (wParam 0): keyboard focus gained / lost.
    kMsgActivate = 3,
    // Size state: wParam kSizeRestored or kSizeMinimized; lParam MakePoint(client width, height).
    kMsgSize = 4,
    // The window needs repainting from the back buffer. No parameters.
    kMsgPaint = 5,
    // Mouse: wParam = buttons held after the event (kButtonRight | kButtonLeft),
    // lParam = MakePoint(x, y) in 640x480 logical client coordinates (not clamped: may be
    // negative or beyond the client size while the mouse is captured).
    kMsgMouseMove = 16,
    kMsgLButtonDown = 17,
    kMsgLButtonUp = 18,
    kMsgRButtonDown = 19,
    kMsgRButtonUp = 20,
    // Keyboard: wParam = key code (USB HID usage id of the physical key, e.g. 40 Enter, 41 Esc,
    // 58 F1), lParam = modifier bits (kModShift, kModCtrl, kModAlt) | kKeyRepeat for auto-repeat.
    // Keys bound to a menu command (below) arrive as kMsgCommand instead.
    kMsgKeyDown = 32,
    kMsgKeyUp = 33,
    // Text typed (after the input method): wParam = byte count, lParam = pointer to the
    // zero-terminated Shift-JIS text (Message::text of the delivered message; valid while
    // that message is dispatched).
    kMsgText = 34,
    // Window-menu command: wParam = command id (kCmd... below).
    kMsgCommand = 48,
    // Wake-up posted from another thread; parameters are the poster's.
    kMsgUser = 64,
    // Ends GetMessage (result 0); posted by PostQuit. wParam = exit code.
    kMsgQuit = 65,
};

// kMsgSize wParam.
constexpr MsgParam kSizeRestored = 0;
constexpr MsgParam kSizeMinimized = 1;

// Mouse button flags (the program's button word: right in bit 0, left in bit 1).
constexpr MsgParam kButtonRight = 1;
constexpr MsgParam kButtonLeft = 2;

// Keyboard modifier bits in lParam of kMsgKeyDown / kMsgKeyUp.
constexpr MsgParam kModShift = 1;
constexpr MsgParam kModCtrl = 2;
constexpr MsgParam kModAlt = 4;
constexpr MsgParam kKeyRepeat = 0x100;

// Window-menu command ids and the accelerators that send them:
//   Alt+Enter  kCmdWindowMode in full screen, else kCmdFullScreen32
//   Alt+1 / Alt+2 / Alt+3   kCmdFullScreen16 / kCmdFullScreen24 / kCmdFullScreen32
//   Alt+W      kCmdWindowMode
//   F1         kCmdVersion
// The window's close box sends kMsgClose, which the game turns into kCmdQuit's action.
// AcceleratorCommand gives the command of a key press (key code and modifier bits as in
// kMsgKeyDown), or 0 for a key that is not an accelerator.
constexpr MsgParam kCmdQuit = 40001;
constexpr MsgParam kCmdWindowMode = 40002;
constexpr MsgParam kCmdFullScreen16 = 40003;
constexpr MsgParam kCmdFullScreen24 = 40004;
constexpr MsgParam kCmdFullScreen32 = 40008;
constexpr MsgParam kCmdVersion = 40009;

MsgParam AcceleratorCommand(int key, MsgParam modifiers, bool fullscreen);

// A point packed into one parameter: x in the low 16 bits, y in the next 16, both signed.
constexpr MsgParam MakePoint(int x, int y) {
    return MsgParam(uint32_t(uint16_t(int16_t(x))) | (uint32_t(uint16_t(int16_t(y))) << 16));
}
constexpr int PointX(MsgParam p) { return int16_t(uint16_t(uint32_t(p) & 0xFFFF)); }
constexpr int PointY(MsgParam p) { return int16_t(uint16_t(uint32_t(p) >> 16)); }

struct Message {
    WindowHandle window = nullptr;
    uint32_t msg = kMsgNone;
    MsgParam wparam = 0;
    MsgParam lparam = 0;
    char text[64] = {};  // kMsgText only, Shift-JIS, zero-terminated
};

// The queue is one per process: the game has one application thread, and a secondary
// application (supported by the frame, unused by the game) shares it.

// Takes the next message without waiting. False when the queue is empty. Also serves the
// single-instance activation requests (see platform/single_instance.h).
bool PeekMessage(Message& out);

// Waits for the next message: 1 = a message, 0 = kMsgQuit was taken, -1 = the wait failed.
int GetMessage(Message& out);

// Queues a message from any thread and wakes a waiting GetMessage.
void PostMessage(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam);

// Queues kMsgQuit (any thread).
void PostQuit(int exit_code);

}  // namespace platform
