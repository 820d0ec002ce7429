#pragma once
// A thumb dragged over a track of columns x rows positions (the back log's scroll bar). The
// thumb follows the pointer while dragged and snaps to the nearest position at the release.
#include "graphics/geometry.h"
#include "graphics/plane_loader.h"
#include "graphics/plane_transiter.h"
#include "text/gui_parts.h"

class CGUISlider;

class CGUISliderEventListener {
public:
    // (x, y) relative to the thumb.
    virtual bool IsButton(int /*x*/, int /*y*/) { return true; }
    virtual int OnDraw(CPlaneBase* /*target*/, int /*x*/, int /*y*/, int /*columns*/, int /*rows*/) { return 0; }
    virtual void GetSliderSize(int columns, int rows, int* width, int* height) = 0;
    virtual void OnPageUp() {}
    virtual void OnPageDown() {}
    virtual void OnPageLeft() {}
    virtual void OnPageRight() {}
    virtual ~CGUISliderEventListener() = default;
    virtual CPlaneTransiter* GetPlaneTransiter() { return nullptr; }

    smart_ptr<CGUISlider> slider_;  // a plain reference, given by CGUISlider::SetListener
    int min_width_ = 5;
    int min_height_ = 5;
};

class CGUISlider : public IGUIParts {
public:
    CGUISlider();
    ~CGUISlider() override;

    void GetXY(int* x, int* y) override;
    int OnDraw(CPlaneBase* target) override;
    // Drag state cleared; the positions back to (0, 0).
    void Reset() override;

    void SetListener(const smart_ptr<CGUISliderEventListener>& listener);
    smart_ptr<CGUISliderEventListener> GetListener() { return listener_; }
    // The thumb for the current positions and the track's free play.
    void GetThumbRect(int* x, int* y, int* w, int* h, int* range_x, int* range_y);

    int columns_ = 1;
    int rows_ = 1;
    int column_ = 0;
    int row_ = 0;
    int thumb_x_ = 0;
    int thumb_y_ = 0;
    int mode_ = 0;  // 0 vertical, 1 horizontal, 2 both
    bool dragging_ = false;
    int grab_x_ = 0;
    int grab_y_ = 0;
    int prev_buttons_ = 0;
    bool polled_ = false;  // a poll since the last reset
    Rect track_{0, 0, 640, 480};  // relative to the position plus the draw offset

private:
    smart_ptr<CGUISliderEventListener> listener_;
};

// The thumb from pictures 0 (head), 1 (repeated middle) and 2 (tail) of a picture set.
class CGUINormalSliderListener : public CGUISliderEventListener {
public:
    ~CGUINormalSliderListener() override;

    int OnDraw(CPlaneBase* target, int x, int y, int columns, int rows) override;
    void GetSliderSize(int columns, int rows, int* width, int* height) override;
    CPlaneTransiter* GetPlaneTransiter() override { return has_transiter_ ? transiter_.Get() : nullptr; }

    void SetPlaneLoader(const smart_ptr<CPlaneLoaderBasePre>& loader) { loader_ = loader; }
    void SetPlaneTransiter(const smart_ptr<CPlaneTransiter>& transiter) {
        transiter_ = transiter;
        has_transiter_ = transiter.Get() != nullptr;
    }

private:
    smart_ptr<CPlaneLoaderBasePre> loader_;
    smart_ptr<CPlaneTransiter> transiter_;
    bool has_transiter_ = false;
};
