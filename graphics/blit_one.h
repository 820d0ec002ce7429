#pragma once
#include <cstdint>

#include "graphics/blit_pixel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// One pixel of the blit family at a time, for the single pixels and narrow pieces that bypass the
// row kernels. The blends put the source and the destination pixel in one register, each channel
// as c * 256 in a 16-bit word, so that the high half of a product with a factor f <= 256 is
// floor(c * f / 256); the results are those of blit_pixel.h bit for bit.
namespace blitone {

#if defined(__SSE2__)

// Source channels in words 0-3, destination channels in words 4-7, each as c * 256.
inline __m128i PairHi(uint32_t s, uint32_t d) {
  return _mm_unpacklo_epi8(_mm_setzero_si128(), _mm_set_epi32(0, 0, static_cast<int>(d), static_cast<int>(s)));
}

// Sum of the source and the destination products, saturated to bytes.
inline uint32_t SumPack(__m128i m) {
  const __m128i sum = _mm_add_epi16(m, _mm_srli_si128(m, 8));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
}

template <bool kPmmx>
inline uint32_t Rate(uint32_t s, uint32_t d, uint32_t dr, uint32_t sr) {
  const __m128i f = _mm_unpacklo_epi8(
      _mm_set_epi32(0, 0, static_cast<int>(dr), static_cast<int>(sr)), _mm_setzero_si128());
  const uint32_t out = SumPack(_mm_mulhi_epu16(PairHi(s, d), f));
  return kPmmx ? out : out & 0xFFFFFFu;
}

inline uint32_t AlphaRate(uint32_t s, uint32_t d, uint32_t dr, uint32_t sr) {
  const uint32_t a = s >> 24;
  const int k = static_cast<int>(a + (a == 255u));
  // floor(k * S_c / 256) in words 0-3 and floor(k * (255 - D_c) / 256) in words 4-7; the
  // destination factors are 255 minus the latter, which for bytes is an exclusive or with 255.
  const __m128i w = _mm_unpacklo_epi8(
      _mm_setzero_si128(), _mm_set_epi32(0, 0, static_cast<int>(~dr), static_cast<int>(sr)));
  const __m128i t = _mm_mulhi_epu16(w, _mm_set1_epi16(static_cast<short>(k)));
  const __m128i f = _mm_xor_si128(t, _mm_set_epi16(255, 255, 255, 255, 0, 0, 0, 0));
  return SumPack(_mm_mulhi_epu16(PairHi(s, d), f)) & 0xFFFFFFu;
}

template <bool kPmmx>
inline uint32_t Alpha(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  const uint32_t fs = a + (a == 255u);
  const uint32_t fd = kPmmx ? 256u - fs : (a == 0u ? 256u : 255u - a);
  // Words fs, fd -> fs, fs, fd, fd -> fs x 4, fd x 4.
  const __m128i x = _mm_cvtsi32_si128(static_cast<int>(fs | fd << 16));
  const __m128i y = _mm_shufflelo_epi16(x, 0x50);
  const __m128i g = _mm_unpacklo_epi32(y, y);
  return SumPack(_mm_mulhi_epu16(PairHi(s, d), g)) & 0xFFFFFFu;
}

#else

template <bool kPmmx>
inline uint32_t Rate(uint32_t s, uint32_t d, uint32_t dr, uint32_t sr) {
  return blitpx::Rate<kPmmx>(s, d, dr, sr);
}
inline uint32_t AlphaRate(uint32_t s, uint32_t d, uint32_t dr, uint32_t sr) {
  return blitpx::AlphaRate(s, d, dr, sr);
}
template <bool kPmmx>
inline uint32_t Alpha(uint32_t s, uint32_t d) { return blitpx::Alpha<kPmmx>(s, d); }

#endif

// The pixel one operation writes (the key test is separate: blitpx::Skipped).
template <bool kPmmx, int kOp>
inline uint32_t Apply(uint32_t s, uint32_t d, uint32_t dst_rate, uint32_t src_rate) {
  switch (kOp) {
    case kOpRateKeyed:
    case kOpRateOpaque: return Rate<kPmmx>(s, d, dst_rate, src_rate);
    case kOpAlphaRate: return AlphaRate(s, d, dst_rate, src_rate);
    case kOpAlpha: return Alpha<kPmmx>(s, d);
    default: return blitpx::Apply<kPmmx, kOp>(s, d, dst_rate, src_rate);
  }
}

}  // namespace blitone
