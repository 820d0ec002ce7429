// The story's ending: the staff roll, the keep question, the cleared flags, the free-play unlocks
// with their epilogue, the hero name kept in the system data and the raised player's file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/chara_status.h"
#include "game/game_flag.h"
#include "game/scene_factory.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "game/tour_flag.h"
#include "scenes/story/admin_scn.h"
#include "scenes/story/admin_tour.h"
#include "scenes/story/scene_save.h"
#include "tests/scenes/story/coach_harness.h"

namespace {

// Drives the ending by returning its child scenes one after another with scripted words and
// checking which child comes next. A story put on a chosen last scenario enters STORY_ENDING,
// passes the staff roll and, where the scenario has a heroine, stops at the save question, whose
// answer decides whether her record becomes a raised player's file. A first clear then sets her
// flag, unlocks characters and plays an epilogue talk; a repeated clear goes to the title. Flags
// and records a test changes between EnterEnding and the answer still count.
class StoryEnding : public StoryFrames {
protected:
    // A story whose last scenario was `scenario` enters the ending; the staff roll runs.
    void EnterEnding(int scenario, int variant = 0, int name_code = 1) {
        Open(variant, name_code);
        // Must be set before the state change, as the heroine follows from it: 43 and 44 lead to
        // character 1, 301 to character 26, 999 to none.
        Admin()->GetSaveGame().SetWord(CGameFlag::kScenarioWord, scenario);
        ChildReturns({{PARAM_STATE, STORY_ENDING}});
        ASSERT_EQ(ChildNo(), SCENE_STAFF);
        ChildReturns({});
    }
    // Reads the unlock file as 4-byte words indexed by character number: character 26 sits at
    // offset 104 and needs 108 bytes. A file too short to hold the word counts as locked.
    int Unlock(int chara) {
        const std::string bytes = Bytes(CTourFlag::kFileName);
        return bytes.size() >= size_t(4 * (chara + 1)) ? WordAt(bytes, size_t(4 * chara)) : 0;
    }
    static std::string StatusFile(int chara) { return "common/data/ikusei/s" + std::to_string(chara) + ".dat"; }
};

TEST_F(StoryEnding, TheFirstTrueEndUnlocksKeepsAndPlaysTheEpilogue) {
    EnterEnding(43);
    EXPECT_EQ(Sys()->GetWord(CSystemFlag::kStoryFinishedWord), 1);
    ASSERT_EQ(ChildNo(), SCENE_SAVE);
    EXPECT_EQ(ChildWords()[SAVE_PARAM_MODE], 0);
    EXPECT_EQ(ChildWords()[SAVE_PARAM_CHARA], 1);
    EXPECT_EQ(ChildWords()[SAVE_PARAM_BACK_ALLOWED], 0);
    // The record is changed while the question is still open, so finding 77 and 12 in the file
    // below shows that the answer writes this record as it stands then.
    _tagCharaStatus* record = app_->GetCharaStatusManager()->GetStatus(1, 0);
    ASSERT_NE(record, nullptr);
    record->nPracticeCount = 77;
    record->anPlayData[3] = 12;
    ChildReturns({{SAVE_PARAM_CHOICE, 0}});
    EXPECT_EQ(Sys()->GetWord(200), 1);
    // The heroine herself is unlocked along with two more characters; 20 stands for those left
    // locked.
    for (int c : {1, 6, 12}) EXPECT_EQ(Unlock(c), 1) << c;
    EXPECT_EQ(Unlock(20), 0);
    EXPECT_EQ(Sys()->GetLastHeroName(), "Taro");
    EXPECT_EQ(Sys()->GetWord(CSystemFlag::kHeroNameCodeWord), 1);
    // The kept heroine: her record in the save game, as her raised player's file.
    const std::string file = Bytes(StatusFile(1));
    _tagCharaStatus kept;
    ASSERT_EQ(chara_status::ParseStatusFile(reinterpret_cast<const uint8_t*>(file.data()), file.size(), 1, 0, kept),
              chara_status::kParseOk);
    EXPECT_EQ(kept.nChara, 1);
    EXPECT_EQ(kept.nPracticeCount, 77);
    EXPECT_EQ(kept.anPlayData[3], 12);
    ASSERT_EQ(ChildNo(), SCENE_TALK);
    EXPECT_EQ(Admin()->GetScenario(), 7260);
    ChildReturns({});
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    // Free play afterwards offers the unlocked characters.
    app_->GetSceneControl()->JumpScene(SCENE_ADMINTOUR);
    Frame();
    auto* free_play = dynamic_cast<CSceneAdminTour*>(app_->GetSceneControl()->GetScene().Get());
    ASSERT_NE(free_play, nullptr);
    for (int c : {1, 6, 12}) EXPECT_TRUE(free_play->GetTourFlag()->IsUnlocked(c)) << c;
}

struct UnlockCase {
    int cleared;  // heroines cleared before
    int name_code;
    int epilogue;
};

// Printed by its figures, so that test names stay short and stable.
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.cleared << "_code" << c.name_code; }

