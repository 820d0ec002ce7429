// The system's picture formats (PNG, JPEG, GIF): their header walks, the system decoder behind
// them, and a load into both plane kinds.
#include <cstdint>

#include "fuzz/fuzz_picture_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch::Dir();
    int w = 0;
    int h = 0;
    platform::ReadSystemPictureSize(data, size, w, h);
    CGraphicLoader loader;
    loader.SetFileName("a.png");
    const int64_t pixels = loader.DecodeOleMemory(data, size) == 0 ? fuzz::RenderDecoded(loader) : 0;
    if (pixels > fuzz::kFileLoadPixels) return 0;
    fuzz::LoadPictureFile("a.png", data, size);
    return 0;
}
