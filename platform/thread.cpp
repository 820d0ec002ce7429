/*
 * Starts detached std::threads, reports a failed creation as false and gives the caller's kernel
 * thread id; a counter set by tests can make the next starts fail.
 */
#include "platform/thread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

#include "platform/test_support.h"

namespace platform {
namespace {
std::atomic<int> g_fail_starts{0};
}

bool StartDetachedThread(void (*entry)(void*), void* arg) {
    int pending = g_fail_starts.load();
    // A failed exchange reloads pending, so concurrent starts use up one failure apiece and the
    // count stops at 0.
    while (pending > 0) {
        if (g_fail_starts.compare_exchange_weak(pending, pending - 1)) return false;
    }
    try {
        std::thread(entry, arg).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

uint32_t CurrentThreadId() {
    thread_local const uint32_t id = uint32_t(syscall(SYS_gettid));
    return id;
}

void FailNextThreadStarts(int count) { g_fail_starts = count; }

}  // namespace platform
