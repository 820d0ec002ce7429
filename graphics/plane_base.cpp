/*
 * Default bodies that reduce the natural blits to the keyed blits a derived class must supply.
 * BltNaturalPos turns a base point into a top-left corner and passes it to BltNaturalFade, which
 * takes the plain blit at full strength and a rate blit otherwise. CreatePlane falls back to a
 * CDIB32 when there is no factory or the factory answers null.
 */
#include "graphics/plane_base.h"

#include "graphics/dib32.h"

CPlaneBase::~CPlaneBase() = default;

bool CPlaneBase::HasAlpha() { return false; }

int CPlaneBase::BltNaturalFade(CPlaneBase* src, int x, int y, int fade, const Rect* src_rect,
                               const Size* dst_size, const Rect* clip) {
  if (fade == 256) return BltNatural(src, x, y, src_rect, dst_size, clip);
  // Repeats the fade in three bytes and gives the destination the complement: 64 makes source rate
  // 0x404040 and destination rate 0xBFBFBF. The fade must be 0 to 255 here, or it carries into the
  // neighbouring byte.
  const uint32_t f = static_cast<uint32_t>(fade) * 0x010101u;
  return BltRateKeyed(src, x, y, 0xFFFFFFu - f, f, src_rect, dst_size, clip);
}

int CPlaneBase::BltNatural(CPlaneBase* src, int x, int y, const Rect* src_rect,
                           const Size* dst_size, const Rect* clip) {
  return BltKeyed(src, x, y, src_rect, dst_size, clip);
}

int CPlaneBase::BltNaturalPos(CPlaneBase* src, int x, int y, int base_point, int fade) {
  if (src == nullptr) return -1;
  int w = 0, h = 0;
  src->GetSize(&w, &h);
  // 64 bits, so that subtracting the size from a position near the int minimum cannot overflow.
  int64_t px = x, py = y;
  switch (base_point) {
    case 0: px -= w >> 1; py -= h >> 1; break;
    case 1: break;
    case 2: px -= w; break;
    case 3: py -= h; break;
    case 4: px -= w; py -= h; break;
    default: return -2;
  }
  // A picture placed below the int range lies left of or above every surface.
  if (px < INT32_MIN || py < INT32_MIN) return 0;
  return BltNaturalFade(src, static_cast<int>(px), static_cast<int>(py), fade, nullptr, nullptr,
                        nullptr);
}

int CPlaneBase::CreateSurface(int, int) { return 1; }

CDIB32Base* CPlaneBase::GetDIB32Base() { return nullptr; }

CPlaneBaseFactory::~CPlaneBaseFactory() = default;

smart_ptr<CPlaneBaseFactory>& PlaneBaseFactory() {
  static smart_ptr<CPlaneBaseFactory> factory;
  return factory;
}

CPlaneBase* CreatePlane() {
  if (CPlaneBaseFactory* f = PlaneBaseFactory().Get()) {
    if (CPlaneBase* p = f->CreatePlane()) return p;
  }
  return new CDIB32();
}
