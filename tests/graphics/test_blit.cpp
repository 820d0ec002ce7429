// Blit family, set-up walk and kernel sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <random>

#include "blit_test_util.h"
#include "graphics/blit_pixel.h"

namespace {

// Tells which kernel sets a table row applies to. kBoth runs on every set, while the other two
// limit a row to sets whose results field is kP5 or kPmmx, because the two result sets disagree on
// some inputs.
enum Which { kBoth, kOnlyP5, kOnlyPmmx };

// One source pixel s, one destination pixel d and the pixel that must come out. Rows are filled by
// position, and dst_rate stands before src_rate, so swapping those two fields would silently
// change what each row means.
struct Vector {
  const char* what;
  BlitOp op;
  Which which;
  uint32_t s, d, dst_rate, src_rate, key, expected;
};

// Despite the name this is a real colour key, set on the source like any other. The keyed skip
// rows use the same value as their source pixel, so changing it here means changing those rows
// too.
constexpr uint32_t kNoKey = 0x00010203u;

// The expected values are worked by hand, each product divided by 256 and cut before adding. In
// "rate half+half" each side gives 255 * 128 / 256 = 127, so the sum is 254 (FE) and not 255. In
// "add alpha P5" the top bytes wrap, 200 + 100 = 300 - 256 = 44 (2C), while the PMMX row stops at
// FF. The sub rows take the source from the destination, so 0x10 - 0x20 ends at 0.
const Vector kVectors[] = {
    {"half", kOpHalfOpaque, kBoth, 0x00FF0001, 0x00010003, 0, 0, kNoKey, 0x00800002},
    {"half alpha", kOpHalfOpaque, kBoth, 0xF0000000, 0x3C000000, 0, 0, kNoKey, 0x30000000},
    {"rate not identity", kOpRateOpaque, kBoth, 0x00123456, 0x00FF0180, 0xFFFFFF, 0, kNoKey, 0x00FE007F},
    {"rate half+half", kOpRateOpaque, kBoth, 0x00FFFFFF, 0x00FFFFFF, 0x808080, 0x808080, kNoKey, 0x00FEFEFE},
    {"rate saturates", kOpRateOpaque, kBoth, 0x00FFFFFF, 0x00FFFFFF, 0xFFFFFF, 0xFFFFFF, kNoKey, 0x00FFFFFF},
    {"rate alpha P5", kOpRateOpaque, kOnlyP5, 0xFF000000, 0xFF000000, 0x80000000, 0x80000000, kNoKey, 0},
    {"rate alpha PMMX", kOpRateOpaque, kOnlyPmmx, 0xFF000000, 0xFF000000, 0x80000000, 0x80000000, kNoKey, 0xFE000000},
    {"rate keyed skip", kOpRateKeyed, kBoth, 0x00010203, 0x00445566, 0, 0xFFFFFF, kNoKey, 0x00445566},
    {"add", kOpAddOpaque, kBoth, 0x00F01010, 0x00201010, 0, 0, kNoKey, 0x00FF2020},
    {"sub", kOpSubOpaque, kBoth, 0x00201010, 0x00101020, 0, 0, kNoKey, 0x00000010},
    {"add alpha P5", kOpAddOpaque, kOnlyP5, 0xC8000000, 0x64000000, 0, 0, kNoKey, 0x2C000000},
    {"add alpha PMMX", kOpAddOpaque, kOnlyPmmx, 0xC8000000, 0x64000000, 0, 0, kNoKey, 0xFF000000},
    {"sub alpha P5", kOpSubOpaque, kOnlyP5, 0x64000000, 0x32000000, 0, 0, kNoKey, 0xCE000000},
    {"sub alpha PMMX", kOpSubOpaque, kOnlyPmmx, 0x64000000, 0x32000000, 0, 0, kNoKey, 0x00000000},
    {"add keyed skip", kOpAddKeyed, kBoth, 0x00010203, 0x00101010, 0, 0, kNoKey, 0x00101010},
    {"sub keyed", kOpSubKeyed, kBoth, 0x00010101, 0x00101010, 0, 0, kNoKey, 0x000F0F0F},
    {"alpha 128 P5", kOpAlpha, kOnlyP5, 0x80000000, 0x00FFFFFF, 0, 0, kNoKey, 0x007E7E7E},
    {"alpha 128 PMMX", kOpAlpha, kOnlyPmmx, 0x80000000, 0x00FFFFFF, 0, 0, kNoKey, 0x007F7F7F},
    {"alpha 0", kOpAlpha, kBoth, 0x00123456, 0xAA654321, 0, 0, kNoKey, 0x00654321},
    {"alpha 255", kOpAlpha, kBoth, 0xFF123456, 0x00654321, 0, 0, kNoKey, 0x00123456},
    {"alpha-rate a255", kOpAlphaRate, kBoth, 0xFFFF8001, 0x00445566, 0, 0xFFFFFF, kNoKey, 0x00FE7F00},
    {"alpha-rate a0", kOpAlphaRate, kBoth, 0x00FFFFFF, 0x00FF8001, 0, 0xFFFFFF, kNoKey, 0x00FE7F00},
    {"alpha-rate a255 = rate", kOpAlphaRate, kBoth, 0xFF804020, 0x00FFFFFF, 0x404040, 0xC0C0C0, kNoKey, 0x009F6F57},
    {"keyed draws alpha pixel", kOpKeyed, kBoth, 0x80FF00FF, 0x00000000, 0, 0, 0x00FF00FF, 0x80FF00FF},
    {"keyed skips key", kOpKeyed, kBoth, 0x00FF00FF, 0x00ABCDEF, 0, 0, 0x00FF00FF, 0x00ABCDEF},
    {"keyedRGB skips", kOpKeyedRGB, kBoth, 0x80FF00FF, 0x00ABCDEF, 0, 0, 0x00FF00FF, 0x00ABCDEF},
    {"keyedRGB alpha 0", kOpKeyedRGB, kBoth, 0x80123456, 0x00ABCDEF, 0, 0, 0x00FF00FF, 0x00123456},
    {"opaqueRGB", kOpOpaqueRGB, kBoth, 0x80123456, 0x00ABCDEF, 0, 0, kNoKey, 0x00123456},
    {"keep alpha", kOpOpaqueKeepAlpha, kBoth, 0x11223344, 0xC8000000, 0, 0, kNoKey, 0xC8223344},
    {"keep alpha keyed skip", kOpKeyedKeepAlpha, kBoth, 0x00010203, 0xC8000000, 0, 0, kNoKey, 0xC8000000},
    {"keep alpha keyed", kOpKeyedKeepAlpha, kBoth, 0x01010203, 0xC8000000, 0, 0, kNoKey, 0xC8010203},
};

TEST(BlitVectors, EveryKernelSetGivesTheFormulaResults) {
  for (const BlitKernels* k : AllKernels()) {
    for (const Vector& v : kVectors) {
      // A row meant for one result set is passed over for kernels of the other, since the same
      // input has a different right answer there.
      if (v.which == kOnlyP5 && k->results != ResultSet::kP5) continue;
      if (v.which == kOnlyPmmx && k->results != ResultSet::kPmmx) continue;
      const uint32_t expected = v.expected;
      // Both planes are filled with a single colour, so mirroring must not change the result and
      // the same expected value serves both directions.
      for (bool mirror : {false, true}) {
        // 21 pixels: the vector loops and the one-pixel tails both run.
        auto src = MakePlane(21, 2, k, v.s);
        auto dst = MakePlane(21, 2, k, v.d);
        // The packed key is 0x00RRGGBB and SetColorKey takes the three channels apart. A top byte
        // in v.key would be dropped here.
        src->SetColorKey((v.key >> 16) & 255, (v.key >> 8) & 255, v.key & 255);
        CallBlit(dst->GetSurface(), v.op, mirror, src.get(), 0, 0, v.dst_rate, v.src_rate);
        for (int y = 0; y < 2; ++y) {
          for (int x = 0; x < 21; ++x) {
            ASSERT_EQ(Px(*dst, x, y), expected)
                << v.what << " with " << k->name << (mirror ? " mirrored" : "") << " at " << x;
          }
        }
      }
    }
  }
}

// The alpha blend of both result sets, from its formula, over every alpha and channel pair.
TEST(BlitVectors, AlphaBlendMatchesItsFormulaExhaustively) {
  // Walks 256 * 256 * 256 combinations. Alpha 255 is raised to a weight of 256 so that an opaque
  // pixel comes through exactly.
  for (uint32_t a = 0; a < 256; ++a) {
    const uint32_t fs = a == 255 ? 256 : a;
    // The two result sets differ only in the destination weight. At alpha 128 the source weight is
    // 128 in both, but P5 weighs the destination by 255 - 128 = 127 and PMMX by 256 - 128 = 128.
    // Both give 256 at alpha 0 and 0 at alpha 255, so the ends are exact.
    const uint32_t fd_p5 = a == 0 ? 256 : 255 - a, fd_mmx = 256 - fs;
    for (uint32_t sc = 0; sc < 256; ++sc) {
      for (uint32_t dc = 0; dc < 256; ++dc) {
        // The middle channel holds the complement of the outer two, so the neighbours usually
        // differ and a carry or a mixed-up channel shows in the result.
        const uint32_t s = a << 24 | sc << 16 | (255 - sc) << 8 | sc;
        // The shift keeps only the low byte of the product, which gives the destination a varying
        // alpha. The expected pixel has a zero top byte whatever that alpha is.
        const uint32_t d = (dc * 0x777u) << 24 | dc << 16 | (255 - dc) << 8 | dc;
        auto expect = [&](uint32_t fd) {
          // Each product is cut to an integer before the sum. With x = y = 255 and alpha 128 this
          // is 127 + 126 = 253 for P5 and 127 + 127 = 254 for PMMX; adding first and dividing once
          // could come out one higher.
          auto ch = [&](uint32_t x, uint32_t y) { return (x * fs) / 256 + (y * fd) / 256; };
          return ch(sc, dc) << 16 | ch(255 - sc, 255 - dc) << 8 | ch(sc, dc);
        };
        ASSERT_EQ(blitpx::Alpha<false>(s, d), expect(fd_p5)) << a << " " << sc << " " << dc;
        ASSERT_EQ(blitpx::Alpha<true>(s, d), expect(fd_mmx)) << a << " " << sc << " " << dc;
      }
    }
  }
}

// Ties three things together: the detected class, the pixel results of a default surface and the
// dynamic type of that surface. The expectations branch on the class, so the test also holds when
// the environment variable picks a lower one.
TEST(BlitVectors, DefaultVariantFollowsProcessorClass) {
  const int cls = DetectCpuClass();
  const char* forced = std::getenv("NUPIRA_CPU_CLASS");
  // Only a single digit from 1 to 4 counts as forced. The range test on the first character fails
  // for an empty string before the second character is read.
  if (forced != nullptr && forced[0] >= '1' && forced[0] <= '4' && forced[1] == 0) {
    EXPECT_EQ(cls, forced[0] - '0');
  } else {
    EXPECT_EQ(cls, 4);  // x86-64 always has CPUID, MMX and CMOV; others count as class 4 too
  }
  ASSERT_GE(cls, 1);
  ASSERT_LE(cls, 4);
  // A second call must return the same class, since surfaces created at different times rely on
  // one answer.
  EXPECT_EQ(DetectCpuClass(), cls);
  CDIB32 src, dst;
  ASSERT_EQ(src.CreateSurface(3, 1), 0);
  ASSERT_EQ(dst.CreateSurface(3, 1), 0);
  // Half-transparent white over white separates the result sets by one step: 127 + 0 for the
  // black-free source is not the point here, the source colour being zero, so only the destination
  // share counts, 255 * 127 / 256 = 126 (7E) or 255 * 128 / 256 = 127 (7F).
  src.GetSurface()->Clear(0x80000000u);
  dst.GetSurface()->Clear(0x00FFFFFFu);
  dst.BltAlpha(&src, 0, 0);
  EXPECT_EQ(Px(dst, 1, 0), cls <= 2 ? 0x007E7E7Eu : 0x007F7F7Fu);
  // The casts look at the dynamic type behind the base pointer. Class 3 must be a CDIB32PMMX
  // without being a CDIB32P6, so the negative expectations matter as much as the positive ones.
  CDIB32Base* surf = dst.GetSurface();
  if (cls <= 2) {
    EXPECT_EQ(dynamic_cast<CDIB32PMMX*>(surf), nullptr);
    EXPECT_NE(dynamic_cast<CDIB32P5*>(surf), nullptr);
  } else if (cls == 3) {
    EXPECT_NE(dynamic_cast<CDIB32PMMX*>(surf), nullptr);
    EXPECT_EQ(dynamic_cast<CDIB32P6*>(surf), nullptr);
  } else {
    EXPECT_NE(dynamic_cast<CDIB32P6*>(surf), nullptr);
  }
}

// ---- set-up walk ------------------------------------------------------------------------------

int64_t PlainOffset(int64_t i, int64_t n, int64_t N) {
  // Source offset shown by destination pixel i when n source pixels are spread over N. The -1
  // makes a step that lands exactly on a boundary come one pixel late: for n = 4 and N = 8 the
  // offsets are 0 0 0 1 1 2 2 3, where plain i * n / N would give 0 0 1 1 2 2 3 3. When N divides
  // n the step is whole and no such delay applies.
  if (i == 0) return 0;
  return n % N == 0 ? i * (n / N) : (i * n - 1) / N;
}

int64_t MirrorOffset(int64_t i, int64_t n, int64_t N) {
  // Rounds i * n / N to the nearest integer, with an exact half going down: n = 4, N = 8, i = 3 is
  // 1.5 and gives (24 + 7) / 16 = 1. The clamp is needed when enlarging, for example n = 1, N = 4,
  // i = 3 gives (6 + 3) / 8 = 1, one past the only source pixel.
  return std::min(n - 1, (2 * i * n + N - 1) / (2 * N));  // the far pixel is clamped into the rectangle
}

// A source whose pixel (x, y) holds y << 8 | x.
std::unique_ptr<CDIB32> CoordPicture(int w, int h) {
  // Storing the position in the pixel lets a test read back which source pixel was fetched. The
  // column has only the low byte, so w must not exceed 256.
  auto p = MakePlane(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Px(*p, x, y) = static_cast<uint32_t>(y << 8 | x);
  return p;
}

// Stretches one row and one column for each pair of extents up to 17 and compares every fetched
// position with the two offset functions, so the walk is tested on each axis by itself.
TEST(BlitSetup, StretchWalkMatchesClosedFormsForAllSmallExtents) {
  auto src = CoordPicture(20, 20);
  for (int n = 1; n <= 17; ++n) {
    for (int N = 1; N <= 17; ++N) {
      for (bool mirror : {false, true}) {
        auto dst = MakePlane(20, 20, nullptr, 0xFFFFFFFFu);
        // Rectangles are left, top, right, bottom with the far edges excluded. This takes n pixels
        // of row 2 from column 1, so an error in the rectangle's origin shows as well as one in
        // the step.
        const Rect row{1, 2, 1 + n, 3};
        const Size rs{N, 1};
        CallBlit(dst->GetSurface(), kOpOpaque, mirror, src.get(), 0, 0, 0, 0, &row, &rs);
        // The column goes to (5, 3), clear of row 0 where the first stretch was drawn. With N at
        // most 17 it ends at row 20, just inside the plane.
        const Rect col{3, 1, 4, 1 + n};
        const Size cs{1, N};
        CallBlit(dst->GetSurface(), kOpOpaque, mirror, src.get(), 5, 3, 0, 0, &col, &cs);
        for (int i = 0; i < N; ++i) {
          // Mirrored columns count back from the last source pixel, n - 1. The rows below use the
          // same rounded offset without turning it round, because mirroring swaps left and right
          // only, yet it still changes how rows are stepped.
          const int64_t sx = mirror ? n - 1 - MirrorOffset(i, n, N) : PlainOffset(i, n, N);
          ASSERT_EQ(Px(*dst, i, 0), static_cast<uint32_t>(2 << 8 | (1 + sx)))
              << "columns n=" << n << " N=" << N << " i=" << i << (mirror ? " mirrored" : "");
          const int64_t sy = mirror ? MirrorOffset(i, n, N) : PlainOffset(i, n, N);
          ASSERT_EQ(Px(*dst, 5, 3 + i), static_cast<uint32_t>((1 + sy) << 8 | 3))
              << "rows n=" << n << " N=" << N << " i=" << i << (mirror ? " mirrored" : "");
        }
        // The pixel just after the stretched row must keep its fill, which catches a walk that
        // writes one column too many.
        ASSERT_EQ(Px(*dst, N, 0), 0xFFFFFFFFu);
      }
    }
  }
}

// Reads columns x0 up to but not including x1. On row 0 of a CoordPicture the value is simply the
// source column, so the expected lists can be read as source positions.
std::vector<int> RowValues(CDIB32& p, int y, int x0, int x1) {
  std::vector<int> out;
  for (int x = x0; x < x1; ++x) out.push_back(static_cast<int>(Px(p, x, y)));
  return out;
}

// Each block clips the blit in a different way and spells out the source column expected at each
// destination pixel. 0xEE marks pixels that must stay undrawn.
TEST(BlitSetup, ClippedCases) {
  auto src = CoordPicture(10, 1);
  const Size to8{8, 1};
  const Rect four{0, 0, 4, 1};
  {  // 4 -> 8 clipped by 4 columns: the clipped walk starts from its own state
    auto dst = MakePlane(8, 1, nullptr, 0xEEu);
    const Rect clip{4, 0, 8, 1};
    // Without the clip, columns 4 to 7 of this stretch would show 1 2 2 3. Clipped, they show 2 2
    // 2 3, so the result of a clipped stretch is not a cut-out of the full one.
    dst->BltOpaque(src.get(), 0, 0, &four, &to8, &clip);
    EXPECT_EQ(RowValues(*dst, 0, 0, 8), (std::vector<int>{0xEE, 0xEE, 0xEE, 0xEE, 2, 2, 2, 3}));
    auto dst2 = MakePlane(4, 1);
    dst2->BltOpaque(src.get(), -4, 0, &four, &to8);  // the surface edge clips the same way
    EXPECT_EQ(RowValues(*dst2, 0, 0, 4), (std::vector<int>{2, 2, 2, 3}));
  }
  {  // 1:1 at x = -3
    auto dst = MakePlane(10, 1, nullptr, 0xEEu);
    // Three columns fall off the left edge, so column 0 shows source column 3. The ten-pixel
    // source then ends at column 6, and column 7 keeps its fill.
    dst->BltOpaque(src.get(), -3, 0);
    EXPECT_EQ(RowValues(*dst, 0, 0, 8), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 0xEE}));
  }
  {  // mirrored 1:1 clipped by 2 on the left loses the two rightmost source columns
    auto dst = MakePlane(10, 1, nullptr, 0xEEu);
    dst->GetSurface()->BltOpaqueMirror(src.get(), -2, 0);
    EXPECT_EQ(RowValues(*dst, 0, 0, 9), (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 0xEE}));
  }
  {  // wholly left of the clip, zero width, equal size
    auto dst = MakePlane(10, 1, nullptr, 0xEEu);
    const Rect clip{5, 0, 10, 1};
    // The four-pixel piece covers x = -6 to -3 and never reaches the clip. Drawing nothing counts
    // as success, so this and the empty sizes below return 0.
    EXPECT_EQ(dst->BltOpaque(src.get(), -6, 0, &four, nullptr, &clip), 0);
    const Size zero{0, 1};
    EXPECT_EQ(dst->BltOpaque(src.get(), 0, 0, &four, &zero), 0);
    const Size neg{-3, 1};
    EXPECT_EQ(dst->BltOpaque(src.get(), 0, 0, &four, &neg), 0);
    EXPECT_EQ(RowValues(*dst, 0, 0, 10), std::vector<int>(10, 0xEE));
    // A target size equal to the rectangle must be recognised as no stretch. The set-up state is
    // read right after the call, since it belongs to the surface and describes its last blit.
    const Size same{4, 1};
    dst->BltOpaque(src.get(), 1, 0, &four, &same);
    EXPECT_TRUE(dst->GetSurface()->GetSetupState().same_size);
    EXPECT_EQ(RowValues(*dst, 0, 0, 6), (std::vector<int>{0xEE, 0, 1, 2, 3, 0xEE}));
  }
}

