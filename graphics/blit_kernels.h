#pragma once
#include <cstdint>

// Row kernels of the blit family and of the colour filters. A kernel set implements one result set
// (the plain-integer results of classes 1-2, or the packed-integer results of classes 3-4) with one
// instruction set; every fast set must give exactly the results of the scalar set of its result set.

enum BlitOp : int {
  kOpKeyed,
  kOpOpaque,
  kOpHalfKeyed,
  kOpHalfOpaque,
  kOpRateKeyed,
  kOpRateOpaque,
  kOpAddKeyed,
  kOpAddOpaque,
  kOpSubKeyed,
  kOpSubOpaque,
  kOpKeyedRGB,
  kOpOpaqueRGB,
  kOpAlphaRate,
  kOpAlpha,
  kOpKeyedKeepAlpha,
  kOpOpaqueKeepAlpha,
  kBlitOpCount
};

enum class ResultSet : int { kP5 = 0, kPmmx = 1 };

struct BlitParams {
  uint32_t key = 0;       // source colour key (keyed operations)
  uint32_t dst_rate = 0;  // destination rate (rate and alpha-rate operations)
  uint32_t src_rate = 0;  // source rate
};

// Writes n destination pixels from n source pixels, both read left to right.
using BlitRowFn = void (*)(uint32_t* dst, const uint32_t* src, int n, const BlitParams& p);
// Changes n pixels in place with one 32-bit value (colour or brightness).
using PixelRowFn = void (*)(uint32_t* p, int n, uint32_t value);

struct BlitKernels {
  const char* name;
  ResultSet results;
  BlitRowFn row[kBlitOpCount];
  PixelRowFn add_color;
  PixelRowFn sub_color;
  PixelRowFn scale_brightness;  // value 0..256; alpha byte becomes 0
};

enum class BlitImpl : int { kP5Scalar, kPmmxScalar, kPmmxSse2, kPmmxAvx2 };

// Null when the implementation cannot run on this processor or build.
const BlitKernels* GetBlitKernels(BlitImpl impl);
// Fastest kernel set of the packed-integer results on this processor, chosen once.
const BlitKernels* BestPmmxKernels();

// Internal accessors of the individual translation units.
const BlitKernels* ScalarBlitKernels(ResultSet results);
const BlitKernels* Sse2BlitKernels();
const BlitKernels* Avx2BlitKernels();
