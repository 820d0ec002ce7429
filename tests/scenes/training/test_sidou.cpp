// The coaching screens in a small free-play tree: what the coaching result writes into the
// cached status record, the jump to the bonus choice and the choice itself, the pair result, the
// explanation, and a story without the raised player's record.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "frame/window.h"
#include "game/app.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/scene_factory.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "graphics/zpx.h"
#include "platform/events.h"
#include "platform/charset.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/window.h"
#include "scenes/training/gaku_select.h"
#include "scenes/training/sidou_pair_result.h"
#include "scenes/training/sidou_result.h"
#include "scenes/training/sidou_setumei.h"
#include "scenes/training/sidou_up.h"
#include "tests/scenes/training/training_app.h"

namespace {

// The character being coached; passed as a parameter word to the result and choice screens.
constexpr int kRaised = 5;
constexpr int kBand = 200;  // width of the room band in the test tree

// Fixture for the coaching screens. Start makes the application, Record hands out the cached
// status record, and Open enters a screen. The tests keep the record pointer across several
// screens and compare it after each, since the screens are expected to change that record in
// place.
class Sidou : public TrainingApp {
protected:
    void SetUp() override {
        TrainingApp::SetUp();
        // All five screens are registered because the tests follow jumps from one to the next. The
        // explicit return type makes each lambda return the base pointer; otherwise it would
        // return the derived one.
        CMySceneFactory::SetCreator(SCENE_SIDOUSETUMEI, [](int) -> CBaseScene* { return new CSceneSidouSetumei; });
        CMySceneFactory::SetCreator(SCENE_SIDOURESULT, [](int) -> CBaseScene* { return new CSceneSidouResult; });
        CMySceneFactory::SetCreator(SCENE_SIDOUPAIRRESULT, [](int) -> CBaseScene* { return new CSceneSidouPairResult; });
        CMySceneFactory::SetCreator(SCENE_SIDOUUP, [](int) -> CBaseScene* { return new CSceneSidouUp; });
        CMySceneFactory::SetCreator(SCENE_GAKUSIDOURESULT, [](int) -> CBaseScene* { return new CSceneGakuSidouResult; });
        for (int c : {0, kRaised, 7}) PutChara(c);
        Put("chara/007/sd.csv", "7,-3\r\n");  // the pair of 0 and 7 counts its pair values
        // Every "status" picture is a 200-pixel band: the gauges' width.
        std::vector<uint32_t> px(size_t(kBand) * 20, 0xFFFFFF00u);
        const std::vector<uint8_t> zpx = EncodeZpx(px.data(), kBand, 20, false);
        Put("kelo/interface/status/band.zpx", std::string(zpx.begin(), zpx.end()));
        std::string list = "// test\r\n";
        // Sixty entries of the same picture, so whichever of them a screen picks, it gets the same
        // width.
        for (int i = 0; i < 60; ++i) list += "kelo/interface/status/band.zpx\r\n";
        Put("kelo/interface/cfg/status.txt", list);
    }
    // Hides the inherited PutChara and writes both files of a character itself: the identity row
    // and the skill file.
    void PutChara(int c) {
        char folder[16];
        std::snprintf(folder, sizeof folder, "chara/%03d/", c);
        const std::string s = std::to_string(c);
        // For character 5 the row reads 5,t,name5,10,title,1,s5,6,0,0,s5,s5,1,1,1,-1.
        Put(std::string(folder) + "id.csv",
            s + ",t,name" + s + ",10,title,1,s" + s + "," + std::to_string(c + 1) + ",0,0,s" + s + ",s" + s + ",1,1,1,-1\r\n");
        // Base values 50, 0, 95, 30; starting rooms 8 each.
        std::vector<int32_t> v(chara_skill::kFileInts, 0);
        // The base values go to words 6-9 and the eight rooms to words 10-17. Ability 2 with base
        // 0 has no low side on its gauge, which the bonus test uses, and the room of 8 is the cap
        // in the practice match test.
        const int base[4] = {50, 0, 95, 30};
        for (int k = 0; k < 4; ++k) v[size_t(6 + k)] = base[k];
        for (int j = 0; j < 8; ++j) v[size_t(10 + j)] = 8;
        Put(std::string(folder) + "s" + s + ".dat", LeWords(v));
    }
    // Free play (mode 2: status files), or a story whose manager answers no record.
    void Start(bool free_play = true) {
        NewApp();
        app_->GetSystemFlag()->SetWord(CSystemFlag::kGameModeWord, free_play ? 2 : 0);
        // Every character is unlocked in both modes, so a missing record in the story cannot come
        // from a lock.
        for (int c = 0; c < 100; ++c) flags_.SetWord(c, 1);
        AttachStatus(free_play ? 2 : 0);
    }
    // Points at the manager's cached record, not at a copy, so a test can both prepare and check
    // it. It is null in a story.
    _tagCharaStatus* Record(int c = kRaised) { return status_->GetStatus(c, 0); }
    int SceneNo() { return app_->GetSceneControl()->GetSceneNo(); }
    void MouseTo(int x, int y) {
        platform::fake_mouse::SetPosition(x, y);
        app_->GetMouse()->WndProc(nullptr, platform::kMsgMouseMove, 0, platform::MakePoint(x, y));
    }
    // Press and release; the press is seen in the frame after it.
    void ClickAt(int x, int y) {
        MouseTo(x, y);
        app_->RunFrame();
        app_->GetMouse()->WndProc(nullptr, platform::kMsgLButtonDown, platform::kButtonLeft, 0);
        app_->RunFrame();
        app_->GetMouse()->WndProc(nullptr, platform::kMsgLButtonUp, 0, 0);
        app_->RunFrame();
    }
    // The file a saved record would have, used to show that a screen changes memory only.
    std::string StatusFile() const { return Path("common/data/ikusei/s" + std::to_string(kRaised) + ".dat"); }
    // Fills the four seat results of a match. Each record is reset first, so nothing from an
    // earlier match in the same test remains.
    void SetResults(const int charas[4], const int points[4]) {
        CSystemFlag* sys = app_->GetSystemFlag();
        for (int s = 0; s < 4; ++s) {
            sys->results[s] = _tagSeatResult();
            sys->results[s].chara = charas[s];
            sys->results[s].points = points[s];
            sys->results[s].entrant = s;
        }
    }
};

// Follows one quiz from the result to the stored bonus. 80 % at level 0 earns one point, which
// takes the experience from 98 to 99 and so the knowledge from 9 to 10; reaching 10 opens the
// bonus choice.
TEST_F(Sidou, QuizToKnowledgeTenThenTheBonusChoice) {
    Start();
    _tagCharaStatus* s = Record();
    ASSERT_NE(s, nullptr);
    s->growth.nKnowledge = 9;
    s->growth.nExperience = 98;
    s->nQuizCount = 3;
    s->nBonusDirection = 2;  // an earlier choice (not applied below knowledge 10)
    // The whole record is compared with this copy, so a change to a field not named here also
    // fails the test.
    _tagCharaStatus expected = *s;
    expected.growth.nKnowledge = 10;
    expected.growth.nExperience = 99;
    expected.nQuizCount = 4;

    Open(SCENE_SIDOURESULT, {kRaised, COACH_RESULT_QUIZ, 80, 0});
    ASSERT_NE(Scene<CSceneSidouResult>(), nullptr);
    EXPECT_TRUE(Scene<CSceneSidouResult>()->IsLevelUp());
    EXPECT_EQ(std::memcmp(s, &expected, sizeof expected), 0) << "the cached record holds the quiz at once";
    EXPECT_FALSE(std::filesystem::exists(StatusFile())) << "the scene writes no file";

    ClickAt(10, 10);
    EXPECT_EQ(SceneNo(), SCENE_SIDOURESULT) << "the count-down from 1 to 0 takes 15 frames";
    // The click above fell into the count-down and was ignored; once the count is 0, the next one
    // leads on.
    Frames(15);
    EXPECT_EQ(Scene<CSceneSidouResult>()->GetCountDown(), 0);
    ClickAt(10, 10);
    ASSERT_EQ(SceneNo(), SCENE_SIDOUUP);
    EXPECT_EQ(app_->GetSceneControl()->GetSceneParam()[0], kRaised);

    // The two pages turn with presses over a gauge: nothing is chosen by them.
    const int row1 = 224 + 32 + 10;
    ClickAt(150, row1);
    ClickAt(150, row1);
    // Valid until the choice is made. The screen is gone after the last click, so nothing may use
    // it there.
    CSceneSidouUp* up = Scene<CSceneSidouUp>();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->GetPhase(), 1);
    EXPECT_EQ(s->nBonusDirection, 2) << "the press that ended the pages stored nothing";

