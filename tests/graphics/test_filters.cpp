// Natural blits, alpha operations and pixel filters.
#include <gtest/gtest.h>

#include <random>

#include "blit_test_util.h"
#include "graphics/blit_pixel.h"

namespace {

// Follows the fade level from its ends inwards. Level 0 draws nothing, 256 equals an unfaded
// BltNatural, and the key is skipped at any of the levels drawn here.
TEST(NaturalBlit, FadeZeroFullAndPartial) {
  auto src = MakePlane(4, 2, nullptr, 0x00FFFFFFu);
  Px(*src, 0, 0) = 0x00010203u;  // the key
  src->SetColorKey(1, 2, 3);
  auto dst = MakePlane(4, 2, nullptr, 0x00000000u);
  EXPECT_EQ(dst->BltNaturalFade(src.get(), 0, 0, 0), 0);
  for (uint32_t v : Pixels(*dst)) EXPECT_EQ(v, 0u);
  auto nat = MakePlane(4, 2, nullptr, 0x00102030u);
  auto full = MakePlane(4, 2, nullptr, 0x00102030u);
  nat->BltNatural(src.get(), 0, 0);
  full->BltNaturalFade(src.get(), 0, 0, 256);
  EXPECT_EQ(Pixels(*nat), Pixels(*full));
  EXPECT_EQ(Px(*full, 0, 0), 0x00102030u);  // keyed
  // Fade 255 without alpha never gives the exact picture.
  dst->BltNaturalFade(src.get(), 0, 0, 255);
  // The destination was still black, as the fade of 0 left it alone, so only the source share
  // counts: 255 * 255 / 256 = 254 (FE).
  EXPECT_EQ(Px(*dst, 1, 0), 0x00FEFEFEu);
  EXPECT_EQ(Px(*dst, 0, 0), 0u);
}

// Once the alpha flag is set on the source, the alpha blend replaces the colour key. Both are set
// up here so that it shows which one wins.
TEST(NaturalBlit, AlphaSourceBlendsAndIgnoresItsKey) {
  auto src = MakePlane(3, 1, nullptr, 0x00010203u);
  src->SetColorKey(1, 2, 3);
  Px(*src, 1, 0) = 0xFF405060u;
  Px(*src, 2, 0) = 0x80FFFFFFu;
  *src->GetSurface()->GetAlphaFlagPtr() = true;
  EXPECT_TRUE(src->HasAlpha());
  auto dst = MakePlane(3, 1, nullptr, 0xFF112233u);
  dst->BltNatural(src.get(), 0, 0);
  // The cleared top byte is the evidence: a skipped pixel would still be 0xFF112233, while a blend
  // with alpha 0 keeps the colour and writes a zero alpha.
  EXPECT_EQ(Px(*dst, 0, 0), 0x00112233u);  // blended with alpha 0, not skipped by the key
  EXPECT_EQ(Px(*dst, 1, 0), 0x00405060u);
  // The expected value depends on the processor class because the default surface does. In the
  // green channel P5 gives 127 + 34 * 127 / 256 = 143 and PMMX gives 127 + 17 = 144.
  EXPECT_EQ(Px(*dst, 2, 0), DetectCpuClass() <= 2 ? blitpx::Alpha<false>(0x80FFFFFFu, 0xFF112233u)
                                                 : blitpx::Alpha<true>(0x80FFFFFFu, 0xFF112233u));
  auto faded = MakePlane(3, 1, nullptr, 0x00808080u);
  faded->BltNaturalFade(src.get(), 0, 0, 128);
  // A fade of 128 becomes a source rate of 0x80 and a destination rate of 0x7F per channel, which
  // add up to 255.
  EXPECT_EQ(Px(*faded, 1, 0), blitpx::AlphaRate(0xFF405060u, 0x00808080u, 0x7F7F7F, 0x808080));
  auto alpha_fade = MakePlane(3, 1, nullptr, 0x00808080u);
  alpha_fade->BltAlphaFade(src.get(), 0, 0, 128);
  EXPECT_EQ(Pixels(*alpha_fade), Pixels(*faded));
}

TEST(AlphaOps, SetAlphaFromPlaneRamps) {
  auto mask = MakePlane(256, 1);
  // Only the low byte of the mask carries the value. The other bytes hold unrelated data that must
  // not affect the alpha.
  for (int v = 0; v < 256; ++v) Px(*mask, v, 0) = 0x00ABCD00u | static_cast<uint32_t>(v);
  auto p = MakePlane(256, 1, nullptr, 0x11223344u);
  EXPECT_EQ(p->SetAlphaFromPlane(mask.get(), 0, 255, 0, 255), 0);
  EXPECT_EQ(Px(*p, 128, 0), 0x80223344u);
  EXPECT_EQ(Px(*p, 255, 0), 0xFF223344u);
  EXPECT_EQ(Px(*p, 0, 0), 0x00223344u);
  // With both input limits at 100 the ramp has no width and turns into a step: values below 100
  // give 10, and 100 itself already gives 200. A division by the width must not happen here.
  EXPECT_EQ(p->SetAlphaFromPlane(mask.get(), 100, 100, 10, 200), 0);
  for (int v = 0; v < 256; ++v) ASSERT_EQ(Px(*p, v, 0) >> 24, v < 100 ? 10u : 200u) << v;
  // A descending ramp truncates toward zero.
  p->SetAlphaFromPlane(mask.get(), 0, 3, 200, 0);
  EXPECT_EQ(Px(*p, 1, 0) >> 24, 134u);  // 200 + (1 * -200) / 3 = 200 - 66
  auto narrow = MakePlane(255, 1);
  const std::vector<uint32_t> before = Pixels(*p);
  // The planes must have the same size. One column less returns 1 and leaves the alpha untouched.
  EXPECT_EQ(p->SetAlphaFromPlane(narrow.get(), 0, 255, 0, 255), 1);
  EXPECT_EQ(Pixels(*p), before);
}

// Runs the operations one after another on the same plane, so each expected value builds on the
// one before and the order of the steps matters.
TEST(AlphaOps, ScaleCopyInvert) {
  auto p = MakePlane(2, 1, nullptr, 0xFF123456u);
  EXPECT_EQ(p->ScaleAlpha(256), 0);
  EXPECT_EQ(Px(*p, 0, 0), 0xFF123456u);
  p->ScaleAlpha(128);
  // 255 * 128 / 256 is cut to 127 (7F), and inverting that gives 255 - 127 = 128 (80).
  EXPECT_EQ(Px(*p, 0, 0), 0x7F123456u);
  p->InvertAlpha();
  EXPECT_EQ(Px(*p, 1, 0), 0x80123456u);
  auto src = MakePlane(2, 1, nullptr, 0xFFABCDEFu);
  EXPECT_EQ(p->CopyWithAlphaRate(src.get(), 128), 0);
  // The colour comes from the source and the alpha is the source's own, scaled by the rate. The
  // alpha that p had before plays no part.
  EXPECT_EQ(Px(*p, 0, 0), 0x7FABCDEFu);
  p->CopyWithAlphaRate(src.get(), 256);
  EXPECT_EQ(Px(*p, 0, 0), 0xFFABCDEFu);
  p->CopyWithAlphaRate(src.get(), 64);  // the table follows a changed rate
  EXPECT_EQ(Px(*p, 0, 0), 0x3FABCDEFu);
  auto other = MakePlane(3, 1);
  EXPECT_EQ(p->CopyWithAlphaRate(other.get(), 128), 1);
  EXPECT_EQ(Px(*p, 0, 0), 0x3FABCDEFu);
  p->Negate();
  // Negate flips the three colour channels and keeps the alpha at 3F, so a second call restores
  // the pixel.
  EXPECT_EQ(Px(*p, 0, 0), 0x3F543210u);
  p->Negate();
  EXPECT_EQ(Px(*p, 0, 0), 0x3FABCDEFu);
}

TEST(Filters, AddAndSubColourByResultSet) {
  for (const BlitKernels* k : AllKernels()) {
    const bool p5 = k->results == ResultSet::kP5;
    auto p = MakePlane(20, 1, k, 0x00966432u);  // (150, 100, 50)
    EXPECT_EQ(p->GetSurface()->SubColor(0x00646464u), 0);
    // Colour channels stop at zero in both result sets: 150 - 100 = 50 (32), 100 - 100 = 0 and 50
    // - 100 = 0.
    EXPECT_EQ(Px(*p, 19, 0), 0x00320000u) << k->name;
    auto a0 = MakePlane(20, 1, k, 0x00102030u);
    a0->GetSurface()->AddColor(0xFF000000u);
    EXPECT_EQ(Px(*a0, 3, 0), 0xFF102030u) << k->name;
    auto a1 = MakePlane(20, 1, k, 0x01102030u);
    a1->GetSurface()->AddColor(0xFF000000u);
    // The sets differ only in the alpha channel. 1 + 255 wraps to 0 in P5 and stays at 255 in
    // PMMX, and 1 - 2 below wraps to 255 or stops at 0.
    EXPECT_EQ(Px(*a1, 3, 0), p5 ? 0x00102030u : 0xFF102030u) << k->name;
    auto s1 = MakePlane(20, 1, k, 0x01102030u);
    s1->GetSurface()->SubColor(0x02000000u);
    EXPECT_EQ(Px(*s1, 3, 0), p5 ? 0xFF102030u : 0x00102030u) << k->name;
    auto c = MakePlane(20, 1, k, 0x00F0F0F0u);
    c->GetSurface()->AddColor(0x00203040u);
    EXPECT_EQ(Px(*c, 0, 0), 0x00FFFFFFu);
    // An inverted rectangle and one outside the plane both return 1. One that is partly inside is
    // cut to columns 18 and 19, and column 17 must stay white.
    const Rect inverted{5, 0, 4, 1}, outside{30, 0, 40, 1}, part{18, 0, 40, 1};
    EXPECT_EQ(c->GetSurface()->AddColor(1, &inverted), 1);
    EXPECT_EQ(c->GetSurface()->SubColor(1, &outside), 1);
    EXPECT_EQ(c->GetSurface()->SubColor(0x00FFFFFFu, &part), 0);
    EXPECT_EQ(Px(*c, 17, 0), 0x00FFFFFFu);
    EXPECT_EQ(Px(*c, 18, 0), 0u);
  }
}

TEST(Filters, BlurRowsAndTerms) {
  auto white = MakePlane(4, 4, nullptr, 0x00FFFFFFu);
  EXPECT_EQ(white->GetSurface()->Blur(), 0);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(Px(*white, x, 0), 0x00FFFFFFu);
    // Each term first loses its low three bits, so white counts as 248. The weights add up to
    // eight, and 8 * 248 / 8 = 248 (F8), which makes blurred white slightly darker.
    for (int y = 1; y < 4; ++y) EXPECT_EQ(Px(*white, x, y), 0x00F8F8F8u);
  }
  auto dot = MakePlane(4, 4);
  Px(*dot, 1, 1) = 0x000000FFu;
  dot->GetSurface()->Blur();
  EXPECT_EQ(Px(*dot, 1, 0), 0u);  // the first row is kept
  EXPECT_EQ(Px(*dot, 1, 1), 124u);         // 4 * 248 / 8
  EXPECT_EQ(Px(*dot, 0, 1), 62u);          // the missing left neighbour is a second right one
  EXPECT_EQ(Px(*dot, 2, 1), 31u);
  EXPECT_EQ(Px(*dot, 3, 1), 0u);
  EXPECT_EQ(Px(*dot, 1, 2), 31u);  // from the row above, as it was before the call
  // The last row takes the finished result of the row above it and is not blurred by itself.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Px(*dot, x, 3), Px(*dot, x, 2));
  std::mt19937 rng(3);
  auto big = MakePlane(8, 8);
  FillRandom(*big, rng);
  const std::vector<uint32_t> before = Pixels(*big);
  const Rect r{2, 2, 6, 6};
  big->GetSurface()->Blur(&r);
  const std::vector<uint32_t> after = Pixels(*big);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // The first row of the rectangle, y = 2, is kept, so only rows 3 to 5 may change. Pixels
      // outside the rectangle must stay as they were.
      const bool changed_row = y >= 3 && y <= 5 && x >= 2 && x < 6;
      if (!changed_row) {
        EXPECT_EQ(after[y * 8 + x], before[y * 8 + x]) << x << "," << y;
      }
    }
  const Rect thin{0, 0, 3, 10}, none{9, 9, 20, 20};
  // The return value separates the two refusals: 2 for a rectangle only three pixels wide, 1 for
  // one with nothing inside the plane.
  EXPECT_EQ(big->GetSurface()->Blur(&thin), 2);
  EXPECT_EQ(big->GetSurface()->Blur(&none), 1);
}

