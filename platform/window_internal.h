#pragma once
// Shared between the window and events parts of the platform layer.
#include <SDL.h>

#include "platform/events.h"

namespace platform::detail {

// Initialises SDL video and events once; false when that fails.
bool EnsureVideo();
bool VideoReady();
// The user event type used to wake a waiting SDL_WaitEvent from another thread.
uint32_t WakeEventType();
// The handle of the window with this SDL window id; null when none.
WindowHandle FindBySdlId(uint32_t id);
// The SDL window behind one of our handles; null headless or for a stale handle.
SDL_Window* SdlWindowOf(WindowHandle window);
// Queues a message on the program's own queue (any thread).
void Enqueue(const Message& m);

}  // namespace platform::detail