// With name code 1 the epilogue is 7260 plus the cleared count. Code 4 has talks of its own for
// counts 0, 2, 4, 5 and 7 (7270 to 7274 in that order) and shares code 1's for 1, 3 and 6. After
// five clears it is therefore 7265 or 7273.
const UnlockCase kUnlocks[] = {
    {0, 1, 7260}, {0, 4, 7270}, {1, 1, 7261}, {1, 4, 7261}, {2, 1, 7262}, {2, 4, 7271}, {3, 1, 7263}, {3, 4, 7263},
    {4, 1, 7264}, {4, 4, 7272}, {5, 1, 7265}, {5, 4, 7273}, {6, 1, 7266}, {6, 4, 7266}, {7, 1, 7267}, {7, 4, 7274},
};

class StoryEndingUnlocks : public StoryEnding, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(StoryEndingUnlocks, TheRowOfTheClearedCount) {
    const UnlockCase& c = GetParam();
    // Heroine 26 (flag 207) after the first n others; she is not kept.
    Put(StatusFile(26), "old");
    EnterEnding(301, 1, c.name_code);
    // Set after the staff roll but before the answer, which is when the count matters. At most
    // seven flags are set, 200 to 206, so 207 stays clear and this remains a first clear for
    // heroine 26.
    for (int i = 0; i < c.cleared; ++i) Sys()->SetWord(200 + i, 1);
    ChildReturns({{SAVE_PARAM_CHOICE, 1}});
    EXPECT_EQ(Sys()->GetWord(207), 1);
    EXPECT_EQ(Unlock(26), 1);
    // Walks all rows, not just the expected one: with three cleared, row 3 must be unlocked and
    // the others must still read 0.
    for (int r = 0; r < CTourFlag::kUnlockPairs; ++r)
        for (int chara : CTourFlag::kUnlockList[r]) EXPECT_EQ(Unlock(chara), r == c.cleared ? 1 : 0) << chara;
    ASSERT_EQ(ChildNo(), SCENE_TALK);
    EXPECT_EQ(Admin()->GetScenario(), c.epilogue);
    EXPECT_EQ(Bytes(StatusFile(26)), "old");
}

INSTANTIATE_TEST_SUITE_P(Rows, StoryEndingUnlocks, ::testing::ValuesIn(kUnlocks),
                         [](const ::testing::TestParamInfo<UnlockCase>& i) {
                             // Gives names such as Cleared5Code4; gtest requires them to be unique
                             // within the suite and free of spaces and punctuation.
                             return "Cleared" + std::to_string(i.param.cleared) + "Code" + std::to_string(i.param.name_code);
                         });

TEST_F(StoryEnding, ASecondClearUnlocksNothingAndGoesToTheTitle) {
    EnterEnding(114);
    // Her own flag is already set when the question is answered, so neither an epilogue nor an
    // unlock file may follow.
    Sys()->SetWord(202, 1);
    ChildReturns({{SAVE_PARAM_CHOICE, 1}});
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_FALSE(Exists(CTourFlag::kFileName));
}

TEST_F(StoryEnding, AScenarioWithoutHeroineGoesToTheTitleUntouched) {
    EnterEnding(999);
    // No save question comes in between: the end of the staff roll leads straight to the title.
    // The finished word and the hero name are still written.
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_FALSE(Exists(CTourFlag::kFileName));
    for (int w = 180; w < 208; ++w) EXPECT_EQ(Sys()->GetWord(w), 0) << w;
    EXPECT_EQ(Sys()->GetWord(CSystemFlag::kStoryFinishedWord), 1);
    EXPECT_EQ(Sys()->GetLastHeroName(), "Taro");
}

struct NoKeepCase {
    const char* name;
    bool real_screen;  // the save screen itself, without its comment file
    // Unused when real_screen is set, since that screen is not given an answer.
    int choice;
    int back;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const NoKeepCase& c, std::ostream* os) { *os << c.name; }

const NoKeepCase kNoKeeps[] = {
    {"CommentFileMissing", true, 0, 0},
    {"BackWithoutAnAnswer", false, 0, PARAM_CANCEL},
    {"AnswerNo", false, 1, 0},
};

class StoryEndingNoKeep : public StoryEnding, public ::testing::WithParamInterface<NoKeepCase> {};

TEST_P(StoryEndingNoKeep, TheRaisedPlayerIsNotWrittenOver) {
    const NoKeepCase& c = GetParam();
    Put(StatusFile(1), "raised");
    Open();
    // Has to be in place before the staff roll returns, because the save question is opened right
    // after it.
    if (c.real_screen) CMySceneFactory::SetCreator(SCENE_SAVE, [](int) -> CBaseScene* { return new CSceneSave; });
    Admin()->GetSaveGame().SetWord(CGameFlag::kScenarioWord, 44);
    ChildReturns({{PARAM_STATE, STORY_ENDING}});
    ChildReturns({});
    // The real screen ends by itself here. In the back case the choice word is 0, which alone
    // would mean keep, so PARAM_BACK has to override it.
    if (!c.real_screen) ChildReturns({{SAVE_PARAM_CHOICE, c.choice}, {PARAM_BACK, c.back}});
    // The unlocks and the epilogue still come.
    ASSERT_EQ(ChildNo(), SCENE_TALK);
    EXPECT_EQ(Admin()->GetScenario(), 7260);
    EXPECT_EQ(Unlock(1), 1);
    EXPECT_EQ(Bytes(StatusFile(1)), "raised");
}

INSTANTIATE_TEST_SUITE_P(Answers, StoryEndingNoKeep, ::testing::ValuesIn(kNoKeeps),
                         [](const ::testing::TestParamInfo<NoKeepCase>& i) { return std::string(i.param.name); });

}  // namespace
