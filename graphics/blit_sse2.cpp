// SSE2 kernels of the packed-integer result set (the x86-64 baseline).
#include "graphics/blit_kernels.h"
#include "platform/row_copy.h"

#if defined(__SSE2__)
#include <emmintrin.h>

namespace {

using V = __m128i;
// Four 32-bit pixels fill a 128-bit register; the shared body hands shorter rows and leftovers to
// the scalar set.
constexpr int kLanes = 4;
constexpr const char* kSimdName = "PmmxSse2";
constexpr platform::RowCopyFn kRowCopy = platform::RowCopySse2;

// Unaligned access, because a row may start at any pixel.
inline V Ld(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
inline void St(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
inline V Splat(uint32_t x) { return _mm_set1_epi32(static_cast<int>(x)); }
inline V Splat16(uint16_t x) { return _mm_set1_epi16(static_cast<short>(x)); }
inline V And(V a, V b) { return _mm_and_si128(a, b); }
inline V Or(V a, V b) { return _mm_or_si128(a, b); }
inline V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
inline V Xor(V a, V b) { return _mm_xor_si128(a, b); }
inline V Add32(V a, V b) { return _mm_add_epi32(a, b); }
inline V Srl32by1(V a) { return _mm_srli_epi32(a, 1); }
inline V Sll16by8(V a) { return _mm_slli_epi16(a, 8); }
inline V Srl16by8(V a) { return _mm_srli_epi16(a, 8); }
// 0xF5 picks words 1, 1, 3, 3, so both words of a pixel hold its alpha and red bytes; a shift
// right by 8 then leaves alpha alone in both.
inline V DupOddWords(V a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xF5), 0xF5); }
inline V CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
inline V CmpEq16(V a, V b) { return _mm_cmpeq_epi16(a, b); }
inline V Min16(V a, V b) { return _mm_min_epi16(a, b); }
inline V AddsU8(V a, V b) { return _mm_adds_epu8(a, b); }
inline V SubsU8(V a, V b) { return _mm_subs_epu8(a, b); }
inline V Lo8(V a) { return _mm_unpacklo_epi8(a, _mm_setzero_si128()); }
// Zero comes first here, so byte 200 becomes 200 * 256, whereas Lo8 yields plain 200.
inline V Lo8Hi(V a) { return _mm_unpacklo_epi8(_mm_setzero_si128(), a); }
inline V Hi8Hi(V a) { return _mm_unpackhi_epi8(_mm_setzero_si128(), a); }
// Inputs are read as signed words, so they must stay below 32768; blend sums do, and those above
// 255 clamp.
inline V Pack16(V a, V b) { return _mm_packus_epi16(a, b); }
// For channel 200 and factor 128: 51200 * 128 >> 16 = 100.
inline V MulHi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
inline V Add16(V a, V b) { return _mm_add_epi16(a, b); }
inline V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }

#include "graphics/blit_simd_body.h"

}  // namespace

const BlitKernels* Sse2BlitKernels() { return &kSimdKernels; }

#else
const BlitKernels* Sse2BlitKernels() { return nullptr; }
#endif
