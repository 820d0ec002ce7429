// The transition dispatcher, the shared tables and the strip and edge-smear wipes.
#include "graphics/transition.h"

#include <cstdlib>

#include "graphics/cos_table.h"
#include "graphics/transition_frame.h"

using transition::Frame;
using transition::Fx;

// ---- shared tables --------------------------------------------------------------------------

namespace {
// Shared by every caller of NoiseRandom, so draws made by one effect shift the sequence the next
// one sees.
uint32_t g_noise_state = 1;
bool g_random_bytes_built = false;
}  // namespace

void NoiseRandom::Seed(uint32_t s) { g_noise_state = s; }

// Advances the state modulo 2^32, where unsigned wraparound is intended, and hands out bits 16 to
// 30. From state 1 the new state is 2745024 and the value is 41.
int NoiseRandom::Next() {
  g_noise_state = g_noise_state * 214013u + 2531011u;
  return static_cast<int>((g_noise_state >> 16) & 0x7FFFu);
}

uint32_t NoiseRandom::State() { return g_noise_state; }

uint8_t RandomByteTable[256];

bool RandomByteTableBuilt() { return g_random_bytes_built; }

// Call this before reading RandomByteTable, which holds zeros until then. The first build seeds
// the shared generator with 0 and draws 256 times, so it discards whatever state a caller had set.
// The flag keeps later calls from doing that again in the middle of a sequence.
void EnsureTransitionTables() {
  BuildCosTable();
  if (g_random_bytes_built) return;
  NoiseRandom::Seed(0);
  for (int i = 0; i < 256; ++i) RandomByteTable[i] = static_cast<uint8_t>(NoiseRandom::Next() & 0xFF);
  g_random_bytes_built = true;
}

// Both tables are stored row by row and hold each value from 0 to 15 once. They are not
// complements of each other: In starts at index 0 and ends at index 9, while Out starts at index 5
// and ends at index 12.
const uint8_t SpiralMatrixIn[16] = {0, 1, 2, 3, 11, 12, 13, 4, 10, 15, 14, 5, 9, 8, 7, 6};
const uint8_t SpiralMatrixOut[16] = {6, 7, 8, 9, 5, 0, 1, 10, 4, 3, 2, 11, 15, 14, 13, 12};

int32_t MulDiv(int32_t m, int32_t n, int32_t d) {
  if (d == 0) return -1;
  const int64_t num = static_cast<int64_t>(m) * n;
  // The sign is set aside and the division done on magnitudes, so that adding half the divisor
  // rounds halves away from zero on both sides: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 * 1 / 2
  // gives -3.
  const bool negative = (num < 0) != (d < 0);
  const uint64_t an = num < 0 ? static_cast<uint64_t>(-num) : static_cast<uint64_t>(num);
  // Widened before the negation, because the lowest int32 value has no positive counterpart in 32
  // bits.
  const uint64_t ad = d < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(d)) : static_cast<uint64_t>(d);
  const uint64_t q = (an + ad / 2) / ad;
  if (negative) {
    // The negative side reaches one further than the positive, so a magnitude of exactly 2^31
    // still fits. A result of -1 can be a true quotient as well as the error answer.
    if (q > 0x80000000ull) return -1;
    return static_cast<int32_t>(-static_cast<int64_t>(q));
  }
  if (q > 0x7FFFFFFFull) return -1;
  return static_cast<int32_t>(q);
}

// ---- strip and edge-smear wipes -------------------------------------------------------------

