#pragma once
// The frame every transition effect shares, and the piece drawing of the effects.
#include <cstdint>

#include "graphics/geometry.h"
#include "graphics/plane_base.h"
#include "graphics/transition.h"

namespace transition {

// The whole source at (x, y) with the mode's blit.
inline int WholeBlit(CPlaneBase* dst, CPlaneBase* src, int x, int y, int mode) {
  switch (mode) {
    case 0: return dst->BltOpaque(src, x, y, nullptr, nullptr, nullptr);
    case 1: return dst->BltKeyed(src, x, y, nullptr, nullptr, nullptr);
    case 2: return dst->BltAlpha(src, x, y, nullptr, nullptr, nullptr);
    default: return dst->BltNatural(src, x, y, nullptr, nullptr, nullptr);
  }
}

// One drawing call of an effect: p is 1-255, w and h the source's size.
struct Fx {
  CPlaneBase* dst;
  CPlaneBase* src;
  int x, y, p, mode, w, h;

  // The source piece (l, t, r, b) with its top-left corner at (dx, dy); empty or inverted pieces
  // draw nothing.
  void Put(int dx, int dy, int l, int t, int r, int b) const {
    if (r <= l || b <= t) return;
    const Rect rc{l, t, r, b};
    switch (mode) {
      case 0: dst->BltOpaque(src, dx, dy, &rc, nullptr, nullptr); break;
      case 1: dst->BltKeyed(src, dx, dy, &rc, nullptr, nullptr); break;
      case 2: dst->BltAlpha(src, dx, dy, &rc, nullptr, nullptr); break;
      default: dst->BltNatural(src, dx, dy, &rc, nullptr, nullptr); break;
    }
  }
  // The piece in its own place.
  void Place(int l, int t, int r, int b) const { Put(x + l, y + t, l, t, r, b); }
  // The piece stretched to cx x cy; a size of 0 or less draws nothing.
  void Stretch(int dx, int dy, int l, int t, int r, int b, int cx, int cy) const {
    if (r <= l || b <= t || cx <= 0 || cy <= 0) return;
    const Rect rc{l, t, r, b};
    const Size sz{cx, cy};
    switch (mode) {
      case 0: dst->BltOpaque(src, dx, dy, &rc, &sz, nullptr); break;
      case 1: dst->BltKeyed(src, dx, dy, &rc, &sz, nullptr); break;
      case 2: dst->BltAlpha(src, dx, dy, &rc, &sz, nullptr); break;
      default: dst->BltNatural(src, dx, dy, &rc, &sz, nullptr); break;
    }
  }
};

inline bool ValidMode(int mode) { return mode >= 0 && mode <= 3; }

// The shared frame around an effect's body: a bad mode or a missing plane answers -1, phase 0 or
// less draws nothing, 256 or more draws the whole source.
template <void (*Body)(const Fx&)>
int Frame(CPlaneBase* dst, CPlaneBase* src, int x, int y, int phase, int mode) {
  if (dst == nullptr || src == nullptr || !ValidMode(mode)) return -1;
  if (phase <= 0) return 0;
  if (phase >= 256) return WholeBlit(dst, src, x, y, mode);
  int w = 0, h = 0;
  src->GetSize(&w, &h);
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  Body(Fx{dst, src, x, y, phase, mode, w, h});
  return 0;
}

inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }

// Bodies of the effects, by table index.
void MirrorH(const Fx& f);
void MirrorV(const Fx& f);
void BulgeH(const Fx& f);
void BulgeV(const Fx& f);
void ShakeRows(const Fx& f);
void NoiseSettle(const Fx& f);
void Dissolve(const Fx& f);
void DissolveDown(const Fx& f);
void DissolveUp(const Fx& f);
void DissolveRight(const Fx& f);
void DissolveLeft(const Fx& f);
void SquareCentre(const Fx& f);
void SquareTopLeft(const Fx& f);
void SquareTopRight(const Fx& f);
void SquareBottomLeft(const Fx& f);
void SquareBottomRight(const Fx& f);
void InterlaceWipe(const Fx& f);
void InterlaceWipeV(const Fx& f);
void InterlaceWipe2(const Fx& f);
void InterlaceWipe2V(const Fx& f);
void DissolveRadial(const Fx& f);
void TornWipeDown(const Fx& f);
void TornWipeUp(const Fx& f);
void WaveWide(const Fx& f);
void WaveWideShifted(const Fx& f);
void WaveNarrow(const Fx& f);
void WaveNarrowShifted(const Fx& f);

void DiscTop(const Fx& f);
void DiscBottom(const Fx& f);
void DiscLeft(const Fx& f);
void DiscRight(const Fx& f);
void DiscCentre(const Fx& f);
void GridSquares4(const Fx& f);
void GridSquares8(const Fx& f);
void GridSquares16(const Fx& f);
void BlindsV8(const Fx& f);
void BlindsV8Reverse(const Fx& f);
void BlindsV16(const Fx& f);
void BlindsV16Reverse(const Fx& f);
void BlindsH8(const Fx& f);
void BlindsH8Reverse(const Fx& f);
void BlindsH16(const Fx& f);
void BlindsH16Reverse(const Fx& f);
void BlindsDiagonal8(const Fx& f);
void BlindsDiagonal16(const Fx& f);
void SpiralDitherIn1(const Fx& f);
void SpiralDitherOut1(const Fx& f);
void SpiralDitherIn2(const Fx& f);
void SpiralDitherOut2(const Fx& f);
void SpiralDitherIn4(const Fx& f);
void SpiralDitherOut4(const Fx& f);
void SpiralDitherIn8(const Fx& f);
void SpiralDitherOut8(const Fx& f);
int CrossFade(CPlaneBase* dst, CPlaneBase* src, int x, int y, int phase, int mode);

void ScatterIn(const Fx& f);
void BurstIn(const Fx& f);
void BurstInFine(const Fx& f);
void BurstSwing(const Fx& f);
void SwirlIn(const Fx& f);
void ZoomScatter(const Fx& f);
void RotateBlocks2(const Fx& f);
void RotateBlocks4(const Fx& f);
void RotateBlocks8(const Fx& f);
void RotateBurst(const Fx& f);
void RiseCells8(const Fx& f);
void RiseCells16(const Fx& f);
void JitterSettle(const Fx& f);
void JitterRise(const Fx& f);
void MosaicFade(const Fx& f);
void NegativeFlash(const Fx& f);

}  // namespace transition
