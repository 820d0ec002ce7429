// The gamedata tool on files the game's classes write, and on every kind of damage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/game_flag.h"
#include "game/replay_data.h"
#include "game/system_flag.h"
#include "game/tour_flag.h"
#include "tests/game/flag_files.h"
#include "tools/mjsim/play_driver.h"

namespace {

// One run of the program; rc stays -1 if the shell itself could not be started.
struct ToolRun {
    int rc = -1;
    std::string out, err;
};

// Writes files with the game's own classes into the fixture's tree, then runs the separate
// gamedata program on them and compares what it prints.
class GameDataTool : public FlagTree {
protected:
    void SetUp() override {
        FlagTree::SetUp();
        tool_ = std::string(NUPIRA_BINARY_DIR) + "/tools/gamedata";
        ASSERT_TRUE(std::filesystem::exists(tool_)) << "build the gamedata tool first";
    }
    // Runs the tool through the shell, which reports a crash as a status above 128.
    ToolRun Tool(const std::string& cmd, const std::string& rel) {
        // echo $? stores the status in rc.txt, because the value std::system returns is that of
        // the shell. The input is passed by its full path, which ExpectRefused then looks for in
        // the error line.
        const std::string cmdline = "'" + tool_ + "' " + cmd + " '" + Path(rel) + "' >'" + Path("out.txt") + "' 2>'" +
                                    Path("err.txt") + "'; echo $? >'" + Path("rc.txt") + "'";
        ToolRun r;
        if (std::system(cmdline.c_str()) == -1) return r;
        r.rc = std::atoi(Bytes("rc.txt").c_str());
        r.out = Bytes("out.txt");
        r.err = Bytes("err.txt");
        return r;
    }
    // Damaged: exactly one line on stderr naming the file, status 1.
    void ExpectRefused(const std::string& cmd, const std::string& rel, const std::string& why) {
        const ToolRun r = Tool(cmd, rel);
        EXPECT_EQ(r.rc, 1) << why;
        EXPECT_NE(r.err.find(Path(rel)), std::string::npos) << why;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << why << ": " << r.err;
    }
    std::string tool_;
};

// One complete kyoku of four computer seats, recorded as the table records it.
std::vector<uint8_t> RecordedStream() {
    const CCharaSkill skill = mjsim::NeutralSkill();
    auto g = std::make_unique<CMarjong>();
    for (int i = 0; i < 4; ++i) {
        // With all four seats played by the computer, RunKyoku can finish the hand without input.
        g->player[i].bComputer = 1;
        g->player[i].skill.SetSkill(&skill);
    }
    g->StartGame();
    // Reset comes after StartGame and before the kyoku, so the record starts with the kyoku; the
    // fixed seed deals the same hand on every run.
    g->log.Reset();
    g->StartKyokuWithSeed(17);
    mjsim::KyokuTrace tr;
    EXPECT_TRUE(mjsim::RunKyoku(*g, tr, nullptr, false, "test"));
    CArchiveStream stream, last;
    CArchiveStream record = g->log;
    stream.SerializeStream(record);
    // last is empty, but it still counts as a record: the tool is expected to report 2 records for
    // this stream.
    stream.SerializeStream(last);  // the record stored at the game's end
    return stream.GetData();
}

TEST_F(GameDataTool, ReplayShowsSeatsLengthsAndThatItReplays) {
    CArchiveStream s1, s2;
    s1.GetData() = RecordedStream();
    CArchiveStream empty;
    s2.SerializeStream(empty);
    CReplayData r;
    r.slot = 3;
    r.log1 = &s1;
    r.log2 = &s2;
    r.single_play = 1;
    for (int k = 0; k < 4; ++k) {
        r.seats[k].name = "Seat" + std::to_string(k);
        r.seats[k].chara = 20 + k;
        r.seats[k].variant = 0;
    }
    ASSERT_EQ(r.SaveRecorded(), 0);
    const std::string rel = CReplayData::GetSlotFileName(3);
    const ToolRun ok = Tool("replay", rel);
    ASSERT_EQ(ok.rc, 0) << ok.err;
    EXPECT_NE(ok.out.find("seat 2: \"Seat2\" character 22"), std::string::npos) << ok.out;
    EXPECT_NE(ok.out.find("stream 1: " + std::to_string(s1.GetData().size()) + " bytes, 2 records"), std::string::npos)
        << ok.out;
    EXPECT_NE(ok.out.find("stream 2: " + std::to_string(s2.GetData().size()) + " bytes"), std::string::npos);
    EXPECT_NE(ok.out.find("stream 1 replays: yes (1 kyoku)"), std::string::npos) << ok.out;

    // Truncations: all through the header, then spread over the streams and the very end.
    const std::string bytes = Bytes(rel);
    std::vector<size_t> cuts;
    // Every length up to 300 is tried, then steps of 1499 (301, 1800, 3299 and so on), then the
    // last eight lengths. All are below the full size, so each file is truncated and must be
    // refused.
    for (size_t n = 0; n <= 300; ++n) cuts.push_back(n);
    for (size_t n = 301; n < bytes.size(); n += 1499) cuts.push_back(n);
    for (size_t n = bytes.size() - 8; n < bytes.size(); ++n) cuts.push_back(n);
    for (size_t n : cuts) {
        PutBytes("cut.dat", bytes.substr(0, n));
        ExpectRefused("replay", "cut.dat", std::to_string(n) + " bytes");
    }
}

TEST_F(GameDataTool, ReplayDamageOfEveryKind) {
    CArchiveStream s1, s2;
    // Nine bytes that form no playable record. The file around them is well formed, so the tool
    // ends with status 0 and answers that the stream does not replay.
    s1.GetData() = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    s2.GetData() = {4, 4};
    CReplayData r;
    r.slot = 0;
    r.log1 = &s1;
    r.log2 = &s2;
    for (int k = 0; k < 4; ++k) r.seats[k].chara = k, r.seats[k].variant = 1;
    ASSERT_EQ(r.SaveRecorded(), 0);
    const std::string bytes = Bytes(CReplayData::GetSlotFileName(0));
    const ToolRun ok = Tool("replay", CReplayData::GetSlotFileName(0));
    EXPECT_EQ(ok.rc, 0);
    EXPECT_NE(ok.out.find("stream 1 replays: no"), std::string::npos) << ok.out;
    for (size_t n = 0; n < bytes.size(); ++n) {
        PutBytes("cut.dat", bytes.substr(0, n));
        ExpectRefused("replay", "cut.dat", std::to_string(n) + " bytes");
    }
    struct Edit { const char* why; size_t at; std::string put; };
    // Each edit overwrites as many bytes as it puts in, so the size stays right and the value
    // itself has to be caught: 0x64 sets a character of 100, and four 0xFF bytes make a length the
    // file cannot hold.
    const Edit edits[] = {{"version", 5, "02"}, {"kind", 7, "\x11"}, {"lengths", 256, "\xFF\xFF\xFF\xFF"},
                          {"character", 48 + 20, "\x64"}};
    for (const Edit& e : edits) {
        std::string b = bytes;
        b.replace(e.at, e.put.size(), e.put);
        PutBytes("edit.dat", b);
        ExpectRefused("replay", "edit.dat", e.why);
    }
    ExpectRefused("replay", "missing.dat", "missing");
}

TEST_F(GameDataTool, FlagFilesShowTheirWordsAndRefuseShortOnes) {
    {
        // These objects go out of scope before the tool runs, because the unlock file is written
        // when t is destroyed.
        CSystemFlag sys;
        sys.SetScenarioSeen(43);
        sys.SetScenarioSeen(44);
        sys.SetPictureSeen(3);
        sys.SetLastHeroName("Taro");
        CTourFlag t;
        t.UnlockPairs(2);
        CGameFlag g;
        g.SetSlot(2);
        g.SetWord(1091, 5);
        // Outside the range 0-9: the tool shows the raw 77, whereas GetRound would clamp it to 9.
        g.SetWord(1105, 77);
        // The offset is in bytes, so it is divided by 4 to get a word index: block 1 begins at
        // 27568, which is word 6892. The first word of a block holds the character its record
        // belongs to.
        g.SetWord(int(CGameFlag::GetStatusBlockOffset(4) / 4), 0);
        g.SetWord(int(CGameFlag::GetStatusBlockOffset(1) / 4), 2);
        ASSERT_EQ(g.SaveSlot(), 0);
    }
    struct Case { const char* cmd; const char* rel; std::vector<std::string> lines; };
    const Case cases[] = {
        {"system", "kelo/data/system.dat",
         {"sound effects (word 2): on", "scenarios seen: 2", "event pictures seen: 1", "\"Taro\"",
          "deck 3 (words 2000-2499): every question 0-499 once"}},
        {"save", "kelo/data/save/data02.dat",
         {"play count (word 1091): 5", "round (word 1105): 77 (out of 0-9", "status block 1 at byte 27568 (character 2 / 24): record of character 2",
          "status block 4 at byte 85696 (character 0 (hero)): empty"}},
        {"unlocks", "common/data/data.dat", {"unlocked characters: 6 9 12 20", "(8, 16) no"}},
    };
    for (const Case& c : cases) {
        const ToolRun ok = Tool(c.cmd, c.rel);
        EXPECT_EQ(ok.rc, 0) << c.cmd << ": " << ok.err;
        for (const std::string& l : c.lines) EXPECT_NE(ok.out.find(l), std::string::npos) << c.cmd << ": " << l << "\n" << ok.out;
        const std::string bytes = Bytes(c.rel);
        // Nothing at all, less than one word, exactly one word, half the file and one byte too
        // few.
        for (size_t n : {size_t(0), size_t(3), size_t(4), bytes.size() / 2, bytes.size() - 1}) {
            PutBytes("short.dat", bytes.substr(0, n));
            ExpectRefused(c.cmd, "short.dat", std::string(c.cmd) + " " + std::to_string(n));
        }
        // A file of another kind is refused too.
        ExpectRefused("replay", c.rel, std::string(c.cmd) + " as a replay");
    }
    ExpectRefused("save", "common/data/data.dat", "unlocks as a save");
    // A save is 105072 bytes and the unlock file 8192, so a file that is too long is refused as
    // well as one that is too short.
    ExpectRefused("unlocks", "kelo/data/save/data02.dat", "save as unlocks");
    ExpectRefused("system", "kelo/data/save/data02.dat", "save as system data");
}

}  // namespace
