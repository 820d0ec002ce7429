/*
 * Maps scene ids to names and to creator functions through two tables indexed by the id. IsSceneId
 * guards both tables, so a bad id gives null or is ignored instead of reading outside them.
 * Creators have to be registered with SetCreator before CreateScene can return a scene for their
 * id.
 */
#include "game/scene_factory.h"

#include <new>

#include "game/base_scene.h"

namespace {

// A row belongs to an id by its position alone, so the gap rows have to stay: removing one would
// shift every later scene. Class names are not unique, since ids 11 and 23 share CSceneYesNo, so a
// class name does not identify an id.
struct SceneRow {
    const char* name;
    const char* class_name;
};

// By id; a null name marks an id without a class.
const SceneRow kScenes[SCENE_COUNT] = {
    {"SCENE_TITLE", "CSceneTitle"},
    {"SCENE_MENU", "CSceneMenu"},
    {"SCENE_NAME", "CSceneName"},
    {"SCENE_TELOP", "CSceneTelop"},
    {"SCENE_CONFIGRULE", "CSceneConfigRule"},
    {"SCENE_CHECKRULE", "CSceneCheckRule"},
    {"SCENE_SELECTCHARA", "CSceneSelectChara"},
    {"SCENE_SAVE", "CSceneSave"},
    {"SCENE_SELECTTOUR", "CSceneSelectTour"},
    {"SCENE_STATUS", "CSceneStatus"},
    {"SCENE_TALK", "CSceneTalk"},
    {"SCENE_YESNO", "CSceneYesNo"},
    {nullptr, nullptr},
    {"SCENE_DATA", "CSceneData"},
    {"SCENE_SYSCONFIG", "CSceneSysConfig"},
    {"SCENE_CGMODE", "CSceneCGMode"},
    {"SCENE_CGMODE2", "CSceneCGMode2"},
    {"SCENE_BGMMODE", "CSceneBGMMode"},
    {nullptr, nullptr},
    {"SCENE_ADMINMENU", "CSceneAdminMenu"},
    {"SCENE_ADMINTOUR", "CSceneAdminTour"},
    {"SCENE_ADMINSCN", "CSceneAdminScn"},
    {nullptr, nullptr},
    {"SCENE_QUIT", "CSceneYesNo"},
    {"SCENE_STAFF", "CSceneStaff"},
    {"SCENE_JIKAI", "CSceneJikai"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"SCENE_SIDOUSETUMEI", "CSceneSidouSetumei"},
    {"SCENE_SIDOURESULT", "CSceneSidouResult"},
    {"SCENE_SIDOUPAIRRESULT", "CSceneSidouPairResult"},
    {"SCENE_SIDOUUP", "CSceneSidouUp"},
    {"SCENE_GAKUSIDOU", "CSceneGakuSidou"},
    {"SCENE_GAKUSIDOURESULT", "CSceneGakuSidouResult"},
    {"SCENE_GAKUSIDOUVIEW", "CSceneGakuSidouView"},
    {nullptr, nullptr},
    {"SCENE_TAIKYOKU", "CSceneTaikyoku"},
    {"SCENE_MAJAN", "CSceneMajan"},
    {"SCENE_KANSEN", "CSceneKansen"},
    {"SCENE_YESNO2", "CSceneYesNo2"},
    {"SCENE_REPLAY", "CSceneReplay"},
    {"SCENE_TAIKYOKUSTART", "CSceneTaikyokuStart"},
    {"SCENE_TAIKYOKURESULT", "CSceneTaikyokuResult"},
    {"SCENE_NITTEI", "CSceneNittei"},
    {"SCENE_RANK", "CSceneRank"},
    {"SCENE_SINRAI", "CSceneSinrai"},
    {"SCENE_PERSONALDATA", "CScenePersonalData"},
    {"SCENE_GAKUSIDOUSELECT", "CSceneGakuSidouSelect"},
    {"SCENE_REGIST", "CSceneRegist"},
    {"SCENE_PASSWD", "CScenePasswd"},
    {"SCENE_PASSINFO", "CScenePassInfo"},
    {"SCENE_CHARACLEAR", "CSceneCharaClear"},
    {"SCENE_CCONFIRM", "CSceneCConfirm"},
};

// Shared by all factory objects. The entries start as null, and an id without a registered creator
// stays that way.
SceneCreator g_creators[SCENE_COUNT] = {};

}  // namespace

// The range tests come first because they make the index valid: 53 stops at the second test, while
// 12 passes both and fails on its null name.
bool IsSceneId(int id) { return id >= 0 && id < SCENE_COUNT && kScenes[id].name != nullptr; }
const char* SceneName(int id) { return IsSceneId(id) ? kScenes[id].name : nullptr; }
const char* SceneClassName(int id) { return IsSceneId(id) ? kScenes[id].class_name : nullptr; }

void CMySceneFactory::SetCreator(int id, SceneCreator creator) {
    // A later call for the same id replaces the creator set before.
    if (IsSceneId(id)) g_creators[id] = creator;
}

// Null covers both an id without a class and a scene whose creator is not registered; callers
// cannot tell them apart.
SceneCreator CMySceneFactory::GetCreator(int id) { return IsSceneId(id) ? g_creators[id] : nullptr; }

CScene* CMySceneFactory::CreateScene(int id) {
    SceneCreator creator = GetCreator(id);
    if (!creator) return nullptr;
    CBaseScene* scene = nullptr;
    try {
        // The id is passed on, so one function can serve several scenes.
        scene = creator(id);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported as null, like an unknown id. Other exceptions pass
        // through to the caller.
        return nullptr;
    }
    // The creator itself may answer null. The application pointer is set only after the creator
    // returns, so a scene's constructor cannot count on it. The factory keeps no pointer to the
    // new scene.
    if (scene) scene->SetMediator(GetMediator());
    return scene;
}
