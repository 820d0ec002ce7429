// Name entry: the character panel and its hit test, the name codes by the built-in names and
// the word lists, and a name typed by mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/chara_manager.h"
#include "platform/charset.h"
#include "scenes/story/scene_name.h"
#include "tests/scenes/story/app_harness.h"

namespace {

using Name = CSceneName::Name;

// A name of the characters of `sjis`, with the reading `reading` (blank where it is shorter).
Name MakeName(const std::string& sjis, const std::string& reading = "") {
    Name n;
    for (size_t i = 0; i + 1 < sjis.size() && n.length < CSceneName::kMaxLength; i += 2) {
        n.chars[n.length] = sjis.substr(i, 2);
        if (i + 1 < reading.size()) n.reading[n.length] = reading.substr(i, 2);
        ++n.length;
    }
    return n;
}

// A name picked cell by cell: {row, column} pairs.
Name Picked(const std::vector<std::pair<int, int>>& cells) {
    Name n;
    for (auto [row, column] : cells) EXPECT_TRUE(CSceneName::Pick(n, row, column)) << row << "," << column;
    return n;
}

class NameLists : public AppTree {
protected:
    void PutLists() {
        // ななし, and さき with one byte more (a line counts its bytes by two).
        Put("kelo/cfg/map/mask.dat", "\x82\xC8\x82\xC8\x82\xB5\r\n\x82\xB3\x82\xAB \r\n");
        // ぴんふ, ろん + blank, then an empty line: かえで is not read.
        Put("kelo/cfg/map/strange.dat",
            "\x82\xD2\x82\xF1\x82\xD3\r\n\x82\xEB\x82\xF1\x81\x40\r\n\r\n\x82\xA9\x82\xA6\x82\xC5\r\n");
        Put("kelo/cfg/map/x.dat", "\x82\xCE\x82\xA9\r\n");  // ばか
    }
};

TEST_F(NameLists, ClassifiesByTheBuiltInNamesLatinLettersAndTheLists) {
    PutLists();
    struct Row {
        const char* what;
        Name name;
        int code;
    } rows[] = {
        {"default name", MakeName(CCharaManager::kDefaultHeroName), 1},
        {"default name and one more", MakeName(std::string(CCharaManager::kDefaultHeroName) + "\x83\x41"), 2},
        {"special name", Picked({{21, 2}, {31, 1}, {25, 0}}), 4},  // ヌピラ
        {"ＡＢＣ", Picked({{38, 0}, {38, 1}, {38, 2}}), 7},
        {"ａｂ and a digit", Picked({{34, 0}, {34, 1}, {42, 0}}), 2},
        {"ナナシ by its reading in mask.dat", Picked({{21, 0}, {21, 0}, {19, 1}}), 3},
        {"サキ by a line of one byte more", Picked({{19, 0}, {18, 1}}), 3},
        {"ピンフ in strange.dat", Picked({{31, 1}, {26, 4}, {22, 2}}), 5},
        {"ロンＡ, kana and Latin", Picked({{25, 4}, {26, 4}, {38, 0}}), 5},
        {"バカ in x.dat", Picked({{30, 0}, {18, 0}}), 6},
        {"カエデ after the empty line", Picked({{18, 0}, {17, 3}, {29, 3}}), 2},
    };
    for (const Row& r : rows) EXPECT_EQ(CSceneName::ClassifyName(r.name), r.code) << r.what;
}

TEST_F(NameLists, WithoutTheListsEveryOtherNameIsOrdinary) {
    EXPECT_EQ(CSceneName::ClassifyName(Picked({{30, 0}, {18, 0}})), 2);
    EXPECT_EQ(CSceneName::CheckNameList(Picked({{30, 0}, {18, 0}})), 0);
    EXPECT_EQ(CSceneName::ClassifyName(Picked({{38, 0}})), 7);
}

TEST_F(NameLists, DeleteTakesTheReadingWithItsCharacter) {
    PutLists();
    // ば, か, delete, then ！ (a symbol keeps whatever reading its place holds).
    Name n = Picked({{13, 0}, {1, 0}});
    EXPECT_EQ(n.reading[1], "\x82\xA9");
    ASSERT_TRUE(CSceneName::DeleteLast(n));
    EXPECT_EQ(n.chars[1], CSceneName::kBlank);
    EXPECT_EQ(n.reading[1], CSceneName::kBlank);
    ASSERT_TRUE(CSceneName::Pick(n, 44, 0));
    EXPECT_EQ(n.Text(), "\x82\xCE\x81\x49");
    // Not the stale "ばか" of x.dat.
    EXPECT_EQ(CSceneName::ClassifyName(n), 2);
    Name empty;
    EXPECT_FALSE(CSceneName::DeleteLast(empty));
}

TEST(NamePanel, HitTestsTheCellsOfEachSet) {
    struct Row {
        int set, x, y;
        bool hit;
        int row, column;
        const char* utf8;
    } rows[] = {
        {0, 361, 17, true, 0, 0, "あ"},
        {0, 469, 235, true, 9, 4, "ん"},
        {0, 383, 171, true, 7, 1, "　"},  // blank cells are picked too
        {0, 493, 17, true, 10, 0, "が"},
        {0, 601, 169, true, 16, 4, "ー"},
        {0, 493, 190, false, 0, 0, ""},    // below the second column
        {0, 480, 100, false, 0, 0, ""},    // between the columns
        {1, 361, 17, true, 17, 0, "ア"},
        {1, 515, 50, true, 28, 1, "ジ"},
        {2, 361, 17, true, 34, 0, "ａ"},
        {2, 557, 169, true, 40, 8, "　"},
        {2, 361, 90, false, 0, 0, ""},     // the empty row 37
        {2, 580, 17, false, 0, 0, ""},     // right of the letters
        {2, 579, 213, true, 42, 9, "０"},
        {2, 601, 301, true, 46, 10, "　"},
        {2, 361, 320, false, 0, 0, ""},
        {3, 361, 17, false, 0, 0, ""},
    };
    for (const Row& r : rows) {
        int row = -1, column = -1;
        const bool hit = CSceneName::HitCell(r.set, r.x, r.y, &row, &column);
        EXPECT_EQ(hit, r.hit) << r.set << " " << r.x << "," << r.y;
        if (!hit || !r.hit) continue;
        EXPECT_EQ(row, r.row) << r.x << "," << r.y;
        EXPECT_EQ(column, r.column) << r.x << "," << r.y;
        Name n;
        ASSERT_TRUE(CSceneName::Pick(n, row, column));
        EXPECT_EQ(platform::SjisToUtf8(n.chars[0]), r.utf8);
    }
}

TEST(NamePanel, TheRowsHoldTheCodePage932Bytes) {
    // Public CP932 values: Ａ 82 60, Ｚ 82 79, ａ 82 81, ｚ 82 9A.
    EXPECT_EQ(std::string(CSceneName::GetRow(38)).substr(0, 2), "\x82\x60");
    EXPECT_EQ(std::string(CSceneName::GetRow(40)).substr(14, 2), "\x82\x79");
    EXPECT_EQ(std::string(CSceneName::GetRow(34)).substr(0, 2), "\x82\x81");
    EXPECT_EQ(std::string(CSceneName::GetRow(36)).substr(14, 2), "\x82\x9A");
    EXPECT_STREQ(CSceneName::kCross, "\x81\x7E");
    EXPECT_STREQ(CSceneName::kBlank, "\x81\x40");
    EXPECT_EQ(platform::SjisToUtf8(CSceneName::GetRow(46)), "＊：；＋？＞＜＿。、　");
    EXPECT_EQ(platform::SjisToUtf8(CSceneName::GetRow(33)), "ャュョッー");
    EXPECT_STREQ(CSceneName::GetRow(47), "");
}

TEST(NamePanel, AFullNameTakesNoMore) {
    Name n = Picked({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    EXPECT_FALSE(CSceneName::Pick(n, 1, 0));
    EXPECT_EQ(n.length, 5);
}

// The scene driven by the mouse.
class NameEntry : public AppFrames {
protected:
    void SetUp() override {
        AppFrames::SetUp();
        // "name": six buttons of three looks (0-17), shadow 18, frame 19, cursor 20.
        PutPicture("pic/button.bmp", 160, 40, 0x3050A0);
        PutPicture("pic/cursor.bmp", 22, 22, 0xFFFFFF);
        std::vector<std::string> names(21, "pic/button.bmp");
        names[20] = "pic/cursor.bmp";
        PutList("kelo/interface/cfg/name.txt", names);
    }
    CSceneName* Open() {
        Start();
        Frames(2);
        app_->GetSceneControl()->CallSceneFast(SCENE_NAME);
        Frame();
        Frames(2);
        return dynamic_cast<CSceneName*>(app_->GetSceneControl()->GetScene().Get());
    }
    void ClickAt(int x, int y, int after = 1) {
        MouseTo(x, y);
        Frames(2);
        Click();
        Frames(after);
    }
    // The centre of a cell of the panel (column of the grid, row of the grid).
    void ClickCell(int grid_column, int grid_row) { ClickAt(360 + 22 * grid_column + 11, 16 + 22 * grid_row + 11); }
    void Command(int i, int after) {
        const int xs[6] = {32, 32, 224, 224, 408, 408}, ys[6] = {340, 396, 340, 396, 340, 396};
        ClickAt(xs[i] + 20, ys[i] + 20, after);
    }
};

TEST_F(NameEntry, AcceptingTheDefaultNameGivesCodeOne) {
    CSceneName* scene = Open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetName().Text(), CCharaManager::kDefaultHeroName);
    Command(CSceneName::kEnd, 1);
    EXPECT_TRUE(scene->IsAccepted());
    Frames(40);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(app_->GetSystemFlag()->hero_name, CCharaManager::kDefaultHeroName);
    EXPECT_EQ(app_->GetSystemFlag()->name_code, 1);
    EXPECT_EQ(app_->GetCharaManager()->GetNameCode(), 1);
}

TEST_F(NameEntry, TakesANameByMouseWhereADeletedKanaLeavesNoReading) {
    Put("kelo/cfg/map/x.dat", "\x82\xCE\x82\xA9\r\n");  // ばか
    CSceneName* scene = Open();
    ASSERT_NE(scene, nullptr);
    Command(CSceneName::kClearAll, 8);
    EXPECT_EQ(scene->GetName().length, 0);
    // With nothing typed, clear all and end do nothing.
    Command(CSceneName::kClearAll, 1);
    EXPECT_FALSE(scene->IsBusy());
    ClickCell(6, 3);  // ば
    ClickCell(0, 1);  // か
    EXPECT_EQ(scene->GetName().Text(), "\x82\xCE\x82\xA9");
    Command(CSceneName::kDelete, 8);
    Command(CSceneName::kLatin, 1);
    EXPECT_EQ(scene->GetCharSet(), 2);
    ClickCell(0, 10);  // ！
    EXPECT_EQ(scene->GetName().Text(), "\x82\xCE\x81\x49");
    Command(CSceneName::kEnd, 1);
    EXPECT_EQ(scene->GetCode(), 2);
    Frames(40);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(app_->GetSystemFlag()->hero_name, "\x82\xCE\x81\x49");
    EXPECT_EQ(app_->GetSystemFlag()->name_code, 2);
}

TEST_F(NameEntry, ANameInTheCrossListKeepsOnlyItsFirstCharacter) {
    Put("kelo/cfg/map/x.dat", "\x82\xCE\x82\xA9\r\n");  // ばか
    CSceneName* scene = Open();
    ASSERT_NE(scene, nullptr);
    Command(CSceneName::kClearAll, 8);
    Command(CSceneName::kKatakana, 1);
    ClickCell(6, 3);  // バ
    ClickCell(0, 1);  // カ
    Command(CSceneName::kEnd, 40);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(app_->GetSystemFlag()->hero_name, "\x83\x6F\x81\x7E");
    EXPECT_EQ(app_->GetSystemFlag()->name_code, 6);
}

}  // namespace
