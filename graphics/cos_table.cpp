/*
 * Computes the shared cosine table in floating point on the first call and reuses it afterwards.
 */
#include "graphics/cos_table.h"

#include <cmath>

int32_t CosTable[512];

void BuildCosTable() {
  static bool built = false;
  if (built) return;
  for (int i = 0; i < 512; ++i) {
    CosTable[i] = static_cast<int32_t>(std::cos(i * 3.14159265358979323846 / 256.0) * 65536.0);
  }
  built = true;
}
