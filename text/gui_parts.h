#pragma once
// Polled GUI parts: a scene calls OnDraw once per frame with the target plane; the part reads the
// frame's mouse snapshot, raises its listener's events and lets the listener draw it.
#include "frame/mouse.h"
#include "frame/smart_ptr.h"

class CPlaneBase;

class IGUIParts {
public:
    IGUIParts() = default;
    virtual ~IGUIParts();
    IGUIParts(const IGUIParts&) = delete;
    IGUIParts& operator=(const IGUIParts&) = delete;

    virtual void SetXY(int x, int y) { x_ = x; y_ = y; }
    virtual void GetXY(int* x, int* y) { *x = x_; *y = y_; }
    virtual void SetOffset(int x, int y) { offset_x_ = x; offset_y_ = y; }
    virtual void GetOffset(int* x, int* y) { *x = offset_x_; *y = offset_y_; }
    // The per-frame poll: -1 without a mouse, else the listener's drawing result.
    virtual int OnDraw(CPlaneBase* target) = 0;
    // Reset, then share the snapshot.
    virtual void SetMouse(const smart_ptr<CMouseEx>& mouse);
    virtual smart_ptr<CMouseEx> GetMouse() { return mouse_; }
    virtual void Reset() {}

protected:
    smart_ptr<CMouseEx> mouse_;
    int x_ = 0;
    int offset_x_ = 0;
    int y_ = 0;
    int offset_y_ = 0;
};
