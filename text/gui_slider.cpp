/*
 * Polls a slider whose thumb stands for a column and row inside a track rectangle. GetThumbRect
 * turns the indices into pixels, and dragging in OnDraw does the reverse, so the two formulas must
 * stay in step. The listener supplies the thumb size, receives paging events and draws; the normal
 * one reads the track and mode back through its link to the slider. Mode 0 works vertically, mode
 * 1 horizontally and mode 2 both ways.
 */
#include "text/gui_slider.h"

#include <algorithm>

#include "graphics/plane_base.h"

CGUISlider::CGUISlider() { CGUISlider::Reset(); }

CGUISlider::~CGUISlider() {
    listener_.Release();
    mouse_.Release();
}

// Also returns the slider to column 0, row 0, so setting a new listener loses the current
// position.
void CGUISlider::Reset() {
    dragging_ = false;
    prev_buttons_ = 0;
    polled_ = false;
    column_ = 0;
    row_ = 0;
}

void CGUISlider::SetListener(const smart_ptr<CGUISliderEventListener>& listener) {
    Reset();
    listener_ = listener;
    // Without this link the normal listener sees no track, and its OnDraw draws nothing.
    if (listener_.Get()) listener_->slider_ = smart_ptr<CGUISlider>(this, false);
}

void CGUISlider::GetXY(int* x, int* y) {
    if (CPlaneTransiter* t = listener_.Get() ? listener_->GetPlaneTransiter() : nullptr) {
        *x = t->GetCounterX()->Get();
        *y = t->GetCounterY()->Get();
        return;
    }
    IGUIParts::GetXY(x, y);
}

void CGUISlider::GetThumbRect(int* x, int* y, int* w, int* h, int* range_x, int* range_y) {
    const int ox = x_ + offset_x_ + track_.left;
    const int oy = y_ + offset_y_ + track_.top;
    int tw = 0, th = 0;
    if (listener_.Get()) listener_->GetSliderSize(columns_, rows_, &tw, &th);
    // The travel left to the thumb is the track less the thumb itself. With a track of 100 and a
    // thumb of 20 it is 80, and column 2 of 5 lies at 2 * 80 / 4 = 40, the last column ending
    // flush at 80.
    const int rx = track_.right - track_.left - tw;
    const int ry = track_.bottom - track_.top - th;
    int tx = ox, ty = oy;
    // Fewer than two columns leave nothing to divide by, and the thumb stays at the track's start.
    // The product is formed in 64 bits so it cannot overflow.
    if (columns_ >= 2) tx += int(int64_t(column_) * rx / (columns_ - 1));
    if (rows_ >= 2) ty += int(int64_t(row_) * ry / (rows_ - 1));
    *x = tx;
    *y = ty;
    *w = tw;
    *h = th;
    *range_x = rx;
    *range_y = ry;
}

int CGUISlider::OnDraw(CPlaneBase* target) {
    CGUISliderEventListener* l = listener_.Get();
    if (!mouse_.Get() || !l) return -1;
    int tx = 0, ty = 0, tw = 0, th = 0, rx = 0, ry = 0;
    GetThumbRect(&tx, &ty, &tw, &th, &rx, &ry);
    int px = 0, py = 0, buttons = 0;
    mouse_->GetInfo(px, py, buttons);
    int x = 0, y = 0;
    GetXY(&x, &y);
    x_ = x;
    y_ = y;
    const int rel_x = px - x_ - offset_x_;
    const int rel_y = py - y_ - offset_y_;
    const bool free = !mouse_->IsGuardTime();
    const bool in_track = track_.left <= rel_x && rel_x < track_.right && track_.top <= rel_y && rel_y < track_.bottom;
    bool on = false;
    // A drag goes on even when the pointer leaves the track.
    if (dragging_) {
        on = true;
    } else if (in_track) {
        if (tx <= px && px < tx + tw && ty <= py && py < ty + th && l->IsButton(px - tx, py - ty)) {
            on = true;
        } else if (free) {
            // Vertical paging serves modes 0 and 2, horizontal paging modes 1 and 2, so mode 2
            // raises one event of each kind.
            if (mode_ == 0 || mode_ == 2) {
                if (py < ty) l->OnPageUp();
                else l->OnPageDown();
            }
            if (mode_ == 1 || mode_ == 2) {
                if (px < tx) l->OnPageLeft();
                else l->OnPageRight();
            }
        }
    }
    const bool l_down = (buttons & 2) && !(prev_buttons_ & 2);
    // A press on the thumb grabs it, also when the pointer has just arrived; not a button held
    // into the first poll after a reset.
    if (polled_ && on && l_down && !dragging_) {
        // Remembers where the thumb was gripped, so it does not jump to put its corner under the
        // pointer.
        grab_x_ = px - tx;
        grab_y_ = py - ty;
        dragging_ = true;
    }
    const int origin_x = x_ + offset_x_ + track_.left;
    const int origin_y = y_ + offset_y_ + track_.top;
    if (dragging_) {
        // Adding rx / 2 rounds to the nearest column. With a travel of 80 and 5 columns, offset 49
        // gives (196 + 40) / 80 = 2 and offset 50 gives 240 / 80 = 3.
        column_ = (columns_ >= 2 && rx != 0)
                      ? int((int64_t(columns_ - 1) * (px - grab_x_ - origin_x) + rx / 2) / rx)
                      : 0;
        // The pointer may be far outside the track. The inner max keeps the upper bound from
        // falling below 0 when there are no columns, which std::clamp requires.
        column_ = std::clamp(column_, 0, std::max(columns_ - 1, 0));
        row_ = (rows_ >= 2 && ry != 0) ? int((int64_t(rows_ - 1) * (py - grab_y_ - origin_y) + ry / 2) / ry) : 0;
        row_ = std::clamp(row_, 0, std::max(rows_ - 1, 0));
        // Tested after the indices are updated, so the release position still counts. The
        // rectangle is then recomputed, and the thumb snaps from the pointer to its column and
        // row.
        if ((buttons & 3) == 0) {
            dragging_ = false;
            GetThumbRect(&tx, &ty, &tw, &th, &rx, &ry);
        }
    }
    prev_buttons_ = buttons;
    polled_ = true;
    if (on || dragging_) mouse_->ResetButton();
    if (dragging_) {
        // During a drag the thumb follows the pointer pixel by pixel within the track, while
        // column_ and row_ move in whole steps.
        int dx = std::max(px - grab_x_, origin_x);
        int dy = std::max(py - grab_y_, origin_y);
        dx = std::min(dx, x_ + offset_x_ + track_.right - tw);
        dy = std::min(dy, y_ + offset_y_ + track_.bottom - th);
        thumb_x_ = dx;
        thumb_y_ = dy;
    } else {
        thumb_x_ = tx;
        thumb_y_ = ty;
    }
    return l->OnDraw(target, thumb_x_, thumb_y_, columns_, rows_);
}

