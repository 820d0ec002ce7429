#pragma once
// Free play: the free-play menu in a nested scene control and its six states (the nine
// tournaments, coaching lessons, free matches, player data, replays and the way back to the mode
// menu). It owns the free-play unlocks and the free-play status manager while it lives.
#include <cstdint>
#include <vector>

#include "game/system_flag.h"
#include "scenes/story/admin_base.h"

class CCharaManager;

enum {
    FREE_TOURNAMENT = 1,
    FREE_LESSONS = 2,
    FREE_MATCH = 3,
    FREE_DATA = 4,
    FREE_REPLAY = 5,
    FREE_BACK = 6,
};

class CSceneAdminTour : public CSceneAdminBase {
public:
    static constexpr int kScenarioAllSingles = 7268;
    static constexpr int kScenarioAllPairs = 7269;
    static constexpr int kScenarioAllPairsCode4 = 7275;

    CSceneAdminTour();

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    void MarkScenarioSeen() override;
    void RunState(CPlaneBase* plane) override;
    CSystemFlag* GetSystemFlag();

    void RunTour();
    void RunLessons();
    void RunFreeMatch();
    void ShowData();
    void ShowReplay();
    void ReturnToModeMenu();

    // The tournament opponents of the chosen characters: members of the groups above 10, kind
    // 0 always and others when enabled, without the chosen and the characters they exclude.
    static std::vector<int> FindOpponents(const CCharaManager& chara, const std::vector<int>& chosen);
    // Shuffles in place: entry i swapped with i + draw mod (count - i).
    static void Shuffle(std::vector<int>& list, uint32_t seed);

    int GetKind() const { return kind_; }

private:
    void ShowFreePlayMenu();
    // Free play's frame of lessons and free matches: no date, the free-play captions.
    static SChainFrame FreePlayFrame();
    int CountWins(int chara, int slot) const;
    int CountSystemWords(int first) const;

    CSystemFlag* sys_ = nullptr;
    int kind_ = -1;
    int tournament_ = -1;
    _tagSeat tour_seats_[2];
};
