// Quad, rotation and displacement blits, and the cosine table.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "blit_test_util.h"
#include "graphics/cos_table.h"

namespace {

// Draws small pictures through the rotated, quad and displaced blits and compares single pixels,
// whole planes or counts of changed pixels. CoordPicture supplies sources whose pixel values name
// their own position, so one read of the target tells which source pixel landed there. Targets
// start out filled with kBlank, and Written counts what a blit changed. Angles run in 512 steps to
// the turn, and zooms are 16.16 fixed point with 65536 as life size.
constexpr uint32_t kBlank = 0xEEEEEEEEu;

// Pixel (x, y) holds y << 8 | x, so the low byte is the column and the next one the row: (4, 5)
// holds 0x0504. The key 0xABABAB matches no pixel of these small pictures, so a keyed blit skips
// nothing until a test sets another key.
std::unique_ptr<CDIB32> CoordPicture(int w, int h) {
  auto p = MakePlane(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Px(*p, x, y) = static_cast<uint32_t>(y << 8 | x);
  p->SetColorKey(0xAB, 0xAB, 0xAB);
  return p;
}

int Written(CDIB32& p) {
  int n = 0;
  for (uint32_t v : Pixels(p)) n += v != kBlank;
  return n;
}

TEST(CosTable, Entries) {
  BuildCosTable();
  EXPECT_EQ(CosTable[0], 65536);
  // One step is 360 / 512 degrees; its cosine times 65536 is about 65531.07, stored as 65531.
  // Entry 511 is the same angle turned the other way.
  EXPECT_EQ(CosTable[1], 65531);
  EXPECT_EQ(CosTable[128], 0);
  EXPECT_EQ(CosTable[256], -65536);
  EXPECT_EQ(CosTable[384], 0);
  EXPECT_EQ(CosTable[511], 65531);
}

TEST(Rotate, AngleZeroKeyedAndOpaque) {
  auto src = CoordPicture(4, 3);
  auto dst = MakePlane(10, 10, nullptr, kBlank);
  EXPECT_EQ(dst->GetSurface()->BltRotateKeyed(src.get(), nullptr, 2, 3, 0, 65536, 0, nullptr), 0);
  // At angle zero the keyed form samples source rows 0, 1, 1 for its three target rows, while the
  // opaque form below samples rows 1, 2 and then one past the end. The two forms round
  // differently, and the expected values hold each to its own result.
  const int rows[3] = {0, 1, 1};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Px(*dst, 2 + x, 3 + y), static_cast<uint32_t>(rows[y] << 8 | x));
  EXPECT_EQ(Written(*dst), 12);

  auto op = MakePlane(10, 10, nullptr, kBlank);
  op->GetSurface()->BltRotateOpaque(src.get(), nullptr, 2, 3, 0, 65536, 0, nullptr);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(Px(*op, 2 + x, 3) >> 8, 1u);  // row y shows source row 1
    EXPECT_EQ(Px(*op, 2 + x, 4) >> 8, 2u);
    EXPECT_EQ(Px(*op, 2 + x, 5), kBlank);   // the last row's source lies outside
  }
  // A full turn equals no turn.
  auto turned = MakePlane(10, 10, nullptr, kBlank);
  turned->GetSurface()->BltRotateKeyed(src.get(), nullptr, 2, 3, 512, 65536, 0, nullptr);
  EXPECT_EQ(Pixels(*turned), Pixels(*dst));
}

TEST(Rotate, QuarterTurnAboutTheCentreIsCounterClockwise) {
  // Left half 1, right half 2.
  auto src = MakePlane(8, 8, nullptr, 1u);
  const Rect right{4, 0, 8, 8};
  src->GetSurface()->Clear(2u, &right);
  src->SetColorKey(0xAB, 0xAB, 0xAB);
  auto dst = MakePlane(30, 30, nullptr, kBlank);
  // Angle 128 is a quarter of 512. The 8 x 8 picture placed at (10, 10) has its centre at 10 + 8 /
  // 2 = 14. The probes run from 11 to 16, one pixel inside the square, so that rounding at its
  // border does not matter.
  dst->GetSurface()->BltRotateOpaque(src.get(), nullptr, 10, 10, 128, 65536, 4, nullptr);
  // The right half turns to the top, the left half to the bottom, about the centre (14, 14).
  for (int x = 11; x <= 16; ++x) {
    EXPECT_EQ(Px(*dst, x, 11), 2u) << x;
    EXPECT_EQ(Px(*dst, x, 16), 1u) << x;
  }
  EXPECT_EQ(Px(*dst, 14, 4), kBlank);
}

