#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/cpu.h"

// Row copies of our own: vector loads and stores with a scalar tail, so that the time of a copy does
// not depend on where the buffers lie (the C library's copy switches to string instructions whose
// speed, on some processors, falls by an order of magnitude for some relative placements).
namespace platform {

// Copies bytes as memmove does: the two ranges may overlap.
using RowCopyFn = void (*)(void* dst, const void* src, size_t bytes);
// dst[i] = src[n - 1 - i] for i < n; the two ranges must not overlap.
using RowCopyReversedFn = void (*)(uint32_t* dst, const uint32_t* src, size_t n);

// The copies of one instruction set (kNone: 64-bit words); null when it cannot run here.
RowCopyFn GetRowCopy(SimdLevel level);
RowCopyReversedFn GetRowCopyReversed(SimdLevel level);

// Each may only be called when the processor has its instruction set.
void RowCopyWords(void* dst, const void* src, size_t bytes);
void RowCopySse2(void* dst, const void* src, size_t bytes);
void RowCopyAvx2(void* dst, const void* src, size_t bytes);

// The fastest copies of this processor, chosen once.
void RowCopy(void* dst, const void* src, size_t bytes);
void RowCopyReversed(uint32_t* dst, const uint32_t* src, size_t n);

// n 32-bit pixels (none when n <= 0). The header declares functions only, so that files built for
// a wider instruction set may include it.
void CopyPixels(uint32_t* dst, const uint32_t* src, int n);

}  // namespace platform
