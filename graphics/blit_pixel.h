#pragma once
#include <cstdint>

#include "graphics/blit_kernels.h"

// Per-pixel rules of the blit family, written straight from their formulas. They are the reference
// for every kernel set; kPmmx selects the packed-integer result set, otherwise the plain one.
namespace blitpx {

inline uint32_t Ch(uint32_t p, int shift) { return (p >> shift) & 0xFFu; }
inline uint32_t Min255(uint32_t v) { return v > 255u ? 255u : v; }

inline uint32_t Half(uint32_t s, uint32_t d) { return (s & d) + (((s ^ d) >> 1) & 0x7F7F7Fu); }

template <bool kPmmx>
inline uint32_t Rate(uint32_t s, uint32_t d, uint32_t dr, uint32_t sr) {
  uint32_t out = 0;
  _Pragma("GCC unroll 3") for (int sh = 0; sh < 24; sh += 8) {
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
  _Pragma("GCC unroll 3") for (int sh = 0; sh < 24; sh += 8) out |= Min255(Ch(s, sh) + Ch(d, sh)) << sh;
  const uint32_t a = Ch(s, 24) + Ch(d, 24);
  out |= (kPmmx ? Min255(a) : (a & 0xFFu)) << 24;
  return out;
}

template <bool kPmmx>
inline uint32_t Sub(uint32_t s, uint32_t d) {
  uint32_t out = 0;
  _Pragma("GCC unroll 3") for (int sh = 0; sh < 24; sh += 8) {
    const uint32_t sc = Ch(s, sh), dc = Ch(d, sh);
    out |= (dc > sc ? dc - sc : 0u) << sh;
  }
  const uint32_t sa = Ch(s, 24), da = Ch(d, 24);
  const uint32_t a = kPmmx ? (da > sa ? da - sa : 0u) : ((da - sa) & 0xFFu);
  return out | (a << 24);
}

// Red and blue are scaled together, then green; no channel can carry into the next, because the two
// weights of a channel add up to at most 256 and its sum to at most 255.
template <bool kPmmx>
inline uint32_t Alpha(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  const uint32_t fs = a + (a == 255u);
  const uint32_t fd = kPmmx ? 256u - fs : (a == 0u ? 256u : 255u - a);
  const uint32_t rb = ((((s & 0xFF00FFu) * fs) >> 8) & 0xFF00FFu) + ((((d & 0xFF00FFu) * fd) >> 8) & 0xFF00FFu);
  const uint32_t g = ((((s & 0xFF00u) * fs) >> 8) & 0xFF00u) + ((((d & 0xFF00u) * fd) >> 8) & 0xFF00u);
  return rb | g;
}

inline uint32_t AlphaRate(uint32_t s, uint32_t d, uint32_t dr, uint32_t sr) {
  const uint32_t a = s >> 24;
  const uint32_t k = a == 255u ? 256u : a;
  uint32_t out = 0;
  _Pragma("GCC unroll 3") for (int sh = 0; sh < 24; sh += 8) {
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

constexpr bool IsKeyed(int op) {
  return op == kOpKeyed || op == kOpHalfKeyed || op == kOpRateKeyed || op == kOpAddKeyed ||
         op == kOpSubKeyed || op == kOpKeyedRGB || op == kOpKeyedKeepAlpha;
}

// True when a keyed operation leaves the destination pixel alone.
template <int kOp>
inline bool Skipped(uint32_t s, uint32_t key) {
  if (!IsKeyed(kOp)) return false;
  return (kOp == kOpKeyedRGB ? (s & 0xFFFFFFu) : s) == key;
}

// The pixel written by one operation of the blit family.
template <bool kPmmx, int kOp>
inline uint32_t Apply(uint32_t s, uint32_t d, uint32_t dst_rate, uint32_t src_rate) {
  switch (kOp) {
    case kOpKeyed:
    case kOpOpaque: return s;
    case kOpHalfKeyed:
    case kOpHalfOpaque: return Half(s, d);
    case kOpRateKeyed:
    case kOpRateOpaque: return Rate<kPmmx>(s, d, dst_rate, src_rate);
    case kOpAddKeyed:
    case kOpAddOpaque: return Add<kPmmx>(s, d);
    case kOpSubKeyed:
    case kOpSubOpaque: return Sub<kPmmx>(s, d);
    case kOpKeyedRGB:
    case kOpOpaqueRGB: return s & 0xFFFFFFu;
    case kOpAlphaRate: return AlphaRate(s, d, dst_rate, src_rate);
    case kOpAlpha: return Alpha<kPmmx>(s, d);
    default: return KeepAlpha(s, d);
  }
}

}  // namespace blitpx
