// Where the effects put their pieces: the numeric edge cases, read from a recording destination.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "blit_test_util.h"
#include "graphics/cos_table.h"
#include "graphics/transition.h"
#include "transition_test_util.h"

namespace {

// Two different offsets, neither of them 0, so a piece that forgets its offset or swaps the axes
// does not land where the tests expect it.
constexpr int kX = 7, kY = 5;  // where the source lies on the destination

// Runs one effect against recording planes and hands back the calls in drawing order. In a piece,
// rect is in source coordinates while x and y are on the destination, so an unmoved piece has x =
// kX + rect.left. The calls are returned by value and outlive the planes; the result code is
// dropped, so tests that need it call DrawTransition themselves.
std::vector<BlitCall> Draw(int index, int phase, int w = 640, int h = 480, int mode = 0, int x = kX,
                           int y = kY, int dw = 640, int dh = 480) {
  RecordingPlane dst(dw, dh), src(w, h);
  DrawTransition(index, &dst, &src, x, y, phase, mode);
  return dst.calls;
}

// The pieces drawn with their top-left corner in place.
bool InPlace(const BlitCall& c) { return c.x == kX + c.rect.left && c.y == kY + c.rect.top && !c.stretched; }

// The check is a function of its own, so a failed ASSERT leaves only that row and the rows after
// it still run.
struct Row {
  const char* name;
  std::function<void()> check;
};

// The rows of one table, each under its own trace.
void RunRows(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.check();
  }
}

}  // namespace

