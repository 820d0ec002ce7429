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

}  // namespace platform
