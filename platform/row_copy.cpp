/*
 * Copies byte ranges and reverses pixel rows with 64-bit words, SSE2 or AVX2, choosing the widest
 * set the processor runs. The byte copies handle short sizes as two overlapping pieces and
 * overlapping ranges in the direction that reads before it writes; the vector versions add a loop
 * of aligned stores for long separate ranges. RowCopy and RowCopyReversed make the choice on their
 * first call and keep the function pointer, while GetRowCopy and GetRowCopyReversed return the
 * copy of one given level.
 */
#include "platform/row_copy.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define NUPIRA_ROW_COPY_X86 1
// The target attributes let these functions use instructions that the rest of the file is not
// built for, so a processor check must come before any call to them.
#define NUPIRA_TARGET_SSE2 __attribute__((target("sse2")))
#define NUPIRA_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define NUPIRA_ROW_COPY_X86 0
#endif

namespace platform {

namespace {

// The fixed-size builtin copies in these helpers allow any address: a plain cast and dereference
// would break the alignment and aliasing rules.
inline uint64_t Ld8(const uint8_t* p) {
    uint64_t v;
    __builtin_memcpy(&v, p, 8);
    return v;
}
inline void St8(uint8_t* p, uint64_t v) { __builtin_memcpy(p, &v, 8); }
inline uint32_t Ld4(const uint8_t* p) {
    uint32_t v;
    __builtin_memcpy(&v, p, 4);
    return v;
}
inline void St4(uint8_t* p, uint32_t v) { __builtin_memcpy(p, &v, 4); }
inline uint16_t Ld2(const uint8_t* p) {
    uint16_t v;
    __builtin_memcpy(&v, p, 2);
    return v;
}
inline void St2(uint8_t* p, uint16_t v) { __builtin_memcpy(p, &v, 2); }

// Fewer than 16 bytes as two overlapping pieces; every load comes before the first store, so the
// ranges may overlap.
inline void CopyBelow16(uint8_t* d, const uint8_t* s, size_t n) {
    if (n >= 8) {
        // For n = 11 the pieces are bytes 0 to 7 and 3 to 10; bytes 3 to 7 are written twice with
        // the same values.
        const uint64_t a = Ld8(s), b = Ld8(s + n - 8);
        St8(d, a);
        St8(d + n - 8, b);
    } else if (n >= 4) {
        const uint32_t a = Ld4(s), b = Ld4(s + n - 4);
        St4(d, a);
        St4(d + n - 4, b);
    } else if (n >= 2) {
        const uint16_t a = Ld2(s), b = Ld2(s + n - 2);
        St2(d, a);
        St2(d + n - 2, b);
    } else if (n == 1) {
        *d = *s;
    }
}

// True when the two ranges of n bytes share a byte (and are not the same range).
inline bool Overlap(const uint8_t* d, const uint8_t* s, size_t n) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(d), b = reinterpret_cast<uintptr_t>(s);
    // The subtractions are unsigned, so the one with the wrong sign wraps to a huge value and
    // fails its test. With d = 100 and s = 108, b - a is 8: the ranges overlap for n = 16 but only
    // touch for n = 8.
    return a != b && (a - b < n || b - a < n);
}

}  // namespace

// ---- 64-bit words -------------------------------------------------------------------------------

void RowCopyWords(void* dst, const void* src, size_t n) {
    auto* d = static_cast<uint8_t*>(dst);
    const auto* s = static_cast<const uint8_t*>(src);
    if (n < 16) return CopyBelow16(d, s, n);
    if (d == s) return;
    // Only a destination above the source needs the backward copy. When it lies below, the forward
    // loops write only to bytes that have already been read.
    if (d > s && Overlap(d, s, n)) {
        // From the end, so that no byte is read after it was written.
        for (; n >= 8; n -= 8) St8(d + n - 8, Ld8(s + n - 8));
        // The backward loop lowers n but leaves d and s alone, so what remains is the first n
        // bytes of the range, fewer than 8.
        return CopyBelow16(d, s, n);
    }
    for (; n >= 32; n -= 32, d += 32, s += 32) {
        const uint64_t a = Ld8(s), b = Ld8(s + 8), c = Ld8(s + 16), e = Ld8(s + 24);
        St8(d, a);
        St8(d + 8, b);
        St8(d + 16, c);
        St8(d + 24, e);
        __asm__ volatile("" ::: "memory");  // keeps the loop from being turned into a memcpy call
    }
    for (; n >= 8; n -= 8, d += 8, s += 8) St8(d, Ld8(s));
    // At most 7 bytes are left, and d and s have already moved up to them.
    CopyBelow16(d, s, n);
}

