// gamedata's character commands: the character table of a tree, a status file, a skill file
// with growth applied, and the pair compatibility of two characters.
#include "chara_commands.h"
#include "tool_io.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "frame/file.h"
#include "game/chara_manager.h"
#include "game/chara_skill.h"
#include "game/chara_status.h"
#include "mahjong/play_data.h"
#include "game/game_flag.h"
#include "game/tour_flag.h"
#include "platform/charset.h"

namespace {

using gamedata::Fail;
using gamedata::ReadWhole;

// The character table's texts are Shift-JIS; they are converted only at the moment of printing.
std::string Utf8(const std::string& sjis) { return platform::SjisToUtf8(sjis); }

using gamedata::ParseInt;

// Points the game's files at a tree; false when it is no folder.
bool UseTree(const std::string& dir) {
    // Tested before the startup directory is set, so a wrong argument leaves the setting
    // untouched.
    if (!std::filesystem::is_directory(dir)) return false;
    // Made absolute so that the setting does not hang on the current working directory.
    CFile::SetStartupDirectory(std::filesystem::absolute(dir).string());
    return true;
}

// The free-play unlocks of the tree (all locked without the file). A bare array: CTourFlag
// would write the file back.
void LoadUnlocks(CGameFlagBase& tour) {
    if (CGameFlagBase::ExistsLoose(CTourFlag::kFileName)) tour.Load(CTourFlag::kFileName);
}

// Lists the valid entries of the character table and asks the manager about each one under three
// game modes. The manager works on one shared state object, which the inner loop alters between
// the questions.
int ShowCharas(const std::string& dir) {
    if (!UseTree(dir)) return Fail(dir, "not a folder");
    CGameFlagBase tour(CTourFlag::kWords);
    LoadUnlocks(tour);
    CGameFlag save;
    CCharaFixedState state(0, &save);
    CCharaManager db;
    // The manager is given the state's address once; the changes made to mode and flags below
    // count on that.
    db.SetGameState(&state);
    int count = 0;
    std::printf("id  kind group face  status    skill     enabled 0 1 2  name / title\n");
    for (int c = 0; c < CCharaManager::kFolders; ++c) {
        const _tagChara* e = db.GetChara(c);
        // Unused folders are skipped but c keeps counting, so the printed ids are the folder
        // numbers and may have gaps.
        if (!e->bValid) continue;
        ++count;
        bool on[3];
        for (int mode = 0; mode < 3; ++mode) {
            state.mode = mode;
            // Mode 2 is asked with the tour flags, which hold the free-play unlocks; modes 0 and 1
            // are asked with the empty new save.
            state.flags = mode == 2 ? static_cast<CGameFlagBase*>(&tour) : &save;
            on[mode] = db.IsCharaEnabled(c);
        }
        // The number as the manager resolves it, printed with a star when the entry's own nFaceSet
        // is -1. The call follows the loop, so the state then stands at mode 2 with the tour
        // flags.
        const int face = db.GetFaceSet(c);
        std::printf("%2d  %4d %5d %4d%s %-9s %-9s         %c %c %c  %s / %s\n", c, e->nKind, e->nGroup, face,
                    e->nFaceSet == -1 ? "*" : " ", e->strStatusStem.c_str(), e->strFileStem.c_str(), on[0] ? 'y' : '-',
                    on[1] ? 'y' : '-', on[2] ? 'y' : '-', Utf8(e->strName).c_str(), Utf8(e->strText2).c_str());
    }
    // An existing folder without a single valid entry gets this far, after the heading has been
    // printed, and still counts as a failure.
    if (count == 0) return Fail(dir, "no character table (chara/NNN/id.csv)");
    std::printf("%d characters; * face set from the hero's name code; unlocks from %s\n", count,
                CGameFlagBase::ExistsLoose(CTourFlag::kFileName) ? CTourFlag::kFileName : "nothing (none unlocked)");
    return 0;
}

// c is a counter block indexed by the PD_ constants, with the four places in consecutive entries
// from PD_RANK. The solo and the pair counters share this layout.
void PrintCounters(const char* label, const int32_t* c) {
    std::printf("%s: games %d, kyoku %d, places %d/%d/%d/%d, wins %d, deal-ins %d, draws %d, riichi %d, calls %d\n", label,
                c[CPlayData::PD_GAMES], c[CPlayData::PD_KYOKU], c[CPlayData::PD_RANK], c[CPlayData::PD_RANK + 1],
                c[CPlayData::PD_RANK + 2], c[CPlayData::PD_RANK + 3], c[CPlayData::PD_WINS], c[CPlayData::PD_DEALINS],
                c[CPlayData::PD_DRAWS], c[CPlayData::PD_REACH], c[CPlayData::PD_CALLS]);
}

// Reads the kind and the id from the raw bytes first, because the parser has to be told which id
// and variant to read the file as; the rest is printed from the parsed record.
int ShowStatus(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadWhole(path, bytes)) return Fail(path, "cannot be read");
    // The kind is byte 7. A file of seven bytes or fewer counts as kind 0 here, and the parse
    // below decides what becomes of it.
    const uint8_t kind = bytes.size() > 7 ? bytes[7] : 0;
    // The file's own id is shown as it stands; an export is read as an imported variant.
    int32_t id = 0;
    // The id fills bytes 32 to 35, hence the 36. It is copied with memcpy because a byte buffer
    // need not be aligned for an int32_t; in a shorter file it stays 0.
    if (bytes.size() >= 36) std::memcpy(&id, bytes.data() + 32, 4);
    _tagCharaStatus r;
    // Kinds from 0x10 up are parsed as variant 1, lower ones as variant 0: 0x0F gives 0, 0x10
    // gives 1.
    const int code = chara_status::ParseStatusFile(bytes.data(), bytes.size(), id, kind >= 0x10 ? 1 : 0, r);
    if (code != chara_status::kParseOk) {
        std::string why = chara_status::ParseErrorText(code);
        // The parser's text does not carry the offending value, so the size or the kind is added
        // for these two codes.
        if (code == chara_status::kParseShort) why += ": " + std::to_string(bytes.size()) + " bytes";
        if (code == chara_status::kParseBadKind) {
            char k[16];
            std::snprintf(k, sizeof k, ": kind 0x%02X", kind);
            why += k;
        }
        return Fail(path, why);
    }
    static const char* kKinds[] = {"old status file", "status file"};
    // kKinds has two entries, so only kinds 0 and 1 may index it.
    std::printf("status: %s (%zu bytes), kind 0x%02X (%s)\n", path.c_str(), bytes.size(), kind,
                kind < 0x02 ? kKinds[kind] : (kind >= 0x10 ? "exported raised player" : "old status file"));
    std::printf("character: %d\n", r.nChara);
    std::printf("knowledge: level %d, experience %d\n", r.growth.nKnowledge, r.growth.nExperience);
    std::printf("practice: level %d (fourth value %d)\n", r.growth.nPractice, r.growth.nExtra);
    std::printf("deltas d1-d4: %d %d %d %d\n", r.growth.anDelta[0], r.growth.anDelta[1], r.growth.anDelta[2],
                r.growth.anDelta[3]);
    std::printf("bonus direction: %d\n", r.nBonusDirection);
    std::printf("practical coaching: %d, quizzes: %d\n", r.nPracticeCount, r.nQuizCount);
    PrintCounters("alone", r.anPlayData);
    PrintCounters("in a pair", r.anPairPlayData);
    std::printf("pair values:");
    int pairs = 0;
    // Prints character=value for the non-zero entries only, so a character not listed has the pair
    // value 0.
    for (int c = 0; c < _tagCharaStatus::kPairEntries; ++c)
        if (r.GetPairValue(c) != 0) {
            std::printf(" %d=%d", c, r.GetPairValue(c));
            ++pairs;
        }
    std::printf("%s\n", pairs ? "" : " none");
    std::printf("tournaments won (alone/pair):");
    // anWin holds two counts per tournament, alone and then in a pair: tournament index 4 reads
    // entries 8 and 9, and the nine of them need 18 entries.
    for (int t = 0; t < 9; ++t) std::printf(" %d/%d", r.anWin[2 * t], r.anWin[2 * t + 1]);
    std::printf("\n");
    return 0;
}

