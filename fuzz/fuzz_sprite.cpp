// Sprite definition files: every key, with planes that load two small pictures of the scratch
// folder; then every frame of every sprite is drawn.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "graphics/dib32.h"
#include "graphics/sprite.h"
#include "graphics/zpx.h"

namespace {

void WritePictures() {
    const uint32_t px[4] = {0xFF000000u, 0xFFFF0000u, 0x8000FF00u, 0x000000FFu};
    fuzz::WriteFile("a.zpx", EncodeZpx(px, 2, 2, false));
    fuzz::WriteFile("b.zpx", EncodeZpx(px, 1, 4, true));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool written = (WritePictures(), true);
    (void)written;
    fuzz::WriteFile("s.txt", data, size);
    CSpriteChara sprites;
    sprites.Load("s.txt");
    CDIB32 target;
    target.CreateSurface(32, 32);
    for (int i = 0; i < sprites.sprite_count; ++i) {
        CSpriteBase* s = sprites.GetSprite(i);
        for (const SSPRITE_RECT& f : s->frames) {
            if (f.opaque) {
                target.BltOpaque(f.plane, f.offset_x, f.offset_y, &f.rect);
            } else {
                target.BltKeyed(f.plane, f.offset_x, f.offset_y, &f.rect);
            }
        }
    }
    return 0;
}
