/*
 * Unpacks an LZSS stream through a 4096-byte ring of the latest output, taking eight flag bits at
 * a time, lowest first: 1 announces a plain byte, 0 a two-byte copy from the ring.
 */
#include "graphics/zpx_lzss.h"

#include <cstring>

int ZpxUnpackLzss(const uint8_t* src, size_t src_len, uint8_t* dest, size_t length) {
    uint8_t ring[4096];
    std::memset(ring, 0, sizeof ring);
    uint32_t r = 4078;
    size_t in = 0;
    size_t out = 0;
    unsigned flags = 0;
    int bits = 0;
    while (out < length) {
        if (bits == 0) {
            if (in >= src_len) return 1;
            flags = src[in++];
            bits = 8;
        }
        const bool literal = flags & 1u;
        flags >>= 1;
        --bits;
        if (literal) {
            if (in >= src_len) return 1;
            const uint8_t c = src[in++];
            dest[out++] = c;
            ring[r] = c;
            r = (r + 1) & 0xFFF;
        } else {
            if (in + 1 >= src_len) return 1;
            const uint32_t b0 = src[in++];
            const uint32_t b1 = src[in++];
            // Bytes 0x34 0x52 give ring position 0x534 and length 5.
            const uint32_t p = b0 | ((b1 & 0xF0) << 4);
            const uint32_t n = (b1 & 0x0F) + 3;
            // The copy goes byte by byte because it may read bytes it has just written; a copy
            // running past length is cut short.
            for (uint32_t k = 0; k < n && out < length; ++k) {
                const uint8_t c = ring[(p + k) & 0xFFF];
                dest[out++] = c;
                ring[r] = c;
                r = (r + 1) & 0xFFF;
            }
        }
    }
    return 0;
}
