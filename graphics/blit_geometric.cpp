// Quad, rotation and displacement blits of the surface object. Fixed point with 20 fraction bits,
// held in 64 bits so that far-away corners cannot overflow.
#include <algorithm>

#include "graphics/cos_table.h"
#include "graphics/dib32.h"

namespace {

// 1.0 is 1 << 20 = 1048576.
constexpr int kFrac = 20;
// Corners are numbered top left 0, top right 1, bottom left 2, bottom right 3, as RectQuad fills
// them. Each row lists the two corners joined to that corner by an edge; kOpposite gives the
// remaining one.
constexpr int kNeighbour[4][2] = {{1, 2}, {0, 3}, {0, 3}, {1, 2}};
constexpr int kOpposite[4] = {3, 2, 1, 0};

// A quad side walked downwards: its column x and source position (u, v), each with its change per
// row.
struct Edge {
  int64_t x = 0, dx = 0, u = 0, du = 0, v = 0, dv = 0;
};

// Takes up the edge from corner e to corner f; x is kept (continues from its current value).
void TakeEdge(Edge& g, const Point* P, const Point* Q, int e, int f) {
  const int64_t dy = static_cast<int64_t>(Q[f].y) - Q[e].y;
  g.u = static_cast<int64_t>(P[e].x) * (int64_t{1} << kFrac);
  g.v = static_cast<int64_t>(P[e].y) * (int64_t{1} << kFrac);
  if (dy > 0) {
    // Slopes are start minus end, so Advance subtracts them. From x = 10 to x = 30 over 10 rows dx
    // is -2.0, and one row moves x to 12.
    g.dx = (static_cast<int64_t>(Q[e].x) - Q[f].x) * (int64_t{1} << kFrac) / dy;
    g.du = (static_cast<int64_t>(P[e].x) - P[f].x) * (int64_t{1} << kFrac) / dy;
    g.dv = (static_cast<int64_t>(P[e].y) - P[f].y) * (int64_t{1} << kFrac) / dy;
  } else {
    // A side without height has no rows to walk; zero slopes avoid the division by zero.
    g.dx = g.du = g.dv = 0;
  }
}

// Moving k rows at once gives exactly the result of k single steps, so clipped rows can be skipped
// in one go.
void Advance(Edge& g, int64_t k) {
  g.x -= g.dx * k;
  g.u -= g.du * k;
  g.v -= g.dv * k;
}

}  // namespace

