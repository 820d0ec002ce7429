// Scalar kernel sets: one pixel per step, straight from the per-pixel rules.
#include <cstring>

#include "graphics/blit_kernels.h"
#include "graphics/blit_pixel.h"
#include "platform/cpu.h"

namespace {

template <bool kPmmx, int kOp>
void Row(uint32_t* dst, const uint32_t* src, int n, const BlitParams& p) {
  if (kOp == kOpOpaque) {
    std::memmove(dst, src, static_cast<size_t>(n) * 4u);
    return;
  }
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i];
    const uint32_t out = blitpx::Apply<kPmmx, kOp>(s, d, p.dst_rate, p.src_rate);
    dst[i] = blitpx::Skipped<kOp>(s, p.key) ? d : out;
  }
}

template <bool kPmmx>
void AddColorRow(uint32_t* p, int n, uint32_t c) {
  for (int i = 0; i < n; ++i) p[i] = blitpx::AddColor<kPmmx>(p[i], c);
}

template <bool kPmmx>
void SubColorRow(uint32_t* p, int n, uint32_t c) {
  for (int i = 0; i < n; ++i) p[i] = blitpx::SubColor<kPmmx>(p[i], c);
}

void BrightnessRow(uint32_t* p, int n, uint32_t v) {
  for (int i = 0; i < n; ++i) p[i] = blitpx::Brightness(p[i], v);
}

template <bool kPmmx>
constexpr BlitKernels MakeScalar(const char* name) {
  return BlitKernels{
      name,
      kPmmx ? ResultSet::kPmmx : ResultSet::kP5,
      {Row<kPmmx, 0>, Row<kPmmx, 1>, Row<kPmmx, 2>, Row<kPmmx, 3>, Row<kPmmx, 4>, Row<kPmmx, 5>,
       Row<kPmmx, 6>, Row<kPmmx, 7>, Row<kPmmx, 8>, Row<kPmmx, 9>, Row<kPmmx, 10>, Row<kPmmx, 11>,
       Row<kPmmx, 12>, Row<kPmmx, 13>, Row<kPmmx, 14>, Row<kPmmx, 15>},
      AddColorRow<kPmmx>,
      SubColorRow<kPmmx>,
      BrightnessRow,
  };
}

const BlitKernels kP5Scalar = MakeScalar<false>("P5Scalar");
const BlitKernels kPmmxScalar = MakeScalar<true>("PmmxScalar");

}  // namespace

const BlitKernels* ScalarBlitKernels(ResultSet results) {
  return results == ResultSet::kP5 ? &kP5Scalar : &kPmmxScalar;
}

const BlitKernels* GetBlitKernels(BlitImpl impl) {
  switch (impl) {
    case BlitImpl::kP5Scalar: return &kP5Scalar;
    case BlitImpl::kPmmxScalar: return &kPmmxScalar;
    case BlitImpl::kPmmxSse2:
      return platform::CpuSimdLevel() >= platform::SimdLevel::kSse2 &&
                     platform::CpuSimdLevel() != platform::SimdLevel::kNeon
                 ? Sse2BlitKernels()
                 : nullptr;
    case BlitImpl::kPmmxAvx2:
      return platform::CpuSimdLevel() == platform::SimdLevel::kAvx2 ? Avx2BlitKernels() : nullptr;
  }
  return nullptr;
}

const BlitKernels* BestPmmxKernels() {
  static const BlitKernels* best = [] {
    if (const BlitKernels* k = GetBlitKernels(BlitImpl::kPmmxAvx2)) return k;
    if (const BlitKernels* k = GetBlitKernels(BlitImpl::kPmmxSse2)) return k;
    return &kPmmxScalar;
  }();
  return best;
}
