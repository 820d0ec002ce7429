/*
 * Checks the transitions from the shared tables up to the whole set of effects. The table tests
 * read process-wide state, so the one about the untouched generator has to run first and later
 * ones seed it before they read it. The effect tests build equal pairs of pictures from a fixed
 * seed, draw through DrawTransition and compare the pixels with a saved copy or with a plain whole
 * blit. The dispatch tests look at the recorded blit calls instead, and finish with very long
 * sources to exercise the arithmetic.
 */
#include "graphics/transition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <string>

#include "blit_test_util.h"
#include "graphics/cos_table.h"
#include "transition_test_util.h"

namespace {

// The classic C-library generator, written out on its own.
uint32_t Lcg(uint32_t s) { return s * 214013u + 2531011u; }

}  // namespace

// First in the file: nothing has drawn from the generator yet in this process.
TEST(TransitionTables, NoiseStartsAtOneAndTheByteTableReseedsIt) {
  // If an earlier test in the process has already built the table, this half cannot be checked and
  // is skipped.
  if (!RandomByteTableBuilt()) {
    EXPECT_EQ(NoiseRandom::State(), 1u);
    EnsureTransitionTables();
    // The expected state starts from 0, not from the generator's initial 1: the build seeds with 0
    // and then draws once for each of the 256 entries.
    uint32_t s = 0;
    for (int i = 0; i < 256; ++i) s = Lcg(s);
    EXPECT_EQ(NoiseRandom::State(), s) << "the build leaves the generator after 256 draws";
  }
  EnsureTransitionTables();
  const int first[8] = {38, 39, 246, 133, 151, 21, 173, 29};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(RandomByteTable[i], first[i]) << i;
  const uint8_t copy0 = RandomByteTable[0];
  // 77 is a marker. A rebuild would seed the generator again and the marker would be lost.
  NoiseRandom::Seed(77);
  EnsureTransitionTables();
  EXPECT_EQ(RandomByteTable[0], copy0);
  EXPECT_EQ(NoiseRandom::State(), 77u) << "a second demand rebuilds nothing";
}

TEST(TransitionTables, NoiseValuesAfterSeedOne) {
  NoiseRandom::Seed(1);
  // Seed 1 leads to the state 214013 + 2531011 = 2745024, and 2745024 >> 16 = 41.
  EXPECT_EQ(NoiseRandom::Next(), 41);
  EXPECT_EQ(NoiseRandom::Next(), 18467);
  EXPECT_EQ(NoiseRandom::Next(), 6334);
}

TEST(TransitionTables, CosTableAndSpiralMatrices) {
  BuildCosTable();
  // The table divides a full turn into 512 steps in 16.16 fixed point: index 128 is a quarter turn
  // and 256 a half turn.
  EXPECT_EQ(CosTable[0], 65536);
  EXPECT_EQ(CosTable[1], 65531);
  EXPECT_EQ(CosTable[128], 0);
  EXPECT_EQ(CosTable[256], -65536);
  EXPECT_EQ(CosTable[384], 0);
  for (const uint8_t* m : {SpiralMatrixIn, SpiralMatrixOut}) {
    // Sixteen different unsigned values with 15 as the largest can only be 0 to 15, once each, so
    // both matrices are permutations.
    std::set<int> values(m, m + 16);
    EXPECT_EQ(values.size(), 16u);
    EXPECT_EQ(*values.rbegin(), 15);
  }
  EXPECT_EQ(SpiralMatrixIn[0], 0);
  EXPECT_EQ(SpiralMatrixOut[5], 0);
}

struct MulDivRow {
  int32_t m, n, d, want;
};

TEST(TransitionTables, MulDivRoundsHalvesAwayFromZero) {
  const MulDivRow rows[] = {
      {1, 8388608, 16777216, 1},       // exactly one half
      {-1, 8388608, 16777216, -1},     // minus one half
      {1, 8388607, 16777216, 0},       // just under one half
      {3, -8388608, 16777216, -2},     // -1.5
      {5, 5, -2, -13},                 // -12.5 by a negative divisor
      {7, 1, 2, 4},                    // 3.5
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},  // the product needs 64 bits
      {1116, -320 * 804, 16777216, -17},
      {3, 5, 0, -1},                   // no divisor
      {INT32_MAX, 4, 2, -1},           // the quotient leaves the int range
      {INT32_MIN, 1, 1, INT32_MIN},
  };
  // A zero divisor and a quotient outside the int range both answer -1. The second row gets -1 as
  // a true result, so the value alone does not tell a caller that the call failed.
  for (const MulDivRow& r : rows) {
    EXPECT_EQ(MulDiv(r.m, r.n, r.d), r.want) << r.m << " * " << r.n << " / " << r.d;
  }
}

