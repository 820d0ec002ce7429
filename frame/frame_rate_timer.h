#pragma once
#include <cstdint>

// Paces the main loop: after each frame WaitNextFrame sleeps until the next frame is due. The
// frame length is kept in 16.16 fixed point with the fraction carried, so the average is exact;
// at most 7 ms of lateness is forgiven.
class CFrameRateTimer {
public:
    CFrameRateTimer() { SetFrameRate(60); }

    // Restarts the schedule; 0 frames per second means no pacing.
    void SetFrameRate(int fps);
    int GetFrameRate() const { return fps_; }
    // Called once per frame, after the frame has been presented.
    void WaitNextFrame();

private:
    int32_t fps_ = 0;
    uint32_t step_ = 0;
    uint32_t lastFrame_ = 0;
    uint32_t fraction_ = 0;
};
