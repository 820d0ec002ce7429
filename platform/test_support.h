#pragma once
// Test support of the platform layer: the headless backend's fakes, scripted events, counters and
// failure switches. Only tests and tools include this header; the game never does.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/joystick.h"

namespace platform {

// ---- events: the headless queue is filled by these ----

// Appends a message to the queue as if the display system had produced it.
void ScriptMessage(WindowHandle window, uint32_t msg, MsgParam wparam = 0, MsgParam lparam = 0);

// Appends typed text (Shift-JIS) as a kMsgText message.
void ScriptText(WindowHandle window, const char* sjis);

// Called by a headless GetMessage that finds the queue empty, before it waits. The hook may
// script more messages; returning false makes that GetMessage fail (-1). Without a hook the
// wait blocks until a message is posted. Pass an empty function to remove the hook.
void SetHeadlessWaitHook(std::function<bool()> hook);

// Drops every queued message.
void ClearMessages();

// ---- window: state the headless backend reports ----

struct HeadlessCounters {
    int cursor_calls = 0;      // ShowCursor calls
    bool cursor_shown = true;
    int text_input_calls = 0;  // SetTextInput calls
    bool text_input_on = false;
    int raises = 0;            // RaiseWindow calls
    int presents = 0;          // Present calls
};
HeadlessCounters& Headless();
void SetHeadlessScreenSize(int width, int height);
// The last presented frame after depth reduction (width*height pixels, 0x00RRGGBB).
const std::vector<uint32_t>& HeadlessLastFrame();

// Called with the texts of every message box (besides stderr).
void SetMessageBoxHook(std::function<void(const std::string& caption, const std::string& text)> hook);

// ---- input: headless sources filled frame by frame ----

// Keyboard. Reset: available, focused, every key up. SetKey is the key's event as well as its
// state: a press and release before one read is a tap that reads down once.
namespace fake_keyboard {
void Reset();
void SetAvailable(bool available);
void SetFocus(bool focused);
void SetKey(int code, bool down);
void ReleaseAll();
}  // namespace fake_keyboard

// Mouse pointer.
namespace fake_mouse {
void Reset();                 // pointer at (0, 0), no moves
void SetPosition(int x, int y);
int MoveCount();              // SetMousePosition calls since Reset
}  // namespace fake_mouse

// Joysticks. Focus is the fake keyboard's.
namespace fake_joystick {
void Reset();                              // available, no devices
void SetAvailable(bool available);         // JoystickInit's answer
JoystickId Attach(const JoystickInfo& info);   // appends a device, returns its id
void Detach(JoystickId id);
void SetAxes(JoystickId id, int32_t x, int32_t y);
void SetButton(JoystickId id, int button, bool down);
void SetOpenFails(JoystickId id, bool fails);
}  // namespace fake_joystick

// ---- threads and single instance ----

// The next `count` StartDetachedThread calls fail.
void FailNextThreadStarts(int count);

// Activation requests served since the start of the process.
int ActivationCount();

}  // namespace platform
