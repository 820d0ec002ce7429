#pragma once
// Threads of the program: detached platform threads and the calling thread's id.
#include <cstdint>

namespace platform {

// Starts a detached thread running entry(arg). False when the thread could not be created.
bool StartDetachedThread(void (*entry)(void*), void* arg);

// A 32-bit id of the calling thread (never 0).
uint32_t CurrentThreadId();

}  // namespace platform
