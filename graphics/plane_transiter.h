#pragma once
// One picture in motion: drawn at a position and fade value that each move linearly over a
// number of frames, stepped forward or back once per frame by its owner.
#include "frame/counter.h"
#include "frame/smart_ptr.h"

class CPlaneBase;

class CPlaneTransiter {
public:
    CPlaneTransiter() = default;
    // Copies share the plane reference.
    CPlaneTransiter(const CPlaneTransiter& other) = default;
    CPlaneTransiter& operator=(const CPlaneTransiter& other) = default;
    virtual ~CPlaneTransiter() = default;

    virtual void StepForward();
    virtual void StepBack();
    virtual CLinearCounter* GetCounterX() { return &x_; }
    virtual CLinearCounter* GetCounterY() { return &y_; }
    virtual CLinearCounter* GetCounterFade() { return &fade_; }
    virtual CLinearCounter* GetCounterSpare() { return &spare_; }
    virtual int* GetSpareValue() { return &spare_value_; }
    // Refers to the plane (the caller keeps it alive): 0.
    virtual int SetPlane(CPlaneBase* plane);
    virtual CPlaneBase* GetPlane() { return plane_.Get(); }
    // BltNaturalFade of the plane at (X, Y) with the fade value; the blit's answer (1 without a
    // plane or target).
    virtual int OnDraw(CPlaneBase* target);

    // Every counter jumps to its end.
    void Finish();
    // Steps forward and answers the state before the step.
    CPlaneTransiter operator++(int);

private:
    CLinearCounter x_;
    CLinearCounter y_;
    CLinearCounter fade_;
    CLinearCounter spare_;
    int spare_value_ = 0;  // the user's; never read here
    smart_ptr<CPlaneBase> plane_;
};
