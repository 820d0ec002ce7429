// gamedata stats STATUS [--page N]: every statistics page of both play blocks of a status file,
// computed as the personal data screen computes them (N: one rate page 0-20).
#include "stats_command.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tool_io.h"
#include "game/chara_status.h"
#include "scenes/training/personal_data.h"

namespace {

// Prints a status file's statistics for single and pair play. RunStatsCommand checks the
// arguments, ShowStats reads and parses the file and copies its two counter blocks, and PrintBlock
// has CScenePersonalData work out each page before printing it. The page choice passes down
// unchanged, with -1 standing for every page.
std::string Fixed2(int64_t hundredths) {
    const bool minus = hundredths < 0;
    // The magnitude is negated as unsigned, which stays defined even for the lowest int64_t. The
    // sign is printed apart because -5 / 100 is 0 and would lose it: -5 gives "-0.05", -1234 gives
    // "-12.34".
    const uint64_t v = minus ? uint64_t(0) - uint64_t(hundredths) : uint64_t(hundredths);
    char text[48];
    std::snprintf(text, sizeof text, "%s%" PRIu64 ".%02" PRIu64, minus ? "-" : "", v / 100, v % 100);
    return text;
}

void PrintRows(const StatPage& page, const char* unit) {
    for (size_t i = 0; i < page.values.size(); ++i) std::printf(" %d%s", page.values[i], unit);
}

void PrintBlock(const char* name, const CPlayData& data, int only) {
    std::printf("%s: %d games, %d kyoku\n", name, data[CScenePersonalData::kGamesCounter],
                data[CScenePersonalData::kKyokuCounter]);
    // Numbers the rate pages across both loops. It advances in the inner loop's header, so pages
    // skipped by the filter still count.
    int n = 0;
    for (int second = 0; second < CScenePersonalData::kRateGroups; ++second)
        for (int third = 0; third < CScenePersonalData::kRatePages[second]; ++third, ++n) {
            if (only >= 0 && only != n) continue;
            StatPage page;
            CScenePersonalData::CalcPage(data, second, third, page);
            std::printf("  page %2d (%d, %d):", n, second, third);
            PrintRows(page, "%");
            if (page.extra_kind == 1) std::printf(" | %d", page.extra_int);
            if (page.extra_kind == 2) std::printf(" | %s", Fixed2(page.Hundredths()).c_str());
            std::printf("\n");
        }
    // The yaku pages have no number in this count, so choosing one rate page leaves them out.
    if (only >= 0) return;
    for (int item = 1; item <= 2; ++item)
        for (int group = 0; group < CScenePersonalData::kYakuGroups; ++group) {
            StatPage page;
            CScenePersonalData::CalcYakuPage(data, item, group, page);
            std::printf("  %s yaku %d:", item == 1 ? "won" : "dealt-in", group);
            for (int v : page.values) std::printf(" %d", CScenePersonalData::ShownYakuCount(v));
            std::printf("\n");
        }
}

int ShowStats(const std::string& path, int only) {
    std::vector<uint8_t> bytes;
    if (!gamedata::ReadWhole(path, bytes)) return gamedata::Fail(path, "cannot be read");
    int32_t id = 0;
    // The parser is given the id stored in the file itself. memcpy avoids an unaligned read, and a
    // file under 36 bytes keeps id 0.
    if (bytes.size() >= 36) std::memcpy(&id, bytes.data() + 32, 4);
    // Byte 7 picks the parser's fourth argument: 0x0F passes 0, 0x10 passes 1, and a file too
    // short to have it passes 0.
    const uint8_t kind = bytes.size() > 7 ? bytes[7] : 0;
    _tagCharaStatus r;
    const int code = chara_status::ParseStatusFile(bytes.data(), bytes.size(), id, kind >= 0x10 ? 1 : 0, r);
    if (code != chara_status::kParseOk) return gamedata::Fail(path, chara_status::ParseErrorText(code));
    std::printf("statistics: %s, character %d\n", path.c_str(), r.nChara);
    CPlayData single, pair;
    std::memcpy(single.anData, r.anPlayData, sizeof single.anData);
    std::memcpy(pair.anData, r.anPairPlayData, sizeof pair.anData);
    PrintBlock("single play", single, only);
    PrintBlock("pair play", pair, only);
    return 0;
}

}  // namespace

int RunStatsCommand(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "stats") return -1;
    if (argc == 3) return ShowStats(argv[2], -1);
    if (argc == 5 && std::string(argv[3]) == "--page") {
        char* end = nullptr;
        const long n = std::strtol(argv[4], &end, 10);
        // Refuses text with no digits and trailing characters. strtol clamps a number too large
        // for long, so the upper bound catches that as well.
        if (end == argv[4] || *end != '\0' || n < 0 || n > 20) return gamedata::Fail(argv[4], "needs a page 0-20");
        return ShowStats(argv[2], int(n));
    }
    std::fputs(StatsUsage(), stderr);
    return 2;
}

const char* StatsUsage() {
    return "usage: gamedata stats FILE [--page N]  statistics pages of a status file (N: rate page 0-20)\n";
}
