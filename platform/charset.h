#pragma once
// Shift-JIS (code page 932) <-> UTF-8. Bytes that do not convert become '?'.
#include <string>
#include <string_view>

namespace platform {

std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

}  // namespace platform
