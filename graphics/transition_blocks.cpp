// Transitions 55-70: blocks that scatter, burst, swirl or turn into place, rising cells, jittering
// blocks, the mosaic and the negative flash. Products that may pass 32 bits are taken in 64.
#include <cmath>

#include "graphics/cos_table.h"
#include "graphics/transition_frame.h"

namespace transition {

namespace {

// Working values of one frame of effects 55-68.
struct Moving {
  int t;       // spread
  int co, si;  // cosine and sine of the turning angle, times 65536
  int a;       // turning angle
};

// Builds the tables first, since the lookups here and in R read them. The spread shrinks as the
// phase grows: for 640 x 480, phase 64 gives 1120 - 280 = 840 and phase 255 gives 5. The angle
// falls from 510 to 2 in units of 512 to the turn.
Moving Start(const Fx& f) {
  EnsureTransitionTables();
  Moving m;
  m.t = (f.w + f.h) - (((f.w + f.h) * f.p) >> 8);
  m.a = 2 * (256 - f.p);
  m.co = CosTable[m.a & 511];
  // The sine is the cosine a quarter turn (128 entries) earlier; the mask wraps the negative index
  // that small angles give. At phase 192 the angle is 128, so the cosine is 0 and the sine 65536.
  m.si = CosTable[(m.a - 128) & 511];
  return m;
}

// A block's corner relative to the picture's centre, and its direction scaled to 256.
struct Ray {
  int dx, dy, len, ndx, ndy;
};

// For an offset of (3, 4) the length is 5 and the direction (153, 204), truncated toward zero.
// Squares are taken in double so that they cannot overflow an int.
Ray RayOf(const Fx& f, int c, int r) {
  Ray ray;
  ray.dx = c - f.w / 2;
  ray.dy = r - f.h / 2;
  const double l2 = static_cast<double>(ray.dx) * ray.dx + static_cast<double>(ray.dy) * ray.dy;
  ray.len = static_cast<int>(std::sqrt(l2));
  // The length is 0 only for a block whose corner is the centre itself; the branch avoids the
  // division and leaves a zero direction.
  if (ray.len != 0) {
    ray.ndx = (ray.dx * 256) / ray.len;
    ray.ndy = (ray.dy * 256) / ray.len;
  } else {
    ray.ndx = ray.dx;
    ray.ndy = ray.dy;
  }
  return ray;
}

// The mask lets callers pass any index, so the pattern repeats every 256. The bytes stay the same
// from frame to frame, which keeps each block on one steady path.
inline int R(int i) { return RandomByteTable[i & 255]; }

// Visits the blocks of bw x bh row by row: at(c, r, right, bottom, rowIndex).
template <class At>
void Blocks(const Fx& f, int bw, int bh, At at) {
  // Blocks at the right and bottom edges are cut to the picture: a width of 10 in blocks of 4
  // gives 0-4, 4-8 and 8-10.
  int row = 0;
  for (int r = 0; r < f.h; r += bh, ++row) {
    const int bottom = r + Min(bh, f.h - r);
    for (int c = 0; c < f.w; c += bw) at(c, r, c + Min(bw, f.w - c), bottom, row);
  }
}

// (random byte x direction x spread) >> 16
inline int64_t Burst(int byte, int dir, int t) { return (static_cast<int64_t>(byte) * dir * t) >> 16; }

// X and Y use different bytes, so a block does not leave exactly along its ray. A byte of 128 with
// direction 256 and spread 840 moves it 420 pixels outward, and the distance shrinks with the
// spread.
void BurstBlocks(const Fx& f, int bw, int bh) {
  const Moving m = Start(f);
  Blocks(f, bw, bh, [&](int c, int r, int right, int bottom, int row) {
    const int xo = 26 * row, yo = 1 + 38 * row;
    const Ray ray = RayOf(f, c, r);
    const int64_t X = f.x + c + Burst(R(xo + c), ray.ndx, m.t);
    const int64_t Y = f.y + r + Burst(R(yo + c), ray.ndy, m.t);
    f.Put(static_cast<int>(X), static_cast<int>(Y), c, r, right, bottom);
  });
}

// The block's corner turned about the centre by the frame's angle.
inline void Turn(const Ray& ray, const Moving& m, int64_t* rx, int64_t* ry) {
  *rx = ((static_cast<int64_t>(ray.dx) * m.co) >> 16) - ((static_cast<int64_t>(m.si) * ray.dy) >> 16);
  *ry = ((static_cast<int64_t>(ray.dy) * m.co) >> 16) + ((static_cast<int64_t>(ray.dx) * m.si) >> 16);
}

// Only the block positions circle the centre; the pixels inside a block stay upright. At phase
// 192, a quarter turn, a corner 10 right of the centre is drawn 10 below it.
void RotateBlocks(const Fx& f, int size) {
  const Moving m = Start(f);
  Blocks(f, size, size, [&](int c, int r, int right, int bottom, int) {
    const Ray ray = RayOf(f, c, r);
    int64_t rx, ry;
    Turn(ray, m, &rx, &ry);
    f.Put(static_cast<int>(f.x + f.w / 2 + rx), static_cast<int>(f.y + f.h / 2 + ry), c, r, right, bottom);
  });
}

// Cells of K x K rising out of their own bottom edge once v reaches the effect's start.
void RiseCells(const Fx& f, int K) {
  // Called only to have the random table built; the result is not needed.
  Start(f);
  for (int r = 0; r < f.h; r += K) {
    for (int c = 0; c < f.w; c += K) {
      // The byte adds 0 to 127 to the phase, so cells start at different times. In the 8 pixel
      // form a cell begins at v = 144 with g = 1, which is phase 17 at the earliest, and the cap
      // at 272 keeps g from passing 8.
      const int v = f.p + R(13 * r + (c >> 3)) / 2;
      int g;
      if (K == 8) {
        if (v < 144) continue;
        g = v >= 272 ? 8 : (v >> 4) - 8;
      } else {
        if (v < 136) continue;
        g = v >= 264 ? 16 : (v >> 3) - 16;
      }
      // Draws the top g rows of the cell against its bottom edge: with K = 8 and g = 3 they land 5
      // rows below the cell's top.
      f.Put(f.x + c, f.y + r + K - g, c, r, c + Min(K, f.w - c), r + Min(g, f.h - r));
    }
  }
}

}  // namespace

void ScatterIn(const Fx& f) {
  const Moving m = Start(f);
  Blocks(f, 4, 2, [&](int c, int r, int right, int bottom, int) {
    // Both shifts are 0 or more, so blocks come in from the right and below. Blocks with the same
    // r + c share their shift.
    const int dx = (R(r + c) * m.t) >> 8;
    const int dy = (R(r + c + 1) * m.t) >> 8;
    f.Put(f.x + c + dx, f.y + r + dy, c, r, right, bottom);
  });
}

void BurstIn(const Fx& f) { BurstBlocks(f, 4, 2); }
void BurstInFine(const Fx& f) { BurstBlocks(f, 2, 2); }

// The burst distance is weighted by cosine across and sine down, so blocks swing as they close in:
// at phase 128 the horizontal shift is reversed and the vertical one is 0.
void BurstSwing(const Fx& f) {
  const Moving m = Start(f);
  Blocks(f, 4, 2, [&](int c, int r, int right, int bottom, int row) {
    const int xo = 26 * row, yo = 1 + 38 * row;
    const Ray ray = RayOf(f, c, r);
    const int64_t X = f.x + c + ((Burst(R(xo + c), ray.ndx, m.t) * m.co) >> 16);
    const int64_t Y = f.y + r + ((Burst(R(yo + c), ray.ndy, m.t) * m.si) >> 16);
    f.Put(static_cast<int>(X), static_cast<int>(Y), c, r, right, bottom);
  });
}

// Uses no random bytes: the shift follows from the ray, angle and spread alone. At phase 192 it is
// purely horizontal.
void SwirlIn(const Fx& f) {
  const Moving m = Start(f);
  Blocks(f, 4, 2, [&](int c, int r, int right, int bottom, int) {
    const Ray ray = RayOf(f, c, r);
    int64_t ux = ray.dx, uy = ray.dy;
    if (ray.len != 0) {
      // The >> 16 of a signed 64-bit product rounds toward minus infinity.
      ux = ((static_cast<int64_t>(m.si) * ray.dx * 256) >> 16) / ray.len;
      uy = ((static_cast<int64_t>(m.co) * ray.dy * 256) >> 16) / ray.len;
    }
    const int64_t X = f.x + c + ((ux * m.t) >> 8);
    const int64_t Y = f.y + r + ((uy * m.t) >> 8);
    f.Put(static_cast<int>(X), static_cast<int>(Y), c, r, right, bottom);
  });
}

void ZoomScatter(const Fx& f) {
  const Moving m = Start(f);
  // A quarter of the angle stays below a quarter turn, so this cosine is not negative and columns
  // spread outward, while the full sine in Y changes sign at phase 128.
  const int quarter = CosTable[(m.a >> 2) & 511];
  Blocks(f, 4, 2, [&](int c, int r, int right, int bottom, int) {
    const int32_t X = (c - f.w / 2) * quarter;
    const int32_t Y = (r - f.h / 2) * m.si;
    // The divisor is 65536 * 256: it removes the table's scale and divides the spread by 256.
    // MulDiv takes the product in 64 bits.
    f.Put(f.x + c + MulDiv(m.t, X, 16777216), f.y + r + MulDiv(m.t, Y, 16777216), c, r, right, bottom);
  });
}

void RotateBlocks2(const Fx& f) { RotateBlocks(f, 2); }
void RotateBlocks4(const Fx& f) { RotateBlocks(f, 4); }
void RotateBlocks8(const Fx& f) { RotateBlocks(f, 8); }

void RotateBurst(const Fx& f) {
  const Moving m = Start(f);
  Blocks(f, 4, 4, [&](int c, int r, int right, int bottom, int row) {
    // Twice the row factors of BurstSwing, because these blocks are twice as high; the same
    // picture row therefore reads the same bytes.
    const int xo = 52 * row, yo = 1 + 76 * row;
    const Ray ray = RayOf(f, c, r);
    int64_t rx, ry;
    Turn(ray, m, &rx, &ry);
    // Subtracting the ray from the corner gives the centre, to which the turned corner and the
    // swinging burst are added.
    const int64_t X = f.x + c - ray.dx + rx + ((Burst(R(xo + c), ray.ndx, m.t) * m.co) >> 16);
    const int64_t Y = f.y + r - ray.dy + ry + ((Burst(R(yo + c), ray.ndy, m.t) * m.si) >> 16);
    f.Put(static_cast<int>(X), static_cast<int>(Y), c, r, right, bottom);
  });
}

void RiseCells8(const Fx& f) { RiseCells(f, 8); }
void RiseCells16(const Fx& f) { RiseCells(f, 16); }

void JitterSettle(const Fx& f) {
  Start(f);
  // Grows from 1 to 128, so shifts shrink from up to 128 pixels toward 0; at phase 64 it is 33,
  // and a byte of 255 gives 127 / 33 = 3.
  const int D = (f.p >> 1) + 1;
  Blocks(f, 4, 4, [&](int c, int r, int right, int bottom, int) {
    const int ex = R(13 * (r >> 2) + (c >> 2));
    const int ey = R(19 * (r >> 2) + (c >> 2));
    f.Put(f.x + c + (ex - 128) / D, f.y + r + (ey - 128) / D, c, r, right, bottom);
  });
}

void JitterRise(const Fx& f) {
  Start(f);
  const int k = 256 - f.p;
  Blocks(f, 4, 4, [&](int c, int r, int right, int bottom, int) {
    const int ex = R(13 * (r >> 2) + (c >> 2));
    const int ey = R(19 * (r >> 2) + (c >> 2));
    // The horizontal shift goes both ways, from -16 to 15 at phase 1, but the vertical one is 0 to
    // 31, so blocks rise into place.
    f.Put(f.x + c + ((k * (ex - 128)) >> 11), f.y + r + ((k * ey) >> 11), c, r, right, bottom);
  });
}

void MosaicFade(const Fx& f) {
  WholeBlit(f.dst, f.src, f.x, f.y, f.mode);
  const Rect rc{f.x, f.y, f.x + f.w, f.y + f.h};
  // The cell size falls from 64 at phase 1 to 1 from phase 252 on. It works on the destination
  // after the blit, so background showing through is coarsened too.
  f.dst->Mosaic(((255 - f.p) >> 2) + 1, &rc);
}

// The phase plays no part: phases 1 to 255 all show the negative, and Frame's whole blit at 256
// brings the normal picture.
void NegativeFlash(const Fx& f) {
  WholeBlit(f.dst, f.src, f.x, f.y, f.mode);
  const Rect rc{f.x, f.y, f.x + f.w, f.y + f.h};
  f.dst->Negate(&rc);
}

}  // namespace transition