TEST(TransitionGeometry, Effects0To27) {
  RunRows({
      {"MirrorH at 1 and 255 draws the same mirrored columns",
       [] {
         const auto a = Draw(0, 1, 40, 30), b = Draw(0, 255, 40, 30);
         ASSERT_EQ(a.size(), 40u);
         ASSERT_EQ(b.size(), 40u);
         for (size_t i = 0; i < a.size(); ++i) {
           // Column c lands at width - 1 - c: column 0 at kX + 39 and column 39 at kX. The phase
           // plays no part, which is why both ends of the range agree.
           EXPECT_EQ(a[i].x, kX + 39 - a[i].rect.left);
           EXPECT_EQ(a[i].Width(), 1);
           EXPECT_EQ(a[i].Height(), 30);
           EXPECT_EQ(a[i].x, b[i].x);
         }
       }},
      {"MirrorV draws the rows upside down",
       [] {
         const auto a = Draw(2, 9, 40, 30);
         ASSERT_EQ(a.size(), 30u);
         for (const BlitCall& c : a) EXPECT_EQ(c.y, kY + 29 - c.rect.top);
       }},
      {"BulgeH at 128: row 240 stretched to 1280 at x - 320, row 0 1:1",
       [] {
         const auto a = Draw(3, 128);
         ASSERT_EQ(a.size(), 480u);
         // The middle row is twice as wide. The extra 1280 - 640 = 640 is split evenly, so the row
         // starts 320 to the left and stays centred.
         EXPECT_EQ(a[240].size.cx, 1280);
         EXPECT_EQ(a[240].size.cy, 1);
         EXPECT_EQ(a[240].x, kX - 320);
         EXPECT_EQ(a[240].y, kY + 240);
         EXPECT_EQ(a[0].size.cx, 640);
         EXPECT_EQ(a[0].x, kX);
         EXPECT_EQ(a[0].rect.top, 0);
       }},
      {"BulgeV at 128: column 320 stretched to 960 at y - 240",
       [] {
         const auto a = Draw(4, 128);
         ASSERT_EQ(a.size(), 640u);
         EXPECT_EQ(a[320].size.cx, 1);
         EXPECT_EQ(a[320].size.cy, 960);
         // The same split in the other direction: (960 - 480) / 2 = 240.
         EXPECT_EQ(a[320].y, kY - 240);
         EXPECT_EQ(a[0].size.cy, 480);
       }},
      {"ShakeRows at 255 draws every row in place and takes one value a row",
       [] {
         NoiseRandom::Seed(5);
         const auto a = Draw(5, 255);
         ASSERT_EQ(a.size(), 480u);
         for (const BlitCall& c : a) EXPECT_TRUE(InPlace(c));
         // Replaying the seed counts the draws: equal states mean equal numbers of calls. A value
         // is taken for each row even when the shift comes out as 0, so the noise sequence does
         // not depend on the phase here.
         const uint32_t after = NoiseRandom::State();
         NoiseRandom::Seed(5);
         for (int i = 0; i < 480; ++i) NoiseRandom::Next();
         EXPECT_EQ(after, NoiseRandom::State());
       }},
      {"ShakeRows at 200 shifts within half of 56",
       [] {
         NoiseRandom::Seed(9);
         for (const BlitCall& c : Draw(5, 200)) {
           // 256 - 200 = 56 is the span of the shift. Centred on 0, it runs from -28 up to but not
           // including 28.
           EXPECT_GE(c.x - kX, -28);
           EXPECT_LT(c.x - kX, 28);
         }
       }},
      {"NoiseSettle draws every block; from 230 on a shift is 0 or 1",
       [] {
         NoiseRandom::Seed(3);
         const auto a = Draw(6, 240);
         // Blocks are 4 x 2, so 640 x 480 holds 160 across and 240 down.
         ASSERT_EQ(a.size(), 160u * 240u);
         int shifted = 0;
         for (const BlitCall& c : a) {
           // How far the block lands to the left of, and above, its own place; both are 0 for an
           // unmoved block.
           const int ox = c.rect.left - (c.x - kX), oy = c.rect.top - (c.y - kY);
           EXPECT_TRUE(ox == 0 || ox == 1);
           EXPECT_TRUE(oy == 0 || oy == 1);
           shifted += ox + oy > 0;
         }
         // Guards against a run in which no block moved, which would pass the checks in the loop
         // as well.
         EXPECT_GT(shifted, 0);
       }},
      {"Dissolve at 1 draws exactly the blocks whose value is 0 or 1",
       [] {
         NoiseRandom::Seed(11);
         const auto a = Draw(7, 1, 64, 8);
         // The expected list replays the same seed, so it depends on the drawing order: row by
         // row, with one value taken for each block whether it is drawn or not.
         NoiseRandom::Seed(11);
         std::vector<std::pair<int, int>> want;
         for (int r = 0; r < 8; r += 2)
           for (int c = 0; c < 64; c += 4)
             if ((NoiseRandom::Next() & 0xFF) <= 1) want.emplace_back(c, r);
         ASSERT_EQ(a.size(), want.size());
         for (size_t i = 0; i < a.size(); ++i) {
           EXPECT_EQ(a[i].rect.left, want[i].first);
           EXPECT_EQ(a[i].rect.top, want[i].second);
         }
         NoiseRandom::Seed(11);
         // A byte is never above 255, so at the last phase each of the 16 x 4 blocks passes the
         // test.
         EXPECT_EQ(Draw(7, 255, 64, 8).size(), 16u * 4u);
       }},
      {"DissolveDown on 480 rows at 128: the top pair always, the last pair only for value 0",
       [] {
         NoiseRandom::Seed(21);
         const auto a = Draw(8, 128);
         int top = 0;
         for (const BlitCall& c : a) top += c.rect.top == 0;
         EXPECT_EQ(top, 160);
         NoiseRandom::Seed(21);
         // Skips the values of the first 239 row pairs, 160 for each, so that the next 160 belong
         // to the pair at row 478.
         for (int i = 0; i < 160 * 239; ++i) NoiseRandom::Next();
         int zeros = 0;
         for (int i = 0; i < 160; ++i) zeros += (NoiseRandom::Next() & 0xFF) == 0;
         int last = 0;
         for (const BlitCall& c : a) last += c.rect.top == 478;
         EXPECT_EQ(last, zeros);
       }},
      {"DissolveRadial takes one value a 2 x 2 block and opens a ragged disc",
       [] {
         NoiseRandom::Seed(8);
         const auto a = Draw(21, 128);
         const uint32_t after = NoiseRandom::State();
         NoiseRandom::Seed(8);
         for (int i = 0; i < 320 * 240; ++i) NoiseRandom::Next();
         EXPECT_EQ(after, NoiseRandom::State());
         ASSERT_FALSE(a.empty());
         for (const BlitCall& c : a) {
           // Both offsets from the centre are doubled, which avoids halves. The limit is therefore
           // twice the radius in pixels: 560 stands for 280.
           const double dx = 2.0 * c.rect.left - 640, dy = 2.0 * c.rect.top - 480;
           EXPECT_LE(std::sqrt(dx * dx + dy * dy), 560.0);  // R = 1120 * 128 >> 8
           EXPECT_TRUE(InPlace(c));
         }
       }},
      {"SquareCentre at 1 draws (319, 239, 321, 241)",
       [] {
         const auto a = Draw(12, 1);
         ASSERT_EQ(a.size(), 1u);
         EXPECT_EQ(a[0].rect.left, 319);
         EXPECT_EQ(a[0].rect.top, 239);
         EXPECT_EQ(a[0].rect.right, 321);
         EXPECT_EQ(a[0].rect.bottom, 241);
         EXPECT_TRUE(InPlace(a[0]));
       }},
      {"SquareBottomRight at 128 is (320, 160, 640, 480)",
       [] {
         const auto a = Draw(16, 128);
         ASSERT_EQ(a.size(), 1u);
         // The side is 320 in both directions, so the top is 480 - 320 = 160 and not half the
         // height.
         EXPECT_EQ(a[0].rect.left, 320);
         EXPECT_EQ(a[0].rect.top, 160);
         EXPECT_EQ(a[0].rect.right, 640);
         EXPECT_EQ(a[0].rect.bottom, 480);
       }},
      {"InterlaceWipe at 1: even rows columns 0-1, odd rows 637-639",
       [] {
         const auto a = Draw(17, 1);
         ASSERT_EQ(a.size(), 480u);
         for (const BlitCall& c : a) {
           EXPECT_EQ(c.Height(), 1);
           // Even rows open from the left by 640 * 1 >> 8 = 2 columns. Odd rows open from the
           // right and are one column wider, so they start at 640 - 3 = 637.
           if (c.rect.top % 2 == 0) {
             EXPECT_EQ(c.rect.left, 0);
             EXPECT_EQ(c.rect.right, 2);
           } else {
             EXPECT_EQ(c.rect.left, 637);
             EXPECT_EQ(c.rect.right, 640);
           }
         }
       }},
      {"InterlaceWipe2 at 128: rows 0 and 2 mod 4 whole, nothing else",
       [] {
         const auto a = Draw(19, 128);
         // The first pass covers half of the 480 rows and is complete at 128, before the second
         // pass has drawn anything.
         ASSERT_EQ(a.size(), 240u);
         for (const BlitCall& c : a) {
           EXPECT_EQ(c.rect.top % 2, 0);
           EXPECT_EQ(c.Width(), 640);
         }
       }},
      {"InterlaceWipe2 at 129: the second pass begins 5 wide",
       [] {
         const auto a = Draw(19, 129);
         // The 240 rows of the first pass stay whole and the other 240 have begun. Row 1 grows
         // from the left by 640 * 1 >> 7 = 5, row 3 from the right by one more.
         ASSERT_EQ(a.size(), 480u);
         bool one = false, three = false;
         for (const BlitCall& c : a) {
           if (c.rect.top == 1) one = c.rect.left == 0 && c.rect.right == 5;
           if (c.rect.top == 3) three = c.rect.left == 634 && c.rect.right == 640;
         }
         EXPECT_TRUE(one);
         EXPECT_TRUE(three);
       }},
      {"InterlaceWipe2 and 2V drop the rows and columns the source lacks",
       [] {
         // The rows are handled in groups of four, so heights such as 5 or 7 leave the last group
         // incomplete. Its missing rows must not be asked of the source.
         for (int h = 1; h < 12; ++h) {
           for (int p : {100, 200, 255}) {
             for (const BlitCall& c : Draw(19, p, 40, h)) EXPECT_LT(c.rect.top, h) << h;
             for (const BlitCall& c : Draw(20, p, h, 40)) EXPECT_LT(c.rect.left, h) << h;
           }
         }
       }},
      {"TornWipeDown tears by 71, 142 and 213 on 640",
       [] {
         const auto a = Draw(22, 128);
         // One solid piece for rows 0 to 239, then six torn rows below it. They go left and right
         // in turn, and the distance grows by 71 after each pair.
         ASSERT_EQ(a.size(), 7u);
         const int want[6] = {-71, 71, -142, 142, -213, 213};
         for (int k = 0; k < 6; ++k) {
           EXPECT_EQ(a[1 + k].rect.top, 240 + k);
           EXPECT_EQ(a[1 + k].x, kX + want[k]);
           EXPECT_EQ(a[1 + k].y, kY + 240 + k);
         }
         EXPECT_EQ(a[0].rect.bottom, 240);
       }},
      {"Torn rows outside the source are dropped",
       [] {
         const auto down = Draw(22, 255);  // e = 478: rows 478 and 479 exist
         // 480 * 255 >> 8 = 478, so of the six torn rows only two fit. With the solid piece that
         // makes three calls.
         ASSERT_EQ(down.size(), 3u);
         EXPECT_EQ(down[2].rect.top, 479);
         const auto up = Draw(23, 255);  // y0 = 2: rows 1 and 0 exist
         ASSERT_EQ(up.size(), 3u);
         EXPECT_EQ(up[0].rect.top, 2);
         EXPECT_EQ(up[2].rect.top, 0);
         // A source of 3 rows is shorter than the torn edge, so most of the edge would fall above
         // row 0.
         for (const BlitCall& c : Draw(23, 1, 640, 3)) EXPECT_GE(c.rect.top, 0);
       }},
      {"WaveWide at 1 shifts row 0 by 508; the waves at 255 shift nothing",
       [] {
         // The shift fades out with 255 - phase: at 1 that is 254, doubled to 508 for the wide
         // waves and used as it is for effect 26. At 255 it is 0.
         EXPECT_EQ(Draw(24, 1)[0].x, kX + 508);
         EXPECT_EQ(Draw(25, 1)[0].x, kX - 508);
         EXPECT_EQ(Draw(26, 1)[0].x, kX + 254);
         for (int e = 24; e <= 27; ++e)
           for (const BlitCall& c : Draw(e, 255)) EXPECT_TRUE(InPlace(c));
       }},
  });
}

