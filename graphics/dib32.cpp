/*
 * Holds the pixel memory of a 32-bit surface and turns a blit request into clipped source and
 * destination rectangles, plus stepping values for scaled drawing. Creating a surface drops the
 * old one, allocates pixels and the row table, then clears; a failure leaves it empty. Blit set-up
 * leaves its result in blt_, which the next set-up overwrites. CDIB32 is a thin plane that passes
 * calls to the surface object it points at.
 */
#include "graphics/dib32.h"

#include <algorithm>
#include <new>

#define TAIL_ARGS const Rect *src_rect, const Size *dst_size, const Rect *clip

// ---- surface object -------------------------------------------------------------------------

CDIB32Base::CDIB32Base() : kernels_(ScalarBlitKernels(ResultSet::kP5)) {}

CDIB32Base::~CDIB32Base() { Release(); }

bool CDIB32Base::HasAlpha() { return has_alpha_; }

bool* CDIB32Base::GetAlphaFlagPtr() { return &has_alpha_; }

// The fade runs from 0 to 256, where 0 leaves the destination alone and reports success. The
// source's alpha flag chooses between the alpha blit and the keyed one, so a null source takes the
// keyed path.
int CDIB32Base::BltNaturalFade(CPlaneBase* src, int x, int y, int fade, TAIL_ARGS) {
  if (fade == 0) return 0;
  // 256 does not fit in a colour byte: the multiply below would carry into the next channel, so
  // full strength uses the unweighted blit.
  if (fade == 256) return BltNatural(src, x, y, src_rect, dst_size, clip);
  // One byte per channel: fade 64 gives a source rate of 0x404040 and a destination rate of
  // 0xBFBFBF, which add up to 255 in each channel.
  const uint32_t f = static_cast<uint32_t>(fade) * 0x010101u;
  if (src != nullptr && src->HasAlpha()) {
    return BltAlphaRate(src, x, y, 0xFFFFFFu - f, f, src_rect, dst_size, clip);
  }
  return BltRateKeyed(src, x, y, 0xFFFFFFu - f, f, src_rect, dst_size, clip);
}

int CDIB32Base::BltNatural(CPlaneBase* src, int x, int y, TAIL_ARGS) {
  if (src != nullptr && src->HasAlpha()) return BltAlpha(src, x, y, src_rect, dst_size, clip);
  return BltKeyed(src, x, y, src_rect, dst_size, clip);
}

int CDIB32Base::CreateSurface(int width, int height) {
  if (InnerCreateSurface(width, height) != 0) return 1;
  // The new memory holds no defined colour, so the clear has to follow the allocation.
  Clear(fill_color_, nullptr);
  return 0;
}

// The old pixels are gone even when the new size is refused. New pixels stay uninitialised, so a
// caller must fill them itself, as Load does.
int CDIB32Base::InnerCreateSurface(int width, int height) {
  Release();
  constexpr int kMaxSide = platform::kMaxPictureSide;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return 1;
  // Four bytes per pixel, plus 7 so that the start can move up to a multiple of 8 and the last row
  // still fits.
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u + 7u;
  auto_array<uint8_t> memory(new (std::nothrow) uint8_t[bytes]);
  if (!memory) return 1;
  memory_ = memory;
  const uintptr_t addr = reinterpret_cast<uintptr_t>(memory_.Get());
  // Rounds up to 8 bytes: 0x1003 becomes 0x1008, while 0x1000 stays.
  pixels_ = reinterpret_cast<uint32_t*>((addr + 7u) & ~static_cast<uintptr_t>(7u));
  rect_ = Rect{0, 0, width, height};
  pitch_ = width * 4;
  auto_array<uint32_t*> rows(new (std::nothrow) uint32_t*[static_cast<size_t>(height)]);
  rows_ = rows;
  // Pixels without a row table would be half a surface, so everything is undone before the failure
  // is reported.
  if (!rows_) {
    Release();
    return 1;
  }
  for (int y = 0; y < height; ++y) rows_[y] = pixels_ + static_cast<size_t>(y) * width;
  // The context borrows the new pixels and is set up at creation, so UseDIBSection gives an
  // existing surface no context until it is recreated.
  if (use_dib_section_) {
    dc_ = SurfaceDC{pixels_, pitch_, width, height};
    has_dc_ = true;
  }
  return 0;
}

