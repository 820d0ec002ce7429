// Transitions 28-54: discs, squares in a grid, blinds, spiral dithers and the cross-fade.
#include <cmath>

#include "graphics/transition_frame.h"

namespace transition {

// ---- discs ----------------------------------------------------------------------------------

namespace {

// trunc(scale * sqrt(v)), 0 for a negative v.
int Root(int64_t v, double scale) {
  // The test comes first: the square root of a negative number is NaN, and converting that to int
  // is undefined.
  if (v <= 0) return 0;
  return static_cast<int>(scale * std::sqrt(static_cast<double>(v)));
}

// One row piece of a disc: a row above the picture is drawn on row 0, one below it is dropped.
void DiscRow(const Fx& f, int row, int left, int right) {
  if (row >= f.h) return;
  // Rows above the picture lie further from the disc's centre than row 0, so their pieces are no
  // wider than the one row 0 gets itself.
  if (row < 0) row = 0;
  f.Place(left, row, right, row + 1);
}

// r2 comes from the full diameter rather than from rad, so an odd one keeps its fraction: diameter
// 5 gives rad 2 but r2 6, not 4.
struct Disc {
  int rad;
  int64_t r2;
};

Disc DiscFrom(int diam) {
  return Disc{diam >> 1, (static_cast<int64_t>(diam) * diam) / 4};
}

// Full diameter of the discs growing from the middle of an edge: twice the way to the far corners.
int EdgeDiameter(int along, int across) {
  // across is the way to the opposite edge, and half of along the way sideways to a corner. For
  // 640 x 480 from the top the root is about 576.9, so the diameter is 1153.
  const int64_t v = static_cast<int64_t>(across) * across + (static_cast<int64_t>(along) * along) / 4;
  return static_cast<int>(2.0 * std::sqrt(static_cast<double>(v)));
}

void TopOrBottom(const Fx& f, bool bottom) {
  const int D = EdgeDiameter(f.w, f.h);
  const Disc d = DiscFrom(static_cast<int>((static_cast<int64_t>(D) * f.p) >> 8));
  for (int i = 0; i < d.rad; ++i) {
    const int g = Root(d.r2 - static_cast<int64_t>(i) * i, 2.0);
    const int left = Max(0, (f.w >> 1) - (g >> 1));
    // From the bottom, i 0 names row h, which DiscRow drops; the first row seen is h - 1 with i 1.
    DiscRow(f, bottom ? f.h - i : i, left, left + Min(g, f.w - left));
  }
}

enum class Side { kLeft, kRight, kCentre };

// Walks the rows of a disc centred on the middle row. For the left and right sides the centre lies
// on the edge and half a chord is drawn; for kCentre it is the full chord.
void FromSide(const Fx& f, int diam, Side side) {
  const Disc d = DiscFrom(diam);
  const int mid = f.h >> 1;
  for (int i = mid - d.rad; i <= mid + d.rad - 1; ++i) {
    const int64_t fr = i - mid;
    const int64_t rest = d.r2 - fr * fr;
    switch (side) {
      case Side::kLeft: DiscRow(f, i, 0, Min(f.w, Root(rest, 1.0))); break;
      case Side::kRight: {
        const int l = Root(rest, 1.0);
        const int left = Max(0, f.w - l);
        DiscRow(f, i, left, left + Min(l, f.w - left));
        break;
      }
      case Side::kCentre: {
        const int l = Root(rest, 2.0);
        const int left = Max(0, (f.w >> 1) - (l >> 1));
        DiscRow(f, i, left, left + Min(l, f.w - left));
        break;
      }
    }
  }
}

int SideDiameter(const Fx& f) {
  return static_cast<int>((static_cast<int64_t>(EdgeDiameter(f.h, f.w)) * f.p) >> 8);
}

}  // namespace

void DiscTop(const Fx& f) { TopOrBottom(f, false); }
void DiscBottom(const Fx& f) { TopOrBottom(f, true); }
void DiscLeft(const Fx& f) { FromSide(f, SideDiameter(f), Side::kLeft); }
void DiscRight(const Fx& f) { FromSide(f, SideDiameter(f), Side::kRight); }
// w + h is at least the diagonal, so the disc reaches the corners by p 256.
void DiscCentre(const Fx& f) { FromSide(f, (f.p * (f.w + f.h)) >> 8, Side::kCentre); }

// ---- squares in a grid ----------------------------------------------------------------------

namespace {

void Grid(const Fx& f, int cell, int s) {
  // s stays 0 until p reaches 256 / cell, and equals cell at p 256, when the squares join.
  if (s <= 0) return;
  for (int r = 0; r < f.h; r += cell) {
    for (int c = 0; c < f.w; c += cell) f.Place(c, r, c + Min(s, f.w - c), r + Min(s, f.h - r));
  }
}

}  // namespace

void GridSquares4(const Fx& f) { Grid(f, 4, f.p >> 6); }
void GridSquares8(const Fx& f) { Grid(f, 8, f.p >> 5); }
void GridSquares16(const Fx& f) { Grid(f, 16, f.p >> 4); }

// ---- blinds ---------------------------------------------------------------------------------

namespace {

// Lines whose index within their slat of size mask + 1 (counted from the far side when reversed)
// is at most open.
void Columns(const Fx& f, int mask, bool reverse, int open) {
  for (int c = 0; c < f.w; ++c) {
    const int k = reverse ? mask - (c & mask) : (c & mask);
    if (k <= open) f.Place(c, 0, c + 1, f.h);
  }
}

void Rows(const Fx& f, int mask, bool reverse, int open) {
  for (int r = 0; r < f.h; ++r) {
    const int k = reverse ? mask - (r & mask) : (r & mask);
    if (k <= open) f.Place(0, r, f.w, r + 1);
  }
}

void Diagonal(const Fx& f, int L, int P, int M) {
  if (L <= 0) return;
  for (int r = 0; r < f.h; ++r) {
    // Each row starts its stripes one pixel further left, going back to 0 after M rows.
    for (int o = -(r % M); o < f.w; o += P) {
      int width = o + L > f.w ? f.w - o : L;
      int left = o;
      if (o < 0) {
        // Cuts off the part left of the picture: o -3 with L 5 leaves 2 pixels from column 0, and
        // a stripe wholly outside gets width 0.
        width = Max(0, width + o);
        left = 0;
      }
      f.Place(left, r, left + width, r + 1);
    }
  }
}

}  // namespace

void BlindsV8(const Fx& f) { Columns(f, 7, false, f.p >> 5); }
void BlindsV8Reverse(const Fx& f) { Columns(f, 7, true, f.p >> 5); }
void BlindsV16(const Fx& f) { Columns(f, 15, false, f.p >> 4); }
void BlindsV16Reverse(const Fx& f) { Columns(f, 15, true, f.p >> 4); }
void BlindsH8(const Fx& f) { Rows(f, 7, false, f.p >> 5); }
void BlindsH8Reverse(const Fx& f) { Rows(f, 7, true, f.p >> 5); }
void BlindsH16(const Fx& f) { Rows(f, 15, false, f.p >> 4); }
void BlindsH16Reverse(const Fx& f) { Rows(f, 15, true, f.p >> 4); }
void BlindsDiagonal8(const Fx& f) { Diagonal(f, f.p >> 5, 8, 7); }
void BlindsDiagonal16(const Fx& f) { Diagonal(f, f.p >> 4, 16, 15); }

// ---- spiral dithers -------------------------------------------------------------------------

namespace {

void Spiral(const Fx& f, int cell, const uint8_t* matrix) {
  const int open = f.p >> 4;
  for (int r = 0; r < f.h; r += cell) {
    // One matrix entry covers a cell x cell block and the 4 x 4 pattern repeats: with cell 2, row
    // 10 is block row 5, so entries 4 to 7 apply.
    const uint8_t* line = matrix + ((r / cell) & 3) * 4;
    const int bottom = r + Min(cell, f.h - r);
    for (int c = 0; c < f.w; c += cell) {
      if (line[(c / cell) & 3] <= open) f.Place(c, r, c + Min(cell, f.w - c), bottom);
    }
  }
}

}  // namespace

void SpiralDitherIn1(const Fx& f) { Spiral(f, 1, SpiralMatrixIn); }
void SpiralDitherOut1(const Fx& f) { Spiral(f, 1, SpiralMatrixOut); }
void SpiralDitherIn2(const Fx& f) { Spiral(f, 2, SpiralMatrixIn); }
void SpiralDitherOut2(const Fx& f) { Spiral(f, 2, SpiralMatrixOut); }
void SpiralDitherIn4(const Fx& f) { Spiral(f, 4, SpiralMatrixIn); }
void SpiralDitherOut4(const Fx& f) { Spiral(f, 4, SpiralMatrixOut); }
void SpiralDitherIn8(const Fx& f) { Spiral(f, 8, SpiralMatrixIn); }
void SpiralDitherOut8(const Fx& f) { Spiral(f, 8, SpiralMatrixOut); }

// ---- cross-fade -----------------------------------------------------------------------------

// Rate blits in modes 0 and 1, the alpha fade in mode 2; mode 3 has no fading form and answers -1
// until phase 256.
int CrossFade(CPlaneBase* dst, CPlaneBase* src, int x, int y, int phase, int mode) {
  if (dst == nullptr || src == nullptr || !ValidMode(mode)) return -1;
  // Bad arguments have already answered -1, even at this phase; here nothing is drawn.
  if (phase <= 0) return 0;
  if (phase >= 256) return WholeBlit(dst, src, x, y, mode);
  // The multiplication repeats one rate in three bytes without a carry, since phase is 1-255 here.
  // Phase 64 gives 0xC0C0C0 for the destination and 0x404040 for the source, 256 together in each
  // byte.
  const uint32_t dst_rate = static_cast<uint32_t>(256 - phase) * 0x010101u;
  const uint32_t src_rate = static_cast<uint32_t>(phase) * 0x010101u;
  switch (mode) {
    case 0: return dst->BltRateOpaque(src, x, y, dst_rate, src_rate, nullptr, nullptr, nullptr);
    case 1: return dst->BltRateKeyed(src, x, y, dst_rate, src_rate, nullptr, nullptr, nullptr);
    case 2: return dst->BltAlphaFade(src, x, y, phase);
    default: return -1;
  }
}

}  // namespace transition