// Maps source quad P onto destination quad Q. The corners are sorted by height, which cuts the
// quad into at most three bands, each bounded by one left and one right edge. Within a row the
// source position runs linearly from edge to edge, and the nearest lower source pixel is taken
// without filtering.
int CDIB32P5::QuadBlit(CPlaneBase* src, const Point* P, const Point* Q, const Rect* clip, int mode,
                       bool keyed) {
  CDIB32Base* s = src != nullptr ? src->GetDIB32Base() : nullptr;
  if (s == nullptr || s->GetPtr() == nullptr || pixels_ == nullptr || P == nullptr || Q == nullptr) {
    return 0;
  }
  Rect C;
  GetClipRect(&C, clip);
  if (C.left >= C.right || C.top >= C.bottom) return 0;

  int order[4] = {0, 1, 2, 3};
  std::stable_sort(order, order + 4, [Q](int a, int b) {
    return Q[a].y != Q[b].y ? Q[a].y < Q[b].y : Q[a].x < Q[b].x;
  });
  // T is the topmost corner, the leftmost one when several share the top row.
  const int T = order[0];
  const int n1 = kNeighbour[T][0], n2 = kNeighbour[T][1], o = kOpposite[T];
  // Corner differences reach 2^32, their products 2^64.
  const __int128 cross =
      static_cast<__int128>(static_cast<int64_t>(Q[n1].y) - Q[T].y) * (static_cast<int64_t>(Q[n2].x) - Q[T].x) -
      static_cast<__int128>(static_cast<int64_t>(Q[n2].y) - Q[T].y) * (static_cast<int64_t>(Q[n1].x) - Q[T].x);
  // The sign tells on which side of T each neighbour lies. For an upright square with T = (0, 0),
  // n1 = (10, 0) and n2 = (0, 10), cross is -100 and n1 is the right corner.
  const int A = cross < 0 ? n1 : n2;  // right corner
  const int B = cross < 0 ? n2 : n1;  // left corner
  const int v1 = order[1], v2 = order[2];
  // The bands below need a neighbour of T as the second corner; quads where the opposite corner
  // comes second are not drawn.
  if (v1 != A && v1 != B) return 0;

  Edge left, right;
  TakeEdge(left, P, Q, T, B);
  TakeEdge(right, P, Q, T, A);
  left.x = right.x = static_cast<int64_t>(Q[T].x) * (int64_t{1} << kFrac);
  // With a flat top the first band has no rows in which the right edge could travel to corner A,
  // and TakeEdge keeps x, so the edge must start at A's column.
  if (Q[v1].y == Q[T].y) right.x = static_cast<int64_t>(Q[A].x) * (int64_t{1} << kFrac);

  const int sw = s->Width(), sh = s->Height();
  const uint32_t key = s->GetColorKey();

  // Draws rows [y0, y1) of one band; answers false once the rows pass the clip's bottom.
  auto band = [&](int64_t y0, int64_t y1) -> bool {
    int64_t r = y0;
    if (r < C.top) {
      // If the whole band lies above the clip, the skip ends at y1, leaving both edges ready for
      // the next band.
      const int64_t skip = std::min<int64_t>(y1, C.top) - r;
      if (skip > 0) {
        Advance(left, skip);
        Advance(right, skip);
        r += skip;
      }
    }
    for (; r < y1; ++r) {
      // Later bands lie lower still, so the callers stop at false.
      if (r >= C.bottom) return false;
      // The edges move before the row is drawn, so row r uses their position at r + 1. Empty rows
      // also pass through here, which keeps both edges in step.
      Advance(left, 1);
      Advance(right, 1);
      const int64_t xl = left.x >> kFrac, xr = right.x >> kFrac;
      int64_t n = xr - xl;
      if (n <= 0) continue;
      int64_t su = 0, sv = 0;
      if (n > 1) {
        // Mode 0 lets the last pixel reach the right edge's source position, other modes stop one
        // step short. For u from 0 to 9 over 10 pixels, mode 0 ends at 9 and the others at 8.1.
        const int64_t div = mode == 0 ? n - 1 : n;
        su = (left.u - right.u) / div;
        sv = (left.v - right.v) / div;
      }
      // Clipping comes after the steps are computed from the full width, so it cuts the row
      // without changing the mapping.
      if (xl + n > C.right) {
        n = C.right - xl;
        if (n <= 0) continue;
      }
      if (xl + n <= C.left) continue;
      int64_t u = left.u, v = left.v;
      int64_t xs = xl;
      if (xs < C.left) {
        // Pixels left of the clip are skipped by moving the source position on by as many steps.
        const int64_t k = C.left - xs;
        u -= su * k;
        v -= sv * k;
        xs = C.left;
      }
      uint32_t* dp = Row(static_cast<int>(r));
      for (int64_t xx = xs; xx < xl + n; ++xx, u -= su, v -= sv) {
        const int64_t sc = u >> kFrac, sr = v >> kFrac;
        // Source positions outside the surface leave the destination pixel as it was.
        if (sc < 0 || sc >= sw || sr < 0 || sr >= sh) continue;
        const uint32_t px = s->Row(static_cast<int>(sr))[sc];
        if (keyed && px == key) continue;
        dp[xx] = px;
      }
    }
    return true;
  };

  if (!band(Q[T].y, Q[v1].y)) return 0;
  // The second corner ends one edge: if it is the left corner B, the left edge turns towards the
  // opposite corner, otherwise the right edge does.
  const bool left_turn = v1 == B;
  if (left_turn) {
    TakeEdge(left, P, Q, B, o);
  } else {
    TakeEdge(right, P, Q, A, o);
  }
  if (!band(Q[v1].y, Q[v2].y)) return 0;
  const int v3 = order[3];
  // A flat bottom leaves no third band.
  if (Q[v3].y == Q[v2].y) return 0;
  // If the third corner is the other neighbour, its edge turns towards o. Otherwise o itself came
  // third, and the edge that already reached it goes on from o down to the remaining neighbour.
  if (left_turn) {
    if (v2 == A) {
      TakeEdge(right, P, Q, A, o);
    } else {
      TakeEdge(left, P, Q, o, A);
    }
  } else {
    if (v2 == B) {
      TakeEdge(left, P, Q, B, o);
    } else {
      TakeEdge(right, P, Q, o, B);
    }
  }
  band(Q[v2].y, Q[v3].y);
  return 0;
}