// An equal size keeps the pixels and flags; a different one discards them and leaves a surface
// cleared to the fill colour.
int CDIB32Base::ResizeIfDifferent(int width, int height) {
  if (rect_.right == width && rect_.bottom == height) return 0;  // also 0 x 0 without a surface
  return CreateSurface(width, height);
}

// Colour key, fill colour, DIB-section flag and kernel set survive, so they still apply to the
// next surface. The context is reset together with the pixels because it points into them.
int CDIB32Base::Release() {
  has_dc_ = false;
  dc_ = SurfaceDC{};
  memory_.Release();
  rows_.Release();
  pixels_ = nullptr;
  loaded_ = false;
  has_alpha_ = false;
  rect_ = Rect{};
  pitch_ = 0;
  return 0;
}

int CDIB32Base::Clear(uint32_t color, const Rect* rect) {
  if (pixels_ == nullptr) return 1;
  // The marker has the same value as opaque white, so asking for 0xFFFFFFFF paints the fill
  // colour, whatever that is.
  if (color == kFillColor) color = fill_color_;
  Rect r;
  GetClipRect(&r, rect);
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* p = Row(y);
    // A rectangle beside the surface comes back inverted: columns 50..60 on a width of 40 give
    // left 50 and right 40. The max turns that into an empty fill.
    std::fill(p + r.left, p + std::max(r.left, r.right), color);
  }
  return 0;
}

// Either pointer may be null. Without a surface the size is 0 x 0 and the call still succeeds.
int CDIB32Base::GetSize(int* width, int* height) const {
  if (width) *width = rect_.right - rect_.left;
  if (height) *height = rect_.bottom - rect_.top;
  return 0;
}

int CDIB32Base::SetColorKey(int r, int g, int b) {
  // Packs to 0x00RRGGBB: 1, 2, 3 becomes 0x010203. Components must be 0..255, since a larger one
  // carries into its neighbour.
  color_key_ = static_cast<uint32_t>(r) * 65536u + static_cast<uint32_t>(g) * 256u +
               static_cast<uint32_t>(b);
  return 0;
}

int CDIB32Base::SetColorKeyPos(int x, int y) {
  // GetPixel does no range check, so the position is tested first.
  if (pixels_ == nullptr || x < rect_.left || x >= rect_.right || y < rect_.top ||
      y >= rect_.bottom) {
    return 1;
  }
  // Alpha is dropped so that the key has the same form as one from SetColorKey.
  color_key_ = GetPixel(x, y) & 0xFFFFFFu;
  return 0;
}

// ---- blit set-up ----------------------------------------------------------------------------
//
// The clip is intersected with this surface. On the 1:1 path the source surface acts as a second
// clip (the destination shifts with it); on the stretch path the pixel loops clamp their source
// positions to the source rectangle and the source surface.

int CDIB32Base::SetupBlt(CPlaneBase* src, int x, int y, TAIL_ARGS) {
  // A null source travels on as a null surface, which SetupCommon answers with 1.
  return SetupCommon(src != nullptr ? src->GetDIB32Base() : nullptr, x, y, src_rect, dst_size, clip,
                     false);
}

int CDIB32Base::SetupBltMirror(CPlaneBase* src, int x, int y, TAIL_ARGS) {
  if (src_rect != nullptr && src_rect->left > src_rect->right) return 1;
  return SetupCommon(src != nullptr ? src->GetDIB32Base() : nullptr, x, y, src_rect, dst_size, clip,
                     true);
}

