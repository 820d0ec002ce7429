/*
 * Steps through a free match by calling one scene at a time: a draw fills the parameter words,
 * records the next step and calls a scene, and the draw after that scene's return goes on from
 * there. With rules the steps run 0, 1, 2, 3, 4, 5; without them 0 falls through to 2.
 */
#include "scenes/table/match_run.h"

#include <algorithm>

#include "frame/scene.h"
#include "scenes/table/match_services.h"
#include "scenes/table/taikyoku.h"

int CSceneMatchRun::OnDraw(CPlaneBase*) {
    int32_t* w = GetSceneParam();
    switch (step_) {
    case 0:
        if (rules_) {
            w[0] = w[1] = 0;
            step_ = 1;
            GetSceneControl()->CallSceneFast(SCENE_CONFIGRULE);
            return 0;
        }
        step_ = 2;
        [[fallthrough]];
    case 2:
        // The caption of a free match: kind 2, no date.
        std::fill(w, w + 12, 0);
        w[0] = 2;
        w[1] = 9;
        w[2] = 1;
        step_ = 3;
        GetSceneControl()->CallSceneFast(SCENE_TELOP);
        return 0;
    case 1:
        // The preset screen leaves its outcome in word 1; a cancel ends the run before any caption
        // or match.
        if (w[1] == PARAM_CANCEL) {
            step_ = 5;
            GetSceneControl()->ExitScene();
            return 0;
        }
        step_ = 2;
        return 0;
    case 3:
        std::fill(w, w + 12, 0);
        w[MATCH_PARAM_PAIR] = pair_ ? 1 : 0;
        w[MATCH_PARAM_HUMAN] = 1;
        w[MATCH_PARAM_TABLEMODE] = 0;
        w[MATCH_PARAM_CAPTION] = 1;
        w[MATCH_PARAM_CAPTIONKIND] = 2;
        w[MATCH_PARAM_CAPTIONINDEX] = 16;
        step_ = 4;
        GetSceneControl()->CallSceneFast(SCENE_TAIKYOKU);
        return 0;
    default:
        step_ = 5;
        GetSceneControl()->ExitScene();
        return 0;
    }
}
