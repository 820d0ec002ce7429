/*
 * Fills the scene factory's table so that scene ids such as SCENE_TELOP can be turned into scene
 * objects.
 */
#include "scenes/table/match_scenes.h"

#include "game/scene_factory.h"
#include "scenes/table/rule_screens.h"
#include "scenes/table/taikyoku.h"
#include "scenes/table/telop.h"

namespace {

// One creator per scene type; the int argument is ignored, the type needs a default constructor,
// and the caller receives a freshly allocated scene.
template <class T>
CBaseScene* Make(int) {
    return new T;
}

}  // namespace

void RegisterMatchScenes() {
    CMySceneFactory::SetCreator(SCENE_TELOP, Make<CSceneTelop>);
    CMySceneFactory::SetCreator(SCENE_CONFIGRULE, Make<CSceneConfigRule>);
    CMySceneFactory::SetCreator(SCENE_CHECKRULE, Make<CSceneCheckRule>);
    CMySceneFactory::SetCreator(SCENE_SELECTTOUR, Make<CSceneSelectTour>);
    CMySceneFactory::SetCreator(SCENE_TAIKYOKU, Make<CSceneTaikyoku>);
    CMySceneFactory::SetCreator(SCENE_TAIKYOKUSTART, Make<CSceneTaikyokuStart>);
    CMySceneFactory::SetCreator(SCENE_TAIKYOKURESULT, Make<CSceneTaikyokuResult>);
}
