#pragma once
// Character selection: the caller's four parameter words say what is wanted (pair play, mode,
// places, whether a right click cancels); the player scrolls a carousel of the selectable
// characters, drops them into the places, looks at personal data and trust rankings, designates
// the pairs and on "OK" the places are written into the play state's seat records.
#include <memory>
#include <string>
#include <vector>

#include "frame/counter.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "mahjong/chara_skill.h"
#include "text/gui_button.h"
#include "text/text_dib32.h"

class CCharaManager;
class CCharaStatusManager;

// The selection's words: 1 for pair play, the mode, the number of places, and non-zero when a
// right click may cancel (PARAM_CANCEL in word 1).
enum { SELECT_PARAM_PAIR = 0, SELECT_PARAM_MODE = 1, SELECT_PARAM_PLACES = 2, SELECT_PARAM_CANCEL = 3 };

class CSceneSelectChara : public CBaseScene {
public:
    static constexpr int kPlaces = 4;
    static constexpr int kVariants = 4;
    enum Tool { kNoTool = -1, kToolData = 0, kToolOk = 1, kToolTrust = 2, kToolPair = 3 };

    struct Place {
        bool used = false;
        int chara = -1;
        int variant = 0;
        bool mark = false;
    };

    // Positions of the layout.
    static constexpr int kPlaceX[kPlaces] = {240, 240, 376, 376};
    static constexpr int kPlaceY[kPlaces] = {152, 304, 152, 304};
    static constexpr int kCarouselX = 31, kCarouselY = 184, kCellW = 112, kCellH = 128;

    CSceneSelectChara();
    ~CSceneSelectChara() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;
    void OnReturn(int scene) override;

    // The pages of the mode (story flag, mode, place count from the words and the data).
    void BuildPages();
    // Places the carousel's current character (a press on the carousel); true when placed.
    bool PlaceCurrent();
    // A click on place p with the active tool; true when something happened.
    bool ClickPlace(int p);
    // A click on a tool button; true when the tool became active.
    bool ClickTool(int tool);
    // Variant k for place p (free-play mode 0); true when taken.
    bool ChooseVariant(int p, int k);
    bool CanChooseVariant(int p, int k) const;
    // A right click: true when it did anything (the scene returns on a cancel).
    bool RightClick();
    // The places in seat order into the play state's seat records.
    void WriteSeats();
    // The help line's index for this frame (-1 none) from hover and state.
    int ComputeHelp(int hover_help) const;
    // Shift-JIS help text of an index (empty for none).
    std::string GetHelpText(int index) const;
    // Moves the carousel by one (forward or back) with the scroll animation.
    void Scroll(bool forward);
    void ChangePage(bool next);
    // Puts the carousel at an item of a page (no animation).
    void SetCarousel(int page, int item);

    const std::vector<std::vector<int>>& GetPages() const { return pages_; }
    const std::vector<int>& GetPageGroups() const { return page_groups_; }
    int GetPage() const { return page_; }
    int GetItem() const { return item_; }
    int GetCurrentChara() const;
    int GetPlaceCount() const { return places_count_; }
    const Place& GetPlace(int p) const { return places_[p & 3]; }
    const std::vector<int>& GetPairList() const { return pair_list_; }
    int GetTool() const { return tool_; }
    bool IsSingle() const { return single_; }
    bool IsStory() const { return story_; }
    bool IsRestricted() const { return restricted_; }
    bool IsHeroPlaced() const { return hero_placed_; }
    bool ArePairsDesignated() const { return pairs_designated_; }
    bool IsLocked() const { return locked_; }
    bool IsBusy() const { return busy_; }
    bool IsEnded() const { return ended_; }
    int GetHelp() const { return help_; }
    bool IsPreviewValid() const { return preview_valid_; }
    int GetPreviewChara() const { return preview_chara_; }
    const CCharaSkill& GetPreviewSkill() const { return *preview_skill_; }
    // Screen position of a tool button.
    void GetToolXY(int tool, int& x, int& y) const;
    // The status variants that exist for a character (0 and the append variants found).
    std::vector<int> GetVariants(int chara) const;

private:
    void CreateButtons();
    bool IsPlacedAnyVariant(int chara) const;
    void RemovePlace(int p);
    void UpdatePreview();
    void DrawPreview(CPlaneBase* plane);
    void DrawHelpLine(CPlaneBase* plane);
    void Leave(CPlaneBase* plane, int effect);
    bool Idle() const { return tool_ == kNoTool && !busy_; }
    int UsedPlaces() const;
    void PlaySe(int n, bool if_idle);

    smart_ptr<CPlaneLoader> sentaku_, chara_set_, common_, koumoku_, status_set_, kazu_, bg_set_;
    CCharaManager* chara_ = nullptr;
    CCharaStatusManager* status_ = nullptr;
    bool single_ = true;
    bool story_ = false;
    bool restricted_ = false;
    bool cancel_allowed_ = false;
    bool hero_placed_ = false;
    bool pairs_designated_ = false;
    bool locked_ = false;
    bool busy_ = false;
    bool ended_ = false;
    int mode_ = 0;
    int places_count_ = 1;
    std::vector<std::vector<int>> pages_;
    std::vector<int> page_groups_;
    int page_ = 0;
    int item_ = 0;
    int prev_item_ = 0;
    int scroll_dir_ = 0;
    Place places_[kPlaces];
    std::vector<int> pair_list_;
    int tool_ = kNoTool;
    int help_ = -1;
    CTextDIB32 help_text_;
    std::string help_shown_;
    CGUIButton arrows_[2];
    CGUIButton scroll_[2];
    CGUIButton tools_[4];
    CGUIButton place_buttons_[kPlaces];
    CGUIButton variant_buttons_[kPlaces * kVariants];
    std::vector<smart_ptr<CGUINormalButtonListener>> listeners_;
    CRootCounter scroll_counter_{0, 128, 12};
    CRootCounter end_counter_{0, 30, 2};
    bool carousel_hover_ = false;
    int preview_chara_ = -2;
    bool preview_valid_ = false;
    std::unique_ptr<CCharaSkill> preview_skill_;
    bool returned_ = false;
};