TEST(Quad, RectangleFormsAndRejectedQuads) {
  auto src = CoordPicture(10, 10);
  // Corners go top left, top right, bottom left, bottom right, and name the last pixel itself (9),
  // whereas the right and bottom of a Rect lie one past it (10).
  const Point sq[4] = {{0, 0}, {9, 0}, {0, 9}, {9, 9}};
  const Rect r{0, 0, 10, 10};
  auto keyed = MakePlane(12, 12, nullptr, kBlank);
  keyed->GetSurface()->BltQuadToRectKeyed(src.get(), sq, &r, nullptr);
  // The keyed form leaves out the last column and row, 9 x 9 = 81 pixels; the opaque form fills
  // all 10 x 10.
  EXPECT_EQ(Written(*keyed), 81);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Px(*keyed, 9, i), kBlank);
    EXPECT_EQ(Px(*keyed, i, 9), kBlank);
  }
  auto opaque = MakePlane(12, 12, nullptr, kBlank);
  opaque->GetSurface()->BltQuadToRectOpaque(src.get(), sq, &r, nullptr);
  EXPECT_EQ(Written(*opaque), 100);
  EXPECT_EQ(Px(*opaque, 10, 0), kBlank);

  // Second-highest corner opposite to the highest: nothing is drawn.
  const Point bad[4] = {{5, 0}, {10, 6}, {0, 6}, {5, 2}};
  // Corner 0 at y 0 is the highest and corner 3 at y 2 comes next; in this corner order they are
  // diagonal. The call still returns 0, so only the untouched plane shows that the quad was
  // refused.
  auto none = MakePlane(12, 12, nullptr, kBlank);
  EXPECT_EQ(none->GetSurface()->BltRectToQuadOpaque(src.get(), nullptr, bad, nullptr), 0);
  EXPECT_EQ(Written(*none), 0);

  // Source positions outside the source leave their destination pixels alone.
  const Point wide[4] = {{-5, -5}, {14, -5}, {-5, 14}, {14, 14}};
  // The ten target pixels span source positions -5 to 14, about two per pixel. Pixel 0 therefore
  // samples near -5, outside the picture, and pixel 5 near 5, inside it.
  auto part = MakePlane(12, 12, nullptr, kBlank);
  part->GetSurface()->BltQuadToRectOpaque(src.get(), wide, &r, nullptr);
  EXPECT_EQ(Px(*part, 0, 0), kBlank);
  // Row and column must both be at most 9. A pixel left at kBlank would fail too, so this also
  // proves that (5, 5) was drawn.
  EXPECT_LE(Px(*part, 5, 5) & 0xFF, 9u);
  EXPECT_LE(Px(*part, 5, 5) >> 8, 9u);
  EXPECT_LT(Written(*part), 100);
  EXPECT_GT(Written(*part), 0);

  // Keyed quads skip the key; clips larger than the surface stay inside it.
  src->SetColorKey(0, 5, 5);
  // Nothing reads kq afterwards: the calls on it only have to finish without touching memory
  // beyond the 12 x 12 surface.
  auto kq = MakePlane(12, 12, nullptr, kBlank);
  const Rect huge{-1000, -1000, 1000, 1000};
  const Point far[4] = {{-3000, -3000}, {3000, -3000}, {-3000, 3000}, {3000, 3000}};
  kq->GetSurface()->BltRectToQuadKeyed(src.get(), nullptr, far, &huge);
  kq->GetSurface()->BltRotateOpaque(src.get(), nullptr, 0, 0, 37, 65536 * 900, 4, &huge);
  kq->GetSurface()->BltRotateKeyed(src.get(), nullptr, 1 << 30, -(1 << 30), 77, 1 << 30, 3, nullptr);
  const Point small[4] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
  auto kk = MakePlane(12, 12, nullptr, kBlank);
  kk->GetSurface()->BltQuadKeyed(src.get(), small, small, nullptr, 0);
  // The source pixel at (5, 5) holds 0x0505, which is the key, so the target keeps its fill. Its
  // left neighbour 0x0504 is copied.
  EXPECT_EQ(Px(*kk, 5, 4), kBlank);  // row 4 shows source row 5
  EXPECT_EQ(Px(*kk, 4, 4), (5u << 8) | 4u);
}

