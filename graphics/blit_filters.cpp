// Alpha operations and in-place pixel filters of the surface object.
#include <algorithm>
#include <vector>

#include "graphics/blit_pixel.h"
#include "graphics/dib32.h"
#include "platform/row_copy.h"

namespace {

// A byte table rebuilt only when its parameter changes (process-wide, none at start).
struct ParamTable {
  // Needed beside param, because 0 is a legal parameter and would otherwise match a table that was
  // never built.
  bool valid = false;
  int64_t param = 0;
  uint32_t t[256];
};

// One table per operation, so alternating the two with different factors does not rebuild a table
// at each call.
ParamTable g_alpha_scale;  // ScaleAlpha
ParamTable g_alpha_copy;   // CopyWithAlphaRate

// Alpha-byte table: (floor(i * a / 256) mod 256) << 24.
const uint32_t* AlphaTable(ParamTable& tab, int a) {
  // The result points into the shared table, so its contents hold until a call on the same table
  // with another factor.
  if (!tab.valid || tab.param != a) {
    for (int i = 0; i < 256; ++i) {
      // A factor of 128 turns alpha 255 into 127. Above 256 the result wraps instead of
      // saturating: with 512, alpha 200 gives 400, stored as 144.
      tab.t[i] = static_cast<uint32_t>(((static_cast<int64_t>(i) * a) >> 8) & 0xFF) << 24;
    }
    tab.param = a;
    tab.valid = true;
  }
  return tab.t;
}

CDIB32Base* SurfaceOf(CPlaneBase* p) { return p != nullptr ? p->GetDIB32Base() : nullptr; }

}  // namespace

int CDIB32P5::SetAlphaFromPlane(CPlaneBase* mask, int low, int high, int alpha_low, int alpha_high,
                                const Rect* rect) {
  CDIB32Base* m = SurfaceOf(mask);
  // Both surfaces are read at the same coordinates, so their sizes must be equal.
  if (m == nullptr || m->Width() != Width() || m->Height() != Height()) return 1;
  if (pixels_ == nullptr) return 0;
  // The ramp from mask value to alpha is worked out once for the 256 possible low bytes. With low
  // 64, high 192 and alphas 0 to 255, value 128 gives 64 * 255 / 128 = 127. When low is not below
  // high there is no ramp, and the last test wins: with both at 100, value 100 gets alpha_high.
  int32_t t[256];
  for (int v = 0; v < 256; ++v) {
    if (v <= low) t[v] = alpha_low;
    if (v > low && v < high) {
      // The quotient is below |alpha_high - alpha_low|; the product may pass 2^63.
      const __int128 num =
          static_cast<__int128>(static_cast<int64_t>(v) - low) * (static_cast<int64_t>(alpha_high) - alpha_low);
      t[v] = static_cast<int32_t>(alpha_low + static_cast<int64_t>(num / (static_cast<int64_t>(high) - low)));
    }
    if (v >= high) t[v] = alpha_high;
  }
  Rect r;
  GetClipRect(&r, rect);
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* p = Row(y);
    const uint32_t* q = m->Row(y);
    for (int x = r.left; x < r.right; ++x) {
      // The mask's low byte picks the alpha, and the shift keeps only the low eight bits of the
      // table value. The colour stays.
      p[x] = (p[x] & 0xFFFFFFu) | (static_cast<uint32_t>(t[q[x] & 0xFFu]) << 24);
    }
  }
  return 0;
}

int CDIB32P5::CopyWithAlphaRate(CPlaneBase* src, int rate, const Rect* rect) {
  CDIB32Base* s = SurfaceOf(src);
  if (s == nullptr || s->Width() != Width() || s->Height() != Height()) return 1;
  if (pixels_ == nullptr) return 0;
  // A rate of 256 maps each alpha to itself, making this a plain copy.
  const uint32_t* t = AlphaTable(g_alpha_copy, rate);
  Rect r;
  GetClipRect(&r, rect);
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* p = Row(y);
    const uint32_t* q = s->Row(y);
    for (int x = r.left; x < r.right; ++x) p[x] = (q[x] & 0xFFFFFFu) | t[q[x] >> 24];
  }
  return 0;
}

// fn must be one of the set's two colour kernels: the one-column path recognises add_color by its
// pointer and treats any other function as a subtraction. An empty area answers 1, not 0.
int CDIB32P5::ColorFilter(PixelRowFn fn, uint32_t color, const Rect* rect) {
  if (rect != nullptr && rect->left > rect->right) return 1;
  if (pixels_ == nullptr) return 1;
  Rect r;
  GetClipRect(&r, rect);
  if (r.left >= r.right || r.top >= r.bottom) return 1;
  const int n = r.right - r.left;
  if (n == 1) {  // columns: one pixel per row, without a kernel call each
    const bool pmmx = kernels_->results == ResultSet::kPmmx;
    const bool add = fn == kernels_->add_color;
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t& px = Row(y)[r.left];
      px = add ? (pmmx ? blitpx::AddColor<true>(px, color) : blitpx::AddColor<false>(px, color))
               : (pmmx ? blitpx::SubColor<true>(px, color) : blitpx::SubColor<false>(px, color));
    }
    return 0;
  }
  for (int y = r.top; y < r.bottom; ++y) fn(Row(y) + r.left, n, color);
  return 0;
}

int CDIB32P5::AddColor(uint32_t color, const Rect* rect) {
  return ColorFilter(kernels_->add_color, color, rect);
}

