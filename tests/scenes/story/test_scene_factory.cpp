// The scene factory over every id, and the placeholder scene that stands for scenes not built.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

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
#include "scenes/table/rule_screens.h"
#include "scenes/table/taikyoku.h"
#include "scenes/table/telop.h"
#include "scenes/table/kansen.h"
#include "scenes/table/replay_browser.h"
#include "scenes/table/scene_majan.h"
#include "scenes/training/chara_clear.h"
#include "scenes/training/personal_data.h"
#include "scenes/training/select_chara.h"
#include "scenes/training/sinrai.h"
#include "scenes/training/status.h"
#include "scenes/training/sidou_pair_result.h"
#include "scenes/training/sidou_result.h"
#include "scenes/training/sidou_setumei.h"
#include "scenes/training/sidou_up.h"
#include "scenes/training/gaku_select.h"
#include "scenes/training/gaku_sidou.h"
#include "scenes/training/gaku_sidou_view.h"
#include "tests/scenes/story/app_harness.h"

namespace {

// Creators are set through static functions and outlive a single factory object, so the standard
// set is registered again before each test of this fixture.
class SceneFactory : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameScenes(); }
};

// The expected class for an id, written out by hand so that the factory is compared with a second
// list. An id without a case is expected to give the placeholder, so a newly built scene needs a
// case here too.
const char* BuiltClass(int id) {
    switch (id) {
    case SCENE_TITLE: return typeid(CSceneTitle).name();
    // Two ids share one class here; the class name alone cannot tell them apart, which is why a
    // separate test looks at the question flag.
    case SCENE_YESNO:
    case SCENE_QUIT: return typeid(CSceneYesNo).name();
    case SCENE_YESNO2: return typeid(CSceneYesNo2).name();
    case SCENE_CCONFIRM: return typeid(CSceneCConfirm).name();
    case SCENE_TELOP: return typeid(CSceneTelop).name();
    case SCENE_CONFIGRULE: return typeid(CSceneConfigRule).name();
    case SCENE_CHECKRULE: return typeid(CSceneCheckRule).name();
    case SCENE_SELECTTOUR: return typeid(CSceneSelectTour).name();
    case SCENE_TAIKYOKU: return typeid(CSceneTaikyoku).name();
    case SCENE_TAIKYOKUSTART: return typeid(CSceneTaikyokuStart).name();
    case SCENE_TAIKYOKURESULT: return typeid(CSceneTaikyokuResult).name();
    case SCENE_KANSEN: return typeid(CSceneKansen).name();
    case SCENE_REPLAY: return typeid(CSceneReplay).name();
    case SCENE_MAJAN: return typeid(CSceneMajan).name();
    case SCENE_MENU: return typeid(CSceneMenu).name();
    case SCENE_SELECTCHARA: return typeid(CSceneSelectChara).name();
    case SCENE_SIDOUSETUMEI: return typeid(CSceneSidouSetumei).name();
    case SCENE_SIDOURESULT: return typeid(CSceneSidouResult).name();
    case SCENE_SIDOUPAIRRESULT: return typeid(CSceneSidouPairResult).name();
    case SCENE_SIDOUUP: return typeid(CSceneSidouUp).name();
    case SCENE_ADMINMENU: return typeid(CSceneAdminMenu).name();
    case SCENE_ADMINTOUR: return typeid(CSceneAdminTour).name();
    case SCENE_ADMINSCN: return typeid(CSceneAdminScn).name();
    case SCENE_TALK: return typeid(CSceneTalk).name();
    case SCENE_NAME: return typeid(CSceneName).name();
    case SCENE_STATUS: return typeid(CSceneStatus).name();
    case SCENE_SINRAI: return typeid(CSceneSinrai).name();
    case SCENE_PERSONALDATA: return typeid(CScenePersonalData).name();
    case SCENE_CHARACLEAR: return typeid(CSceneCharaClear).name();
    case SCENE_SAVE: return typeid(CSceneSave).name();
    case SCENE_DATA: return typeid(CSceneData).name();
    case SCENE_SYSCONFIG: return typeid(CSceneSysConfig).name();
    case SCENE_REGIST: return typeid(CSceneRegist).name();
    case SCENE_PASSWD: return typeid(CScenePasswd).name();
    case SCENE_PASSINFO: return typeid(CScenePassInfo).name();
    case SCENE_GAKUSIDOU: return typeid(CSceneGakuSidou).name();
    case SCENE_GAKUSIDOURESULT: return typeid(CSceneGakuSidouResult).name();
    case SCENE_GAKUSIDOUVIEW: return typeid(CSceneGakuSidouView).name();
    case SCENE_GAKUSIDOUSELECT: return typeid(CSceneGakuSidouSelect).name();
    case SCENE_CGMODE: return typeid(CSceneCGMode).name();
    case SCENE_CGMODE2: return typeid(CSceneCGMode2).name();
    case SCENE_BGMMODE: return typeid(CSceneBGMMode).name();
    case SCENE_JIKAI: return typeid(CSceneJikai).name();
    case SCENE_NITTEI: return typeid(CSceneNittei).name();
    case SCENE_RANK: return typeid(CSceneRank).name();
    case SCENE_STAFF: return typeid(CSceneStaff).name();
    default: return typeid(CScenePlaceholder).name();
    }
}

