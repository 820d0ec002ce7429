#include "scenes/story/admin_scn.h"

#include "game/game_flag.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "scenes/story/menu.h"
#include "scenes/table/taikyoku.h"

// Coaching, the free match and the special days.

namespace {

// The story's captions at the match: kind 1, the practice match and the free match.
constexpr int kStoryCaption = 1;
constexpr int kPracticeMatch = 7;
constexpr int kStoryFreeMatch = 8;
// The special days' matches: the free-play caption of a practice match.
constexpr int kSpecialCaption = 2;
constexpr int kSpecialIndex = 15;
constexpr int kCoachingPreset = 13;
// The state after a coaching match: the story-day menu.
constexpr int kAfterCoaching = 999;
// The hero's partner in save word 1501; partner 26 plays no coaching match on the special days.
constexpr int kPartnerWord = CGameFlag::kSeatPairWord + 1;
constexpr int kNoCoachingPartner = 26;
// The two opponents of the special days by story variant.
constexpr int kSpecialOpponents[2][2] = {{27, 28}, {34, 33}};
// The step a special day saved at resumes at after a load: the next day.
constexpr int kSpecialResumeStep = 8;

}  // namespace

CSceneAdminBase::SChainFrame CSceneAdminScn::StoryFrame() {
    SChainFrame f;
    f.week = GetWeekOfMonth();
    f.month = GetMonth();
    f.weekday = weekday_;
    f.caption_kind = kStoryCaption;
    f.coaching_index = kPracticeMatch;
    f.free_index = kStoryFreeMatch;
    f.dated = true;
    f.explanation = GetVariant();
    return f;
}

void CSceneAdminScn::RunCoaching() {
    if (OpenStepMenu(MENUPAGE_COACHING, false, kStoryDayMenu)) return;
    switch (RunCoachingSteps(StoryFrame())) {
    case ChainEnd::kQuizDone: child_->GetSceneParam()[PARAM_STATE] = kStoryDayMenu; break;
    case ChainEnd::kMatchDone: child_->GetSceneParam()[PARAM_STATE] = kAfterCoaching; break;
    case ChainEnd::kWaits: break;
    }
}

void CSceneAdminScn::RunFreeMatch() {
    bool resumed = false;
    if (OpenStepMenu(MENUPAGE_FREEMATCH, false, kStoryDayMenu, &resumed)) return;
    if (RunFreeMatchSteps(StoryFrame(), resumed) != ChainEnd::kWaits) child_->GetSceneParam()[PARAM_STATE] = kStoryDayMenu;
}

void CSceneAdminScn::RunSpecialDay() {
    int32_t* w = child_->GetSceneParam();
    if (TakeEntry() && PlayPhaseEvent(2)) return;
    const int variant = GetVariant() == 1 ? 1 : 0;
    for (;;) {
        switch (step_) {
        case 0:
            if (save_.GetWord(kPartnerWord) == kNoCoachingPartner) {
                step_ = 5;
                break;
            }
            step_ = 1;
            if (PlayPhaseEvent(3)) return;
            break;
        case 1:
            ShowCaption(TELOP_COACHING, 1);
            step_ = 2;
            return;
        case 2:
            ShowMenu(MENUPAGE_COACHSTYLE, 0);
            step_ = 3;
            return;
        case 3: {
            sys_->coaching_style = w[MENU_PARAM_CHOICE];
            sys_->ResetSeats();
            const bool pair = GetDateCode() == kCodeSpecialPair;
            const int chara[4] = {kHero, kSpecialOpponents[variant][0], save_.GetWord(kPartnerWord),
                                  kSpecialOpponents[variant][1]};
            const int variants[4] = {0, 0, 0, 0};
            PutSeats(chara, variants, pair);
            sys_->rule_preset = kCoachingPreset;
            OpenMatch(pair ? 1 : 0, 1, TABLE_MODE_COACHING, kSpecialCaption, kSpecialIndex);
            step_ = 10;
            return;
        }
        case 10:
            ShowCoachingResult(sys_->seats[2].pair != 0, sys_->seats[2].chara);
            step_ = 4;
            return;
        case 4:
            step_ = 5;
            if (PlayPhaseEvent(4)) return;
            break;
        case 5:
            step_ = 6;
            if (PlayPhaseEvent(5)) return;
            break;
        case 6:
            AskSave();
            step_ = 7;
            return;
        case 7:
            step_ = 8;
            if (!TakeSaveChoice()) break;
            ShowSaveSlots();
            step_ = 20;
            return;
        case 20:
            SaveAfterDay(STORY_SPECIALDAY, kSpecialResumeStep);
            step_ = 8;
            break;
        default:
            w[PARAM_STATE] = STORY_DAYLOOP;
            return;
        }
    }
}
