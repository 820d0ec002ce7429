// The scenario tool on the sample tree's scenario, driven as a maintainer runs it (headless).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both paths must be absolute, because each run first changes to another directory.
const std::string kTool = std::string(NUPIRA_BINARY_DIR) + "/tools/scenario";
const std::string kSample = std::string(NUPIRA_BINARY_DIR) + "/sample";
// Relative on purpose: it is looked up from the directory the tool runs in.
const char kScenario[] = "kelo/scn/scn0000901.html";

struct ToolRun {
    // The tool's exit status, or -1 if it did not exit by itself, for instance after a signal.
    int status;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, so a missing output fails in the caller's
// checks.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the tool through the shell in dir and collects both streams. The tag names the output
// files, so runs that may overlap need different tags.
ToolRun Tool(const std::string& args, const std::string& tag, const std::string& dir = kSample) {
    const fs::path out = fs::path(NUPIRA_BINARY_DIR) / ("scenario_tool_" + tag + ".out");
    const fs::path err = fs::path(NUPIRA_BINARY_DIR) / ("scenario_tool_" + tag + ".err");
    // Only the paths are quoted here. The arguments go in as they are, so a caller has to quote
    // its own. If the directory cannot be entered, the tool is not started and the status is not
    // 0.
    const std::string cmd = "cd '" + dir + "' && '" + kTool + "' " + args + " >'" + out.string() + "' 2>'" +
                            err.string() + "'";
    const int raw = std::system(cmd.c_str());
    // Both files are read here, before they are removed below. The raw value is a wait status and
    // has to be decoded first.
    ToolRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
    fs::remove(out);
    fs::remove(err);
    return r;
}

// Splits at LF only, so a CR stays at the end of its line. A final LF adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(ScenarioTool, PlaysTheSampleThroughToTheChoiceMade) {
    const ToolRun r = Tool(std::string("play ") + kScenario + " --click-every 20 --choose 1", "play");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // Must hold before the lines are indexed below.
    ASSERT_EQ(lines.size(), 11u) << r.out;
    EXPECT_NE(lines[0].find("page 1 (frame 0, offset 0): bg 0, chara -1 -1 -1"), std::string::npos) << lines[0];
    // The three numbers are the character at each position, and -1 is an empty one: here character
    // 0 stands in the middle.
    EXPECT_NE(lines[2].find("chara -1 0 -1, plate 1, face 0, bgm 0"), std::string::npos) << lines[2];
    EXPECT_NE(lines[5].find("choice page"), std::string::npos) << lines[5];
    EXPECT_NE(lines[6].find("bg 1"), std::string::npos) << lines[6];
    EXPECT_NE(lines[6].find("auto"), std::string::npos) << lines[6];
    EXPECT_NE(lines[7].find("glyphs 0"), std::string::npos) << lines[7];
    EXPECT_NE(lines[8].find("bg 2, chara 0 1 1, plate 2, face 1, bgm 1"), std::string::npos) << lines[8];
    // The last line reports the end of the play, and the choice made pages earlier is still known
    // there.
    EXPECT_NE(lines[10].find("the scenario ended"), std::string::npos) << lines[10];
    EXPECT_NE(lines[10].find("choice 1"), std::string::npos) << lines[10];
}