TEST(BlitSetup, RectanglesBeyondTheSurfacesStayInside) {
  auto src = CoordPicture(5, 3);
  {  // the source surface clips the 1:1 path and shifts the destination
    auto dst = MakePlane(20, 3, nullptr, 0xEEu);
    // Two of the five columns lie left of the source. Plain, the remaining three start two pixels
    // later, at 12. Mirrored, the missing columns belong to the right end, so the same three start
    // at 10 in reverse order.
    const Rect r{-2, 0, 3, 1};
    dst->BltOpaque(src.get(), 10, 0, &r);
    EXPECT_EQ(RowValues(*dst, 0, 9, 16), (std::vector<int>{0xEE, 0xEE, 0xEE, 0, 1, 2, 0xEE}));
    auto dst2 = MakePlane(20, 3, nullptr, 0xEEu);
    dst2->GetSurface()->BltOpaqueMirror(src.get(), 10, 0, &r);
    EXPECT_EQ(RowValues(*dst2, 0, 9, 16), (std::vector<int>{0xEE, 2, 1, 0, 0xEE, 0xEE, 0xEE}));
  }
  {  // a clip larger than the destination acts as the whole destination
    auto a = MakePlane(6, 3, nullptr, 0xEEu);
    auto b = MakePlane(6, 3, nullptr, 0xEEu);
    const Rect big{-100, -100, 100, 100};
    const Size sz{9, 5};
    // Both calls also run over the destination's edges, so the comparison covers the clipped
    // stretch and not just a blit that fits.
    a->BltOpaque(src.get(), -2, -1, nullptr, &sz, &big);
    b->BltOpaque(src.get(), -2, -1, nullptr, &sz, nullptr);
    EXPECT_EQ(Pixels(*a), Pixels(*b));
  }
  {  // stretched reads are clamped into the source surface
    auto dst = MakePlane(12, 4, nullptr, 0xEEu);
    // The rectangle leaves the 5 by 3 source above, below and to the right. The limits of 4 and 2
    // are its last column and row, and they also catch an undrawn pixel, as the fill 0xEE is above
    // 4.
    const Rect r{3, -2, 9, 6};
    const Size sz{12, 4};
    dst->BltOpaque(src.get(), 0, 0, &r, &sz);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 12; ++x) {
        const uint32_t v = Px(*dst, x, y);
        EXPECT_LE(v & 0xFF, 4u);
        EXPECT_LE(v >> 8, 2u);
      }
  }
  // Every operation with rectangles partly or wholly outside both surfaces.
  std::mt19937 rng(7);
  auto dst = MakePlane(7, 5);
  for (int iter = 0; iter < 400; ++iter) {
    // Gives a value from lo to hi, both included. The generator has a fixed seed, so a failing
    // iteration can be run again.
    auto rnd = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    // The corners are drawn independently, so some rectangles are inverted or empty as well as
    // outside. The sizes below also include zero and negative values.
    const Rect r{rnd(-8, 8), rnd(-8, 8), rnd(-8, 12), rnd(-8, 12)};
    const Rect c{rnd(-8, 8), rnd(-8, 8), rnd(-8, 14), rnd(-8, 14)};
    const Size sz{rnd(-2, 15), rnd(-2, 15)};
    // The operation changes with each iteration and the mirror flag with each full round of
    // operations, so 400 iterations reach both directions of each operation.
    const BlitOp op = static_cast<BlitOp>(iter % kBlitOpCount);
    const bool mirror = (iter / kBlitOpCount) % 2 == 1;
    EXPECT_EQ(CallBlit(dst->GetSurface(), op, mirror, src.get(), rnd(-10, 10), rnd(-10, 10), 0x808080,
                       0x7F7F7F, rnd(0, 1) ? &r : nullptr, rnd(0, 1) ? &sz : nullptr,
                       rnd(0, 1) ? &c : nullptr),
              0);
  }
  // A CDIB32 without a surface is accepted as source and as destination, and a null source too.
  // All three calls return 0 and draw nothing.
  CDIB32 empty;
  EXPECT_EQ(dst->BltOpaque(&empty, 0, 0), 0);
  EXPECT_EQ(empty.BltOpaque(dst.get(), 0, 0), 0);
  EXPECT_EQ(dst->BltOpaque(nullptr, 0, 0), 0);
}

