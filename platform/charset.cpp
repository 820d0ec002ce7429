/*
 * Converts text between code page 932 and UTF-8 through iconv, and turns code page 932 text into
 * UTF-32 through a table built once. The two byte-string directions each share one converter
 * created at first use, whose Convert does the work: lenient for SjisToUtf8 and Utf8ToSjis, strict
 * for Utf8ToSjisStrict. SjisToUtf32 and SjisCharToUtf32 read the table instead, so after its first
 * use they need neither iconv nor the converters' locks.
 */
#include "platform/charset.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <vector>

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
        // The descriptor outlives the call, so its conversion state is reset in case the previous
        // text stopped in the middle of a character.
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
                // E2BIG means the 256-byte buffer is full, not that the input is bad. iconv has
                // already moved src past what it converted, so the loop goes on with an empty
                // buffer.
                if (errno == E2BIG) continue;
                // Text converted before the failing byte has already been appended to out and
                // stays there.
                if (strict) return 1;
                // Invalid or truncated sequence: replace one byte and go on.
                out.push_back('?');
                // Skipping a single byte lets conversion resume at the next one, so a rejected
                // three-byte UTF-8 character gives three '?'.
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

// The gap between the two ranges, 0xA0 to 0xDF, holds single-byte codes such as half-width
// katakana.
bool IsLead932(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Every one- and two-byte code of code page 932 converted once: index = code (0..0xFFFF).
const std::vector<char32_t>& Utf32Table() {
    static const std::vector<char32_t> table = [] {
        std::vector<char32_t> t(0x10000, 0);
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        // Without a converter every entry stays 0, which SjisToUtf32 shows as '?'.
        if (cd == iconv_t(-1)) return t;
        auto one = [&](const char* bytes, size_t n) -> char32_t {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char* src = const_cast<char*>(bytes);
            size_t src_left = n;
            unsigned char out[16];
            char* dst = reinterpret_cast<char*>(out);
            size_t dst_left = sizeof out;
            if (iconv(cd, &src, &src_left, &dst, &dst_left) == size_t(-1) || src_left != 0) return 0;
            if (sizeof out - dst_left != 4) return 0;  // one character gives exactly one code point
            // Assembling the little-endian bytes by hand keeps the result independent of the
            // host's byte order.
            return char32_t(out[0] | out[1] << 8 | out[2] << 16 | uint32_t(out[3]) << 24);
        };
        for (unsigned b = 0; b < 0x100; ++b) {
            if (IsLead932(b)) {
                // Trail 0 is left out because SjisToUtf32 ends the text there. Lead 0x82 with
                // trail 0xA0 fills index 0x82A0 with U+3042.
                for (unsigned trail = 1; trail < 0x100; ++trail) {
                    const char pair[2] = {char(b), char(trail)};
                    t[b << 8 | trail] = one(pair, 2);
                }
            } else if (b != 0) {
                const char single = char(b);
                t[b] = one(&single, 1);
            }
        }
        iconv_close(cd);
        return t;
    }();
    return table;
}

}  // namespace

char32_t SjisCharToUtf32(unsigned code) { return code < 0x10000 ? Utf32Table()[code] : 0; }

std::u32string SjisToUtf32(std::string_view sjis) {
    const std::vector<char32_t>& table = Utf32Table();
    std::u32string out;
    out.reserve(sjis.size());
    for (size_t i = 0; i < sjis.size(); ++i) {
        unsigned code = static_cast<unsigned char>(sjis[i]);
        // A zero byte ends the text even when the view is longer.
        if (code == 0) break;
        if (IsLead932(code)) {
            if (i + 1 >= sjis.size() || sjis[i + 1] == 0) break;
            code = code << 8 | static_cast<unsigned char>(sjis[++i]);
        }
        const char32_t c = table[code];
        out.push_back(c ? c : U'?');
    }
    return out;
}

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