TEST_F(SceneFactory, EveryIdGivesItsClassWithTheApplicationPointer) {
    // The address is compared and must not be read: a scene constructor or destructor that touched
    // the application would crash this test.
    CApp* app = reinterpret_cast<CApp*>(0x1000);  // never used by construction
    CMySceneFactory factory(app);
    // The range runs one past both ends of the ids 0 to 52, so the bounds checks are covered too.
    for (int id = -1; id <= 53; ++id) {
        // The smart pointer owns the scene for one pass, so each one is destroyed before the next
        // is made.
        smart_ptr<CScene> scene(factory.CreateScene(id));
        // Six numbers inside the range have no scene. Creation, IsSceneId and SceneName must agree
        // on these gaps, and a new id placed in one of them has to be removed from this condition.
        const bool has_class = id >= 0 && id <= 52 && id != 12 && id != 18 && id != 22 && id != 26 &&
                               id != 27 && id != 35;
        EXPECT_EQ(IsSceneId(id), has_class) << id;
        if (!has_class) {
            EXPECT_TRUE(scene.IsNull()) << id;
            EXPECT_EQ(SceneName(id), nullptr);
            continue;
        }
        ASSERT_FALSE(scene.IsNull()) << id;
        // typeid gives the real class because it is applied to a reference to a polymorphic
        // object; applied to the pointer it would name the pointer's declared type.
        const CScene& made = *scene.Get();
        // The names are compared as text, since equal type names need not share one address.
        EXPECT_STREQ(typeid(made).name(), BuiltClass(id)) << id;
        // The application pointer is read through CBaseScene, so a scene that does not derive from
        // it fails here.
        CBaseScene* base = dynamic_cast<CBaseScene*>(scene.Get());
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->GetApp(), app) << id;
        // Checked in both directions: a placeholder object must be reported as one, and a built
        // scene must not be.
        if (auto* p = dynamic_cast<CScenePlaceholder*>(scene.Get())) {
            EXPECT_EQ(p->GetId(), id);
            EXPECT_TRUE(IsPlaceholderScene(id));
        } else {
            EXPECT_FALSE(IsPlaceholderScene(id));
        }
    }
    EXPECT_STREQ(SceneName(SCENE_QUIT), "SCENE_QUIT");
    // The id keeps its own name while the class name is that of the shared dialog.
    EXPECT_STREQ(SceneClassName(SCENE_QUIT), "CSceneYesNo");
    EXPECT_STREQ(SceneClassName(SCENE_CCONFIRM), "CSceneCConfirm");
}

TEST_F(SceneFactory, QuitIsTheYesNoDialogWithItsQuestionFlagCleared) {
    CMySceneFactory factory;
    smart_ptr<CScene> quit(factory.CreateScene(SCENE_QUIT));
    smart_ptr<CScene> question(factory.CreateScene(SCENE_YESNO));
    // The cast to a reference throws when the class is wrong, so the test fails instead of reading
    // through a null pointer.
    EXPECT_FALSE(dynamic_cast<CSceneYesNo&>(*quit.Get()).IsQuestionForm());
    EXPECT_TRUE(dynamic_cast<CSceneYesNo&>(*question.Get()).IsQuestionForm());
}