    // Outside every gauge: the caption asks, and a press does nothing.
    ClickAt(600, 100);
    EXPECT_EQ(SceneNo(), SCENE_SIDOUUP);
    // 0 means that the mouse is over no gauge.
    EXPECT_EQ(up->GetPointed(), 0);
    // The caption is held in Shift-JIS, so the UTF-8 literal is converted before comparing.
    EXPECT_EQ(up->GetCaptionShown(), platform::Utf8ToSjis("ボーナスポイントをつけたい能力を選ぶ"));

    // Ability 2 has base 0: every point of its gauge is its high side (direction 4).
    ClickAt(150, row1);
    expected.nBonusDirection = 4;
    EXPECT_EQ(std::memcmp(s, &expected, sizeof expected), 0) << "the new choice replaces the old one";
    // The choice ends the screen: the scene is gone once the frame has run.
    EXPECT_NE(SceneNo(), SCENE_SIDOUUP);
}

// The same path, entered one screen earlier: the quiz result works out the percentage and hands it
// to the coaching result.
TEST_F(Sidou, QuizResultThenCoachingResultThenBonusChoice) {
    Start();
    _tagCharaStatus* s = Record();
    s->growth.nKnowledge = 9;
    s->growth.nExperience = 98;
    _tagCharaStatus expected = *s;
    // 8 of 10 right at level 0: 80 %, one point, knowledge 10.
    Open(SCENE_GAKUSIDOURESULT, {8, kRaised, 0});
    // Waits for the scene's own finished state; the limit of 40 ends the loop if that never comes.
    for (int i = 0; i < 40 && !Scene<CSceneGakuSidouResult>()->IsFinished(); ++i) app_->RunFrame();
    Frames(2);
    ClickAt(10, 10);
    ASSERT_EQ(SceneNo(), SCENE_SIDOURESULT);
    expected.growth.nKnowledge = 10;
    expected.growth.nExperience = 99;
    expected.nQuizCount = 1;
    EXPECT_EQ(std::memcmp(s, &expected, sizeof expected), 0);
    // Past the quiz result's leaving effect and the count-down from 1 to 0.
    for (int i = 0; i < 60 && Scene<CSceneSidouResult>()->GetCountDown() != 0; ++i) app_->RunFrame();
    EXPECT_EQ(Scene<CSceneSidouResult>()->GetCountDown(), 0);
    ClickAt(10, 10);
    ASSERT_EQ(SceneNo(), SCENE_SIDOUUP);
    ClickAt(300, 234);
    ClickAt(300, 234);
    EXPECT_EQ(std::memcmp(s, &expected, sizeof expected), 0) << "the pages store nothing";
    ClickAt(300, 234);  // ability 1 (base 50) right of its split: the high side
    expected.nBonusDirection = 2;
    EXPECT_EQ(std::memcmp(s, &expected, sizeof expected), 0);
}

