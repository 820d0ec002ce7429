#pragma once
// Parts the save, data-slot and settings screens share: their picture sets and buttons drawn
// with a picture offset (lit 0, normal 1, pressed 2) chosen by the screen.
#include "frame/smart_ptr.h"
#include "graphics/plane_loader.h"
#include "text/gui_button.h"

class CApp;
class CPlaneBase;

namespace system_parts {

// The interface set of CApp::GetConfigPath(index) with the key (0, 255, 0).
smart_ptr<CPlaneLoader> OpenSet(int index);

// A button of one picture set whose picture offset the screen sets every frame.
struct OffsetButton {
    CGUIButton button;
    smart_ptr<CGUINormalButtonListener> listener;

    // Pictures from `base` of the set, at (x, y), with the application's mouse; type as the
    // listener's (0 hidden).
    void Setup(const smart_ptr<CPlaneLoader>& set, int base, int x, int y, CApp* app, int type);
    // Picture offset and drawing offset.
    void Look(int image_offset, int shift);
    // Whether the pointer is over the button's picture now.
    bool UnderPointer(CApp* app);
    // Polls and draws: true in the frame of a completed left click.
    bool Poll(CPlaneBase* target);
    int X();
    int Y();
};

// Copies the screen into transition slot 1 and begins effect 18 over 16 frames.
void BeginLeave(CApp* app, CPlaneBase* plane);

}  // namespace system_parts