namespace {

// The frame of the shared routines; false when the caller answers *result at once.
bool Open(CPlaneBase* src, CPlaneBase* dst, int x, int y, int phase, int mode, int* result, Fx* f) {
  // The mode and the planes are tested before the phase, so bad arguments answer -1 even at a
  // phase that draws nothing. *f is filled only when the function returns true.
  if (dst == nullptr || src == nullptr || !transition::ValidMode(mode)) {
    *result = -1;
    return false;
  }
  if (phase <= 0) {
    *result = 0;
    return false;
  }
  if (phase >= 256) {
    *result = transition::WholeBlit(dst, src, x, y, mode);
    return false;
  }
  int w = 0, h = 0;
  // Negative sizes become 0 below, which leaves the callers with empty pieces that Put and Stretch
  // drop.
  src->GetSize(&w, &h);
  *f = Fx{dst, src, x, y, phase, mode, w < 0 ? 0 : w, h < 0 ? 0 : h};
  *result = 0;
  return true;
}

// One axis of a strip wipe: calls piece(lo, hi) for the open part of every strip.
template <class Piece>
void Strips(int extent, int phase, bool fromStart, int stripSize, Piece piece) {
  // Rounds up, with at times one strip too many. That strip falls outside the extent, and the
  // clipping below leaves it empty or inverted, which Put ignores.
  const int n = (extent + stripSize + 1) / stripSize;
  // Steps elapsed out of stripSize + n, enough for the last strip to open fully after its delayed
  // start. With extent 640 and strips of 16, n is 41; phase 128 gives e = 128 * 57 / 256 = 28, so
  // strips 0 to 12 are fully open, strip 13 shows 15 columns and strip 27 shows 1.
  const int e = (phase * (stripSize + n)) / 256;
  for (int k = 0; k < n && k < e; ++k) {
    const int hk = transition::Min(stripSize, e - k);
    int lo, hi;
    if (fromStart) {
      lo = k * stripSize;
      hi = lo + hk;
    } else {
      // Counting from the far edge, each strip also grows away from that edge, so lo moves while
      // hi stays.
      hi = extent - k * stripSize;
      lo = hi - hk;
    }
    if (hi > extent) hi = extent;
    if (lo < 0) lo = 0;
    piece(lo, hi);
  }
}

}  // namespace

// Takes the source first, while the table's functions take the destination first; StripH below
// swaps them. The strip size is checked here because Strips divides by it.
int StripWipeH(CPlaneBase* src, CPlaneBase* dst, int x, int y, int phase, bool fromLeft, int mode,
               int stripSize) {
  if (stripSize <= 0) return -1;
  int result = 0;
  Fx f{};
  if (!Open(src, dst, x, y, phase, mode, &result, &f)) return result;
  // Each open range is drawn at its own place over the full height, so the picture itself does not
  // slide.
  Strips(f.w, phase, fromLeft, stripSize, [&](int l, int r) { f.Put(x + l, y, l, 0, r, f.h); });
  return 0;
}

int StripWipeV(CPlaneBase* src, CPlaneBase* dst, int x, int y, int phase, bool fromTop, int mode,
               int stripSize) {
  if (stripSize <= 0) return -1;
  int result = 0;
  Fx f{};
  if (!Open(src, dst, x, y, phase, mode, &result, &f)) return result;
  Strips(f.h, phase, fromTop, stripSize, [&](int t, int b) { f.Put(x, y + t, 0, t, f.w, b); });
  return 0;
}

// With a source 640 wide, phase 64 gives e = 160. From the right, columns 480 to 639 appear in
// place and column 479 is stretched from the destination's column 0 up to x + 480. From the left,
// columns 0 to 159 appear and column 160 is stretched from x + 160 to the destination's right
// edge.
int EdgeSmearWipeH(CPlaneBase* src, CPlaneBase* dst, int x, int y, int phase, bool fromRight, int mode) {
  int result = 0;
  Fx f{};
  if (!Open(src, dst, x, y, phase, mode, &result, &f)) return result;
  int dw = 0, dh = 0;
  dst->GetSize(&dw, &dh);
  const int sw = f.w, sh = f.h;
  const int e = (sw * phase) / 256;
  if (fromRight) {
    if (e > 0) f.Put(x + sw - e, y, sw - e, 0, sw, sh);
    // Starts at destination column 0, not at x, so the smear also covers what lies left of the
    // picture. If x + sw - e is 0 or less, Stretch draws nothing.
    f.Stretch(0, y, transition::Max(0, sw - e - 1), 0, sw - e, sh, x + sw - e, sh);
  } else {
    f.Put(x, y, 0, 0, e, sh);
    f.Stretch(x + e, y, e, 0, transition::Min(e + 1, sw), sh, dw - e - x, sh);
  }
  return 0;
}