namespace {

// One axis of the stretch path: clips the near side (advancing the source start), then the far side.
// Returns false when nothing is left.
bool StretchAxis(int64_t pos, int64_t extent_dst, int64_t extent_src, int64_t clip_lo,
                 int64_t clip_hi, bool doubled, int64_t* src_near, int64_t* dst_lo, int64_t* dst_hi,
                 int64_t* err, int64_t* rem, int64_t* den, int64_t* step) {
  // The error starts at -extent_dst. With plain terms that is a full denominator below zero; with
  // doubled terms it is half of one, so the first carry comes half a source pixel earlier.
  const int64_t num = doubled ? 2 * extent_src : extent_src;
  const int64_t d0 = doubled ? 2 * extent_dst : extent_dst;
  int64_t e = -extent_dst;
  *dst_lo = pos;
  *dst_hi = pos + extent_dst;
  // Counts the destination pixels hidden before the clip. The source start and the error must jump
  // ahead by as many steps, or the visible part would differ from an unclipped walk.
  const int64_t d = clip_lo - *dst_lo;
  int64_t advance = 0;
  if (d > 0) {
    if (d >= extent_dst) return false;  // the clip starts at or beyond the far end
    // num * d reaches 2^64 for extreme rectangles; the reduced error fits again.
    __int128 e128 = -static_cast<__int128>(extent_dst) + static_cast<__int128>(num) * d;
    if (e128 > 0) {
      // Example: 5 source pixels onto 3, with 2 hidden and plain terms: the error is -3 + 10 = 7,
      // k is 2, the source advances by 3 and the error becomes 7 - 9 = -2.
      const __int128 k = e128 / d0;
      advance = static_cast<int64_t>(k + 1);
      e128 -= static_cast<__int128>(d0) * (k + 1);
    }
    e = static_cast<int64_t>(e128);
    *dst_lo = clip_lo;
  }
  // Clipping the far side just ends the walk sooner; source start and error stay as they are.
  if (*dst_hi > clip_hi) *dst_hi = clip_hi;
  *src_near = advance;
  *err = e - 1;
  *step = num / d0;
  *rem = num % d0;
  *den = d0;
  // Also false when the clip lies wholly before the destination or is itself inverted.
  return *dst_lo < *dst_hi;
}

}  // namespace

