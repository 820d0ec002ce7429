// Packed-integer kernels of the classes 3-4 result set, written once over a small vector vocabulary.
// The including file defines, inside an anonymous namespace: the vector type V, kLanes (pixels per
// vector), kRowCopy (the row copy of the same instruction set), Ld, St, Splat (32-bit), Splat16, And, Or, AndNot (~a & b), Xor, Add32, Srl32by1,
// Sll16by8, Srl16by8, DupOddWords, CmpEq32, CmpEq16, Min16 (signed), AddsU8, SubsU8, Lo8 (low
// bytes to 16-bit words), Lo8Hi and Hi8Hi (low or high bytes into the high half of 16-bit words),
// Pack16 (unsigned saturation), MulHi16 (unsigned, high 16 bits), Add16 and Sub16. Tails are done
// one pixel at a time with the reference rules, so every width gives the same results.

struct Ctx {
  V key, rgb, m7f, green, c255, c256, dfac, sfac, sfac_e, sfac_o, dinv_e, dinv_o;
  explicit Ctx(const BlitParams& p) {
    key = Splat(p.key);
    rgb = Splat(0x00FFFFFFu);
    m7f = Splat(0x007F7F7Fu);
    c255 = Splat16(255);
    c256 = Splat16(256);
    dfac = Lo8(Splat(p.dst_rate));
    sfac = Lo8(Splat(p.src_rate));
    green = Splat(0x0000FF00u);
    // S_c * 256 and (255 - D_c) * 256 in the even-byte words (blue, red) and the green word.
    const uint32_t dinv = ~p.dst_rate;
    sfac_e = Splat((p.src_rate & 0xFFu) << 8 | (p.src_rate & 0xFF0000u) << 8);
    sfac_o = Splat(p.src_rate & 0xFF00u);
    dinv_e = Splat((dinv & 0xFFu) << 8 | (dinv & 0xFF0000u) << 8);
    dinv_o = Splat(dinv & 0xFF00u);
  }
};

constexpr bool KeyedOp(int op) {
  return op == kOpKeyed || op == kOpHalfKeyed || op == kOpRateKeyed || op == kOpAddKeyed ||
         op == kOpSubKeyed || op == kOpKeyedRGB || op == kOpKeyedKeepAlpha;
}

// Channel words are taken as c * 256 (the byte in the high half of its word), so that the high half
// of a 16 x 16 product, (c * 256 * f) >> 16, is exactly floor(c * f / 256) for factors f <= 256.

inline V RateHalf(V s_hi, V d_hi, const Ctx& c) {
  return Add16(MulHi16(d_hi, c.dfac), MulHi16(s_hi, c.sfac));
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
    default: return Or(And(s, c.rgb), AndNot(c.rgb, d));
  }
}

// ---- alpha and alpha-rate by even and odd bytes --------------------------------------------------
// Without unpacking: the even bytes (blue, red) are moved into the high halves of their words by a
// 16-bit shift left by 8, the green byte is masked in place (its word's high half), and the alpha
// byte is dropped (its lane is 0, so its products are 0). The weight of a pixel sits in both words
// of its 32-bit lane. Sums are at most 255 (or saturated to it), so the even results stay in the low
// bytes of their words and the green result shifts back into byte 1 without a carry.

// a + (a == 255) in both words of each pixel.
inline V AlphaWeightPairs(V s, const Ctx& c) {
  const V a = Srl16by8(DupOddWords(s));
  return Sub16(a, CmpEq16(a, c.c255));
}

inline V AlphaVec(V s, V d, const Ctx& c) {
  const V fs = AlphaWeightPairs(s, c);
  const V fd = Sub16(c.c256, fs);
  const V e = Add16(MulHi16(Sll16by8(s), fs), MulHi16(Sll16by8(d), fd));
  const V o = Add16(MulHi16(And(s, c.green), fs), MulHi16(And(d, c.green), fd));
  return Or(e, Sll16by8(o));
}

// Rates: kUniform when blue, green and red share one source and one destination rate byte, so that
// the factors of a pixel are computed once for both its words; kComplement when moreover
// S + D = 255 (the fades), so that 255 - D = S and F_d = 255 - F_s. kSaturate unless S_c + D_c <= 255
// for every channel, which bounds F_s + F_d by 255 and so every sum below 255.
enum RateShape { kRatesPerChannel, kRatesUniform, kRatesComplement };