// ---- the invariants of every effect ----------------------------------------------------------

namespace {

struct Pictures {
  std::unique_ptr<CDIB32> src, dst;
};

// A 37 x 23 source with alpha and some key-coloured pixels, a 64 x 48 destination.
Pictures MakePictures(uint32_t seed) {
  // The same seed gives the same pictures, so a second call yields an untouched twin to compare
  // with.
  std::mt19937 rng(seed);
  Pictures p{MakePlane(37, 23), MakePlane(64, 48)};
  FillRandom(*p.src, rng);
  FillRandom(*p.dst, rng);
  p.src->SetColorKey(0x12, 0x34, 0x56);
  // The low 24 bits equal the key and the top byte is a half alpha, so keyed and alpha modes both
  // meet these pixels. Positions may repeat, so there are at most 40 of them.
  for (int i = 0; i < 40; ++i) Px(*p.src, int(rng() % 37), int(rng() % 23)) = 0x80123456u;
  *p.src->GetSurface()->GetAlphaFlagPtr() = true;
  return p;
}

int WholeBlitOf(CDIB32& dst, CDIB32& src, int x, int y, int mode) {
  switch (mode) {
    case 0: return dst.BltOpaque(&src, x, y);
    case 1: return dst.BltKeyed(&src, x, y);
    case 2: return dst.BltAlpha(&src, x, y);
    default: return dst.BltNatural(&src, x, y);
  }
}

// Test names may hold only letters, digits and underscores and must be unique. The index in front
// makes them unique, and spaces in the effect's name become underscores.
std::string EffectName(const testing::TestParamInfo<int>& info) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "E%02d_%s", info.param, TransitionName(info.param));
  std::string s = buf;
  std::replace(s.begin(), s.end(), ' ', '_');
  return s;
}

class EveryEffect : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(EveryEffect, FrameRules) {
  const int index = GetParam();
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    Pictures p = MakePictures(1000 + index);
    const std::vector<uint32_t> before = Pixels(*p.dst);
    // A phase of 0 or less is a valid call that answers 0 and leaves the destination alone.
    for (int phase : {0, -5}) {
      EXPECT_EQ(DrawTransition(index, p.dst.get(), p.src.get(), 5, 3, phase, mode), 0);
      EXPECT_EQ(Pixels(*p.dst), before) << "phase " << phase;
    }
    for (int phase : {256, 300}) {
      Pictures q = MakePictures(1000 + index);
      // From 256 on, both the pixels and the return value must be those of the plain blit of the
      // same mode.
      const int want = WholeBlitOf(*q.dst, *q.src, 5, 3, mode);
      EXPECT_EQ(DrawTransition(index, p.dst.get(), p.src.get(), 5, 3, phase, mode), want);
      EXPECT_EQ(Pixels(*p.dst), Pixels(*q.dst)) << "phase " << phase;
      // The finished picture has overwritten the destination, so a fresh pair is needed for the
      // next phase and for the checks below.
      p = MakePictures(1000 + index);
    }
    // Outside the table, or outside the modes: -1 and nothing drawn.
    for (int bad : {83, -1, INT_MAX, INT_MIN}) {
      EXPECT_EQ(DrawTransition(bad, p.dst.get(), p.src.get(), 5, 3, 128, mode), -1);
    }
    EXPECT_EQ(DrawTransition(index, p.dst.get(), p.src.get(), 5, 3, 128, mode + 4), -1);
    EXPECT_EQ(DrawTransition(index, p.dst.get(), p.src.get(), 5, 3, 128, -1 - mode), -1);
    EXPECT_EQ(DrawTransition(index, nullptr, p.src.get(), 5, 3, 128, mode), -1);
    EXPECT_EQ(DrawTransition(index, p.dst.get(), nullptr, 5, 3, 128, mode), -1);
    // One comparison covers the rejected calls above, because none of them may have touched the
    // fresh destination.
    EXPECT_EQ(Pixels(*p.dst), before);

