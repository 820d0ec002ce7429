#pragma once
// The numbered screen transitions: each draws, on top of the destination, the part or the distorted
// form of the source that the effect shows at a phase from 1 to 255 (0 or less: nothing, 256 or
// more: the whole source). Mode picks the blit of every piece: 0 BltOpaque, 1 BltKeyed,
// 2 BltAlpha, 3 BltNatural.
#include <cstdint>

class CPlaneBase;

using TransitionFn = int (*)(CPlaneBase* dst, CPlaneBase* src, int x, int y, int phase, int mode);

constexpr int kTransitionCount = 83;

// Entries 0 and 1 are the same effect.
extern const TransitionFn TransitionTable[kTransitionCount];

// Calls TransitionTable[index]. An index outside 0-82, a mode outside 0-3 or a missing plane
// answers -1 and draws nothing.
int DrawTransition(int index, CPlaneBase* dst, CPlaneBase* src, int x, int y, int phase, int mode);

// The effects' name by index ("MirrorH", ...); null outside 0-82.
const char* TransitionName(int index);

// The shared noise generator of the dissolving effects: the classic 214013 / 2531011 recurrence,
// state 1 at process start.
class NoiseRandom {
 public:
  static void Seed(uint32_t s);
  // A value 0 to 32767.
  static int Next();
  static uint32_t State();
};

// 256 fixed bytes: NoiseRandom seeded with 0, then the low byte of 256 draws. Built by
// EnsureTransitionTables.
extern uint8_t RandomByteTable[256];
bool RandomByteTableBuilt();

// Builds CosTable and RandomByteTable on first demand; later calls do nothing.
void EnsureTransitionTables();

// 4 x 4 thresholds 0-15, rows from the top: clockwise from the top-left corner inward, and from the
// centre outward.
extern const uint8_t SpiralMatrixIn[16];
extern const uint8_t SpiralMatrixOut[16];

// m * n / d in 64 bits, rounded to the nearest integer with halves away from zero; -1 when d is 0
// or the quotient leaves the int32 range.
int32_t MulDiv(int32_t m, int32_t n, int32_t d);

// Strips of stripSize columns (rows for V), counted from the left (top) edge when the flag is set,
// else from the right (bottom), each opening over stripSize steps, one step after the previous.
// A strip size of 0 or less answers -1.
int StripWipeH(CPlaneBase* src, CPlaneBase* dst, int x, int y, int phase, bool fromLeft, int mode,
               int stripSize);
int StripWipeV(CPlaneBase* src, CPlaneBase* dst, int x, int y, int phase, bool fromTop, int mode,
               int stripSize);

// Reveals the source from one side; the source column (row) next to the revealed part is smeared
// up to the destination's edge.
int EdgeSmearWipeH(CPlaneBase* src, CPlaneBase* dst, int x, int y, int phase, bool fromRight, int mode);
int EdgeSmearWipeV(CPlaneBase* src, CPlaneBase* dst, int x, int y, int phase, bool fromBottom, int mode);
