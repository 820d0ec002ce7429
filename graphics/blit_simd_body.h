// Packed-integer kernels of the classes 3-4 result set, written once over a small vector vocabulary.
// The including file defines, inside an anonymous namespace: the vector type V, kLanes (pixels per
// vector), Ld, St, Splat (32-bit), Splat16, And, Or, AndNot (~a & b), Xor, Add32, Sub32, Srl32by1,
// Srl32by24, Sll32by16, CmpEq32, UnpackLo32, UnpackHi32, AddsU8, SubsU8, Lo8 (low bytes to 16-bit
// words), Lo8Hi and Hi8Hi (low or high bytes into the high half of 16-bit words), Pack16 (unsigned
// saturation), MulHi16 (unsigned, high 16 bits), Add16 and Sub16. Tails are done one pixel at a time with the reference rules, so every width gives the
// same results.

struct Ctx {
  V key, rgb, m7f, c255, c256, a255, dfac, sfac, sfac_hi, dinv_hi;
  explicit Ctx(const BlitParams& p) {
    key = Splat(p.key);
    rgb = Splat(0x00FFFFFFu);
    m7f = Splat(0x007F7F7Fu);
    c255 = Splat16(255);
    c256 = Splat16(256);
    a255 = Splat(255);
    dfac = Lo8(Splat(p.dst_rate));
    sfac = Lo8(Splat(p.src_rate));
    sfac_hi = Lo8Hi(Splat(p.src_rate));                       // S_c * 256
    dinv_hi = Lo8Hi(Xor(Splat(p.dst_rate), Splat(0xFFFFFFFFu)));  // (255 - D_c) * 256
  }
};

constexpr bool KeyedOp(int op) {
  return op == kOpKeyed || op == kOpHalfKeyed || op == kOpRateKeyed || op == kOpAddKeyed ||
         op == kOpSubKeyed || op == kOpKeyedRGB || op == kOpKeyedKeepAlpha;
}

// Channel words are taken as c * 256 (the byte in the high half of its word), so that the high half
// of a 16 x 16 product, (c * 256 * f) >> 16, is exactly floor(c * f / 256) for factors f <= 256.

// Source weight of each pixel, a + (a == 255), in the four words of the low and the high pixels.
inline void AlphaWeights(V s, const Ctx& c, V* lo, V* hi) {
  V a = Srl32by24(s);
  a = Sub32(a, CmpEq32(a, c.a255));
  a = Or(a, Sll32by16(a));
  *lo = UnpackLo32(a, a);
  *hi = UnpackHi32(a, a);
}

inline V RateHalf(V s_hi, V d_hi, const Ctx& c) {
  return Add16(MulHi16(d_hi, c.dfac), MulHi16(s_hi, c.sfac));
}

inline V AlphaHalf(V s_hi, V d_hi, V fs, const Ctx& c) {
  return Add16(MulHi16(s_hi, fs), MulHi16(d_hi, Sub16(c.c256, fs)));
}

inline V AlphaRateHalf(V s_hi, V d_hi, V k, const Ctx& c) {
  const V fs = MulHi16(k, c.sfac_hi);
  const V fd = Sub16(c.c255, MulHi16(k, c.dinv_hi));
  return Add16(MulHi16(s_hi, fs), MulHi16(d_hi, fd));
}

template <int kOp>
inline V OpVec(V s, V d, const Ctx& c) {
  switch (kOp) {
    case kOpKeyed:
    case kOpOpaque: return s;
    case kOpHalfKeyed:
    case kOpHalfOpaque: return Add32(And(s, d), And(Srl32by1(Xor(s, d)), c.m7f));
    case kOpRateKeyed:
    case kOpRateOpaque:
      return Pack16(RateHalf(Lo8Hi(s), Lo8Hi(d), c), RateHalf(Hi8Hi(s), Hi8Hi(d), c));
    case kOpAddKeyed:
    case kOpAddOpaque: return AddsU8(s, d);
    case kOpSubKeyed:
    case kOpSubOpaque: return SubsU8(d, s);
    case kOpKeyedRGB:
    case kOpOpaqueRGB: return And(s, c.rgb);
    case kOpAlphaRate: {
      V klo, khi;
      AlphaWeights(s, c, &klo, &khi);
      return And(Pack16(AlphaRateHalf(Lo8Hi(s), Lo8Hi(d), klo, c),
                        AlphaRateHalf(Hi8Hi(s), Hi8Hi(d), khi, c)),
                 c.rgb);
    }
    case kOpAlpha: {
      V flo, fhi;
      AlphaWeights(s, c, &flo, &fhi);
      return And(Pack16(AlphaHalf(Lo8Hi(s), Lo8Hi(d), flo, c), AlphaHalf(Hi8Hi(s), Hi8Hi(d), fhi, c)),
                 c.rgb);
    }
    default: return Or(And(s, c.rgb), AndNot(c.rgb, d));
  }
}

