// gamedata grow: what a quiz or a practice match does to a raised player, on a copy of its
// status file (the file is never written).
#include "grow_command.h"
#include "tool_io.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/chara_skill.h"
#include "game/chara_status.h"
#include "game/growth.h"

namespace {

using gamedata::Fail;
using gamedata::ReadWhole;

using gamedata::ParseInt;

// "C0,C1,C2,C3,C4": the five coaching counters of the table.
bool ParseCounters(const std::string& text, int32_t out[5]) {
    size_t start = 0;
    // The first four fields must end in a comma and the fifth must not, so exactly five are taken:
    // "1,2,3,4" fails at i == 3, where no comma is left, and "1,2,3,4,5,6" fails at i == 4, where
    // one still follows.
    for (int i = 0; i < 5; ++i) {
        const size_t comma = text.find(',', start);
        if ((comma == std::string::npos) != (i == 4)) return false;
        int v = 0;
        // For the fifth field comma is npos, and npos - start is still a count larger than the
        // rest, so substr runs to the end of the text.
        if (!ParseInt(text.substr(start, comma - start).c_str(), -9999, 9999, v)) return false;
        out[i] = v;
        start = comma + 1;
    }
    return true;
}

// At maximum knowledge there is no next level to reach, so the needed experience is printed as 0
// and NeededExperience is not asked.
void PrintRecord(const char* label, const _tagCharaStatus& r) {
    const _tagGrowth& g = r.growth;
    std::printf("%s knowledge %d, experience %d (needed %d), practice level %d, deltas %d %d %d %d, practical coaching %d, "
                "quizzes %d, bonus direction %d\n",
                label, g.nKnowledge, g.nExperience, g.nKnowledge < chara_skill::kMaxKnowledge ? growth::NeededExperience(g) : 0,
                g.nPractice, g.anDelta[0], g.anDelta[1], g.anDelta[2], g.anDelta[3], r.nPracticeCount, r.nQuizCount,
                r.nBonusDirection);
}

// The parsed command line. Level stays -1 until --level gives 0-2, which is how RunGrowCommand
// notices that it was left out; a practice match counts as won unless --lost is given.
struct Options {
    std::string status;
    bool quiz = false;
    bool practice = false;
    int score = 0;
    int level = -1;
    int32_t counters[5] = {};
    std::string skill;
    bool won = true;
};

// Loads the record into r, applies one quiz or one practice match to it in memory and prints it on
// both sides of the change. RunGrowCommand has already made sure that exactly one of the two was
// asked for.
int Grow(const Options& o) {
    std::vector<uint8_t> bytes;
    if (!ReadWhole(o.status, bytes)) return Fail(o.status, "cannot be read");
    int32_t id = 0;
    // The command line names no character, so the id handed to the parser comes from the file
    // itself, bytes 32-35. A shorter file leaves it 0, and the parser's code decides what becomes
    // of it.
    if (bytes.size() >= 36) std::memcpy(&id, bytes.data() + 32, 4);
    const uint8_t kind = bytes.size() > 7 ? bytes[7] : 0;
    _tagCharaStatus r;
    const int code = chara_status::ParseStatusFile(bytes.data(), bytes.size(), id, kind >= 0x10 ? 1 : 0, r);
    if (code != chara_status::kParseOk) return Fail(o.status, chara_status::ParseErrorText(code));
    growth::ClampRecord(r);  // as the game loads it

    if (o.quiz) {
        PrintRecord("before:", r);
        const growth::QuizOutcome q = growth::ApplyQuiz(r, o.score, o.level);
        PrintRecord("after: ", r);
        std::printf("quiz %d %% at level %d: %s\n", o.score, o.level,
                    q.knowledge_max ? "knowledge already at its maximum"
                    : q.level_up    ? (r.growth.nKnowledge >= chara_skill::kMaxKnowledge ? "knowledge up, to the bonus choice"
                                                                                      : "knowledge up")
                    : o.score >= growth::kPassScore ? "experience gained"
                                                    : "below 80 %: no experience");
        return 0;
    }
    std::vector<uint8_t> skill_bytes;
    if (!ReadWhole(o.skill, skill_bytes)) return Fail(o.skill, "cannot be read");
    // The copy below takes kFileBytes bytes whatever the vector holds, so a shorter file must be
    // turned away first.
    if (skill_bytes.size() != size_t(CCharaSkill::kFileBytes))
        return Fail(o.skill, "not a skill file: " + std::to_string(skill_bytes.size()) + " bytes, expected 520");
    CCharaSkill skill;
    std::memcpy(skill.abFile, skill_bytes.data(), CCharaSkill::kFileBytes);
    // RoomsOf below measures the skill as this call leaves it, so the growth gained so far has to
    // be applied before the match is.
    skill.ApplyGrowth(&r.growth, r.nBonusDirection);
    PrintRecord("before:", r);
    growth::ApplyPractice(r, o.counters, growth::RoomsOf(skill), o.won);
    PrintRecord("after: ", r);
    std::printf("practice match %s\n", o.won ? "won: the style values move" : "lost: the style values stay");
    return 0;
}

}  // namespace

int RunGrowCommand(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "grow") return -1;
    if (argc < 3) return 2;
    Options o;
    o.status = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string opt = argv[i];
        // Null for the last argument; options that take a value are refused then.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // Tested before the value check because it takes none: it may stand last, and the argument
        // after it is read as an option.
        if (opt == "--lost") {
            o.won = false;
            continue;
        }
        if (!value) return Fail(opt, "needs a value");
        ++i;
        if (opt == "--quiz") {
            o.quiz = true;
            if (!ParseInt(value, 0, 100, o.score)) return Fail(opt, "needs a score 0-100");
        } else if (opt == "--level") {
            if (!ParseInt(value, 0, 2, o.level)) return Fail(opt, "needs a level 0-2");
        } else if (opt == "--practice") {
            o.practice = true;
            if (!ParseCounters(value, o.counters)) return Fail(opt, "needs five counters C0,C1,C2,C3,C4");
        } else if (opt == "--skill") {
            o.skill = value;
        } else {
            return Fail(opt, "unknown option");
        }
    }
    // Equal flags mean that both were given or neither.
    if (o.quiz == o.practice) return Fail("grow", "give either --quiz SCORE --level L or --practice C0,...,C4 --skill FILE");
    if (o.quiz && o.level < 0) return Fail("--quiz", "needs --level L");
    if (o.practice && o.skill.empty()) return Fail("--practice", "needs --skill FILE");
    return Grow(o);
}

const char* GrowUsage() {
    return "       gamedata grow STATUS --quiz SCORE --level L\n"
           "       gamedata grow STATUS --practice C0,C1,C2,C3,C4 --skill FILE [--lost]\n"
           "                               one coaching result on a copy of a status file, before and after\n";
}
