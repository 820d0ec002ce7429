// The playing table as a scene of the application, headless in a scratch tree: it starts from
// the play state's seats and the match words, and a click on the drawn tile discards it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "mahjong/play_data.h"
#include "scenes/table/rule_setup.h"
#include "scenes/table/scene_majan.h"
#include "scenes/table/table_scene_factory.h"
#include "tests/scenes/story/app_harness.h"

namespace {

class SceneMajan : public AppFrames {
protected:
    CSceneMajan* Scene() { return dynamic_cast<CSceneMajan*>(app_->GetSceneControl()->GetScene().Get()); }
};

TEST_F(SceneMajan, StartsFromThePlayStateAndTakesADiscardByClick) {
    std::filesystem::create_directories(root_ + "common/data/replay");
    CApp& app = Start();
    CTableSceneFactory::Install(app, {[] { return 11u; }, {}, {}});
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
    EXPECT_EQ(t->MusicSet(), 1);
    EXPECT_FALSE(t->PairPlay());
    EXPECT_EQ(t->Seat(2).chara, 2);
    EXPECT_EQ(t->Game().player[0].bComputer, 0);
    int f = 0;
    for (; f < 3000 && !(t->Game().message.nCode == MJMSG_HUMAN_TURN && t->State() == MajanState::kHand); ++f) {
        // Pass every offer to the player with a click beside the hand.
        const int m = t->Game().message.nCode;
        if (t->State() == MajanState::kHand && (m == MJMSG_RON_CHANCE || m == MJMSG_CALL_HUMAN || m == MJMSG_CALL_CHI_HUMAN)) {
            MouseTo(600, 200);
            Click();
        }
        Frame();
    }
    ASSERT_EQ(t->Game().message.nCode, MJMSG_HUMAN_TURN);
    const int n = t->Game().player[0].hand[0].Count();
    EXPECT_EQ(n % 3, 2);
    const int before = t->Game().player[0].river[0].Length();
    MouseTo(128 + 20 * n + 5, 410);
    Frame();
    Click();
    Frames(3);
    EXPECT_EQ(t->Game().player[0].river[0].Length(), before + 1);
}

// Whole games through the scene (seat 0 left to the computer, pages clicked through) in free
// play: where seat 0's statistics land in the hero's status record, by the rule preset.
struct StatsCase {
    const char* name;
    int preset;
    bool pair;
    int block;  // 0 none, 1 single play, 2 pair play
};

void PrintTo(const StatsCase& c, std::ostream* os) { *os << c.name; }

class SceneMajanStats : public SceneMajan, public ::testing::WithParamInterface<StatsCase> {
protected:
    void PutChara(int c) {
        char folder[16];
        std::snprintf(folder, sizeof folder, "chara/%03d/", c);
        Put(std::string(folder) + "id.csv", std::to_string(c) + ",t,name" + std::to_string(c) + ",10,title,1,s" +
                                                std::to_string(c) + "," + std::to_string(c + 1) + ",-1,0,s" +
                                                std::to_string(c) + ",s" + std::to_string(c) + ",1,1,1,-1\r\n");
    }
};

TEST_P(SceneMajanStats, HeroStatisticsByPreset) {
    const StatsCase& c = GetParam();
    std::filesystem::create_directories(root_ + "common/data/replay");
    std::filesystem::create_directories(root_ + "common/data/ikusei");
    for (int ch = 0; ch < 4; ++ch) PutChara(ch);
    CApp& app = Start();
    CTableSceneFactory::Install(app, {[] { return 7u; }, {}, {}});
    CSystemFlag* sys = app.GetSystemFlag();
    sys->SetWord(10, 2);
    // The status records of free play, as its administrator sets them up.
    smart_ptr<CCharaStatusManager> manager(new CCharaStatusManager);
    manager->SetApp(&app);
    manager->SetCharaManager(app.GetCharaManager());
    manager->SetMode(2);
    app.SetCharaStatusManager(manager);
    CCharaStatusManager* status = manager.Get();
    _tagCharaStatus* hero = status->GetStatus(0, 0);
    ASSERT_NE(hero, nullptr);
    hero->anPlayData[CPlayData::PD_GAMES] = 5;
    hero->anPairPlayData[CPlayData::PD_GAMES] = 3;
    const _tagCharaStatus before = *hero;
    for (int s = 0; s < 4; ++s) {
        sys->seats[s] = _tagSeat();
        sys->seats[s].used = 1;
        sys->seats[s].chara = s;
        sys->seats[s].entrant = s;
        sys->seats[s].pair = c.pair ? 1 : 0;
        sys->seats[s].partner = c.pair ? (s + 2) & 3 : -1;
    }
    sys->rule_preset = c.preset;
    sys->rule_switches = PresetSwitches(c.preset);
    Words()[0] = c.pair ? 1 : 0;
    Words()[2] = 0;
    app.GetSceneControl()->JumpScene(SCENE_MAJAN);
    Frame();
    ASSERT_NE(Scene(), nullptr);
    Scene()->GetTable()->Game().player[0].bComputer = 1;
    for (int f = 0; f < 200000 && Scene(); ++f) {
        if (f % 4 == 0) Click();
        else Frame();
    }
    ASSERT_EQ(Scene(), nullptr) << "the game did not end";

    const int32_t* single = hero->anPlayData;
    const int32_t* pair = hero->anPairPlayData;
    EXPECT_EQ(single[CPlayData::PD_GAMES], c.block == 1 ? 6 : 5);
    EXPECT_EQ(pair[CPlayData::PD_GAMES], c.block == 2 ? 4 : 3);
    const int32_t* counted = c.block == 1 ? single : c.block == 2 ? pair : nullptr;
    const int32_t* kept = c.block == 1 ? pair : single;
    EXPECT_EQ(std::memcmp(kept, c.block == 1 ? before.anPairPlayData : before.anPlayData, sizeof before.anPlayData), 0);
    if (counted) {
        EXPECT_GE(counted[CPlayData::PD_KYOKU], 1);
        // The record is written to its file as well.
        EXPECT_EQ(Bytes("common/data/ikusei/s0.dat"), chara_status::BuildStatusFile(*hero));
    } else {
        EXPECT_EQ(chara_status::BuildStatusFile(*hero), chara_status::BuildStatusFile(before));
        EXPECT_FALSE(Exists("common/data/ikusei/s0.dat"));
    }
    // The replay names the hero's face set by its name code.
    const std::string replay = Bytes("common/data/replay/replay20.dat");
    ASSERT_GE(replay.size(), 264u);
    EXPECT_EQ(WordAt(replay, 48 + 16), app.GetCharaManager()->GetNameCode());
    EXPECT_EQ(WordAt(replay, 48 + 48 + 16), 2);  // character 1's own set
}

INSTANTIATE_TEST_SUITE_P(Presets, SceneMajanStats,
                         ::testing::Values(StatsCase{"Preset0Single", 0, false, 1}, StatsCase{"Preset0Pair", 0, true, 2},
                                           StatsCase{"Preset17", 17, false, 0}, StatsCase{"Preset20", 20, false, 0}),
                         [](const ::testing::TestParamInfo<StatsCase>& i) { return std::string(i.param.name); });

}  // namespace
