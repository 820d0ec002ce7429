/*
 * Gives the blit tests their planes, pixel access, random contents and kernel sets, and one entry
 * point for the blit operations. A test makes planes with MakePlane, fills them, runs CallBlit for
 * a chosen operation and direction, and compares results through Px or Pixels. Looping over
 * AllKernels repeats this for each set the machine can run. FillRandom draws from the caller's
 * generator, so a test with a fixed seed gets the same pixels every time.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "graphics/blit_kernels.h"
#include "graphics/dib32.h"

// A plane of the given size whose surface uses the given kernel set (null: the variant's own).
inline std::unique_ptr<CDIB32> MakePlane(int w, int h, const BlitKernels* k = nullptr,
                                         uint32_t fill = 0) {
  // The surface class has to match the kernel set's result set, so it is chosen from k->results
  // before the kernels are installed. A null k leaves both choices to CreateDIB32Surface.
  CDIB32Base* s = k == nullptr                    ? CreateDIB32Surface()
                  : k->results == ResultSet::kP5 ? static_cast<CDIB32Base*>(new CDIB32P5())
                                                 : static_cast<CDIB32Base*>(new CDIB32P6());
  if (k != nullptr) s->SetBlitKernels(k);
  auto p = std::make_unique<CDIB32>(s, true);
  // A zero or negative size skips CreateSurface, which gives a plane with a surface object that
  // was not given a size here.
  if (w > 0 && h > 0) {
    // The colour is set before CreateSurface, since nothing after that call fills the pixels.
    s->SetFillColor(fill);
    p->CreateSurface(w, h);
  }
  return p;
}

// Returns a reference, so tests can write a pixel as well as read it. x and y must lie inside the
// plane.
inline uint32_t& Px(CDIB32& p, int x, int y) { return p.GetSurface()->Row(y)[x]; }

inline std::vector<uint32_t> Pixels(CDIB32& p) {
  const CDIB32Base* s = p.GetSurface();
  // Copies width * height pixels in one run from GetPtr, row after row with no gap between them.
  // The copy stays as it was when the plane is drawn on later, so it can serve as a before image.
  return std::vector<uint32_t>(s->GetPtr(), s->GetPtr() + static_cast<size_t>(s->Width()) * s->Height());
}

inline void FillRandom(CDIB32& p, std::mt19937& rng) {
  CDIB32Base* s = p.GetSurface();
  const size_t n = static_cast<size_t>(s->Width()) * s->Height();
  // Each draw gives 32 random bits, so the top byte varies along with the colour bytes.
  for (size_t i = 0; i < n; ++i) s->GetPtr()[i] = rng();
}

// Every kernel set runnable here, with the scalar set of its result set.
inline std::vector<const BlitKernels*> AllKernels() {
  std::vector<const BlitKernels*> out;
  for (BlitImpl i : {BlitImpl::kP5Scalar, BlitImpl::kPmmxScalar, BlitImpl::kPmmxSse2, BlitImpl::kPmmxAvx2}) {
    // A set that cannot run here comes back null and is left out, so the list may be shorter on
    // some machines.
    if (const BlitKernels* k = GetBlitKernels(i)) out.push_back(k);
  }
  return out;
}

// Calls the plain (or mirrored) blit of one operation.
inline int CallBlit(CDIB32Base* d, BlitOp op, bool mirror, CPlaneBase* s, int x, int y, uint32_t dr,
                    uint32_t sr, const Rect* rc = nullptr, const Size* sz = nullptr,
                    const Rect* clip = nullptr) {
  // dr and sr reach only the two rate operations and the alpha rate one; the others ignore them.
  // The result is whatever the surface's method returns.
  if (!mirror) {
    switch (op) {
      case kOpKeyed: return d->BltKeyed(s, x, y, rc, sz, clip);
      case kOpOpaque: return d->BltOpaque(s, x, y, rc, sz, clip);
      case kOpHalfKeyed: return d->BltHalfKeyed(s, x, y, rc, sz, clip);
      case kOpHalfOpaque: return d->BltHalfOpaque(s, x, y, rc, sz, clip);
      case kOpRateKeyed: return d->BltRateKeyed(s, x, y, dr, sr, rc, sz, clip);
      case kOpRateOpaque: return d->BltRateOpaque(s, x, y, dr, sr, rc, sz, clip);
      case kOpAddKeyed: return d->BltAddKeyed(s, x, y, rc, sz, clip);
      case kOpAddOpaque: return d->BltAddOpaque(s, x, y, rc, sz, clip);
      case kOpSubKeyed: return d->BltSubKeyed(s, x, y, rc, sz, clip);
      case kOpSubOpaque: return d->BltSubOpaque(s, x, y, rc, sz, clip);
      case kOpKeyedRGB: return d->BltKeyedRGB(s, x, y, rc, sz, clip);
      case kOpOpaqueRGB: return d->BltOpaqueRGB(s, x, y, rc, sz, clip);
      case kOpAlphaRate: return d->BltAlphaRate(s, x, y, dr, sr, rc, sz, clip);
      case kOpAlpha: return d->BltAlpha(s, x, y, rc, sz, clip);
      case kOpKeyedKeepAlpha: return d->BltKeyedKeepAlpha(s, x, y, rc, sz, clip);
      // Opaque with kept alpha is the default branch, so an op value not listed above ends up here
      // too, as it does in the mirrored switch.
      default: return d->BltOpaqueKeepAlpha(s, x, y, rc, sz, clip);
    }
  }
  switch (op) {
    case kOpKeyed: return d->BltKeyedMirror(s, x, y, rc, sz, clip);
    case kOpOpaque: return d->BltOpaqueMirror(s, x, y, rc, sz, clip);
    case kOpHalfKeyed: return d->BltHalfKeyedMirror(s, x, y, rc, sz, clip);
    case kOpHalfOpaque: return d->BltHalfOpaqueMirror(s, x, y, rc, sz, clip);
    case kOpRateKeyed: return d->BltRateKeyedMirror(s, x, y, dr, sr, rc, sz, clip);
    case kOpRateOpaque: return d->BltRateOpaqueMirror(s, x, y, dr, sr, rc, sz, clip);
    case kOpAddKeyed: return d->BltAddKeyedMirror(s, x, y, rc, sz, clip);
    case kOpAddOpaque: return d->BltAddOpaqueMirror(s, x, y, rc, sz, clip);
    case kOpSubKeyed: return d->BltSubKeyedMirror(s, x, y, rc, sz, clip);
    case kOpSubOpaque: return d->BltSubOpaqueMirror(s, x, y, rc, sz, clip);
    case kOpKeyedRGB: return d->BltKeyedRGBMirror(s, x, y, rc, sz, clip);
    case kOpOpaqueRGB: return d->BltOpaqueRGBMirror(s, x, y, rc, sz, clip);
    case kOpAlphaRate: return d->BltAlphaRateMirror(s, x, y, dr, sr, rc, sz, clip);
    case kOpAlpha: return d->BltAlphaMirror(s, x, y, rc, sz, clip);
    case kOpKeyedKeepAlpha: return d->BltKeyedKeepAlphaMirror(s, x, y, rc, sz, clip);
    default: return d->BltOpaqueKeepAlphaMirror(s, x, y, rc, sz, clip);
  }
}
