// mjsim play --games N --seed S [--skill FILE] [--record DIR] [--check]
// mjsim replay DIR [--compare]
#include "tools/mjsim/play.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/little_endian.h"
#include "tools/mjsim/play_driver.h"

namespace fs = std::filesystem;

namespace {

// Replaces the contents of out. An empty file counts as read; false means it could not be opened.
bool ReadFile(const fs::path& p, std::vector<uint8_t>& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

// Truncating matters when a directory is recorded into again: no tail of a longer old file stays
// behind.
bool WriteFile(const fs::path& p, const void* data, size_t n) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
    return static_cast<bool>(f);
}

// A skill file: 600 bytes (the 520 file bytes and A0-A19 as int32), or text
// with up to twenty integers A0-A19 ('#' starts a comment).
bool LoadSkill(const char* path, CCharaSkill& out) {
    std::vector<uint8_t> data;
    if (!ReadFile(path, data)) return false;
    // Starts from the default skill, so abilities missing from a text file get its values and not
    // those of the neutral skill the caller passed in.
    out = CCharaSkill();
    // The size alone picks the format: 520 + 4 * 20 = 600 bytes is read as binary, any other size
    // as text.
    if (data.size() == size_t(CCharaSkill::kFileBytes) + 4 * size_t(CCharaSkill::kAbilities)) {
        std::memcpy(out.abFile, data.data(), CCharaSkill::kFileBytes);
        for (int i = 0; i < CCharaSkill::kAbilities; ++i) {
            const uint8_t* b = data.data() + CCharaSkill::kFileBytes + 4 * static_cast<size_t>(i);
            out.anAbility[i] = static_cast<int32_t>(platform::LoadLe32(b));
        }
        return true;
    }
    std::string text(data.begin(), data.end()), clean;
    bool comment = false;
    // Comments and the separators ',' and '=' become spaces, so "A3=25 # note" is left as the two
    // tokens A3 and 25. A newline ends the comment before it is copied.
    for (char c : text) {
        if (c == '#') comment = true;
        if (c == '\n') comment = false;
        clean += comment ? ' ' : (c == ',' || c == '=' ? ' ' : c);
    }
    std::istringstream in(clean);
    std::string tok;
    int i = 0;
    // Values are stored in order of appearance and labels are dropped unread. Tokens after the
    // twentieth value are ignored.
    while (in >> tok && i < CCharaSkill::kAbilities) {
        if (tok[0] == 'A' || tok[0] == 'a') continue;  // optional "A3 =" labels
        char* end = nullptr;
        long v = std::strtol(tok.c_str(), &end, 10);
        // A token with anything after its number, such as "25x", refuses the whole file.
        if (!end || *end) return false;
        out.anAbility[i++] = static_cast<int32_t>(v);
    }
    return true;
}

// Writes three lines: message codes, payments, dice. A line is written even when its list is
// empty, because ParseTrace tells them apart by position.
std::string TraceText(const mjsim::KyokuTrace& t) {
    std::ostringstream o;
    // Without the cast a uint8_t would be printed as a character.
    for (size_t i = 0; i < t.codes.size(); ++i) o << (i ? " " : "") << int(t.codes[i]);
    o << "\n";
    for (size_t i = 0; i < t.payments.size(); ++i) o << (i ? " " : "") << t.payments[i];
    o << "\n" << t.dice1 << " " << t.dice2 << "\n";
    return o.str();
}

// Reads back what TraceText wrote. The lists are appended to, so t should be a fresh trace.
// Missing lines or dice give false; an empty payments line is fine.
bool ParseTrace(const std::string& s, mjsim::KyokuTrace& t) {
    std::istringstream in(s);
    std::string line;
    if (!std::getline(in, line)) return false;
    {
        std::istringstream l(line);
        // Read as int, since extracting into a uint8_t would take one character instead of a
        // number.
        int v;
        while (l >> v) t.codes.push_back(static_cast<uint8_t>(v));
    }
    if (!std::getline(in, line)) return false;
    {
        std::istringstream l(line);
        int32_t v;
        while (l >> v) t.payments.push_back(v);
    }
    if (!std::getline(in, line)) return false;
    std::istringstream l(line);
    return static_cast<bool>(l >> t.dice1 >> t.dice2);
}

// The engine's tick source is replaced by this constant, so that the clock cannot make two runs
// with the same seed differ.
uint32_t g_fixedTicks = 0;
uint32_t FixedTicks() { return g_fixedTicks; }

int Usage() {
    std::fprintf(stderr,
                 "usage: mjsim play --games N --seed S [--skill FILE] [--record DIR] [--check]\n"
                 "       mjsim replay DIR [--compare]\n");
    return 2;
}

}  // namespace

