/*
 * Runs the watching scene through a CSceneControl, frame by frame, as a replay chosen by the scene
 * parameters. Word 2 holds the mode, word 4 the slot, and word 0 carries the answer to the skip
 * question. A scene that has returned leaves the control empty, which is how the tests detect the
 * end.
 */
#include "scenes/table/kansen.h"

#include <gtest/gtest.h>

#include "game/scene_factory.h"
#include "game/scene_ids.h"
#include "scenes/table/replay_browser.h"
#include "scenes/table/kansen_quiet.h"
#include "tests/game/flag_files.h"
#include "tests/scenes/table/replay_image.h"

namespace {

uint32_t FixedTicks() { return 99; }

class Factory : public CSceneFactory {
public:
    CScene* CreateScene(int no) override { return no == SCENE_KANSEN ? new CSceneKansen({[] { return 5u; }, {}, {}}) : nullptr; }
};

class KansenScene : public FlagTree {
protected:
    void SetUp() override {
        FlagTree::SetUp();
        CMarjong::SetTickSource(FixedTicks);
    }
    void TearDown() override {
        // The tick source is static, so without this reset it would reach later tests.
        CMarjong::SetTickSource(nullptr);
        FlagTree::TearDown();
    }
    // Runs the watching table in replay mode on a slot: frames until it returned.
    int Replay(int slot, int limit, CSceneControl& control) {
        // The parameters go in before the jump, so the scene finds them when it starts.
        control.GetSceneParam()[2] = CSceneKansen::kReplayMode;
        control.GetSceneParam()[4] = slot;
        control.JumpScene(SCENE_KANSEN);
        for (int f = 1; f <= limit; ++f) {
            control.OnDraw(nullptr);
            if (control.IsEmpty()) return f;
        }
        return -1;
    }
};

TEST_F(KansenScene, ASlotThatDoesNotLoadReturnsAtOnce) {
    PutBytes(CReplayData::GetSlotFileName(3), "QOTAR01 not a replay");
    // This test writes no file for slot 2, slot 3 holds text that is no replay, and the others are
    // no valid slot numbers; each must end in frame 1.
    for (int slot : {2, 3, -1, 21, 600}) {
        CSceneControl control{smart_ptr<CSceneFactory>(new Factory)};
        EXPECT_EQ(Replay(slot, 5, control), 1) << slot;
    }
}

TEST_F(KansenScene, AReplayPlaysToItsEndUnseen) {
    // A game recorded by a live watching table, saved as a slot file.
    CQuietKansenHost host;
    host.ticks = 5;
    host.click_every = 0;
    CBlankTableCanvas canvas;
    CKansenTable rec(&host, &canvas);
    rec.RecordGame();
    rec.StartGame();
    int32_t words[8] = {1};
    rec.OnFrame(words);  // fast: the whole game
    ASSERT_TRUE(rec.IsOver());
    ReplaySeatBytes seats[4] = {{"Hero", 1, 0, 0, -1, 0}, {"A", 2, 1, 1, -1, 0}, {"B", 3, 2, 2, -1, 0}, {"C", 4, 3, 3, -1, 0}};
    const auto image = ReplayImage(seats, rec.Replay1(), rec.Replay2());
    PutBytes(CReplayData::GetSlotFileName(7), std::string(image.begin(), image.end()));

    CSceneControl control{smart_ptr<CSceneFactory>(new Factory)};
    control.GetSceneParam()[2] = CSceneKansen::kReplayMode;
    control.GetSceneParam()[4] = 7;
    control.JumpScene(SCENE_KANSEN);
    control.OnDraw(nullptr);
    // The first frame must load the slot and stay, otherwise GetScene below would have nothing to
    // cast.
    ASSERT_FALSE(control.IsEmpty());
    auto* scene = dynamic_cast<CSceneKansen*>(control.GetScene().Get());
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->IsReplay());
    EXPECT_EQ(scene->GetTable()->Caption(), 10);
    EXPECT_EQ(scene->GetTable()->Seat(1).chara, 1);
    // The skip answer in word 0: the rest in one frame, then the scene returns.
    control.GetSceneParam()[0] = 1;
    control.OnDraw(nullptr);
    EXPECT_TRUE(control.IsEmpty());
    EXPECT_EQ(control.GetSceneParam()[0], 0);
}

TEST(KansenSceneFactory, TheFactoryMakesTheWatchingTable) {
    // Registration runs before the factory is asked for the scene. The raw pointer it returns
    // belongs to the test, which deletes it.
    RegisterReplayScenes();
    CMySceneFactory factory;
    CScene* scene = factory.CreateScene(SCENE_KANSEN);
    EXPECT_NE(dynamic_cast<CSceneKansen*>(scene), nullptr);
    delete scene;
}

}  // namespace
