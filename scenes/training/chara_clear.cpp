/*
 * Runs character selection and a confirmation as child scenes in a loop, and empties the chosen
 * record when the confirmation says yes. phase_ tells which child has just finished once the child
 * control is empty: 0 for the selection, 1 for the confirmation. The children answer through the
 * child control's parameter words, so these are read before the next jump.
 */
#include "scenes/training/chara_clear.h"

#include "game/app.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/scene_ids.h"
#include "game/system_flag.h"
#include "graphics/scene_transiter.h"

namespace {

constexpr int kLeaveEffect = 18;

}  // namespace

CSceneCharaClear::CSceneCharaClear() = default;
CSceneCharaClear::~CSceneCharaClear() = default;

void CSceneCharaClear::OnInit() {
    CApp* app = GetApp();
    returned_ = false;
    chosen_ = -1;
    if (!app) return;
    child_.reset(new CSceneControl(app->GetSceneControl()->GetSceneFactory()));
    StartSelection();
}

void CSceneCharaClear::StartSelection() {
    child_->JumpScene(SCENE_SELECTCHARA);
    int32_t* w = child_->GetSceneParam();
    for (int i = 0; i < 4; ++i) w[i] = kSelectWords[i];
    phase_ = 0;
}

int CSceneCharaClear::OnDraw(CPlaneBase* plane) {
    if (returned_ || !child_) return 0;
    CApp* app = GetApp();
    child_->OnDraw(plane);
    if (!child_->IsEmpty()) return 0;
    int32_t* w = child_->GetSceneParam();
    if (phase_ == 0) {
        if (w[1] == PARAM_CANCEL) {
            app->GetTransiter()->BackupScreen(plane, 1);
            app->GetTransiter()->BeginTransition(kLeaveEffect, 16, 0, 256);
            ReturnScene();
            returned_ = true;
            phase_ = 1;
            return 0;
        }
        // The selection leaves its choice in seat 0 of the system flags; it is kept here because
        // the record is cleared only after the confirmation has ended.
        chosen_ = app->GetSystemFlag()->seats[0].chara;
        child_->JumpScene(SCENE_CCONFIRM);
        phase_ = 1;
        return 0;
    }
    if (w[0] != 0) {
        CCharaStatusManager* status = app->GetCharaStatusManager().Get();
        CCharaManager* chara = app->GetCharaManager().Get();
        if (status && chara && chosen_ >= 0) status->Clear(chosen_, chara->IsCharaEnabled(chosen_));
    }
    StartSelection();
    // The new selection is drawn in the same frame, since the finished child no longer has a
    // picture to show.
    child_->OnDraw(plane);
    return 0;
}
