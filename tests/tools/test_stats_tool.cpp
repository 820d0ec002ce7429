// gamedata stats: the statistics pages of a status file written here, to the last digit, and
// its refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/chara_status.h"
#include "mahjong/play_data.h"
#include "tests/frame/startup_tree.h"
#include "tests/tools/tool_run.h"

namespace {

// Runs the built gamedata program as a child process against files placed in the startup tree, so
// the tests see its exit status and printed text just as a shell would.
class StatsTool : public StartupTree {
protected:
    // The base set-up comes first because Tool uses root_ as its working directory. A failed
    // ASSERT here makes gtest skip the test body.
    void SetUp() override {
        StartupTree::SetUp();
        tool_ = std::string(NUPIRA_BINARY_DIR) + "/tools/gamedata";
        ASSERT_TRUE(std::filesystem::exists(tool_)) << "build the gamedata tool first";
    }
    // The status (a crash shows as one above 128) and what the tool printed, stdout then stderr.
    int Tool(const std::string& args, std::string& out) {
        const ToolRun r = RunBuiltTool("gamedata", args, root_);
        out = r.out + r.err;
        return r.rc;
    }
    std::string tool_;
};

// Expected figures follow from the counters: 23 / 5 games = 4.60, 29 / 100 = 0.29, and -123 * 100
// / 5 = -2460. Places 3 and 1 make four placings, so the shares are 75% and 25% and the mean place
// is (3 * 1 + 1 * 2) / 4 = 1.25, not a fifth of anything.
TEST_F(StatsTool, PrintsThePagesOfBothBlocks) {
    _tagCharaStatus r;
    r.nChara = 5;
    r.anPlayData[CPlayData::PD_GAMES] = 5;
    r.anPlayData[116] = 23;                       // deal-ins: 23 over 5 games
    for (int k : {48, 49}) r.anPlayData[k] = k == 48 ? 3 : 1;  // places 3, 1, 0, 0
    r.anPlayData[44] = -123;
    r.anPlayData[208 + 47] = 150;                 // dora
    r.anPairPlayData[CPlayData::PD_GAMES] = 100;
    r.anPairPlayData[116] = 29;
    Put("s5.dat", chara_status::BuildStatusFile(r));
    std::string out;
    ASSERT_EQ(Tool("stats s5.dat", out), 0) << out;
    EXPECT_NE(out.find("single play: 5 games"), std::string::npos) << out;
    EXPECT_NE(out.find("page  9 (2, 0): 0% 0% 0% 0% | 4.60"), std::string::npos) << out;
    EXPECT_NE(out.find("page  1 (0, 1): 75% 25% 0% 0% | 1.25"), std::string::npos) << out;
    EXPECT_NE(out.find("page  0 (0, 0): 0% 0% 0% 0% | -2460"), std::string::npos) << out;
    EXPECT_NE(out.find("page  9 (2, 0): 0% 0% 0% 0% | 0.29"), std::string::npos) << out;
    // The stored 150 is expected as 99, the printed count being capped.
    EXPECT_NE(out.find("won yaku 0: 0 0 0 0 0 0 0 0 0 0 99 0"), std::string::npos) << out;

    ASSERT_EQ(Tool("stats s5.dat --page 9", out), 0) << out;
    EXPECT_NE(out.find("4.60"), std::string::npos);
    EXPECT_EQ(out.find("page  1 "), std::string::npos);

    // A page or file that cannot be used answers 1; a command without its file argument answers 2.
    EXPECT_EQ(Tool("stats s5.dat --page 21", out), 1);
    Put("short.dat", "QOTAR01");
    EXPECT_EQ(Tool("stats short.dat", out), 1);
    EXPECT_EQ(Tool("stats missing.dat", out), 1);
    EXPECT_EQ(Tool("stats", out), 2);
}

}  // namespace