// Coordinates at the ends of the int range: set-up arithmetic must neither overflow nor reach
// outside the surfaces (checked under the sanitizers), and nothing may be drawn off the surface.
TEST(BlitSetup, ExtremeCoordinatesStaySafe) {
  // Mixes the limits of int with values near the small surfaces, so sums such as position plus
  // width are pushed over either end.
  const int ext[] = {INT32_MIN, INT32_MIN + 1, -1000000000, -65536, -5, -1, 0, 1, 3, 6,
                     65536,     1000000000,    INT32_MAX - 1, INT32_MAX};
  auto src = CoordPicture(5, 3);
  auto dst = MakePlane(7, 5, nullptr, 0xEEu);
  std::mt19937 rng(17);
  auto pick = [&] {
    // Two draws in three come from the table and the rest lie from -10 to 10. Without the small
    // values nearly all blits would miss the surfaces and leave the later steps untried.
    return rng() % 3 != 0 ? ext[rng() % std::size(ext)] : static_cast<int>(rng() % 21) - 10;
  };
  for (int iter = 0; iter < 20000; ++iter) {
    const Rect r{pick(), pick(), pick(), pick()};
    const Rect c{pick(), pick(), pick(), pick()};
    const Size sz{pick(), pick()};
    const BlitOp op = static_cast<BlitOp>(iter % kBlitOpCount);
    ASSERT_EQ(CallBlit(dst->GetSurface(), op, (iter / kBlitOpCount) % 2 == 1, src.get(), pick(), pick(),
                       0x808080, 0x7F7F7F, rng() % 2 ? &r : nullptr, rng() % 2 ? &sz : nullptr,
                       rng() % 2 ? &c : nullptr),
              0);
    ASSERT_EQ(dst->BltNaturalPos(src.get(), pick(), pick(), iter % 5, 1 + iter % 256), 0);
  }
  // A stretch from far outside: only the clipped part, read from inside the source.
  const Rect whole{INT32_MIN, 0, INT32_MAX, 1};
  const Size wide{INT32_MAX, 1};
  EXPECT_EQ(dst->GetSurface()->BltOpaqueMirror(src.get(), INT32_MIN, 0, &whole, &wide), 0);
  EXPECT_EQ(dst->BltOpaque(src.get(), INT32_MIN, 0, &whole, &wide), 0);
}

