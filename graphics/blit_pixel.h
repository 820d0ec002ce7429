#pragma once
#include <cstdint>

// Per-pixel rules of the blit family, written straight from their formulas. They are the reference
// for every kernel set; kPmmx selects the packed-integer result set, otherwise the plain one.
namespace blitpx {

inline uint32_t Ch(uint32_t p, int shift) { return (p >> shift) & 0xFFu; }
inline uint32_t Min255(uint32_t v) { return v > 255u ? 255u : v; }

inline uint32_t Half(uint32_t s, uint32_t d) { return (s & d) + (((s ^ d) >> 1) & 0x7F7F7Fu); }

template <bool kPmmx>
inline uint32_t Rate(uint32_t s, uint32_t d, uint32_t dr, uint32_t sr) {
  uint32_t out = 0;
  for (int sh = 0; sh < 24; sh += 8) {
    const uint32_t c = ((Ch(d, sh) * Ch(dr, sh)) >> 8) + ((Ch(s, sh) * Ch(sr, sh)) >> 8);
    out |= Min255(c) << sh;
  }
  if (kPmmx) {
    const uint32_t a = ((Ch(d, 24) * Ch(dr, 24)) >> 8) + ((Ch(s, 24) * Ch(sr, 24)) >> 8);
    out |= Min255(a) << 24;
  }
  return out;
}

template <bool kPmmx>
inline uint32_t Add(uint32_t s, uint32_t d) {
  uint32_t out = 0;
  for (int sh = 0; sh < 24; sh += 8) out |= Min255(Ch(s, sh) + Ch(d, sh)) << sh;
  const uint32_t a = Ch(s, 24) + Ch(d, 24);
  out |= (kPmmx ? Min255(a) : (a & 0xFFu)) << 24;
  return out;
}

template <bool kPmmx>
inline uint32_t Sub(uint32_t s, uint32_t d) {
  uint32_t out = 0;
  for (int sh = 0; sh < 24; sh += 8) {
    const uint32_t sc = Ch(s, sh), dc = Ch(d, sh);
    out |= (dc > sc ? dc - sc : 0u) << sh;
  }
  const uint32_t sa = Ch(s, 24), da = Ch(d, 24);
  const uint32_t a = kPmmx ? (da > sa ? da - sa : 0u) : ((da - sa) & 0xFFu);
  return out | (a << 24);
}

template <bool kPmmx>
inline uint32_t Alpha(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  const uint32_t fs = a == 255u ? 256u : a;
  const uint32_t fd = kPmmx ? 256u - fs : (a == 0u ? 256u : 255u - a);
  uint32_t out = 0;
  for (int sh = 0; sh < 24; sh += 8) {
    out |= Min255(((Ch(s, sh) * fs) >> 8) + ((Ch(d, sh) * fd) >> 8)) << sh;
  }
  return out;
}

inline uint32_t AlphaRate(uint32_t s, uint32_t d, uint32_t dr, uint32_t sr) {
  const uint32_t a = s >> 24;
  const uint32_t k = a == 255u ? 256u : a;
  uint32_t out = 0;
  for (int sh = 0; sh < 24; sh += 8) {
    const uint32_t fs = (k * Ch(sr, sh)) >> 8;
    const uint32_t fd = 255u - ((k * (255u - Ch(dr, sh))) >> 8);
    out |= Min255(((Ch(s, sh) * fs) >> 8) + ((Ch(d, sh) * fd) >> 8)) << sh;
  }
  return out;
}

inline uint32_t KeepAlpha(uint32_t s, uint32_t d) { return (s & 0xFFFFFFu) | (d & 0xFF000000u); }

template <bool kPmmx>
inline uint32_t AddColor(uint32_t p, uint32_t c) { return Add<kPmmx>(c, p); }

template <bool kPmmx>
inline uint32_t SubColor(uint32_t p, uint32_t c) { return Sub<kPmmx>(c, p); }

inline uint32_t Brightness(uint32_t p, uint32_t v) {
  return (((Ch(p, 16) * v) >> 8) << 16) | (((Ch(p, 8) * v) >> 8) << 8) | ((Ch(p, 0) * v) >> 8);
}

}  // namespace blitpx
