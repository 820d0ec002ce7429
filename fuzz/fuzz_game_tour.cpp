// The free-play unlocks load ("common/data/data.dat").
#include <cstddef>
#include <cstdint>

#include "frame/file.h"
#include "game/tour_flag.h"

namespace {

CTourFlag& Flags() {
    // A startup folder that does not exist: nothing is read from or written to disk.
    static bool once = (CFile::SetStartupDirectory("/nonexistent-nupira-fuzz/"), true);
    (void)once;
    static CTourFlag t;
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CTourFlag& t = Flags();
    static const uint8_t kNone = 0;
    const int id = CFile::RegisterMemoryBlock(size ? data : &kNone, uint32_t(size));
    if (t.Load(CFile::MemoryBlockName(id)) != CGameFlagBase::kLoadOk) t.Clear();
    CFile::UnregisterMemoryBlock(id);
    volatile int sink = 0;
    for (int c = -1; c <= CTourFlag::kWords; ++c) sink = sink + t.IsUnlocked(c);
    t.UnlockPairs(t.GetWord(0));
    (void)sink;
    return 0;
}