// ---- mirrored twins, differential -----------------------------------------------------------

TEST(BlitFamily, MirroredEqualsPlainOnFlippedSource) {
  // A mirrored blit must equal the plain blit of a source flipped beforehand. This needs no
  // formula for the operation, so it covers each operation of each kernel set alike.
  std::mt19937 rng(11);
  for (const BlitKernels* k : AllKernels()) {
    for (int op = 0; op < kBlitOpCount; ++op) {
      const int w = 1 + static_cast<int>(rng() % 37), h = 1 + static_cast<int>(rng() % 4);
      auto src = MakePlane(w, h, k);
      auto flipped = MakePlane(w, h, k);
      FillRandom(*src, rng);
      for (int y = 0; y < h; ++y) {
        // Column 0 gets the key colour so that keyed operations have something to skip. It must be
        // written before the row is copied into the flipped picture, or the two sources would
        // differ.
        Px(*src, 0, y) = 0x00112233;
        for (int x = 0; x < w; ++x) Px(*flipped, w - 1 - x, y) = Px(*src, x, y);
      }
      src->SetColorKey(0x11, 0x22, 0x33);
      flipped->SetColorKey(0x11, 0x22, 0x33);
      auto a = MakePlane(50, 6, k);
      FillRandom(*a, rng);
      auto b = MakePlane(50, 6, k);
      // Copies the random background so that both blits start from the same destination.
      // Operations that read the destination would otherwise differ for no fault of the mirroring.
      b->GetSurface()->BltOpaque(a.get(), 0, 0);
      // With x from -5 to 14 the left clip edge at 3 often cuts into the picture, and the top edge
      // at 1 always removes its first row. The mirrored set-up must then drop columns from the
      // opposite end of the source.
      const Rect clip{3, 1, 45, 5};
      const int x = static_cast<int>(rng() % 20) - 5;
      CallBlit(a->GetSurface(), static_cast<BlitOp>(op), true, src.get(), x, 0, 0x405060, 0xA09080,
               nullptr, nullptr, &clip);
      CallBlit(b->GetSurface(), static_cast<BlitOp>(op), false, flipped.get(), x, 0, 0x405060,
               0xA09080, nullptr, nullptr, &clip);
      ASSERT_EQ(Pixels(*a), Pixels(*b)) << k->name << " op " << op;
    }
  }
}