// Returns 2 for bad arguments, 1 when a file fails or --check finds a failure, and 0 otherwise.
int PlayMain(int argc, char** argv) {
    long games = 1;
    uint32_t seed = 1;
    const char* skillPath = nullptr;
    const char* recordDir = nullptr;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option without its value fails the i + 1 test and falls through to Usage. A games
        // count that is not a number parses as 0 and is refused after the loop.
        if (a == "--games" && i + 1 < argc) games = std::strtol(argv[++i], nullptr, 10);
        else if (a == "--seed" && i + 1 < argc) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--skill" && i + 1 < argc) skillPath = argv[++i];
        else if (a == "--record" && i + 1 < argc) recordDir = argv[++i];
        else if (a == "--check") check = true;
        else return Usage();
    }
    if (games < 1) return Usage();
    CCharaSkill skill = mjsim::NeutralSkill();
    if (skillPath && !LoadSkill(skillPath, skill)) {
        std::fprintf(stderr, "mjsim play: cannot read the skill file %s\n", skillPath);
        return 1;
    }
    // Done before the first game, so a bad path ends the run at once. A directory that already
    // exists is no error.
    if (recordDir) {
        std::error_code ec;
        fs::create_directories(recordDir, ec);
        if (ec) {
            std::fprintf(stderr, "mjsim play: cannot create %s\n", recordDir);
            return 1;
        }
    }
    g_fixedTicks = seed;
    // Must be set before the first table is created and played.
    CMarjong::SetTickSource(&FixedTicks);
    // One generator serves all games: the second continues the sequence where the first stopped,
    // so a run repeats from its seed as a whole.
    CRand caller;
    caller.SetSeed(seed);
    mjsim::PlayTotals tot;
    double seconds = 0;
    for (long n = 1; n <= games; ++n) {
        // Each game gets a new table, so no engine object is carried over; tot adds up over the
        // run while res belongs to one game.
        auto g = std::make_unique<CMarjong>();
        mjsim::GameResult res;
        auto t0 = std::chrono::steady_clock::now();
        mjsim::PlayGame(*g, caller, skill, check, recordDir != nullptr, tot, res);
        // The timing covers play alone, not printing or writing the records.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("game %ld kyoku %d points %d %d %d %d\n", n, res.kyoku, res.points[0], res.points[1],
                    res.points[2], res.points[3]);
        if (recordDir) {
            for (size_t k = 0; k < res.records.size(); ++k) {
                char name[64];
                // Zero padding, as in g0001k001, lets the sort in ReplayMain follow the order of
                // play up to game 9999.
                std::snprintf(name, sizeof name, "g%04ldk%03zu", n, k + 1);
                fs::path base = fs::path(recordDir) / name;
                // PlayGame adds a record and a trace together for each kyoku, so the same index
                // fits both.
                std::string tr = TraceText(res.traces[k]);
                if (!WriteFile(base.string() + ".rec", res.records[k].data(), res.records[k].size()) ||
                    !WriteFile(base.string() + ".trace", tr.data(), tr.size())) {
                    std::fprintf(stderr, "mjsim play: cannot write %s\n", base.c_str());
                    return 1;
                }
            }
        }
    }
    std::printf("%ld games, %ld kyoku, %.1f kyoku/s, %.3f ms/kyoku; wins: ron %ld, tsumo %ld; riichi %ld; calls %ld; "
                "draws: exhaustive %ld, abortive %ld, four kans %ld\n",
                games, tot.kyoku, seconds > 0 ? static_cast<double>(tot.kyoku) / seconds : 0.0,
                tot.kyoku ? seconds * 1000.0 / static_cast<double>(tot.kyoku) : 0.0, tot.ron, tot.tsumo, tot.riichi, tot.calls,
                tot.exhaustive, tot.abortive, tot.sukan);
    if (check) {
        // The failure count is complete, while the list of texts is capped at 20 by Fail.
        std::printf("check: %ld invariant failures\n", tot.failures);
        for (const std::string& e : tot.errors) std::printf("  %s\n", e.c_str());
        return tot.failures ? 1 : 0;
    }
    return 0;
}