int CDIB32P5::BltQuadKeyed(CPlaneBase* src, const Point* src_quad, const Point* dst_quad,
                           const Rect* clip, int mode) {
  return QuadBlit(src, src_quad, dst_quad, clip, mode, true);
}

int CDIB32P5::BltQuadOpaque(CPlaneBase* src, const Point* src_quad, const Point* dst_quad,
                            const Rect* clip, int mode) {
  return QuadBlit(src, src_quad, dst_quad, clip, mode, false);
}

namespace {

void RectQuad(const Rect& r, bool inclusive, Point* q) {
  // Inclusive corners lie on the last pixel instead of one past it; the INT32_MIN test keeps the
  // subtraction from overflowing.
  const int32_t rr = inclusive && r.right != INT32_MIN ? r.right - 1 : r.right;
  const int32_t bb = inclusive && r.bottom != INT32_MIN ? r.bottom - 1 : r.bottom;
  q[0] = Point{r.left, r.top};
  q[1] = Point{rr, r.top};
  q[2] = Point{r.left, bb};
  q[3] = Point{rr, bb};
}

Rect WholeRect(CPlaneBase* p) {
  int w = 0, h = 0;
  if (p != nullptr) p->GetSize(&w, &h);
  return Rect{0, 0, w, h};
}

}  // namespace

int CDIB32P5::BltRectToQuadKeyed(CPlaneBase* src, const Rect* src_rect, const Point* dst_quad,
                                 const Rect* clip) {
  Point q[4];
  // For a source 10 wide the corners are columns 0 and 9, and mode 0 makes a row's last pixel
  // reach the right one.
  RectQuad(src_rect ? *src_rect : WholeRect(src), true, q);
  return BltQuadKeyed(src, q, dst_quad, clip, 0);
}

int CDIB32P5::BltQuadToRectKeyed(CPlaneBase* src, const Point* src_quad, const Rect* dst_rect,
                                 const Rect* clip) {
  Point q[4];
  // Here the rectangle is the destination, so without one this surface's whole area is used, not
  // the source's.
  RectQuad(dst_rect ? *dst_rect : GetRect(), true, q);
  return BltQuadKeyed(src, src_quad, q, clip, 1);
}

int CDIB32P5::BltRectToQuadOpaque(CPlaneBase* src, const Rect* src_rect, const Point* dst_quad,
                                  const Rect* clip) {
  Point q[4];
  RectQuad(src_rect ? *src_rect : WholeRect(src), false, q);
  return BltQuadOpaque(src, q, dst_quad, clip, 0);
}

int CDIB32P5::BltQuadToRectOpaque(CPlaneBase* src, const Point* src_quad, const Rect* dst_rect,
                                  const Rect* clip) {
  Point q[4];
  RectQuad(dst_rect ? *dst_rect : GetRect(), false, q);
  return BltQuadOpaque(src, src_quad, q, clip, 1);
}