// The scalar kernel sets (short rows, long rows through their tables) give the per-pixel rules.
TEST(BlitFamily, ScalarKernelsFollowThePixelRules) {
  // Calls the row functions directly, without any set-up, and rebuilds each result from the blitpx
  // functions. Other tests here use the scalar sets as their reference, so this one is what ties
  // that reference to the rules.
  std::mt19937 rng(99);
  for (const BlitKernels* k : {GetBlitKernels(BlitImpl::kP5Scalar), GetBlitKernels(BlitImpl::kPmmxScalar)}) {
    const bool pmmx = k->results == ResultSet::kPmmx;
    for (int op = 0; op < kBlitOpCount; ++op) {
      for (int n : {1, 7, 63, 64, 300}) {
        std::vector<uint32_t> s(n), d(n);
        for (int i = 0; i < n; ++i) s[i] = rng(), d[i] = rng();
        BlitParams p{s[0] & 0xFFFFFFu, static_cast<uint32_t>(rng()), static_cast<uint32_t>(rng())};
        // Every third operation gets rates with a clear top byte and the others keep random ones,
        // which feeds the alpha lane of the rate operations as well.
        if (op % 3 == 0) p.dst_rate &= 0xFFFFFF, p.src_rate &= 0xFFFFFF;
        // Plants the key in the middle of the row, after the key was taken from s[0], so each row
        // has at least one pixel to skip. For n = 1 it overwrites s[0] itself.
        s[n / 2] = p.key;
        std::vector<uint32_t> got = d, want = d;
        k->row[op](got.data(), s.data(), n, p);
        for (int i = 0; i < n; ++i) {
          // kOpKeyedRGB ignores the source's top byte when it looks for the key, while the other
          // keyed operations compare all 32 bits. With key 0x00FF00FF the pixel 0x80FF00FF is
          // skipped by the first and drawn by kOpKeyed.
          const uint32_t probe = op == kOpKeyedRGB ? (s[i] & 0xFFFFFFu) : s[i];
          const bool keyed = op == kOpKeyed || op == kOpHalfKeyed || op == kOpRateKeyed ||
                             op == kOpAddKeyed || op == kOpSubKeyed || op == kOpKeyedRGB ||
                             op == kOpKeyedKeepAlpha;
          // want started as a copy of the destination, so leaving the loop body here is what keeps
          // a skipped pixel unchanged.
          if (keyed && probe == p.key) continue;
          uint32_t v = 0;
          switch (op) {
            case kOpKeyed: case kOpOpaque: v = s[i]; break;
            case kOpHalfKeyed: case kOpHalfOpaque: v = blitpx::Half(s[i], d[i]); break;
            case kOpRateKeyed: case kOpRateOpaque:
              v = pmmx ? blitpx::Rate<true>(s[i], d[i], p.dst_rate, p.src_rate)
                       : blitpx::Rate<false>(s[i], d[i], p.dst_rate, p.src_rate);
              break;
            case kOpAddKeyed: case kOpAddOpaque:
              v = pmmx ? blitpx::Add<true>(s[i], d[i]) : blitpx::Add<false>(s[i], d[i]);
              break;
            case kOpSubKeyed: case kOpSubOpaque:
              v = pmmx ? blitpx::Sub<true>(s[i], d[i]) : blitpx::Sub<false>(s[i], d[i]);
              break;
            case kOpKeyedRGB: case kOpOpaqueRGB: v = s[i] & 0xFFFFFFu; break;
            case kOpAlphaRate: v = blitpx::AlphaRate(s[i], d[i], p.dst_rate, p.src_rate); break;
            case kOpAlpha: v = pmmx ? blitpx::Alpha<true>(s[i], d[i]) : blitpx::Alpha<false>(s[i], d[i]); break;
            // The two keep-alpha operations end up here. A new operation without its own case
            // would be held to the same rule, so add one when the list grows.
            default: v = blitpx::KeepAlpha(s[i], d[i]); break;
          }
          want[i] = v;
        }
        ASSERT_EQ(got, want) << k->name << " op " << op << " n " << n;
      }
    }
  }
}

