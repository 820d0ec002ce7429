// Packed-integer kernels of the classes 3-4 result set, written once over a small vector vocabulary.
// The including file defines, inside an anonymous namespace: the vector type V, kLanes (pixels per
// vector), Ld, St, Splat (32-bit), Splat16, And, Or, AndNot (~a & b), Xor, Add32, Srl32by1, CmpEq32,
// AddsU8, SubsU8, Lo8, Hi8 (bytes to 16-bit words, zero-extended), Pack16 (unsigned saturation),
// Mul16 (low 16 bits), Srl16by8, Add16, Sub16, CmpEq16 and BcastA16 (alpha word to its pixel's four
// words). Tails are done one pixel at a time with the reference rules, so every width gives the
// same results.

struct Ctx {
  V key, rgb, m7f, c255, c256, dfac, sfac, dinv;
  explicit Ctx(const BlitParams& p) {
    key = Splat(p.key);
    rgb = Splat(0x00FFFFFFu);
    m7f = Splat(0x007F7F7Fu);
    c255 = Splat16(255);
    c256 = Splat16(256);
    dfac = Lo8(Splat(p.dst_rate));
    sfac = Lo8(Splat(p.src_rate));
    dinv = Sub16(c255, dfac);
  }
};

constexpr bool KeyedOp(int op) {
  return op == kOpKeyed || op == kOpHalfKeyed || op == kOpRateKeyed || op == kOpAddKeyed ||
         op == kOpSubKeyed || op == kOpKeyedRGB || op == kOpKeyedKeepAlpha;
}

inline V RateHalf(V s16, V d16, const Ctx& c) {
  return Add16(Srl16by8(Mul16(d16, c.dfac)), Srl16by8(Mul16(s16, c.sfac)));
}

inline V AlphaHalf(V s16, V d16, const Ctx& c) {
  const V a = BcastA16(s16);
  const V fs = Sub16(a, CmpEq16(a, c.c255));
  const V fd = Sub16(c.c256, fs);
  return Add16(Srl16by8(Mul16(s16, fs)), Srl16by8(Mul16(d16, fd)));
}

inline V AlphaRateHalf(V s16, V d16, const Ctx& c) {
  const V a = BcastA16(s16);
  const V k = Sub16(a, CmpEq16(a, c.c255));
  const V fs = Srl16by8(Mul16(k, c.sfac));
  const V fd = Sub16(c.c255, Srl16by8(Mul16(k, c.dinv)));
  return Add16(Srl16by8(Mul16(s16, fs)), Srl16by8(Mul16(d16, fd)));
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
      return Pack16(RateHalf(Lo8(s), Lo8(d), c), RateHalf(Hi8(s), Hi8(d), c));
    case kOpAddKeyed:
    case kOpAddOpaque: return AddsU8(s, d);
    case kOpSubKeyed:
    case kOpSubOpaque: return SubsU8(d, s);
    case kOpKeyedRGB:
    case kOpOpaqueRGB: return And(s, c.rgb);
    case kOpAlphaRate:
      return And(Pack16(AlphaRateHalf(Lo8(s), Lo8(d), c), AlphaRateHalf(Hi8(s), Hi8(d), c)), c.rgb);
    case kOpAlpha:
      return And(Pack16(AlphaHalf(Lo8(s), Lo8(d), c), AlphaHalf(Hi8(s), Hi8(d), c)), c.rgb);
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
    St(p + i, And(Pack16(Srl16by8(Mul16(Lo8(x), f)), Srl16by8(Mul16(Hi8(x), f))), rgb));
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