static void RowCopyReversedWords(uint32_t* d, const uint32_t* s, size_t n) {
    for (size_t i = 0; i < n; ++i) d[i] = s[n - 1 - i];
}

#if NUPIRA_ROW_COPY_X86

// ---- SSE2 ---------------------------------------------------------------------------------------

NUPIRA_TARGET_SSE2 void RowCopySse2(void* dst, const void* src, size_t n) {
    auto* d = static_cast<uint8_t*>(dst);
    const auto* s = static_cast<const uint8_t*>(src);
    using V = __m128i;
    if (n <= 32) {
        if (n < 16) return CopyBelow16(d, s, n);
        // For 16 to 32 bytes two vectors cover everything: n = 20 takes bytes 0 to 15 and 4 to 19.
        // Both are loaded before either is stored, so overlapping ranges need no separate case
        // here.
        const V a = _mm_loadu_si128(reinterpret_cast<const V*>(s));
        const V b = _mm_loadu_si128(reinterpret_cast<const V*>(s + n - 16));
        _mm_storeu_si128(reinterpret_cast<V*>(d), a);
        _mm_storeu_si128(reinterpret_cast<V*>(d + n - 16), b);
        return;
    }
    if (d == s) return;
    if (Overlap(d, s, n)) {
        // One vector at a time in the direction that reads every byte before it is written.
        if (d < s) {
            for (; n >= 16; n -= 16, d += 16, s += 16)
                _mm_storeu_si128(reinterpret_cast<V*>(d), _mm_loadu_si128(reinterpret_cast<const V*>(s)));
        } else {
            for (; n >= 16; n -= 16)
                _mm_storeu_si128(reinterpret_cast<V*>(d + n - 16),
                                 _mm_loadu_si128(reinterpret_cast<const V*>(s + n - 16)));
        }
        // The forward loop moved the pointers to the remaining bytes at the end, and the backward
        // loop left them at the remaining bytes at the start, so this one call finishes both.
        return CopyBelow16(d, s, n);
    }
    // First and last vector unaligned, the rest with aligned stores.
    const V head = _mm_loadu_si128(reinterpret_cast<const V*>(s));
    // The tail vector covers the last 16 bytes, which lets the loops below stop with up to 16
    // bytes uncopied.
    const V tail = _mm_loadu_si128(reinterpret_cast<const V*>(s + n - 16));
    uint8_t* const end = d + n;
    // Distance to the next 16-byte boundary, from 1 to 16: an address ending in 5 gives 11, and an
    // aligned one gives 16, not 0. The head vector already covers the skipped bytes, and since n
    // is above 32, at least 17 remain.
    const size_t skew = 16 - (reinterpret_cast<uintptr_t>(d) & 15u);
    _mm_storeu_si128(reinterpret_cast<V*>(d), head);
    d += skew;
    s += skew;
    n -= skew;
    // The loop loads one block ahead of the one it stores, so it needs more than 128 bytes left to
    // start. For n = 200 it stores two blocks and leaves 72; the stores after it write the block
    // still held in a, b, c and e, leaving 8 for the tail.
    if (n > 128) {
        // Each block's loads come before the stores of the block before it.
        V a = _mm_loadu_si128(reinterpret_cast<const V*>(s));
        V b = _mm_loadu_si128(reinterpret_cast<const V*>(s + 16));
        V c = _mm_loadu_si128(reinterpret_cast<const V*>(s + 32));
        V e = _mm_loadu_si128(reinterpret_cast<const V*>(s + 48));
        for (; n > 128; n -= 64, d += 64, s += 64) {
            const V a2 = _mm_loadu_si128(reinterpret_cast<const V*>(s + 64));
            const V b2 = _mm_loadu_si128(reinterpret_cast<const V*>(s + 80));
            const V c2 = _mm_loadu_si128(reinterpret_cast<const V*>(s + 96));
            const V e2 = _mm_loadu_si128(reinterpret_cast<const V*>(s + 112));
            _mm_store_si128(reinterpret_cast<V*>(d), a);
            _mm_store_si128(reinterpret_cast<V*>(d + 16), b);
            _mm_store_si128(reinterpret_cast<V*>(d + 32), c);
            _mm_store_si128(reinterpret_cast<V*>(d + 48), e);
            a = a2, b = b2, c = c2, e = e2;
        }
        _mm_store_si128(reinterpret_cast<V*>(d), a);
        _mm_store_si128(reinterpret_cast<V*>(d + 16), b);
        _mm_store_si128(reinterpret_cast<V*>(d + 32), c);
        _mm_store_si128(reinterpret_cast<V*>(d + 48), e);
        n -= 64, d += 64, s += 64;
    }
    // Stops with 1 to 16 bytes left, exactly what the unaligned tail store can cover. The aligned
    // store is valid because d has moved only by multiples of 16 since the skew.
    for (; n > 16; n -= 16, d += 16, s += 16)
        _mm_store_si128(reinterpret_cast<V*>(d), _mm_loadu_si128(reinterpret_cast<const V*>(s)));
    _mm_storeu_si128(reinterpret_cast<V*>(end - 16), tail);
}

