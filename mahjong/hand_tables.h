// Hand analysis read from per-suit tables. The greedy decompositions of the shanten estimate and of
// the complete-hand test never let a set, a pair or a partial set cross a suit, so what they make
// of a suit depends on that suit's nine counts alone: a table holds it for every count vector of
// up to 14 tiles (built once, on first use), the honours are counted directly, and the steps that
// combine the suits stay as they are. The results are those of the reference algorithms bit for
// bit; counts outside 0..4 and suits of more tiles take the reference path.
#pragma once

#include <cstdint>

namespace handtable {

int CalcShanten(const int c[34]);
bool IsAgariCounts(const int c[34]);
bool IsTenpaiCounts(const int c[34], const int full[34]);
bool WaitsCounts(const int c[34], uint8_t out[34]);

// Builds the tables now rather than on first use.
void Prepare();

}  // namespace handtable

// The prescribed algorithms, kept as the reference the tables are tested against.
namespace handref {

int CalcShanten(const int c[34]);
bool IsAgariCounts(const int c[34]);
bool IsTenpaiCounts(const int c[34], const int full[34]);
bool WaitsCounts(const int c[34], uint8_t out[34]);
// Some kind held twice or more as the pair, the rest split greedily into sets.
bool StandardForm(const int c[34]);

}  // namespace handref
