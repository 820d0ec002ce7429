// The sample tree written by the build holds every picture the title, the dialogs and the menu
// background ask for, at the sizes their layouts need.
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

}  // namespace
