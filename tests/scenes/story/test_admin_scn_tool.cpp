// gamedata's story commands: the calendar against the real 2019 calendar, and where a save game
// stands in the story, with the refusals of wrong files and arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "game/game_flag.h"
#include "tests/frame/startup_tree.h"
#include "tests/tools/tool_run.h"

namespace {

// Runs the built gamedata program in a temporary game tree and judges it by its exit code and
// printed text. The calendar lines are compared with dates computed by std::chrono, and the story
// command reads a save that CGameFlag wrote just before. Bad files and bad arguments must end in
// different exit codes.
class StoryTool : public StartupTree {
protected:
    ToolRun Tool(const std::string& args) { return RunBuiltTool("gamedata", args, root_); }
};

TEST_F(StoryTool, TheCalendarIsThatOf2019) {
    const ToolRun r = Tool("calendar");
    ASSERT_EQ(r.rc, 0) << r.err;
    namespace c = std::chrono;
    std::istringstream lines(r.out);
    std::string line;
    c::sys_days day = c::sys_days{c::year{2019} / c::April / 1};
    int n = 0;
    while (std::getline(lines, line)) {
        const c::year_month_day ymd{day};
        const int d = int(unsigned(ymd.day())), wd = int(c::weekday{day}.iso_encoding());
        const int first = int(c::weekday{c::sys_days{ymd.year() / ymd.month() / 1}}.iso_encoding());
        // Each line is month/day, ISO weekday (Monday 1 to Sunday 7) and week of the month, with
        // weeks starting on Monday. May 2019 begins on a Wednesday, so first is 3: the 5th gives 6
        // / 7 + 1 = 1 and the 6th gives 7 / 7 + 1 = 2.
        const std::string want = std::to_string(unsigned(ymd.month())) + "/" + std::to_string(d) + " " +
                                 std::to_string(wd) + " " + std::to_string((d + first - 2) / 7 + 1);
        EXPECT_EQ(line, want);
        day += c::days{1};
        ++n;
    }
    // April to July is 30 + 31 + 30 + 31 days. Without this count, empty or shortened output would
    // pass, as the loop checks only the lines it gets.
    EXPECT_EQ(n, 122);
}

TEST_F(StoryTool, StoryPrintsWhereTheSaveStands) {
    CGameFlag save;
    save.SetWord(CGameFlag::kMonthWord, 5);
    save.SetWord(CGameFlag::kDayWord, 11);
    save.SetWord(CGameFlag::kDateCodeWord, 3);
    save.SetWord(CGameFlag::kResumeStateWord, 0);
    save.SetWord(CGameFlag::kResumeStepWord, 2);
    save.SetWord(CGameFlag::kRoundWord, 1);
    save.SetWord(CGameFlag::kEventFlagWord + 5, 1);
    save.SetWord(CGameFlag::kEventFlagWord + 36, 1);
    // A distinct value for each position, 11 to 18, so that a swapped or shifted standing shows in
    // the output.
    for (int p = 1; p <= 8; ++p) save.SetWord(CGameFlag::ClubStandingWord(1, p), 10 + p);
    std::filesystem::create_directories(root_ + "kelo/data/save");
    // Slot 4 is the file data04.dat that the command is given below.
    save.SetSlot(4);
    ASSERT_EQ(save.SaveSlot(), 0);
    const ToolRun r = Tool("story kelo/data/save/data04.dat");
    ASSERT_EQ(r.rc, 0) << r.err;
    // The newline closing the last two texts pins the end of the list: a further event or standing
    // would break the match.
    for (const char* want : {"date: 5/11, date code 3", "resumes at: state 0 (day loop), step 2", "events done (flags set): 5 36\n",
                             "club standings after round 1 (1-8): 11 12 13 14 15 16 17 18\n"})
        EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;
}

TEST_F(StoryTool, WrongFilesAndArgumentsAreRefused) {
    Put("short.dat", std::string(100, '\0'));
    for (const char* args : {"story short.dat", "story missing.dat"}) {
        const ToolRun r = Tool(args);
        EXPECT_EQ(r.rc, 1) << args;
        // A refused file gives exactly one line of error text.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
    // A wrong number of arguments exits with 2, apart from the 1 of an unusable file.
    for (const char* args : {"story", "story a b", "calendar x"}) EXPECT_EQ(Tool(args).rc, 2) << args;
}

}  // namespace
