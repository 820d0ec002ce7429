// A whole-file sound loaded from arbitrary bytes (RIFF WAVE, MP3 in WAVE, plain MP3): it loads or
// gives a load result, and what it converts stays within the whole-file bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frame/file.h"
#include "platform/audio.h"
#include "sound/direct_sound.h"
#include "sound/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool device = [] {
        CDirectSoundHolder::AddUser();
        return CDirectSoundHolder::Get() != nullptr;
    }();
    if (!device || size > 1 << 18) return 0;
    const int block = CFile::RegisterMemoryBlock(data, uint32_t(size));
    {
        CSound s;
        const int r = s.Load(CFile::MemoryBlockName(block));
        if (r < 0 || r > 10) std::abort();
        if (r == 0) {
            const auto voice = s.GetVoice();
            if (!voice || voice->Size() > CAcm::kMaxDecodedBytes + size) std::abort();
            s.Play();
            s.Stop();
        }
    }
    CFile::UnregisterMemoryBlock(block);
    return 0;
}
