/*
 * Turns comma-separated question lines into a table keyed by category and number, then picks a
 * lesson's keys from four decks and shuffles them. ReadQuestions feeds each line to
 * ParseQuestionLine, and the key comes out as category × 500 + number; DrawLesson applies the same
 * formula to a deck number, so the two must stay in step. The table has to be filled before a
 * draw, because a deck number without an entry counts as a failed draw. Drawing rotates the decks
 * in place and so changes the caller's state.
 */
#include "scenes/training/gaku_question.h"

#include <cstdint>
#include <cstring>

#include "frame/file.h"
#include "frame/rand.h"
#include "frame/scan.h"
#include "game/system_flag.h"

namespace gaku {

// The literals are split after some escapes because a hex escape takes every hex digit that
// follows: "\x83""C" is two bytes, while "\x83C" would be one oversized escape.
const char kOpenFailedText[] =
    "\x96\xE2\x91\xE8\x83t\x83@\x83""C\x83\x8B\x82\xCC\x83I\x81[\x83v\x83\x93\x82\xC9\x8E\xB8\x94s\x81""B\x8FI\x97\xB9"
    "\x82\xB5\x82\xDC\x82\xB7\x81""B";
const char kOverflowText[] =
    "\x96\xE2\x91\xE8\x94\xD4\x8D\x86\x82\xAA\x83I\x81[\x83o\x81[\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B";
const char kMissingText[] =
    "\x8Fo\x91\xE8\x82\xC5\x82\xAB\x82\xE9\x96\xE2\x91\xE8\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81""B\x8FI"
    "\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x81""B";

namespace {

constexpr int kCounts[kLevels][kCategories] = {{8, 1, 0, 1}, {4, 2, 2, 4}, {0, 4, 4, 2}};
const char* const kLabels[4] = {"\x82P", "\x82Q", "\x82R", "\x82S"};  // １ ２ ３ ４

int Category(char c) {
    switch (c) {
    case 'B': case 'b': return 1;
    case 'C': case 'c': return 2;
    case 'D': case 'd': return 3;
    default: return 0;
    }
}

}  // namespace

int LessonCount(int level, int k) {
    if (level < 0 || level >= kLevels) level = 0;
    return k >= 0 && k < kCategories ? kCounts[level][k] : 0;
}

namespace {

int QuestionNumber(const char* line) {
    int number = 0;
    const char* p = line + 1;
    return ScanInt(&p, number) == 0 ? number : 0;
}

}  // namespace

int QuestionKey(const char* line) {
    // "C12" gives 2 × 500 + 12 = 1012. The number is not limited here, so "A500" and "B0" share
    // key 500.
    if (!line || !*line) return 0;
    // 32-bit arithmetic that wraps, as the numbers themselves do.
    return int(uint32_t(Category(line[0]) * kNumbers) + uint32_t(QuestionNumber(line)));
}

bool ParseQuestionLine(const char* line, int& key, std::vector<std::string>& texts, int* fields) {
    if (!line || !*line || (line[0] == '/' && line[1] == '/')) return false;
    key = QuestionKey(line);
    texts.assign(kTexts, std::string());
    const char* p = std::strchr(line, ',');
    // The key field counts as the first, so "A5,Q,R" ends with n = 3; six texts stop the loop at
    // 7.
    int n = 1;
    for (int i = 0; i < kTexts && p; ++i, ++n) {
        ++p;
        const char* end = std::strchr(p, ',');
        texts[size_t(i)].assign(p, end ? size_t(end - p) : std::strlen(p));
        p = end;
    }
    if (fields) *fields = n;
    return true;
}

void ReadQuestions(CFile& file, QuestionTable& table, std::vector<int>* keys, std::vector<LineNote>* notes) {
    table.clear();
    if (keys) keys->clear();
    file.ResetReadLine();
    char buf[kLineBuffer];
    std::vector<std::string> texts;
    for (int line_no = 1;; ++line_no) {
        int r = file.ReadLine(buf, sizeof buf);
        if (r != CFile::kLine && r != CFile::kLineBufferFull) break;
        if (r == CFile::kLineBufferFull) {
            // The rest of an over-long line is no line of its own.
            char rest[kLineBuffer];
            bool more = false;
            while (r == CFile::kLineBufferFull) {
                r = file.ReadLine(rest, sizeof rest);
                // Only dropped bytes count, so a line that just fills the buffer with nothing
                // after it gets no note.
                more = more || (r != CFile::kLineEnd && rest[0] != 0);
            }
            if (notes && more) notes->push_back({line_no, LineNote::kTooLong, QuestionKey(buf)});
        }
        int key = 0, fields = 0;
        if (!ParseQuestionLine(buf, key, texts, &fields)) continue;
        if (notes) {
            const int number = QuestionNumber(buf);
            // Tested on the number, since a key of 500 could equally be a proper B0.
            if (number < 0 || number >= kNumbers) notes->push_back({line_no, LineNote::kNumberOutside, key});
            if (fields < 3) notes->push_back({line_no, LineNote::kFewFields, key});
            if (table.count(key)) notes->push_back({line_no, LineNote::kDuplicate, key});
        }
        table.emplace(key, texts);
        if (keys) keys->push_back(key);
        // The skipping loop may have replaced r with the end of the file; the cut line is still
        // stored before the reading stops.
        if (r != CFile::kLine) break;
    }
}

bool ReadQuestionFile(const std::string& name, QuestionTable& table, std::vector<int>* keys, std::vector<LineNote>* notes) {
    table.clear();
    if (keys) keys->clear();
    CFile file;
    if (file.Read(name) != CFile::kReadOk) return false;
    ReadQuestions(file, table, keys, notes);
    return true;
}

int DrawLesson(const QuestionTable& table, std::deque<int> (&decks)[kCategories], int (&asked)[kCategories], int level,
               std::vector<int>& keys, int* category) {
    keys.clear();
    for (int k = 0; k < kCategories; ++k) {
        if (category) *category = k;
        std::deque<int>& deck = decks[k];
        int failed = 0;
        for (int taken = 0; taken < LessonCount(level, k);) {
            // Checked before the rotation, so the offending number stays at the front and its draw
            // is not counted.
            if (!deck.empty() && deck.front() >= kNumbers) return kDrawOverflow;
            // An empty deck or a negative number gives no question.
            int f = -1;
            if (!deck.empty()) {
                // Moving the front to the back keeps the deck's length and order. The draw is
                // counted even when the table lacks the question.
                f = deck.front();
                deck.pop_front();
                deck.push_back(f);
                ++asked[k];
            }
            if (f >= 0 && table.count(f + kNumbers * k)) {
                keys.push_back(f + kNumbers * k);
                ++taken;
                failed = 0;
            } else if (++failed >= kMaxFailedDraws) {
                // Successes reset the count, so only an unbroken run ends here; this is also what
                // ends the loop for an empty deck.
                return kDrawMissing;
            }
        }
    }
    return kDrawOk;
}

int DrawLesson(const QuestionTable& table, CSystemFlag& flag, int level, std::vector<int>& keys, int* category) {
    int asked[kCategories];
    for (int k = 0; k < kCategories; ++k) asked[k] = flag.GetWord(CSystemFlag::kAskedWord + k);
    const int r = DrawLesson(table, flag.decks, asked, level, keys, category);
    // Written back after a failed draw too, because the decks have already been rotated by then.
    for (int k = 0; k < kCategories; ++k) flag.SetWord(CSystemFlag::kAskedWord + k, asked[k]);
    return r;
}

void ShuffleKeys(std::vector<int>& keys, CRand& rand) {
    const size_t n = keys.size();
    // Written as i + 1 < n because n - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < n; ++i) {
        const size_t j = i + rand.GetRand() % (n - i);
        std::swap(keys[i], keys[j]);
    }
}

const char* AnswerLabel(int i) { return kLabels[i & 3]; }

std::string QuestionForm(const std::string& text) { return "<bottom>" + text + "<HR>"; }

std::string ChoiceForm(int slot, const std::string& text) {
    return std::string("<bottom>") + AnswerLabel(slot) + ".  " + text + "<HR>";
}

std::string ExplanationForm(const std::string& text) { return text + "<HR>"; }

}  // namespace gaku
