#include "scenes/story/admin_base.h"

#include "game/app.h"
#include "game/chara_status.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/sound_effects.h"
#include "game/system_flag.h"
#include "game/tour_flag.h"
#include "scenes/story/menu.h"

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
