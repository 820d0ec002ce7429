#pragma once
// Trust ranking: the pair compatibility of one raised character with every other candidate
// (character, variant), highest first, densely ranked 1 to 8, three rows at a time.
#include <vector>

#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "scenes/training/chara_pages.h"
#include "text/gui_button.h"

class CCharaManager;
class CCharaStatusManager;

class CSceneSinrai : public CBaseScene {
public:
    struct Entry {
        int value = 0;
        int rank = 0;
        int chara = 0;
        int variant = 0;
    };
    struct Candidate {
        int chara = 0;
        int variant = 0;
    };
    static constexpr int kRows = 3;
    static constexpr int kLastRank = 8;

    CSceneSinrai();
    ~CSceneSinrai() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    void BuildCandidates();
    void CalcRanking();
    // Sorts entries by value (larger first, equal values in candidate order), gives dense ranks
    // and keeps those ranked 1-8.
    static void RankEntries(std::vector<Entry>& entries);
    // The scroll arrows: true when the top moved with a sound.
    bool ScrollDown();
    bool ScrollUp();
    void MoveChara(bool next);
    void MoveGroup(bool next);
    // "kazu" pictures and x positions of a value's digits at a row (100: three digits).
    static std::vector<std::pair<int, int>> ValueGlyphs(int value);

    const std::vector<Entry>& GetRanking() const { return ranking_; }
    const std::vector<Candidate>& GetCandidates() const { return candidates_; }
    int GetTop() const { return top_; }
    int GetChara() const { return chara_id_; }
    int GetVariant() const { return variant_; }
    const chara_pages::CharaList& GetList() const { return list_; }
    bool ArrowsShown() const { return variant_ == 0; }

private:
    void DrawRanking(CPlaneBase* plane);
    void DrawCharaFace(CPlaneBase* plane);
    void DrawGroupPlate(CPlaneBase* plane);
    void PlaySe(int n);

    smart_ptr<CPlaneLoader> koumoku_, common_, sinrai_, jyun_, kazu_;
    CCharaManager* chara_ = nullptr;
    CCharaStatusManager* status_ = nullptr;
    CGUIButton scroll_[2];
    CGUIButton chara_arrows_[2];
    CGUIButton group_arrows_[2];
    std::vector<smart_ptr<CGUINormalButtonListener>> listeners_;
    bool free_play_ = false;
    int top_ = 0;
    int chara_id_ = 0;
    int variant_ = 0;
    chara_pages::CharaList list_;
    std::vector<Entry> ranking_;
    std::vector<Candidate> candidates_;
    bool returned_ = false;
};
