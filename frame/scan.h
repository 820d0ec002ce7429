#pragma once
// Cursor functions over zero-terminated Shift-JIS text: the lexical layer of every define,
// list, CSV and tag file. A cursor is the address of a pointer into the text; each function
// leaves the pointer where scanning stopped and never changes the text.
// Blanks are tab, LF, CR and space. Letters compare without regard to ASCII case; every other
// byte must be equal, and so must both bytes of a double-byte character (its trail byte is never
// taken for a letter).
// Result codes of the number scanners: 0 read, 1 no digit, -1 the text ended (after blanks),
// 2 (field scanners) the number is missing, 3 a required double quote or '#' is missing.
#include <cstddef>
#include <cstdint>
#include <string>

// Whether the text at the cursor begins with `word` (without regard to case); on a match the
// cursor moves past it. Nothing is skipped first; a null word gives false.
bool ScanKeyword(const char** cursor, const char* word);

// Finds the first occurrence of `text` at or after the cursor: 0 and the cursor behind it;
// 1 and the cursor at the end of the text when there is none. An empty text matches at once.
int SkipPast(const char** cursor, const char* text);

// As SkipPast, also copying the bytes before the occurrence into `buf` (zero-terminated).
// 0 copied; 1 no occurrence (cursor at the end, buffer untouched); 2 the bytes and their zero
// do not fit `size` (cursor and buffer untouched).
int CopyUntil(const char** cursor, const char* text, char* buf, size_t size);

// Skips blanks; 1 when the cursor then stands on the terminating zero, else 0.
int SkipSpace(const char** cursor);
// As SkipSpace, also skipping ','.
int SkipSpaceComma(const char** cursor);

// SkipSpace; -1 at the end (value untouched). Otherwise value = 0, an optional sign and the
// decimal digits (32-bit wrap-around, no overflow test); 0 when a digit was read, else 1.
int ScanInt(const char** cursor, int& value);
// A signed decimal between double quotes (after blanks): 0, 1 (no digit), -1 (end), 3 (quote missing).
int ScanQuotedInt(const char** cursor, int& value);
// "#RRGGBB" between double quotes as the colour word 0x00BBGGRR: 0, 1 (no digit), -1, 3.
int ScanQuotedColor(const char** cursor, uint32_t& color);

// The bytes up to `c` or the end; the cursor stays on `c`.
std::string ScanUntilChar(const char** cursor, char c);
// The bytes up to a zero, tab, LF or space (CR and ',' belong to the word); nothing skipped first.
std::string ScanWord(const char** cursor);
// SkipSpace, then a text between double quotes (to the next quote, consumed, or the end) or a word.
std::string ScanString(const char** cursor);

// The next number. Without `csv`: SkipSpaceComma (1 at the end), then ScanInt (2 when that
// fails), else 0. With `csv` (one CSV field): a ',' or tab at the cursor is an empty field
// (consumed, value 0, result 0); otherwise ScanInt and one ',' or tab behind it is consumed;
// 2 when ScanInt failed, else 0.
int ScanIntField(const char** cursor, int& value, bool csv);
// The bytes up to the next ',', then the cursor moves past that comma (to the end without one).
std::string ScanStringField(const char** cursor);
