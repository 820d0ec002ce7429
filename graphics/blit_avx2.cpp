// AVX2 kernels of the packed-integer result set, used when the processor has AVX2.
// The file is compiled with -mavx2 (CMakeLists.txt): it must not include headers with inline
// functions that other files share, or the linker may keep an AVX2 copy of them for everyone.
#include "graphics/blit_kernels.h"
#include "platform/row_copy.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace {

using V = __m256i;
constexpr int kLanes = 8;
constexpr const char* kSimdName = "PmmxAvx2";
constexpr platform::RowCopyFn kRowCopy = platform::RowCopyAvx2;

inline V Ld(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
inline void St(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
inline V Splat(uint32_t x) { return _mm256_set1_epi32(static_cast<int>(x)); }
inline V Splat16(uint16_t x) { return _mm256_set1_epi16(static_cast<short>(x)); }
inline V And(V a, V b) { return _mm256_and_si256(a, b); }
inline V Or(V a, V b) { return _mm256_or_si256(a, b); }
inline V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
inline V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
inline V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
inline V Srl32by1(V a) { return _mm256_srli_epi32(a, 1); }
inline V Sll16by8(V a) { return _mm256_slli_epi16(a, 8); }
inline V Srl16by8(V a) { return _mm256_srli_epi16(a, 8); }
inline V DupOddWords(V a) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xF5), 0xF5); }
inline V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
inline V CmpEq16(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
inline V Min16(V a, V b) { return _mm256_min_epi16(a, b); }
inline V AddsU8(V a, V b) { return _mm256_adds_epu8(a, b); }
inline V SubsU8(V a, V b) { return _mm256_subs_epu8(a, b); }
inline V Lo8(V a) { return _mm256_unpacklo_epi8(a, _mm256_setzero_si256()); }
inline V Lo8Hi(V a) { return _mm256_unpacklo_epi8(_mm256_setzero_si256(), a); }
inline V Hi8Hi(V a) { return _mm256_unpackhi_epi8(_mm256_setzero_si256(), a); }
inline V Pack16(V a, V b) { return _mm256_packus_epi16(a, b); }
inline V MulHi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
inline V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
inline V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }

#include "graphics/blit_simd_body.h"

}  // namespace

const BlitKernels* Avx2BlitKernels() { return &kSimdKernels; }

#else
const BlitKernels* Avx2BlitKernels() { return nullptr; }
#endif
