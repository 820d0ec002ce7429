#pragma once
// Replay file images built in memory: the header with four seats, then the two streams, each a
// row of nested records.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frame/archive.h"

struct ReplaySeatBytes {
    const char* name = "Aoi";
    int32_t face_set = 1;
    int32_t chara = 1;
    int32_t variant = 0;
    int32_t partner = -1;
    int32_t pair = 0;
};

inline void PutInt(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

// A nested record holding `bytes`, as the tables append it to a replay stream.
inline void AppendRecord(CArchiveStream& stream, const std::vector<uint8_t>& bytes) {
    CArchiveStream rec;
    rec.GetData() = bytes;
    stream.SerializeStream(rec);
}

inline std::vector<uint8_t> Int32s(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> b;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return b;
}

// The image of a replay file: pair play, tenpai byte (offset 40), seats, streams.
inline std::vector<uint8_t> ReplayImage(const ReplaySeatBytes (&seats)[4], const CArchiveStream& s1,
                                        const CArchiveStream& s2, bool pair = false, uint8_t tenpai = 1) {
    std::vector<uint8_t> b(264, 0);
    std::memcpy(b.data(), "QOTAR01\x20", 8);
    PutInt(b, 16, 2026);
    PutInt(b, 20, 12);
    PutInt(b, 24, 19);
    PutInt(b, 28, 1);
    PutInt(b, 32, 1);
    PutInt(b, 36, pair ? 1 : 0);
    b[40] = tenpai;
    for (int k = 0; k < 4; ++k) {
        const size_t e = 48 + 48 * size_t(k);
        std::strncpy(reinterpret_cast<char*>(&b[e]), seats[k].name, 15);
        PutInt(b, e + 16, seats[k].face_set);
        PutInt(b, e + 20, seats[k].chara);
        PutInt(b, e + 24, seats[k].variant);
        PutInt(b, e + 28, seats[k].partner);
        PutInt(b, e + 32, seats[k].pair);
    }
    PutInt(b, 256, int32_t(s1.GetData().size()));
    PutInt(b, 260, int32_t(s2.GetData().size()));
    b.insert(b.end(), s1.GetData().begin(), s1.GetData().end());
    b.insert(b.end(), s2.GetData().begin(), s2.GetData().end());
    return b;
}