// The same scheme turned to rows: with a height of 480 and phase 128, e is 240, and from the
// bottom row 239 is stretched over everything from the destination's top down to y + 240.
int EdgeSmearWipeV(CPlaneBase* src, CPlaneBase* dst, int x, int y, int phase, bool fromBottom, int mode) {
  int result = 0;
  Fx f{};
  if (!Open(src, dst, x, y, phase, mode, &result, &f)) return result;
  int dw = 0, dh = 0;
  dst->GetSize(&dw, &dh);
  const int sw = f.w, sh = f.h;
  const int e = (sh * phase) / 256;
  if (fromBottom) {
    if (e > 0) f.Put(x, y + sh - e, 0, sh - e, sw, sh);
    f.Stretch(x, 0, 0, transition::Max(0, sh - e - 1), sw, sh - e, sw, y + sh - e);
  } else {
    f.Put(x, y, 0, 0, sw, e);
    // The height reaches the destination's bottom edge whatever the source's height is; a start
    // beyond that edge gives a size of 0 or less, which is dropped.
    f.Stretch(x, y + e, 0, e, sw, transition::Min(e + 1, sh), sw, dh - e - y);
  }
  return 0;
}

// ---- the table ------------------------------------------------------------------------------

namespace {

// These adapters fix direction and strip size at compile time, so that each variant is a plain
// function with the TransitionFn signature, and they put the two planes into the order the wipes
// expect.
template <bool kFromStart, int kStrip>
int StripH(CPlaneBase* dst, CPlaneBase* src, int x, int y, int phase, int mode) {
  return StripWipeH(src, dst, x, y, phase, kFromStart, mode, kStrip);
}
template <bool kFromStart, int kStrip>
int StripV(CPlaneBase* dst, CPlaneBase* src, int x, int y, int phase, int mode) {
  return StripWipeV(src, dst, x, y, phase, kFromStart, mode, kStrip);
}
template <bool kFromFar>
int SmearH(CPlaneBase* dst, CPlaneBase* src, int x, int y, int phase, int mode) {
  return EdgeSmearWipeH(src, dst, x, y, phase, kFromFar, mode);
}
template <bool kFromFar>
int SmearV(CPlaneBase* dst, CPlaneBase* src, int x, int y, int phase, int mode) {
  return EdgeSmearWipeV(src, dst, x, y, phase, kFromFar, mode);
}

using namespace transition;

// Runs parallel to TransitionTable: a change in one needs the same change at the same index in the
// other. Too few entries still compile and leave null pointers at the end.
const char* const kNames[kTransitionCount] = {
    "MirrorH", "MirrorH", "MirrorV", "BulgeH", "BulgeV", "ShakeRows", "NoiseSettle", "Dissolve",
    "DissolveDown", "DissolveUp", "DissolveRight", "DissolveLeft", "SquareCentre", "SquareTopLeft",
    "SquareTopRight", "SquareBottomLeft", "SquareBottomRight", "InterlaceWipe", "InterlaceWipeV",
    "InterlaceWipe2", "InterlaceWipe2V", "DissolveRadial", "TornWipeDown", "TornWipeUp", "WaveWide",
    "WaveWideShifted", "WaveNarrow", "WaveNarrowShifted", "DiscTop", "DiscBottom", "DiscLeft",
    "DiscRight", "DiscCentre", "GridSquares4", "GridSquares8", "GridSquares16", "BlindsV8",
    "BlindsV8Reverse", "BlindsV16", "BlindsV16Reverse", "BlindsH8", "BlindsH8Reverse", "BlindsH16",
    "BlindsH16Reverse", "BlindsDiagonal8", "BlindsDiagonal16", "SpiralDitherIn1", "SpiralDitherOut1",
    "SpiralDitherIn2", "SpiralDitherOut2", "SpiralDitherIn4", "SpiralDitherOut4", "SpiralDitherIn8",
    "SpiralDitherOut8", "CrossFade", "ScatterIn", "BurstIn", "BurstInFine", "BurstSwing", "SwirlIn",
    "ZoomScatter", "RotateBlocks2", "RotateBlocks4", "RotateBlocks8", "RotateBurst", "RiseCells8",
    "RiseCells16", "JitterSettle", "JitterRise", "MosaicFade", "NegativeFlash", "StripWipeH 16 left",
    "StripWipeH 16 right", "StripWipeH 8 left", "StripWipeH 8 right", "StripWipeV 16 top",
    "StripWipeV 16 bottom", "StripWipeV 8 top", "StripWipeV 8 bottom", "EdgeSmearWipeH right",
    "EdgeSmearWipeH left", "EdgeSmearWipeV bottom", "EdgeSmearWipeV top",
};

}  // namespace

