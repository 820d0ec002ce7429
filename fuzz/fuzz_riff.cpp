// The RIFF WAVE chunk walker on arbitrary bytes: whatever it reports lies inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sound/riff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SRiffWave w;
    if (WalkRiffWave(data, size, w) == kRiffOk) {
        if (w.data < data || w.data + w.data_size > data + size) std::abort();
        if (w.fmt < data || w.fmt + w.fmt_size > data + size || w.fmt_size < 16) std::abort();
    }
    ReadWaveFormat(data, size);
    return 0;
}
