/*
 * Times each frame from the previous due time, so sleep errors do not add up.
 */
#include "frame/frame_rate_timer.h"

#include "frame/clock.h"

void CFrameRateTimer::SetFrameRate(int fps) {
    lastFrame_ = ClockNow();
    fps_ = fps;
    if (fps != 0) {
        fraction_ = 0;
        // At 60 this is 1092266, so the first frames last 16, 17 and 16 ms.
        step_ = 65536000u / uint32_t(fps);
    }
}

void CFrameRateTimer::WaitNextFrame() {
    const uint32_t now = ClockNow();
    if (fps_ == 0) return;
    const uint32_t sum = (fraction_ & 0xFFFFu) + step_;
    fraction_ = sum;
    const uint32_t length = sum >> 16;
    const uint32_t elapsed = now - lastFrame_;
    if (elapsed < length) {
        ClockSleep(length - elapsed);
        lastFrame_ += length;
    } else if (elapsed - length < 7) {
        lastFrame_ += length;
    } else {
        // The next frame starts with 7 ms already elapsed.
        lastFrame_ = now - 7;
    }
}