// At knowledge 10 even a perfect score adds no experience, yet the quiz is still counted. The
// second half takes 79, one below the pass mark: again no points, again a counted quiz.
TEST_F(Sidou, QuizBelowEightyAndAtTheMaximum) {
    Start();
    _tagCharaStatus* s = Record();
    s->growth.nKnowledge = 10;
    s->growth.nExperience = 103;
    Open(SCENE_SIDOURESULT, {kRaised, COACH_RESULT_QUIZ, 100, 2});
    EXPECT_TRUE(Scene<CSceneSidouResult>()->IsKnowledgeMax());
    EXPECT_EQ(s->growth.nExperience, 103);
    EXPECT_EQ(s->nQuizCount, 1);
    // With no level gained there is no count-down to wait for, and no bonus choice follows.
    ClickAt(10, 10);
    EXPECT_NE(SceneNo(), SCENE_SIDOURESULT) << "the first click leaves";
    EXPECT_NE(SceneNo(), SCENE_SIDOUUP);

    s->growth.nKnowledge = 3;
    s->growth.nExperience = 14;
    Open(SCENE_SIDOURESULT, {kRaised, COACH_RESULT_QUIZ, 79, 2});
    EXPECT_EQ(s->growth.nExperience, 14);
    EXPECT_EQ(s->nQuizCount, 2);
    // Knowledge 4 needs 15 experience points, so 14 leaves one to go.
    EXPECT_EQ(Scene<CSceneSidouResult>()->GetNeededBefore(), 1);
}

