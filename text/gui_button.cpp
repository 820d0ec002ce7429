/*
 * Polls a button once per frame and turns changes in the mouse's button bits into listener events.
 * CGUIButton owns the press state and decides what counts as a click; its listener answers the hit
 * test, receives the events and draws. The normal listener records clicks in flags that the next
 * poll clears, so a caller has to read them between two OnDraw calls. It also picks the picture
 * from its type flags and the state it is handed.
 */
#include "text/gui_button.h"

#include "graphics/plane_base.h"

IGUIParts::~IGUIParts() = default;

// The reset drops the old button bits, which must not be compared with those of another mouse.
void IGUIParts::SetMouse(const smart_ptr<CMouseEx>& mouse) {
    Reset();
    mouse_ = mouse;
}

CGUIButton::CGUIButton() : listener_(new CGUIButtonEventListener) { CGUIButton::Reset(); }

CGUIButton::~CGUIButton() {
    listener_.Release();
    mouse_.Release();
}

void CGUIButton::Reset() {
    pushed_ = false;
    prev_buttons_ = 0;
    hover_ = false;
    polled_ = false;
}

void CGUIButton::SetListener(const smart_ptr<CGUIButtonEventListener>& listener) {
    Reset();
    listener_ = listener;
}

CPlaneTransiter* CGUIButton::GetPlaneTransiter() {
    return listener_.Get() ? listener_->GetPlaneTransiter() : nullptr;
}

// A transiter's counters override the stored position, so the hit area moves with the picture.
void CGUIButton::GetXY(int* x, int* y) {
    if (CPlaneTransiter* t = GetPlaneTransiter()) {
        *x = t->GetCounterX()->Get();
        *y = t->GetCounterY()->Get();
        return;
    }
    IGUIParts::GetXY(x, y);
}

int CGUIButton::OnDraw(CPlaneBase* target) {
    CGUIButtonEventListener* l = listener_.Get();
    // Comes before the early return, so old click flags are cleared even when no mouse is set.
    if (l) l->ResetEvent();
    if (!mouse_.Get() || !l) return -1;
    int px = 0, py = 0, buttons = 0;
    mouse_->GetInfo(px, py, buttons);
    // Bit 1 is the right button and bit 2 the left. Comparing with the previous poll makes each
    // edge last one poll: left going 0 to 2 is a press, 2 to 0 a release.
    const bool r_down = (buttons & 1) && !(prev_buttons_ & 1);
    const bool r_up = !(buttons & 1) && (prev_buttons_ & 1);
    const bool l_down = (buttons & 2) && !(prev_buttons_ & 2);
    const bool l_up = !(buttons & 2) && (prev_buttons_ & 2);
    int x = 0, y = 0;
    GetXY(&x, &y);
    x_ = x;
    y_ = y;
    const bool inside = l->IsButton(px - x_, py - y_);
    const bool free = !mouse_->IsGuardTime();
    if (inside && free) {
        if (r_down) l->OnRButtonDown();
        if (l_down) l->OnLButtonDown();
        if (r_up) l->OnRButtonUp();
        if (l_up) l->OnLButtonUp();
    }
    // The press acts on the button under the pointer at the press, also when the pointer has just
    // arrived (a tap, or a move and a click between two frames). The first poll after a reset has
    // no buttons to compare with: a button held then is still down from before, not a press.
    if (polled_ && inside && free && ((lclick_enabled_ && l_down) || (rclick_enabled_ && r_down))) pushed_ = true;
    // Has to run before pushed_ is cleared below, because the release that makes the click is also
    // the poll where no button is down. A release outside or during guard time ends the press
    // without a click.
    if (inside && pushed_ && free) {
        if (l_up) l->OnLButtonClick();
        if (r_up) l->OnRButtonClick();
    }
    if (pushed_ && (buttons & 3) == 0) pushed_ = false;
    hover_ = inside;
    prev_buttons_ = buttons;
    polled_ = true;
    if (inside || pushed_) mouse_->ResetButton();
    return l->OnDraw(target, x_ + offset_x_, y_ + offset_y_, pushed_, hover_);
}

