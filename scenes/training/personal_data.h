#pragma once
// Personal statistics: a face and group plate, a three-level sliding item menu and the chosen
// statistics page of the hero's single or pair block or of a raised character's block; one menu
// item opens the status pages of the same character.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/counter.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "mahjong/play_data.h"
#include "scenes/training/status.h"
#include "text/gui_button.h"

class CCharaManager;
class CCharaStatusManager;

// One statistics page: label pictures and values in row order and the extra value of the games
// line. A two-decimal extra keeps its numerator and divisor so that its digits are exact.
struct StatPage {
    std::vector<int> labels;
    std::vector<int> values;
    int extra_kind = 0;  // 0 none, 1 integer, 2 two decimals
    int extra_int = 0;
    double extra_double = 0;
    int64_t extra_num = 0;  // kind 2: extra = num / den (0 when den is 0)
    int64_t extra_den = 0;
    // Kind 2's value in hundredths, truncated toward zero.
    int64_t Hundredths() const { return extra_den == 0 ? 0 : extra_num * 100 / extra_den; }
};

class CScenePersonalData : public CBaseScene {
public:
    // Counters the pages read besides the table's groups: games and kyoku as the engine counts them.
    static constexpr int kGamesCounter = CPlayData::PD_GAMES;
    static constexpr int kKyokuCounter = CPlayData::PD_KYOKU;
    // Rate pages of the second level (number of third-level items each) and yaku groups.
    static constexpr int kRateGroups = 5;
    static constexpr int kRatePages[kRateGroups] = {6, 3, 4, 5, 3};
    static constexpr int kYakuGroups = 4;
    enum PageKind { kNoPage = 0, kYakuPage = 1, kRatePage = 2 };

    CScenePersonalData();
    ~CScenePersonalData() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;
    void OnReturn(int scene) override;

    // The rate page (second, third) of a block; false (page emptied) for a pair without a row.
    static bool CalcPage(const CPlayData& data, int second, int third, StatPage& page);
    // The yaku count page of group `second` (0-3): own wins for item 1, wins dealt in for item 2.
    static bool CalcYakuPage(const CPlayData& data, int item, int second, StatPage& page);
    // "kojin" pictures of an integer, left to right (minus 228, digits 23 + d).
    static std::vector<int> NumberGlyphs(int64_t value);
    // "kojin" pictures of a two-decimal value given in hundredths (point 226, at least "0.00").
    static std::vector<int> Fixed2Glyphs(int64_t hundredths);
    // Digits of a yaku count as the page shows it (a count above 100 shows 99).
    static int ShownYakuCount(int count) { return count > 100 ? 99 : count; }
    // Left edge and right end of the bar segment of each row (-1, -1 for a row with 0 percent).
    static std::vector<std::pair<int, int>> BarSegments(const std::vector<int>& percents);

    // Menu clicks: true when the click did something (and played its sound).
    bool ClickFirst(int item);
    bool ClickSecond(int item);
    bool ClickThird(int item);
    // One frame of the slide (a push first puts every shown button at its end); the sliding
    // flag goes off when all stand at their ends.
    void AdvanceSlide(bool push);

    void LoadPlayData();
    void BuildGroupList();
    void RecalcPage();
    // Moves the character (list mode) by one member or one group, with wrap-around.
    void MoveChara(bool next);
    void MoveGroup(bool next);

    int GetDepth() const { return depth_; }
    int GetChoice(int level) const { return choice_[level & 3]; }
    bool IsSliding() const { return sliding_; }
    bool IsPageShown() const { return page_shown_; }
    int GetPageKind() const;
    const StatPage& GetPage() const { return page_; }
    const CPlayData& GetPlayData() const { return data_; }
    int GetChara() const { return chara_id_; }
    int GetVariant() const { return variant_; }
    bool IsPair() const { return pair_; }
    bool IsListMode() const { return list_mode_; }
    bool IsEmptyList() const { return list_mode_ && list_.Empty(); }
    const chara_pages::CharaList& GetList() const { return list_; }
    // Buttons of a menu level (1-3) and their slide positions.
    std::vector<std::unique_ptr<CGUIButton>>& GetLevel(int level) { return buttons_[(level - 1) & 3]; }
    const std::vector<CMovePosition>& GetLevelPositions(int level) const { return moves_[(level - 1) & 3]; }

private:
    bool StepSlide();
    void BuildLevel(int level, const std::vector<int>& pictures, int x, int step_per_item);
    void DrawMenu(CPlaneBase* plane);
    void DrawGroupPlate(CPlaneBase* plane);
    void DrawCharaFace(CPlaneBase* plane);
    void DrawPage(CPlaneBase* plane);
    void DrawYakuPage(CPlaneBase* plane);
    void DrawRatePage(CPlaneBase* plane);
    void DrawGlyphs(CPlaneBase* plane, const std::vector<int>& glyphs, int x, int y);
    void DrawKazuNumber(CPlaneBase* plane, int value, int x, int y);
    void PlaySe(int n);

    smart_ptr<CPlaneLoader> kojin_, koumoku_, common_, kazu_;
    CCharaManager* chara_ = nullptr;
    CCharaStatusManager* status_ = nullptr;
    CPlayData data_;
    CGUIButton chara_arrows_[2];
    CGUIButton group_arrows_[2];
    std::vector<std::unique_ptr<CGUIButton>> buttons_[3];
    std::vector<CMovePosition> moves_[3];
    std::vector<smart_ptr<CGUINormalButtonListener>> listeners_;
    std::vector<smart_ptr<CGUINormalButtonListener>> level_listeners_[3];  // of each menu level's buttons
    StatPage page_;
    int depth_ = 0;
    int choice_[3] = {-1, -1, -1};
    bool sliding_ = false;
    bool recompute_ = false;
    bool page_shown_ = false;
    bool list_mode_ = true;
    bool story_ = false;
    chara_pages::CharaList list_;
    int chara_id_ = 0;
    int variant_ = 0;
    bool pair_ = false;
    bool returned_ = false;
};