// Names the operations whose two result sets may differ: the rate, add and sub pairs and the alpha
// blend. For any other operation P5 and PMMX must give identical pixels.
bool ResultSetsAgree(int op) {
  return op != kOpRateKeyed && op != kOpRateOpaque && op != kOpAddKeyed && op != kOpAddOpaque &&
         op != kOpSubKeyed && op != kOpSubOpaque && op != kOpAlpha;
}

// Runs random blits through the whole set-up and compares each available SIMD set with the PMMX
// scalar set. The P5 scalar set is compared as well, but only as far as the two result sets are
// meant to agree.
TEST(BlitFamily, FastKernelsEqualTheirScalarReferenceBitForBit) {
  std::mt19937 rng(2024);
  const BlitKernels* ref = GetBlitKernels(BlitImpl::kPmmxScalar);
  const BlitKernels* p5 = GetBlitKernels(BlitImpl::kP5Scalar);
  std::vector<const BlitKernels*> fast;
  // The order is from narrower to wider, and the later check against fast.back() relies on it. A
  // null entry means that the set cannot be had on this machine, and it is left out.
  for (BlitImpl i : {BlitImpl::kPmmxSse2, BlitImpl::kPmmxAvx2})
    if (const BlitKernels* k = GetBlitKernels(i)) fast.push_back(k);
#if defined(__x86_64__)
  ASSERT_FALSE(fast.empty());
  EXPECT_EQ(BestPmmxKernels(), fast.back());
#endif
  auto rnd = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
  int alpha_counter = 0;
  for (int iter = 0; iter < 1600; ++iter) {
    const int op = iter % kBlitOpCount;
    // Mirror changes after each round of operations and stretch after every two rounds, so each
    // operation meets all four combinations.
    const bool mirror = (iter / kBlitOpCount) % 2;
    const bool stretch = (iter / (2 * kBlitOpCount)) % 2;
    const int sw = rnd(1, 67), sh = rnd(1, 4);
    auto src = MakePlane(sw, sh);
    FillRandom(*src, rng);
    const uint32_t key = rng() & 0xFFFFFFu;
    src->SetColorKey(key >> 16, (key >> 8) & 255, key & 255);
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) {
        uint32_t& p = Px(*src, x, y);
        // The counter runs on across pixels and iterations instead of restarting, so even small
        // pictures go through the whole range of alpha values over time.
        p = (p & 0xFFFFFFu) | (static_cast<uint32_t>(alpha_counter++ & 255) << 24);
        const unsigned r = rng() % 8;
        // About one pixel in eight is the exact key and another one in eight has the key colour
        // with a random top byte. The second kind shows whether a kernel compares the alpha byte
        // when it should not, or ignores it when it should.
        if (r == 0) p = key;
        if (r == 1) p = key | (rng() << 24);
      }
    const int dw = 80, dh = 6;
    std::vector<uint32_t> start(static_cast<size_t>(dw) * dh);
    for (uint32_t& v : start) v = rng();
    const Rect r{rnd(-2, sw - 1), rnd(-1, sh - 1), rnd(1, sw + 2), rnd(1, sh + 1)};
    const Rect c{rnd(-3, 10), rnd(-1, 2), rnd(40, 85), rnd(3, 8)};
    const Size sz{rnd(1, 90), rnd(1, 8)};
    const int x = rnd(-10, 30), y = rnd(-2, 3);
    uint32_t dr = rng() & 0xFFFFFFu, sr = rng() & 0xFFFFFFu;
    if (rng() % 8 == 0) dr = rng(), sr = rng();  // top bytes exercise the alpha lane of the rate
    const bool use_r = rng() % 2, use_c = rng() % 2;
    // Each call draws on a fresh plane filled from the same start picture, so the results of
    // different kernel sets can be compared directly. The copy treats the surface as dw * dh
    // pixels without gaps between rows.
    auto run = [&](const BlitKernels* k) {
      auto dst = MakePlane(dw, dh, k);
      std::copy(start.begin(), start.end(), dst->GetSurface()->GetPtr());
      CallBlit(dst->GetSurface(), static_cast<BlitOp>(op), mirror, src.get(), x, y, dr, sr,
               use_r ? &r : nullptr, stretch ? &sz : nullptr, use_c ? &c : nullptr);
      return Pixels(*dst);
    };
    const std::vector<uint32_t> want = run(ref);
    for (const BlitKernels* k : fast) {
      ASSERT_EQ(run(k), want) << k->name << " op " << op << (mirror ? " mirrored" : "")
                              << (stretch ? " stretched" : "") << " iter " << iter;
    }
    // The plain-integer results differ from these only in the specified places.
    const std::vector<uint32_t> other = run(p5);
    // With clear top bytes in the rates the colour channels of both sets must match, and for the
    // rate operations the alpha too. Add and sub may differ in alpha, where one set wraps and the
    // other saturates. kOpAlpha is left out because its destination weights differ.
    if (ResultSetsAgree(op)) {
      ASSERT_EQ(other, want) << "op " << op;
    } else if (op != kOpAlpha && (dr >> 24) == 0 && (sr >> 24) == 0) {
      for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(other[i] & 0xFFFFFFu, want[i] & 0xFFFFFFu) << "op " << op;
        if (op == kOpRateKeyed || op == kOpRateOpaque) {
          ASSERT_EQ(other[i] >> 24, want[i] >> 24);
        }
      }
    }
  }
}