TEST(TransitionGeometry, Effects28To54) {
  RunRows({
      {"DiscCentre at 128: diameter 560, rows -40..519, middle chord 560 from column 40",
       [] {
         const auto a = Draw(32, 128);
         // Rows -40..479 are visited (those above on row 0), 480..519 are dropped; the chord of
         // row -40 (f = -rad) is empty.
         ASSERT_EQ(a.size(), 519u);
         int on_top = 0;
         for (const BlitCall& c : a) {
           EXPECT_LT(c.rect.top, 480);
           on_top += c.rect.top == 0;
         }
         // Rows -39 to -1 take their pixels from row 0, and row 0 itself makes the fortieth piece.
         EXPECT_EQ(on_top, 40);
         // The first recorded piece belongs to row -39, so index 279 is row -39 + 279 = 240, the
         // middle of the disc.
         const BlitCall& mid = a[279];
         EXPECT_EQ(mid.rect.top, 240);
         EXPECT_EQ(mid.rect.left, 40);
         EXPECT_EQ(mid.Width(), 560);
       }},
      {"DiscTop: D = 1153; at 1 the chords are 4 and 3",
       [] {
         const auto a = Draw(28, 1);
         // 1153 * 1 >> 8 = 4 gives radius 2 and so two rows. The chord is 4 on row 0, starting at
         // 320 - 2 = 318, and on row 1 it is 2 * sqrt(4 - 1) = 3.46, cut to 3.
         ASSERT_EQ(a.size(), 2u);
         EXPECT_EQ(a[0].Width(), 4);
         EXPECT_EQ(a[0].rect.left, 318);
         EXPECT_EQ(a[1].Width(), 3);
         EXPECT_EQ(a[1].rect.top, 1);
         // 1153 * 128 >> 8 = 576, and half of that is 288, one piece for each row of the radius.
         EXPECT_EQ(Draw(28, 128).size(), 288u);  // rad = (1153 * 128 >> 8) >> 1
       }},
      {"DiscBottom draws nothing on its first row",
       [] {
         for (int p : {1, 100, 255}) {
           const auto a = Draw(29, p);
           ASSERT_FALSE(a.empty());
           // The disc is drawn upwards from the lower edge, and the first recorded piece is the
           // last row the source has.
           EXPECT_EQ(a[0].rect.top, 479);
           for (const BlitCall& c : a) EXPECT_LT(c.rect.top, 480);
         }
       }},
      {"DiscLeft and DiscRight grow from the edges",
       [] {
         const auto l = Draw(30, 128), r = Draw(31, 128);
         ASSERT_EQ(l.size(), r.size());
         for (const BlitCall& c : l) EXPECT_EQ(c.rect.left, 0);
         for (const BlitCall& c : r) EXPECT_EQ(c.rect.right, 640);
       }},
      {"GridSquares16: nothing at 15, 1 px at 16, 15 px at 255",
       [] {
         // The side of a square is phase / 16 in whole pixels: 15 gives 0, 16 gives 1 and 255
         // gives 15.
         EXPECT_TRUE(Draw(35, 15).empty());
         const auto a = Draw(35, 16);
         ASSERT_EQ(a.size(), 40u * 30u);
         EXPECT_EQ(a[0].Width(), 1);
         EXPECT_EQ(a[0].Height(), 1);
         const auto b = Draw(35, 255);
         // With 40 cells in a row, index 41 is the second cell of the second row, so its corner is
         // at (16, 16).
         EXPECT_EQ(b[41].Width(), 15);
         EXPECT_EQ(b[41].rect.left, 16);
         EXPECT_EQ(b[41].rect.top, 16);
       }},
      {"BlindsV8 at 1 shows columns 0 mod 8, the reverse 7 mod 8; complete from 224",
       [] {
         const auto a = Draw(36, 1), b = Draw(37, 1);
         // 640 / 8 = 80 blinds with one column each. The reverse effect starts from the other side
         // of each blind.
         ASSERT_EQ(a.size(), 80u);
         ASSERT_EQ(b.size(), 80u);
         for (const BlitCall& c : a) EXPECT_EQ(c.rect.left % 8, 0);
         for (const BlitCall& c : b) EXPECT_EQ(c.rect.left % 8, 7);
         // Each of the 640 columns is a piece of its own, so the count shows that the picture is
         // complete 32 phases before the end.
         EXPECT_EQ(Draw(36, 224).size(), 640u);
         EXPECT_EQ(Draw(43, 240).size(), 480u);
       }},
      {"BlindsDiagonal8: nothing at 31, one pixel in 8 at 32",
       [] {
         EXPECT_TRUE(Draw(44, 31).empty());
         const auto a = Draw(44, 32);
         std::map<int, std::vector<int>> rows;
         // Collects the left edges of each row in drawing order, so front() is the leftmost stripe
         // as long as the effect draws from left to right.
         for (const BlitCall& c : a) {
           EXPECT_EQ(c.Width(), 1);
           rows[c.rect.top].push_back(c.rect.left);
         }
         EXPECT_EQ(rows[0].front(), 0);
         EXPECT_EQ(rows[1].front(), 7);  // o = -1 is cut away: the first stripe is at 7
         EXPECT_EQ(rows[7].front(), 0);  // back every 7 rows
         // One pixel in 8 across 640 columns makes 80.
         EXPECT_EQ(rows[0].size(), 80u);
       }},
      {"SpiralDitherIn1 at 1-15 shows rows and columns 0 mod 4, Out1 1 mod 4",
       [] {
         for (int p : {1, 15}) {
           const auto a = Draw(46, p, 64, 32), b = Draw(47, p, 64, 32);
           // The 4 x 4 matrix repeats over 64 x 32 as 16 x 8 tiles, and below phase 16 only the
           // cell with value 0 is shown in a tile. In is 0 at index 0, which is (0, 0); Out is 0
           // at index 5, which is column 1, row 1.
           ASSERT_EQ(a.size(), 16u * 8u);
           ASSERT_EQ(b.size(), 16u * 8u);
           for (const BlitCall& c : a) EXPECT_TRUE(c.rect.left % 4 == 0 && c.rect.top % 4 == 0);
           for (const BlitCall& c : b) EXPECT_TRUE(c.rect.left % 4 == 1 && c.rect.top % 4 == 1);
         }
         EXPECT_EQ(Draw(53, 255, 64, 32).size(), 32u);
       }},
      {"CrossFade: the rates in mode 0 and 1, the alpha fade in 2, -1 in 3",
       [] {
         const auto a = Draw(54, 64, 640, 480, 0);
         ASSERT_EQ(a.size(), 1u);
         EXPECT_EQ(a[0].kind, BlitCall::kRateOpaque);
         // The destination keeps 256 - 64 = 192 parts and the source gets 64. Multiplying by
         // 0x010101 puts the same rate into the three colour bytes.
         EXPECT_EQ(a[0].dst_rate, 192u * 0x010101u);
         EXPECT_EQ(a[0].src_rate, 64u * 0x010101u);
         EXPECT_EQ(Draw(54, 64, 640, 480, 1)[0].kind, BlitCall::kRateKeyed);
         const auto c = Draw(54, 64, 640, 480, 2);
         EXPECT_EQ(c[0].kind, BlitCall::kAlphaFade);
         EXPECT_EQ(c[0].value, 64);
         RecordingPlane dst, src;
         EXPECT_EQ(DrawTransition(54, &dst, &src, 0, 0, 100, 3), -1);
         EXPECT_TRUE(dst.calls.empty());
         // From 256 on the whole blit takes over before the effect is asked, so mode 3 works here
         // although it fails at 100.
         EXPECT_EQ(DrawTransition(54, &dst, &src, 0, 0, 256, 3), 0);
         ASSERT_EQ(dst.calls.size(), 1u);
         EXPECT_EQ(dst.calls[0].kind, BlitCall::kNatural);
       }},
  });
}

