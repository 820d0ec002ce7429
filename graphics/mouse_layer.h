#pragma once
// The software mouse cursor: an after-layer that draws the cursor picture at the pointer with
// its hot spot, and hides the system cursor while it does (except over the caption in a window).
#include <functional>

#include "frame/smart_ptr.h"
#include "frame/win_hook.h"
#include "graphics/layer.h"

class CMouseLayer : public CAfterLayer {
public:
    CMouseLayer();
    ~CMouseLayer() override;

    // Takes the cursor picture (shared) and its hot spot; the layer becomes active and the
    // system cursor is hidden again, whatever was asked before.
    void SetPlane(smart_ptr<CPlaneBase> picture, int hot_x, int hot_y);
    // Active or not; acts only on a change.
    void Enable(bool on);
    // Shows or hides the system cursor; acts only on a change.
    void ShowSystemCursor(bool show);

    using CLayerBase::OnDraw;
    void OnDraw(CPlaneBase* target) override;

    bool IsActive() const { return active_; }
    bool IsSystemCursorShown() const { return system_cursor_shown_; }

    // Where the pointer is, in client coordinates of the application window (negative above
    // it). The default asks the platform's mouse; tests put their own.
    using CursorSource = std::function<void(int& x, int& y)>;
    static void SetCursorSource(CursorSource source);

private:
    bool active_ = false;
    bool system_cursor_shown_ = true;
    smart_ptr<CPlaneBase> picture_;
    WindowHandle window_ = nullptr;
};
