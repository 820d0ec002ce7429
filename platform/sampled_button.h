#pragma once
#include <cstdint>

// A button or key that the frame loop samples once per frame. The changes of its live state that
// the events report are counted, and each sample moves on by at most one of them, so a press and
// a release that both come before one sample still give that sample the press and the next one
// the release. With no change pending, a sample is the live state.

namespace platform {

class SampledButton {
public:
    // The events' state of the button; a change from the last one noted is pending.
    void Note(bool down) {
        if (down == noted_) return;
        noted_ = down;
        if (pending_ < 255) ++pending_;
    }

    // The state this sample shows, given the live state now.
    bool Sample(bool live) {
        // A long backlog (a burst faster than the frames) keeps only its last click.
        while (pending_ > 3) pending_ -= 2;
        if (pending_ == 0) {
            shown_ = live;
            noted_ = live;
        } else {
            shown_ = !shown_;
            --pending_;
        }
        return shown_;
    }

    bool Shown() const { return shown_; }
    void Reset() { *this = SampledButton(); }

private:
    bool noted_ = false;
    bool shown_ = false;
    uint8_t pending_ = 0;
};

}  // namespace platform
