/*
 * Fills the scene factory's table with one creator function per scene id, so that the factory can
 * build a scene knowing nothing but its number. The table is filled in two passes: the placeholder
 * goes in under each valid id, then the real creators replace it id by id. An id that nobody
 * replaces therefore still yields a scene that can be shown. The placeholder's function address
 * doubles as the mark of an unbuilt scene, which IsPlaceholderScene looks for. Creators allocate a
 * new scene on each call and keep no pointer to it.
 */
#include "scenes/story/game_scenes.h"

#include "game/scene_factory.h"
#include "scenes/story/admin_menu.h"
#include "scenes/story/admin_scn.h"
#include "scenes/story/admin_tour.h"
#include "scenes/story/bgm_mode.h"
#include "scenes/story/cg_mode.h"
#include "scenes/story/cg_mode2.h"
#include "scenes/story/jikai.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_data.h"
#include "scenes/story/passinfo.h"
#include "scenes/story/passwd.h"
#include "scenes/story/regist.h"
#include "scenes/story/scene_name.h"
#include "scenes/story/scene_nittei.h"
#include "scenes/story/scene_placeholder.h"
#include "scenes/story/scene_rank.h"
#include "scenes/story/scene_save.h"
#include "scenes/story/scene_staff.h"
#include "scenes/story/scene_sysconfig.h"
#include "scenes/story/scene_talk.h"
#include "scenes/story/scene_title.h"
#include "scenes/story/scene_yesno.h"
#include "scenes/table/match_scenes.h"
#include "scenes/table/replay_browser.h"
#include "scenes/table/scene_majan.h"
#include "scenes/training/chara_clear.h"
#include "scenes/training/gaku_scenes.h"
#include "scenes/training/personal_data.h"
#include "scenes/training/select_chara.h"
#include "scenes/training/sinrai.h"
#include "scenes/training/status.h"
#include "scenes/training/sidou_pair_result.h"
#include "scenes/training/sidou_result.h"
#include "scenes/training/sidou_setumei.h"
#include "scenes/training/sidou_up.h"

namespace {

// One class stands in for many ids, so the id is passed on to the constructor instead of being
// dropped as in most creators here. IsPlaceholderScene compares against this very function;
// registering the placeholder through a lambda or a second function would make it report the scene
// as built.
CBaseScene* Placeholder(int id) { return new CScenePlaceholder(id); }
CBaseScene* Title(int) { return new CSceneTitle; }
CBaseScene* Menu(int) { return new CSceneMenu; }
CBaseScene* AdminMenu(int) { return new CSceneAdminMenu; }
CBaseScene* AdminTour(int) { return new CSceneAdminTour; }
CBaseScene* SelectChara(int) { return new CSceneSelectChara; }
// Serves two ids, SCENE_YESNO and SCENE_QUIT, and tells them apart by the id it is called with.
CBaseScene* YesNo(int id) {
    CSceneYesNo* scene = new CSceneYesNo;
    // The form is chosen before the scene is handed out, so the caller needs no special case for
    // quitting.
    if (id == SCENE_QUIT) scene->SetQuestionForm(false);
    return scene;
}
CBaseScene* YesNo2(int) { return new CSceneYesNo2; }
CBaseScene* CConfirm(int) { return new CSceneCConfirm; }

}  // namespace