TEST(TransitionGeometry, CrossFadeMode0HalvesEachSide) {
  // A named kernel fixes the rounding, so the results can be compared to the last bit.
  auto dst = MakePlane(4, 1, GetBlitKernels(BlitImpl::kP5Scalar), 0xFFFFFF);
  auto src = MakePlane(4, 1, GetBlitKernels(BlitImpl::kP5Scalar), 0xFFFFFF);
  Px(*dst, 1, 0) = 0x000000;
  Px(*dst, 2, 0) = 0x102030;
  Px(*src, 2, 0) = 0x030201;
  EXPECT_EQ(DrawTransition(54, dst.get(), src.get(), 0, 0, 128, 0), 0);
  EXPECT_EQ(Px(*dst, 0, 0) & 0xFFFFFF, 0xFEFEFEu);  // 255 and 255 give 127 + 127
  // The destination is black here, so only the source's half is left: 255 * 128 >> 8 = 127.
  EXPECT_EQ(Px(*dst, 1, 0) & 0xFFFFFF, 0x7F7F7Fu);
  // Each side is cut before the sum. Red: 16 / 2 + 3 / 2 = 8 + 1 = 9. Green: 16 + 1 = 17, which is
  // 0x11. Blue: 24 + 0 = 24, which is 0x18.
  EXPECT_EQ(Px(*dst, 2, 0) & 0xFFFFFF, 0x091118u);
}

