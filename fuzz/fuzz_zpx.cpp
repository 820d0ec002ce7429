// zpx pictures: the header checks, raw and packed pixels, and a load into a plane.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "graphics/dib32.h"
#include "graphics/zpx.h"
#include "platform/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch::Dir();
    SZpxHeader header;
    if (ReadZpxHeader(data, size, &header) == 0) {
        // An accepted header must already have passed the size limit, because the pixel buffer
        // below is allocated from its width and height.
        if (!platform::PictureSizeFits(header.width, header.height)) std::abort();
        std::vector<uint32_t> pixels(size_t(header.width) * size_t(header.height));
        UnpackZpx(data, size, header, pixels.data());
    }
    fuzz::WriteFile("a.zpx", data, size);
    CDIB32 plane;
    const int rc = plane.Load("a.zpx", false);
    // A failed load must leave the plane empty, with neither a pixel pointer nor the loaded state.
    if (rc != 0 && (plane.GetSurface()->GetPtr() || plane.IsLoaded())) std::abort();
    return 0;
}
