/*
 * Reads the monotonic clock in milliseconds and sleeps, going back to nanosleep with the time left
 * after a signal.
 */
#include "platform/clock.h"

#include <time.h>

namespace platform {

uint32_t TickMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
    return uint32_t(ms);
}

void SleepMs(uint32_t ms) {
    timespec req{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    while (nanosleep(&req, &req) != 0) {
    }
}

}  // namespace platform