// A won match turns the coaching counters into ability changes; a lost one adds to the practice
// count and leaves the abilities alone.
TEST_F(Sidou, PracticeMatchWonAndLost) {
    Start();
    _tagCharaStatus* s = Record();
    s->nPracticeCount = 4;
    CSystemFlag* sys = app_->GetSystemFlag();
    const int32_t counters[5] = {0, 9, 5, 3, 0};
    std::copy(counters, counters + 5, sys->coaching_counters);
    // The coached character 5 is not at the table. The match is decided by character 0 at seat 0,
    // who has the most points in `won` and not in `lost`.
    const int charas[4] = {0, 3, 4, 6};
    const int won[4] = {40000, 20000, 20000, 20000};
    SetResults(charas, won);
    Open(SCENE_SIDOURESULT, {kRaised, COACH_RESULT_MATCH});
    CSceneSidouResult* r = Scene<CSceneSidouResult>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->IsWon());
    EXPECT_FALSE(r->IsKnowledgeMax()) << "mode 1 starts with the flag off";
    // The second counter is 9, but the room of 8 limits that change to 8.
    const int32_t want[4] = {0, 8, 3, -2};  // d2 capped by its room of 8
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->growth.anDelta[i], want[i]) << "d" << i + 1;
    EXPECT_EQ(s->nPracticeCount, 5);
    EXPECT_EQ(s->growth.nPractice, 1);
    ClickAt(10, 10);
    EXPECT_NE(SceneNo(), SCENE_SIDOURESULT);

    const int lost[4] = {20000, 40000, 20000, 20000};
    // The counters stay as they were, so unchanged abilities can come only from the lost match.
    SetResults(charas, lost);
    Open(SCENE_SIDOURESULT, {kRaised, COACH_RESULT_MATCH});
    EXPECT_FALSE(Scene<CSceneSidouResult>()->IsWon());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->growth.anDelta[i], want[i]) << "lost: d" << i + 1 << " stays";
    EXPECT_EQ(s->nPracticeCount, 6);
}

// Without a record each screen must still open, run and let the player out, so that the story
// cannot get stuck.
TEST_F(Sidou, AStoryWithoutTheRecordChangesNothingAndLeaves) {
    Start(false);
    ASSERT_EQ(Record(), nullptr);
    Open(SCENE_SIDOURESULT, {kRaised, COACH_RESULT_QUIZ, 100, 2});
    ASSERT_NE(Scene<CSceneSidouResult>(), nullptr);
    EXPECT_FALSE(Scene<CSceneSidouResult>()->HasRecord());
    ClickAt(10, 10);
    EXPECT_NE(SceneNo(), SCENE_SIDOURESULT);
    Open(SCENE_SIDOUPAIRRESULT, {});
    Frames(3);
    Open(SCENE_SIDOUUP, {kRaised});
    // Two presses turn the pages and the third makes the choice, which has nowhere to be stored.
    ClickAt(150, 270);
    ClickAt(150, 270);
    ClickAt(150, 270);
    EXPECT_NE(SceneNo(), SCENE_SIDOUUP) << "a choice without a record still leaves";
}

