#include "platform/charset.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace platform {
namespace {

// One converter per direction, reused under a lock (iconv descriptors are not thread-safe).
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != iconv_t(-1)) iconv_close(cd_);
    }
    // Appends the converted text to out. Lenient: a byte that does not convert becomes '?' and
    // the answer is 0. Strict: the answer is 1 at the first such byte, 2 without a converter (even for empty text).
    int Convert(std::string_view in, bool strict, std::string& out) {
        if (strict && cd_ == iconv_t(-1)) return 2;
        if (in.empty()) return 0;
        std::lock_guard<std::mutex> lock(mutex_);
        if (cd_ == iconv_t(-1)) {
            for (unsigned char c : in) out.push_back(c < 0x80 ? char(c) : '?');
            return 0;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t src_left = in.size();
        char buf[256];
        while (src_left > 0) {
            char* dst = buf;
            size_t dst_left = sizeof buf;
            const size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
            out.append(buf, size_t(dst - buf));
            if (r == size_t(-1)) {
                if (errno == E2BIG) continue;
                if (strict) return 1;
                // Invalid or truncated sequence: replace one byte and go on.
                out.push_back('?');
                ++src;
                --src_left;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        char* dst = buf;
        size_t dst_left = sizeof buf;
        const size_t r = iconv(cd_, nullptr, nullptr, &dst, &dst_left);
        out.append(buf, size_t(dst - buf));
        return (strict && r == size_t(-1)) ? 1 : 0;
    }

private:
    iconv_t cd_;
    std::mutex mutex_;
};

Converter& SjisToUtf8Converter() {
    static Converter conv("UTF-8", "CP932");
    return conv;
}

Converter& Utf8ToSjisConverter() {
    static Converter conv("CP932", "UTF-8");
    return conv;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
    std::string out;
    SjisToUtf8Converter().Convert(sjis, false, out);
    return out;
}

std::string Utf8ToSjis(std::string_view utf8) {
    std::string out;
    Utf8ToSjisConverter().Convert(utf8, false, out);
    return out;
}

int Utf8ToSjisStrict(std::string_view utf8, std::string& out) { return Utf8ToSjisConverter().Convert(utf8, true, out); }

}  // namespace platform
