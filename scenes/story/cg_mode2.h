#pragma once
// The recollection gallery: the story's events of a group replayed as recollection scenarios
// through the talk scene. A vertical carousel shows eight of a group's 7-11 recollections at a
// time and turns with two scroll buttons; a recollection is available once its source scenario
// has been seen. Parameter word 0 on entry: the group; on the jump back to the event-picture
// gallery: the group shown.
#include <string>

#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "graphics/plane_transiter.h"
#include "scenes/story/cg_mode.h"
#include "text/gui_button.h"

class CSceneCGMode2 : public CBaseScene {
public:
    static constexpr const char* kPictureList = "kelo/interface/cfg/Kaisou2.txt";
    static constexpr int kSlots = 11;
    static constexpr int kVisible = 8;
    static constexpr int kScrollSteps = 20;
    static constexpr int kUnavailable = 35;
    static constexpr int kFirstThumbnail = 39;

    // One recollection: the scenario played and the story scenario that makes it available.
    struct Entry {
        int recollection;
        int source;
    };

    CSceneCGMode2();
    ~CSceneCGMode2() override;

    // Opens the picture set and the buttons; shows the carousel of the group in word 0.
    void OnInit() override;
    // One frame of the tabs, rows and carousel.
    int OnDraw(CPlaneBase* plane) override;
    // Back from a recollection: the gallery's music and a new menu background.
    void OnReturn(int scene) override;

    // The number of recollections of group g (0 for a group outside 0-7).
    static int GetSlotCount(int g);
    // Recollection s of group g; {-1, -1} outside the table.
    static Entry GetEntry(int g, int s);
    // Place of carousel position p for a group of n slots.
    static void GetPositionXY(int n, int p, int& x, int& y);
    // Whether scenario n has been seen (system byte 20000 + n).
    bool IsScenarioSeen(int n) const;
    // Whether slot s of the shown group can be played.
    bool IsAvailable(int s) const;
    // Plays scenario n in the talk scene (fast call) and marks it seen.
    void StartRecollection(int n, int word1, int word4);
    // The carousel of group g, unturned, fading in; unavailable slots locked.
    void SetupSlots(int g);
    // Turns the carousel one position: d = +1 down, -1 up.
    void Scroll(int d);
    // Shows story tab t with the recollection row of its group and that group's carousel.
    void SelectScenario(CPlaneBase* plane, int t);
    // Selects row button i and the group of its row; no slot chosen.
    void SelectRow(CPlaneBase* plane, int i);
    // The help text (Shift-JIS) of what lies under the pointer.
    std::string GetHelpText();
    // The help line of what lies under the pointer.
    void DrawHelpLine(CPlaneBase* plane);

    // State readers (tools and tests).
    int GetMode() const { return mode_; }
    int GetShownGroup() const { return frame_.shown_group; }
    int GetShownScenario() const { return frame_.shown_scenario; }
    int GetChosenSlot() const { return chosen_; }
    int GetPosition(int s) const { return s >= 0 && s < kSlots ? positions_[s] : -1; }
    int GetDrawOrder() const { return draw_order_; }
    // Whether a slot moved in the last frame drawn.
    bool IsMoving() const { return moving_; }
    CGUIButton* GetSlotButton(int s) { return s >= 0 && s < kSlots ? &slots_[s] : nullptr; }
    CGUIButton* GetScrollButton(int k) { return k == 0 ? &up_ : k == 1 ? &down_ : nullptr; }
    CGalleryFrame& GetFrame() { return frame_; }

private:
    bool Reached(int s);

    CPlaneLoader pictures_;
    CGalleryFrame frame_;
    CGUIButton slots_[kSlots];
    smart_ptr<CGUINormalButtonListener> slot_listeners_[kSlots];
    smart_ptr<CPlaneTransiter> transiters_[kSlots];
    CGUIButton up_;
    CGUIButton down_;
    smart_ptr<CGUINormalButtonListener> up_listener_;
    smart_ptr<CGUINormalButtonListener> down_listener_;
    int positions_[kSlots] = {};
    int chosen_ = -1;
    int draw_order_ = 0;
    int mode_ = 0;
    int count_ = 0;
    bool moving_ = false;
    bool returned_ = false;
};
