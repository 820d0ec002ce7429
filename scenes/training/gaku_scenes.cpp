/*
 * Registers one creator function for each of the four quiz scenes, so that the factory can build
 * them by scene id.
 */
#include "scenes/training/gaku_scenes.h"

#include "game/scene_factory.h"
#include "scenes/training/gaku_select.h"
#include "scenes/training/gaku_sidou.h"
#include "scenes/training/gaku_sidou_view.h"

namespace {

// Adapts a default constructor to the creator signature; the int argument is ignored.
template <class T>
CBaseScene* Make(int) {
    return new T;
}

}  // namespace

void RegisterQuizScenes() {
    CMySceneFactory::SetCreator(SCENE_GAKUSIDOU, Make<CSceneGakuSidou>);
    CMySceneFactory::SetCreator(SCENE_GAKUSIDOURESULT, Make<CSceneGakuSidouResult>);
    CMySceneFactory::SetCreator(SCENE_GAKUSIDOUVIEW, Make<CSceneGakuSidouView>);
    CMySceneFactory::SetCreator(SCENE_GAKUSIDOUSELECT, Make<CSceneGakuSidouSelect>);
}
