#pragma once
// LZSS as used by packed archive members and packed pictures: a ring of 4,096 bytes that starts
// zero-filled, the write position starting at 4,078; groups of a flag byte (bits from the least
// significant up, 1 = one literal byte, 0 = a two-byte reference of a 12-bit ring position and a
// length of 3 to 18). The stream has no end marker: the reader knows the unpacked length.
#include <cstddef>
#include <cstdint>
#include <vector>

class CLzss {
public:
    static constexpr size_t kRingSize = 4096;
    static constexpr size_t kMaxMatch = 18;
    static constexpr size_t kMinMatch = 3;
    static constexpr size_t kStart = kRingSize - kMaxMatch;  // 4,078

    enum : int {
        kDecoded = 0,
        kEmpty = 1,      // length 0: nothing done
        kTruncated = 2,  // the packed data ended before `length` bytes were made
        kNoMemory = 3,   // the output block could not be allocated
    };

    // Unpacks `src_size` bytes of packed data into exactly `length` bytes. With `allocate` a
    // block of `length` bytes is made with new[] and stored in *dst (the caller deletes it with
    // delete[]); otherwise *dst must address at least `length` bytes. Never reads past
    // src + src_size; on kTruncated the bytes not produced are zero (an allocated block is
    // freed and *dst set to null).
    int Decode(const uint8_t* src, size_t src_size, uint8_t** dst, size_t length, bool allocate);

    // The largest number of bytes that `src_size` packed bytes can unpack to.
    static uint64_t MaxUnpackedSize(uint64_t src_size) { return src_size * 9 + 144; }

    // Packs `size` bytes (greedy matching); Decode of the result with length `size` gives them back.
    static std::vector<uint8_t> Encode(const uint8_t* data, size_t size);

private:
    uint8_t ring_[kRingSize];
};
