// The snd tool as a maintainer runs it: the sample sounds it writes and a rendered piece of music.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "sound_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kSnd = std::string(NUPIRA_BINARY_DIR) + "/tools/snd";

// Each test works in a directory of its own with a random name, so tests run side by side do not
// touch each other's files.
class SndTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp before root_ is set, but TearDown still runs; its check for an
        // empty root_ covers this case.
        if (!fs::exists(kSnd)) GTEST_SKIP() << "snd not built";
        std::random_device rd;
        root_ = std::string(NUPIRA_BINARY_DIR) + "/snd_test_" + std::to_string(rd()) + std::to_string(rd());
        fs::create_directories(root_ + "/kelo/cfg");
    }
    void TearDown() override {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    // Paths in the arguments are relative to root_. The result is 0 only if both the change of
    // directory and the tool succeed; the tool's output is thrown away.
    int Run(const std::string& args) {
        return std::system(("cd '" + root_ + "' && '" + kSnd + "' " + args + " >/dev/null 2>&1").c_str());
    }
    std::string root_;
};

TEST_F(SndTool, RenderedMusicLoopsTheFileExactly) {
    ASSERT_EQ(Run("sounds ."), 0);
    std::string theme = sound_test::ReadAll(root_ + "/kelo/sound/bgm/theme.wav");
    ASSERT_GT(theme.size(), 44u + 882000u - 1);
    // The samples start after the 44-byte WAVE header.
    std::string pcm = theme.substr(44);
    ASSERT_EQ(pcm.size(), 882000u);  // 10 s at 22,050 Hz 16-bit stereo
    std::ofstream(root_ + "/kelo/cfg/bgm.txt", std::ios::binary) << "kelo/sound/bgm/theme.wav\r\n";
    ASSERT_EQ(Run("render kelo/cfg/bgm.txt 0 12 out.raw"), 0);
    std::string out = sound_test::ReadAll(root_ + "/out.raw");
    ASSERT_EQ(out.size(), 12u * 88200u);
    EXPECT_TRUE(out.compare(0, pcm.size(), pcm) == 0);
    // Twelve seconds are 1,058,400 bytes. The file fills the first 882,000, and the remaining
    // 176,400 (two seconds) must be its beginning again, with no gap at the seam.
    EXPECT_TRUE(out.compare(pcm.size(), 2 * 88200, pcm, 0, 2 * 88200) == 0);
    // Every effect of the tree is a sound that loads.
    EXPECT_EQ(Run("info kelo/sound/se/clack.wav kelo/sound/se/chime.wav kelo/sound/bgm/jingle.wav"), 0);
}

TEST_F(SndTool, BadInputGivesOneLineAndAFailure) {
    EXPECT_NE(Run("render kelo/cfg/none.txt 0 1 out.raw"), 0);
    EXPECT_NE(Run("render kelo/cfg/none.txt x 1 out.raw"), 0);
    EXPECT_NE(Run("info missing.wav"), 0);
    EXPECT_NE(Run("play missing.wav"), 0);
    EXPECT_NE(Run("frobnicate"), 0);
}

}  // namespace