// Corners, angles, zooms and map offsets at the ends of the int range draw inside the surface
// without overflowing (checked under the sanitizers).
TEST(Quad, ExtremeValuesStaySafe) {
  const int ext[] = {INT32_MIN, INT32_MIN + 1, -1000000000, -65536, -5, 0, 3, 9,
                     65536,     1000000000,    INT32_MAX - 1, INT32_MAX};
  auto src = CoordPicture(5, 3);
  auto dst = MakePlane(7, 5, nullptr, kBlank);
  CDIB32Base* d = dst->GetSurface();
  // The fixed seed makes the generator yield the same numbers on every run.
  std::mt19937 rng(23);
  auto pick = [&] {
    // Two draws in three take an extreme from the table; the others give -10 to 10, so that some
    // shapes also meet the 7 x 5 surface.
    return rng() % 3 != 0 ? ext[rng() % std::size(ext)] : static_cast<int>(rng() % 21) - 10;
  };
  std::vector<Point> cells(15);
  // The row pointers lead into cells, so refilling cells in the loop changes the map in place. The
  // vector must not be resized while they are in use.
  const Point* rows[3] = {cells.data(), cells.data() + 5, cells.data() + 10};
  const DisplaceMap map{rows, 5, 3};
  for (int iter = 0; iter < 5000; ++iter) {
    const Rect r{pick(), pick(), pick(), pick()};
    const Rect c{pick(), pick(), pick(), pick()};
    const Point p[4] = {{pick(), pick()}, {pick(), pick()}, {pick(), pick()}, {pick(), pick()}};
    const Point q[4] = {{pick(), pick()}, {pick(), pick()}, {pick(), pick()}, {pick(), pick()}};
    // About half of the rounds pass no source rectangle, and independently about half pass no
    // clip.
    const Rect* rr = rng() % 2 ? &r : nullptr;
    const Rect* cc = rng() % 2 ? &c : nullptr;
    ASSERT_EQ(d->BltQuadKeyed(src.get(), p, q, cc, iter % 2), 0);
    ASSERT_EQ(d->BltRectToQuadOpaque(src.get(), rr, q, cc), 0);
    ASSERT_EQ(d->BltQuadToRectKeyed(src.get(), p, rr, cc), 0);
    ASSERT_EQ(d->BltRotateKeyed(src.get(), rr, pick(), pick(), pick(), pick(), iter % 5, cc), 0);
    for (Point& m : cells) m = Point{pick(), pick()};
    ASSERT_EQ(d->BltDisplace(src.get(), &map, pick(), pick(), rr, cc), 0);
    // The plane serves as source and target at once here, so overlapping areas are covered too.
    ASSERT_EQ(d->SetAlphaFromPlane(dst.get(), pick(), pick(), pick(), pick(), cc), 0);
  }
}

TEST(Displace, ZeroMapCopiesAndClippedRowsReadTheirOwnMapRow) {
  auto src = CoordPicture(6, 6);
  std::vector<Point> cells(36);
  std::vector<const Point*> rows(6);
  // Row y of the map starts at cell y * 6.
  for (int y = 0; y < 6; ++y) rows[y] = cells.data() + y * 6;
  const DisplaceMap map{rows.data(), 6, 6};
  auto copy = MakePlane(8, 8, nullptr, kBlank);
  auto ref = MakePlane(8, 8, nullptr, kBlank);
  copy->GetSurface()->BltDisplace(src.get(), &map, 1, 1, nullptr, nullptr);
  ref->BltOpaque(src.get(), 1, 1);
  EXPECT_EQ(Pixels(*copy), Pixels(*ref));

  for (int x = 0; x < 6; ++x) cells[2 * 6 + x] = Point{1, 0};  // row 2 reads one column further
  cells[3 * 6 + 0] = Point{-1, 0};                          // outside the source: skipped
  cells[4 * 6 + 5] = Point{0, 100};                         // outside the source: skipped
  auto d = MakePlane(6, 6, nullptr, kBlank);
  // Drawn at y = -2, the first two source rows are clipped away and target row 0 shows source row
  // 2. It must also use map row 2; counting map rows from the first visible one would lose the
  // shift by one column.
  d->GetSurface()->BltDisplace(src.get(), &map, 0, -2, nullptr, nullptr);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(Px(*d, x, 0), (2u << 8) | (x + 1));
  // Column 5 plus the offset 1 is column 6, past the picture's last.
  EXPECT_EQ(Px(*d, 5, 0), kBlank);
  EXPECT_EQ(Px(*d, 0, 1), kBlank);
  EXPECT_EQ(Px(*d, 1, 1), (3u << 8) | 1u);
  EXPECT_EQ(Px(*d, 5, 2), kBlank);
  // A source rectangle: map row 0 belongs to its top row.
  const Rect r{2, 2, 5, 5};
  auto e = MakePlane(6, 6, nullptr, kBlank);
  e->GetSurface()->BltDisplace(src.get(), &map, 0, 0, &r, nullptr);
  EXPECT_EQ(Px(*e, 0, 0), (2u << 8) | 2u);
  // The pixel starts from source (2, 4), two rows below the rectangle's top, and map row 2 adds
  // one column, giving (3, 4). Map row 4, taken by source position, would add nothing there.
  EXPECT_EQ(Px(*e, 0, 2), (4u << 8) | 3u);  // map row 2
  // A map smaller than the source rectangle: cells beyond it are skipped.
  const DisplaceMap small{rows.data(), 2, 2};
  auto f = MakePlane(6, 6, nullptr, kBlank);
  f->GetSurface()->BltDisplace(src.get(), &small, 0, 0, nullptr, nullptr);
  EXPECT_EQ(Written(*f), 4);
  // BltReserved reports success but draws nothing: with this map a real displaced blit would cover
  // 33 pixels, not 4.
  EXPECT_EQ(f->GetSurface()->BltReserved(src.get(), &map, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(Written(*f), 4);
}

}  // namespace