CGUINormalSliderListener::~CGUINormalSliderListener() {
    transiter_.Release();
    loader_.Release();
    slider_.Release();
}

// The thumb takes one step's share of the track, but no less than the minimum: 100 pixels over 5
// columns give 20. A count of 0 fills the whole track and avoids dividing by zero.
void CGUINormalSliderListener::GetSliderSize(int columns, int rows, int* width, int* height) {
    CGUISlider* s = slider_.Get();
    const int W = s ? s->track_.right - s->track_.left : 0;
    const int H = s ? s->track_.bottom - s->track_.top : 0;
    *width = columns == 0 ? W : std::max(W / columns, min_width_);
    *height = rows == 0 ? H : std::max(H / rows, min_height_);
}

int CGUINormalSliderListener::OnDraw(CPlaneBase* target, int x, int y, int columns, int rows) {
    CGUISlider* s = slider_.Get();
    if (!s || !target || !loader_.Get()) return 0;
    int W = 0, H = 0;
    GetSliderSize(columns, rows, &W, &H);
    CDIB32* p[3];
    int w[3] = {}, h[3] = {};
    // A missing picture keeps size 0 and is skipped by put, so the others are still drawn.
    for (int i = 0; i < 3; ++i) {
        p[i] = loader_->GetPlane(i);
        if (p[i]) p[i]->GetSize(&w[i], &h[i]);
    }
    auto put = [&](int i, int px, int py, const Rect* src = nullptr) {
        if (p[i]) target->BltNatural(p[i], px, py, src);
    };
    // Pictures 0 and 2 cap the ends and picture 1 repeats between them. For a height of 50 with
    // caps of 8 and a middle of 10, 34 remain: three full tiles, then a 4-pixel strip cut from the
    // picture's top.
    if (s->mode_ == 0) {
        put(0, x, y);
        put(2, x, y + H - h[2]);
        int rest = H - h[0] - h[2];
        int yy = y + h[0];
        // The height test prevents an endless loop when the middle picture is missing.
        while (h[1] > 0 && rest >= h[1]) {
            put(1, x, yy);
            yy += h[1];
            rest -= h[1];
        }
        if (rest > 0) {
            const Rect src{0, 0, w[1], rest};
            put(1, x, yy, &src);
        }
    } else if (s->mode_ == 1) {
        put(0, x, y);
        put(2, x + W - w[2], y);
        int rest = W - w[0] - w[2];
        int xx = x + w[0];
        while (w[1] > 0 && rest >= w[1]) {
            put(1, xx, y);
            xx += w[1];
            rest -= w[1];
        }
        // The remainder is cut from the left of the middle picture, so the tiles do not run under
        // the right cap.
        if (rest > 0) {
            const Rect src{0, 0, rest, h[1]};
            put(1, xx, y, &src);
        }
    } else {
        // With both directions in use, picture 0 is drawn at its own size, not stretched to the
        // computed thumb.
        put(0, x, y);
    }
    return 0;
}