// Both records hold a pair value for the other character, and the two must rise together. The
// partner's 35000 points win the match for the pair, although the hero has only 20000.
TEST_F(Sidou, PairResultRaisesBothRecordsAndWaitsForTheCount) {
    Start();
    _tagCharaStatus* hero = Record(0);
    _tagCharaStatus* partner = Record(7);
    ASSERT_TRUE(hero && partner);
    hero->SetPairValue(7, 98);
    partner->SetPairValue(0, 98);
    CSystemFlag* sys = app_->GetSystemFlag();
    sys->seats[0].chara = 0;
    sys->seats[2].chara = 7;
    const int charas[4] = {0, 3, 7, 6};
    const int points[4] = {20000, 30000, 35000, 15000};
    SetResults(charas, points);
    // The fifth counter decides the rise: 0 gives none, even after a win, and 2 gives 5 points
    // here.
    sys->coaching_counters[4] = 0;
    Open(SCENE_SIDOUPAIRRESULT, {});
    CSceneSidouPairResult* p = Scene<CSceneSidouPairResult>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsWon()) << "seat 2's character is on top of the sorted copy";
    EXPECT_EQ(hero->GetPairValue(7), 98) << "counter 5 = 0 changes nothing";
    EXPECT_EQ(p->GetBefore(), p->GetAfter());
    // Before and after are equal, so there is nothing to count and the first click leaves.
    ClickAt(10, 10);
    EXPECT_NE(SceneNo(), SCENE_SIDOUPAIRRESULT);

    sys->coaching_counters[4] = 2;
    Open(SCENE_SIDOUPAIRRESULT, {});
    EXPECT_EQ(hero->GetPairValue(7), 100) << "98 + 5 stops at 100";
    EXPECT_EQ(partner->GetPairValue(0), 100);

    // Shown compatibility 40 + pair value: 80 → 85 counts one point every 10 frames.
    hero->SetPairValue(7, 40);
    partner->SetPairValue(0, 40);
    Open(SCENE_SIDOUPAIRRESULT, {});
    // Fetched again because Open made a new scene; the old pointer belongs to the first one.
    p = Scene<CSceneSidouPairResult>();
    EXPECT_EQ(p->GetAfter() - p->GetBefore(), 5);
    // Five points take 50 frames. These 40 and the 3 of the click make 43, which is too early; 10
    // more make 53, and the count is done.
    Frames(40);
    ClickAt(10, 10);
    EXPECT_EQ(SceneNo(), SCENE_SIDOUPAIRRESULT) << "the count has not reached the new value";
    Frames(10);
    EXPECT_EQ(p->GetShown(), p->GetAfter());
    ClickAt(10, 10);
    EXPECT_NE(SceneNo(), SCENE_SIDOUPAIRRESULT);
}

TEST_F(Sidou, ExplanationThreeAndOnlyALeftPressLeaves) {
    EXPECT_EQ(CSceneSidouSetumei::FaceSetOf(3), 33);
    EXPECT_EQ(CSceneSidouSetumei::FaceSetOf(0), 27);
    // A number past the end gives the last entry's face set instead of reading beyond the table.
    EXPECT_EQ(CSceneSidouSetumei::FaceSetOf(9), 33) << "kept to the table";
    // rfind with position 0 looks at the start of the text only, so this tests how the text
    // begins.
    EXPECT_EQ(std::string(CSceneSidouSetumei::TextOf(3)).rfind("実践指導は", 0), 0u);
    Start();
    Open(SCENE_SIDOUSETUMEI, {3});
    ASSERT_NE(Scene<CSceneSidouSetumei>(), nullptr);
    EXPECT_EQ(Scene<CSceneSidouSetumei>()->GetNumber(), 3);
    // Held for three frames, so the key is surely seen, and released before the click so that the
    // click alone can end the screen.
    platform::fake_keyboard::SetKey(0x0D, true);  // Enter
    Frames(3);
    platform::fake_keyboard::SetKey(0x0D, false);
    EXPECT_EQ(SceneNo(), SCENE_SIDOUSETUMEI);
    ClickAt(300, 300);
    EXPECT_NE(SceneNo(), SCENE_SIDOUSETUMEI);
}

}  // namespace
