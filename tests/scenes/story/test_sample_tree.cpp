// The sample tree written by the build holds every picture the title, the dialogs, the menu
// background and the ranking screens ask for, at the sizes their layouts need.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/file.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "graphics/plane_loader.h"

namespace {

class SampleTree : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CFile::GetStartupDirectory();
        const std::string root = std::string(NUPIRA_BINARY_DIR) + "/sample/";
        if (!std::filesystem::exists(root + "kelo/interface/cfg/title.txt")) GTEST_SKIP() << "no sample tree built";
        CFile::SetStartupDirectory(root);
    }
    void TearDown() override { CFile::SetStartupDirectory(saved_); }
    // Width * 10000 + height of picture i of a set, 0 when it does not load.
    static int Size(CPlaneLoader& set, int i) {
        CDIB32* p = set.GetPlane(i);
        int w = 0, h = 0;
        if (!p || !p->IsLoaded() || p->GetSize(&w, &h) != 0) return 0;
        return w * 10000 + h;
    }
    std::string saved_;
};

TEST_F(SampleTree, EveryInterfaceSetHasAList) {
    for (int i = 0; i < CApp::kConfigSets; ++i) {
        CPlaneLoader set;
        EXPECT_EQ(set.Set(CApp::GetConfigPath(i)), 0) << CApp::GetConfigPath(i);
    }
}

TEST_F(SampleTree, TitlePictures) {
    CPlaneLoader title;
    ASSERT_EQ(title.Set(CApp::GetConfigPath(35)), 0);
    ASSERT_EQ(title.GetCount(), 14);
    for (int v = 0; v < 2; ++v) {
        EXPECT_EQ(Size(title, 9 * v), 6400480);
        EXPECT_EQ(Size(title, 9 * v + 1), 1390480);
        EXPECT_EQ(Size(title, 9 * v + 2), 1610480);
        EXPECT_EQ(Size(title, 9 * v + 3), 1610480);
        EXPECT_EQ(Size(title, 9 * v + 4), 1790480);
    }
    for (int i : {5, 6, 8}) EXPECT_NE(Size(title, i), 0) << i;
    EXPECT_GE(Size(title, 7) / 10000, 520);
    EXPECT_TRUE(title.GetPlane(7)->HasAlpha());
    EXPECT_TRUE(title.GetPlane(6)->HasAlpha());
}

TEST_F(SampleTree, DialogPictures) {
    CPlaneLoader kakunin, common, kansen;
    ASSERT_EQ(kakunin.Set(CApp::GetConfigPath(11)), 0);
    ASSERT_EQ(common.Set(CApp::GetConfigPath(4)), 0);
    ASSERT_EQ(kansen.Set(CApp::GetConfigPath(12)), 0);
    for (int q : {1, 2, 3, 5}) EXPECT_EQ(Size(kakunin, q), 2000150) << q;
    EXPECT_EQ(Size(common, 19), 640032);
    for (int i = 23; i <= 28; ++i) EXPECT_EQ(Size(common, i), 640032) << i;
    EXPECT_EQ(Size(kansen, 19), 2880160);
    for (int i = 20; i <= 23; ++i) EXPECT_EQ(Size(kansen, i), 1120036) << i;
}

TEST_F(SampleTree, MenuBackgroundAndCursors) {
    CBGChanger bg;
    ASSERT_GE(bg.GetPictures().GetCount(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Size(bg.GetPictures(), i), 800080) << i;
    EXPECT_TRUE(bg.IsMaskUsable(0));
    EXPECT_TRUE(bg.IsMaskUsable(1));
    for (const char* cursor : {"kelo/interface/SENTAKU/pea.bmp", "kelo/interface/common/ic.bmp"}) {
        CDIB32 p;
        EXPECT_EQ(p.Load(cursor, false), 0) << cursor;
    }
}

TEST_F(SampleTree, RankingPicturesFitTheirPlaces) {
    CPlaneLoader jyun, nittei, koumoku;
    ASSERT_EQ(jyun.Set(CApp::GetConfigPath(9)), 0);
    ASSERT_EQ(nittei.Set(CApp::GetConfigPath(20)), 0);
    ASSERT_EQ(koumoku.Set(CApp::GetConfigPath(16)), 0);
    // The rows: keyed (drawn onto, shown through the key), within their grid cells, with room
    // for the face (110 x 112 at (8, 8)) and the mark beside the rank.
    const struct {
        int row, cell_w, cell_h, mark_x, mark_y;
    } rows[] = {{10, 208, 152, 128, 88}, {11, 320, 160, 240, 104}};
    for (const auto& r : rows) {
        const int size = Size(jyun, r.row), w = size / 10000, h = size % 10000;
        EXPECT_FALSE(jyun.GetPlane(r.row)->HasAlpha()) << r.row;
        EXPECT_TRUE(w <= r.cell_w && h <= r.cell_h && w >= 118 && h >= 120) << r.row << ": " << w << " x " << h;
        for (int mark : {8, 9}) {
            const int m = Size(jyun, mark);
            EXPECT_TRUE(m && r.mark_x + m / 10000 <= w && r.mark_y + m % 10000 <= h) << r.row << ", mark " << mark;
        }
    }
    // The schedule: a heading within the 64 rows above its first day, each day within 48 rows.
    for (int i = 0; i < 24; ++i) {
        const int size = Size(nittei, i);
        EXPECT_TRUE(size && size % 10000 <= (i < 4 ? 64 : 48) && 240 + size / 10000 <= 640) << i;
    }
    // The single heading in the grid's free cell, the pair heading between the rows.
    EXPECT_TRUE(Size(koumoku, 19) / 10000 <= 208 && Size(koumoku, 19) % 10000 <= 152);
    EXPECT_TRUE(Size(koumoku, 20) / 10000 <= 208 && 192 + Size(koumoku, 20) % 10000 <= 320);
    EXPECT_NE(Size(koumoku, 23), 0);
}

}  // namespace
