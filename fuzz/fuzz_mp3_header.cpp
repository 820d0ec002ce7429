// The MP3 frame-header parse on arbitrary bytes: the places it reports lie inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "sound/riff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool strict : {false, true}) {
        SMp3Header h;
        if (ParseMp3Header(data, size, h, strict) == 0) {
            if (h.frame + 4 > size || h.end > size || h.end <= h.frame) std::abort();
            if (h.format.channels != 1 && h.format.channels != 2) std::abort();
        }
    }
    return 0;
}
