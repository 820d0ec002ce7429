/*
 * Each draw reads the pointer position, decides from it whether the system cursor shows, and blits
 * the cursor picture with its hot spot on the pointer. One flag says whether the layer draws; the
 * other remembers the last cursor state asked for, so the window is called only on a change.
 * Nothing is drawn until SetPlane has supplied a picture.
 */
#include "graphics/mouse_layer.h"

#include "frame/app_base.h"
#include "frame/app_manager.h"
#include "graphics/dib_draw.h"
#include "platform/mouse.h"

namespace {

CMouseLayer::CursorSource& Source() {
    static CMouseLayer::CursorSource source;
    return source;
}

void CursorPosition(WindowHandle window, int& x, int& y) {
    x = 0;
    y = 0;
    if (Source()) {
        Source()(x, y);
        return;
    }
    platform::GetMousePosition(window, x, y);
}

}  // namespace

void CMouseLayer::SetCursorSource(CursorSource source) { Source() = std::move(source); }

CMouseLayer::CMouseLayer() : window_(GetHWnd()) {}

CMouseLayer::~CMouseLayer() {
    Enable(false);
    picture_.Release();
}

void CMouseLayer::SetPlane(smart_ptr<CPlaneBase> picture, int hot_x, int hot_y) {
    // Both flags are set opposite to what Enable(true) wants, so neither early return stops it and
    // the window is told again to hide the cursor.
    active_ = false;
    system_cursor_shown_ = true;
    Enable(true);
    picture_ = picture;
    // The inherited position holds the hot spot: a pointer at (100, 80) with hot spot (4, 2) puts
    // the picture's corner at (96, 78).
    x_ = hot_x;
    y_ = hot_y;
}

void CMouseLayer::Enable(bool on) {
    if (on == active_) return;
    active_ = on;
    ShowSystemCursor(!on);
}

void CMouseLayer::ShowSystemCursor(bool show) {
    if (show == system_cursor_shown_) return;
    system_cursor_shown_ = show;
    if (CAppBase* app = CAppManager::GetMyApp()) app->GetWindow().SetCursorHidden(!show);
}

void CMouseLayer::OnDraw(CPlaneBase* target) {
    if (!active_ || !target) return;
    int x = 0;
    int y = 0;
    CursorPosition(window_ ? window_ : GetHWnd(), x, y);
    if (!IsFullScreen()) {
        // Client coordinates: above the client area is the caption.
        if (y < 0) {
            ShowSystemCursor(true);
            return;
        }
        ShowSystemCursor(false);
    } else {
        CDIBDraw* screen = CAppManager::GetMyScreen();
        // With a menu height of 20 the system cursor shows for y below 20; the picture is drawn
        // there too, unlike over the caption.
        ShowSystemCursor(y < (screen ? screen->GetMenuHeight() : 0));
    }
    if (CPlaneBase* picture = picture_.Get()) target->BltNatural(picture, x - x_, y - y_, nullptr, nullptr, nullptr);
}
