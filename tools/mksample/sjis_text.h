#pragma once
// The text convention of the data tree: Shift-JIS (code page 932), CR LF after every line.
#include <string>
#include <string_view>

// Converts a UTF-8 source (a byte-order mark is dropped; LF or CR LF line ends) to Shift-JIS
// with CR LF after every line, the last included. False, with a message naming the line, when
// a character has no Shift-JIS form or the source is not UTF-8.
bool Utf8ToSjisCrLf(std::string_view utf8, std::string& out, std::string& error);