// Loads a skill file, applies the given growth to it and prints the resulting abilities and
// strategies. The file on disk is only read.
int ShowSkill(const std::string& path, const _tagGrowth& growth_in, int direction) {
    std::vector<uint8_t> bytes;
    if (!ReadWhole(path, bytes)) return Fail(path, "cannot be read");
    // The copy below takes kFileBytes bytes whatever the vector holds, so a shorter file must not
    // get past this test.
    if (bytes.size() != size_t(CCharaSkill::kFileBytes))
        return Fail(path, "not a skill file: " + std::to_string(bytes.size()) + " bytes, expected 520");
    CCharaSkill s;
    std::memcpy(s.abFile, bytes.data(), CCharaSkill::kFileBytes);
    // ApplyGrowth takes a pointer it could write through, so it gets a copy and the heading below
    // still prints the values asked for.
    _tagGrowth g = growth_in;
    s.ApplyGrowth(&g, direction);
    using namespace chara_skill;
    std::printf("skill: %s, knowledge %d, practice %d, bonus direction %d\n", path.c_str(), growth_in.nKnowledge,
                growth_in.nPractice, direction);
    std::printf("ability  base  lower  upper  delta  value\n");
    // Abilities are numbered 1 to 4, not from 0. The values are read after ApplyGrowth, so they
    // belong to the grown skill.
    for (int k = 1; k <= 4; ++k)
        std::printf("%7d %5d %6d %6d %6d %6d\n", k, Base(s, k), LowerRoom(s, k), UpperRoom(s, k), Delta(s, k), Ability(s, k));
    std::printf("strategies (%d):", StrategyCount(s));
    for (int i = 0; i < StrategyCount(s); ++i) std::printf(" %d", Strategy(s, i));
    std::printf("\n");
    return 0;
}

