#pragma once
#include <cstdint>

// Millisecond stopwatch with nested pause on the process-wide clock. Besides the live clock it
// reads the frame time, sampled once per frame by UpdateFrameTime, so that every timer read in
// one frame sees the same instant. Elapsed values never go below 0: a timer started by the live
// clock and read by the earlier frame time reads 0.
class CTimer {
public:
    CTimer() { Reset(); }
    virtual ~CTimer() = default;

    // Starts at the live clock, unpaused.
    void Reset();
    // Elapsed ms by the live clock.
    uint32_t Get() const;
    // Elapsed ms at the frame time.
    uint32_t GetByFrame() const;
    // Makes the elapsed time read ms (at the frame time).
    void Set(uint32_t ms);
    // Starts at the frame time, unpaused.
    void ResetByFrame();
    // Pauses nest; pause and restart use the frame time.
    void Pause();
    void Restart();
    bool IsPaused() const { return pauseCount_ > 0; }
    int GetPauseCount() const { return pauseCount_; }

    // Samples the clock into the process-wide frame time (the main loop, once per frame).
    static void UpdateFrameTime();
    static uint32_t GetFrameTime();
    // Sets the frame time directly (tests).
    static void SetFrameTime(uint32_t ms);

private:
    uint32_t start_ = 0;
    uint32_t pauseTime_ = 0;
    int32_t pauseCount_ = 0;
};

class CTimerEx : public CTimer {
public:
    ~CTimerEx() override = default;
};
