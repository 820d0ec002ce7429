// Scalar kernel sets: one pixel per step, from the per-pixel rules. Long rows of the rate blends
// go through byte tables that are rebuilt only when the rates change.
#include "graphics/blit_kernels.h"
#include "graphics/blit_pixel.h"
#include "platform/cpu.h"
#include "platform/row_copy.h"

namespace {

// Every operation runs through one row template: opaque rows are block copies, rate and alpha-rate
// rows of 64 pixels or more take the table loops, and everything else applies the rules pixel by
// pixel. Both routes must give identical results, since this threshold may only change speed.
constexpr int kTableRow = 64;  // shorter rows use the rules directly

// floor(x * rate byte / 256) for both rates and all four bytes.
struct RateTables {
  bool valid = false;
  uint32_t dst_rate = 0, src_rate = 0;
  uint8_t d[4][256], s[4][256];
};

// The reference is to one static table, so its contents hold only until a call with other rates. A
// rebuild fills 2048 entries, which pays off over long or repeated rows.
const RateTables& GetRateTables(uint32_t dr, uint32_t sr) {
  static RateTables t;
  if (!t.valid || t.dst_rate != dr || t.src_rate != sr) {
    for (int lane = 0; lane < 4; ++lane) {
      const uint32_t df = (dr >> (8 * lane)) & 0xFFu, sf = (sr >> (8 * lane)) & 0xFFu;
      for (uint32_t x = 0; x < 256; ++x) {
        // The largest value is 255 * 255 >> 8 = 254, so the cast loses nothing.
        t.d[lane][x] = static_cast<uint8_t>((x * df) >> 8);
        t.s[lane][x] = static_cast<uint8_t>((x * sf) >> 8);
      }
    }
    t.valid = true;
    t.dst_rate = dr;
    t.src_rate = sr;
  }
  return t;
}

// The alpha-rate factors of every alpha value: source and destination factor per channel.
struct AlphaRateTables {
  // Rates of 0 and 0 are valid input and equal the initial fields, yet their factors are not all
  // zero (alpha 0 gives fd = 255), so the first call must build.
  bool valid = false;
  uint32_t dst_rate = 0, src_rate = 0;
  uint8_t fs[256][3], fd[256][3];
};

const AlphaRateTables& GetAlphaRateTables(uint32_t dr, uint32_t sr) {
  static AlphaRateTables t;
  if (!t.valid || t.dst_rate != dr || t.src_rate != sr) {
    for (uint32_t a = 0; a < 256; ++a) {
      // Weight 256 makes full alpha exact: the factors become the rates themselves.
      const uint32_t k = a == 255u ? 256u : a;
      for (int c = 0; c < 3; ++c) {
        t.fs[a][c] = static_cast<uint8_t>((k * ((sr >> (8 * c)) & 0xFFu)) >> 8);
        // With alpha 128 and destination rate 100, 128 * 155 >> 8 = 77, so the factor is 178;
        // alpha 0 gives 255.
        t.fd[a][c] = static_cast<uint8_t>(255u - ((k * (255u - ((dr >> (8 * c)) & 0xFFu))) >> 8));
      }
    }
    t.valid = true;
    t.dst_rate = dr;
    t.src_rate = sr;
  }
  return t;
}

template <bool kPmmx, int kOp>
void RateRow(uint32_t* dst, const uint32_t* src, int n, const BlitParams& p) {
  const RateTables& t = GetRateTables(p.dst_rate, p.src_rate);
  // The plain set skips the alpha lane, leaving that byte 0; the packed set blends it like a
  // colour.
  constexpr int kLanes = kPmmx ? 4 : 3;
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i];
    uint32_t out = 0;
    for (int lane = 0; lane < kLanes; ++lane) {
      const int sh = 8 * lane;
      // Two entries can add up to 508, so the sum is clamped before the shift to keep it out of
      // the next channel.
      out |= blitpx::Min255(t.d[lane][(d >> sh) & 0xFFu] + uint32_t{t.s[lane][(s >> sh) & 0xFFu]}) << sh;
    }
    // A keyed pixel gets its old value written back, so all n destination pixels are stored.
    dst[i] = blitpx::Skipped<kOp>(s, p.key) ? d : out;
  }
}

