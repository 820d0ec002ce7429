/*
 * Builds a table scene for either of two ids with the stored options, and asks the wrapped factory
 * for other ids, giving null when there is none.
 */
#include "scenes/table/table_scene_factory.h"

#include <utility>

#include "game/app.h"
#include "game/scene_ids.h"
#include "scenes/table/kansen.h"
#include "scenes/table/scene_majan.h"

CTableSceneFactory::CTableSceneFactory(CApp* app, smart_ptr<CSceneFactory> base, TableSceneOptions options)
    : app_(app), base_(std::move(base)), options_(std::move(options)) {}

CScene* CTableSceneFactory::CreateScene(int id) {
    CBaseScene* scene = nullptr;
    if (id == SCENE_MAJAN) scene = new CSceneMajan(options_);
    else if (id == SCENE_KANSEN) scene = new CSceneKansen(options_);
    else return base_.Get() ? base_->CreateScene(id) : nullptr;
    scene->SetMediator(app_);
    return scene;
}

void CTableSceneFactory::Install(CApp& app, TableSceneOptions options) {
    CSceneControl* control = app.GetSceneControl();
    // The current factory is read before it is replaced, so a second install wraps the first and
    // its options win.
    control->SetSceneFactory(
        smart_ptr<CSceneFactory>(new CTableSceneFactory(&app, control->GetSceneFactory(), std::move(options))));
}
