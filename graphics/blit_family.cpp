// The 32 blits of the surface object: set-up, then the row kernels of the variant's kernel set.
#include <algorithm>
#include <array>
#include <utility>

#include "graphics/blit_one.h"
#include "graphics/blit_pixel.h"
#include "graphics/dib32.h"
#include "platform/row_copy.h"

// The trailing parameters of the blits. A null src_rect means the whole source, a null dst_size
// the source rectangle's own size.
#define TAIL_ARGS const Rect *src_rect, const Size *dst_size, const Rect *clip

namespace {

// Pixels gathered in the stack buffer per kernel call; wider rows are drawn in pieces of this
// size.
constexpr int kChunk = 256;

// Narrow 1:1 pieces (single pixels, columns, glyph strokes) are drawn in one call with the rule
// inlined, which costs less than a kernel call per row.
constexpr int kNarrow = 4;

using NarrowFn = void (*)(uint32_t* dp, int dstride, const uint32_t* sp, int sstride, int n, int rows,
                          const BlitParams& p);

// Draws the piece with the rule of one operation compiled in. Strides count pixels, not bytes,
// since they are added to uint32_t pointers.
template <bool kPmmx, int kOp>
void NarrowRows(uint32_t* dp, int dstride, const uint32_t* sp, int sstride, int n, int rows,
                const BlitParams& p) {
  for (int j = 0; j < rows; ++j, dp += dstride, sp += sstride) {
    for (int i = 0; i < n; ++i) {
      const uint32_t s = sp[i], d = dp[i];
      const uint32_t out = blitone::Apply<kPmmx, kOp>(s, d, p.dst_rate, p.src_rate);
      // The blend is computed for skipped pixels too; they then get their old destination value
      // written back.
      dp[i] = blitpx::Skipped<kOp>(s, p.key) ? d : out;
    }
  }
}

template <bool kPmmx, int... kOps>
constexpr std::array<NarrowFn, kBlitOpCount> NarrowTable(std::integer_sequence<int, kOps...>) {
  // The pack expands in the order 0, 1, 2 and so on, so an operation's number is its index in the
  // table.
  return {NarrowRows<kPmmx, kOps>...};
}

// Row 0 holds the plain rule and row 1 the kPmmx rule; RunBlit's index must follow this order.
constexpr std::array<NarrowFn, kBlitOpCount> kNarrowFns[2] = {
    NarrowTable<false>(std::make_integer_sequence<int, kBlitOpCount>()),
    NarrowTable<true>(std::make_integer_sequence<int, kBlitOpCount>()),
};

inline int64_t Clamp(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// General path for mirrored and stretched blits. SetupCommon leaves the clipped rectangles and the
// stretch steps in blt_, and the kernels then see plain left-to-right rows: mirrored or stretched
// source pixels are first gathered into a buffer in destination order.
int CDIB32P5::RunBlit(BlitOp op, bool mirror, CPlaneBase* src, int x, int y, uint32_t dst_rate,
                      uint32_t src_rate, TAIL_ARGS) {
  const CDIB32Base* s = src != nullptr ? src->GetDIB32Base() : nullptr;
  // Nothing to draw is no error: a missing source and a failed set-up also answer 0.
  if (s == nullptr || SetupCommon(s, x, y, src_rect, dst_size, clip, mirror) != 0) return 0;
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
      if (n <= kNarrow) {
        kNarrowFns[kernels_->results == ResultSet::kPmmx ? 1 : 0][op](dp, dstride, sp, sstride, n, rows, p);
        return 0;
      }
      for (int j = 0; j < rows; ++j, sp += sstride, dp += dstride) fn(dp, sp, n, p);
      return 0;
    }
    uint32_t buf[kChunk];
    for (int j = 0; j < rows; ++j) {
      const uint32_t* sp = s->Row(b.src.top + j) + b.src.left;
      uint32_t* dp = Row(b.dst.top + j) + b.dst.left;
      // An opaque row needs no blending, so when source and destination do not overlap it is
      // reversed straight into place without the buffer.
      if (op == kOpOpaque && (dp + n <= sp || sp + n <= dp)) {
        platform::RowCopyReversed(dp, sp, static_cast<size_t>(n));
        continue;
      }
      // Source pixels n - 1 - off down to n - off - m, reversed into the buffer.
      for (int off = 0; off < n; off += kChunk) {
        // With n = 600 the first piece takes source pixels 344 to 599 and the last, at off = 512,
        // takes pixels 0 to 87.
        const int m = std::min(kChunk, n - off);
        platform::RowCopyReversed(buf, sp + (n - off - m), static_cast<size_t>(m));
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
    // Integer error walk: each destination pixel moves h_step columns, and one more whenever the
    // error reaches zero. With step 1, remainder 2, denominator 4 and starting error -2, the
    // columns are 0, 2, 3, 5, an average step of 1.5. Mirroring starts at the last column and
    // walks back.
    int64_t col = mirror ? b.src.right - 1 : b.src.left;
    int64_t e = b.h_error;
    const int64_t dir = mirror ? -1 : 1;
    for (int i = 0; i < n; ++i) {
      // The inner clamp holds the column in the source rectangle, the outer one in the surface, as
      // the walk can step past either end.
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
  // Rows follow the same error walk, but always downwards: mirroring is horizontal only.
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

// The plain 1:1 path, the one of nearly every call, with the set-up and the rule inlined.
template <int kOp>
int CDIB32P5::BlitPlain(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                        TAIL_ARGS) {
  const CDIB32Base* s = src != nullptr ? src->GetDIB32Base() : nullptr;
  if (s == nullptr || s->GetPtr() == nullptr || pixels_ == nullptr) return 0;
  const Rect r = src_rect ? *src_rect : s->GetRect();
  const int64_t w = static_cast<int64_t>(r.right) - r.left;
  const int64_t h = static_cast<int64_t>(r.bottom) - r.top;
  // The shortcut needs an unscaled pixel; a 1x1 source with a larger dst_size goes on to the
  // stretch below.
  if (w == 1 && h == 1 && (dst_size == nullptr || (dst_size->cx == 1 && dst_size->cy == 1))) {
    // One pixel (the dithering transitions draw a whole screen of them): it is visible when it
    // lies inside both surfaces and the clip.
    const int sw = s->Width();
    // As unsigned numbers negative coordinates become huge, so one comparison rejects both those
    // below zero and those past the edge.
    if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(rect_.right) ||
        static_cast<uint32_t>(y) >= static_cast<uint32_t>(rect_.bottom) ||
        static_cast<uint32_t>(r.left) >= static_cast<uint32_t>(sw) ||
        static_cast<uint32_t>(r.top) >= static_cast<uint32_t>(s->Height())) {
      return 0;
    }
    if (clip != nullptr && (x < clip->left || x >= clip->right || y < clip->top || y >= clip->bottom)) {
      return 0;
    }
    // The set-up state is filled in here as well, though this path draws from its own locals.
    BltSetupState& b = blt_;
    b.same_size = true;
    b.dst = Rect{x, y, x + 1, y + 1};
    b.src = Rect{r.left, r.top, r.left + 1, r.top + 1};
    const uint32_t v = s->GetPtr()[static_cast<ptrdiff_t>(r.top) * sw + r.left];
    uint32_t* dp = pixels_ + static_cast<ptrdiff_t>(y) * rect_.right + x;
    const uint32_t d = *dp;
    const uint32_t out = kernels_->results == ResultSet::kPmmx
                             ? blitone::Apply<true, kOp>(v, d, dst_rate, src_rate)
                             : blitone::Apply<false, kOp>(v, d, dst_rate, src_rate);
    *dp = blitpx::Skipped<kOp>(v, s->GetColorKey()) ? d : out;
    return 0;
  }
  if (w <= 0 || h <= 0) return 0;
  // A real stretch is handed over before any clipping, because RunBlit does its own from the
  // unclipped arguments.
  if (dst_size != nullptr && (dst_size->cx != w || dst_size->cy != h)) {
    return RunBlit(static_cast<BlitOp>(kOp), false, src, x, y, dst_rate, src_rate, src_rect,
                   dst_size, clip);
  }
  Rect c;
  GetClipRect(&c, clip);
  // (sx, sy) is where the source's pixel (0, 0) would land, so subtracting it turns a destination
  // position into a source position. The visible part is what the wanted rectangle, the clip and
  // the placed source surface share. With x = 10, source columns 4 to 20, a source 12 wide and a
  // clip of 0 to 100, sx is 6, the destination is columns 10 to 18 and the source columns 4 to 12.
  const int64_t sx = static_cast<int64_t>(x) - r.left, sy = static_cast<int64_t>(y) - r.top;
  const int64_t left = std::max(std::max<int64_t>(x, c.left), sx);
  const int64_t right = std::min(std::min<int64_t>(x + w, c.right), sx + s->Width());
  const int64_t top = std::max(std::max<int64_t>(y, c.top), sy);
  const int64_t bottom = std::min(std::min<int64_t>(y + h, c.bottom), sy + s->Height());
  if (left >= right || top >= bottom) return 0;
  BltSetupState& b = blt_;
  b.same_size = true;
  b.dst = Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
               static_cast<int32_t>(bottom)};
  b.src = Rect{static_cast<int32_t>(left - sx), static_cast<int32_t>(top - sy),
               static_cast<int32_t>(right - sx), static_cast<int32_t>(bottom - sy)};
  const int n = static_cast<int>(right - left), rows = static_cast<int>(bottom - top);
  const int sstride = s->Width(), dstride = rect_.right;
  const uint32_t* sp = s->GetPtr() + (top - sy) * sstride + (left - sx);
  uint32_t* dp = pixels_ + top * dstride + left;
  const bool pmmx = kernels_->results == ResultSet::kPmmx;
  // Both counts are at least 1 here, so the OR is 1 only when both are 1.
  if ((n | rows) == 1) {
    const uint32_t v = *sp, d = *dp;
    const uint32_t out = pmmx ? blitone::Apply<true, kOp>(v, d, dst_rate, src_rate)
                              : blitone::Apply<false, kOp>(v, d, dst_rate, src_rate);
    *dp = blitpx::Skipped<kOp>(v, s->GetColorKey()) ? d : out;
    return 0;
  }
  const BlitParams p{s->GetColorKey(), dst_rate, src_rate};
  // Unlike RunBlit, the operation is a template argument here, so the narrow rows are called
  // directly and not through the table.
  if (n <= kNarrow) {
    if (pmmx) {
      NarrowRows<true, kOp>(dp, dstride, sp, sstride, n, rows, p);
    } else {
      NarrowRows<false, kOp>(dp, dstride, sp, sstride, n, rows, p);
    }
    return 0;
  }
  const BlitRowFn fn = kernels_->row[kOp];
  for (int j = 0; j < rows; ++j, sp += sstride, dp += dstride) fn(dp, sp, n, p);
  return 0;
}

// Defines a variant without rates and passes 0 for both. The operation becomes a template argument
// of BlitPlain, so it must be a compile-time constant. Mirrored variants skip BlitPlain, which has
// no mirrored walk.
#define NUPIRA_BLT_DEF(name, op, mirror)                                         \
  int CDIB32P5::name(CPlaneBase* src, int x, int y, TAIL_ARGS) {                  \
    if (!(mirror)) return BlitPlain<op>(src, x, y, 0, 0, src_rect, dst_size, clip); \
    return RunBlit(op, mirror, src, x, y, 0, 0, src_rect, dst_size, clip);        \
  }
// The same for variants whose caller supplies the destination and source rates.
#define NUPIRA_BLT_RATE_DEF(name, op, mirror)                                                    \
  int CDIB32P5::name(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,        \
                     TAIL_ARGS) {                                                                \
    if (!(mirror)) {                                                                             \
      return BlitPlain<op>(src, x, y, dst_rate, src_rate, src_rect, dst_size, clip);             \
    }                                                                                            \
    return RunBlit(op, mirror, src, x, y, dst_rate, src_rate, src_rect, dst_size, clip);         \
  }

// The family list turns its entries into method definitions through these two macros, so it must
// stay below them and below BlitPlain.
NUPIRA_BLT_FAMILY(NUPIRA_BLT_DEF, NUPIRA_BLT_RATE_DEF)