NUPIRA_TARGET_SSE2 static void RowCopyReversedSse2(uint32_t* d, const uint32_t* s, size_t n) {
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        // Reads the source from its end while d fills from the start. For n = 10 the vectors come
        // from s[6..9] and then s[2..5], and the scalar loop takes s[1] and s[0].
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 4 - i));
        // The constant 0x1B selects lanes 3, 2, 1, 0, which turns the four pixels round.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_shuffle_epi32(v, 0x1B));
    }
    for (; i < n; ++i) d[i] = s[n - 1 - i];
}

// ---- AVX2 ---------------------------------------------------------------------------------------

NUPIRA_TARGET_AVX2 void RowCopyAvx2(void* dst, const void* src, size_t n) {
    auto* d = static_cast<uint8_t*>(dst);
    const auto* s = static_cast<const uint8_t*>(src);
    using V = __m256i;
    // Up to 64 bytes go as two overlapping pieces of the largest size that fits, all loaded before
    // the first store, so these sizes accept overlapping ranges as they are.
    if (n <= 64) {
        if (n > 32) {
            const V a = _mm256_loadu_si256(reinterpret_cast<const V*>(s));
            const V b = _mm256_loadu_si256(reinterpret_cast<const V*>(s + n - 32));
            _mm256_storeu_si256(reinterpret_cast<V*>(d), a);
            _mm256_storeu_si256(reinterpret_cast<V*>(d + n - 32), b);
        } else if (n >= 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 16), b);
        } else {
            CopyBelow16(d, s, n);
        }
        return;
    }
    if (d == s) return;
    if (Overlap(d, s, n)) {
        if (d < s) {
            for (; n >= 32; n -= 32, d += 32, s += 32)
                _mm256_storeu_si256(reinterpret_cast<V*>(d), _mm256_loadu_si256(reinterpret_cast<const V*>(s)));
        } else {
            for (; n >= 32; n -= 32)
                _mm256_storeu_si256(reinterpret_cast<V*>(d + n - 32),
                                    _mm256_loadu_si256(reinterpret_cast<const V*>(s + n - 32)));
        }
        // Up to 31 bytes remain after either direction. Two 16-byte pieces, both loaded first,
        // take 16 or more of them, and CopyBelow16 takes the rest.
        if (n >= 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 16), b);
            return;
        }
        return CopyBelow16(d, s, n);
    }
    const V head = _mm256_loadu_si256(reinterpret_cast<const V*>(s));
    const V tail = _mm256_loadu_si256(reinterpret_cast<const V*>(s + n - 32));
    uint8_t* const end = d + n;
    // From 1 to 32, with an aligned d giving 32. As n is above 64, at least 33 bytes remain for
    // the aligned stores and the tail.
    const size_t skew = 32 - (reinterpret_cast<uintptr_t>(d) & 31u);
    _mm256_storeu_si256(reinterpret_cast<V*>(d), head);
    d += skew;
    s += skew;
    n -= skew;
    // Works with 128-byte blocks loaded one ahead, so it needs more than 256 bytes. For n = 300
    // the loop stores one block and leaves 172, the stores after it leave 44, the single-vector
    // loop leaves 12, and the tail vector covers those.
    if (n > 256) {
        // Each block's loads come before the stores of the block before it.
        V a = _mm256_loadu_si256(reinterpret_cast<const V*>(s));
        V b = _mm256_loadu_si256(reinterpret_cast<const V*>(s + 32));
        V c = _mm256_loadu_si256(reinterpret_cast<const V*>(s + 64));
        V e = _mm256_loadu_si256(reinterpret_cast<const V*>(s + 96));
        for (; n > 256; n -= 128, d += 128, s += 128) {
            const V a2 = _mm256_loadu_si256(reinterpret_cast<const V*>(s + 128));
            const V b2 = _mm256_loadu_si256(reinterpret_cast<const V*>(s + 160));
            const V c2 = _mm256_loadu_si256(reinterpret_cast<const V*>(s + 192));
            const V e2 = _mm256_loadu_si256(reinterpret_cast<const V*>(s + 224));
            _mm256_store_si256(reinterpret_cast<V*>(d), a);
            _mm256_store_si256(reinterpret_cast<V*>(d + 32), b);
            _mm256_store_si256(reinterpret_cast<V*>(d + 64), c);
            _mm256_store_si256(reinterpret_cast<V*>(d + 96), e);
            a = a2, b = b2, c = c2, e = e2;
        }
        _mm256_store_si256(reinterpret_cast<V*>(d), a);
        _mm256_store_si256(reinterpret_cast<V*>(d + 32), b);
        _mm256_store_si256(reinterpret_cast<V*>(d + 64), c);
        _mm256_store_si256(reinterpret_cast<V*>(d + 96), e);
        n -= 128, d += 128, s += 128;
    }
    for (; n > 32; n -= 32, d += 32, s += 32)
        _mm256_store_si256(reinterpret_cast<V*>(d), _mm256_loadu_si256(reinterpret_cast<const V*>(s)));
    _mm256_storeu_si256(reinterpret_cast<V*>(end - 32), tail);
}