TEST(ScenarioTool, StartsAtALabelAndStopsAfterItsFrames) {
    const ToolRun r = Tool(std::string("play ") + kScenario + " --start yuugure --frames 30", "label");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // One line for the page it starts on and one for the stop. No choice was made, so that stays
    // -1.
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_NE(lines[0].find("bg 1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("stopped after 30 frames"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("choice -1"), std::string::npos) << lines[1];
}

TEST(ScenarioTool, WritesFrameShots) {
    const fs::path dir = fs::path(NUPIRA_BINARY_DIR) / "scenario_tool_shots";
    // Clears shots of an earlier run, which would otherwise pass for new ones.
    fs::remove_all(dir);
    const ToolRun r = Tool(std::string("play ") + kScenario + " --frames 25 --shots '" + dir.string() + "' --shot-every 10",
                           "shots");
    ASSERT_EQ(r.status, 0) << r.err;
    // Every tenth frame from 0, and also the last one, although 25 is no multiple of 10.
    for (const char* f : {"frame00000.bmp", "frame00010.bmp", "frame00020.bmp", "frame00025.bmp"}) {
        const std::string bmp = Slurp(dir / f);
        // More than the 54 header bytes, which also makes the reads below valid.
        ASSERT_GT(bmp.size(), 54u) << f;
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        // The low half of the width at offset 18, low byte first: 0x80 + 0x02 * 256 = 640. The
        // casts keep 0x80 from turning negative.
        EXPECT_EQ(uint8_t(bmp[18]) | uint8_t(bmp[19]) << 8, 640);
    }
    fs::remove_all(dir);
}

TEST(ScenarioTool, BadInputGetsOneLineAndAStatus) {
    // Status 1 is a scenario that could not be started, and 2 a command line that is wrong in
    // itself.
    struct Row {
        const char* name;
        std::string args;
        int status;
        const char* says;
    } rows[] = {
        {"missing", "play no/such.html", 1, "cannot be read"},
        {"label", std::string("play ") + kScenario + " --start nowhere", 1, "start label"},
        {"option", "play x --bogus", 2, "usage"},
        {"number", "play x --frames -3", 2, "usage"},
        {"command", "show x", 2, "usage"},
        {"nofile", "play", 2, "usage"},
    };
    for (const Row& row : rows) {
        const ToolRun r = Tool(row.args, std::string("bad_") + row.name);
        EXPECT_EQ(r.status, row.status) << row.name;
        // The message must be on the error stream. The whole text is printed if it is not.
        EXPECT_NE(r.err.find(row.says), std::string::npos) << row.name << ": " << r.err;
    }
}

TEST(ScenarioTool, ABadLayoutNamesItsLine) {
    const fs::path dir = fs::path(NUPIRA_BINARY_DIR) / "scenario_tool_tree";
    fs::remove_all(dir);
    fs::create_directories(dir / "kelo/cfg");
    std::ofstream(dir / "kelo/cfg/layout_define.txt", std::ios::binary) << "// window\r\n#mes_xy 10\r\n";
    std::ofstream(dir / "page.html", std::ios::binary) << "a<HR>";
    ToolRun r = Tool("play page.html", "layout", dir.string());
    EXPECT_EQ(r.status, 1);
    // The tool prints UTF-8, although the player's own error text is Shift JIS.
    EXPECT_NE(r.err.find("2\xE8\xA1\x8C\xE7\x9B\xAE"), std::string::npos) << r.err;  // "2行目"
    // With the layout gone, the same run must fail with a message of its own: the tool does not
    // play without one.
    fs::remove(dir / "kelo/cfg/layout_define.txt");
    r = Tool("play page.html", "nolayout", dir.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot read the layout"), std::string::npos) << r.err;
    fs::remove_all(dir);
}

TEST(ScenarioTool, SampleTreeHasTheWindowPicturesAndLists) {
    for (const char* f : {"kelo/cfg/layout_define.txt", "kelo/cfg/scn_button.txt", "kelo/scn/window.zpx",
                          "kelo/scn/button/b00.zpx", "kelo/scn/button/b23.zpx", "kelo/scn/button/next.zpx",
                          "kelo/scn/button/next_shade.zpx", "kelo/scn/bg/classroom.bmp", "kelo/scn/chara/aoi.zpx",
                          "kelo/scn/face/yukari.zpx", "kelo/scn/name/plate3.zpx", "kelo/scn/se/chime.wav",
                          "kelo/scn/bgm/houkago.wav"}) {
        // Goes on after a missing file, so one run names them all.
        EXPECT_TRUE(fs::is_regular_file(fs::path(kSample) / f)) << f;
    }
    // Fourteen button entries, CR LF ended.
    const std::string list = Slurp(fs::path(kSample) / "kelo/cfg/scn_button.txt");
    int entries = 0;
    for (const std::string& l : Lines(list)) {
        // Stops at an empty line, as back() needs at least one character.
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l.back(), '\r');
        // True only when the line begins with the slashes. Comment lines are not entries, but they
        // too must end in CR LF.
        if (l.rfind("//", 0) != 0) ++entries;
    }
    EXPECT_EQ(entries, 14);
}

}  // namespace
