#pragma once
// The characters' line files of the table talk: "chara/NNN/<stem>_s.csv" (lines said alone) and
// "chara/NNN/<stem>-MMM_p.csv" (exchanges with partner MMM). Each line is an event code, a comma
// and the rest of the line; only the first line of a code counts. Texts are Shift-JIS.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace talk_lines {

// Event codes 1-22 carry texts; other codes carry scenario numbers.
constexpr int kFirstTextCode = 1;
constexpr int kLastTextCode = 22;
inline bool IsTextCode(int code) { return code >= kFirstTextCode && code <= kLastTextCode; }

// "chara/%03d/%s_s.csv" and "chara/%03d/%s-%03d_p.csv".
std::string SingleFileName(int chara, const std::string& stem);
std::string PairFileName(int chara, const std::string& stem, int partner);

// The code → rest map of a file's text ("//" lines and lines without a code skipped).
void ParseLines(const std::string& text, std::map<int, std::string>& lines);
// The same from a file of the data tree: false (nothing added) when it cannot be read.
bool LoadLines(const std::string& file_name, std::map<int, std::string>& lines);

// The alternatives of a single line: comma-separated, up to the first empty field.
std::vector<std::string> SplitAlternatives(const std::string& rest);
// The integers of a line, up to the first field that is not one.
std::vector<int> ParseIntList(const std::string& rest);

struct SSpeech {
    int chara;
    std::string text;
};
// A pair line: one skipped integer, the count n, then n × (character id, text); a count that
// runs past the line takes the speeches the line has.
std::vector<SSpeech> ParsePairLine(const std::string& rest);

// The style prefix of a balloon text: a character (one byte, or a double-byte Shift-JIS
// character) and a one-byte ':'. k/K/ｋ/Ｋ give expression 2, i/I/ｉ/Ｉ expression 1, any other
// prefix 0. Answers the prefix's length in bytes (0: none) and sets the expression (0 without).
size_t ReadStylePrefix(const std::string& text, int* expression);

}  // namespace talk_lines