int CDIB32P5::SubColor(uint32_t color, const Rect* rect) {
  return ColorFilter(kernels_->sub_color, color, rect);
}

// Each pixel becomes (4 * itself + its left, right, upper and lower neighbours) / 8. The surface
// is overwritten row by row, so the original rows still needed are kept in above and centre. The
// top row of the area is only read.
int CDIB32P5::Blur(const Rect* rect) {
  if (pixels_ == nullptr) return 1;
  Rect r;
  GetClipRect(&r, rect);
  if (r.left >= r.right || r.top >= r.bottom) return 1;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w < 4 || h < 4) return 2;
  // Three original rows (above, centre, below) and the blurred row waiting to be written back.
  std::vector<uint32_t> above(Row(r.top) + r.left, Row(r.top) + r.right);
  std::vector<uint32_t> centre(Row(r.top + 1) + r.left, Row(r.top + 1) + r.right);
  std::vector<uint32_t> out(static_cast<size_t>(w));
  // Only the upper five bits of a channel count, so an all-white area comes out as 0xF8 per
  // channel. The loop over sh stops before bit 24, leaving alpha 0 in written pixels.
  auto m = [](uint32_t p, int sh) { return (p >> sh) & 0xF8u; };
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    const uint32_t* below = Row(y + 1) + r.left;
    for (int x = 0; x < w; ++x) {
      const uint32_t c = centre[x];
      // At the left and right edges the one inner neighbour stands in for the missing one and so
      // counts twice.
      const uint32_t lft = x > 0 ? centre[x - 1] : centre[x + 1];
      const uint32_t rgt = x < w - 1 ? centre[x + 1] : centre[x - 1];
      uint32_t px = 0;
      for (int sh = 0; sh < 24; sh += 8) {
        const uint32_t v =
            (4 * m(c, sh) + m(lft, sh) + m(rgt, sh) + m(above[x], sh) + m(below[x], sh)) / 8;
        px |= v << sh;
      }
      out[x] = px;
    }
    // After the swap above holds original row y, which the write below replaces on the surface;
    // the old above is free to take row y + 1.
    above.swap(centre);
    platform::CopyPixels(centre.data(), below, w);  // original row y + 1, before it is overwritten
    platform::CopyPixels(Row(y) + r.left, out.data(), w);
  }
  // The bottom row has no row below it in the area, so it receives a copy of the blurred row above
  // it, still held in out.
  platform::CopyPixels(Row(r.bottom - 1) + r.left, out.data(), w);
  return 0;
}

// Fills each step by step block with its top-left pixel. The blocks start at the clipped area's
// corner, so another clip can shift the grid; those at the right and bottom are cut short.
int CDIB32P5::Mosaic(int step, const Rect* rect) {
  if (step <= 0) return -2;
  if (pixels_ == nullptr) return 0;
  Rect r;
  GetClipRect(&r, rect);
  for (int by = r.top; by < r.bottom; by += step) {
    const int ey = std::min<int64_t>(r.bottom, static_cast<int64_t>(by) + step);
    for (int bx = r.left; bx < r.right; bx += step) {
      const int ex = std::min<int64_t>(r.right, static_cast<int64_t>(bx) + step);
      const uint32_t v = Row(by)[bx];
      for (int y = by; y < ey; ++y) std::fill(Row(y) + bx, Row(y) + ex, v);
      // Leaving here keeps bx += step from overflowing when step is very large.
      if (ex >= r.right) break;
    }
    if (ey >= r.bottom) break;
  }
  return 0;
}

int CDIB32P5::Negate(const Rect* rect) {
  if (pixels_ == nullptr) return 0;
  Rect r;
  GetClipRect(&r, rect);
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* p = Row(y);
    // Flips the colour bytes and leaves alpha; a second call restores the picture.
    for (int x = r.left; x < r.right; ++x) p[x] ^= 0x00FFFFFFu;
  }
  return 0;
}

int CDIB32P5::ScaleBrightness(int value, const Rect* rect) {
  if (pixels_ == nullptr) return 0;
  const uint32_t v = static_cast<uint32_t>(std::clamp(value, 0, 256));
  Rect r;
  GetClipRect(&r, rect);
  // Keeps an empty or inverted width from reaching the row kernel.
  if (r.left >= r.right) return 0;
  if (r.right - r.left == 1) {
    for (int y = r.top; y < r.bottom; ++y) Row(y)[r.left] = blitpx::Brightness(Row(y)[r.left], v);
    return 0;
  }
  for (int y = r.top; y < r.bottom; ++y) {
    kernels_->scale_brightness(Row(y) + r.left, r.right - r.left, v);
  }
  return 0;
}

int CDIB32P5::ScaleAlpha(int factor, const Rect* rect) {
  // A factor of 256 would map each alpha to itself, so the pass is skipped and the cached table
  // stays as it is.
  if (factor == 256 || pixels_ == nullptr) return 0;
  const uint32_t* t = AlphaTable(g_alpha_scale, factor);
  Rect r;
  GetClipRect(&r, rect);
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* p = Row(y);
    for (int x = r.left; x < r.right; ++x) p[x] = (p[x] & 0xFFFFFFu) | t[p[x] >> 24];
  }
  return 0;
}

int CDIB32P5::InvertAlpha(const Rect* rect) {
  if (pixels_ == nullptr) return 0;
  Rect r;
  GetClipRect(&r, rect);
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* p = Row(y);
    // Alpha a becomes 255 - a; the colour bits are untouched.
    for (int x = r.left; x < r.right; ++x) p[x] ^= 0xFF000000u;
  }
  return 0;
}
