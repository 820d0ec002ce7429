#pragma once
// The game's one button menu: fourteen numbered pages of two to six buttons that slide in over
// the menu background, a help line for the item under the pointer, and the choice written into
// the parameter words for the caller (word 0, word 1 or word 10) when an enabled item is clicked.
#include <memory>
#include <string>
#include <vector>

#include "frame/counter.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "graphics/plane_transiter.h"
#include "text/gui_button.h"
#include "text/text_dib32.h"

class CBGChanger;

// The menu's words: in the page and 1 when back is allowed; out the choice in word 0 and the pair
// choice in word 1 (or the next state in PARAM_STATE), PARAM_CANCEL in PARAM_BACK on a back.
enum { MENU_PARAM_PAGE = 0, MENU_PARAM_BACK_ALLOWED = 1, MENU_PARAM_CHOICE = 0, MENU_PARAM_PAIR = 1 };

enum {
    MENUPAGE_TOP = 0,
    MENUPAGE_GALLERY = 1,
    MENUPAGE_STORYDAY = 2,
    MENUPAGE_SAVELOAD = 3,
    MENUPAGE_DATA = 4,
    MENUPAGE_COACHING = 5,
    MENUPAGE_FREEMATCH = 6,
    MENUPAGE_TOURKIND = 7,
    MENUPAGE_RANKING = 8,
    MENUPAGE_SCENARIO = 9,
    MENUPAGE_FREEPLAY = 10,
    MENUPAGE_COACHSTYLE = 11,
    MENUPAGE_EXPORT = 13,
    MENUPAGE_COUNT = 14,
};

class CSceneMenu : public CBaseScene {
public:
    static constexpr int kMaxItems = 6;
    // The interface lists of the three picture sets.
    static constexpr int kMenuSet = 17;     // "menu"
    static constexpr int kCaptionSet = 16;  // "koumoku"
    static constexpr int kCommonSet = 4;    // "common"

    // One page: caption picture, layout base, items, their base pictures, music (-1 unchanged)
    // and whether word 1 may allow going back.
    struct Page {
        int caption;
        int layout;
        int items;
        int pictures[kMaxItems];
        int music;
        bool back;
    };
    // The page of a number; null for a number no page has (12 and those outside 0-13).
    static const Page* GetPageInfo(int page);
    // Position of item `item` of a page with layout base `layout`.
    static void GetItemXY(int layout, int item, int& x, int& y);
    // The scenario numbers whose seen byte opens page 0's items 1-3.
    static const std::vector<int>& GetStorySeenScenarios();

    CSceneMenu();
    ~CSceneMenu() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    void SetPage();
    void CreateButtons();
    void DrawBackground(CPlaneBase* plane);
    void DrawButtons(CPlaneBase* plane);
    void DrawHelpLine(CPlaneBase* plane);
    void StartLeave();
    // Writes the result words of (page, item) and requests the return.
    void SelectItem(int page, int item);
    bool IsItemEnabled(int item);
    // Shift-JIS help text of an item; the default line for -1 or a disabled item.
    std::string GetHelpText(int item);

    int GetPage() const { return page_; }
    int GetItemCount() const { return items_; }
    int GetState() const { return state_; }
    int GetHovered() const { return hovered_; }
    int GetChosen() const { return chosen_; }
    int GetPairChoice() const { return pair_choice_; }
    bool IsBackAllowed() const { return back_allowed_; }
    bool IsChoiceDone() const { return choice_done_; }
    bool IsLeavingByBack() const { return leaving_back_; }
    bool IsBackgroundBusy() const { return bg_busy_; }
    const std::string& GetShownHelp() const { return help_text_; }
    CGUIButton* GetButton(int item) { return item >= 0 && item < items_ ? &buttons_[item] : nullptr; }

private:
    bool ItemUnderPointer(int item);

    smart_ptr<CPlaneLoader> menu_pictures_;
    smart_ptr<CPlaneLoader> caption_pictures_;
    smart_ptr<CPlaneLoader> common_pictures_;
    CTextDIB32 help_;
    std::string help_text_;
    std::unique_ptr<CGUIButton[]> buttons_;
    std::vector<smart_ptr<CGUINormalButtonListener>> listeners_;
    CBGChanger* bg_ = nullptr;
    CRootCounter delay_{0, 1, 1};
    int page_ = 0;
    int items_ = 0;
    int caption_ = 0;
    int layout_ = 2;
    int state_ = 0;
    bool animating_ = false;
    int hovered_ = -1;
    int chosen_ = -1;
    int pair_choice_ = -1;
    bool choice_done_ = false;
    bool bg_busy_ = false;
    bool back_allowed_ = false;
    bool leaving_back_ = false;
    bool return_requested_ = false;
    bool transition_requested_ = false;
    int transition_effect_ = 0;
    bool returned_ = false;
};
