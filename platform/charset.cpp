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
    std::string Convert(std::string_view in) {
        std::string out;
        if (in.empty()) return out;
        std::lock_guard<std::mutex> lock(mutex_);
        if (cd_ == iconv_t(-1)) {
            for (unsigned char c : in) out.push_back(c < 0x80 ? char(c) : '?');
            return out;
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
                // Invalid or truncated sequence: replace one byte and go on.
                out.push_back('?');
                ++src;
                --src_left;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        char* dst = buf;
        size_t dst_left = sizeof buf;
        iconv(cd_, nullptr, nullptr, &dst, &dst_left);
        out.append(buf, size_t(dst - buf));
        return out;
    }

private:
    iconv_t cd_;
    std::mutex mutex_;
};

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
    static Converter conv("UTF-8", "CP932");
    return conv.Convert(sjis);
}

std::string Utf8ToSjis(std::string_view utf8) {
    static Converter conv("CP932", "UTF-8");
    return conv.Convert(utf8);
}

}  // namespace platform
