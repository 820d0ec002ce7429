#pragma once
// Decoding a picture held in memory through CGraphicLoader as a plane load does: the size, a
// buffer of that size, the rendering; then the same bytes as a file loaded into both plane kinds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "graphics/dib32.h"
#include "graphics/dib_section_buffer.h"
#include "graphics/graphic_loader.h"
#include "platform/picture.h"

namespace fuzz {

// Renders what the loader decoded; the picture's pixel count (0 when nothing is decoded).
inline int64_t RenderDecoded(CGraphicLoader& loader) {
    int w = 0;
    int h = 0;
    if (loader.GetImageSize(&w, &h) != 0) return 0;
    // The decoders keep to the limits (a top-down BMP answers its height negative).
    if (!platform::PictureSizeFits(w, h < 0 ? -int64_t(h) : h)) std::abort();
    CDIBSectionBuffer buffer;
    if (buffer.Create(w, h, 32) == 0) loader.RenderTo(buffer.GetDC());
    SPaletteEntry palette[256];
    loader.GetPaletteEntries(palette);
    return int64_t(w) * (h < 0 ? -int64_t(h) : h);
}

// Pictures larger than this are not loaded again as files: the decoding was done once, and
// three decodings of a big picture would slow the fuzzing down for nothing new.
constexpr int64_t kFileLoadPixels = int64_t(1) << 18;

inline void LoadPictureFile(const std::string& name, const uint8_t* data, size_t size) {
    WriteFile(name, data, size);
    for (bool dib : {false, true}) {
        CDIB32 plane;
        plane.GetSurface()->UseDIBSection(dib);
        if (plane.Load(name.c_str(), false) != 0 && plane.GetSurface()->GetPtr()) std::abort();
    }
}

}  // namespace fuzz
