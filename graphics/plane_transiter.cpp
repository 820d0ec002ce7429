/*
 * Four counters move together, and OnDraw passes the current position and fade to the target
 * without stepping them, so the owner must step once per frame.
 */
#include "graphics/plane_transiter.h"

#include <initializer_list>

#include "graphics/plane_base.h"

void CPlaneTransiter::StepForward() {
    x_.Inc();
    y_.Inc();
    fade_.Inc();
    spare_.Inc();
}

void CPlaneTransiter::StepBack() {
    x_.Dec();
    y_.Dec();
    fade_.Dec();
    spare_.Dec();
}

int CPlaneTransiter::SetPlane(CPlaneBase* plane) {
    // The false leaves ownership with the caller, so the plane must outlive this object and its
    // copies.
    plane_ = smart_ptr<CPlaneBase>(plane, false);
    return 0;
}

int CPlaneTransiter::OnDraw(CPlaneBase* target) {
    CPlaneBase* plane = plane_.Get();
    if (!target || !plane) return 1;
    return target->BltNaturalFade(plane, x_.current, y_.current, fade_.current, nullptr, nullptr, nullptr);
}

void CPlaneTransiter::Finish() {
    for (CLinearCounter* c : {&x_, &y_, &fade_, &spare_}) {
        // Value and frame position are set together so that they agree on the end.
        c->current = c->end;
        c->step = c->frames;
    }
}

CPlaneTransiter CPlaneTransiter::operator++(int) {
    CPlaneTransiter before(*this);
    StepForward();
    return before;
}
