#pragma once
// Shift-JIS (code page 932) <-> UTF-8. Bytes that do not convert become '?'.
#include <string>
#include <string_view>

namespace platform {

std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);
// Appends the Shift-JIS form of utf8 to out: 0, 1 a character has no Shift-JIS form (or the input
// is not UTF-8), 2 no converter on this system (also for empty text).
int Utf8ToSjisStrict(std::string_view utf8, std::string& out);

// One code-page-932 character as Unicode: `code` is a single byte, or lead byte * 256 + trail
// byte. 0 when the character has no Unicode form (or no converter exists).
char32_t SjisCharToUtf32(unsigned code);
// The Unicode form of Shift-JIS text, character by character: a lead byte (0x81-0x9F, 0xE0-0xFC)
// takes the next byte as its trail; a lead byte at the end, or before a zero, ends the text. A
// character without a Unicode form becomes '?'.
std::u32string SjisToUtf32(std::string_view sjis);

}  // namespace platform
