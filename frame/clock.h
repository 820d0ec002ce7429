#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

// The one process-wide millisecond clock (unsigned 32-bit, wrapping) and the sleeper, behind an
// interface so that tests can run on a fake clock.
class CClock {
public:
    virtual ~CClock() = default;
    virtual uint32_t Now() = 0;
    virtual void Sleep(uint32_t ms) = 0;
};

// Installs a clock for the whole process (not owned); null restores the platform clock.
void SetClock(CClock* clock);
CClock& GetClock();

inline uint32_t ClockNow() { return GetClock().Now(); }
inline void ClockSleep(uint32_t ms) { GetClock().Sleep(ms); }

// A hand-driven clock: Sleep advances the time and records the request. Safe to share
// between threads.
class CFakeClock : public CClock {
public:
    explicit CFakeClock(uint32_t start = 0) : now_(start) {}
    uint32_t Now() override { return now_.load(); }
    void Sleep(uint32_t ms) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            sleeps_.push_back(ms);
        }
        now_ += ms;
    }
    void Advance(uint32_t ms) { now_ += ms; }
    void SetNow(uint32_t ms) { now_ = ms; }
    std::vector<uint32_t> Sleeps() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return sleeps_;
    }
    void ClearSleeps() {
        std::lock_guard<std::mutex> lock(mutex_);
        sleeps_.clear();
    }

private:
    std::atomic<uint32_t> now_;
    mutable std::mutex mutex_;
    std::vector<uint32_t> sleeps_;
};

// Installs a clock for the lifetime of the guard (tests).
class CClockScope {
public:
    explicit CClockScope(CClock* clock) { SetClock(clock); }
    ~CClockScope() { SetClock(nullptr); }
    CClockScope(const CClockScope&) = delete;
    CClockScope& operator=(const CClockScope&) = delete;
};