    // Every step, the picture hanging over each edge in turn, answers 0 (the cross-fade has no
    // form for mode 3).
    const int want = index == 54 && mode == 3 ? -1 : 0;
    const int places[][2] = {{5, 3}, {-9, -7}, {40, 30}, {-30, 40}};
    for (int phase = 1; phase < 256; ++phase) {
      // Neighbouring phases use different places. On the 64 x 48 destination the 37 x 23 source
      // lies inside at (5, 3), and over the right and bottom edges at (40, 30), since 77 > 64 and
      // 53 > 48.
      const int* at = places[phase % 4];
      ASSERT_EQ(DrawTransition(index, p.dst.get(), p.src.get(), at[0], at[1], phase, mode), want)
          << "phase " << phase;
    }
    if (want == -1) {
      EXPECT_EQ(Pixels(*p.dst), before);
    }

    // A source without a surface measures 0 x 0 and draws nothing.
    auto empty = MakePlane(0, 0);
    const std::vector<uint32_t> now = Pixels(*p.dst);
    for (int phase : {1, 64, 128, 255}) {
      EXPECT_EQ(DrawTransition(index, p.dst.get(), empty.get(), 5, 3, phase, mode), want);
    }
    EXPECT_EQ(Pixels(*p.dst), now);
  }
}

INSTANTIATE_TEST_SUITE_P(Transitions, EveryEffect, testing::Range(0, kTransitionCount), EffectName);

TEST(TransitionDispatch, IndicesZeroAndOneDrawTheSame) {
  for (int mode = 0; mode < 4; ++mode) {
    for (int phase : {1, 100, 255}) {
      Pictures a = MakePictures(7), b = MakePictures(7);
      DrawTransition(0, a.dst.get(), a.src.get(), 4, 2, phase, mode);
      DrawTransition(1, b.dst.get(), b.src.get(), 4, 2, phase, mode);
      EXPECT_EQ(Pixels(*a.dst), Pixels(*b.dst));
    }
  }
  EXPECT_EQ(TransitionTable[0], TransitionTable[1]);
}

TEST(TransitionDispatch, ModesPickTheirBlit) {
  const BlitCall::Kind kinds[] = {BlitCall::kOpaque, BlitCall::kKeyed, BlitCall::kAlpha, BlitCall::kNatural};
  for (int mode = 0; mode < 4; ++mode) {
    // Effect 13 draws a single piece at 128, so the two draws leave exactly two calls: the piece,
    // then the whole blit.
    RecordingPlane dst, src(8, 4);
    DrawTransition(13, &dst, &src, 0, 0, 128, mode);
    DrawTransition(13, &dst, &src, 0, 0, 256, mode);
    ASSERT_EQ(dst.calls.size(), 2u);
    EXPECT_EQ(dst.calls[0].kind, kinds[mode]);
    EXPECT_FALSE(dst.calls[0].whole);
    EXPECT_EQ(dst.calls[1].kind, kinds[mode]);
    EXPECT_TRUE(dst.calls[1].whole);
  }
}

// The largest sides a surface may have: every effect's arithmetic stays in range (the sanitizer
// build checks the products) and only the destination is written.
TEST(TransitionDispatch, LongestSidesStayInRange) {
  for (const auto& size : {std::pair{platform::kMaxPictureSide, 3}, std::pair{3, platform::kMaxPictureSide}}) {
    auto src = MakePlane(size.first, size.second, nullptr, 0xFF336699u);
    auto dst = MakePlane(64, 48);
    for (int index = 0; index < kTransitionCount; ++index) {
      for (int phase : {1, 64, 128, 255}) {
        // Mode 0 is used because each effect has a form for it; in mode 3 the cross-fade would
        // answer -1.
        EXPECT_EQ(DrawTransition(index, dst.get(), src.get(), -100, -50, phase, 0), 0)
            << index << " at " << phase;
      }
    }
  }
}
