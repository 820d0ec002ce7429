/*
 * Reports the widest SIMD set and a processor class, decided by the build target and, where that
 * is not enough, by processor tests run once.
 */
#include "platform/cpu.h"

namespace platform {

SimdLevel CpuSimdLevel() {
#if defined(__x86_64__) || defined(__i386__)
  static const SimdLevel level = [] {
    __builtin_cpu_init();
    // AVX2 is tested first because processors that have it also have SSE2, and the wider set must
    // win.
    if (__builtin_cpu_supports("avx2")) return SimdLevel::kAvx2;
    if (__builtin_cpu_supports("sse2")) return SimdLevel::kSse2;
    return SimdLevel::kNone;
  }();
  return level;
#elif defined(__aarch64__) || defined(__ARM_NEON)
  return SimdLevel::kNeon;
#else
  return SimdLevel::kNone;
#endif
}

int CpuClassification() {
#if defined(__x86_64__)
  // CPUID, MMX and CMOV are part of every x86-64 processor.
  return 4;
#elif defined(__i386__)
  static const int cls = [] {
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("mmx")) return 2;
    return __builtin_cpu_supports("cmov") ? 4 : 3;
  }();
  return cls;
#elif defined(__aarch64__) || defined(__ARM_NEON)
  return 4;
#else
  return 1;
#endif
}

}  // namespace platform
