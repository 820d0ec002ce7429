#pragma once
// Exchange-file bytes for the export and import tests: a raised player's status file, its
// export with an independently summed checksum, and replay files.
#include <cstdint>
#include <string>
#include <vector>

#include "game/chara_status.h"

namespace exchange_test {

inline void PutLe32(std::string& s, size_t at, uint32_t v) {
    for (int b = 0; b < 4; ++b) s[at + size_t(b)] = char((v >> (8 * b)) & 0xFF);
}

// Sum of the bytes [from, from + n) as the uploaders' board recomputes it.
inline uint32_t Sum(const std::string& s, size_t from, size_t n) {
    uint64_t sum = 0;
    for (size_t i = from; i < from + n; ++i) sum += uint8_t(s[i]);
    return uint32_t(sum & 0xFFFFFFFFu);
}

// The status file the game writes for character `chara`, with some growth in it.
inline std::string StatusFile(int chara, int knowledge = 7) {
    _tagCharaStatus r;
    r.Clear(chara);
    r.growth.nKnowledge = knowledge;
    r.growth.nExperience = 42;
    r.nQuizCount = 11;
    r.anPlayData[3] = 250;
    return chara_status::BuildStatusFile(r);
}

// The export of that file: kind 0x11, the checksum of the payload.
inline std::string CharaExport(int chara, int knowledge = 7) {
    std::string s = StatusFile(chara, knowledge);
    s[7] = char(0x11);
    PutLe32(s, 8, Sum(s, 32, 4844));
    return s;
}

// A replay slot file with streams of `len1` and `len2` bytes; `checksum` fills bytes 8-11.
inline std::string ReplayFile(uint32_t len1 = 40, uint32_t len2 = 12, bool checksum = false) {
    std::string s(264 + len1 + len2, '\0');
    s.replace(0, 7, "QOTAR01");
    s[7] = char(0x20);
    PutLe32(s, 16, 2026);
    PutLe32(s, 20, 5);
    PutLe32(s, 24, 17);
    PutLe32(s, 28, 1);
    PutLe32(s, 32, 1);
    for (int k = 0; k < 4; ++k) {
        const size_t e = 48 + 48 * size_t(k);
        s.replace(e, 4, "seat");
        PutLe32(s, e + 16, uint32_t(k + 1));
        PutLe32(s, e + 20, uint32_t(k * 5));
        PutLe32(s, e + 28, uint32_t(-1));
    }
    PutLe32(s, 256, len1);
    PutLe32(s, 260, len2);
    for (size_t i = 264; i < s.size(); ++i) s[i] = char(i * 7 + 3);
    if (checksum) PutLe32(s, 8, Sum(s, 264, size_t(len1) + len2));
    return s;
}

}  // namespace exchange_test
