// Checksums of every transition's frames, taken from contact sheets reviewed by eye; they guard
// against regressions. NUPIRA_PRINT_GOLDEN=1 prints the table anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "blit_test_util.h"
#include "graphics/transition.h"
#include "transition_golden.h"

namespace {

constexpr int kW = 640, kH = 480;

const BlitKernels* Plain() { return GetBlitKernels(BlitImpl::kP5Scalar); }

// A diagonal gradient with a grid.
void DrawOld(CDIB32& p) {
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      uint32_t v = 0xFF000000u | uint32_t(x * 255 / kW) << 16 | uint32_t((x + y) * 255 / (kW + kH)) << 8 |
                   uint32_t(y * 255 / kH);
      if (x % 40 == 0 || y % 40 == 0) v = 0xFF202020u;
      Px(p, x, y) = v;
    }
  }
}

// Checks with a disc and bars, so that moved and mirrored pieces change the sum.
void DrawNew(CDIB32& p) {
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int dx = x - 400, dy = y - 180;
      uint32_t v = ((x / 24 + y / 24) & 1) ? 0xFFE0C040u : 0xFF2040A0u;
      if (dx * dx + dy * dy < 90 * 90) v = 0xFFF0F0F0u;
      if (y > 400 && x < 200) v = 0xFF10A010u;
      Px(p, x, y) = v;
    }
  }
}

// A standing figure: alpha falling off from its middle, key colour in the corners.
void DrawFigure(CDIB32& p) {
  int w = 0, h = 0;
  p.GetSize(&w, &h);
  p.SetColorKey(0xFF, 0x00, 0xFF);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int dx = x - w / 2;
      const int a = std::max(0, 255 - std::abs(dx) * 3);
      uint32_t v = uint32_t(a) << 24 | uint32_t(x * 2) << 16 | uint32_t(y & 0xFF) << 8 | 0x40;
      if (x < 10 && y < 10) v = 0x00FF00FFu;
      Px(p, x, y) = v;
    }
  }
  *p.GetSurface()->GetAlphaFlagPtr() = true;
}

uint64_t Fnv(CDIB32& p) {
  uint64_t h = 1469598103934665603ull;
  for (uint32_t v : Pixels(p)) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  }
  return h;
}

uint64_t Frame(CDIB32& dst, CDIB32& old_picture, CDIB32& src, int effect, int x, int y, int phase, int mode) {
  dst.BltOpaque(&old_picture, 0, 0);
  EnsureTransitionTables();
  NoiseRandom::Seed(1);
  DrawTransition(effect, &dst, &src, x, y, phase, mode);
  return Fnv(dst);
}

}  // namespace

TEST(TransitionGolden, EveryEffectAtThreePhases) {
  auto old_picture = MakePlane(kW, kH, Plain()), src = MakePlane(kW, kH, Plain());
  auto dst = MakePlane(kW, kH, Plain()), figure = MakePlane(200, 300, Plain());
  DrawOld(*old_picture);
  DrawNew(*src);
  DrawFigure(*figure);
  const bool print = std::getenv("NUPIRA_PRINT_GOLDEN") != nullptr;
  if (print) std::printf("const GoldenRow kGolden[kTransitionCount] = {\n");
  for (int e = 0; e < kTransitionCount; ++e) {
    GoldenRow got{};
    for (int i = 0; i < 3; ++i) got.screen[i] = Frame(*dst, *old_picture, *src, e, 0, 0, 64 * (i + 1), 0);
    // A standing figure in mode 3, as the scenario player draws one.
    got.figure = Frame(*dst, *old_picture, *figure, e, 220, 0, 128, 3);
    if (print) {
      std::printf("    {{0x%016llxull, 0x%016llxull, 0x%016llxull}, 0x%016llxull},  // %d %s\n",
                  (unsigned long long)got.screen[0], (unsigned long long)got.screen[1],
                  (unsigned long long)got.screen[2], (unsigned long long)got.figure, e, TransitionName(e));
      continue;
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(got.screen[i], kGolden[e].screen[i]) << e << " " << TransitionName(e) << " at " << 64 * (i + 1);
    }
    EXPECT_EQ(got.figure, kGolden[e].figure) << e << " " << TransitionName(e) << " figure";
  }
  if (print) std::printf("};\n");
}
