#pragma once
// The signals that end a desktop program (SIGTERM, SIGINT, SIGHUP). Once caught, each one that
// arrives is noted and wakes the message loop with a message, so that the program can end as
// after a confirmed quit instead of dying or asking first.
#include "platform/events.h"

namespace platform {

// wParam of the kMsgUser message an end signal posts (lParam: the signal's number).
constexpr MsgParam kWakeEndSignal = 0x454E44;

// Catches the end signals from now on and keeps the display system from turning them into a
// close request. Later calls do nothing. False when they could not be caught.
bool CatchEndSignals();
// The window an end signal posts its message to; null posts none (the signal is still noted).
void SetEndSignalWindow(WindowHandle window);
// The number of the first end signal that arrived, 0 while none has.
int EndSignalNumber();
// Forgets the end signal that arrived (tests).
void ClearEndSignal();

}  // namespace platform