// Scales the rectangle's size by zoom, places it at (x, y), turns its four corners about the pivot
// and leaves the drawing to the quad blits. The source rectangle itself is passed on unscaled.
int CDIB32P5::RotateBlit(CPlaneBase* src, const Rect* src_rect, int x, int y, int angle, int zoom,
                         int pivot, const Rect* clip, bool keyed) {
  int64_t w = 0, h = 0;
  if (src_rect != nullptr) {
    w = static_cast<int64_t>(src_rect->right) - src_rect->left;
    h = static_cast<int64_t>(src_rect->bottom) - src_rect->top;
  } else if (src != nullptr) {
    int iw = 0, ih = 0;
    src->GetSize(&iw, &ih);
    w = iw;
    h = ih;
  }
  // zoom has 16 fraction bits, so 65536 keeps the size and 98304 turns 100 into 150. Halves round
  // away from zero: 3 at zoom 32768 gives 2, and -3 gives -2.
  auto scale = [zoom](int64_t v) {
    const int64_t p = v * zoom;
    return p >= 0 ? (p + 32768) >> 16 : -((-p + 32768) >> 16);
  };
  const int64_t W = scale(w), H = scale(h);
  // The order must match RectQuad's, or corners would be paired with the wrong source corners.
  int64_t cx[4] = {x, x + W, x, x + W};
  int64_t cy[4] = {y, y, y + H, y + H};
  int64_t px, py;
  switch (pivot) {
    case 1: px = x + W; py = y; break;
    case 2: px = x; py = y + H; break;
    case 3: px = x + W; py = y + H; break;
    case 4: px = x + (W >> 1); py = y + (H >> 1); break;
    default: px = x; py = y; break;
  }
  // The table must be built before the reads below.
  BuildCosTable();
  const uint32_t turn = 0u - static_cast<uint32_t>(angle);  // -angle, without overflow
  // A full turn is 512 steps, so the mask wraps negative and large angles. The cosine a quarter
  // turn (128 steps) back is the sine. At angle 128 a corner 10 to the right of the pivot ends 10
  // above it, so positive angles turn counter-clockwise on the screen.
  const int64_t C = CosTable[turn & 511u];
  const int64_t M = CosTable[(turn - 128u) & 511u];
  Point q[4];
  for (int i = 0; i < 4; ++i) {
    const int64_t dx = cx[i] - px, dy = cy[i] - py;
    // Zoomed sides reach 2^47, their products with the cosines 2^63.
    const __int128 nx = px + ((static_cast<__int128>(C) * dx - static_cast<__int128>(M) * dy) >> 16);
    const __int128 ny = py + ((static_cast<__int128>(C) * dy + static_cast<__int128>(M) * dx) >> 16);
    // Corners beyond the int32 range cannot reach any surface; such quads are not drawn.
    if (nx < INT32_MIN || nx > INT32_MAX || ny < INT32_MIN || ny > INT32_MAX) return 0;
    q[i] = Point{static_cast<int32_t>(nx), static_cast<int32_t>(ny)};
  }
  return keyed ? BltRectToQuadKeyed(src, src_rect, q, clip) : BltRectToQuadOpaque(src, src_rect, q, clip);
}

int CDIB32P5::BltRotateKeyed(CPlaneBase* src, const Rect* src_rect, int x, int y, int angle,
                             int zoom, int pivot, const Rect* clip) {
  return RotateBlit(src, src_rect, x, y, angle, zoom, pivot, clip, true);
}

int CDIB32P5::BltRotateOpaque(CPlaneBase* src, const Rect* src_rect, int x, int y, int angle,
                              int zoom, int pivot, const Rect* clip) {
  return RotateBlit(src, src_rect, x, y, angle, zoom, pivot, clip, false);
}

int CDIB32P5::BltReserved(CPlaneBase*, const DisplaceMap*, int, int, const Rect*, const Rect*) {
  return 0;
}

// Copies each pixel from its normal source position plus the offset stored in the map. The result
// is opaque, with no colour key test.
int CDIB32P5::BltDisplace(CPlaneBase* src, const DisplaceMap* map, int x, int y,
                          const Rect* src_rect, const Rect* clip) {
  if (map == nullptr || map->rows == nullptr) return 0;
  // The map starts at the corner of the requested rectangle, so that corner is kept apart from the
  // clipped one in blt_.
  const int64_t rl = src_rect ? src_rect->left : 0;
  const int64_t rt = src_rect ? src_rect->top : 0;
  if (SetupBlt(src, x, y, src_rect, nullptr, clip) != 0) return 0;
  const CDIB32Base* s = src->GetDIB32Base();
  const BltSetupState& b = blt_;
  const int64_t sw = s->Width(), sh = s->Height();
  for (int i = b.dst.top; i < b.dst.bottom; ++i) {
    // If the rectangle starts at row 10 and clipping moves the source to row 14, the first drawn
    // row uses map row 4.
    const int64_t mr = (b.src.top - rt) + (i - b.dst.top);
    // Pixels without a map entry keep their destination value.
    if (mr < 0 || mr >= map->height || map->rows[mr] == nullptr) continue;
    const Point* mrow = map->rows[mr];
    const int64_t srow = b.src.top + (i - b.dst.top);
    uint32_t* dp = Row(i);
    for (int j = b.dst.left; j < b.dst.right; ++j) {
      const int64_t mc = (b.src.left - rl) + (j - b.dst.left);
      if (mc < 0 || mc >= map->width) continue;
      const Point m = mrow[mc];
      const int64_t sc = static_cast<int64_t>(b.src.left) + (j - b.dst.left) + m.x;
      const int64_t sr = srow + m.y;
      // The test is against the whole surface, so an offset may fetch pixels from outside
      // src_rect.
      if (sc < 0 || sc >= sw || sr < 0 || sr >= sh) continue;
      dp[j] = s->Row(static_cast<int>(sr))[sc];
    }
  }
  return 0;
}