NUPIRA_TARGET_AVX2 static void RowCopyReversedAvx2(uint32_t* d, const uint32_t* s, size_t n) {
    // Index vector for a permute across the whole register; the AVX2 form of the shuffle used for
    // SSE2 works only within each 128-bit half.
    const __m256i rev = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 8 - i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_permutevar8x32_epi32(v, rev));
    }
    for (; i < n; ++i) d[i] = s[n - 1 - i];
}

#else

// Keeps the declared names defined on other processors. Runs refuses both levels there, so
// GetRowCopy does not return these two.
void RowCopySse2(void* dst, const void* src, size_t n) { RowCopyWords(dst, src, n); }
void RowCopyAvx2(void* dst, const void* src, size_t n) { RowCopyWords(dst, src, n); }

#endif

namespace {

// A processor with AVX2 also runs the SSE2 copies, so kSse2 accepts either level. kNeon is refused
// because this file has no copy for it.
bool Runs(SimdLevel level) {
    const SimdLevel have = CpuSimdLevel();
    switch (level) {
        case SimdLevel::kNone: return true;
        case SimdLevel::kSse2: return NUPIRA_ROW_COPY_X86 && (have == SimdLevel::kSse2 || have == SimdLevel::kAvx2);
        case SimdLevel::kAvx2: return NUPIRA_ROW_COPY_X86 && have == SimdLevel::kAvx2;
        case SimdLevel::kNeon: return false;
    }
    return false;
}

// Falls back to kNone, which Runs accepts everywhere, so looking up a copy for this level cannot
// give null.
SimdLevel Best() {
    static const SimdLevel best = Runs(SimdLevel::kAvx2)   ? SimdLevel::kAvx2
                                  : Runs(SimdLevel::kSse2) ? SimdLevel::kSse2
                                                           : SimdLevel::kNone;
    return best;
}

}  // namespace

RowCopyFn GetRowCopy(SimdLevel level) {
    if (!Runs(level)) return nullptr;
    switch (level) {
        case SimdLevel::kSse2: return RowCopySse2;
        case SimdLevel::kAvx2: return RowCopyAvx2;
        // Only kNone gets here, because Runs has already turned down kNeon.
        default: return RowCopyWords;
    }
}

RowCopyReversedFn GetRowCopyReversed(SimdLevel level) {
    if (!Runs(level)) return nullptr;
#if NUPIRA_ROW_COPY_X86
    // The vector versions of the reversed copy exist only in x86 builds, hence the conditional
    // block.
    if (level == SimdLevel::kSse2) return RowCopyReversedSse2;
    if (level == SimdLevel::kAvx2) return RowCopyReversedAvx2;
#endif
    return RowCopyReversedWords;
}

void RowCopy(void* dst, const void* src, size_t bytes) {
    // The static is initialised once even when several threads make the first call together.
    static const RowCopyFn fn = GetRowCopy(Best());
    fn(dst, src, bytes);
}

void RowCopyReversed(uint32_t* dst, const uint32_t* src, size_t n) {
    static const RowCopyReversedFn fn = GetRowCopyReversed(Best());
    fn(dst, src, n);
}

void CopyPixels(uint32_t* dst, const uint32_t* src, int n) {
    // The test must come before the conversion: a negative n would turn into a huge size_t. The
    // count is in pixels of 4 bytes, so n = 640 copies 2560 bytes.
    if (n > 0) RowCopy(dst, src, static_cast<size_t>(n) * 4u);
}

}  // namespace platform