void AlphaRateRow(uint32_t* dst, const uint32_t* src, int n, const BlitParams& p) {
  const AlphaRateTables& t = GetAlphaRateTables(p.dst_rate, p.src_rate);
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i];
    const uint8_t* fs = t.fs[s >> 24];
    const uint8_t* fd = t.fd[s >> 24];
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
      const int sh = 8 * c;
      // Each product is floored before adding, as in the reference rule; flooring the sum instead
      // could give one more.
      out |= blitpx::Min255(((((s >> sh) & 0xFFu) * fs[c]) >> 8) + ((((d >> sh) & 0xFFu) * fd[c]) >> 8)) << sh;
    }
    dst[i] = out;
  }
}

template <bool kPmmx, int kOp>
void Row(uint32_t* dst, const uint32_t* src, int n, const BlitParams& p) {
  if (kOp == kOpOpaque) {
    platform::CopyPixels(dst, src, n);
    return;
  }
  if (n >= kTableRow) {
    if (kOp == kOpRateKeyed || kOp == kOpRateOpaque) return RateRow<kPmmx, kOp>(dst, src, n, p);
    if (kOp == kOpAlphaRate) return AlphaRateRow(dst, src, n, p);
  }
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i];
    const uint32_t out = blitpx::Apply<kPmmx, kOp>(s, d, p.dst_rate, p.src_rate);
    dst[i] = blitpx::Skipped<kOp>(s, p.key) ? d : out;
  }
}

template <bool kPmmx>
void AddColorRow(uint32_t* p, int n, uint32_t c) {
  // Only the alpha byte differs between the sets: 200 + 100 gives 255 packed and 44 plain.
  for (int i = 0; i < n; ++i) p[i] = blitpx::AddColor<kPmmx>(p[i], c);
}

template <bool kPmmx>
void SubColorRow(uint32_t* p, int n, uint32_t c) {
  for (int i = 0; i < n; ++i) p[i] = blitpx::SubColor<kPmmx>(p[i], c);
}

// One function serves both sets because nothing here depends on the result set; 256 keeps the
// colours unchanged.
void BrightnessRow(uint32_t* p, int n, uint32_t v) {
  for (int i = 0; i < n; ++i) p[i] = blitpx::Brightness(p[i], v);
}

template <bool kPmmx>
constexpr BlitKernels MakeScalar(const char* name) {
  // The position in the row array is the BlitOp value, so the two must stay in the same order.
  return BlitKernels{
      name,
      kPmmx ? ResultSet::kPmmx : ResultSet::kP5,
      {Row<kPmmx, 0>, Row<kPmmx, 1>, Row<kPmmx, 2>, Row<kPmmx, 3>, Row<kPmmx, 4>, Row<kPmmx, 5>,
       Row<kPmmx, 6>, Row<kPmmx, 7>, Row<kPmmx, 8>, Row<kPmmx, 9>, Row<kPmmx, 10>, Row<kPmmx, 11>,
       Row<kPmmx, 12>, Row<kPmmx, 13>, Row<kPmmx, 14>, Row<kPmmx, 15>},
      AddColorRow<kPmmx>,
      SubColorRow<kPmmx>,
      BrightnessRow,
  };
}

const BlitKernels kP5Scalar = MakeScalar<false>("P5Scalar");
const BlitKernels kPmmxScalar = MakeScalar<true>("PmmxScalar");

}  // namespace

const BlitKernels* ScalarBlitKernels(ResultSet results) {
  return results == ResultSet::kP5 ? &kP5Scalar : &kPmmxScalar;
}

const BlitKernels* GetBlitKernels(BlitImpl impl) {
  switch (impl) {
    case BlitImpl::kP5Scalar: return &kP5Scalar;
    case BlitImpl::kPmmxScalar: return &kPmmxScalar;
    case BlitImpl::kPmmxSse2:
      // The level test is by order, so kNeon is excluded by name. The accessor can still return
      // null in a build without SSE2.
      return platform::CpuSimdLevel() >= platform::SimdLevel::kSse2 &&
                     platform::CpuSimdLevel() != platform::SimdLevel::kNeon
                 ? Sse2BlitKernels()
                 : nullptr;
    case BlitImpl::kPmmxAvx2:
      return platform::CpuSimdLevel() == platform::SimdLevel::kAvx2 ? Avx2BlitKernels() : nullptr;
  }
  return nullptr;
}

const BlitKernels* BestPmmxKernels() {
  // Tried from widest to narrowest; the scalar set ends the chain, so the result is never null.
  static const BlitKernels* best = [] {
    if (const BlitKernels* k = GetBlitKernels(BlitImpl::kPmmxAvx2)) return k;
    if (const BlitKernels* k = GetBlitKernels(BlitImpl::kPmmxSse2)) return k;
    return &kPmmxScalar;
  }();
  return best;
}
