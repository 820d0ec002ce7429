#pragma once
// The event-picture gallery: eight event groups (four for each story) of 11 or 12 slots; a slot
// whose pictures have been seen shows its thumbnail and opens a full-screen view that steps
// through its seen pictures one click at a time. Each group row also leads to the recollection
// gallery. Parameter word 0 on entry: -1, or the group to show; on the jump to the recollection
// gallery: the group shown.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "text/gui_button.h"
#include "text/text_dib32.h"

class CApp;
class CSystemFlag;

// System sound effect 10, unless it is playing, started at once (the galleries' click).
void PlayGalleryClick(CApp* app);
// Copies the screen into transiter slot 1 and starts transition 54 (leaving a gallery).
void BeginGalleryLeave(CApp* app, CPlaneBase* plane);

// The tabs, group rows and help line that both picture galleries share.
class CGalleryFrame {
public:
    static constexpr int kTabs = 2;
    static constexpr int kRowButtons = 8;
    static constexpr int kGroups = 8;
    static constexpr int kHelpSize = 20;
    static constexpr int kNoRow = 0, kRowHere = 1, kRowAway = 2;

    static constexpr int kMusic = 4;

    // Sets the menu background still, opens `pictures` on the list `list` keyed on (0, 255, 0)
    // with pictures 0 to `last` loaded and creates the buttons with the application's mouse,
    // which it returns.
    smart_ptr<CMouseEx> Open(CApp* app, CPlaneLoader* pictures, const char* list, int last);
    // The galleries' music looped and their click sound loaded.
    static void StartSound(CApp* app);
    // Creates the tabs (pictures 3 and 5) and the hidden row buttons (7 for the picture button,
    // 9 for the recollection button of a row) over `pictures`, each with the application's mouse.
    void Create(CPlaneLoader* pictures, const smart_ptr<CMouseEx>& mouse);
    // Tab t shown selected, the other normal; the first group of the tab's story.
    void SelectTab(int t);
    // Row button i (mod 8) shown selected, the others normal; with a plane the rows are drawn
    // at once. The group of its row.
    int SelectRow(int i, CPlaneBase* plane = nullptr);
    // After a tab switch: input reset and the mouse guarded for `guard` frames; with a plane the
    // tabs are drawn at once.
    void SettleTabs(CApp* app, CPlaneBase* plane, int guard);
    // Caption (1) and tabs; with `rows`, the row labels and the row buttons too.
    void Draw(CPlaneBase* plane, bool rows);
    // The tab clicked in the last draw, -1 none.
    int ClickedTab();
    // The row button clicked in the last draw, -1 none.
    int ClickedRow();
    // A tab clicked in the last draw that is not the one shown: the click sound, then
    // `select(tab)`. True when one was.
    template <class Select>
    bool TakeTabClick(CApp* app, Select&& select) {
        const int tab = ClickedTab();
        if (tab < 0 || tab == shown_scenario) return false;
        PlayGalleryClick(app);
        select(tab);
        return true;
    }
    // A row button clicked in the last draw: the click sound, the row selected and the rows
    // drawn; a row of the other gallery (picture rows even, recollection rows odd) has the scene
    // jump to `other_scene` with the group. kNoRow, kRowHere or kRowAway.
    int TakeRowClick(CScene* scene, CApp* app, CPlaneBase* plane, bool recollection, int other_scene);
    // With `leave` the leaving transition starts and the scene returns; then the menu background
    // and the frame (with `rows`, the rows too) are drawn. Returns `leave`.
    bool DrawBackground(CScene* scene, CApp* app, CPlaneBase* plane, bool leave, bool rows);
    // Word 0 := the group shown, and the scene's control jumps to the other gallery `scene_no`.
    void JumpWithGroup(CScene* scene, int scene_no);
    // 0 a tab, 1 a picture row button, 2 a recollection row button under the pointer; -1 none.
    int Hovered(CMouseEx* mouse);
    // The help text (Shift-JIS) of the tab or row button under the pointer (rows only while
    // they are shown), else `fallback`.
    std::string GetHelpText(CApp* app, bool rows_shown, const char* fallback);
    // Renders `text` when it changed, then the bar (picture 2) and the text centred at (320, 464).
    void DrawHelpLine(CPlaneBase* plane, const std::string& text);

