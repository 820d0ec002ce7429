#include "frame/clock.h"

#include "platform/clock.h"

namespace {

// The platform's monotonic clock has a 1 ms resolution, so the precise clock is always the one
// chosen; the timer resolution is never changed.
class CPlatformClock final : public CClock {
public:
    uint32_t Now() override { return platform::TickMs(); }
    void Sleep(uint32_t ms) override { platform::SleepMs(ms); }
};

CPlatformClock g_platformClock;
std::atomic<CClock*> g_clock{nullptr};

}  // namespace

void SetClock(CClock* clock) { g_clock.store(clock); }

CClock& GetClock() {
    CClock* c = g_clock.load();
    return c ? *c : g_platformClock;
}
