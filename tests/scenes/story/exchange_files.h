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

inline int32_t WordAt(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int b = 0; b < 4; ++b) v |= uint32_t(uint8_t(s.at(at + size_t(b)))) << (8 * b);
    return int32_t(v);
}

// A downloaded file made to fail one check: its name, bytes, the name of the check it fails
// ("ok" for none) and whether the import lists it.
struct CraftedFile {
    std::string file;
    std::string bytes;
    const char* check;
    bool listed;
};

// The crafted-file table: two valid exports, then one file for each way to fail.
inline std::vector<CraftedFile> CraftedFiles() {
    std::string kind01 = CharaExport(5);
    kind01[7] = char(0x01);
    std::string sum_off = CharaExport(5);
    PutLe32(sum_off, 8, uint32_t(WordAt(sum_off, 8)) + 1);
    std::string past_end = CharaExport(5).substr(0, 4000);
    // A correct sum over a shorter payload.
    std::string short_payload = StatusFile(5).substr(0, 32 + 400);
    short_payload[7] = char(0x11);
    PutLe32(short_payload, 16, 400);
    PutLe32(short_payload, 8, Sum(short_payload, 32, 400));
    std::string huge_length = CharaExport(5);
    PutLe32(huge_length, 16, 0xFFFFFFFFu);
    std::string bad_chara = CharaExport(5);
    PutLe32(bad_chara, 32, 150);
    PutLe32(bad_chara, 8, Sum(bad_chara, 32, 4844));
    std::string v02 = ReplayFile(40, 12, true);
    v02[6] = '2';
    std::string wrap = ReplayFile(16, 16);
    PutLe32(wrap, 256, 0xFFFFFFF0u);
    PutLe32(wrap, 260, 0x20);
    PutLe32(wrap, 8, Sum(wrap, 264, 0x10));
    std::string replay_sum = ReplayFile(40, 12, true);
    replay_sum[300] = char(replay_sum[300] + 1);
    std::string bad_seat = ReplayFile(40, 12, true);
    PutLe32(bad_seat, 48 + 48 * 2 + 20, 300);
    std::string replay_kind = ReplayFile(40, 12, true);
    replay_kind[7] = char(0x11);
    return {
        {"ic0001.dat", CharaExport(5), "ok", true},
        {"ic0002.dat", kind01, "kind", false},
        {"ic0003.dat", sum_off, "checksum", false},
        {"ic0004.dat", past_end, "length-in-file", false},
        {"ic0005.dat", std::string(CharaExport(5), 0, 31), "header-size", false},
        {"ic0006.dat", std::string(), "header-size", false},
        {"ic0007.dat", short_payload, "payload-length", false},
        {"ic0008.dat", huge_length, "payload-length", false},
        {"ic0009.dat", bad_chara, "character", false},
        {"ir0001.dat", ReplayFile(40, 12, true), "ok", true},
        {"ir0002.dat", v02, "version", false},
        {"ir0003.dat", wrap, "length-in-file", false},
        {"ir0004.dat", replay_sum, "checksum", false},
        {"ir0005.dat", bad_seat, "seats", false},
        {"ir0006.dat", replay_kind, "kind", false},
        {"ir0007.dat", ReplayFile(40, 12, true).substr(0, 263), "header-size", false},
        {"ic0010.dat", std::string(4876, 'x'), "magic", false},
    };
}

}  // namespace exchange_test