// Single pixels and pieces up to four columns wide take their own path, not the row kernels:
// every operation, every alpha value, both result sets, against the scalar reference rows.
TEST(BlitFamily, SinglePixelsAndNarrowPiecesEqualTheScalarReference) {
  std::mt19937 rng(31);
  for (const BlitKernels* k : AllKernels()) {
    // The reference is the scalar set with the same results as k, so each kernel set is held to
    // its own rules.
    const BlitKernels* ref = ScalarBlitKernels(k->results);
    // The constants go with sixteen operations: one round with single pixels and one with small
    // pieces take 32 iterations, and 256 such pairs step the alpha base through its full range. A
    // different kBlitOpCount would need other numbers here and in iter / 32.
    for (int iter = 0; iter < 16 * 256 * 2; ++iter) {
      const int op = iter % kBlitOpCount;
      const bool single = (iter / kBlitOpCount) % 2 == 0;
      auto src = MakePlane(6, 4, k);
      FillRandom(*src, rng);
      const uint32_t key = rng() & 0xFFFFFFu;
      src->SetColorKey(key >> 16, (key >> 8) & 255, key & 255);
      const int w = single ? 1 : 1 + static_cast<int>(rng() % 4);
      const int h = single ? 1 : 1 + static_cast<int>(rng() % 3);
      // The moduli keep the piece inside the 6 by 4 source, and those for x and y below keep it
      // inside the 8 by 5 destination. Nothing is clipped, so the reference can use the same
      // positions directly.
      const int sx = static_cast<int>(rng() % (7 - w)), sy = static_cast<int>(rng() % (5 - h));
      for (int y = sy; y < sy + h; ++y)
        for (int x = sx; x < sx + w; ++x) {
          uint32_t& v = Px(*src, x, y);
          v = (v & 0xFFFFFFu) | static_cast<uint32_t>((iter / 32 + x * 7 + y * 3) & 255) << 24;
          // Some pixels become the key itself or the key with a top byte of 0x80, so the narrow
          // path must apply the same key comparison as the rows.
          if (rng() % 6 == 0) v = rng() % 2 ? key : key | 0x80000000u;
        }
      uint32_t dr = rng() & 0xFFFFFFu, sr = rng() & 0xFFFFFFu;
      if (rng() % 8 == 0) dr = rng(), sr = rng();
      auto dst = MakePlane(8, 5, k);
      FillRandom(*dst, rng);
      std::vector<uint32_t> want = Pixels(*dst);
      const int x = static_cast<int>(rng() % (9 - w)), y = static_cast<int>(rng() % (6 - h));
      const Rect r{sx, sy, sx + w, sy + h};
      // Passing a size equal to the rectangle must give the same pixels as passing none.
      const Size same{w, h};
      CallBlit(dst->GetSurface(), static_cast<BlitOp>(op), false, src.get(), x, y, dr, sr, &r,
               rng() % 2 ? &same : nullptr);
      const BlitParams p{key, dr, sr};
      // Builds the expected picture by running the reference row function on the copy taken before
      // the blit, with 8 pixels from one row to the next.
      for (int j = 0; j < h; ++j)
        ref->row[op](want.data() + (y + j) * 8 + x, &Px(*src, sx, sy + j), w, p);
      ASSERT_EQ(Pixels(*dst), want) << k->name << " op " << op << " " << w << "x" << h;
    }
  }
}