// Fills blt_ and returns 0, or returns 1 when a surface is missing, a rectangle is empty or
// clipping leaves nothing. After a 1, blt_ may be partly changed and must not be used.
int CDIB32Base::SetupCommon(const CDIB32Base* s, int x, int y, const Rect* src_rect,
                            const Size* dst_size, const Rect* clip, bool mirror) {
  if (s == nullptr || s->pixels_ == nullptr || pixels_ == nullptr) return 1;
  const Rect r = src_rect ? *src_rect : s->rect_;
  Rect c;
  GetClipRect(&c, clip);
  // Widened before subtracting, so that extreme coordinates cannot overflow 32 bits.
  const int64_t w = static_cast<int64_t>(r.right) - r.left;
  const int64_t h = static_cast<int64_t>(r.bottom) - r.top;
  if (w <= 0 || h <= 0) return 1;
  const int64_t sw = s->rect_.right, sh = s->rect_.bottom;
  BltSetupState& b = blt_;

  if (dst_size == nullptr || (dst_size->cx == w && dst_size->cy == h)) {
    // The h_ and v_ terms are not touched on this path and keep what an earlier stretch left in
    // them.
    b.same_size = true;
    // Vertical: source row of destination row j is r.top + (j - y).
    const int64_t top = std::max<int64_t>({y, c.top, static_cast<int64_t>(y) - r.top});
    // The last limit of top and bottom keeps source rows inside the source surface: with y = 10
    // and r.top = -3 the top becomes 13, whose source row is 0.
    const int64_t bottom = std::min<int64_t>({y + h, c.bottom, y - static_cast<int64_t>(r.top) + sh});
    if (top >= bottom) return 1;
    int64_t left, right;
    if (!mirror) {
      left = std::max<int64_t>({x, c.left, static_cast<int64_t>(x) - r.left});
      right = std::min<int64_t>({x + w, c.right, x - static_cast<int64_t>(r.left) + sw});
    } else {
      // Source column of destination column j is r.right - 1 - (j - x).
      left = std::max<int64_t>({x, c.left, x + static_cast<int64_t>(r.right) - sw});
      // Example: source columns 0..10 of a surface 8 wide, drawn at x = 100, give left 102 and
      // right 110. Column 102 reads source column 7, the last one present, and column 109 reads 0.
      right = std::min<int64_t>({x + w, c.right, x + static_cast<int64_t>(r.right)});
    }
    if (left >= right) return 1;
    b.dst = Rect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                 static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
    b.src.top = static_cast<int32_t>(r.top + (top - y));
    b.src.bottom = static_cast<int32_t>(r.top + (bottom - y));
    if (!mirror) {
      b.src.left = static_cast<int32_t>(r.left + (left - x));
      b.src.right = static_cast<int32_t>(r.left + (right - x));
    } else {
      // Cutting the destination's left edge trims the source's right edge. In the example above, 2
      // columns are lost, so the source becomes 0..8.
      b.src.right = static_cast<int32_t>(r.right - (left - x));
      b.src.left = static_cast<int32_t>(r.right - (right - x));
    }
    return 0;
  }

  b.same_size = false;
  // Negative sizes are refused, not treated as flips; mirroring has its own entry point.
  const int64_t W = dst_size->cx, H = dst_size->cy;
  if (W <= 0 || H <= 0) return 1;
  int64_t adv_x = 0, adv_y = 0, dl = 0, dr = 0, dt = 0, db = 0;
  const bool ok_x = StretchAxis(x, W, w, c.left, c.right, mirror, &adv_x, &dl, &dr, &b.h_error,
                                &b.h_remainder, &b.h_denominator, &b.h_step);
  // Rows are not flipped, but a mirrored blit uses the doubled terms here too, so its vertical
  // rounding differs from the plain stretch.
  const bool ok_y = StretchAxis(y, H, h, c.top, c.bottom, mirror, &adv_y, &dt, &db, &b.v_error,
                                &b.v_remainder, &b.v_denominator, &b.v_step);
  if (!ok_x || !ok_y) return 1;
  int64_t sl = r.left, sr = r.right, st = r.top + adv_y, sb = r.bottom;
  if (mirror) {
    // A mirrored walk begins at the right end of the source, so the hidden part comes off there.
    sr -= adv_x;
  } else {
    sl += adv_x;
  }
  // The advance can use up the whole source rectangle, which leaves nothing to read.
  if (sl >= sr || st >= sb) return 1;
  b.src = Rect{static_cast<int32_t>(sl), static_cast<int32_t>(st), static_cast<int32_t>(sr),
               static_cast<int32_t>(sb)};
  b.dst = Rect{static_cast<int32_t>(dl), static_cast<int32_t>(dt), static_cast<int32_t>(dr),
               static_cast<int32_t>(db)};
  return 0;
}

// ---- variants -------------------------------------------------------------------------------

CDIB32P5::CDIB32P5() { kernels_ = ScalarBlitKernels(ResultSet::kP5); }

// Runs after the CDIB32P5 constructor, so this choice replaces the scalar set; CDIB32P6 inherits
// it.
CDIB32PMMX::CDIB32PMMX() { kernels_ = BestPmmxKernels(); }

// ---- the plane ------------------------------------------------------------------------------

CDIB32::CDIB32() : owns_(true), surface_(CreateDIB32Surface()) {}

CDIB32::CDIB32(CDIB32Base* surface, bool owns) : owns_(owns), surface_(surface) {}

CDIB32::~CDIB32() {
  // A surface that is not owned must outlive the plane and stays with its holder.
  if (owns_) delete surface_;
}

