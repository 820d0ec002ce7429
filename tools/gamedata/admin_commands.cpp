// gamedata's story administrator commands: "story SAVE" prints the save game's date, the state
// and step it resumes at, the events done and the standings; "calendar" prints every day of the
// story calendar as the administrator counts it ("M/D weekday week").
#include "admin_commands.h"
#include "tool_io.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/event_flag.h"
#include "game/game_flag.h"
#include "scenes/story/admin_scn.h"

namespace {

using gamedata::Fail;
using gamedata::ReadWhole;

// The state number itself is the index into kNames, so the names must stay in the order of the
// STORY_ constants. A number outside STORY_DAYLOOP to STORY_ENDING never reaches the table and is
// called the story-day menu.
const char* StateName(int state) {
    static const char* const kNames[] = {"day loop", "ranking day", "coaching", "free match", "player data", "save and load",
                                         "quit",     "prologue",    "special day", "final",    "ending"};
    return state >= STORY_DAYLOOP && state <= STORY_ENDING ? kNames[state] : "story-day menu";
}

// Prints one line of consecutive save words: first 10 and count 8 read words 10 to 17.
void PrintWords(const char* label, const CGameFlag& save, int first, int count) {
    std::printf("%s:", label);
    for (int i = 0; i < count; ++i) std::printf(" %d", save.GetWord(first + i));
    std::printf("\n");
}

int ShowStory(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadWhole(path, bytes)) return Fail(path, "cannot read the save game");
    CGameFlag save;
    // The size has to match exactly before LoadImage takes the bytes, so a cut-off file is refused
    // with both sizes named instead of being shown as a save.
    if (bytes.size() != save.GetByteSize())
        return Fail(path, "not a whole save game: " + std::to_string(bytes.size()) + " bytes, expected " +
                              std::to_string(save.GetByteSize()));
    save.LoadImage(bytes.data(), bytes.size());
    const int state = save.GetWord(CGameFlag::kResumeStateWord);
    std::printf("story: %s, variant %d, play count %d\n", path.c_str(), save.GetWord(CGameFlag::kVariantWord),
                save.GetWord(CGameFlag::kPlayCountWord));
    std::printf("date: %d/%d, date code %d, phase %d, scenario %d\n", save.GetWord(CGameFlag::kMonthWord),
                save.GetWord(CGameFlag::kDayWord), save.GetWord(CGameFlag::kDateCodeWord), save.GetWord(CGameFlag::kPhaseWord),
                save.GetWord(CGameFlag::kScenarioWord));
    std::printf("resumes at: state %d (%s), step %d\n", state, StateName(state), save.GetWord(CGameFlag::kResumeStepWord));
    std::printf("events done (flags set):");
    int done = 0;
    // Events count from 1, so the word at kEventFlagWord itself is not looked at and the last one
    // read is kEventFlagWord + kFlags.
    for (int n = 1; n <= CEventFlag::kFlags; ++n)
        if (save.GetWord(CGameFlag::kEventFlagWord + n) != 0) {
            std::printf(" %d", n);
            ++done;
        }
    // Ends the line begun above; "none" appears only when no flag was printed.
    std::printf("%s\n", done ? "" : " none");
    const int round = save.GetRound();
    std::printf("round: %d\n", round);
    // Round 0 has standings too, so a save at round 2 prints three club lines.
    for (int r = 0; r <= round; ++r) {
        const std::string club = "club standings after round " + std::to_string(r) + " (1-8)";
        PrintWords(club.c_str(), save, CGameFlag::ClubStandingWord(r, 1), 8);
        // Rounds 1-3 keep the seat pairs where their pair standings would be.
        if (r >= 1 && r <= 3) continue;
        const std::string pairs = "pair standings after round " + std::to_string(r) + " (1-4)";
        // Each round takes four words and the pairs count from 1: round 4 reads kPairStandingWord
        // + 17 to + 20.
        PrintWords(pairs.c_str(), save, CGameFlag::kPairStandingWord + 4 * r + 1, 4);
    }
    PrintWords("seat pairs (words 1500-1507)", save, CGameFlag::kSeatPairWord, 8);
    return 0;
}

int ShowCalendar() {
    CSceneAdminScn admin;
    admin.SetDate(4, 1);
    // The calendar's end shows itself by NextDay leaving the date where it was. Each day is
    // printed before the step, so the last one is listed too, and once.
    for (;;) {
        const int month = admin.GetMonth(), day = admin.GetDay();
        const int week = admin.GetWeekOfMonth();
        std::printf("%d/%d %d %d\n", month, day, admin.GetWeekday(), week);
        admin.NextDay();
        if (admin.GetMonth() == month && admin.GetDay() == day) return 0;
    }
}

}  // namespace

const char* AdminUsage() {
    return "       gamedata story SAVE         where the save game stands: date, state and step, events done, standings\n"
           "       gamedata calendar           every day of the story calendar: M/D weekday week\n";
}

int RunAdminCommand(int argc, char** argv) {
    if (argc < 2) return -1;
    const std::string cmd = argv[1];
    // argc includes the program and the command, so "story" with its one path makes 3 and
    // "calendar" alone makes 2.
    if (cmd == "story") return argc == 3 ? ShowStory(argv[2]) : 2;
    if (cmd == "calendar") return argc == 2 ? ShowCalendar() : 2;
    return -1;
}