// "N" or "N:V": character 0-99, variant 0-3.
bool ParseChara(const char* text, int& chara, int& variant) {
    std::string t = text;
    variant = 0;
    const size_t colon = t.find(':');
    if (colon != std::string::npos) {
        // The part behind the first colon is read before the text is cut: "12:3" gives variant 3
        // and then character 12, while "12:4" is refused. Without a colon the variant stays 0.
        if (!ParseInt(t.substr(colon + 1).c_str(), 0, 3, variant)) return false;
        t = t.substr(0, colon);
    }
    return ParseInt(t.c_str(), 0, 99, chara);
}

// Works out the compatibility with the managers set up by hand, either as in a new story or as in
// free play. Both characters are parsed before the tree is touched.
int ShowCompat(const std::string& dir, const char* a_text, const char* b_text, bool story) {
    int a = 0, va = 0, b = 0, vb = 0;
    if (!ParseChara(a_text, a, va)) return Fail(a_text, "not a character 0-99 (with an optional :variant 0-3)");
    if (!ParseChara(b_text, b, vb)) return Fail(b_text, "not a character 0-99 (with an optional :variant 0-3)");
    if (!UseTree(dir)) return Fail(dir, "not a folder");
    CGameFlagBase tour(CTourFlag::kWords);
    LoadUnlocks(tour);
    CGameFlag save;  // a new story: every block empty
    // A story is mode 0 on the empty save, free play mode 2 on the unlocks. The status manager is
    // given the same mode number below, and the two must agree.
    CCharaFixedState state(story ? 0 : 2, story ? static_cast<CGameFlagBase*>(&save) : &tour);
    smart_ptr<CCharaManager> db(new CCharaManager);
    // db keeps working with this local object, so state is declared before db and m and is
    // destroyed after them.
    db->SetGameState(&state);
    CCharaStatusManager m;
    m.SetMode(story ? 0 : 2);
    m.SetCharaManager(db);
    const int v = m.GetCompatibility(a, va, b, vb);
    // Showing changes nothing in the tree: the pair values a rule evens out are not saved.
    m.SetMode(-1);
    std::printf("compatibility of %d:%d and %d:%d in %s: %d\n", a, va, b, vb, story ? "a story" : "free play", v);
    return 0;
}

}  // namespace

// Picks the command by name and argument count together; a known name with an unsuitable count
// falls through to the usage code 2 near the end.
int RunCharaCommand(int argc, char** argv) {
    if (argc < 2) return -1;
    const std::string cmd = argv[1];
    if (cmd == "chara" && argc == 3) return ShowCharas(argv[2]);
    if (cmd == "status" && argc >= 3) {
        int status = 0;
        // The results are combined with OR, so one unreadable file makes the whole run fail while
        // the files after it are still shown.
        for (int i = 2; i < argc; ++i) status |= ShowStatus(argv[i]);
        return status;
    }
    // Program, command and file make 3 and each option adds a name and a value, so a valid count
    // is odd: 3, 5, 7. An option without its value makes it even.
    if (cmd == "skill" && argc >= 3 && argc % 2 == 1) {
        _tagGrowth g;
        int direction = 0;
        for (int i = 3; i + 1 < argc; i += 2) {
            const std::string opt = argv[i];
            // Choosing the destination first lets a single ParseInt serve all three options. When
            // an option is repeated, the last value stands.
            int* target = opt == "--knowledge" ? &g.nKnowledge
                          : opt == "--practice" ? &g.nPractice
                          : opt == "--direction" ? &direction
                                                 : nullptr;
            // The limit is 10 for knowledge, 4 for practice and 8 for direction. An unknown option
            // also gets 8 here but is turned away on the next line, before the limit is used.
            const int hi = opt == "--knowledge" ? 10 : opt == "--practice" ? 4 : 8;
            if (!target) return Fail(opt, "unknown option (--knowledge N, --practice N, --direction N)");
            if (!ParseInt(argv[i + 1], 0, hi, *target)) return Fail(opt, std::string("needs a number 0-") + std::to_string(hi));
        }
        return ShowSkill(argv[2], g, direction);
    }
    // Five arguments mean free play; the optional "--story 0|1" makes them seven, and 0 is free
    // play again.
    if (cmd == "compat" && (argc == 5 || argc == 7)) {
        bool story = false;
        if (argc == 7) {
            int s = 0;
            if (std::string(argv[5]) != "--story" || !ParseInt(argv[6], 0, 1, s)) return Fail(argv[5], "expected --story 0|1");
            story = s == 1;
        }
        return ShowCompat(argv[2], argv[3], argv[4], story);
    }
    // Tells a known command with wrong arguments, 2, from a word that is none of these commands,
    // -1.
    if (cmd == "chara" || cmd == "status" || cmd == "skill" || cmd == "compat") return 2;
    return -1;
}

const char* CharaUsage() {
    return "       gamedata chara DIR      characters of a data tree and where they are enabled\n"
           "       gamedata status FILE... raised players (common/data/ikusei/*.dat, append/*NN.dat)\n"
           "       gamedata skill FILE [--knowledge N --practice N --direction N]\n"
           "                               skill file (chara/NNN/*.dat) with growth applied\n"
           "       gamedata compat TREE A[:V] B[:V] [--story 0|1]\n"
           "                               pair compatibility of two characters\n";
}