TEST(TransitionGeometry, Effects55To70) {
  RunRows({
      {"ScatterIn block (0, 0) at 1 lands at (x + 165, y + 170)",
       [] {
         const auto a = Draw(55, 1);
         ASSERT_EQ(a.size(), 160u * 240u);
         EXPECT_EQ(a[0].x, kX + 165);
         EXPECT_EQ(a[0].y, kY + 170);
         // t = 5 at 255: every block at most 4 px off.
         for (const BlitCall& c : Draw(55, 255)) {
           EXPECT_LE(c.x - kX - c.rect.left, 4);
           EXPECT_LE(c.y - kY - c.rect.top, 4);
         }
       }},
      {"BurstIn: the block whose corner is the centre never moves",
       [] {
         for (int e : {56, 57, 58, 59, 60}) {
           for (int p : {1, 77, 200}) {
             // Without this flag the loop would also pass if the block were not drawn.
             bool seen = false;
             for (const BlitCall& c : Draw(e, p)) {
               // This block has offset (0, 0) from the centre of 640 x 480. Scaling or turning a
               // zero offset gives zero again, so the phase has no influence on it.
               if (c.rect.left == 320 && c.rect.top == 240) {
                 seen = true;
                 EXPECT_EQ(c.x, kX + 320) << e;
                 EXPECT_EQ(c.y, kY + 240) << e;
               }
             }
             EXPECT_TRUE(seen);
           }
         }
       }},
      {"RotateBlocks2 at 128 turns the picture half a turn",
       [] {
         const auto a = Draw(61, 128);
         ASSERT_EQ(a.size(), 320u * 240u);
         for (const BlitCall& c : a) {
           // Half a turn about the centre takes (x, y) to (640 - x, 480 - y). Only the corners
           // turn; the 2 x 2 blocks themselves stay upright.
           EXPECT_EQ(c.x, kX + 640 - c.rect.left);
           EXPECT_EQ(c.y, kY + 480 - c.rect.top);
         }
         for (const BlitCall& c : Draw(63, 255)) {  // nearly upright
           EXPECT_LE(std::abs(c.x - kX - c.rect.left), 10);
           EXPECT_LE(std::abs(c.y - kY - c.rect.top), 10);
         }
       }},
      {"RiseCells8: nothing at 1; the cell of the largest byte starts with g = 1",
       [] {
         EXPECT_TRUE(Draw(65, 1).empty());
         // The expected phases are worked out from the shared byte table, so it has to exist
         // before it is read.
         EnsureTransitionTables();
         int best = 0;
         for (int i = 0; i < 256; ++i) best = std::max<int>(best, RandomByteTable[i]);
         // The cell with the largest byte starts first, and half its byte is its head start in
         // phases. One phase earlier no cell has begun, so the list is still empty.
         const int start = 144 - best / 2;
         EXPECT_TRUE(Draw(65, start - 1).empty());
         const auto a = Draw(65, start);
         ASSERT_FALSE(a.empty());
         for (const BlitCall& c : a) {
           EXPECT_EQ(c.Height(), 1);
           // A cell fills from its lower edge: the single visible row sits on the last of the
           // cell's 8 rows, 7 below its top.
           EXPECT_EQ(c.y, kY + c.rect.top + 7);
         }
         // 128 phases after its start the same cell has its full height of 8 and is in place,
         // while cells with smaller bytes may still be rising. The index below picks out the cells
         // that use the largest byte.
         for (const BlitCall& c : Draw(65, 272 - best / 2)) {
           if (RandomByteTable[(13 * c.rect.top + (c.rect.left >> 3)) & 255] == best) {
             EXPECT_EQ(c.Height(), 8);
             EXPECT_TRUE(InPlace(c));
           }
         }
       }},
      {"JitterSettle at 255 is at most 1 px off",
       [] {
         for (const BlitCall& c : Draw(67, 255)) {
           EXPECT_LE(std::abs(c.x - kX - c.rect.left), 1);
           EXPECT_LE(std::abs(c.y - kY - c.rect.top), 1);
         }
       }},
      {"JitterRise sits up to 31 px low and 16 px aside at 1",
       [] {
         for (const BlitCall& c : Draw(68, 1)) {
           EXPECT_LE(std::abs(c.x - kX - c.rect.left), 16);
           EXPECT_GE(c.y - kY - c.rect.top, 0);
           EXPECT_LE(c.y - kY - c.rect.top, 31);
         }
       }},
      {"MosaicFade: step 64 at 1, 1 from 252, on the destination rectangle",
       [] {
         const auto a = Draw(69, 1);
         // The picture is drawn whole first, and the mosaic then works on what lies on the
         // destination. That is why its rectangle is in destination coordinates and includes kX
         // and kY.
         ASSERT_EQ(a.size(), 2u);
         EXPECT_TRUE(a[0].whole);
         EXPECT_EQ(a[1].kind, BlitCall::kMosaic);
         EXPECT_EQ(a[1].value, 64);
         EXPECT_EQ(a[1].rect.left, kX);
         EXPECT_EQ(a[1].rect.bottom, kY + 480);
         EXPECT_EQ(Draw(69, 252)[1].value, 1);
       }},
      {"NegativeFlash in mode 1 negates the whole rectangle",
       [] {
         const auto a = Draw(70, 128, 640, 480, 1);
         ASSERT_EQ(a.size(), 2u);
         // The order matters: the picture goes down first and the rectangle is negated afterwards.
         // Destination pixels that show through the key colour are negated too.
         EXPECT_EQ(a[0].kind, BlitCall::kKeyed);
         EXPECT_EQ(a[1].kind, BlitCall::kNegate);
         EXPECT_EQ(a[1].rect.left, kX);
         EXPECT_EQ(a[1].rect.top, kY);
         EXPECT_EQ(a[1].rect.right, kX + 640);
         EXPECT_EQ(a[1].rect.bottom, kY + 480);
       }},
      {"SwirlIn keeps its products in 64 bits on a wide source",
       [] {
         // Phase 64: co = 0, si = -65536; block (0, 0) of 4096 x 2 has dx = -2048, len 2048, so
         // ux = 256 and t = 4098 - 1024.
         const auto a = Draw(59, 64, 4096, 2);
         EXPECT_EQ(a[0].x, kX + 3074);
         EXPECT_EQ(a[0].y, kY);
       }},
      {"ZoomScatter rounds by MulDiv",
       [] {
         // Phase 1: t = 1116, C[(510 >> 2)] = 804: block 0 moves by MulDiv(1116, -320 * 804, 2^24).
         const auto a = Draw(60, 1);
         // 1116 * -257280 / 16777216 is -17.11, which rounds to -17.
         EXPECT_EQ(a[0].x, kX - 17);
       }},
  });
}

