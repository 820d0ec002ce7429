// Transitions 0-27: mirrors, bulges, shaking rows, dissolves, growing squares, interlaced and torn
// wipes, waves.
#include <cmath>

#include "graphics/cos_table.h"
#include "graphics/transition_frame.h"

namespace transition {

// ---- mirrors and bulges ---------------------------------------------------------------------

void MirrorH(const Fx& f) {
  for (int c = 0; c < f.w; ++c) f.Put(f.x + f.w - 1 - c, f.y, c, 0, c + 1, f.h);
}

void MirrorV(const Fx& f) {
  for (int r = 0; r < f.h; ++r) f.Put(f.x, f.y + f.h - 1 - r, 0, r, f.w, r + 1);
}

namespace {

// 1 + 2ck/65536 for the line i of n.
double BulgeFactor(int i, int n, double k) {
  const int c = CosTable[((i * 256) / n - 128) & 511];
  return ((2.0 * c) * k) * (1.0 / 65536.0) + 1.0;
}

}  // namespace

void BulgeH(const Fx& f) {
  BuildCosTable();
  // k falls from 1 at p 0 to 0 at p 256, where F is 1 and each row keeps its own width.
  const double k = (256 - f.p) / 256.0;
  for (int i = 0; i < f.h; ++i) {
    const double F = BulgeFactor(i, f.h, k);
    const int width = static_cast<int>(f.w * F);
    // Half of the added width goes to the left, which keeps the row centred: w 100 with F 1.5
    // gives a width of 150 and a shift of 25.
    const int shift = static_cast<int>((F - 1.0) * (f.w >> 1));
    f.Stretch(f.x - shift, f.y + i, 0, i, f.w, i + 1, width, 1);
  }
}

void BulgeV(const Fx& f) {
  BuildCosTable();
  const double k = (256 - f.p) / 256.0;
  for (int j = 0; j < f.w; ++j) {
    const double F = BulgeFactor(j, f.w, k);
    const int height = static_cast<int>(f.h * F);
    const int shift = static_cast<int>((F - 1.0) * (f.h >> 1));
    f.Stretch(f.x + j, f.y - shift, j, 0, j + 1, f.h, 1, height);
  }
}

// ---- noise ----------------------------------------------------------------------------------

void ShakeRows(const Fx& f) {
  // d is the divisor below, so p has to stay under 256. At p 156 a non-negative random value gives
  // shifts of -50 to 49.
  const int d = 256 - f.p;
  for (int i = 0; i < f.h; ++i) {
    const int r = (NoiseRandom::Next() % d) - (d >> 1);
    f.Put(f.x + r, f.y + i, 0, i, f.w, i + 1);
  }
}

void NoiseSettle(const Fx& f) {
  const int s = f.p < 128 ? 10 : f.p < 200 ? 6 : f.p < 230 ? 4 : 2;
  for (int r = 0; r < f.h; r += 2) {
    const int bh = Min(2, f.h - r);
    for (int c = 0; c < f.w; c += 4) {
      const int bw = Min(4, f.w - c);
      const int v = NoiseRandom::Next() & 0xFF;
      if (v <= f.p) {
        f.Place(c, r, c + bw, r + bh);
        continue;
      }
      int ox = NoiseRandom::Next() % s;
      int oy = NoiseRandom::Next() % s;
      // A source block that would cross the right or lower edge falls back to its own column or
      // row: with w 100, c 96 and ox 3 it would end at 103, so ox becomes 0.
      if (c + ox + bw > f.w) ox = 0;
      if (r + oy + bh > f.h) oy = 0;
      f.Put(f.x + c, f.y + r, c + ox, r + oy, c + ox + bw, r + oy + bh);
    }
  }
}

namespace {

// 4 x 2 blocks, each drawn in place when its noise value is at most threshold(c, r).
template <class Threshold>
void DissolveBlocks(const Fx& f, Threshold threshold) {
  for (int r = 0; r < f.h; r += 2) {
    const int bh = Min(2, f.h - r);
    for (int c = 0; c < f.w; c += 4) {
      const int v = NoiseRandom::Next() & 0xFF;
      // A negative threshold never lets a block through and one of 255 or more always does; the
      // directional dissolves rely on both.
      if (v <= threshold(c, r)) f.Place(c, r, c + Min(4, f.w - c), r + bh);
    }
  }
}

}  // namespace

void Dissolve(const Fx& f) {
  DissolveBlocks(f, [&](int, int) { return f.p; });
}
void DissolveDown(const Fx& f) {
  // The ramp falls from top to bottom and rises with p. For h 100, row 0 has -3 at p 0 (nothing
  // drawn) and 253 at p 128, while row 98 has 2 there and 258 at p 256 (all drawn).
  DissolveBlocks(f, [&](int, int r) { return ((f.h - r - 1) * 256) / f.h + 2 * f.p - 256; });
}
void DissolveUp(const Fx& f) {
  DissolveBlocks(f, [&](int, int r) { return (r * 256) / f.h + 2 * f.p - 256; });
}
void DissolveRight(const Fx& f) {
  DissolveBlocks(f, [&](int c, int) { return ((f.w - c - 1) * 256) / f.w + 2 * f.p - 256; });
}
void DissolveLeft(const Fx& f) {
  DissolveBlocks(f, [&](int c, int) { return (c * 256) / f.w + 2 * f.p - 256; });
}

void DissolveRadial(const Fx& f) {
  // d below is twice the distance from the centre, and v makes the rim ragged over 255 such units.
  // At p 256 a 640 x 480 picture has R 1120 and d 800 in the corner; the 320 left over covers any
  // v.
  const int R = ((f.w + f.h) * f.p) >> 8;
  for (int r = 0; r < f.h; r += 2) {
    const double dy = 2.0 * r - f.h;
    const int bh = Min(2, f.h - r);
    for (int c = 0; c < f.w; c += 2) {
      const int v = NoiseRandom::Next() & 0xFF;
      const double dx = 2.0 * c - f.w;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (R - d >= v) f.Place(c, r, c + Min(2, f.w - c), r + bh);
    }
  }
}

// ---- squares --------------------------------------------------------------------------------

namespace {

enum class Corner { kCentre, kTopLeft, kTopRight, kBottomLeft, kBottomRight };

void Square(const Fx& f, Corner corner) {
  const int s = (f.p * Max(f.w, f.h)) >> 8;
  int left = 0, top = 0;
  switch (corner) {
    case Corner::kCentre:
      // The clamp takes over once the square outgrows a side: 640 x 480 at p 224 gives s 560, so
      // top is 0 instead of -40 and the height is cut to 480.
      left = Max(0, (f.w >> 1) - (s >> 1));
      top = Max(0, (f.h >> 1) - (s >> 1));
      break;
    case Corner::kTopLeft: break;
    case Corner::kTopRight: left = Max(0, f.w - s); break;
    case Corner::kBottomLeft: top = Max(0, f.h - s); break;
    case Corner::kBottomRight:
      left = Max(0, f.w - s);
      top = Max(0, f.h - s);
      break;
  }
  f.Place(left, top, left + Min(s, f.w - left), top + Min(s, f.h - top));
}

}  // namespace

void SquareCentre(const Fx& f) { Square(f, Corner::kCentre); }
void SquareTopLeft(const Fx& f) { Square(f, Corner::kTopLeft); }
void SquareTopRight(const Fx& f) { Square(f, Corner::kTopRight); }
void SquareBottomLeft(const Fx& f) { Square(f, Corner::kBottomLeft); }
void SquareBottomRight(const Fx& f) { Square(f, Corner::kBottomRight); }

// ---- interlaced wipes -----------------------------------------------------------------------

void InterlaceWipe(const Fx& f) {
  const int e = (f.p * f.w) >> 8;
  for (int r = 0; r < f.h; r += 2) {
    f.Place(0, r, Min(e, f.w), r + 1);
    // Odd rows come from the right and show e + 1 pixels, one of them already at p 0; at p 256 the
    // clamp turns -1 into 0.
    if (r + 1 < f.h) f.Place(Max(0, f.w - e - 1), r + 1, f.w, r + 2);
  }
}

void InterlaceWipeV(const Fx& f) {
  const int d = (f.p * f.h) >> 8;
  for (int c = 0; c < f.w; c += 2) {
    f.Place(c, 0, c + 1, Min(d, f.h));
    if (c + 1 < f.w) f.Place(c + 1, Max(0, f.h - d - 1), c + 2, f.h);
  }
}

// Rows (columns) that do not exist in the source are dropped.
void InterlaceWipe2(const Fx& f) {
  // Shifting by 7 completes the even rows at p 128; after that d exceeds w and Min caps it while
  // the odd rows open.
  const int d = (f.p * f.w) >> 7;
  for (int g = 0; g < f.h; g += 4) {
    f.Place(0, g, Min(d, f.w), g + 1);
    if (g + 2 < f.h) f.Place(Max(0, f.w - d - 1), g + 2, f.w, g + 3);
  }
  if (f.p <= 128) return;
  const int e = (f.w * (f.p - 128)) >> 7;
  // l - 2 and l are rows 1 and 3 of each group of four. Each needs its own test: with h 6 the
  // second pass draws row 5 and skips row 7.
  for (int l = 3;; l += 4) {
    if (l - 2 < f.h) f.Place(0, l - 2, Min(e, f.w), l - 1);
    if (l < f.h) f.Place(Max(0, f.w - e - 1), l, f.w, l + 1);
    if (!(l + 1 < f.h)) break;
  }
}

void InterlaceWipe2V(const Fx& f) {
  const int d = (f.p * f.h) >> 7;
  for (int g = 0; g < f.w; g += 4) {
    f.Place(g, 0, g + 1, Min(d, f.h));
    if (g + 2 < f.w) f.Place(g + 2, Max(0, f.h - d - 1), g + 3, f.h);
  }
  if (f.p <= 128) return;
  const int e = (f.h * (f.p - 128)) >> 7;
  for (int l = 3;; l += 4) {
    if (l - 2 < f.w) f.Place(l - 2, 0, l - 1, Min(e, f.h));
    if (l < f.w) f.Place(l, Max(0, f.h - e - 1), l + 1, f.h);
    if (!(l + 1 < f.w)) break;
  }
}

// ---- torn wipes -----------------------------------------------------------------------------

namespace {

// Left and right shifts alternate and grow away from the edge: w 90 gives -10, 10, -20, 20, -30,
// 30.
void TornShifts(int w, int out[6]) {
  out[0] = -w / 9;
  out[1] = w / 9;
  out[2] = -(2 * w) / 9;
  out[3] = (2 * w) / 9;
  out[4] = -w / 3;
  out[5] = w / 3;
}

}  // namespace

// Torn rows outside the source are dropped.
void TornWipeDown(const Fx& f) {
  const int e = (f.p * f.h) >> 8;
  int shift[6];
  TornShifts(f.w, shift);
  f.Put(f.x, f.y, 0, 0, f.w, Min(f.h, e));
  for (int k = 0; k < 6; ++k) {
    const int row = e + k;
    if (row < 0 || row >= f.h) continue;
    f.Put(f.x + shift[k], f.y + row, 0, row, f.w, row + 1);
  }
}

void TornWipeUp(const Fx& f) {
  const int e = (f.p * f.h) >> 8;
  const int y0 = f.h - e;
  const int top = Max(0, y0);
  int shift[6];
  TornShifts(f.w, shift);
  f.Put(f.x, f.y + top, 0, top, f.w, top + Min(e, f.h - top));
  for (int k = 0; k < 6; ++k) {
    // The torn rows climb from the one just above the solid part: h 100 at p 128 has y0 50 and
    // torn rows 49 to 44.
    const int row = y0 - 1 - k;
    if (row < 0 || row >= f.h) continue;
    f.Put(f.x + shift[k], f.y + row, 0, row, f.w, row + 1);
  }
}

// ---- waves ----------------------------------------------------------------------------------

namespace {

template <class Shift>
void Wave(const Fx& f, Shift shift) {
  // The callers' lambdas read the table, so it has to be built before the first call of shift.
  BuildCosTable();
  for (int i = 0; i < f.h; ++i) f.Put(f.x + shift(i), f.y + i, 0, i, f.w, i + 1);
}

}  // namespace

void WaveWide(const Fx& f) {
  const int a = 255 - f.p;
  // The offset repeats every 512 rows and shrinks with a, reaching 0 at p 255, where the rows lie
  // in place.
  Wave(f, [a](int i) { return (CosTable[i & 511] * a * 2) >> 16; });
}
void WaveWideShifted(const Fx& f) {
  const int a = 255 - f.p;
  Wave(f, [a](int i) { return (CosTable[(i + 256) & 511] * a * 2) >> 16; });
}
void WaveNarrow(const Fx& f) {
  const int a = 255 - f.p;
  Wave(f, [a](int i) { return (CosTable[(i * 8) & 511] * a) >> 16; });
}
void WaveNarrowShifted(const Fx& f) {
  const int a = 255 - f.p;
  // Eight entries a row repeat the wave every 64 rows. The mask brings the negative index of the
  // first rows back into the table: row 0 reads entry 256.
  Wave(f, [a](int i) { return (CosTable[(i * 8 - 256) & 511] * a) >> 16; });
}

}  // namespace transition
