// Picture loading entry of the surface object. Without a picture reader linked in, loading fails.
#include "graphics/dib32.h"

int CDIB32Base::Load(const char*, bool) {
  Release();
  return 1;
}