TEST(Filters, MosaicBlocks) {
  std::mt19937 rng(4);
  auto p = MakePlane(5, 5);
  FillRandom(*p, rng);
  const std::vector<uint32_t> before = Pixels(*p);
  EXPECT_EQ(p->Mosaic(0), -2);
  EXPECT_EQ(p->Mosaic(1), 0);
  EXPECT_EQ(Pixels(*p), before);
  EXPECT_EQ(p->Mosaic(2), 0);
  // Clearing the lowest bit gives the top left corner of each 2 by 2 block, whose pixel fills the
  // block. The fifth row and column form blocks that are cut off by the edge.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Px(*p, x, y), before[(y & ~1) * 5 + (x & ~1)]);
  const Rect r{1, 1, 4, 3};
  auto q = MakePlane(5, 5);
  FillRandom(*q, rng);
  const std::vector<uint32_t> qb = Pixels(*q);
  // Blocks are counted from the rectangle's corner and not from the plane's. A block of 100 covers
  // the whole rectangle, so pixel (1, 1) fills it.
  q->Mosaic(100, &r);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool in = x >= 1 && x < 4 && y >= 1 && y < 3;
      EXPECT_EQ(Px(*q, x, y), in ? qb[1 * 5 + 1] : qb[y * 5 + x]);
    }
}

TEST(Filters, ScaleBrightness) {
  for (const BlitKernels* k : AllKernels()) {
    auto p = MakePlane(19, 1, k, 0x80FF8001u);
    p->ScaleBrightness(256);
    // Even at the full level of 256 the alpha byte is cleared, while the colours stay exact.
    EXPECT_EQ(Px(*p, 18, 0), 0x00FF8001u) << k->name;
    p->ScaleBrightness(128);
    // Channels are scaled one by one and cut: 255 gives 127 (7F), 128 gives 64 (40) and 1 gives 0.
    EXPECT_EQ(Px(*p, 0, 0), 0x007F4000u) << k->name;
    auto q = MakePlane(19, 1, k, 0x00FF8001u);
    q->ScaleBrightness(1000);  // clamped: never spills into the next channel
    EXPECT_EQ(Px(*q, 5, 0), 0x00FF8001u);
    // A negative level counts as 0 and turns the picture black.
    q->ScaleBrightness(-5);
    EXPECT_EQ(Px(*q, 5, 0), 0u);
  }
}

}  // namespace
