#pragma once

namespace platform {

// Widest packed-integer instruction set the blitters may use on this processor.
enum class SimdLevel { kNone = 0, kSse2 = 1, kAvx2 = 2, kNeon = 3 };

// Detected once; never changes during the process.
SimdLevel CpuSimdLevel();

// Processor class of the classic rule: 1 no CPUID, 2 CPUID without MMX, 3 MMX without CMOV,
// 4 MMX and CMOV. Processors without CPUID but with 64-bit packed SIMD count as class 4.
int CpuClassification();

}  // namespace platform
