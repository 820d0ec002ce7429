/*
 * Stands in for a drawing target and notes draws as BlitCall entries instead of touching pixels,
 * so a test can examine positions, rectangles and rates. The recorded overrides go through Add,
 * which appends to the public calls vector in the order the draws arrive; those with rates, a fade
 * or a mosaic step then write these into the entry just added. Source planes and the last
 * rectangle argument are not kept.
 */
#pragma once
// A plane that records the blits drawn on it, for the geometry of the transitions.
#include <cstdint>
#include <vector>

#include "graphics/plane_base.h"

struct BlitCall {
  enum Kind { kOpaque, kKeyed, kAlpha, kNatural, kRateOpaque, kRateKeyed, kAlphaFade, kMosaic, kNegate };
  Kind kind = kOpaque;
  int x = 0, y = 0;
  // Also true for kAlphaFade, which takes no rectangle. rect then keeps its default, so Width and
  // Height do not give the source's size.
  bool whole = false;  // no source rectangle
  Rect rect;           // the source rectangle, or the filter's rectangle
  bool stretched = false;
  // Meaningful only when stretched is true; otherwise the draw named no size.
  Size size;
  int value = 0;  // mosaic step, fade; rates
  uint32_t dst_rate = 0, src_rate = 0;

  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
};

class RecordingPlane : public CPlaneBase {
 public:
  RecordingPlane(int w = 640, int h = 480) : w_(w), h_(h) {}
  std::vector<BlitCall> calls;

  int BltKeyed(CPlaneBase*, int x, int y, const Rect* r, const Size* s, const Rect*) override {
    return Add(BlitCall::kKeyed, x, y, r, s);
  }
  int BltOpaque(CPlaneBase*, int x, int y, const Rect* r, const Size* s, const Rect*) override {
    return Add(BlitCall::kOpaque, x, y, r, s);
  }
  int BltRateKeyed(CPlaneBase*, int x, int y, uint32_t dr, uint32_t sr, const Rect* r, const Size* s,
                   const Rect*) override {
    Add(BlitCall::kRateKeyed, x, y, r, s);
    // Add has just pushed this draw, so back() is its entry.
    calls.back().dst_rate = dr;
    calls.back().src_rate = sr;
    return 0;
  }
  int BltRateOpaque(CPlaneBase*, int x, int y, uint32_t dr, uint32_t sr, const Rect* r, const Size* s,
                    const Rect*) override {
    Add(BlitCall::kRateOpaque, x, y, r, s);
    calls.back().dst_rate = dr;
    calls.back().src_rate = sr;
    return 0;
  }
  // Answers 0 but adds no entry, so such a draw does not show in calls.
  int BltAlphaRate(CPlaneBase*, int, int, uint32_t, uint32_t, const Rect*, const Size*, const Rect*) override {
    return 0;
  }
  int BltAlpha(CPlaneBase*, int x, int y, const Rect* r, const Size* s, const Rect*) override {
    return Add(BlitCall::kAlpha, x, y, r, s);
  }
  int BltNatural(CPlaneBase*, int x, int y, const Rect* r, const Size* s, const Rect*) override {
    return Add(BlitCall::kNatural, x, y, r, s);
  }
  int BltAlphaFade(CPlaneBase*, int x, int y, int fade) override {
    Add(BlitCall::kAlphaFade, x, y, nullptr, nullptr);
    calls.back().value = fade;
    return 0;
  }
  int Mosaic(int step, const Rect* rect) override {
    Add(BlitCall::kMosaic, 0, 0, rect, nullptr);
    calls.back().value = step;
    return 0;
  }
  int Negate(const Rect* rect) override { return Add(BlitCall::kNegate, 0, 0, rect, nullptr); }
  int GetSize(int* w, int* h) override {
    *w = w_;
    *h = h_;
    return 0;
  }
  bool IsLoaded() override { return true; }
  // Does not empty calls, which keeps growing until the test clears it.
  int Clear(const Rect*) override { return 0; }
  int Load(const char*, bool) override { return 1; }
  int LoadPair(const char*, const char*, bool) override { return 1; }
  int Release() override { return 0; }
  int SetColorKey(int, int, int) override { return 0; }
  int SetColorKeyPos(int, int) override { return 0; }

 private:
  int Add(BlitCall::Kind kind, int x, int y, const Rect* r, const Size* s) {
    BlitCall c;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.whole = r == nullptr;
    // Copied by value, so the entry outlives a caller's temporary rectangle.
    if (r) c.rect = *r;
    c.stretched = s != nullptr;
    if (s) c.size = *s;
    calls.push_back(c);
    return 0;
  }
  int w_, h_;
};