int CDIB32::BltKeyed(CPlaneBase* src, int x, int y, TAIL_ARGS) {
  return surface_->BltKeyed(src, x, y, src_rect, dst_size, clip);
}
int CDIB32::BltOpaque(CPlaneBase* src, int x, int y, TAIL_ARGS) {
  return surface_->BltOpaque(src, x, y, src_rect, dst_size, clip);
}
int CDIB32::BltRateKeyed(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                         TAIL_ARGS) {
  return surface_->BltRateKeyed(src, x, y, dst_rate, src_rate, src_rect, dst_size, clip);
}
int CDIB32::BltRateOpaque(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                          TAIL_ARGS) {
  return surface_->BltRateOpaque(src, x, y, dst_rate, src_rate, src_rect, dst_size, clip);
}
int CDIB32::BltAlphaRate(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                         TAIL_ARGS) {
  return surface_->BltAlphaRate(src, x, y, dst_rate, src_rate, src_rect, dst_size, clip);
}
int CDIB32::BltAlpha(CPlaneBase* src, int x, int y, TAIL_ARGS) {
  return surface_->BltAlpha(src, x, y, src_rect, dst_size, clip);
}
// Unlike BltNaturalFade this has no shortcut for 0 or 256 and ignores the source's alpha flag. The
// fade must be 0..255 to fit the byte of each channel.
int CDIB32::BltAlphaFade(CPlaneBase* src, int x, int y, int fade) {
  const uint32_t f = static_cast<uint32_t>(fade) * 0x010101u;
  return BltAlphaRate(src, x, y, 0xFFFFFFu - f, f, nullptr, nullptr, nullptr);
}
int CDIB32::Mosaic(int step, const Rect* rect) { return surface_->Mosaic(step, rect); }
int CDIB32::Negate(const Rect* rect) { return surface_->Negate(rect); }
int CDIB32::GetSize(int* width, int* height) { return surface_->GetSize(width, height); }
bool CDIB32::IsLoaded() { return surface_->IsLoaded(); }
bool CDIB32::HasAlpha() { return surface_->HasAlpha(); }
// A plane offers no colour argument, so the surface's own fill colour is used.
int CDIB32::Clear(const Rect* rect) { return surface_->Clear(CDIB32Base::kFillColor, rect); }
int CDIB32::BltNaturalFade(CPlaneBase* src, int x, int y, int fade, TAIL_ARGS) {
  return surface_->BltNaturalFade(src, x, y, fade, src_rect, dst_size, clip);
}
int CDIB32::BltNatural(CPlaneBase* src, int x, int y, TAIL_ARGS) {
  return surface_->BltNatural(src, x, y, src_rect, dst_size, clip);
}
int CDIB32::Load(const char* file_name, bool palette) { return surface_->Load(file_name, palette); }
// Pairs of files are not supported here: the call fails and leaves the current picture as it was.
int CDIB32::LoadPair(const char*, const char*, bool) { return 1; }
int CDIB32::Release() { return surface_->Release(); }
int CDIB32::SetColorKey(int r, int g, int b) { return surface_->SetColorKey(r, g, b); }
int CDIB32::SetColorKeyPos(int x, int y) { return surface_->SetColorKeyPos(x, y); }
int CDIB32::CreateSurface(int width, int height) { return surface_->CreateSurface(width, height); }
int CDIB32::SetAlphaFromPlane(CPlaneBase* mask, int low, int high, int alpha_low, int alpha_high,
                              const Rect* rect) {
  return surface_->SetAlphaFromPlane(mask, low, high, alpha_low, alpha_high, rect);
}
int CDIB32::ScaleAlpha(int factor, const Rect* rect) { return surface_->ScaleAlpha(factor, rect); }
int CDIB32::CopyWithAlphaRate(CPlaneBase* src, int rate, const Rect* rect) {
  return surface_->CopyWithAlphaRate(src, rate, rect);
}
int CDIB32::ScaleBrightness(int value, const Rect* rect) {
  return surface_->ScaleBrightness(value, rect);
}
int CDIB32::InvertAlpha(const Rect* rect) { return surface_->InvertAlpha(rect); }