// Replays each .rec file of a directory. One bad record does not stop the run; it counts as a
// mismatch and makes the exit status 1.
int ReplayMain(int argc, char** argv) {
    const char* dir = nullptr;
    bool compare = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--compare") compare = true;
        else if (!dir && a.rfind("--", 0) != 0) dir = argv[i];
        else return Usage();
    }
    if (!dir) return Usage();
    std::vector<fs::path> recs;
    std::error_code ec;
    // With ec given, a directory that cannot be opened yields an empty range instead of an
    // exception, so ec is tested after the loop.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".rec") recs.push_back(e.path());
    if (ec) {
        std::fprintf(stderr, "mjsim replay: cannot read %s\n", dir);
        return 1;
    }
    // Directory order is unspecified; sorting makes the report repeatable.
    std::sort(recs.begin(), recs.end());
    long replayed = 0, mismatches = 0;
    for (const fs::path& p : recs) {
        std::vector<uint8_t> rec;
        if (!ReadFile(p, rec)) {
            std::printf("%s: cannot read\n", p.filename().c_str());
            ++mismatches;
            continue;
        }
        // Checked before any replay. A refused record counts as a mismatch even without --compare,
        // but not as replayed.
        int v = ValidateKyokuRecord(rec);
        if (v != MJREC_OK) {
            std::printf("%s: refused (code %d)\n", p.filename().c_str(), v);
            ++mismatches;
            continue;
        }
        mjsim::KyokuTrace got;
        std::vector<uint8_t> wall;
        bool ok = mjsim::ReplayKyoku(rec, got, &wall);
        ++replayed;
        if (!ok) {
            std::printf("%s: replay stopped\n", p.filename().c_str());
            ++mismatches;
            continue;
        }
        // Without --compare it is enough that the replay reached the end of the kyoku.
        if (!compare) continue;
        std::vector<uint8_t> traceBytes;
        fs::path tp = p;
        tp.replace_extension(".trace");
        mjsim::KyokuTrace want;
        if (!ReadFile(tp, traceBytes) || !ParseTrace(std::string(traceBytes.begin(), traceBytes.end()), want)) {
            std::printf("%s: no trace to compare\n", p.filename().c_str());
            ++mismatches;
            continue;
        }
        // The wall rebuilt by the replay is compared with the leading bytes of the record. The
        // size test comes first so that std::equal does not read past the end of rec.
        bool wallSame = wall.size() <= rec.size() && std::equal(wall.begin(), wall.end(), rec.begin());
        if (!(got == want) || !wallSame) {
            // Names each part that differs, so one line can list several.
            std::printf("%s: mismatch (%s%s%s%s)\n", p.filename().c_str(), got.codes == want.codes ? "" : "messages ",
                        got.payments == want.payments ? "" : "payments ",
                        got.dice1 == want.dice1 && got.dice2 == want.dice2 ? "" : "dice ", wallSame ? "" : "wall");
            ++mismatches;
        }
    }
    std::printf("%ld kyoku replayed, %ld mismatches\n", replayed, mismatches);
    return mismatches ? 1 : 0;
}
