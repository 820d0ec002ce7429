// The way from the mode menu to the playing table through the real scenes of the sample tree, by
// clicks at the buttons' places: the words each scene leaves for the next carry the player to the
// table with the hero at seat 0 and three tournament opponents.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "game/chara_manager.h"
#include "game/system_flag.h"
#include "scenes/story/admin_menu.h"
#include "scenes/story/admin_tour.h"
#include "scenes/story/menu.h"
#include "scenes/table/taikyoku.h"
#include "scenes/training/select_chara.h"
#include "tests/scenes/story/app_harness.h"
#include "tests/scenes/story/sample_mirror.h"

namespace {

namespace fs = std::filesystem;

class SampleWalk : public AppFrames {
protected:
    void SetUp() override {
        AppFrames::SetUp();
        // The sample's files, read where they are; its data folders copied, so that the game's
        // saves stay in the scratch tree.
        if (!MirrorSampleTree(root_)) GTEST_SKIP() << "build the sample tree first";
        Start();
        ready_ = true;
    }
    // Frames until `done` holds (at most `limit`); whether it came.
    bool Until(const std::function<bool()>& done, int limit = 600) {
        for (int n = 0; n < limit; ++n) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Points at (x, y), then a press in one frame and the release in the next.
    void ClickAt(int x, int y) {
        MouseTo(x, y);
        Frames(2);
        Click();
        Frames(2);
    }
    // The centre of a button from its top-left corner and size.
    void ClickButton(int x, int y, int w, int h) { ClickAt(x + w / 2, y + h / 2); }

    CSceneControl* Child() {
        CScene* s = app_->GetSceneControl()->GetScene().Get();
        if (auto* m = dynamic_cast<CSceneAdminMenu*>(s)) return m->GetChildControl();
        if (auto* t = dynamic_cast<CSceneAdminTour*>(s)) return t->GetChildControl();
        return nullptr;
    }
    int ChildNo() { return Child() ? Child()->GetSceneNo() : -1; }
    template <class T>
    T* ChildScene() {
        return Child() ? dynamic_cast<T*>(Child()->GetScene().Get()) : nullptr;
    }
    // Frames until the administrator's menu shows `page` with its buttons at rest.
    bool MenuReady(int page) {
        return Until([&] {
            CSceneMenu* m = ChildScene<CSceneMenu>();
            return m && m->GetPage() == page && m->GetState() == 0;
        });
    }

    bool ready_ = false;
};

TEST_F(SampleWalk, FromTheModeMenuToThePlayingTable) {
    ASSERT_TRUE(ready_);
    app_->GetSceneControl()->JumpScene(SCENE_ADMINMENU);
    Frame();
    // Mode menu: the raising mode (item 1 of the 3 x 2 grid).
    ASSERT_TRUE(MenuReady(MENUPAGE_TOP));
    ClickButton(224, 160, 192, 120);
    ASSERT_TRUE(Until([&] { return SceneNo() == SCENE_ADMINTOUR; }));
    // Free-play menu: tournaments; tournament kind: single.
    ASSERT_TRUE(MenuReady(MENUPAGE_FREEPLAY));
    ClickButton(16, 160, 192, 120);
    ASSERT_TRUE(MenuReady(MENUPAGE_TOURKIND));
    ClickButton(96, 168, 192, 120);
    // Character selection: one place; the hero, last on the first page, one step back.
    ASSERT_TRUE(Until([&] { return ChildScene<CSceneSelectChara>() != nullptr; }));
    EXPECT_EQ(ChildScene<CSceneSelectChara>()->GetPlaceCount(), 1);
    ClickButton(168, 272, 56, 40);
    ASSERT_TRUE(Until([&] { return !ChildScene<CSceneSelectChara>()->IsBusy(); }));
    ClickButton(31, 184, 112, 128);
    ASSERT_TRUE(ChildScene<CSceneSelectChara>()->GetPlace(0).used);
    EXPECT_EQ(ChildScene<CSceneSelectChara>()->GetPlace(0).chara, 0);
    ClickButton(368, 392, 112, 40);
    // Tournament choice: the first tournament, "OK", then the rule switches' "OK".
    ASSERT_TRUE(Until([&] { return ChildNo() == SCENE_SELECTTOUR; }));
    CSystemFlag* sys = app_->GetSystemFlag();
    EXPECT_EQ(sys->seats[0].chara, 0);
    Frames(20);
    ClickButton(96, 136, 208, 32);
    ClickButton(560, 296, 64, 32);
    ASSERT_TRUE(Until([&] { return ChildNo() == SCENE_CHECKRULE; }));
    Frames(20);
    ClickButton(472, 8, 64, 32);
    // The caption of the tournament's rules, then the match host with the seats filled.
    ASSERT_TRUE(Until([&] { return ChildNo() == SCENE_TELOP; }));
    EXPECT_EQ(sys->tournament, 0);
    EXPECT_EQ(Child()->GetSceneParam()[0], 4);
    EXPECT_EQ(Child()->GetSceneParam()[3], sys->rule_preset);
    Frames(20);
    ClickAt(320, 240);
    ASSERT_TRUE(Until([&] { return ChildNo() == SCENE_TAIKYOKU; }));
    EXPECT_EQ(Child()->GetSceneParam()[1], 1);  // the hero plays
    std::set<int> opponents;
    CCharaManager* chara = app_->GetCharaManager().Get();
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(sys->seats[k].used, 1) << k;
        EXPECT_GT(chara->GetChara(sys->seats[k].chara)->nGroup, 10) << k;
        opponents.insert(sys->seats[k].chara);
    }
    EXPECT_EQ(opponents.size(), 3u);
    EXPECT_TRUE(boxes_.empty());
    // The match start: a click ends each greeting; the last one leads to the table.
    CSceneTaikyoku* host = ChildScene<CSceneTaikyoku>();
    ASSERT_NE(host, nullptr);
    for (int n = 0; n < 6 && host->GetNested().GetSceneNo() != SCENE_MAJAN; ++n) ClickAt(320, 240);
    EXPECT_EQ(host->GetNested().GetSceneNo(), SCENE_MAJAN);
}

}  // namespace
