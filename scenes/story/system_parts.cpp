/*
 * Builds colour-keyed picture sets and buttons whose look the owning screen chooses, and starts
 * the transition for leaving a screen. Setup has to run before the other OffsetButton calls, since
 * it creates the listener that most of them use.
 */
#include "scenes/story/system_parts.h"

#include "frame/mouse.h"
#include "game/app.h"
#include "graphics/scene_transiter.h"

namespace system_parts {

smart_ptr<CPlaneLoader> OpenSet(int index) {
    smart_ptr<CPlaneLoader> set(new CPlaneLoader);
    set->Set(CApp::GetConfigPath(index));
    set->SetColorKey(0, 255, 0);
    return set;
}

void OffsetButton::Setup(const smart_ptr<CPlaneLoader>& set, int base, int x, int y, CApp* app, int type) {
    listener = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
    listener->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(set), base);
    listener->SetType(type);
    listener->SetImageOffset(1);
    button.SetListener(smart_ptr<CGUIButtonEventListener>(listener));
    if (app) button.SetMouse(app->GetMouseShared());
    button.SetXY(x, y);
}

void OffsetButton::Look(int image_offset, int shift) {
    listener->SetImageOffset(image_offset);
    button.SetOffset(shift, shift);
}

bool OffsetButton::UnderPointer(CApp* app) {
    if (!app) return false;
    int mx = 0, my = 0;
    app->GetMouse()->GetXY(mx, my);
    // The listener expects coordinates relative to the button: a pointer at x = 250 over a button
    // at x = 236 is tested at 14.
    return listener->IsButton(mx - X(), my - Y());
}

bool OffsetButton::Poll(CPlaneBase* target) {
    // Drawing comes first because it is what updates the button; the click is then read from the
    // listener in the same frame.
    button.OnDraw(target);
    return listener->IsLClick();
}

int OffsetButton::X() {
    int x = 0, y = 0;
    button.GetXY(&x, &y);
    return x;
}

int OffsetButton::Y() {
    int x = 0, y = 0;
    button.GetXY(&x, &y);
    return y;
}

void BeginLeave(CApp* app, CPlaneBase* plane) {
    if (!app || !plane) return;
    app->GetTransiter()->BackupScreen(plane, 1);
    app->GetTransiter()->BeginTransition(18, 16, 0, 256);
}

}  // namespace system_parts
