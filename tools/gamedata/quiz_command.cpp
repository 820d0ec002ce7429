/*
 * Shows the questions that a quiz lesson would draw from a game tree, with their right and wrong
 * answers. RunQuizCommand makes the tree the startup folder, reads the question table with notes
 * on odd lines, and has Decks supply the card order and draw counts, from the tree's system file
 * or dealt by the seed. DrawLesson then picks the keys from these, and a seeded shuffle puts them
 * in the order printed. The startup folder must be set first, since Decks builds its path from it.
 * Decks and counts are local copies, and no changed count is saved here.
 */
#include "quiz_command.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/file.h"
#include "frame/rand.h"
#include "game/game_flag_base.h"
#include "game/system_flag.h"
#include "platform/charset.h"
#include "scenes/training/gaku_question.h"
#include "tool_io.h"

namespace {

using namespace gaku;

std::string Utf8(const std::string& sjis) { return platform::SjisToUtf8(sjis); }

// A key is category * kNumbers + number, so with 500 numbers to a category key 1203 is C203: 1203
// / 500 gives 2, the letter C, and the remainder is 203. Keys outside the four categories have no
// letter and are printed as plain numbers.
std::string KeyName(int key) {
    if (key < 0 || key >= kCategories * kNumbers) return "key " + std::to_string(key);
    return std::string(1, char('A' + key / kNumbers)) + std::to_string(key % kNumbers);
}

const char* NoteText(LineNote::Kind kind) {
    switch (kind) {
    case LineNote::kTooLong: return "longer than 1,023 bytes: the rest of the line is skipped";
    case LineNote::kDuplicate: return "a key read before: the first line's texts are used";
    case LineNote::kNumberOutside: return "a number outside 0-499: no lesson draws it";
    default: return "no right answer: the missing fields are empty";
    }
}

// The whole text must be a number within lo-hi: an empty text is refused, and so is "12x", where
// strtol stops at the x. On failure out keeps its value, so the caller's default stands.
bool Number(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// The decks of the tree's system file, or fresh ones dealt by the seed.
bool Decks(std::deque<int> (&decks)[kCategories], int (&asked)[kCategories], uint32_t seed) {
    std::vector<uint8_t> bytes;
    CGameFlagBase f(CSystemFlag::kWords);
    // A system file of another size is treated like an absent one, so all decks come from the file
    // or none do.
    const bool have = gamedata::ReadWhole(CFile::GetStartupDirectory() + CSystemFlag::kFileName, bytes) &&
                      bytes.size() == f.GetByteSize();
    if (have) f.LoadImage(bytes.data(), bytes.size());
    CRand rand;
    // One generator runs through all the categories, so each deck gets its own order while the
    // same seed deals the same decks again.
    rand.SetSeed(seed);
    for (int k = 0; k < kCategories; ++k) {
        decks[k].clear();
        std::vector<int> order;
        // From the file, entry i of deck k is word kDeckWord + kNumbers * k + i; otherwise the
        // numbers are laid out in order for the shuffle below.
        for (int i = 0; i < kNumbers; ++i) order.push_back(have ? f.GetWord(CSystemFlag::kDeckWord + kNumbers * k + i) : i);
        if (!have) ShuffleKeys(order, rand);
        decks[k].assign(order.begin(), order.end());
        asked[k] = have ? f.GetWord(CSystemFlag::kAskedWord + k) : 0;
    }
    return have;
}

}  // namespace

const char* QuizUsage() {
    return "       gamedata quiz TREE [--level N] [--seed S]\n"
           "                               the questions a lesson of level N (0-2) would draw\n";
}

int RunQuizCommand(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "quiz") return -1;
    if (argc < 3) return 2;
    long level = 0, seed = 1;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        // Number stores the value only when it is valid, and only then is the argument skipped. A
        // missing or bad value falls through to the usage status.
        if (a == "--level" && i + 1 < argc && Number(argv[i + 1], 0, 2, level)) ++i;
        else if (a == "--seed" && i + 1 < argc && Number(argv[i + 1], 0, 0xFFFFFFFFL, seed)) ++i;
        else return 2;
    }
    const std::string dir = argv[2];
    if (!std::filesystem::is_directory(dir)) return gamedata::Fail(dir, "not a folder");
    std::string root = std::filesystem::absolute(dir).string();
    // Decks joins this folder and the file name with nothing between them, so the slash has to be
    // there.
    if (root.back() != '/') root += '/';
    CFile::SetStartupDirectory(root);

    QuestionTable table;
    std::vector<int> lines;
    std::vector<LineNote> notes;
    if (!ReadQuestionFile(kQuestionFile, table, &lines, &notes)) return gamedata::Fail(kQuestionFile, "cannot be read");
    int per[kCategories] = {};
    for (const auto& [key, texts] : table)
        if (key >= 0 && key < kCategories * kNumbers) ++per[key / kNumbers];
    std::printf("%s: %zu lines, %zu questions (A %d, B %d, C %d, D %d)\n", kQuestionFile, lines.size(), table.size(), per[0],
                per[1], per[2], per[3]);
    for (const LineNote& n : notes) std::printf("line %d (%s): %s\n", n.line, KeyName(n.key).c_str(), NoteText(n.kind));

    std::deque<int> decks[kCategories];
    int asked[kCategories];
    const bool from_file = Decks(decks, asked, uint32_t(seed));
    std::printf("decks: %s\n", from_file ? CSystemFlag::kFileName : "none in the tree, dealt by the seed");
    std::vector<int> keys;
    int category = 0;
    // On failure, category tells which letter the message names.
    const int r = DrawLesson(table, decks, asked, int(level), keys, &category);
    if (r != kDrawOk) {
        return gamedata::Fail(kQuestionFile, r == kDrawOverflow ? "a deck number of 500 or more"
                                                                : std::string("no question of category ") +
                                                                      char('A' + category) + " (the lesson would stop)");
    }
    // Seeded anew instead of carrying on from Decks, so the shuffle starts from the same state
    // whether the decks were dealt or read.
    CRand rand;
    rand.SetSeed(uint32_t(seed));
    ShuffleKeys(keys, rand);
    std::printf("level %ld, seed %ld: %zu drawn, draw counts after the lesson %d %d %d %d\n", level, seed, keys.size(),
                asked[0], asked[1], asked[2], asked[3]);
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::vector<std::string>& t = table[keys[i]];
        // Keys beyond kLessonLength were drawn but are marked as not asked. Because the shuffle
        // comes before this cut, it also decides which ones are left over.
        std::printf("%2zu %-5s key %4d%s  %s\n", i + 1, KeyName(keys[i]).c_str(), keys[i],
                    i < size_t(kLessonLength) ? "" : " (not asked)", Utf8(t[kQuestionText]).c_str());
        std::printf("         right: %s | wrong: %s | %s | %s\n", Utf8(t[1]).c_str(), Utf8(t[2]).c_str(), Utf8(t[3]).c_str(),
                    Utf8(t[4]).c_str());
    }
    return 0;
}