// The position is the public effect number, so reordering changes what callers get. Frame supplies
// the argument and phase checks for its bodies; the strips and smears get them from Open, and
// CrossFade stands here directly because it has the full signature itself.
const TransitionFn TransitionTable[kTransitionCount] = {
    Frame<MirrorH>, Frame<MirrorH>, Frame<MirrorV>, Frame<BulgeH>, Frame<BulgeV>, Frame<ShakeRows>,
    Frame<NoiseSettle>, Frame<Dissolve>, Frame<DissolveDown>, Frame<DissolveUp>,
    Frame<DissolveRight>, Frame<DissolveLeft>, Frame<SquareCentre>, Frame<SquareTopLeft>,
    Frame<SquareTopRight>, Frame<SquareBottomLeft>, Frame<SquareBottomRight>, Frame<InterlaceWipe>,
    Frame<InterlaceWipeV>, Frame<InterlaceWipe2>, Frame<InterlaceWipe2V>, Frame<DissolveRadial>,
    Frame<TornWipeDown>, Frame<TornWipeUp>, Frame<WaveWide>, Frame<WaveWideShifted>,
    Frame<WaveNarrow>, Frame<WaveNarrowShifted>,
    // 28-54
    Frame<DiscTop>, Frame<DiscBottom>, Frame<DiscLeft>, Frame<DiscRight>, Frame<DiscCentre>,
    Frame<GridSquares4>, Frame<GridSquares8>, Frame<GridSquares16>, Frame<BlindsV8>,
    Frame<BlindsV8Reverse>, Frame<BlindsV16>, Frame<BlindsV16Reverse>, Frame<BlindsH8>,
    Frame<BlindsH8Reverse>, Frame<BlindsH16>, Frame<BlindsH16Reverse>, Frame<BlindsDiagonal8>,
    Frame<BlindsDiagonal16>, Frame<SpiralDitherIn1>, Frame<SpiralDitherOut1>,
    Frame<SpiralDitherIn2>, Frame<SpiralDitherOut2>, Frame<SpiralDitherIn4>,
    Frame<SpiralDitherOut4>, Frame<SpiralDitherIn8>, Frame<SpiralDitherOut8>, CrossFade,
    // 55-70
    Frame<ScatterIn>, Frame<BurstIn>, Frame<BurstInFine>, Frame<BurstSwing>, Frame<SwirlIn>,
    Frame<ZoomScatter>, Frame<RotateBlocks2>, Frame<RotateBlocks4>, Frame<RotateBlocks8>,
    Frame<RotateBurst>, Frame<RiseCells8>, Frame<RiseCells16>, Frame<JitterSettle>,
    Frame<JitterRise>, Frame<MosaicFade>, Frame<NegativeFlash>,
    // 71-82
    StripH<true, 16>, StripH<false, 16>, StripH<true, 8>, StripH<false, 8>, StripV<true, 16>,
    StripV<false, 16>, StripV<true, 8>, StripV<false, 8>, SmearH<true>, SmearH<false>,
    SmearV<true>, SmearV<false>,
};

const char* TransitionName(int index) {
  return index >= 0 && index < kTransitionCount ? kNames[index] : nullptr;
}

int DrawTransition(int index, CPlaneBase* dst, CPlaneBase* src, int x, int y, int phase, int mode) {
  // The index must be tested before the table is read. Phase is passed on unchecked, since the
  // entries deal with its limits.
  if (index < 0 || index >= kTransitionCount || !transition::ValidMode(mode)) return -1;
  if (dst == nullptr || src == nullptr) return -1;
  return TransitionTable[index](dst, src, x, y, phase, mode);
}
