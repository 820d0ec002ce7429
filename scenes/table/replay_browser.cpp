/*
 * Alternates between the replay list and the watching table inside a scene control nested in this
 * scene. Each draw first runs the nested control; once that is idle, state_ tells which scene
 * ended, and the next one is started with parameters in the nested control's own words.
 */
#include "scenes/table/replay_browser.h"

#include "game/app.h"
#include "game/scene_factory.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "scenes/table/kansen.h"
#include "scenes/table/taikyoku.h"

CSceneReplay::CSceneReplay() : control_(smart_ptr<CSceneFactory>()) {}

CSceneReplay::~CSceneReplay() = default;

void CSceneReplay::OnInit() {
    if (GetApp()) GetApp()->ResetInput();
    // The nested control was built with an empty factory, so it takes over the outer one's before
    // its first jump.
    if (GetSceneControl()) control_.SetSceneFactory(GetSceneControl()->GetSceneFactory());
    control_.GetSceneParam()[DATA_PARAM_MODE] = kListMode;
    control_.JumpScene(SCENE_DATA);
    state_ = 0;
}

int CSceneReplay::OnDraw(CPlaneBase* plane) {
    control_.OnDraw(plane);
    if (!control_.IsIdle()) return 0;
    int32_t* w = control_.GetSceneParam();
    if (state_ == 0) {
        // The list returned: the chosen slot, or a negative one when it was left.
        if (w[0] < 0) {
            ReturnScene();
            return 0;
        }
        w[MATCH_PARAM_TABLEMODE] = kReplayTableMode;
        w[MATCH_PARAM_REPLAYSLOT] = w[0];
        control_.JumpScene(SCENE_KANSEN);
        state_ = 2;
    } else {
        // After a replay the list opens again; only leaving the list ends the browser.
        w[DATA_PARAM_MODE] = kListMode;
        control_.JumpScene(SCENE_DATA);
        state_ = 0;
    }
    return 0;
}

namespace {
CBaseScene* Replay(int) { return new CSceneReplay; }
}  // namespace

void RegisterReplayScenes() {
    CMySceneFactory::SetCreator(SCENE_REPLAY, Replay);
    RegisterKansenScene();
}
