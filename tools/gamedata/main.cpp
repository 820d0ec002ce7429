// gamedata: shows what the game's own files hold (system data, save games, free-play unlocks,
// replays). A damaged or foreign file gets one line on stderr and status 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "admin_commands.h"
#include "chara_commands.h"
#include "check_command.h"
#include "quiz_command.h"
#include "stats_command.h"
#include "grow_command.h"
#include "story_commands.h"
#include "tool_io.h"
#include "frame/archive.h"
#include "game/game_flag.h"
#include "game/replay_data.h"
#include "game/system_flag.h"
#include "game/tour_flag.h"
#include "mahjong/kyoku_record.h"
#include "mahjong/marjong.h"
#include "platform/charset.h"
#include "platform/little_endian.h"

namespace {

// Names the file in the error and title lines of the viewers. It points into argv, and main sets
// it before the first viewer or Fail call needs it.
const char* g_file = "";

// Hands back the exit status, so a viewer can print its reason and return in one statement.
int Fail(const std::string& what) { return gamedata::Fail(g_file, what); }

using gamedata::ReadWhole;

// Names are stored in Shift-JIS and printed as UTF-8; the quotes keep an empty name visible.
std::string Text(const std::string& sjis) { return "\"" + platform::SjisToUtf8(sjis) + "\""; }

// Takes a flag file whole; false (with the line printed) when its size is not that of its
// words: the game never writes another size.
bool TakeFlags(CGameFlagBase& flags, const std::vector<uint8_t>& bytes, const char* what, int& status) {
    // The expected size comes from the flags object, so the same test serves the system data, the
    // save game and the unlocks. Nothing is loaded before it passes, and status is written only on
    // failure: callers return it only when this function gives false.
    const size_t want = flags.GetByteSize();
    if (bytes.size() != want) {
        status = Fail(std::string("not a whole ") + what + " file: " + std::to_string(bytes.size()) + " bytes, expected " +
                      std::to_string(want) + (bytes.size() < want ? " (truncated)" : ""));
        return false;
    }
    flags.LoadImage(bytes.data(), bytes.size());
    std::printf("%s: %s (%zu bytes)\n", what, g_file, bytes.size());
    return true;
}

void PrintWordList(const char* label, const CGameFlagBase& f, int first, int count) {
    std::printf("%s:", label);
    for (int i = 0; i < count; ++i) std::printf(" %d", f.GetWord(first + i));
    std::printf("\n");
}

int ShowSystem(const std::vector<uint8_t>& bytes) {
    // A bare array of the same words: the play state and its file handling are not needed here.
    CGameFlagBase f(CSystemFlag::kWords);
    int status = 0;
    if (!TakeFlags(f, bytes, "system data", status)) return status;
    static const char* kDisplay[] = {"window", "full screen 16 bits", "full screen 24 bits", "full screen 32 bits"};
    const int display = f.GetWord(1);
    // The word comes straight from the file, so its range is tested before it indexes the table;
    // the game mode below is handled the same way.
    std::printf("display kind (word 1): %d (%s)\n", display, display >= 0 && display <= 3 ? kDisplay[display] : "unknown");
    std::printf("sound effects (word 2): %s\n", f.GetWord(2) ? "on" : "off");
    std::printf("music (word 3): %s\n", f.GetWord(3) ? "on" : "off");
    std::printf("message speed (word 4): %d\n", f.GetWord(4));
    PrintWordList("data-slot pages (words 5-6)", f, 5, 2);
    std::printf("settings music (word 7): %d\n", f.GetWord(7));
    static const char* kMode[] = {"first story", "second story", "free play"};
    const int mode = f.GetWord(10);
    std::printf("game mode (word 10): %d (%s)\n", mode, mode >= 0 && mode <= 2 ? kMode[mode] : "unknown");
    std::printf("story finished (word 12): %d\n", f.GetWord(12));
    std::printf("last hero name (words 20-22): %s, code %d\n",
                Text(f.GetText(CSystemFlag::kHeroNameWord, CSystemFlag::kHeroNameWords)).c_str(), f.GetWord(23));
    PrintWordList("tournaments won alone (words 100-108)", f, 100, 9);
    PrintWordList("tournaments won in a pair (words 110-118)", f, 110, 9);
    PrintWordList("stories cleared, characters 1-4 (words 200-203)", f, 200, 4);
    PrintWordList("stories cleared, characters 23-26 (words 204-207)", f, 204, 4);
    PrintWordList("best quiz scores (words 400-402)", f, 400, 3);
    PrintWordList("questions asked (words 496-499)", f, 496, 4);
    // The decks lie one after another, kDeckSize words each. A deck is whole when every entry is
    // in range and none repeats: kDeckSize entries that all differ within kDeckSize values must
    // hold each value once, so no separate search for absent ones is needed.
    for (int k = 0; k < CSystemFlag::kDecks; ++k) {
        const int base = CSystemFlag::kDeckWord + CSystemFlag::kDeckSize * k;
        std::vector<int> seen(CSystemFlag::kDeckSize, 0);
        bool whole = true;
        for (int i = 0; i < CSystemFlag::kDeckSize; ++i) {
            const int q = f.GetWord(base + i);
            // The order of the tests matters: seen is indexed only once q is known to be in range.
            // The increment yields the old count, so the first sight of a question gives 0 and
            // passes, and the second gives 1 and marks the deck as not whole.
            if (q < 0 || q >= CSystemFlag::kDeckSize || seen[q]++) whole = false;
        }
        std::printf("deck %d (words %d-%d): %s, front", k, base, base + CSystemFlag::kDeckSize - 1,
                    whole ? "every question 0-499 once" : "NOT every question 0-499 once");
        for (int i = 0; i < 5; ++i) std::printf(" %d", f.GetWord(base + i));
        std::printf("\n");
    }
    int pictures = 0;
    for (int n = 0; n < CSystemFlag::kPictures; ++n) pictures += f.GetWord(CSystemFlag::kPictureSeenWord + n) != 0;
    int scenarios = 0;
    // Pictures take a word each, but scenarios take a single byte each, so this offset counts
    // bytes and is read with GetByte.
    for (int n = 0; n < CSystemFlag::kScenarios; ++n) scenarios += f.GetByte(CSystemFlag::kScenarioSeenByte + size_t(n)) != 0;
    std::printf("event pictures seen: %d\n", pictures);
    std::printf("scenarios seen: %d\n", scenarios);
    return 0;
}

int ShowSave(const std::vector<uint8_t>& bytes) {
    CGameFlag g;
    int status = 0;
    if (!TakeFlags(g, bytes, "save game", status)) return status;
    const int32_t* t = g.GetWords() + CGameFlag::kSaveTimeWord;
    std::printf("saved: %04d-%02d-%02d %02d:%02d\n", t[0], t[1], t[2], t[3], t[4]);
    std::printf("play count (word 1091): %d\n", g.GetWord(CGameFlag::kPlayCountWord));
    std::printf("story variant (word 1112): %d\n", g.GetWord(CGameFlag::kVariantWord));
    std::printf("story date (words 1092-1094): month %d, day %d, date code %d\n", g.GetWord(1092), g.GetWord(1093),
                g.GetWord(1094));
    const int round = g.GetWord(CGameFlag::kRoundWord);
    // The raw word is printed, and comparing it with GetRound shows whether the value in use
    // differs from the stored one.
    std::printf("round (word 1105): %d%s\n", round, round == g.GetRound() ? "" : " (out of 0-9: taken as clamped)");
    std::printf("resume at (words 1113-1114): state %d, step %d\n", g.GetWord(1113), g.GetWord(1114));
    std::printf("hero name (words 1120-1122): %s, code %d\n", Text(g.GetHeroName()).c_str(),
                g.GetWord(CGameFlag::kHeroNameCodeWord));
    int used = 0, flags = 0;
    for (int i = 0; i < CGameFlag::kStoryWords; ++i) used += g.GetWord(i) != 0;
    // Event flags are numbered from 1, so flag n is word 500 + n and the loop covers words
    // 501-645.
    for (int n = 1; n <= 145; ++n) flags += g.GetWord(500 + n) != 0;
    std::printf("story words in use: %d of %d (event flags set: %d)\n", used, CGameFlag::kStoryWords, flags);
    static const char* kBlockCast[] = {"character 1 / 23", "character 2 / 24", "character 3 / 25",
                                       "character 4 / 26", "character 0 (hero)"};
    for (int b = 0; b < CGameFlag::kStatusBlocks; ++b) {
        // The block offset is in bytes. GetByte takes it as it is, while GetWord needs it divided
        // by 4: byte 4000 would be word 1000.
        const size_t off = CGameFlag::GetStatusBlockOffset(b);
        bool any = false;
        // A block counts as empty only when all its bytes are zero. Its first word alone can't
        // tell, because 0 there is also the number of the hero, whose record then shows up through
        // its other bytes. The scan stops at the first byte that is set.
        for (size_t i = 0; i < size_t(CGameFlag::kStatusBlockBytes) && !any; ++i) any = g.GetByte(off + i) != 0;
        std::printf("status block %d at byte %zu (%s): ", b, off, kBlockCast[b]);
        if (any)
            std::printf("record of character %d\n", g.GetWord(int(off / 4)));
        else
            std::printf("empty\n");
    }
    return 0;
}

int ShowUnlocks(const std::vector<uint8_t>& bytes) {
    CGameFlagBase f(CTourFlag::kWords);
    int status = 0;
    if (!TakeFlags(f, bytes, "free-play unlocks", status)) return status;
    std::printf("unlocked characters:");
    int n = 0;
    // The word's index is the character's number, and any value but zero means unlocked.
    for (int c = 0; c < CTourFlag::kWords; ++c)
        if (f.GetWord(c) != 0) {
            std::printf(" %d", c);
            ++n;
        }
    std::printf("%s\n", n ? "" : " none");
    std::printf("story-clear pairs unlocked:");
    // A pair counts as unlocked only when the words of both its characters are set; otherwise "
    // no" follows it.
    for (const auto& p : CTourFlag::kUnlockList)
        std::printf(" (%d, %d)%s", p[0], p[1], f.GetWord(p[0]) && f.GetWord(p[1]) ? "" : " no");
    std::printf("\n");
    return 0;
}

// Whether one kyoku record replays to its end.
std::string ReplayRecord(const std::vector<uint8_t>& record) {
    // Returns an empty string when the record plays through, otherwise the reason it doesn't. The
    // record is validated first, and the engine is started only on one that passed.
    SKYOKU_RECORD_VIEW view;
    static const char* kWhy[] = {"ok", "truncated", "bad wall", "bad length", "bad rule", "bad seat", "bad entry"};
    const int v = ValidateKyokuRecord(record, &view);
    if (v != MJREC_OK) return v >= 0 && v <= 6 ? kWhy[v] : "refused";
    auto g = std::make_unique<CMarjong>();
    // The engine takes the kyoku from its log, so the record and the replay mode must both be in
    // place before StartKyoku.
    g->log.GetData() = record;
    g->SetReplayMode(true);
    g->StartKyoku();
    // The step limit ends the loop for a record that neither reaches an end message nor raises the
    // replay error. The message is looked at before each Process call, so one already standing
    // after StartKyoku is seen too.
    for (long f = 0; f < 200000 && !g->bReplayError; ++f) {
        const int code = g->message.nCode;
        if (code == MJMSG_KYOKU_END || code == MJMSG_GAME_END) return std::string();
        g->Process();
    }
    // Reached on the engine's error or at the step limit; the flag tells the two apart.
    return g->bReplayError ? "the engine stopped the replay" : "the kyoku does not end";
}

// The nested records of a stream; false when the stream does not split into whole records.
bool SplitRecords(const std::vector<uint8_t>& data, std::vector<std::vector<uint8_t>>& out) {
    // The stream is set to loading and rewound after its data is put in, then nested records are
    // read until the position reaches the end. Empty data gives true with no records.
    CArchiveStream s;
    s.GetData() = data;
    s.SetStoring(false);
    s.SetPosition(0);
    while (size_t(s.GetPosition()) < data.size()) {
        CArchiveStream rec;
        s.SerializeStream(rec);
        // Records read before the error stay in out, so callers must go by the result and not by
        // the count.
        if (s.IsError()) return false;
        out.push_back(rec.GetData());
    }
    return true;
}

int ShowReplay(const std::vector<uint8_t>& bytes) {
    CReplayData r;
    if (r.LoadImage(bytes.data(), bytes.size()) != 0) {
        std::string why = CReplayData::DescribeLoadError(r.GetLoadError());
        // A negative seat means that the load error belongs to no particular seat.
        if (r.GetBadSeat() >= 0) why += " (seat " + std::to_string(r.GetBadSeat()) + ")";
        return Fail(why);
    }
    const std::vector<uint8_t>& img = r.GetImage();
    const uint32_t checksum = platform::LoadLe32(img.data() + 8);
    std::printf("replay: %s (%zu bytes)\n", g_file, bytes.size());
    std::printf("header: QOTAR version 01, kind 0x20, checksum 0x%08X%s\n", checksum, checksum ? " (exported)" : "");
    std::printf("date: %04d-%02d-%02d\n", r.year, r.month, r.day);
    std::printf("play: %s\n", r.single_play ? "single" : "pair");
    for (int k = 0; k < 4; ++k) {
        const _tagSeat& s = r.seats[k];
        std::printf("seat %d: %s character %d variant %d face set %d partner %d pair %s\n", k, Text(s.name).c_str(), s.chara,
                    s.variant, s.face_set, s.partner, s.pair ? "yes" : "no");
    }
    const std::vector<uint8_t>& s1 = r.GetStream1().GetData();
    const std::vector<uint8_t>& s2 = r.GetStream2().GetData();
    // Both streams are split to report their record counts, but only the records of stream 1 are
    // run through the engine.
    std::vector<std::vector<uint8_t>> rec1, rec2;
    const bool whole1 = SplitRecords(s1, rec1);
    const bool whole2 = SplitRecords(s2, rec2);
    std::printf("stream 1: %zu bytes, ", s1.size());
    if (whole1) std::printf("%zu records\n", rec1.size());
    else std::printf("not whole records\n");
    std::printf("stream 2: %zu bytes, ", s2.size());
    if (whole2) std::printf("%zu records\n", rec2.size());
    else std::printf("not whole records\n");
    // Holds the first reason against the replay; while it is empty, nothing has failed. The loop
    // below stops as soon as it is filled.
    std::string why;
    int kyoku = 0;
    if (!whole1) {
        why = "stream 1 does not split into records";
    } else {
        for (size_t i = 0; i < rec1.size() && why.empty(); ++i) {
            if (rec1[i].empty()) continue;  // the record stored after the game's end
            // Counts only records with content, while the number in the message counts all of
            // them: with an empty record between two kyoku, a failure in the second is reported as
            // record 3.
            ++kyoku;
            const std::string w = ReplayRecord(rec1[i]);
            if (!w.empty()) why = "record " + std::to_string(i + 1) + ": " + w;
        }
        // Without this, a stream with no records, or with empty ones only, would be reported as
        // replaying.
        if (why.empty() && kyoku == 0) why = "no kyoku recorded";
    }
    if (why.empty())
        std::printf("stream 1 replays: yes (%d kyoku)\n", kyoku);
    else
        std::printf("stream 1 replays: no (%s)\n", why.c_str());
    // The file loaded and was shown, so the status is 0 even when the verdict above is "no".
    return 0;
}

// The five %s take the usage texts in the order of the arguments, so a new command needs both a %s
// and an argument. The 2 it returns is the status for wrong arguments.
int Usage() {
    std::fprintf(stderr,
                 "usage: gamedata system FILE    system data (kelo/data/system.dat)\n"
                 "       gamedata save FILE      save game (kelo/data/save/dataNN.dat)\n"
                 "       gamedata unlocks FILE   free-play unlocks (common/data/data.dat)\n"
                 "       gamedata replay FILE    replay (common/data/replay/replayNN.dat)\n%s%s%s%s%s",
                 CharaUsage(), StoryUsage(), AdminUsage(), QuizUsage(), GrowUsage());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Each Run function returns -1 when argv is not its command, so the first result of 0 or more
    // ends the program. RunCheckCommand prints its own usage line, so its 2 is passed on without
    // calling Usage.
    if (const int r = RunCheckCommand(argc, argv); r >= 0) return r;
    if (const int r = RunCharaCommand(argc, argv); r >= 0) return r == 2 ? Usage() : r;
    if (const int r = RunStoryCommand(argc, argv); r >= 0) return r == 2 ? Usage() : r;
    if (const int r = RunAdminCommand(argc, argv); r >= 0) return r == 2 ? Usage() : r;
    if (const int r = RunQuizCommand(argc, argv); r >= 0) return r == 2 ? Usage() : r;
    if (const int r = RunStatsCommand(argc, argv); r >= 0) return r;
    if (const int r = RunGrowCommand(argc, argv); r >= 0) return r == 2 ? Usage() : r;
    // What is left are the four viewers, each taking exactly one file.
    if (argc != 3) return Usage();
    const std::string cmd = argv[1];
    // Set before the read, because Fail names this file when reading fails.
    g_file = argv[2];
    int (*show)(const std::vector<uint8_t>&) = nullptr;
    if (cmd == "system") show = ShowSystem;
    else if (cmd == "save") show = ShowSave;
    else if (cmd == "unlocks") show = ShowUnlocks;
    else if (cmd == "replay") show = ShowReplay;
    else return Usage();
    std::vector<uint8_t> bytes;
    if (!ReadWhole(g_file, bytes)) return Fail("cannot be read");
    return show(bytes);
}
