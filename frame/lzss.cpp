/*
 * Unpacks and packs LZSS data. Decode rebuilds the ring while it writes output, so a reference can
 * copy bytes made earlier. Encode keeps no ring: it searches the input itself through hash chains
 * and converts input positions to the ring positions Decode will use. Both must therefore agree on
 * the start position, the ring size and the match limits.
 */
#include "frame/lzss.h"

#include <algorithm>
#include <cstring>
#include <new>

int CLzss::Decode(const uint8_t* src, size_t src_size, uint8_t** dst, size_t length, bool allocate) {
    if (length == 0) return kEmpty;
    if (!dst || (!src && src_size != 0)) return kTruncated;
    uint8_t* out;
    if (allocate) {
        out = new (std::nothrow) uint8_t[length];
        if (!out) return kNoMemory;
        *dst = out;
    } else {
        out = *dst;
        if (!out) return kNoMemory;
    }
    // Every call starts from a zeroed ring, so nothing from an earlier stream leaks into this one.
    std::memset(ring_, 0, sizeof ring_);
    size_t r = kStart;
    size_t in = 0, made = 0;
    unsigned flags = 0;  // the bits left of the current flag byte, above a marker bit
    while (made < length) {
        flags >>= 1;
        // The marker counts the bits: 0xFF00 still has bit 8 set after seven shifts (0x1FE), but
        // not after eight (0xFF), which is when the next flag byte is due.
        if ((flags & 0x100) == 0) {
            if (in >= src_size) break;
            flags = 0xFF00u | src[in++];
        }
        if (flags & 1) {
            if (in >= src_size) break;
            const uint8_t c = src[in++];
            out[made++] = c;
            ring_[r] = c;
            r = (r + 1) & (kRingSize - 1);
        } else {
            if (src_size - in < 2) break;
            const unsigned b0 = src[in], b1 = src[in + 1];
            in += 2;
            // The high nibble of b1 supplies position bits 8-11: bytes 0xEE, 0xF0 give position
            // 0xFEE (4,078) and length 3.
            const size_t p = b0 | ((b1 & 0xF0u) << 4);
            const size_t n = (b1 & 0x0Fu) + kMinMatch;
            // Copied byte by byte because the source may run into bytes this same loop writes;
            // that is how a short pattern repeats. The length test cuts off a reference reaching
            // past the output.
            for (size_t k = 0; k < n && made < length; ++k) {
                const uint8_t c = ring_[(p + k) & (kRingSize - 1)];
                out[made++] = c;
                ring_[r] = c;
                r = (r + 1) & (kRingSize - 1);
            }
        }
    }
    if (made == length) return kDecoded;
    if (allocate) {
        delete[] out;
        *dst = nullptr;
    } else {
        std::memset(out + made, 0, length - made);
    }
    return kTruncated;
}

std::vector<uint8_t> CLzss::Encode(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    if (size == 0 || !data) return out;
    // Hash chains over 3-byte prefixes of the already coded bytes.
    constexpr size_t kHashSize = 1 << 14;
    constexpr size_t kNone = SIZE_MAX;
    std::vector<size_t> head(kHashSize, kNone), prev(size, kNone);
    auto hash = [&](size_t i) {
        return ((size_t(data[i]) << 6) ^ (size_t(data[i + 1]) << 3) ^ data[i + 2]) & (kHashSize - 1);
    };
    auto insert = [&](size_t i) {
        // The last two positions have no full 3-byte prefix to hash.
        if (i + 2 >= size) return;
        const size_t h = hash(i);
        prev[i] = head[h];
        head[h] = i;
    };

    // Kept as an index, since push_back may move the vector's storage.
    size_t flag_pos = 0;
    int bit = 8;
    size_t i = 0;
    while (i < size) {
        if (bit == 8) {
            flag_pos = out.size();
            out.push_back(0);
            bit = 0;
        }
        size_t best_len = 0, best_pos = 0;
        const size_t limit = std::min(kMaxMatch, size - i);
        if (limit >= kMinMatch) {
            // Bounds the search time on repetitive data; stopping early can cost compression but
            // not correctness.
            int chain = 256;
            for (size_t j = head[hash(i)]; j != kNone && chain-- > 0; j = prev[j]) {
                // Chains run from newest to oldest, so all further candidates are too far back as
                // well.
                if (i - j >= kRingSize - 1) break;  // older bytes are overwritten in the ring
                size_t n = 0;
                while (n < limit && data[j + n] == data[i + n]) ++n;  // may overlap i: the ring repeats
                if (n > best_len) {
                    best_len = n;
                    best_pos = j;
                    if (n == limit) break;
                }
            }
        }
        if (best_len >= kMinMatch) {
            // Input byte j lies in the ring at kStart + j, wrapped: j = 20 gives 4,098, so
            // position 2.
            const size_t p = (kStart + best_pos) & (kRingSize - 1);
            out.push_back(uint8_t(p & 0xFF));
            out.push_back(uint8_t(((p >> 4) & 0xF0) | (best_len - kMinMatch)));
            // Positions inside the match are indexed too, so later matches can start there.
            for (size_t k = 0; k < best_len; ++k) insert(i + k);
            i += best_len;
        } else {
            out[flag_pos] |= uint8_t(1u << bit);
            out.push_back(data[i]);
            insert(i);
            ++i;
        }
        ++bit;
    }
    return out;
}
