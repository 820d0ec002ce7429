/*
 * Cuts the source into lines, converts them one at a time and appends each to the same output
 * string, so a failure can name its line.
 */
#include "sjis_text.h"

#include "platform/charset.h"

bool Utf8ToSjisCrLf(std::string_view utf8, std::string& out, std::string& error) {
    out.clear();
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    // Converting an empty text first reports a missing converter by its own message, even when the
    // source is empty.
    if (platform::Utf8ToSjisStrict({}, out) == 2) {
        error = "no UTF-8 to CP932 converter";
        return false;
    }
    size_t line_no = 1;
    while (!utf8.empty()) {
        size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (platform::Utf8ToSjisStrict(line, out) != 0) {
            error = "line " + std::to_string(line_no) + " has a character without a Shift-JIS form";
            return false;
        }
        out += "\r\n";
        ++line_no;
    }
    return true;
}
