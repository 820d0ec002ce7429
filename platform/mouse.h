#pragma once
#include "platform/events.h"

// Mouse pointer of the platform layer. Positions are client coordinates of the window in its
// logical size (640x480 also when the picture is scaled in full screen), not clamped: left of or
// above the window they are negative. The headless source is a fake position that tests set
// (platform/test_support.h).

namespace platform {

// The pointer position now; (0, 0) without a window.
void GetMousePosition(WindowHandle window, int& x, int& y);

// Moves the pointer to a position given as GetMousePosition reports it.
void SetMousePosition(WindowHandle window, int x, int y);

}  // namespace platform
