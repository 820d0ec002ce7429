// The tournament standings: the round a parameter word shows, the marks of rises and falls, the
// pair rows read through the seat pairs (a damaged pair index shows the rank alone) and the
// clicks that finish the slide and leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_flag.h"
#include "game/scene_ids.h"
#include "scenes/story/scene_rank.h"
#include "tests/scenes/story/gallery_harness.h"

namespace {

// The tests write club and pair standings into a save of their own, open the ranking screen on it
// through the game's scene control, and read back its rows, marks and slide positions. Club and
// Pairs fill the save first. OpenTable then makes it the current flag, sets the parameter words
// and jumps to the scene. The round word is one above the round shown, so word 3 shows round 2,
// with marks measured against round 1.
constexpr int R = CSceneRank::kRisen, F = CSceneRank::kFallen, N = CSceneRank::kNoMark;

class Rank : public GalleryFrames {
protected:
    void SetUp() override {
        GalleryFrames::SetUp();
        PutPicture("pic/row.bmp", 200, 144, 0xE0E0D0);
        PutPicture("pic/mark.bmp", 48, 48, 0xC03030);
        // Entries 10 and 11 are the row pictures, so they get the large bitmap, while the other
        // ten share the small mark.
        std::vector<std::string> jyun(12, "pic/mark.bmp");
        jyun[10] = jyun[11] = "pic/row.bmp";
        PutList("kelo/interface/cfg/jyun.txt", jyun);
        CMySceneFactory::SetCreator(SCENE_RANK, [](int) -> CBaseScene* { return new CSceneRank; });
    }
    void TearDown() override {
        // The application was given the address of save_, a member of this fixture, so it has to
        // let go before the fixture is destroyed. The check covers a test that never started the
        // application.
        if (app_) app_->SetCurrentFlag(nullptr);
        GalleryFrames::TearDown();
    }
    CSceneRank* Table() { return SceneOf<CSceneRank>(); }
    // Positions count from 1 and the list from 0, so the list needs eight entries, best club
    // first.
    void Club(int round, const std::vector<int>& list) {
        for (int p = 1; p <= 8; ++p) save_.SetWord(CGameFlag::ClubStandingWord(round, p), list[size_t(p - 1)]);
    }
    // The entries are indexes of seat pairs, not characters. SetSeatPair says who is in each.
    void Pairs(int round, const std::vector<int>& list) {
        for (int p = 1; p <= 4; ++p) save_.SetBracket(list[size_t(p - 1)], round, p);
    }
    // Only the first call starts the application, so one test can open several rounds in turn. The
    // words are set before the jump, and the frame after it brings the new scene up.
    void OpenTable(int kind, int word1) {
        if (!app_) Start();
        app_->SetCurrentFlag(&save_);
        Words()[RANK_PARAM_KIND] = kind;
        Words()[RANK_PARAM_ROUND] = word1;
        app_->GetSceneControl()->JumpScene(SCENE_RANK);
        Frame();
        ASSERT_NE(Table(), nullptr);
    }
    std::vector<int> Members(int m) {
        std::vector<int> out;
        for (int k = 0; k < Table()->GetRowCount(); ++k) out.push_back(Table()->GetRow(k).members[m]);
        return out;
    }
    std::vector<int> Marks() {
        std::vector<int> out;
        for (int k = 0; k < Table()->GetRowCount(); ++k) out.push_back(Table()->GetRow(k).mark);
        return out;
    }
    void LeftClick() {
        Click();
        Frame();
    }

