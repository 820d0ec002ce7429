// The sample tree holds what the save screen, the data slot list and the settings read: their
// comment files and every picture of their layouts, at sizes that fit the layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/file.h"
#include "game/app.h"
#include "graphics/plane_loader.h"
#include "scenes/story/scene_save.h"

namespace {

class SystemSample : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CFile::GetStartupDirectory();
        const std::string root = std::string(NUPIRA_BINARY_DIR) + "/sample/";
        if (!std::filesystem::exists(root + "kelo/interface/cfg/save.txt")) GTEST_SKIP() << "no sample tree built";
        CFile::SetStartupDirectory(root);
    }
    void TearDown() override { CFile::SetStartupDirectory(saved_); }
    // Width and height of picture i of interface set `index`; 0 x 0 when it does not load.
    static std::pair<int, int> Size(int index, int i) {
        CPlaneLoader set;
        if (set.Set(CApp::GetConfigPath(index)) != 0) return {0, 0};
        CDIB32* p = set.GetPlane(i);
        int w = 0, h = 0;
        if (!p || !p->IsLoaded() || p->GetSize(&w, &h) != 0) return {0, 0};
        return {w, h};
    }
    std::string saved_;
};

constexpr int kData = 5, kKazu = 13, kKoumoku = 16, kMenu = 17, kSave = 23, kSettei = 27;

TEST_F(SystemSample, CommentFilesHoldAnEntryForEveryCharacterOfTheirMode) {
    const size_t entries[CSceneSave::kModes] = {8, 2, 2};
    for (int mode = 0; mode < CSceneSave::kModes; ++mode) {
        CFile f;
        ASSERT_EQ(f.Read(CSceneSave::CommentFile(mode)), CFile::kReadOk) << mode;
        const auto e = CSceneSave::ParseComments(static_cast<const char*>(f.GetMemory()), f.GetSize());
        EXPECT_EQ(e.size(), entries[mode]) << mode;
        // Shift-JIS text: no UTF-8 lead bytes of three-byte characters.
        for (const std::string& s : e) EXPECT_EQ(s.find("\xE3\x81"), std::string::npos) << mode;
    }
}

TEST_F(SystemSample, SaveScreenPictures) {
    const auto frame = Size(kSave, 0);
    // Beside a 110-pixel face, the lines of 20-pixel glyphs from x 220 end before the scroll
    // buttons at x 540, and the view (height - 30) shows whole 23-pixel lines.
    const int width = frame.first - 110 - 53;
    EXPECT_LE(220 + 20 * (width / 20), 540);
    EXPECT_GE(width / 20, 12);
    EXPECT_EQ((frame.second - 30) % CSceneSave::kScrollStep, 0);
    for (int i = 2; i <= 9; ++i) EXPECT_NE(Size(kSave, i).first, 0) << i;
    for (int base : {112, 115, 118, 121})
        for (int look = 0; look < 3; ++look) EXPECT_EQ(Size(kMenu, base + look), Size(kMenu, 0)) << base + look;
    for (int caption : {1, 26}) EXPECT_NE(Size(kKoumoku, caption).first, 0) << caption;
}

TEST_F(SystemSample, DataSlotPictures) {
    EXPECT_EQ(Size(kData, 8), std::make_pair(544, 336));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Size(kData, i), std::make_pair(32, 28)) << i;
    // Digits 37-46 and units 47-52 fit the rows' 24-pixel cells.
    for (int i = 37; i <= 52; ++i) {
        const auto s = Size(kKazu, i);
        EXPECT_GT(s.first, 0) << i;
        EXPECT_LE(s.first, 24) << i;
        EXPECT_LE(s.second, 24) << i;
    }
    for (int caption : {11, 12, 29}) EXPECT_NE(Size(kKoumoku, caption).first, 0) << caption;
}

TEST_F(SystemSample, SettingsPictures) {
    for (int label : {0, 13, 23, 30, 43}) EXPECT_EQ(Size(kSettei, label), std::make_pair(176, 40)) << label;
    EXPECT_EQ(Size(kSettei, 44), std::make_pair(96, 40));
    for (int base : {1, 4, 7, 10, 14, 17, 20, 24, 27})
        for (int look = 0; look < 3; ++look) EXPECT_EQ(Size(kSettei, base + look), std::make_pair(96, 40)) << base + look;
    for (int base : {31, 34, 37, 40, 51})
        for (int look = 0; look < 3; ++look) EXPECT_EQ(Size(kSettei, base + look), std::make_pair(176, 40)) << base + look;
    EXPECT_NE(Size(kKoumoku, 13).first, 0);
    EXPECT_EQ(Size(4, 45).first, 640);
}

}  // namespace
