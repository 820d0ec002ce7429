// gamedata grow on a status file: the record before and after one result, the file untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/chara_status.h"
#include "tests/game/flag_files.h"

namespace {

// Runs the built gamedata tool as a separate process on files in the fixture's tree. PutRecord
// lays down a status file, Tool runs one command, and the tests judge the exit code, the printed
// text and the file's bytes.
class GrowTool : public FlagTree {
protected:
    struct Run {
        int rc = -1;
        std::string out, err;
    };
    // The shell writes the tool's exit status to rc.txt, since std::system answers with the status
    // of the shell, which ends on echo. If no shell starts, rc stays -1. args goes in unquoted, so
    // callers put their own quotes round paths.
    Run Tool(const std::string& args) {
        const std::string tool = std::string(NUPIRA_BINARY_DIR) + "/tools/gamedata";
        const std::string cmd = "'" + tool + "' grow " + args + " >'" + Path("out.txt") + "' 2>'" + Path("err.txt") +
                                "'; echo $? >'" + Path("rc.txt") + "'";
        Run r;
        if (std::system(cmd.c_str()) == -1) return r;
        r.rc = std::atoi(Bytes("rc.txt").c_str());
        r.out = Bytes("out.txt");
        r.err = Bytes("err.txt");
        return r;
    }
    void PutRecord(const std::string& rel, const _tagCharaStatus& r) { PutBytes(rel, chara_status::BuildStatusFile(r)); }
};

TEST_F(GrowTool, QuizPrintsBeforeAndAfterAndWritesNothing) {
    _tagCharaStatus r;
    r.Clear(3);
    r.growth.nKnowledge = 9;
    r.growth.nExperience = 98;
    r.nQuizCount = 4;
    PutRecord("s.dat", r);
    const std::string before = Bytes("s.dat");
    // 80 at level 0 earns 1: 98 + 1 = 99 meets the threshold of knowledge 9, so the step to 10 is
    // taken.
    const Run run = Tool("'" + Path("s.dat") + "' --quiz 80 --level 0");
    ASSERT_EQ(run.rc, 0) << run.err;
    EXPECT_NE(run.out.find("before: knowledge 9, experience 98 (needed 1)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("after:  knowledge 10, experience 99 (needed 0)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("quizzes 5"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("to the bonus choice"), std::string::npos) << run.out;
    EXPECT_EQ(Bytes("s.dat"), before);
}

TEST_F(GrowTool, PracticeWithinTheSkillsRooms) {
    _tagCharaStatus r;
    r.Clear(3);
    r.nPracticeCount = 4;
    PutRecord("s.dat", r);
    // Base values 50, starting rooms 5 each.
    std::vector<int32_t> ints(130, 0);
    // Words 6 to 9 hold the base values, words 10 to 17 the rooms. With c2 = 0 the third delta
    // would be -6, and the room stops it at -5.
    for (int k = 0; k < 4; ++k) ints[size_t(6 + k)] = 50;
    for (int j = 0; j < 8; ++j) ints[size_t(10 + j)] = 5;
    PutBytes("skill.dat", LeWords(ints));
    Run run = Tool("'" + Path("s.dat") + "' --practice 1,9,0,0,0 --skill '" + Path("skill.dat") + "'");
    ASSERT_EQ(run.rc, 0) << run.err;
    EXPECT_NE(run.out.find("after:  knowledge 0, experience 0 (needed 1), practice level 1, deltas -1 5 -5 5, practical coaching 5"),
              std::string::npos)
        << run.out;
    // The first run left the file alone, so the count goes from 4 to 5 again, not to 6.
    run = Tool("'" + Path("s.dat") + "' --practice 1,9,0,0,0 --skill '" + Path("skill.dat") + "' --lost");
    EXPECT_NE(run.out.find("deltas 0 0 0 0, practical coaching 5"), std::string::npos) << run.out;
}

TEST_F(GrowTool, BadArgumentsAndFilesAreRefused) {
    _tagCharaStatus r;
    r.Clear(3);
    PutRecord("s.dat", r);
    PutBytes("short.dat", "QOTAR01");
    const std::string s = "'" + Path("s.dat") + "'";
    // In turn: no level, score above 100, level above 2, too few counters, no skill file, both
    // modes at once, an unknown option.
    const char* bad[] = {"--quiz 80", "--quiz 101 --level 0", "--quiz 80 --level 3", "--practice 1,2,3 --skill x",
                         "--practice 1,2,3,4,5", "--quiz 80 --level 0 --practice 1,2,3,4,5 --skill x", "--frob 1"};
    for (const char* args : bad) {
        const Run run = Tool(s + " " + args);
        EXPECT_EQ(run.rc, 1) << args;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
    }
    const Run run = Tool("'" + Path("short.dat") + "' --quiz 80 --level 0");
    EXPECT_EQ(run.rc, 1);
    EXPECT_NE(run.err.find("short.dat"), std::string::npos);
}

}  // namespace
