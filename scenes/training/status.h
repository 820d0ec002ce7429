#pragma once
// Status pages of a raised character: knowledge level and points to the next level, the four
// abilities with their ranges, favourite yaku and the tournaments won alone or in a pair; a
// reduced page with the hero's face and won tournaments for character 0.
#include <memory>
#include <vector>

#include "frame/load_cache.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "mahjong/chara_skill.h"
#include "scenes/training/chara_pages.h"
#include "text/gui_button.h"

class CCharaManager;
class CCharaStatusManager;
struct _tagCharaStatus;

// Rewrites an engine yaku id into its "status_yaku" picture (ids outside 0-50 unchanged).
class CLoadCacheListenerYakuS : public CLoadCacheListener {
public:
    static int Translate(int id);
    void TranslateIndex(int* index) override { *index = Translate(*index); }
};

class CSceneStatus : public CBaseScene {
public:
    static constexpr int kTournaments = 9;
    // Knowledge thresholds of levels 0-9.
    static constexpr int kThresholds[10] = {1, 6, 10, 15, 20, 30, 40, 55, 70, 99};

    CSceneStatus();
    ~CSceneStatus() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;
    void OnReturn(int scene) override;

    void BuildGroupList();
    void LoadChara();
    // Points still needed for the next level (never negative); -1 at level 10 or more.
    static int PointsToNext(int level, int experience);
    int GetPointsToNext() const;
    int GetKnowledge() const;
    // Tournaments won for tab 0 (alone) or 1 (in a pair), in slot order.
    std::vector<int> GetTitles(int tab) const;
    // Favourite yaku ids shown, in slot order.
    std::vector<int> GetShownYaku() const;
    // The ids drawn into the slots, in order: none for -1, nor for an id whose "status_yaku"
    // picture lies outside a list of `pictures` entries.
    static std::vector<int> DrawnYaku(const std::vector<int>& ids, int pictures);
    void SetTab(int tab);
    void MoveGroup(bool next);
    void MoveChara(bool next);

    int GetTab() const { return tab_; }
    int GetChara() const { return chara_id_; }
    int GetVariant() const { return variant_; }
    bool IsHero() const { return hero_; }
    bool IsListMode() const { return list_mode_; }
    bool IsStory() const { return story_; }
    bool IsEmptyList() const { return list_mode_ && list_.Empty(); }
    const chara_pages::CharaList& GetList() const { return list_; }
    const _tagCharaStatus* GetRecord() const { return record_; }
    const CCharaSkill& GetSkill() const { return *skill_; }
    CGUIButton& GetTabButton(int i) { return tabs_[i & 1]; }

private:
    void DrawYakuSlots(CPlaneBase* plane);
    void DrawAbilities(CPlaneBase* plane);
    void DrawTitles(CPlaneBase* plane);
    void DrawTabs(CPlaneBase* plane);
    void DrawGroupPlate(CPlaneBase* plane);
    void DrawCharaFace(CPlaneBase* plane);
    void DrawHeroPage(CPlaneBase* plane);
    void DrawDigits(CPlaneBase* plane, int value, int x_tens, int x_ones, int y);
    void PlaySe(int n);

    smart_ptr<CPlaneLoader> koumoku_, common_, status_set_, yaku_, kazu_, taikai_;
    int tab_ = 0;
    CCharaManager* chara_ = nullptr;
    CCharaStatusManager* status_ = nullptr;
    std::unique_ptr<CCharaSkill> skill_;
    CGUIButton tabs_[2];
    CGUIButton chara_arrows_[2];
    CGUIButton group_arrows_[2];
    std::vector<smart_ptr<CGUINormalButtonListener>> listeners_;
    bool list_mode_ = true;
    chara_pages::CharaList list_;
    bool story_ = false;
    bool hero_ = false;
    int variant_ = 0;
    int chara_id_ = 0;
    const _tagCharaStatus* record_ = nullptr;
    bool returned_ = false;
};
