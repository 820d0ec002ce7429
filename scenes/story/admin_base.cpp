#include "scenes/story/admin_base.h"

#include "game/app.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/chara_talk.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/sound_effects.h"
#include "game/system_flag.h"
#include "game/tour_flag.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_talk.h"
#include "scenes/training/select_chara.h"

CSceneAdminBase::~CSceneAdminBase() {
    CApp* app = GetApp();
    if (app && tour_.Get() && app->GetCurrentFlag() == tour_.Get()) app->SetCurrentFlag(nullptr);
    child_.reset();
}

void CSceneAdminBase::SetUpFreePlay(CApp* app) {
    status_ = smart_ptr<CCharaStatusManager>(new CCharaStatusManager);
    status_->SetMode(CSystemFlag::kFreePlayMode);
    status_->SetApp(app);
    status_->SetCharaManager(app->GetCharaManager());
    app->SetCharaStatusManager(status_);
    tour_ = smart_ptr<CTourFlag>(new CTourFlag);
    app->SetCurrentFlag(tour_.Get());
    app->GetSystemFlag()->SetWord(CSystemFlag::kGameModeWord, CSystemFlag::kFreePlayMode);
}

void CSceneAdminBase::ChildJump(int scene) {
    last_child_ = scene;
    child_->JumpScene(scene);
}

void CSceneAdminBase::ShowMenu(int page, int back) {
    int32_t* w = child_->GetSceneParam();
    w[MENU_PARAM_PAGE] = page;
    w[MENU_PARAM_BACK_ALLOWED] = back;
    ChildJump(SCENE_MENU);
}

bool CSceneAdminBase::TakeEntry() {
    if (!entry_) return false;
    entry_ = false;
    step_ = 0;
    return true;
}

bool CSceneAdminBase::TakeCancel() {
    int32_t* w = child_->GetSceneParam();
    if (w[PARAM_BACK] != PARAM_CANCEL) return false;
    w[PARAM_BACK] = 0;
    if (CApp* app = GetApp()) app->GetSystemSELoader()->RequestPlay(se::kCancel);
    step_ -= 2;
    return true;
}

void CSceneAdminBase::PlayScenario(int n, int a, int b) {
    scenario_ = n;
    int32_t* w = child_->GetSceneParam();
    w[TALK_PARAM_SCENARIO] = n;
    w[TALK_PARAM_START] = a;
    w[TALK_PARAM_START_LABEL] = 0;
    w[TALK_PARAM_STOP_LABEL] = 0;
    w[TALK_PARAM_SAVED_STATE] = b;
    w[TALK_PARAM_DATE_CARD] = 0;
    ChildJump(SCENE_TALK);
}

void CSceneAdminBase::SelectPartner(int a, int b, int c, int flag) {
    int32_t* w = child_->GetSceneParam();
    w[SELECT_PARAM_PAIR] = a;
    w[SELECT_PARAM_MODE] = b;
    w[SELECT_PARAM_PLACES] = c;
    w[SELECT_PARAM_CANCEL] = flag == 1 ? 1 : 0;
    ChildJump(SCENE_SELECTCHARA);
}

bool CSceneAdminBase::Talk(const _tagSeat* speakers, int count, uint8_t pair, int event, uint8_t flag, int target) {
    talk_events_.push_back(event);
    CCharaTalk talk;
    CApp* app = GetApp();
    talk.SetCharaManager(app ? app->GetCharaManager().Get() : nullptr);
    talk.SetSpeakers(CCharaTalk::kModeChoice, pair, speakers, count);
    talk.PushTalkEvent(event, flag, 0, target);
    talk.UpdateTalk();
    const int scenario = talk.GetPickedScenario();
    if (scenario < 0) return false;
    PlayScenario(scenario, 0, 0);
    return true;
}

bool CSceneAdminBase::OpenStepMenu(int page, bool any_back, int leave_state) {
    bool first_menu = TakeEntry();
    if (!first_menu && TakeCancel()) {
        if (step_ < -1) {
            child_->GetSceneParam()[PARAM_STATE] = leave_state;
            return true;
        }
        if (step_ == -1 || any_back) first_menu = true;
    }
    if (!first_menu) return false;
    step_ = 0;
    ShowMenu(page, 1);
    return true;
}

void CSceneAdminBase::RunDataPage(int leave_state) {
    if (OpenStepMenu(MENUPAGE_DATA, false, leave_state)) return;
    int32_t* w = child_->GetSceneParam();
    const int item = step_ == 1 ? -1 : w[MENU_PARAM_CHOICE];
    switch (item) {
    case 0:
    case 1:
        w[CHARA_VIEW_PARAM_CHARA] = 0;
        w[CHARA_VIEW_PARAM_PAIR] = item;
        w[CHARA_VIEW_PARAM_VARIANT] = 0;
        ChildJump(SCENE_PERSONALDATA);
        break;
    case 2:
        w[CHARA_VIEW_PARAM_CHARA] = -1;
        ChildJump(SCENE_PERSONALDATA);
        break;
    case 3:
        w[CHARA_VIEW_PARAM_CHARA] = -1;
        ChildJump(SCENE_STATUS);
        break;
    default:
        // The screen has returned (or no such item): the page again.
        step_ = 0;
        ShowMenu(MENUPAGE_DATA, 1);
        return;
    }
    step_ = 1;
}

_tagSeat CSceneAdminBase::SeatOf(int chara, int variant) {
    _tagSeat s;
    s.used = 1;
    s.chara = chara;
    s.variant = variant;
    return s;
}
