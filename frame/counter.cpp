/*
 * Steps integer counters one frame at a time: a looping or bouncing one, a clamped one that runs
 * both ways, and a linear interpolation. The first asks Moves whether a call counts at all, while
 * the second keeps a signed call count of its own. New values are formed in 64 bits and compared
 * with the bound before they are narrowed, so a value near the 32-bit limit meets its bound and
 * does not wrap.
 */
#include "frame/counter.h"

void CRootCounter::Reset() {
    callCount = 0;
    ended = false;
    reachedStart = false;
    backward = false;
    value = preset ? presetValue : start;
}

bool CRootCounter::Moves() {
    if (step > 0) return true;
    // With step -3 the count runs 1, 2, 3 and the third call moves.
    if (++callCount != -step) return false;
    callCount = 0;
    return true;
}

void CRootCounter::IncLoop() {
    // A call that does not move leaves the flags alone, so with a slow step ended stays true for
    // several frames.
    if (!Moves()) return;
    const int64_t amount = Amount();
    if (!backAndForth) {
        const int64_t v = int64_t(value) + amount;
        // The overshoot is dropped: start 0, end 10 and step 4 give 4, 8, 0.
        if (v >= end) {
            value = start;
            ended = true;
        } else {
            value = int32_t(v);
            ended = false;
        }
        return;
    }
    if (!backward) {
        const int64_t v = int64_t(value) + amount;
        if (v >= end) {
            value = end;
            ended = true;
            reachedStart = false;
            backward = true;
        } else {
            value = int32_t(v);
            ended = false;
            reachedStart = false;
        }
        return;
    }
    const int64_t v = int64_t(value) - amount;
    if (v <= start) {
        value = start;
        ended = true;
        reachedStart = true;
        backward = false;
    } else {
        value = int32_t(v);
        ended = false;
        if (step > 0) reachedStart = false;
    }
}

void CRootCounter::Inc() {
    if (!Moves()) return;
    const int64_t amount = Amount();
    if (!backward) {
        const int64_t v = int64_t(value) + amount;
        if (v >= end) {
            value = end;
            ended = true;
        } else {
            value = int32_t(v);
            ended = false;
        }
    } else {
        const int64_t v = int64_t(value) - amount;
        if (v <= start) {
            value = start;
            ended = true;
        } else {
            value = int32_t(v);
            ended = false;
        }
    }
}

void CRootCounterS::Inc(bool forward) {
    // Start 10 and end 0 make forward subtract; start 0 and end 10 make it add.
    const bool towardSmaller = forward == (end < start);
    int64_t v = value;
    if (!towardSmaller) {
        if (step > 0) {
            v += step;
        } else if (++callCount >= -step) {
            callCount = 0;
            v += 1;
        }
        const int32_t hi = start > end ? start : end;
        if (v > hi) v = hi;
    } else {
        if (step > 0) {
            v -= step;
        } else if (--callCount <= step) {
            // Both directions share the count, so a reversal first undoes it: with step -3, two
            // upward calls leave 2 and the fifth downward call moves.
            callCount = 0;
            v -= 1;
        }
        const int32_t lo = start < end ? start : end;
        if (v < lo) v = lo;
    }
    value = int32_t(v);
}

int32_t CLinearCounter::At(int32_t s) const {
    // Avoids a division by zero. Otherwise 0 to 10 over 4 frames gives 2, 5, 7, 10.
    if (frames == 0) return end;
    return int32_t(int64_t(start) + (int64_t(end) - start) * s / frames);
}

void CLinearCounter::Inc() {
    if (step < frames) {
        ++step;
        current = At(step);
    } else {
        current = end;
    }
}

void CLinearCounter::Dec() {
    // With frames 0 step stays 0, so Dec cannot undo Inc's jump to end.
    if (step == 0) return;
    --step;
    current = At(step);
}