// The counter runs back and forth because OnDraw takes the lit state from its direction.
CGUINormalButtonListener::CGUINormalButtonListener() : blink_(0, 6, 1) {
    blink_.backAndForth = true;
    blink_.Reset();
}

CGUINormalButtonListener::~CGUINormalButtonListener() {
    loader_.Release();
    transiter_.Release();
}

void CGUINormalButtonListener::OnLButtonClick() {
    if (!Clicks()) return;
    OnLClick();
    lclicked_ = true;
}

void CGUINormalButtonListener::OnRButtonClick() {
    if (!Clicks()) return;
    OnRClick();
    rclicked_ = true;
}

// A toggle without blink acts at the press. Clicks() rejects toggles, so the release does not run
// the action a second time.
void CGUINormalButtonListener::OnLButtonDown() {
    if (!(type_ & kToggle) || (type_ & kBlink)) return;
    OnLClick();
    lclicked_ = true;
}

void CGUINormalButtonListener::SetPlaneLoader(const smart_ptr<CPlaneLoaderBasePre>& loader, int base) {
    if (loader.Get()) loader_ = loader;
    base_ = base;
}

void CGUINormalButtonListener::SetPlaneTransiter(const smart_ptr<CPlaneTransiter>& transiter) {
    transiter_ = transiter;
    has_transiter_ = transiter.Get() != nullptr;
}

void CGUINormalButtonListener::SetType(int type) {
    type_ = type;
    if (type & kBlink) blink_.Reset();
}

// With base 10 the pictures are 10 plain, 11 lit, 12 on, and 13 on and lit. The transiter types
// use the image offset instead and ignore both states.
CPlaneBase* CGUINormalButtonListener::GetMyPlane(bool lit) {
    if (!loader_.Get()) return nullptr;
    int n = base_;
    if (type_ & (kTransiter | kTransiter2)) {
        n += image_offset_;
    } else {
        if (lit) n += 1;
        if ((type_ & kOnOff) && on_) n += 2;
    }
    return loader_->GetPlane(n);
}

bool CGUINormalButtonListener::IsButton(int x, int y) {
    if (type_ == 0) return false;
    // The unlit picture sets the hit area, so lighting up cannot change it.
    CPlaneBase* p = GetMyPlane(false);
    if (!p) return false;
    int w = 0, h = 0;
    p->GetSize(&w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    if (p->HasAlpha() && (type_ & kAlphaHit)) {
        // Any non-zero alpha counts as a hit; without readable pixels nothing does.
        CDIB32Base* s = p->GetDIB32Base();
        return s && s->GetPtr() && (s->GetPixel(x, y) >> 24) != 0;
    }
    return true;
}

namespace {

// True until the x, y and fade counters have all reached their ends.
bool Moving(CPlaneTransiter* t) {
    return t->GetCounterX()->Get() != t->GetCounterX()->end || t->GetCounterY()->Get() != t->GetCounterY()->end ||
           t->GetCounterFade()->Get() != t->GetCounterFade()->end;
}

}  // namespace

int CGUINormalButtonListener::OnDraw(CPlaneBase* target, int x, int y, bool pushed, bool hover) {
    if (type_ == 0) return 0;
    if (type_ & (kTransiter | kTransiter2)) {
        CPlaneBase* p = GetMyPlane(false);
        // While moving, the transiter draws the picture itself and x and y go unused; once it has
        // arrived, the picture is drawn directly.
        if (CPlaneTransiter* t = GetPlaneTransiter(); t && Moving(t)) {
            t->SetPlane(p);
            t->OnDraw(target);
            return 0;
        }
        return target && p ? target->BltNatural(p, x, y) : 1;
    }
    bool lit;
    if (type_ & kBlink) {
        // Read before the counter advances, so this frame shows the current phase: lit going
        // forward, unlit going back.
        lit = !blink_.backward;
        blink_.IncLoop();
    } else if (type_ & kToggle) {
        lit = hover;
    } else {
        // Dragging off a pressed button unlights it, and returning lights it again while the press
        // lasts.
        lit = pushed && hover;
    }
    CPlaneBase* p = GetMyPlane(lit);
    return target && p ? target->BltNatural(p, x, y) : 1;
}
