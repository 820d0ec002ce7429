#pragma once
#include <cstdint>

// cos(i * pi / 256) * 65536 truncated toward zero, for i = 0..511 (an angle in 512ths of a turn;
// index - 128, masked with 511, gives the sine). Filled by BuildCosTable on first demand.
extern int32_t CosTable[512];

// Fills CosTable once; later calls do nothing.
void BuildCosTable();
