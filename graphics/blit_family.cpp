// The 32 blits of the surface object: set-up, then the row kernels of the variant's kernel set.
#include <algorithm>

#include "graphics/dib32.h"

#define TAIL_ARGS const Rect *src_rect, const Size *dst_size, const Rect *clip

namespace {

constexpr int kChunk = 256;

inline int64_t Clamp(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

int CDIB32P5::RunBlit(BlitOp op, bool mirror, CPlaneBase* src, int x, int y, uint32_t dst_rate,
                      uint32_t src_rate, TAIL_ARGS) {
  if (SetupCommon(src, x, y, src_rect, dst_size, clip, mirror) != 0) return 0;
  const CDIB32Base* s = src->GetDIB32Base();
  const BlitParams p{s->GetColorKey(), dst_rate, src_rate};
  const BlitRowFn fn = kernels_->row[op];
  const BltSetupState& b = blt_;
  const int n = b.dst.right - b.dst.left;
  const int rows = b.dst.bottom - b.dst.top;

  if (b.same_size) {
    if (!mirror) {
      const uint32_t* sp = s->Row(b.src.top) + b.src.left;
      uint32_t* dp = Row(b.dst.top) + b.dst.left;
      const int sstride = s->Width(), dstride = Width();
      for (int j = 0; j < rows; ++j, sp += sstride, dp += dstride) fn(dp, sp, n, p);
      return 0;
    }
    uint32_t buf[kChunk];
    for (int j = 0; j < rows; ++j) {
      const uint32_t* sp = s->Row(b.src.top + j) + b.src.right - 1;
      uint32_t* dp = Row(b.dst.top + j) + b.dst.left;
      for (int off = 0; off < n; off += kChunk) {
        const int m = std::min(kChunk, n - off);
        for (int i = 0; i < m; ++i) buf[i] = *(sp - off - i);
        fn(dp + off, buf, m, p);
      }
    }
    return 0;
  }

  // Stretch: the horizontal walk is the same for every row, so it is taken once.
  const int64_t sw = s->Width(), sh = s->Height();
  const int64_t col_lo = b.src.left, col_hi = b.src.right - 1;
  const int64_t row_lo = b.src.top, row_hi = b.src.bottom - 1;
  columns_.resize(static_cast<size_t>(n));
  {
    int64_t col = mirror ? b.src.right - 1 : b.src.left;
    int64_t e = b.h_error;
    const int64_t dir = mirror ? -1 : 1;
    for (int i = 0; i < n; ++i) {
      columns_[static_cast<size_t>(i)] =
          static_cast<int32_t>(Clamp(Clamp(col, col_lo, col_hi), 0, sw - 1));
      col += dir * b.h_step;
      e += b.h_remainder;
      if (e >= 0) {
        col += dir;
        e -= b.h_denominator;
      }
    }
  }
  int64_t row = b.src.top;
  int64_t ve = b.v_error;
  uint32_t buf[kChunk];
  for (int j = 0; j < rows; ++j) {
    const uint32_t* sp = s->Row(static_cast<int>(Clamp(Clamp(row, row_lo, row_hi), 0, sh - 1)));
    uint32_t* dp = Row(b.dst.top + j) + b.dst.left;
    for (int off = 0; off < n; off += kChunk) {
      const int m = std::min(kChunk, n - off);
      const int32_t* cols = columns_.data() + off;
      for (int i = 0; i < m; ++i) buf[i] = sp[cols[i]];
      fn(dp + off, buf, m, p);
    }
    row += b.v_step;
    ve += b.v_remainder;
    if (ve >= 0) {
      ++row;
      ve -= b.v_denominator;
    }
  }
  return 0;
}

#define NUPIRA_BLT_DEF(name, op, mirror)                                    \
  int CDIB32P5::name(CPlaneBase* src, int x, int y, TAIL_ARGS) {             \
    return RunBlit(op, mirror, src, x, y, 0, 0, src_rect, dst_size, clip);   \
  }
#define NUPIRA_BLT_RATE_DEF(name, op, mirror)                                                    \
  int CDIB32P5::name(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,        \
                     TAIL_ARGS) {                                                                \
    return RunBlit(op, mirror, src, x, y, dst_rate, src_rate, src_rect, dst_size, clip);         \
  }

NUPIRA_BLT_DEF(BltKeyed, kOpKeyed, false)
NUPIRA_BLT_DEF(BltOpaque, kOpOpaque, false)
NUPIRA_BLT_DEF(BltHalfKeyed, kOpHalfKeyed, false)
NUPIRA_BLT_DEF(BltHalfOpaque, kOpHalfOpaque, false)
NUPIRA_BLT_RATE_DEF(BltRateKeyed, kOpRateKeyed, false)
NUPIRA_BLT_RATE_DEF(BltRateOpaque, kOpRateOpaque, false)
NUPIRA_BLT_DEF(BltAddKeyed, kOpAddKeyed, false)
NUPIRA_BLT_DEF(BltAddOpaque, kOpAddOpaque, false)
NUPIRA_BLT_DEF(BltSubKeyed, kOpSubKeyed, false)
NUPIRA_BLT_DEF(BltSubOpaque, kOpSubOpaque, false)
NUPIRA_BLT_DEF(BltKeyedRGB, kOpKeyedRGB, false)
NUPIRA_BLT_DEF(BltOpaqueRGB, kOpOpaqueRGB, false)
NUPIRA_BLT_RATE_DEF(BltAlphaRate, kOpAlphaRate, false)
NUPIRA_BLT_DEF(BltAlpha, kOpAlpha, false)
NUPIRA_BLT_DEF(BltKeyedKeepAlpha, kOpKeyedKeepAlpha, false)
NUPIRA_BLT_DEF(BltOpaqueKeepAlpha, kOpOpaqueKeepAlpha, false)
NUPIRA_BLT_DEF(BltKeyedMirror, kOpKeyed, true)
NUPIRA_BLT_DEF(BltOpaqueMirror, kOpOpaque, true)
NUPIRA_BLT_DEF(BltHalfKeyedMirror, kOpHalfKeyed, true)
NUPIRA_BLT_DEF(BltHalfOpaqueMirror, kOpHalfOpaque, true)
NUPIRA_BLT_RATE_DEF(BltRateKeyedMirror, kOpRateKeyed, true)
NUPIRA_BLT_RATE_DEF(BltRateOpaqueMirror, kOpRateOpaque, true)
NUPIRA_BLT_DEF(BltAddKeyedMirror, kOpAddKeyed, true)
NUPIRA_BLT_DEF(BltAddOpaqueMirror, kOpAddOpaque, true)
NUPIRA_BLT_DEF(BltSubKeyedMirror, kOpSubKeyed, true)
NUPIRA_BLT_DEF(BltSubOpaqueMirror, kOpSubOpaque, true)
NUPIRA_BLT_DEF(BltKeyedRGBMirror, kOpKeyedRGB, true)
NUPIRA_BLT_DEF(BltOpaqueRGBMirror, kOpOpaqueRGB, true)
NUPIRA_BLT_RATE_DEF(BltAlphaRateMirror, kOpAlphaRate, true)
NUPIRA_BLT_DEF(BltAlphaMirror, kOpAlpha, true)
NUPIRA_BLT_DEF(BltKeyedKeepAlphaMirror, kOpKeyedKeepAlpha, true)
NUPIRA_BLT_DEF(BltOpaqueKeepAlphaMirror, kOpOpaqueKeepAlpha, true)
