// The playing table as a scene of the application, headless in a scratch tree: it starts from
// the play state's seats and the match words, and a click on the drawn tile discards it.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenes/table/scene_majan.h"
#include "tests/scenes/story/app_harness.h"

namespace {

class SceneMajan : public AppFrames {
protected:
    void TearDown() override {
        CSceneMajan::SetFixedTicks(false, 0);
        AppFrames::TearDown();
    }
    CSceneMajan* Scene() { return dynamic_cast<CSceneMajan*>(app_->GetSceneControl()->GetScene().Get()); }
};

TEST_F(SceneMajan, StartsFromThePlayStateAndTakesADiscardByClick) {
    std::filesystem::create_directories(root_ + "common/data/replay");
    CSceneMajan::SetFixedTicks(true, 11);
    CApp& app = Start();
    CSystemFlag* sys = app.GetSystemFlag();
    for (int s = 0; s < 4; ++s) {
        sys->seats[s] = _tagSeat();
        sys->seats[s].used = 1;
        sys->seats[s].chara = s;
        sys->seats[s].variant = 0;
        sys->seats[s].entrant = s;
    }
    Words()[0] = 0;
    Words()[2] = 0;
    app.GetSceneControl()->JumpScene(SCENE_MAJAN);
    Frame();
    CSceneMajan* scene = Scene();
    ASSERT_NE(scene, nullptr);
    CMajanTable* t = scene->GetTable();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->bgm_set, 1);
    EXPECT_FALSE(t->pair_play);
    EXPECT_EQ(t->seats[2].chara, 2);
    EXPECT_EQ(t->game.player[0].bComputer, 0);
    int f = 0;
    for (; f < 3000 && !(t->game.message.nCode == MJMSG_HUMAN_TURN && t->state == 5); ++f) {
        // Pass every offer to the player with a click beside the hand.
        const int m = t->game.message.nCode;
        if (t->state == 5 && (m == MJMSG_RON_CHANCE || m == MJMSG_CALL_HUMAN || m == MJMSG_CALL_CHI_HUMAN)) {
            MouseTo(600, 200);
            Click();
        }
        Frame();
    }
    ASSERT_EQ(t->game.message.nCode, MJMSG_HUMAN_TURN);
    const int n = t->game.player[0].hand[0].Count();
    EXPECT_EQ(n % 3, 2);
    const int before = t->game.player[0].river[0].Length();
    MouseTo(128 + 20 * n + 5, 410);
    Frame();
    Click();
    Frames(3);
    EXPECT_EQ(t->game.player[0].river[0].Length(), before + 1);
}

}  // namespace
