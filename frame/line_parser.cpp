/*
 * Reads one text line left to right through a single cursor, each read skipping separators first
 * and continuing where the previous one stopped.
 */
#include "frame/line_parser.h"

#include <cstdint>

#include "frame/scan.h"

char CLineParser::SkipSeparators() {
    if (!cursor_) return 0;
    while (*cursor_ == '\t' || *cursor_ == ' ' || *cursor_ == ',') ++cursor_;
    return *cursor_;
}

bool CLineParser::MatchKeyword(const char* word) {
    if (!cursor_) return false;
    SkipSeparators();
    return ScanKeyword(&cursor_, word);
}

int CLineParser::ReadInt(int& value) {
    if (!cursor_) return 1;
    SkipSeparators();
    bool negative = false;
    if (*cursor_ == '-') {
        negative = true;
        ++cursor_;
    } else if (!(*cursor_ >= '0' && *cursor_ <= '9')) {
        return 1;
    }
    // Unsigned arithmetic wraps where int would overflow: "-2147483648" collects 2147483648 and
    // negates to the lowest int.
    uint32_t v = 0;
    while (*cursor_ >= '0' && *cursor_ <= '9') v = v * 10u + uint32_t(*cursor_++ - '0');
    value = int(negative ? 0u - v : v);
    return 0;
}

int CLineParser::ReadQuoted(std::string& text) {
    if (!cursor_) return 1;
    if (SkipSeparators() != '"') return 2;
    const char* start = ++cursor_;
    while (*cursor_ && *cursor_ != '"') ++cursor_;
    if (!*cursor_) return 3;
    const size_t n = size_t(cursor_ - start);
    // Stepping over the closing quote before the length check lets parsing go on even after result
    // 4.
    ++cursor_;
    text.assign(start, n < kMaxQuoted ? n : kMaxQuoted);
    return n > kMaxQuoted ? 4 : 0;
}