void RegisterGameScenes() {
    // This pass has to come first: run later, it would put the placeholder back over the creators
    // set below. Ids under SCENE_COUNT that IsSceneId rejects get no creator here.
    for (int id = 0; id < SCENE_COUNT; ++id)
        if (IsSceneId(id)) CMySceneFactory::SetCreator(id, Placeholder);
    CMySceneFactory::SetCreator(SCENE_TITLE, Title);
    CMySceneFactory::SetCreator(SCENE_MENU, Menu);
    CMySceneFactory::SetCreator(SCENE_ADMINMENU, AdminMenu);
    CMySceneFactory::SetCreator(SCENE_ADMINTOUR, AdminTour);
    // A lambda without captures converts to a plain function pointer, so it fits the same table as
    // the named creators above.
    CMySceneFactory::SetCreator(SCENE_ADMINSCN, [](int) -> CBaseScene* { return new CSceneAdminScn; });
    CMySceneFactory::SetCreator(SCENE_SELECTCHARA, SelectChara);
    CMySceneFactory::SetCreator(SCENE_YESNO, YesNo);
    // The same function as for SCENE_YESNO; the id it receives selects the other question form.
    CMySceneFactory::SetCreator(SCENE_QUIT, YesNo);
    CMySceneFactory::SetCreator(SCENE_YESNO2, YesNo2);
    CMySceneFactory::SetCreator(SCENE_CCONFIRM, CConfirm);
    CMySceneFactory::SetCreator(SCENE_TALK, [](int) -> CBaseScene* { return new CSceneTalk; });
    CMySceneFactory::SetCreator(SCENE_NAME, [](int) -> CBaseScene* { return new CSceneName; });
    CMySceneFactory::SetCreator(SCENE_SAVE, [](int) -> CBaseScene* { return new CSceneSave; });
    CMySceneFactory::SetCreator(SCENE_DATA, [](int) -> CBaseScene* { return new CSceneData; });
    CMySceneFactory::SetCreator(SCENE_SYSCONFIG, [](int) -> CBaseScene* { return new CSceneSysConfig; });
    CMySceneFactory::SetCreator(SCENE_SIDOUSETUMEI, [](int) -> CBaseScene* { return new CSceneSidouSetumei; });
    CMySceneFactory::SetCreator(SCENE_SIDOURESULT, [](int) -> CBaseScene* { return new CSceneSidouResult; });
    CMySceneFactory::SetCreator(SCENE_SIDOUPAIRRESULT, [](int) -> CBaseScene* { return new CSceneSidouPairResult; });
    CMySceneFactory::SetCreator(SCENE_SIDOUUP, [](int) -> CBaseScene* { return new CSceneSidouUp; });
    CMySceneFactory::SetCreator(SCENE_REGIST, [](int) -> CBaseScene* { return new CSceneRegist; });
    CMySceneFactory::SetCreator(SCENE_PASSWD, [](int) -> CBaseScene* { return new CScenePasswd; });
    CMySceneFactory::SetCreator(SCENE_PASSINFO, [](int) -> CBaseScene* { return new CScenePassInfo; });
    CMySceneFactory::SetCreator(SCENE_CGMODE, [](int) -> CBaseScene* { return new CSceneCGMode; });
    CMySceneFactory::SetCreator(SCENE_CGMODE2, [](int) -> CBaseScene* { return new CSceneCGMode2; });
    CMySceneFactory::SetCreator(SCENE_BGMMODE, [](int) -> CBaseScene* { return new CSceneBGMMode; });
    CMySceneFactory::SetCreator(SCENE_NITTEI, [](int) -> CBaseScene* { return new CSceneNittei; });
    CMySceneFactory::SetCreator(SCENE_RANK, [](int) -> CBaseScene* { return new CSceneRank; });
    CMySceneFactory::SetCreator(SCENE_JIKAI, [](int) -> CBaseScene* { return new CSceneJikai; });
    CMySceneFactory::SetCreator(SCENE_STAFF, [](int) -> CBaseScene* { return new CSceneStaff; });
    CMySceneFactory::SetCreator(SCENE_STATUS, [](int) -> CBaseScene* { return new CSceneStatus; });
    CMySceneFactory::SetCreator(SCENE_SINRAI, [](int) -> CBaseScene* { return new CSceneSinrai; });
    CMySceneFactory::SetCreator(SCENE_PERSONALDATA, [](int) -> CBaseScene* { return new CScenePersonalData; });
    CMySceneFactory::SetCreator(SCENE_CHARACLEAR, [](int) -> CBaseScene* { return new CSceneCharaClear; });
    // These groups add their creators from their own modules, and like the lines above they have
    // to run after the placeholder pass.
    RegisterMatchScenes();
    RegisterReplayScenes();
    RegisterTableScenes();
    RegisterQuizScenes();
}

// The id is tested first, so the factory is not asked about an invalid one; such an id gives
// false. The answer follows the table as it stands at the call.
bool IsPlaceholderScene(int id) { return IsSceneId(id) && CMySceneFactory::GetCreator(id) == Placeholder; }
