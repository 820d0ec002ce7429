#pragma once
#include <cstdint>

namespace platform {

// Monotonic milliseconds since an arbitrary origin, truncated to 32 bits (wraps after ~49.7 days).
uint32_t TickMs();

// Sleeps the calling thread for about `ms` milliseconds.
void SleepMs(uint32_t ms);

}  // namespace platform