TEST_F(SceneFactory, AnIdWithoutCreatorGivesNothing) {
    CMySceneFactory factory;
    // A null creator removes the scene although its id is valid.
    CMySceneFactory::SetCreator(SCENE_MENU, nullptr);
    EXPECT_EQ(factory.CreateScene(SCENE_MENU), nullptr);
    // The opposite case: 12 is one of the gaps, and a creator set for it is ignored because the id
    // itself is refused.
    CMySceneFactory::SetCreator(12, [](int) -> CBaseScene* { return new CScenePlaceholder(12); });
    EXPECT_EQ(factory.CreateScene(12), nullptr);
    // The replaced creators would otherwise stay in place for tests that run later in the same
    // process.
    RegisterGameScenes();
}

// The placeholder: a click goes back with the words of its scene left without a choice when
// called, to the title when jumped to.
class Placeholder : public AppFrames {};

TEST_F(Placeholder, JumpedToAtTheTopAClickGoesToTheTitle) {
    CApp& app = Start();
    // The last scene not built yet.
    int id = SCENE_COUNT - 1;
    while (id >= 0 && !IsPlaceholderScene(id)) --id;
    // The search ends at -1 when no placeholder id is left; the skip also returns from the test,
    // so -1 never reaches JumpScene.
    if (id < 0) GTEST_SKIP() << "every scene is built";
    // A jump leaves no calling scene to go back to, which is why the click has to end at the
    // title.
    app.GetSceneControl()->JumpScene(id);
    Frames(3);
    ASSERT_EQ(SceneNo(), id);
    Click();
    Frame();
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
}

TEST_F(Placeholder, CalledAClickReturnsWithItsScenesUnansweredWords) {
    // The save screen's creator is replaced by a placeholder that receives the same id, because
    // the id decides which words it leaves on return.
    CMySceneFactory::SetCreator(SCENE_SAVE, [](int n) -> CBaseScene* { return new CScenePlaceholder(n); });
    CApp& app = Start();
    // The title has to be running first, so that the call below has a scene to return to.
    Frames(2);
    app.GetSceneControl()->CallSceneFast(SCENE_SAVE);
    Frames(3);
    ASSERT_EQ(SceneNo(), SCENE_SAVE);
    // The words are filled after the placeholder is up, so any difference after the click is its
    // own doing: word 0 keeps 2 and word 1 changes from 5.
    Words()[0] = 2;
    Words()[1] = 5;
    Click();
    Frame();
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    // The save screen's back: word 0 kept.
    EXPECT_EQ(Words()[0], 2);
    EXPECT_EQ(Words()[1], PARAM_CANCEL);
}

TEST_F(Placeholder, InANestedControlAClickLeavesItEmpty) {
    CMySceneFactory::SetCreator(SCENE_NITTEI, [](int n) -> CBaseScene* { return new CScenePlaceholder(n); });
    CApp& app = Start();
    // The second control shares the factory of the main one, so its scenes get the same
    // application, but it has a scene and parameter words of its own.
    CSceneControl nested(app.GetSceneControl()->GetSceneFactory());
    EXPECT_EQ(nested.GetSceneFactory().Get(), app.GetSceneControl()->GetSceneFactory().Get());
    nested.JumpScene(SCENE_NITTEI);
    // A jump is only a request; drawing the control is what makes the scene current. No frame loop
    // drives this control, so the test draws it by hand.
    nested.OnDraw(&app.GetScreen());
    ASSERT_EQ(nested.GetSceneNo(), SCENE_NITTEI);
    // Two snapshots with the button up come before the one with it down, so the last snapshot
    // shows a fresh press and not a held button.
    app.GetMouse()->TakeSnapshot();
    app.GetMouse()->TakeSnapshot();
    LeftDown();
    app.GetMouse()->TakeSnapshot();
    nested.OnDraw(&app.GetScreen());
    nested.OnDraw(&app.GetScreen());
    // A nested control has no title to fall back to; a click in a scene that was jumped to ends it
    // and leaves the control without a scene.
    EXPECT_TRUE(nested.IsEmpty());
    // The schedule view writes nothing back.
    EXPECT_EQ(nested.GetSceneParam()[1], 0);
}

}  // namespace