template <int kOp>
void RowV(uint32_t* dst, const uint32_t* src, int n, const BlitParams& p) {
  if (kOp == kOpOpaque) {
    __builtin_memmove(dst, src, static_cast<size_t>(n) * 4u);
    return;
  }
  const BlitKernels* ref = ScalarBlitKernels(ResultSet::kPmmx);
  if (n < kLanes) {
    ref->row[kOp](dst, src, n, p);
    return;
  }
  const Ctx c(p);
  int i = 0;
  for (; i + 2 * kLanes <= n; i += 2 * kLanes) {  // two independent vectors per step
    const V s0 = Ld(src + i), s1 = Ld(src + i + kLanes);
    const V d0 = Ld(dst + i), d1 = Ld(dst + i + kLanes);
    V r0 = OpVec<kOp>(s0, d0, c);
    V r1 = OpVec<kOp>(s1, d1, c);
    if (KeyedOp(kOp)) {
      const V m0 = CmpEq32(kOp == kOpKeyedRGB ? And(s0, c.rgb) : s0, c.key);
      const V m1 = CmpEq32(kOp == kOpKeyedRGB ? And(s1, c.rgb) : s1, c.key);
      r0 = Or(And(m0, d0), AndNot(m0, r0));
      r1 = Or(And(m1, d1), AndNot(m1, r1));
    }
    St(dst + i, r0);
    St(dst + i + kLanes, r1);
  }
  for (; i + kLanes <= n; i += kLanes) {
    const V s = Ld(src + i);
    const V d = Ld(dst + i);
    V r = OpVec<kOp>(s, d, c);
    if (KeyedOp(kOp)) {
      const V probe = kOp == kOpKeyedRGB ? And(s, c.rgb) : s;
      const V m = CmpEq32(probe, c.key);
      r = Or(And(m, d), AndNot(m, r));
    }
    St(dst + i, r);
  }
  if (i < n) ref->row[kOp](dst + i, src + i, n - i, p);
}

void AddColorV(uint32_t* p, int n, uint32_t col) {
  const V c = Splat(col);
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) St(p + i, AddsU8(Ld(p + i), c));
  if (i < n) ScalarBlitKernels(ResultSet::kPmmx)->add_color(p + i, n - i, col);
}

void SubColorV(uint32_t* p, int n, uint32_t col) {
  const V c = Splat(col);
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) St(p + i, SubsU8(Ld(p + i), c));
  if (i < n) ScalarBlitKernels(ResultSet::kPmmx)->sub_color(p + i, n - i, col);
}

void BrightnessV(uint32_t* p, int n, uint32_t v) {
  const V f = Splat16(static_cast<uint16_t>(v));
  const V rgb = Splat(0x00FFFFFFu);
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    const V x = Ld(p + i);
    St(p + i, And(Pack16(MulHi16(Lo8Hi(x), f), MulHi16(Hi8Hi(x), f)), rgb));
  }
  if (i < n) ScalarBlitKernels(ResultSet::kPmmx)->scale_brightness(p + i, n - i, v);
}

const BlitKernels kSimdKernels = {
    kSimdName,
    ResultSet::kPmmx,
    {RowV<0>, RowV<1>, RowV<2>, RowV<3>, RowV<4>, RowV<5>, RowV<6>, RowV<7>, RowV<8>, RowV<9>,
     RowV<10>, RowV<11>, RowV<12>, RowV<13>, RowV<14>, RowV<15>},
    AddColorV,
    SubColorV,
    BrightnessV,
};
