#pragma once
#include <cstdint>

#include "frame/smart_ptr.h"
#include "graphics/geometry.h"

class CDIB32Base;

// The abstract plane: a picture, or a surface drawn on. Blits take the source plane, the position
// where the source rectangle's top-left corner lands, their own values, then the tail: source
// rectangle (null: the whole source), destination size (null or equal to the source rectangle's
// size: 1:1, otherwise stretched) and clip rectangle (null: the whole destination).
class CPlaneBase {
 public:
  virtual ~CPlaneBase();

  virtual int BltKeyed(CPlaneBase* src, int x, int y, const Rect* src_rect = nullptr,
                       const Size* dst_size = nullptr, const Rect* clip = nullptr) = 0;
  virtual int BltOpaque(CPlaneBase* src, int x, int y, const Rect* src_rect = nullptr,
                        const Size* dst_size = nullptr, const Rect* clip = nullptr) = 0;
  virtual int BltRateKeyed(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                           const Rect* src_rect = nullptr, const Size* dst_size = nullptr,
                           const Rect* clip = nullptr) = 0;
  virtual int BltRateOpaque(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                            const Rect* src_rect = nullptr, const Size* dst_size = nullptr,
                            const Rect* clip = nullptr) = 0;
  virtual int BltAlphaRate(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                           const Rect* src_rect = nullptr, const Size* dst_size = nullptr,
                           const Rect* clip = nullptr) = 0;
  virtual int BltAlpha(CPlaneBase* src, int x, int y, const Rect* src_rect = nullptr,
                       const Size* dst_size = nullptr, const Rect* clip = nullptr) = 0;
  virtual int BltAlphaFade(CPlaneBase* src, int x, int y, int fade) = 0;
  virtual int Mosaic(int step, const Rect* rect = nullptr) = 0;
  virtual int Negate(const Rect* rect = nullptr) = 0;
  virtual int GetSize(int* width, int* height) = 0;
  virtual bool IsLoaded() = 0;
  virtual bool HasAlpha();
  virtual int Clear(const Rect* rect = nullptr) = 0;
  virtual int BltNaturalFade(CPlaneBase* src, int x, int y, int fade, const Rect* src_rect = nullptr,
                             const Size* dst_size = nullptr, const Rect* clip = nullptr);
  virtual int BltNatural(CPlaneBase* src, int x, int y, const Rect* src_rect = nullptr,
                         const Size* dst_size = nullptr, const Rect* clip = nullptr);
  // Base point: 0 centre, 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right.
  virtual int BltNaturalPos(CPlaneBase* src, int x, int y, int base_point, int fade);
  virtual int Load(const char* file_name, bool palette = false) = 0;
  virtual int LoadPair(const char* file_name, const char* second_file_name, bool palette = false) = 0;
  virtual int Release() = 0;
  virtual int SetColorKey(int r, int g, int b) = 0;
  virtual int SetColorKeyPos(int x, int y) = 0;
  virtual int CreateSurface(int width, int height);

  // The 32-bit surface object behind this plane, read directly by the blitters; null when the
  // plane has none (such a plane draws nothing as a source).
  virtual CDIB32Base* GetDIB32Base();
};

// Makes planes for the system when set; nothing in the system sets it.
class CPlaneBaseFactory {
 public:
  virtual ~CPlaneBaseFactory();
  virtual CPlaneBase* CreatePlane() = 0;
};

// Process-wide factory holder (empty at start).
smart_ptr<CPlaneBaseFactory>& PlaneBaseFactory();

// A new plane owned by the caller: the factory's product, else an empty CDIB32.
CPlaneBase* CreatePlane();
