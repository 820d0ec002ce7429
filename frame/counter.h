#pragma once
#include <cstdint>

// Frame-stepped counters: owners call them once per frame and read the fields directly.

// Steps from start toward end. A step above 0 moves by step at every call; a step of 0 or
// below moves by 1 once every -step calls (step 0 never moves).
class CRootCounter {
public:
    CRootCounter() { Reset(); }
    CRootCounter(int32_t start, int32_t end, int32_t step) : start(start), end(end), step(step) { Reset(); }
    virtual ~CRootCounter() = default;

    // Value to start (or to the preset value), flags and call counter cleared.
    void Reset();
    void Set(int32_t s, int32_t e, int32_t st) {
        start = s;
        end = e;
        step = st;
    }
    void SetStart(int32_t s) { start = s; }
    void SetEnd(int32_t e) { end = e; }
    void SetStep(int32_t st) { step = st; }

    // One step that wraps to start at the end, or turns around in back-and-forth mode.
    void IncLoop();
    // One step that stops at the end (or at the start when moving backward).
    void Inc();
    CRootCounter operator++(int) {
        CRootCounter old(*this);
        IncLoop();
        return old;
    }

    int32_t Get() const { return value; }
    bool IsEnd() const { return ended; }
    operator int32_t() const { return value; }

    int32_t value = 0;
    int32_t start = 0;
    int32_t end = 0x7FFFFFFF;
    int32_t step = 1;
    int32_t callCount = 0;
    bool ended = false;
    bool reachedStart = false;
    bool backAndForth = false;
    bool backward = false;
    bool preset = false;
    int32_t presetValue = 0;

private:
    // The pause rule: false when this call does not move.
    bool Moves();
    int32_t Amount() const { return step > 0 ? step : 1; }
};

// Moves toward end or start on request and stays within its bounds. Steps 0 and -1 move at
// every call, -n once every n calls.
class CRootCounterS {
public:
    CRootCounterS() = default;
    CRootCounterS(int32_t start, int32_t end, int32_t step) : value(start), start(start), end(end), step(step) {}
    virtual ~CRootCounterS() = default;

    void Set(int32_t s, int32_t e, int32_t st) {
        start = s;
        end = e;
        step = st;
    }
    void Inc(bool forward);
    CRootCounterS operator++(int) {
        CRootCounterS old(*this);
        Inc(true);
        return old;
    }
    CRootCounterS operator--(int) {
        CRootCounterS old(*this);
        Inc(false);
        return old;
    }
    int32_t Get() const { return value; }
    operator int32_t() const { return value; }

    int32_t value = 0;
    int32_t start = 0;
    int32_t end = 0x7FFFFFFF;
    int32_t step = 1;
    int32_t callCount = 0;
};

// Interpolates from start to end over a number of frames (integer, truncated toward zero).
class CLinearCounter {
public:
    void Clear() { current = start = end = frames = step = 0; }
    void Set(int32_t s, int32_t e, int32_t f) {
        current = s;
        start = s;
        end = e;
        frames = f;
        step = 0;
    }
    void Inc();
    void Dec();
    int32_t Get() const { return current; }
    operator int32_t() const { return current; }

    int32_t current = 0;
    int32_t start = 0;
    int32_t end = 0;
    int32_t frames = 0;
    int32_t step = 0;

private:
    int32_t At(int32_t s) const;
};

// A position that moves in x and y.
class CMovePosition {
public:
    CRootCounterS x;
    CRootCounterS y;
};