// The packed alpha-rate rows take their factors per pixel or per channel, with or without
// saturation, by the shape of the rates: every shape against the reference, every alpha value.
TEST(BlitFamily, FastAlphaRateRowsEqualTheReferenceForEveryShapeOfRates) {
  struct Rates {
    uint32_t dst, src;
  };
  std::vector<Rates> rates;
  // Subtracting the same byte from each channel never borrows, as f is at most 255. For f = 64 the
  // pair is 0xBFBFBF and 0x404040.
  for (uint32_t f : {0u, 1u, 64u, 127u, 128u, 200u, 254u, 255u})
    rates.push_back({0xFFFFFFu - f * 0x010101u, f * 0x010101u});  // the fades: S + D = 255
  const Rates more[] = {
      {0x404040, 0x303030},     // one byte per rate, no saturation
      {0xFFFFFF, 0xFFFFFF},     // one byte per rate, saturating
      {0x808080, 0x808080},     // S + D = 256
      {0x102030, 0x405060},     // per channel, no saturation
      {0xC08040, 0x80C0FF},     // per channel, saturating
      {0x00FF00, 0x000001},     // per channel, green alone saturating
      {0x7F7F7E, 0x808080},     // a fade but for one channel
      {0xFF7F7F7F, 0xAA808080}, // top bytes do not take part
      {0x000000, 0xFFFFFF},
  };
  rates.insert(rates.end(), std::begin(more), std::end(more));
  std::mt19937 rng(77);
  const BlitKernels* ref = GetBlitKernels(BlitImpl::kPmmxScalar);
  for (BlitImpl i : {BlitImpl::kPmmxSse2, BlitImpl::kPmmxAvx2}) {
    const BlitKernels* k = GetBlitKernels(i);
    if (k == nullptr) continue;
    for (const Rates& r : rates) {
      const BlitParams p{0, r.dst, r.src};
      // The lengths lie on and around multiples of 4 and 8 pixels, the widths of SSE2 and AVX2
      // registers, so both full vectors and leftovers of different sizes occur.
      for (int n : {1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 63, 64, 67, 640}) {
        // The extra pixel lets the rows start at index 1, away from the allocation's alignment.
        // Index 0 is compared too and must stay as it was.
        std::vector<uint32_t> s(static_cast<size_t>(n) + 1), d(s.size());
        for (size_t j = 0; j < s.size(); ++j) {
          // Steps of 7 visit all 256 alpha values before repeating, because 7 and 256 share no
          // factor. The row of 640 pixels therefore contains each of them.
          s[j] = (rng() & 0xFFFFFFu) | static_cast<uint32_t>((j * 7 + static_cast<size_t>(n)) & 255u) << 24;
          d[j] = rng();
          if (rng() % 4 == 0) s[j] |= 0x00FFFFFFu, d[j] |= 0x00FFFFFFu;  // the largest sums
        }
        std::vector<uint32_t> got = d, want = d;
        k->row[kOpAlphaRate](got.data() + 1, s.data() + 1, n, p);
        ref->row[kOpAlphaRate](want.data() + 1, s.data() + 1, n, p);
        ASSERT_EQ(got, want) << k->name << " rates " << std::hex << r.dst << " " << r.src << std::dec
                             << " n " << n;
      }
    }
  }
}

TEST(BlitFamily, ColourFiltersOfFastKernelsEqualScalar) {
  std::mt19937 rng(5);
  const BlitKernels* ref = GetBlitKernels(BlitImpl::kPmmxScalar);
  for (BlitImpl i : {BlitImpl::kPmmxSse2, BlitImpl::kPmmxAvx2}) {
    const BlitKernels* k = GetBlitKernels(i);
    if (k == nullptr) continue;
    // Lengths up to 67 cover rows shorter than a vector, whole vectors and the various remainders.
    // The buffer has one spare pixel before the row and two after it, and comparing whole buffers
    // shows any write outside the row.
    for (int n = 1; n <= 67; ++n) {
      std::vector<uint32_t> a(static_cast<size_t>(n) + 3), b;
      for (uint32_t& v : a) v = rng();
      const uint32_t c = rng();
      // Brightness goes from 0 to 256 inclusive, since 256 and not 255 leaves the colours at full
      // strength.
      const uint32_t v = rng() % 257;
      for (int f = 0; f < 3; ++f) {
        b = a;
        std::vector<uint32_t> want = a;
        const PixelRowFn got_fn = f == 0 ? k->add_color : f == 1 ? k->sub_color : k->scale_brightness;
        const PixelRowFn ref_fn = f == 0 ? ref->add_color : f == 1 ? ref->sub_color : ref->scale_brightness;
        // The last argument is a packed colour for the add and sub filters but a plain level for
        // scale_brightness, which is why filter 2 gets v.
        got_fn(b.data() + 1, n, f == 2 ? v : c);
        ref_fn(want.data() + 1, n, f == 2 ? v : c);
        ASSERT_EQ(b, want) << k->name << " filter " << f << " n " << n;
      }
    }
  }
}

}  // namespace
