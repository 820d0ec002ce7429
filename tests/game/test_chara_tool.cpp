// gamedata's character commands on the sample tree and on damaged status files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/chara_status.h"
#include "mahjong/play_data.h"
#include "tests/frame/startup_tree.h"
#include "tests/tools/tool_run.h"

namespace {

class CharaTool : public StartupTree {
protected:
    void SetUp() override {
        StartupTree::SetUp();
        tool_ = std::string(NUPIRA_BINARY_DIR) + "/tools/gamedata";
        ASSERT_TRUE(std::filesystem::exists(tool_)) << "build the gamedata tool first";
    }
    // Runs the tool in the scratch tree.
    ToolRun Tool(const std::string& args) { return RunBuiltTool("gamedata", args, root_); }
    std::string tool_;
};

TEST_F(CharaTool, ListsTheSampleCastWithWhereEachIsEnabled) {
    const std::string sample = std::string(NUPIRA_BINARY_DIR) + "/sample";
    ASSERT_TRUE(std::filesystem::exists(sample + "/chara/001/id.csv")) << "build the sample tree first";
    const ToolRun r = Tool("chara '" + sample + "'");
    ASSERT_EQ(r.rc, 0) << r.err;
    std::map<int, std::string> enabled;
    std::istringstream in(r.out);
    std::string line;
    while (std::getline(in, line)) {
        // id kind group face status skill mode0 mode1 mode2 name / title
        std::istringstream f(line);
        std::vector<std::string> t{std::istream_iterator<std::string>(f), {}};
        if (t.size() >= 9 && std::isdigit(uint8_t(t[0][0])) && std::isdigit(uint8_t(t[1][0]))) enabled[std::stoi(t[0])] = t[6] + " " + t[7] + " " + t[8];
    }
    // Raised characters in both stories (free play once unlocked); the rivals only in free play.
    for (int c : {0, 1, 2, 3, 4, 23, 24, 25, 26}) EXPECT_EQ(enabled[c], "y y -") << c;
    // The free-play cast, in free play once the start-up has unlocked it (the game ran in the tree).
    for (int c : {5, 6, 7, 8, 9, 11, 12, 13}) EXPECT_EQ(enabled[c].substr(0, 4), "y y ") << c;
    for (int c : {27, 29, 30, 31}) EXPECT_EQ(enabled[c], "- - y") << c;
    // The town parlour's regulars are tournament opponents only.
    for (int c : {41, 42, 43}) EXPECT_EQ(enabled[c], "- - -") << c;
    // The rule commentators are never offered.
    for (int c : {28, 33, 34, 35}) EXPECT_EQ(enabled[c], "- - -") << c;
    // The sparring partner of the coaching and event matches plays in every mode.
    EXPECT_EQ(enabled[32], "y y y");
    EXPECT_EQ(enabled.size(), 29u);
}

TEST_F(CharaTool, RefusesAFolderWithoutCharacters) {
    const ToolRun r = Tool("chara '" + root_ + "'");
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(Tool("chara '" + root_ + "missing'").rc, 1);
}

TEST_F(CharaTool, EveryTruncationOfAStatusFileIsRefused) {
    _tagCharaStatus rec;
    rec.Clear(5);
    rec.growth.nKnowledge = 4;
    rec.anPlayData[CPlayData::PD_GAMES] = 3;
    rec.anPlayData[CPlayData::PD_KYOKU] = 25;
    const std::string whole = chara_status::BuildStatusFile(rec);
    Put("whole.dat", whole);
    const ToolRun ok = Tool("status '" + root_ + "whole.dat'");
    ASSERT_EQ(ok.rc, 0) << ok.err;
    EXPECT_NE(ok.out.find("knowledge: level 4"), std::string::npos) << ok.out;
    // The games and kyoku counters where the engine counts them.
    EXPECT_NE(ok.out.find("games 3, kyoku 25,"), std::string::npos) << ok.out;

    std::string args = "status";
    for (size_t n = 0; n < whole.size(); ++n) {
        // Names relative to the tree keep the command line short.
        const std::string name = "c/" + std::to_string(n);
        Put(name, whole.substr(0, n));
        args += " " + name;
    }
    const ToolRun r = Tool(args);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), long(whole.size()));
    EXPECT_TRUE(r.out.empty()) << r.out.substr(0, 200);
}

TEST_F(CharaTool, SkillAndCompatOnTheSampleTree) {
    const std::string sample = std::string(NUPIRA_BINARY_DIR) + "/sample";
    const ToolRun s = Tool("skill '" + sample + "/chara/001/hinata.dat' --knowledge 9 --practice 4 --direction 0");
    ASSERT_EQ(s.rc, 0) << s.err;
    EXPECT_NE(s.out.find("strategies (3)"), std::string::npos) << s.out;
    EXPECT_EQ(Tool("skill '" + sample + "/chara/001/id.csv'").rc, 1);
    EXPECT_EQ(Tool("skill '" + sample + "/chara/001/hinata.dat' --knowledge 11").rc, 1);
    const ToolRun c = Tool("compat '" + sample + "' 30 28 --story 1");
    ASSERT_EQ(c.rc, 0) << c.err;
    EXPECT_NE(c.out.find(": 80"), std::string::npos) << c.out;
    EXPECT_EQ(Tool("compat '" + sample + "' 30 100").rc, 1);
    EXPECT_FALSE(std::filesystem::exists(sample + "/common/data/ikusei/madoka.dat"));
}

}  // namespace