TEST(TransitionGeometry, StripAndEdgeSmearWipes) {
  RunRows({
      {"StripWipeH 640 / 16 at 128: n = 41, e = 28",
       [] {
         const auto a = Draw(71, 128);
         // 640 / 16 + 1 = 41 strips, and (41 + 16) * 128 >> 8 = 28. Strip k is open by 28 - k
         // columns, limited to its 16: strips 0 to 12 are full, strip 27 has 1 column and strip 28
         // none.
         ASSERT_EQ(a.size(), 28u);  // strips 0..27
         for (int k = 0; k <= 12; ++k) {
           EXPECT_EQ(a[k].rect.left, 16 * k);
           EXPECT_EQ(a[k].Width(), 16);
         }
         EXPECT_EQ(a[27].Width(), 1);
         EXPECT_EQ(a[27].rect.left, 27 * 16);
         for (const BlitCall& c : a) EXPECT_TRUE(InPlace(c));
       }},
      {"StripWipeH from the right opens each strip from its right side",
       [] {
         const auto a = Draw(72, 128);
         ASSERT_EQ(a.size(), 28u);
         EXPECT_EQ(a[0].rect.right, 640);
         // Strips are counted from the right edge here, so strip 27 ends at 640 - 432 = 208.
         EXPECT_EQ(a[27].rect.right, 640 - 27 * 16);
         EXPECT_EQ(a[27].Width(), 1);
       }},
      {"StripWipeV and the direct call with source first",
       [] {
         const auto a = Draw(77, 255, 100, 64);  // n = 9, e = 16: strip 8 lies past the edge
         // (9 + 8) * 255 >> 8 = 16, so strip 7 would be open by 9 rows and is limited to 8. Only
         // the eight strips that lie inside the 64 rows are drawn.
         ASSERT_EQ(a.size(), 8u);
         EXPECT_EQ(a[7].rect.top, 56);
         EXPECT_EQ(a[7].rect.bottom, 64);
         RecordingPlane dst, src(100, 64);
         // This function takes the source before the destination, the opposite of DrawTransition.
         // The strip size is the last argument, and 0 is refused with -1.
         EXPECT_EQ(StripWipeV(&src, &dst, 0, 0, 255, true, 0, 8), 0);
         EXPECT_EQ(dst.calls.size(), 8u);
         EXPECT_EQ(StripWipeV(&src, &dst, 0, 0, 128, true, 0, 0), -1);
       }},
      {"EdgeSmearWipeH from the left at 1: columns 0-1, column 2 smeared to the edge",
       [] {
         const auto a = Draw(80, 1);
         ASSERT_EQ(a.size(), 2u);
         EXPECT_EQ(a[0].rect.left, 0);
         EXPECT_EQ(a[0].rect.right, 2);
         EXPECT_EQ(a[0].x, kX);
         EXPECT_EQ(a[1].rect.left, 2);
         EXPECT_EQ(a[1].rect.right, 3);
         EXPECT_TRUE(a[1].stretched);
         // The smear fills the destination, not the source width. It starts at kX + 2 = 9 and
         // reaches 640, so it is 631 wide.
         EXPECT_EQ(a[1].size.cx, 640 - 2 - kX);
         EXPECT_EQ(a[1].size.cy, 480);
         EXPECT_EQ(a[1].x, kX + 2);
       }},
      {"EdgeSmearWipeH from the right smears from the destination's left edge",
       [] {
         const auto a = Draw(79, 128);
         ASSERT_EQ(a.size(), 2u);
         // Columns 320 to 639 are in place. Column 319, the last one not yet shown, is stretched
         // from 0 to kX + 320 = 327, where the picture begins.
         EXPECT_EQ(a[0].rect.left, 320);
         EXPECT_EQ(a[1].rect.left, 319);
         EXPECT_EQ(a[1].x, 0);
         EXPECT_EQ(a[1].size.cx, kX + 320);
       }},
      {"EdgeSmearWipeV from the bottom and from the top",
       [] {
         const auto b = Draw(81, 128);
         ASSERT_EQ(b.size(), 2u);
         EXPECT_EQ(b[0].rect.top, 240);
         EXPECT_EQ(b[1].rect.top, 239);
         EXPECT_EQ(b[1].y, 0);
         // The smear covers the rows from 0 to the visible part's top edge at 5 + 240 = 245.
         EXPECT_EQ(b[1].size.cy, kY + 240);
         const auto t = Draw(82, 128);
         ASSERT_EQ(t.size(), 2u);
         EXPECT_EQ(t[1].rect.top, 240);
         // From the top the smear runs down to the destination's last row: 480 - 240 - 5 = 235
         // rows.
         EXPECT_EQ(t[1].size.cy, 480 - 240 - kY);
       }},
      {"A smear of size 0 or less draws nothing",
       [] {
         const auto a = Draw(80, 128, 640, 480, 0, 400, 0);  // 640 - 320 - 400 < 0
         // At x = 400 the visible half already ends at 720, past the destination's 640, so only
         // that piece is left.
         ASSERT_EQ(a.size(), 1u);
         EXPECT_FALSE(a[0].stretched);
         // Here the visible half ends exactly at 640. The remaining width is 0, and no empty
         // stretch is issued.
         const auto b = Draw(80, 128, 640, 480, 0, 320, 0);  // exactly 0
         ASSERT_EQ(b.size(), 1u);
       }},
  });
}
