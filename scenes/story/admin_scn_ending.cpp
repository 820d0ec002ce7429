#include "scenes/story/admin_scn.h"

#include <string>

#include "game/app.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/game_flag.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/tour_flag.h"

// The ending: the staff roll, the keep question, the unlocks and the epilogue.

namespace {

struct SEnding {
    int scenarios[2];
    int heroine;
};
// The ending scenarios of the heroines; their cleared flags are system words 200-207 in order.
constexpr SEnding kEndings[CSystemFlag::kClearedWords] = {{{43, 44}, 1},    {{76, 77}, 2},    {{113, 114}, 3},
                                                          {{150, 151}, 4},  {{196, 197}, 23}, {{231, 232}, 24},
                                                          {{265, 266}, 25}, {{300, 301}, 26}};
// The epilogue after the n-th first clear (n heroines cleared before), and with hero-name code 4.
constexpr int kEpilogues[CSystemFlag::kClearedWords][2] = {{7260, 7270}, {7261, 7261}, {7262, 7271}, {7263, 7263},
                                                           {7264, 7272}, {7265, 7273}, {7266, 7266}, {7267, 7274}};
constexpr int kEpilogueNameCode = 4;
// The game-clear question of the save screen.
constexpr int kClearQuestion = 0;

}  // namespace

int CSceneAdminScn::EndingHeroine(int scenario) {
    for (const SEnding& e : kEndings)
        if (e.scenarios[0] == scenario || e.scenarios[1] == scenario) return e.heroine;
    return -1;
}

int CSceneAdminScn::ClearedFlagWord(int heroine) {
    // Heroines 1-4 of the first story, 23-26 of the second.
    return CSystemFlag::kClearedWord - 1 + (heroine <= 5 ? heroine : heroine - 18);
}

void CSceneAdminScn::RunEnding() {
    if (TakeEntry()) {
        ending_heroine_ = -1;
        epilogue_ = -1;
        ChildJump(SCENE_STAFF);
        return;
    }
    switch (step_) {
    case 0:
        sys_->SetWord(CSystemFlag::kStoryFinishedWord, 1);
        ending_heroine_ = EndingHeroine(save_.GetWord(CGameFlag::kScenarioWord));
        if (ending_heroine_ < 0) {
            // No heroine to unlock or keep: the story still counts as finished.
            Report("TrueEnd without a heroine: scenario " + std::to_string(save_.GetWord(CGameFlag::kScenarioWord)));
            KeepHeroName();
            LeaveStory(SCENE_TITLE);
            return;
        }
        ShowSaveScreen(kClearQuestion, ending_heroine_, 0);
        step_ = 1;
        return;
    case 1: {
        step_ = 2;
        // Only a chosen "keep" keeps: a question that could not be shown answers back.
        const bool keep = TakeSaveChoice();
        epilogue_ = UnlockFreePlay();
        KeepHeroName();
        if (keep) KeepHeroine();
        if (epilogue_ >= 0) {
            PlayScenario(epilogue_, 0, 0);
            return;
        }
        break;
    }
    default: break;
    }
    LeaveStory(SCENE_TITLE);
}

int CSceneAdminScn::UnlockFreePlay() {
    const int flag = ClearedFlagWord(ending_heroine_);
    if (sys_->GetWord(flag) != 0) return -1;
    int n = 0;
    for (int i = 0; i < CSystemFlag::kClearedWords; ++i)
        if (sys_->GetWord(CSystemFlag::kClearedWord + i) != 0) ++n;
    // The unlocks are saved when the flags go out of scope.
    CTourFlag tour;
    sys_->SetWord(flag, 1);
    tour.Unlock(ending_heroine_);
    if (n >= CTourFlag::kUnlockPairs) return -1;
    for (int c : CTourFlag::kUnlockList[n]) tour.Unlock(c);
    CApp* app = GetApp();
    const CCharaManager* chara = app ? app->GetCharaManager().Get() : nullptr;
    const int code = chara ? chara->GetNameCode() : save_.GetWord(CGameFlag::kHeroNameCodeWord);
    return kEpilogues[n][code == kEpilogueNameCode ? 1 : 0];
}

void CSceneAdminScn::KeepHeroName() {
    sys_->SetLastHeroName(save_.GetHeroName());
    sys_->SetWord(CSystemFlag::kHeroNameCodeWord, save_.GetWord(CGameFlag::kHeroNameCodeWord));
}

void CSceneAdminScn::KeepHeroine() {
    const _tagCharaStatus* record = status_.Get() ? status_->GetStatus(ending_heroine_, 0) : nullptr;
    if (!record) {
        Report("TrueEnd: no status record of heroine " + std::to_string(ending_heroine_));
        return;
    }
    _tagCharaStatus kept = *record;
    kept.nChara = ending_heroine_;
    if (status_->WriteStatusFile(&kept) != 0) Report("TrueEnd: the status file of heroine " + std::to_string(ending_heroine_) + " was not written");
}