template <int kShape, bool kSaturate>
inline V AlphaRateVec(V s, V d, const Ctx& c) {
  const V k = AlphaWeightPairs(s, c);
  V fse, fso, fde, fdo;
  if (kShape == kRatesComplement) {
    fse = fso = MulHi16(k, c.sfac_e);
    fde = fdo = Sub16(c.c255, fse);
  } else if (kShape == kRatesUniform) {
    fse = fso = MulHi16(k, c.sfac_e);
    fde = fdo = Sub16(c.c255, MulHi16(k, c.dinv_e));
  } else {
    fse = MulHi16(k, c.sfac_e);
    fso = MulHi16(k, c.sfac_o);
    fde = Sub16(c.c255, MulHi16(k, c.dinv_e));
    fdo = Sub16(c.c255, MulHi16(k, c.dinv_o));
  }
  V e = Add16(MulHi16(Sll16by8(s), fse), MulHi16(Sll16by8(d), fde));
  V o = Add16(MulHi16(And(s, c.green), fso), MulHi16(And(d, c.green), fdo));
  if (kSaturate) {
    e = Min16(e, c.c255);
    o = Min16(o, c.c255);
  }
  return Or(e, Sll16by8(o));
}

template <typename F>
inline void BlendRows(uint32_t* dst, const uint32_t* src, int n, int* done, F f) {
  int i = 0;
  for (; i + 2 * kLanes <= n; i += 2 * kLanes) {  // two independent vectors per step
    const V s0 = Ld(src + i), s1 = Ld(src + i + kLanes);
    const V d0 = Ld(dst + i), d1 = Ld(dst + i + kLanes);
    St(dst + i, f(s0, d0));
    St(dst + i + kLanes, f(s1, d1));
  }
  for (; i + kLanes <= n; i += kLanes) St(dst + i, f(Ld(src + i), Ld(dst + i)));
  *done = i;
}

template <int kShape, bool kSaturate>
int AlphaRateRows(uint32_t* dst, const uint32_t* src, int n, const Ctx& c) {
  int done = 0;
  BlendRows(dst, src, n, &done, [&c](V s, V d) { return AlphaRateVec<kShape, kSaturate>(s, d, c); });
  return done;
}

int AlphaRateRowV(uint32_t* dst, const uint32_t* src, int n, const BlitParams& p, const Ctx& c) {
  const uint32_t dr = p.dst_rate & 0xFFFFFFu, sr = p.src_rate & 0xFFFFFFu;
  if (dr == (dr & 0xFFu) * 0x010101u && sr == (sr & 0xFFu) * 0x010101u) {
    if ((dr & 0xFFu) + (sr & 0xFFu) == 255u) return AlphaRateRows<kRatesComplement, false>(dst, src, n, c);
    return (dr & 0xFFu) + (sr & 0xFFu) > 255u ? AlphaRateRows<kRatesUniform, true>(dst, src, n, c)
                                              : AlphaRateRows<kRatesUniform, false>(dst, src, n, c);
  }
  bool saturate = false;
  for (int sh = 0; sh < 24; sh += 8) saturate |= ((dr >> sh) & 0xFFu) + ((sr >> sh) & 0xFFu) > 255u;
  return saturate ? AlphaRateRows<kRatesPerChannel, true>(dst, src, n, c)
                  : AlphaRateRows<kRatesPerChannel, false>(dst, src, n, c);
}

template <int kOp>
void RowV(uint32_t* dst, const uint32_t* src, int n, const BlitParams& p) {
  if (kOp == kOpOpaque) {
    kRowCopy(dst, src, static_cast<size_t>(n) * 4u);
    return;
  }
  const BlitKernels* ref = ScalarBlitKernels(ResultSet::kPmmx);
  if (n < kLanes) {
    ref->row[kOp](dst, src, n, p);
    return;
  }
  const Ctx c(p);
  int i = 0;
  if constexpr (kOp == kOpAlpha || kOp == kOpAlphaRate) {
    if constexpr (kOp == kOpAlpha) {
      BlendRows(dst, src, n, &i, [&c](V s, V d) { return AlphaVec(s, d, c); });
    } else {
      i = AlphaRateRowV(dst, src, n, p, c);
    }
    if (i < n) ref->row[kOp](dst + i, src + i, n - i, p);
    return;
  }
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