    int first_group = 0;      // 0 or 4: the first group of the story shown
    int shown_scenario = -1;  // story tab shown, -1 none
    int shown_group = 0;      // 0-7
    CGUIButton tabs[kTabs];
    CGUIButton rows[kRowButtons];
    smart_ptr<CGUINormalButtonListener> tab_listeners[kTabs];
    smart_ptr<CGUINormalButtonListener> row_listeners[kRowButtons];
    std::string help_text;

private:
    CPlaneLoader* pictures_ = nullptr;
    CTextDIB32 help_;
};

class CSceneCGMode : public CBaseScene {
public:
    static constexpr const char* kPictureList = "kelo/interface/cfg/cgkansho2.txt";
    static constexpr const char* kCGList = "kelo/cfg/bg_define.txt";
    static constexpr int kSlots = 12;
    static constexpr int kLockedThumbnail = 28;
    static constexpr int kFirstThumbnail = 31;

    CSceneCGMode();
    ~CSceneCGMode() override;

    // Opens the picture sets and the buttons; shows the group of word 0 (or the tabs alone).
    void OnInit() override;
    // One frame of the tabs, rows and grid, or of the picture viewed.
    int OnDraw(CPlaneBase* plane) override;

    // The event pictures of slot s of group g in showing order; empty when there is no such slot.
    static const std::vector<int>& GetSlotCGs(int g, int s);
    // Whether event picture n has been seen (system word 4000 + n non-zero).
    static bool IsCGUnlocked(const CSystemFlag* sys, int n);
    bool IsCGUnlocked(int n) const;
    // 0 no such slot, 1 nothing of it seen, 2 something seen; the list holds the seen pictures.
    int MakeCGList(int g, int s);
    // The slot buttons of group g: hidden, locked or the group's thumbnail.
    void SetupSlots(int g);
    // Shows story tab t with its group (the shown one when it is of that story, else its first);
    // with a plane the tabs are drawn at once.
    void SelectScenario(CPlaneBase* plane, int t);
    // Selects row button i and the group of its row; with a plane the rows are drawn at once.
    void SelectRow(CPlaneBase* plane, int i);
    // The help text (Shift-JIS) of what lies under the pointer.
    std::string GetHelpText();
    // The help line of what lies under the pointer.
    void DrawHelpLine(CPlaneBase* plane);

    // State readers (tools and tests).
    int GetMode() const { return mode_; }
    int GetShownScenario() const { return frame_.shown_scenario; }
    int GetShownGroup() const { return frame_.shown_group; }
    int GetChosenSlot() const { return chosen_; }
    const std::vector<int>& GetCGList() const { return list_; }
    // The picture viewed, -1 outside the view.
    int GetViewedCG() const;
    CGUIButton* GetSlotButton(int s) { return s >= 0 && s < kSlots ? &slots_[s] : nullptr; }
    CGUINormalButtonListener* GetSlotListener(int s) { return s >= 0 && s < kSlots ? slot_listeners_[s].Get() : nullptr; }
    CGalleryFrame& GetFrame() { return frame_; }
    // Position of slot s in the grid.
    static void GetSlotXY(int s, int& x, int& y);

private:
    CPlaneLoader pictures_;
    CPlaneLoader cgs_;
    CGalleryFrame frame_;
    CGUIButton slots_[kSlots];
    smart_ptr<CGUINormalButtonListener> slot_listeners_[kSlots];
    std::vector<int> list_;
    size_t cursor_ = 0;
    int chosen_ = -1;
    int mode_ = 0;
    bool returned_ = false;
};
