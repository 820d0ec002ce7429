#pragma once
// A cursor over one line of a define or sprite file. Separators are tab, space and ','.
// The line is not copied: the caller keeps it alive while parsing.
#include <string>

class CLineParser {
public:
    // Longest text ReadQuoted gives.
    static constexpr size_t kMaxQuoted = 255;

    CLineParser() = default;
    virtual ~CLineParser() = default;

    void SetLine(const char* line) { cursor_ = line; }
    const char* GetCursor() const { return cursor_; }
    // Skips separators (not CR or LF); the byte then at the cursor (0 without a line).
    char SkipSeparators();
    // Separators, then `word` as a prefix without regard to case: true and the cursor behind
    // it; false and the cursor behind the separators.
    bool MatchKeyword(const char* word);
    // Separators, then an optional '-' and decimal digits: 0 (a lone '-' gives 0), or 1 when
    // neither stands there ('+' is not accepted) or there is no line.
    int ReadInt(int& value);
    // Separators, then a text between double quotes: 0; 1 no line; 2 no opening quote; 3 the line
    // ends first (cursor at its end); 4 longer than kMaxQuoted bytes (the first kMaxQuoted are
    // given, the cursor is behind the closing quote).
    int ReadQuoted(std::string& text);

private:
    const char* cursor_ = nullptr;
};
