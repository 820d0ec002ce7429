/*
 * Declares 32-bit pictures in two layers: surface objects that hold the pixels and draw, and a
 * plane that forwards to one of them. A single macro list names the blit family, so the abstract
 * base and the plain-integer variant declare the same set in the same order; the later variants
 * inherit that code and change the kernel set. Blit set-up asks the source plane for its surface
 * and leaves clipped rectangles in the destination's state. It fails until both surfaces have
 * pixels, so creating or loading comes first.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/auto_array.h"
#include "graphics/blit_kernels.h"
#include "graphics/geometry.h"
#include "graphics/plane_base.h"
#include "platform/picture.h"

// Processor class 1..4, computed once. NUPIRA_CPU_CLASS=1..4 in the environment forces a class.
int DetectCpuClass();

// Drawing context of a "DIB-section" surface: where foreign drawing code (text, present) writes.
struct SurfaceDC {
  // Borrowed from the surface, which frees or replaces the memory on release, load or creation.
  uint32_t* pixels = nullptr;
  int32_t pitch = 0;  // bytes per row
  int32_t width = 0;
  int32_t height = 0;
};

// Displacement map of BltDisplace: one row pointer per row of offsets, one offset per source pixel
// of the blit's source rectangle. Reads outside width x height are skipped.
struct DisplaceMap {
  // Borrowed pointers; the map and its rows must stay alive for the duration of the blit.
  const Point* const* rows = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

// Working values of one blit's set-up.
struct BltSetupState {
  Rect src;            // after clipping, source pixels
  Rect dst;            // after clipping, destination pixels
  // When true, src and dst have equal width and height and the stepping terms below have no
  // meaning.
  bool same_size = false;
  // Whole source pixels per destination column, plus a fraction of h_remainder / h_denominator
  // gathered in h_error. Stretching 5 columns onto 3 without clipping gives step 1, remainder 2,
  // denominator 3 and error -4; mirrored, the remainder is 4 and the denominator 6.
  int64_t h_error = 0, h_remainder = 0, h_denominator = 0, h_step = 0;
  // The same terms for rows. They are doubled along with the horizontal ones in a mirrored blit.
  int64_t v_error = 0, v_remainder = 0, v_denominator = 0, v_step = 0;
};

// The blit family in declaration order: PLAIN(name, op, mirror) for the plain signature,
// RATE(name, op, mirror) for the one with the two rates.
#define NUPIRA_BLT_FAMILY(PLAIN, RATE) \
  PLAIN(BltKeyed, kOpKeyed, false) \
  PLAIN(BltOpaque, kOpOpaque, false) \
  PLAIN(BltHalfKeyed, kOpHalfKeyed, false) \
  PLAIN(BltHalfOpaque, kOpHalfOpaque, false) \
  RATE(BltRateKeyed, kOpRateKeyed, false) \
  RATE(BltRateOpaque, kOpRateOpaque, false) \
  PLAIN(BltAddKeyed, kOpAddKeyed, false) \
  PLAIN(BltAddOpaque, kOpAddOpaque, false) \
  PLAIN(BltSubKeyed, kOpSubKeyed, false) \
  PLAIN(BltSubOpaque, kOpSubOpaque, false) \
  PLAIN(BltKeyedRGB, kOpKeyedRGB, false) \
  PLAIN(BltOpaqueRGB, kOpOpaqueRGB, false) \
  RATE(BltAlphaRate, kOpAlphaRate, false) \
  PLAIN(BltAlpha, kOpAlpha, false) \
  PLAIN(BltKeyedKeepAlpha, kOpKeyedKeepAlpha, false) \
  PLAIN(BltOpaqueKeepAlpha, kOpOpaqueKeepAlpha, false) \
  PLAIN(BltKeyedMirror, kOpKeyed, true) \
  PLAIN(BltOpaqueMirror, kOpOpaque, true) \
  PLAIN(BltHalfKeyedMirror, kOpHalfKeyed, true) \
  PLAIN(BltHalfOpaqueMirror, kOpHalfOpaque, true) \
  RATE(BltRateKeyedMirror, kOpRateKeyed, true) \
  RATE(BltRateOpaqueMirror, kOpRateOpaque, true) \
  PLAIN(BltAddKeyedMirror, kOpAddKeyed, true) \
  PLAIN(BltAddOpaqueMirror, kOpAddOpaque, true) \
  PLAIN(BltSubKeyedMirror, kOpSubKeyed, true) \
  PLAIN(BltSubOpaqueMirror, kOpSubOpaque, true) \
  PLAIN(BltKeyedRGBMirror, kOpKeyedRGB, true) \
  PLAIN(BltOpaqueRGBMirror, kOpOpaqueRGB, true) \
  RATE(BltAlphaRateMirror, kOpAlphaRate, true) \
  PLAIN(BltAlphaMirror, kOpAlpha, true) \
  PLAIN(BltKeyedKeepAlphaMirror, kOpKeyedKeepAlpha, true) \
  PLAIN(BltOpaqueKeepAlphaMirror, kOpOpaqueKeepAlpha, true)

// The surface object: 32-bit pixels 0xAARRGGBB, rows top-down, pitch = width * 4.
class CDIB32Base {
 public:
  // Starts with the scalar kernels, so the pointer is usable before a variant's constructor picks
  // its own.
  CDIB32Base();

  // Returns 0 or a non-zero failure code. The old picture is dropped first, and the loaded flag
  // stays false unless the whole load succeeds. A zpx picture turns the alpha flag on; other
  // formats get their alpha bytes cleared and leave it off. Pixel (0, 0) then becomes the colour
  // key, replacing one set earlier.
  virtual int Load(const char* file_name, bool palette);

// The shared optional arguments: a null src_rect means the whole source, a null dst_size no
// scaling, and a null clip the whole destination. Definitions spell the list without defaults,
// because C++ does not allow a default argument to be given again.
#define NUPIRA_BLT_TAIL \
  const Rect *src_rect = nullptr, const Size *dst_size = nullptr, const Rect *clip = nullptr
// Turns a list entry into a pure virtual. The op and mirror columns are ignored here; the name
// alone matters for a declaration.
#define NUPIRA_BLT_DECL(name, op, mirror) virtual int name(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL) = 0;
// The rates are weights per channel in 0x00RRGGBB form, as BltNaturalFade builds them.
#define NUPIRA_BLT_RATE_DECL(name, op, mirror) \
  virtual int name(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate, NUPIRA_BLT_TAIL) = 0;
  // A name added to the list becomes pure virtual here and an override in CDIB32P5, so it needs a
  // definition there before a surface can be linked.
  NUPIRA_BLT_FAMILY(NUPIRA_BLT_DECL, NUPIRA_BLT_RATE_DECL)
#undef NUPIRA_BLT_DECL
#undef NUPIRA_BLT_RATE_DECL

  virtual int BltNaturalFade(CPlaneBase* src, int x, int y, int fade, NUPIRA_BLT_TAIL);
  // Goes by the alpha flag of the source, not of this surface: alpha blit when set, keyed blit
  // otherwise.
  virtual int BltNatural(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL);
  virtual bool HasAlpha();
  // Points at the live flag, so a write through it changes which blit this surface gets as a
  // source. The pointer lasts as long as the object, but Release sets the flag back to false.
  virtual bool* GetAlphaFlagPtr();
  virtual int SetAlphaFromPlane(CPlaneBase* mask, int low, int high, int alpha_low, int alpha_high,
                                const Rect* rect = nullptr) = 0;
  virtual int CopyWithAlphaRate(CPlaneBase* src, int rate, const Rect* rect = nullptr) = 0;

  // Quads are four corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
  // Mode 0 maps a source rectangle onto a destination quad, mode 1 a source quad onto a rectangle.
  virtual int BltQuadKeyed(CPlaneBase* src, const Point* src_quad, const Point* dst_quad,
                           const Rect* clip, int mode) = 0;
  virtual int BltRectToQuadKeyed(CPlaneBase* src, const Rect* src_rect, const Point* dst_quad,
                                 const Rect* clip) = 0;
  virtual int BltQuadToRectKeyed(CPlaneBase* src, const Point* src_quad, const Rect* dst_rect,
                                 const Rect* clip) = 0;
  virtual int BltQuadOpaque(CPlaneBase* src, const Point* src_quad, const Point* dst_quad,
                            const Rect* clip, int mode) = 0;
  virtual int BltRectToQuadOpaque(CPlaneBase* src, const Rect* src_rect, const Point* dst_quad,
                                  const Rect* clip) = 0;
  virtual int BltQuadToRectOpaque(CPlaneBase* src, const Point* src_quad, const Rect* dst_rect,
                                  const Rect* clip) = 0;
  // Angle: 512 units per turn, positive counter-clockwise on screen; zoom 65536 = 1:1;
  // pivot 0..3 a corner (as the quad order), 4 the centre.
  virtual int BltRotateKeyed(CPlaneBase* src, const Rect* src_rect, int x, int y, int angle,
                             int zoom, int pivot, const Rect* clip) = 0;
  virtual int BltRotateOpaque(CPlaneBase* src, const Rect* src_rect, int x, int y, int angle,
                              int zoom, int pivot, const Rect* clip) = 0;
  virtual int BltReserved(CPlaneBase* src, const DisplaceMap* map, int x, int y,
                          const Rect* src_rect, const Rect* clip) = 0;
  virtual int BltDisplace(CPlaneBase* src, const DisplaceMap* map, int x, int y,
                          const Rect* src_rect, const Rect* clip) = 0;

  virtual int AddColor(uint32_t color, const Rect* rect = nullptr) = 0;
  virtual int SubColor(uint32_t color, const Rect* rect = nullptr) = 0;
  virtual int Blur(const Rect* rect = nullptr) = 0;
  virtual int Mosaic(int step, const Rect* rect = nullptr) = 0;
  virtual int Negate(const Rect* rect = nullptr) = 0;
  virtual int ScaleBrightness(int value, const Rect* rect = nullptr) = 0;
  virtual int ScaleAlpha(int factor, const Rect* rect = nullptr) = 0;
  virtual int InvertAlpha(const Rect* rect = nullptr) = 0;

  // Virtual because CDIB32 deletes the variants through a pointer to this base.
  virtual ~CDIB32Base();

  // Plain operations.
  static constexpr uint32_t kFillColor = 0xFFFFFFFFu;  // Clear: use the fill colour
  // Returns 1 for a side that is zero, negative or over the platform limit, or when memory runs
  // out.
  int CreateSurface(int width, int height);
  // The same without the clear; the pixels must be written before they are read.
  int InnerCreateSurface(int width, int height);
  int ResizeIfDifferent(int width, int height);
  int Release();
  int Clear(uint32_t color = kFillColor, const Rect* rect = nullptr);
  // Existing pixels keep their colour; the new value shows at the next default clear or creation.
  void SetFillColor(uint32_t color) { fill_color_ = color; }
  uint32_t GetFillColor() const { return fill_color_; }
  // Call before creating or loading. It decides whether the new surface gets a context, and makes
  // Load render non-zpx pictures straight into it instead of through a separate buffer.
  void UseDIBSection(bool flag) { use_dib_section_ = flag; }
  // Null unless the present surface was created with the DIB-section flag on. The result points at
  // a member that Release resets, so it should be fetched again after a new creation.
  SurfaceDC* GetDC() { return has_dc_ ? &dc_ : nullptr; }
  bool IsLoaded() const { return loaded_; }
  // Creation alone leaves the flag false; code that draws its own picture can set it here.
  void SetLoaded(bool flag) { loaded_ = flag; }
  // In 0x00RRGGBB form; it is black until a load or a setter changes it.
  uint32_t GetColorKey() const { return color_key_; }
  int GetSize(int* width, int* height) const;
  const Rect& GetRect() const { return rect_; }
  uint32_t* GetPtr() const { return pixels_; }
  uint32_t* const* GetRowTable() const { return rows_.Get(); }
  int32_t GetPitch() const { return pitch_; }
  // Intersects with the surface and returns 0 even if nothing is left. A miss gives right below
  // left or bottom below top, so callers must test for that before using a width or height.
  int GetClipRect(Rect* out, const Rect* rect) const {
    const Rect r = rect ? *rect : rect_;
    out->left = r.left > rect_.left ? r.left : rect_.left;
    out->top = r.top > rect_.top ? r.top : rect_.top;
    out->right = r.right < rect_.right ? r.right : rect_.right;
    out->bottom = r.bottom < rect_.bottom ? r.bottom : rect_.bottom;
    return 0;
  }
  // No range or null check: the surface must exist and the position must lie inside it.
  uint32_t GetPixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * Width() + x]; }
  int SetColorKey(int r, int g, int b);
  int SetColorKeyPos(int x, int y);

  // Returns 0 when there is something to draw. Call it on the destination, then read the result
  // from GetSetupState.
  int SetupBlt(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL);
  int SetupBltMirror(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL);
  // A reference to live state, not a snapshot: the next set-up on this surface changes it.
  const BltSetupState& GetSetupState() const { return blt_; }

  // Kernel set of the blits and colour filters; chosen by the variant, replaceable by tests.
  const BlitKernels* GetBlitKernels() const { return kernels_; }
  // Keeps the pointer, so the kernel set must outlive the surface or be replaced first.
  void SetBlitKernels(const BlitKernels* k) { kernels_ = k; }

  // The rectangle starts at 0, so its right edge is also the width, and 0 without a surface.
  int Width() const { return rect_.right; }
  int Height() const { return rect_.bottom; }
  // Rows are packed without padding, so the width doubles as the row stride in pixels. The row
  // number is not checked.
  uint32_t* Row(int y) const { return pixels_ + static_cast<ptrdiff_t>(y) * rect_.right; }

 protected:
  int SetupCommon(const CDIB32Base* s, int x, int y, const Rect* src_rect, const Size* dst_size,
                  const Rect* clip, bool mirror);

  // Owns the allocation. pixels_ is an aligned address inside it and must not be freed itself.
  auto_array<uint8_t> memory_;
  uint32_t* pixels_ = nullptr;
  Rect rect_;
  // Holds a pointer to the start of each pixel row; allocated and released together with the
  // pixels.
  auto_array<uint32_t*> rows_;
  // In bytes, while Row and GetPixel step by pixels.
  int32_t pitch_ = 0;
  uint32_t color_key_ = 0;
  uint32_t fill_color_ = 0;
  bool use_dib_section_ = false;
  // Guards dc_, which holds zeros while this is false.
  bool has_dc_ = false;
  SurfaceDC dc_;
  bool loaded_ = false;
  // Scratch space for one blit at a time, so two blits into the same surface must not overlap.
  BltSetupState blt_;
  // Describes the picture as a source. Drawing set-up does not change it, and a new surface starts
  // with false.
  bool has_alpha_ = false;
  const BlitKernels* kernels_ = nullptr;
  std::vector<int32_t> columns_;  // stretch walk: source column of each destination column
};

// Plain-integer variant (classes 1 and 2): every operation.
class CDIB32P5 : public CDIB32Base {
 public:
  CDIB32P5();

// The same list again, this time as overrides; this is why the macros were undefined after the
// base class.
#define NUPIRA_BLT_DECL(name, op, mirror) int name(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL) override;
#define NUPIRA_BLT_RATE_DECL(name, op, mirror) \
  int name(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate, NUPIRA_BLT_TAIL) override;
  NUPIRA_BLT_FAMILY(NUPIRA_BLT_DECL, NUPIRA_BLT_RATE_DECL)
#undef NUPIRA_BLT_DECL
#undef NUPIRA_BLT_RATE_DECL

  int SetAlphaFromPlane(CPlaneBase* mask, int low, int high, int alpha_low, int alpha_high,
                        const Rect* rect = nullptr) override;
  int CopyWithAlphaRate(CPlaneBase* src, int rate, const Rect* rect = nullptr) override;
  int BltQuadKeyed(CPlaneBase* src, const Point* src_quad, const Point* dst_quad, const Rect* clip,
                   int mode) override;
  int BltRectToQuadKeyed(CPlaneBase* src, const Rect* src_rect, const Point* dst_quad,
                         const Rect* clip) override;
  int BltQuadToRectKeyed(CPlaneBase* src, const Point* src_quad, const Rect* dst_rect,
                         const Rect* clip) override;
  int BltQuadOpaque(CPlaneBase* src, const Point* src_quad, const Point* dst_quad, const Rect* clip,
                    int mode) override;
  int BltRectToQuadOpaque(CPlaneBase* src, const Rect* src_rect, const Point* dst_quad,
                          const Rect* clip) override;
  int BltQuadToRectOpaque(CPlaneBase* src, const Point* src_quad, const Rect* dst_rect,
                          const Rect* clip) override;
  int BltRotateKeyed(CPlaneBase* src, const Rect* src_rect, int x, int y, int angle, int zoom,
                     int pivot, const Rect* clip) override;
  int BltRotateOpaque(CPlaneBase* src, const Rect* src_rect, int x, int y, int angle, int zoom,
                      int pivot, const Rect* clip) override;
  int BltReserved(CPlaneBase* src, const DisplaceMap* map, int x, int y, const Rect* src_rect,
                  const Rect* clip) override;
  int BltDisplace(CPlaneBase* src, const DisplaceMap* map, int x, int y, const Rect* src_rect,
                  const Rect* clip) override;
  int AddColor(uint32_t color, const Rect* rect = nullptr) override;
  int SubColor(uint32_t color, const Rect* rect = nullptr) override;
  int Blur(const Rect* rect = nullptr) override;
  int Mosaic(int step, const Rect* rect = nullptr) override;
  int Negate(const Rect* rect = nullptr) override;
  int ScaleBrightness(int value, const Rect* rect = nullptr) override;
  int ScaleAlpha(int factor, const Rect* rect = nullptr) override;
  int InvertAlpha(const Rect* rect = nullptr) override;

 protected:
  template <int kOp>
  int BlitPlain(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                const Rect* src_rect, const Size* dst_size, const Rect* clip);
  int RunBlit(BlitOp op, bool mirror, CPlaneBase* src, int x, int y, uint32_t dst_rate,
              uint32_t src_rate, const Rect* src_rect, const Size* dst_size, const Rect* clip);
  int QuadBlit(CPlaneBase* src, const Point* src_quad, const Point* dst_quad, const Rect* clip,
               int mode, bool keyed);
  int RotateBlit(CPlaneBase* src, const Rect* src_rect, int x, int y, int angle, int zoom,
                 int pivot, const Rect* clip, bool keyed);
  int ColorFilter(PixelRowFn fn, uint32_t color, const Rect* rect);
};

// Packed-integer variant (class 3): the blit family and the colour add and subtract give the
// packed-integer results, through the fastest kernels of this processor.
class CDIB32PMMX : public CDIB32P5 {
 public:
  // Adds no drawing code: the inherited operations run with another kernel set.
  CDIB32PMMX();
};

// Class 4: the same as CDIB32PMMX.
class CDIB32P6 : public CDIB32PMMX {
 public:
  // Keeps the kernels picked by the CDIB32PMMX constructor.
  CDIB32P6() = default;
};

// Makes the surface object of the current processor class.
CDIB32Base* CreateDIB32Surface();

// The one concrete picture: a plane that forwards to its surface object.
class CDIB32 : public CPlaneBase {
 public:
  // Makes and owns a surface of the current processor class. It has no pixels until CreateSurface
  // or Load.
  CDIB32();
  // Wraps an existing surface, which must not be null because calls are forwarded without a check.
  // With owns true the plane deletes it.
  CDIB32(CDIB32Base* surface, bool owns);
  ~CDIB32() override;

  // The plane forwards a part of the blit family; the half, add, subtract and mirrored blits are
  // called on the surface itself.
  int BltKeyed(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL) override;
  int BltOpaque(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL) override;
  int BltRateKeyed(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                   NUPIRA_BLT_TAIL) override;
  int BltRateOpaque(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                    NUPIRA_BLT_TAIL) override;
  int BltAlphaRate(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                   NUPIRA_BLT_TAIL) override;
  int BltAlpha(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL) override;
  int BltAlphaFade(CPlaneBase* src, int x, int y, int fade) override;
  int Mosaic(int step, const Rect* rect = nullptr) override;
  int Negate(const Rect* rect = nullptr) override;
  int GetSize(int* width, int* height) override;
  bool IsLoaded() override;
  bool HasAlpha() override;
  int Clear(const Rect* rect = nullptr) override;
  int BltNaturalFade(CPlaneBase* src, int x, int y, int fade, NUPIRA_BLT_TAIL) override;
  int BltNatural(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL) override;
  int Load(const char* file_name, bool palette = false) override;
  int LoadPair(const char* file_name, const char* second_file_name, bool palette = false) override;
  // Frees the pixels but keeps the surface object, so the plane can be loaded or created again.
  int Release() override;
  int SetColorKey(int r, int g, int b) override;
  int SetColorKeyPos(int x, int y) override;
  int CreateSurface(int width, int height) override;
  // Blit set-up uses this to reach the pixels of a source plane.
  CDIB32Base* GetDIB32Base() override { return surface_; }

  virtual int SetAlphaFromPlane(CPlaneBase* mask, int low, int high, int alpha_low, int alpha_high,
                                const Rect* rect = nullptr);
  virtual int ScaleAlpha(int factor, const Rect* rect = nullptr);
  virtual int CopyWithAlphaRate(CPlaneBase* src, int rate, const Rect* rect = nullptr);
  virtual int ScaleBrightness(int value, const Rect* rect = nullptr);
  virtual int InvertAlpha(const Rect* rect = nullptr);

  // Ownership stays as it was; the pointer is good while the surface object lives.
  CDIB32Base* GetSurface() const { return surface_; }

 protected:
  bool owns_ = true;
  // Set in the constructor and not changed by the methods, so it stays the same across loads and
  // releases.
  CDIB32Base* surface_ = nullptr;
};