    CGameFlag save_;
};

TEST(RankMarks, RisenFallenEqualAndMissing) {
    const std::vector<int> prev = {10, 11, 12, 13};
    // Positions count from 1, and a value that is not in the list gets the last position: 99 among
    // four entries gives 4.
    const struct { int value, position; } found[] = {{10, 1}, {13, 4}, {99, 4}};
    for (const auto& f : found) EXPECT_EQ(CSceneRank::PositionOf(prev, f.value), f.position) << f.value;
    // The earlier position comes first. A smaller number is a better place, so going from 3 to 1
    // is a rise.
    EXPECT_EQ(CSceneRank::MovementMark(3, 1), R);
    EXPECT_EQ(CSceneRank::MovementMark(1, 3), F);
    EXPECT_EQ(CSceneRank::MovementMark(2, 2), N);
}

TEST_F(Rank, BeforeTheFirstDayTheClubListShowsWithoutMarks) {
    Club(0, {27, 28, 29, 1, 3, 4, 2, 0});
    OpenTable(RANK_SINGLE, 1);
    EXPECT_EQ(Table()->GetRound(), 0);
    EXPECT_EQ(Members(0), (std::vector<int>{27, 28, 29, 1, 3, 4, 2, 0}));
    EXPECT_EQ(Marks(), std::vector<int>(8, N));
}

TEST_F(Rank, SingleMarksCompareWithTheRoundBefore) {
    Club(1, {10, 11, 12, 13, 14, 15, 16, 17});
    Club(2, {11, 10, 12, 20, 14, 13, 16, 21});  // 20 and 21 were not in round 1: position 8
    OpenTable(RANK_SINGLE, 3);
    EXPECT_EQ(Table()->GetRound(), 2);
    EXPECT_EQ(Members(0), (std::vector<int>{11, 10, 12, 20, 14, 13, 16, 21}));
    // Club 11 goes from 2 to 1 and rises, while 10 goes from 1 to 2 and falls. Club 20 counts as 8
    // before and rises to 4; 21 also counts as 8 but stands at 8, so it gets no mark.
    EXPECT_EQ(Marks(), (std::vector<int>{R, F, N, R, N, F, N, N}));
}

TEST_F(Rank, PairRowsGoThroughTheSeatPairsAndMarkFromRoundFive) {
    const int members[4][2] = {{0, 1}, {27, 3}, {29, 2}, {30, 4}};
    for (int i = 0; i < 4; ++i) save_.SetSeatPair(i, members[i][0], members[i][1]);
    Pairs(4, {0, 1, 2, 3});
    Pairs(5, {2, 0, 1, 3});
    OpenTable(RANK_PAIR, 5);  // round 4: the first pair round, nothing to compare with
    EXPECT_EQ(Table()->GetRowCount(), 4);
    EXPECT_EQ(Members(0), (std::vector<int>{0, 27, 29, 30}));
    EXPECT_EQ(Members(1), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(Marks(), std::vector<int>(4, N));

    OpenTable(RANK_PAIR, 6);
    EXPECT_EQ(Members(0), (std::vector<int>{29, 0, 27, 30}));
    // Pair 2 climbs from place 3 to 1, pairs 0 and 1 each slip one place, and pair 3 stays fourth.
    EXPECT_EQ(Marks(), (std::vector<int>{R, F, F, N}));

    // Pair indexes outside 0-3 name no pair: the row keeps its rank without faces or mark.
    Pairs(6, {3, 7, -1, 0});
    OpenTable(RANK_PAIR, 7);
    EXPECT_EQ(Members(0), (std::vector<int>{30, -1, -1, 0}));
    // Index 7 is missing from round 5, and a missing value counts as last. Without the range check
    // it would show a rise from 4 to 2.
    EXPECT_EQ(Marks(), (std::vector<int>{R, N, N, F}));
}

TEST_F(Rank, RowsArriveOneByOneALeftClickFinishesAndASecondLeaves) {
    OpenTable(RANK_SINGLE, 1);
    // OpenTable has already run one frame, so these eight make nine steps and row 0 is still one
    // short.
    Frames(8);
    EXPECT_EQ(Table()->GetSlidingRow(), 0);
    Frame();  // the tenth step brings row 0 to its place
    EXPECT_EQ(Table()->GetSlidingRow(), 1);
    EXPECT_EQ(Table()->GetTransiter(0).GetCounterX()->Get(), 216);
    EXPECT_GT(Table()->GetTransiter(1).GetCounterX()->Get(), 424);
    // Row 7 has not started: it waits a full screen width, 640, to the right of its place at 424.
    EXPECT_EQ(Table()->GetTransiter(7).GetCounterX()->Get(), 424 + 640);

    LeftClick();
    ASSERT_NE(Table(), nullptr);
    EXPECT_TRUE(Table()->IsSkipping());
    // A sliding row equal to the row count means that no row is left to move.
    EXPECT_EQ(Table()->GetSlidingRow(), 8);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(Table()->GetTransiter(k).GetCounterX()->Get(), Table()->GetTransiter(k).GetCounterX()->end);
    LeftClick();
    EXPECT_EQ(Table(), nullptr);
}

TEST_F(Rank, ARightClickLeavesDuringTheSlide) {
    OpenTable(RANK_PAIR, 5);
    Frames(3);
    RightClick();
    EXPECT_EQ(Table(), nullptr);
}

TEST_F(Rank, AfterTheSlideOneLeftClickLeaves) {
    OpenTable(RANK_PAIR, 5);
    // Long enough for all four rows to arrive, so the click has no slide to finish and leaves at
    // once.
    Frames(40);
    EXPECT_EQ(Table()->GetSlidingRow(), 4);
    LeftClick();
    EXPECT_EQ(Table(), nullptr);
}

}  // namespace
