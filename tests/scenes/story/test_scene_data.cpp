// The data slot list: which slots each mode takes, the overwrite question, the page memory and
// the digits of a row.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_flag.h"
#include "game/replay_data.h"
#include "scenes/story/scene_data.h"
#include "tests/scenes/story/system_harness.h"

namespace {

using Blit = CSceneData::Blit;

// A row's place and its number are separate inputs: the second argument gives y = 160 + 56 * 4 =
// 384, while the number shown comes from the slot itself.
TEST(DataRows, TheLastSlotOfAReplayShowsItsNumberAndDateOnly) {
    CSceneData::Slot s;
    s.used = true;
    s.number = 20;
    s.kind = 1;
    s.year = 2026;
    s.month = 7;
    s.day = 25;
    s.value = 55;
    const int y = 160 + 56 * 4;
    // A digit d is drawn as picture 37 + d, so number 20 becomes 39, 37 and year 2026 becomes 39,
    // 37, 39, 43. Pictures 51, 49, 52 and 50 follow the number, year, month and day. The value 55
    // adds no picture because kind is 1.
    const std::vector<Blit> want = {
        {39, 72, y},  {37, 96, y},  {51, 120, y}, {39, 160, y}, {37, 184, y}, {39, 208, y}, {43, 232, y},
        {49, 256, y}, {37, 280, y}, {44, 304, y}, {52, 328, y}, {39, 352, y}, {42, 376, y}, {50, 400, y},
    };
    EXPECT_EQ(CSceneData::RowPictures(s, 4), want);
    // The other fields still hold their values here, so the empty list comes from the used flag
    // alone.
    s.used = false;
    EXPECT_TRUE(CSceneData::RowPictures(s, 4).empty());
}

// Values from a file are shown clamped: never a digit outside 0-9, never past the digits.
TEST(DataRows, SaveRowsShowTheCounterClampedToThreeDigits) {
    CSceneData::Slot s;
    s.used = true;
    s.number = 3;
    s.year = -5;
    s.month = 123;
    s.day = 9;
    s.value = 1234;
    // kind is left at its default, which selects the row with the counter at its end.
    const std::vector<Blit> row = CSceneData::RowPictures(s, 0);
    // The 14 pictures of a replay row, three counter digits and the two pictures behind them make
    // 19.
    ASSERT_EQ(row.size(), 19u);
    // Looks a picture up by x alone. The -1 for an empty place equals no expected picture, so a
    // missing digit fails the comparison.
    auto picture_at = [&](int x) {
        for (const Blit& b : row)
            if (b.x == x) return b.picture;
        return -1;
    };
    for (int x : {160, 184, 208, 232}) EXPECT_EQ(picture_at(x), 37) << x;  // year 0000
    EXPECT_EQ(picture_at(280), 46);                                        // month 99
    EXPECT_EQ(picture_at(304), 46);
    for (int x : {448, 472, 496}) EXPECT_EQ(picture_at(x), 46) << x;       // counter 999
    EXPECT_EQ(picture_at(520), 47);
    EXPECT_EQ(picture_at(544), 48);
    EXPECT_EQ(CSceneData::Digit(-7, 2, 0), 0);
    // 987654 does not fit four digits and is held at 9999, so this place reads 9; the -7 above is
    // held at 0 instead of giving a negative digit.
    EXPECT_EQ(CSceneData::Digit(987654, 4, 3), 9);
}

TEST(DataRows, WhichSlotsAModeTakes) {
    // The loop goes one step past both ends, so modes -1 and 5 must refuse used and empty slots
    // alike.
    for (int mode = -1; mode <= 5; ++mode) {
        const bool known = mode >= 0 && mode <= 4;
        EXPECT_EQ(CSceneData::CanTake(mode, true), known) << mode;
        // Modes 0 and 2 accept an empty slot, and they are the same two that ask before a used one
        // is replaced. Modes 1, 3 and 4 need a slot that already holds something.
        EXPECT_EQ(CSceneData::CanTake(mode, false), mode == 0 || mode == 2) << mode;
        EXPECT_EQ(CSceneData::AsksFirst(mode, true), mode == 0 || mode == 2) << mode;
        EXPECT_FALSE(CSceneData::AsksFirst(mode, false)) << mode;
    }
}

class DataList : public SystemFrames {
protected:
    void SetUp() override {
        SystemFrames::SetUp();
        PutSystemPictures();
    }
    CSceneData* Data() { return Current<CSceneData>(); }
    // Writes a real save whose play count 7 later appears as the slot's value. The ASSERT leaves
    // just this helper when it fails, not the calling test.
    void SaveGame(int slot) {
        CGameFlag f;
        f.SetSlot(slot);
        f.SetWord(CGameFlag::kPlayCountWord, 7);
        ASSERT_EQ(f.SaveSlot(), 0);
    }
    // row counts from the top of the shown page; it equals the slot index on page 0, where these
    // tests click.
    void ClickRow(int row) { ClickAt(100, 160 + 56 * row + 10); }
    // The yes / no dialog's buttons: yes at (236, 256), no at (340, 256).
    void Answer(bool yes) {
        // Both points lie 14 right of and 10 below a button's corner. The frames that follow let
        // the dialog close and the list receive the answer.
        ClickAt(yes ? 250 : 354, 266);
        Frames(20);
    }
};

TEST_F(DataList, LoadTakesOnlyAUsedSlotAfterFifteenFrames) {
    SaveGame(3);
    CallOverTitle(SCENE_DATA, 1);
    ASSERT_NE(Data(), nullptr);
    EXPECT_TRUE(Data()->GetSlot(3).used);
    EXPECT_EQ(Data()->GetSlot(3).value, 7);
    EXPECT_FALSE(Data()->GetSlot(0).used);
    ClickRow(0);
    // Twenty frames are more than the fifteen a choice needs, so a wrongly accepted empty slot
    // would have closed the list by now.
    Frames(20);
    ASSERT_EQ(SceneNo(), SCENE_DATA);
    EXPECT_FALSE(Data()->IsChosen());
    // The press takes the slot; its frame is the first of fifteen.
    ClickRow(3);
    ASSERT_TRUE(Data()->IsChosen());
    // The click accounts for two of the fifteen frames, so these twelve reach the fourteenth and
    // the single Frame below is the last.
    Frames(12);
    ASSERT_EQ(SceneNo(), SCENE_DATA);
    // Word 0 still holds the mode given at the call; the slot index replaces it when the list
    // closes.
    EXPECT_EQ(Words()[0], 1);
    Frame();
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(Words()[0], 3);
}

TEST_F(DataList, SavingOverAUsedSlotAsksQuestionTwoAndANoKeepsTheListOpen) {
    SaveGame(3);
    CallOverTitle(SCENE_DATA, 0);
    ClickRow(3);
    ASSERT_EQ(SceneNo(), SCENE_YESNO);
    // Word 0 now carries the question number for the dialog, not the list's mode.
    EXPECT_EQ(Words()[0], 2);
    Answer(false);
    ASSERT_EQ(SceneNo(), SCENE_DATA);
    EXPECT_FALSE(Data()->IsChosen());
    // After a no the list must stop waiting as well as drop the slot; the second click on the same
    // row shows that it accepts input again.
    EXPECT_FALSE(Data()->IsAwaiting());
    ClickRow(3);
    ASSERT_EQ(SceneNo(), SCENE_YESNO);
    Answer(true);
    ASSERT_EQ(SceneNo(), SCENE_DATA);
    EXPECT_TRUE(Data()->IsChosen());
    Frames(15);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(Words()[0], 3);
}

TEST_F(DataList, AnEmptySlotIsTakenWithoutAQuestionAndARightClickAnswersMinusOne) {
    CallOverTitle(SCENE_DATA, 2);
    // No save was made, so slot 1 is empty, and mode 2 takes it at once.
    ClickRow(1);
    EXPECT_TRUE(Data()->IsChosen());
    Frames(15);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(Words()[0], 1);

    CallOverTitle(SCENE_DATA, 3);
    Frames(2);
    RightClick();
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    // Slot 0 is a valid answer, so a cancel needs a value outside the slot range.
    EXPECT_EQ(Words()[0], -1);
}

TEST_F(DataList, ThePageWordIsClampedAndEachKindKeepsItsOwn) {
    CApp& app = Start();
    // Word 5 holds the page for mode 1 and word 6 the page for mode 3. Both get values outside the
    // pages 0 to 3 before a list opens.
    app.GetSystemFlag()->SetWord(5, 9);
    app.GetSystemFlag()->SetWord(6, -4);
    CallOverTitle(SCENE_DATA, 1);
    ASSERT_NE(Data(), nullptr);
    EXPECT_EQ(Data()->GetPage(), 3);
    ReturnToTitle();
    CallOverTitle(SCENE_DATA, 3);
    EXPECT_EQ(Data()->GetPage(), 0);
    int x = 0, y = 0;
    CSceneData::TabXY(2, x, y);
    ClickAt(x + 10, y + 10);
    EXPECT_EQ(Data()->GetPage(), 2);
    EXPECT_EQ(app.GetSystemFlag()->GetWord(6), 2);
    // Clamping changed the page shown, not the stored word: 9 was displayed as page 3 and stays 9,
    // and the tab click in the other list did not touch it.
    EXPECT_EQ(app.GetSystemFlag()->GetWord(5), 9);
}

TEST_F(DataList, AReplayRowShowsTheRecordedDate) {
    // The fixed clock makes the recorded date predictable. The recording object is given plain
    // pointers to the clock and both logs, so they are declared before it and outlive it.
    CFixedLocalClock clock(SLocalTime{2026, 7, 25, 10, 0});
    CArchiveStream log1, log2;
    log1.GetData() = {1, 2, 3};
    log2.GetData() = {4, 5};
    CReplayData r;
    r.SetClock(&clock);
    r.slot = 19;
    r.log1 = &log1;
    r.log2 = &log2;
    for (int k = 0; k < 4; ++k) {
        r.seats[k].used = 1;
        r.seats[k].name = "P";
        r.seats[k].chara = k == 0 ? 0 : 10 + k;
        r.seats[k].variant = 0;
    }
    ASSERT_EQ(r.SaveRecorded(), 0);
    CallOverTitle(SCENE_DATA, 3);
    const CSceneData::Slot& s = Data()->GetSlot(19);
    EXPECT_TRUE(s.used);
    EXPECT_EQ(s.number, 20);
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(s.year, 2026);
    EXPECT_EQ(s.month, 7);
    EXPECT_EQ(s.day, 25);
    // The neighbour stays empty, so index 19 was neither shifted nor confused with the displayed
    // number 20.
    EXPECT_FALSE(Data()->GetSlot(18).used);
}

}  // namespace
