/*
 * Small scanners walk a text by moving the caller's pointer, and the larger ones are built from
 * them: the number scanners skip blanks and share ReadSignedDigits, while the field scanners add
 * the handling of separators. No state is kept between calls, so the cursor alone decides what the
 * next call reads. Several failures also move it, so a caller that wants to try another reading
 * must keep its own copy.
 */
#include "frame/scan.h"

#include <cstring>

#include "platform/fs_sjis.h"

namespace {

bool IsBlank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Sign and digits at *p; false when no digit stands there (value 0, cursor behind the sign).
bool ReadSignedDigits(const char*& p, int& value) {
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Unsigned arithmetic lets a long number wrap: 4294967295 comes out as -1.
    uint32_t v = 0;
    bool any = false;
    while (IsDigit(*p)) {
        v = v * 10u + uint32_t(*p - '0');
        ++p;
        any = true;
    }
    if (negative) v = 0u - v;
    value = any ? int(v) : 0;
    return any;
}

}  // namespace

bool ScanKeyword(const char** cursor, const char* word) {
    if (!cursor || !*cursor || !word) return false;
    const char* p = *cursor;
    const char* w = word;
    while (*w) {
        // A trail byte can have the value of an ASCII letter, so folding its case would make two
        // different characters equal. A lead byte that ends the word has no partner and is
        // compared as a single byte.
        if (platform::IsCp932LeadByte(uint8_t(*w)) && w[1]) {
            // A double-byte character: lead and trail byte compare exactly.
            if (p[0] != w[0] || p[1] != w[1]) return false;
            p += 2;
            w += 2;
        } else {
            if (!*p || Upper(*p) != Upper(*w)) return false;
            ++p;
            ++w;
        }
    }
    *cursor = p;
    return true;
}

int SkipPast(const char** cursor, const char* text) {
    // A null text counts as empty and matches at once, so the cursor stays and the result is 0.
    const char* hit = std::strstr(*cursor, text ? text : "");
    if (!hit) {
        *cursor += std::strlen(*cursor);
        return 1;
    }
    *cursor = hit + std::strlen(text ? text : "");
    return 0;
}

int CopyUntil(const char** cursor, const char* text, char* buf, size_t size) {
    const char* hit = std::strstr(*cursor, text ? text : "");
    if (!hit) {
        *cursor += std::strlen(*cursor);
        return 1;
    }
    const size_t n = size_t(hit - *cursor);
    // Equality fails too, because the zero needs a byte: a size of 4 takes at most 3 bytes.
    if (!buf || n >= size) return 2;
    std::memcpy(buf, *cursor, n);
    buf[n] = 0;
    *cursor = hit + std::strlen(text ? text : "");
    return 0;
}

int SkipSpace(const char** cursor) {
    while (IsBlank(**cursor)) ++*cursor;
    return **cursor == 0 ? 1 : 0;
}

int SkipSpaceComma(const char** cursor) {
    while (IsBlank(**cursor) || **cursor == ',') ++*cursor;
    return **cursor == 0 ? 1 : 0;
}

int ScanInt(const char** cursor, int& value) {
    if (SkipSpace(cursor)) return -1;
    return ReadSignedDigits(*cursor, value) ? 0 : 1;
}

int ScanQuotedInt(const char** cursor, int& value) {
    if (SkipSpace(cursor)) return -1;
    if (**cursor != '"') return 3;
    // With "12" in quotes the cursor ends behind the closing quote. With "12x" it stops on the x
    // and the result is 3, though value is already 12.
    const char* p = *cursor + 1;
    const bool any = ReadSignedDigits(p, value);
    if (*p != '"') {
        *cursor = p;
        return 3;
    }
    *cursor = p + 1;
    return any ? 0 : 1;
}

int ScanQuotedColor(const char** cursor, uint32_t& color) {
    if (SkipSpace(cursor)) return -1;
    const char* p = *cursor;
    if (*p != '"') return 3;
    ++p;
    if (*p != '#') {
        *cursor = p;
        return 3;
    }
    ++p;
    uint32_t v = 0;
    bool any = false;
    for (int d; (d = HexDigit(*p)) >= 0; ++p) {
        v = (v << 4) | uint32_t(d);
        any = true;
    }
    if (*p != '"') {
        *cursor = p;
        return 3;
    }
    *cursor = p + 1;
    // Swaps red and blue: #FF8000 gives v = 0xFF8000 and the colour 0x000080FF. Of more than six
    // digits the last six count; fewer fill from the right, so #FF is pure blue.
    color = ((v >> 16) & 0xFFu) | (v & 0xFF00u) | ((v & 0xFFu) << 16);
    return any ? 0 : 1;
}

std::string ScanUntilChar(const char** cursor, char c) {
    const char* start = *cursor;
    while (**cursor && **cursor != c) ++*cursor;
    return std::string(start, size_t(*cursor - start));
}

std::string ScanWord(const char** cursor) {
    const char* start = *cursor;
    for (char c; (c = **cursor) != 0 && c != '\t' && c != '\n' && c != ' ';) ++*cursor;
    return std::string(start, size_t(*cursor - start));
}

std::string ScanString(const char** cursor) {
    // An empty result can mean the end of the text or an empty pair of quotes; the cursor tells
    // them apart.
    if (SkipSpace(cursor)) return std::string();
    if (**cursor != '"') return ScanWord(cursor);
    ++*cursor;
    std::string s = ScanUntilChar(cursor, '"');
    if (**cursor == '"') ++*cursor;
    return s;
}

int ScanIntField(const char** cursor, int& value, bool csv) {
    if (!csv) {
        if (SkipSpaceComma(cursor)) return 1;
        return ScanInt(cursor, value) != 0 ? 2 : 0;
    }
    // Tested before ScanInt, which skips tabs as blanks and would take the next field's number.
    // "5,,7" reads as 5, 0, 7 in this mode and as 5, 7 without csv.
    if (**cursor == ',' || **cursor == '\t') {
        ++*cursor;
        value = 0;
        return 0;
    }
    const int rc = ScanInt(cursor, value);
    if (**cursor == ',' || **cursor == '\t') ++*cursor;
    return rc != 0 ? 2 : 0;
}

std::string ScanStringField(const char** cursor) {
    std::string s = ScanUntilChar(cursor, ',');
    // ScanUntilChar stops on the comma, so this steps over it; at the end of the text it moves
    // nothing. Quotes have no meaning here: a comma inside them ends the field.
    SkipPast(cursor, ",");
    return s;
}
