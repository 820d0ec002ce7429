// The row copies of our own, alone and inside the blits that use them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "blit_test_util.h"
#include "platform/row_copy.h"

namespace {

using platform::SimdLevel;

const char* LevelName(SimdLevel l) {
  switch (l) {
    case SimdLevel::kNone: return "Words";
    case SimdLevel::kSse2: return "Sse2";
    case SimdLevel::kAvx2: return "Avx2";
    default: return "Neon";
  }
}

}  // namespace

namespace platform {
// Short parameter text in the test listing.
void PrintTo(SimdLevel l, std::ostream* os) { *os << LevelName(l); }
}  // namespace platform

namespace {

class RowCopy : public ::testing::TestWithParam<SimdLevel> {
 protected:
  void SetUp() override {
    copy_ = platform::GetRowCopy(GetParam());
    reversed_ = platform::GetRowCopyReversed(GetParam());
    if (copy_ == nullptr) GTEST_SKIP() << LevelName(GetParam()) << " does not run here";
    ASSERT_NE(reversed_, nullptr);
  }
  platform::RowCopyFn copy_ = nullptr;
  platform::RowCopyReversedFn reversed_ = nullptr;
};

std::vector<uint8_t> Pattern(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  std::mt19937 rng(seed);
  for (uint8_t& b : v) b = static_cast<uint8_t>(rng());
  return v;
}

// Every length up to a few vectors and a few long rows, at every placement of both ends within
// a 32-byte line: the bytes before and after the destination stay as they were.
TEST_P(RowCopy, CopiesEveryLengthAtEveryAlignment) {
  std::vector<size_t> lengths(300);
  std::iota(lengths.begin(), lengths.end(), 0);
  for (size_t n : {511u, 512u, 513u, 2560u, 4096u + 13u}) lengths.push_back(n);
  const std::vector<uint8_t> src = Pattern(8192, 1);
  for (size_t n : lengths) {
    for (size_t so = 0; so < 32; so += (n > 300 ? 7 : 1)) {
      for (size_t dof = 0; dof < 32; dof += (n > 300 ? 5 : 3)) {
        std::vector<uint8_t> dst(n + 96, 0xA5);
        copy_(dst.data() + 32 + dof, src.data() + so, n);
        ASSERT_EQ(std::memcmp(dst.data() + 32 + dof, src.data() + so, n), 0) << n << " " << so << " " << dof;
        for (size_t i = 0; i < 32 + dof; ++i) ASSERT_EQ(dst[i], 0xA5) << "before, n " << n;
        for (size_t i = 32 + dof + n; i < dst.size(); ++i) ASSERT_EQ(dst[i], 0xA5) << "after, n " << n;
      }
    }
  }
}

// Source and destination in one buffer, shifted either way by less than the length: the result
// is that of a copy through a temporary.
TEST_P(RowCopy, OverlappingRangesCopyAsThroughATemporary) {
  const std::vector<uint8_t> start = Pattern(1024, 2);
  for (size_t n : {1u, 3u, 15u, 16u, 17u, 31u, 33u, 64u, 65u, 100u, 129u, 257u, 700u}) {
    for (int shift = -80; shift <= 80; ++shift) {
      std::vector<uint8_t> got = start, want = start;
      const size_t from = 160, to = static_cast<size_t>(std::ptrdiff_t{160} + shift);
      copy_(got.data() + to, got.data() + from, n);
      std::vector<uint8_t> tmp(want.begin() + from, want.begin() + from + n);
      std::copy(tmp.begin(), tmp.end(), want.begin() + to);
      ASSERT_EQ(got, want) << "n " << n << " shift " << shift;
    }
  }
}

TEST_P(RowCopy, ReversesPixels) {
  std::vector<uint32_t> src(700);
  std::iota(src.begin(), src.end(), 0x01000000u);
  for (size_t n = 0; n <= 700; n += (n < 40 ? 1 : 37)) {
    for (size_t off : {0u, 1u, 3u}) {
      std::vector<uint32_t> dst(n + 2, 0xDEADBEEFu);
      reversed_(dst.data() + 1, src.data() + off, n);
      for (size_t i = 0; i < n; ++i) ASSERT_EQ(dst[1 + i], src[off + n - 1 - i]) << n << " " << i;
      EXPECT_EQ(dst[0], 0xDEADBEEFu);
      EXPECT_EQ(dst[n + 1], 0xDEADBEEFu);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, RowCopy,
                         ::testing::Values(SimdLevel::kNone, SimdLevel::kSse2, SimdLevel::kAvx2),
                         [](const ::testing::TestParamInfo<SimdLevel>& i) { return LevelName(i.param); });

TEST(RowCopyChoice, TheFastestCopyRunsHere) {
#if defined(__x86_64__)
  EXPECT_NE(platform::GetRowCopy(SimdLevel::kSse2), nullptr);
#endif
  EXPECT_NE(platform::GetRowCopy(SimdLevel::kNone), nullptr);
  uint32_t a[5] = {1, 2, 3, 4, 5}, b[5] = {};
  platform::CopyPixels(b, a, 5);
  EXPECT_EQ(std::memcmp(a, b, sizeof(a)), 0);
  platform::RowCopyReversed(b, a, 5);
  EXPECT_EQ(b[0], 5u);
  EXPECT_EQ(b[4], 1u);
}

// ---- in the blits -------------------------------------------------------------------------------

// Wide opaque pieces (past the mirror's 256-pixel chunk), clipped on both sides, mirrored or not,
// from another surface: the same pixels as the plain blit of a flipped copy.
TEST(RowCopyBlits, WideMirroredAndClippedOpaquePiecesMatchTheFlippedSource) {
  std::mt19937 rng(5);
  for (const BlitKernels* k : AllKernels()) {
    for (int w : {5, 9, 255, 256, 257, 300, 640}) {
      auto src = MakePlane(w, 3, k);
      auto flipped = MakePlane(w, 3, k);
      FillRandom(*src, rng);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < w; ++x) Px(*flipped, w - 1 - x, y) = Px(*src, x, y);
      for (const Rect& clip : {Rect{0, 0, 700, 3}, Rect{3, 0, 650, 2}, Rect{17, 1, 333, 3}}) {
        auto a = MakePlane(700, 3, k, 0x11111111u);
        auto b = MakePlane(700, 3, k, 0x11111111u);
        a->GetSurface()->BltOpaqueMirror(src.get(), 2, 0, nullptr, nullptr, &clip);
        b->GetSurface()->BltOpaque(flipped.get(), 2, 0, nullptr, nullptr, &clip);
        ASSERT_EQ(Pixels(*a), Pixels(*b)) << k->name << " w " << w << " clip " << clip.left;
        // The plain copy itself: the clipped part of the source, row by row.
        auto c = MakePlane(700, 3, k, 0x11111111u);
        c->GetSurface()->BltOpaque(src.get(), 2, 0, nullptr, nullptr, &clip);
        for (int y = clip.top; y < clip.bottom; ++y)
          for (int x = 0; x < 700; ++x) {
            const bool in = x >= std::max(2, static_cast<int>(clip.left)) && x < std::min(2 + w, static_cast<int>(clip.right));
            ASSERT_EQ(Px(*c, x, y), in ? Px(*src, x - 2, y) : 0x11111111u) << k->name << " w " << w;
          }
      }
    }
  }
}

// A surface blitted onto itself a few pixels to the side: each row moves as a whole.
TEST(RowCopyBlits, OpaqueBlitOntoItselfMovesEachRow) {
  std::mt19937 rng(6);
  for (const BlitKernels* k : AllKernels()) {
    for (int dx : {-9, -1, 1, 3, 40}) {
      auto p = MakePlane(300, 2, k);
      FillRandom(*p, rng);
      const std::vector<uint32_t> before = Pixels(*p);
      p->GetSurface()->BltOpaque(p.get(), dx, 0);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 300; ++x) {
          const int sx = x - dx;
          const uint32_t want = sx >= 0 && sx < 300 ? before[static_cast<size_t>(y) * 300 + sx]
                                                    : before[static_cast<size_t>(y) * 300 + x];
          ASSERT_EQ(Px(*p, x, y), want) << k->name << " dx " << dx << " x " << x;
        }
    }
  }
}

// Mirrored onto itself: the row is reversed through the buffer, as a copy of the original.
TEST(RowCopyBlits, MirroredOpaqueBlitOntoItselfReversesTheOriginalRow) {
  std::mt19937 rng(7);
  for (const BlitKernels* k : AllKernels()) {
    auto p = MakePlane(200, 2, k);
    FillRandom(*p, rng);
    const std::vector<uint32_t> before = Pixels(*p);
    p->GetSurface()->BltOpaqueMirror(p.get(), 0, 0);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 200; ++x)
        ASSERT_EQ(Px(*p, x, y), before[static_cast<size_t>(y) * 200 + 199 - x]) << k->name << " x " << x;
  }
}

}  // namespace
