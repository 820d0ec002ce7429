// The scene tool: a scene started by itself in a copy of the sample tree, its frame written; a
// scene not built yet answers 3; bad arguments get one line and status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int rc = -1;
    std::string out, err;
};

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

platform::Picture Decode(const fs::path& p) {
    const std::string b = Bytes(p);
    platform::Picture pic;
    if (platform::DecodeBmp(b.data(), b.size(), pic) != 0) pic = platform::Picture{};
    return pic;
}

class SceneTool : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::random_device rd;
        tree_ = fs::path(NUPIRA_BINARY_DIR) / ("scene_tool_" + std::to_string(rd()));
        // The game writes back into its tree at the end: a copy keeps the shared sample as it is.
        fs::copy(fs::path(NUPIRA_BINARY_DIR) / "sample", tree_, fs::copy_options::recursive);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(tree_, ec);
    }
    // Runs gfx in `dir` through the shell, which reports a crash as a status above 128.
    static ToolRun Gfx(const std::string& args, const fs::path& dir = tree_) {
        const std::string tool = std::string(NUPIRA_BINARY_DIR) + "/tools/gfx";
        const fs::path out = tree_ / "out.txt", err = tree_ / "err.txt", rc = tree_ / "rc.txt";
        const std::string cmd = "cd '" + dir.string() + "' && '" + tool + "' " + args + " >'" + out.string() + "' 2>'" +
                                err.string() + "'; echo $? >'" + rc.string() + "'";
        ToolRun r;
        if (std::system(cmd.c_str()) == -1) return r;
        r.rc = std::atoi(Bytes(rc).c_str());
        r.out = Bytes(out);
        r.err = Bytes(err);
        return r;
    }
    static fs::path tree_;
};

fs::path SceneTool::tree_;

TEST_F(SceneTool, TheTableStartsByItselfAndItsFrameIsWritten) {
    const ToolRun r = Gfx("scene 37 table.bmp --frames 20");
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out.rfind("SCENE_MAJAN (CSceneMajan)\n", 0), 0u) << r.out;
    const platform::Picture shot = Decode(tree_ / "table.bmp");
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    // Bare felt above the left seat's face during the kyoku's intro: one of the table pictures.
    const auto at = [](const platform::Picture& p, int x, int y) { return p.pixels[size_t(y) * p.width + x] & 0xFFFFFF; };
    bool felt = false;
    for (const char* taku : {"taku01", "taku02", "taku03"}) {
        const platform::Picture t = Decode(tree_ / "kelo/interface/taku" / (std::string(taku) + ".bmp"));
        if (t.width == 640) felt = felt || (at(shot, 150, 100) == at(t, 150, 100) && at(shot, 320, 330) == at(t, 320, 330));
    }
    EXPECT_TRUE(felt);
}

TEST_F(SceneTool, ABuiltSceneIsNamedWithoutThePlaceholderMark) {
    const ToolRun r = Gfx("scene 24 story.bmp --frames 5");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out.rfind("SCENE_STAFF (CSceneStaff)\n", 0), 0u) << r.out;
    EXPECT_EQ(Decode(tree_ / "story.bmp").width, 640);
}

// Free play's entry, the table reading its seats' raised players and the game's end: files cut
// short stay as they are, and each is named to the player.
TEST_F(SceneTool, RaisedPlayersCutShortSurviveARunOfTheTable) {
    const fs::path raised = tree_ / "common/data/ikusei";
    fs::remove_all(raised);
    fs::create_directories(raised);
    ASSERT_EQ(Gfx("scene 37 first.bmp --frames 2").rc, 0);  // the seats' files, written as new
    std::vector<std::pair<fs::path, std::string>> cut;
    for (const auto& e : fs::directory_iterator(raised)) {
        const std::string whole = Bytes(e.path());
        ASSERT_EQ(whole.size(), 4876u) << e.path();
        std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << whole.substr(0, 4875);
        cut.emplace_back(e.path(), whole.substr(0, 4875));
    }
    ASSERT_GE(cut.size(), 3u);
    const ToolRun r = Gfx("scene 37 again.bmp --frames 5");
    EXPECT_EQ(r.rc, 0);
    for (const auto& [path, bytes] : cut) {
        EXPECT_EQ(Bytes(path), bytes) << path;
        EXPECT_NE(r.err.find(path.filename().string()), std::string::npos) << path << ": " << r.err;
    }
}

TEST_F(SceneTool, BadArgumentsGetOneLineAndStatusTwo) {
    for (const char* args : {"scene", "scene 37", "scene 12 x.bmp", "scene 53 x.bmp", "scene -1 x.bmp", "scene 3x x.bmp",
                             "scene 37 x.bmp --frames 0", "scene 37 x.bmp --frames", "scene 37 x.bmp --click 5,5",
                             "scene 37 x.bmp --click 640,5@1", "scene 37 x.bmp --click 5,5@60",
                             "scene 37 x.bmp --frames 10 --click 5,5@10", "scene 37 x.bmp --fast"}) {
        const ToolRun r = Gfx(args);
        EXPECT_EQ(r.rc, 2) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << args;
        EXPECT_FALSE(fs::exists(tree_ / "x.bmp")) << args;
    }
}

TEST_F(SceneTool, OutsideADataTreeItRefusesToStart) {
    const fs::path empty = tree_ / "empty";
    fs::create_directories(empty);
    const ToolRun r = Gfx("scene 0 x.bmp --frames 1", empty);
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("data tree"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(empty / "x.bmp"));
}

}  // namespace
