/*
 * Stores a start instant rather than a running total, so reading a timer is one subtraction from
 * the live clock, the frame time or, while paused, the frozen pauseTime_. The frame time is one
 * atomic shared by the whole process.
 */
#include "frame/timer.h"

#include <atomic>

#include "frame/clock.h"

namespace {

std::atomic<uint32_t> g_frameTime{0};

// Elapsed time from start to now on the wrapping clock; a start after now reads 0.
uint32_t Elapsed(uint32_t now, uint32_t start) {
    const uint32_t d = now - start;
    // With now 100 and start 105, d is 0xFFFFFFFB, negative as int32_t, so the result is 0.
    return int32_t(d) < 0 ? 0 : d;
}

}  // namespace

void CTimer::UpdateFrameTime() { g_frameTime.store(ClockNow()); }
uint32_t CTimer::GetFrameTime() { return g_frameTime.load(); }
void CTimer::SetFrameTime(uint32_t ms) { g_frameTime.store(ms); }

void CTimer::Reset() {
    start_ = ClockNow();
    pauseCount_ = 0;
}

uint32_t CTimer::Get() const { return Elapsed(IsPaused() ? pauseTime_ : ClockNow(), start_); }

uint32_t CTimer::GetByFrame() const { return Elapsed(IsPaused() ? pauseTime_ : GetFrameTime(), start_); }

void CTimer::Set(uint32_t ms) { start_ = (IsPaused() ? pauseTime_ : GetFrameTime()) - ms; }

void CTimer::ResetByFrame() {
    start_ = GetFrameTime();
    pauseCount_ = 0;
}

void CTimer::Pause() {
    if (++pauseCount_ == 1) pauseTime_ = GetFrameTime();
}

void CTimer::Restart() {
    // Only the outermost Restart shifts the start: paused at 100 and resumed at 150, it moves 50
    // later, leaving the pause uncounted.
    if (--pauseCount_ == 0) start_ += GetFrameTime() - pauseTime_;
}
