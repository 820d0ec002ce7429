/*
 * Builds the names of the line files, reads a file into a map from code to rest, and cuts a rest
 * into texts, integers or speeches. LoadLines hands the file's bytes to ParseLines, which stores
 * each rest unparsed, so a caller passes it on to the splitter that suits it. ReadStylePrefix
 * works apart from this, on a balloon text. The functions share no state.
 */
#include "game/talk_lines.h"

#include <cstdio>

#include "frame/file.h"
#include "frame/scan.h"
#include "game/game_flag_base.h"

namespace talk_lines {

std::string SingleFileName(int chara, const std::string& stem) {
    char b[32];
    std::snprintf(b, sizeof b, "chara/%03d/", chara);
    return b + stem + "_s.csv";
}

// PairFileName(7, "win", 12) gives "chara/007/win-012_p.csv".
std::string PairFileName(int chara, const std::string& stem, int partner) {
    char b[32];
    std::snprintf(b, sizeof b, "chara/%03d/", chara);
    char tail[32];
    std::snprintf(tail, sizeof tail, "-%03d_p.csv", partner);
    return b + stem + tail;
}

void ParseLines(const std::string& text, std::map<int, std::string>& lines) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // On a last line without a newline, end is the text's size, so pos passes it and the loop
        // ends.
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.compare(0, 2, "//") == 0) continue;
        const char* cursor = line.c_str();
        int code = 0;
        if (ScanInt(&cursor, code) != 0) continue;
        SkipSpace(&cursor);
        if (*cursor != ',') continue;
        ++cursor;
        // emplace leaves a present code alone, so a map filled from several files keeps the entry
        // loaded first.
        lines.emplace(code, std::string(cursor));
    }
}

bool LoadLines(const std::string& file_name, std::map<int, std::string>& lines) {
    CFile file;
    if (file.Read(file_name) != CFile::kReadOk || !file.GetMemory()) return false;
    ParseLines(std::string(static_cast<const char*>(file.GetMemory()), file.GetSize()), lines);
    return true;
}

std::vector<std::string> SplitAlternatives(const std::string& rest) {
    std::vector<std::string> out;
    const char* cursor = rest.c_str();
    while (*cursor) {
        std::string field = ScanStringField(&cursor);
        if (field.empty()) break;
        out.push_back(std::move(field));
    }
    return out;
}

std::vector<int> ParseIntList(const std::string& rest) {
    std::vector<int> out;
    const char* cursor = rest.c_str();
    int v = 0;
    while (ScanIntField(&cursor, v, false) == 0) out.push_back(v);
    return out;
}

std::vector<SSpeech> ParsePairLine(const std::string& rest) {
    std::vector<SSpeech> out;
    const char* cursor = rest.c_str();
    int skipped = 0;
    int count = 0;
    if (ScanIntField(&cursor, skipped, true) != 0 || ScanIntField(&cursor, count, true) != 0) return out;
    // A zero or negative count gives no speeches; a missing character id ends the list but keeps
    // those already read.
    for (int i = 0; i < count && *cursor; ++i) {
        int chara = 0;
        if (ScanIntField(&cursor, chara, true) != 0) break;
        out.push_back({chara, ScanStringField(&cursor)});
    }
    return out;
}

size_t ReadStylePrefix(const std::string& text, int* expression) {
    int e = 0;
    size_t len = 0;
    // Reads past the end give 0, which fails the tests below, so short texts need no length
    // checks.
    const auto b = [&](size_t i) { return i < text.size() ? uint8_t(text[i]) : uint8_t(0); };
    // "k:Hi" gives expression 2 and length 2, the bytes 82 8B 3A expression 2 and length 3, "x:Hi"
    // expression 0 and length 2.
    if (b(0) && IsSjisLeadByte(b(0))) {
        if (b(1) && b(2) == ':') {
            len = 3;
            if (b(0) == 0x82 && (b(1) == 0x8B || b(1) == 0x6A)) e = 2;       // ｋ Ｋ
            else if (b(0) == 0x82 && (b(1) == 0x89 || b(1) == 0x68)) e = 1;  // ｉ Ｉ
        }
    } else if (b(0) && b(1) == ':') {
        len = 2;
        if (b(0) == 'k' || b(0) == 'K') e = 2;
        else if (b(0) == 'i' || b(0) == 'I') e = 1;
    }
    if (expression) *expression = e;
    return len;
}

}  // namespace talk_lines
