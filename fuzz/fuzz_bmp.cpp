// BMP files: the header checks of CGraphicLoader, the platform's BMP decoder, the palette, and
// a load into both plane kinds.
#include <cstdint>

#include "fuzz/fuzz_picture_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch::Dir();
    CGraphicLoader loader;
    loader.SetFileName("a.bmp");
    const int64_t pixels = loader.DecodeBmpMemory(data, size) == 0 ? fuzz::RenderDecoded(loader) : 0;
    if (pixels > fuzz::kFileLoadPixels) return 0;
    platform::Picture picture;
    platform::DecodeBmp(data, size, picture);
    fuzz::LoadPictureFile("a.bmp", data, size);
    return 0;
}
