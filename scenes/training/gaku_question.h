#pragma once
// The quiz question file "kelo/cfg/question.csv" and what the quiz scenes share of it: the line
// reader, the question table, the draw of one lesson's questions from the system file's four
// decks, the shuffle and the text forms handed to the renderer.
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

class CFile;
class CRand;
class CSystemFlag;

namespace gaku {

constexpr const char* kQuestionFile = "kelo/cfg/question.csv";
constexpr int kCategories = 4;
constexpr int kNumbers = 500;         // question numbers 0-499 per category
constexpr int kLevels = 3;
constexpr int kLessonLength = 10;     // questions asked in one lesson
constexpr size_t kLineBuffer = 1024;  // a line holds at most kLineBuffer - 1 bytes
constexpr int kTexts = 6;             // question, right answer, three wrong answers, explanation
// A deck that gives this many draws in a row without a question has none in the file.
constexpr int kMaxFailedDraws = 500;

// Indexes of a question's texts.
enum { kQuestionText = 0, kRightText = 1, kExplanationText = 5 };

// Question key → the six texts (Shift-JIS), first line of a key wins.
using QuestionTable = std::map<int, std::vector<std::string>>;

// Something the reader noticed about one line (1-based line numbers).
struct LineNote {
    enum Kind { kTooLong, kDuplicate, kNumberOutside, kFewFields };
    int line = 0;
    Kind kind = kTooLong;
    int key = 0;
};

// Questions of category k drawn at a level (0-2; other levels count as 0).
int LessonCount(int level, int k);

// Key of a question line: category from the first byte (A/a 0 … D/d 3, else 0) × 500 + the
// number read from the second byte (blanks and a sign allowed, no digit 0).
int QuestionKey(const char* line);

// One line of the file: false for an empty or "//" line. Otherwise the key and the six text
// fields (missing ones empty, text after the seventh field ignored); `fields` gets the number
// of fields the line holds.
bool ParseQuestionLine(const char* line, int& key, std::vector<std::string>& texts, int* fields = nullptr);

// Reads the held file line by line into the table (cleared first). The key of every line read
// goes to `keys` in file order, duplicates included. The rest of a line longer than the buffer
// is skipped. Notes, when asked for, list the lines worth a word.
void ReadQuestions(CFile& file, QuestionTable& table, std::vector<int>* keys = nullptr,
                   std::vector<LineNote>* notes = nullptr);
// The same from a file of the data tree: false when it cannot be read (table and keys empty).
bool ReadQuestionFile(const std::string& name, QuestionTable& table, std::vector<int>* keys = nullptr,
                      std::vector<LineNote>* notes = nullptr);

// Results of DrawLesson.
enum DrawResult { kDrawOk = 0, kDrawOverflow = 1, kDrawMissing = 2 };

// Draws a lesson's keys at a level: for each category the counted number of questions, each
// draw rotating the deck and counting in system word 496 + k. Deck numbers outside 0-499 below
// 0 count as missing questions; 500 or more stop the draw (kDrawOverflow); a category whose
// deck gives kMaxFailedDraws draws in a row without a question stops it too (kDrawMissing).
// `category` gets the category that failed.
int DrawLesson(const QuestionTable& table, CSystemFlag& flag, int level, std::vector<int>& keys,
               int* category = nullptr);
// The same over four decks and their four draw counts.
int DrawLesson(const QuestionTable& table, std::deque<int> (&decks)[kCategories], int (&asked)[kCategories], int level,
               std::vector<int>& keys, int* category = nullptr);

// Fisher-Yates from the front: j = i + r mod (n − i), r the generator's next output.
void ShuffleKeys(std::vector<int>& keys, CRand& rand);

// The full-width answer label "１".."４" of display slot i (Shift-JIS).
const char* AnswerLabel(int i);
// "<bottom>" + text + "<HR>".
std::string QuestionForm(const std::string& text);
// "<bottom>" + label + ".  " + text + "<HR>".
std::string ChoiceForm(int slot, const std::string& text);
// text + "<HR>".
std::string ExplanationForm(const std::string& text);

// Shift-JIS texts of the message boxes.
extern const char kOpenFailedText[];   // 問題ファイルのオープンに失敗。終了します。
extern const char kOverflowText[];     // 問題番号がオーバーしています。
extern const char kMissingText[];      // 出題できる問題がありません。終了します。

}  // namespace gaku
