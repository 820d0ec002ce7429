#include "sjis_text.h"

#include <iconv.h>

#include <cerrno>

namespace {

bool Convert(iconv_t cd, std::string_view in, std::string& out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buf[512];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        const size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, size_t(dst - buf));
        if (r == size_t(-1) && errno != E2BIG) return false;
    }
    char* dst = buf;
    size_t room = sizeof buf;
    if (iconv(cd, nullptr, nullptr, &dst, &room) == size_t(-1)) return false;
    out.append(buf, size_t(dst - buf));
    return true;
}

}  // namespace

bool Utf8ToSjisCrLf(std::string_view utf8, std::string& out, std::string& error) {
    out.clear();
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == iconv_t(-1)) {
        error = "no UTF-8 to CP932 converter";
        return false;
    }
    bool ok = true;
    size_t line_no = 1;
    while (!utf8.empty()) {
        size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!Convert(cd, line, out)) {
            error = "line " + std::to_string(line_no) + " has a character without a Shift-JIS form";
            ok = false;
            break;
        }
        out += "\r\n";
        ++line_no;
    }
    iconv_close(cd);
    return ok;
}
