// The system data file load: bounded copy, decks, seen bytes and the hero name.
#include <cstddef>
#include <cstdint>

#include "frame/file.h"
#include "game/system_flag.h"

namespace {

CSystemFlag& Flags() {
    // A startup folder that does not exist: nothing is read from or written to disk.
    static bool once = (CFile::SetStartupDirectory("/nonexistent-nupira-fuzz/"), true);
    (void)once;
    static CSystemFlag sys;
    return sys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSystemFlag& sys = Flags();
    static const uint8_t kNone = 0;
    const int id = CFile::RegisterMemoryBlock(size ? data : &kNone, uint32_t(size));
    sys.Load(CFile::MemoryBlockName(id));
    CFile::UnregisterMemoryBlock(id);
    sys.FillDecks();
    for (int k = 0; k < CSystemFlag::kDecks; ++k) sys.TakeQuestion(k);
    sys.StoreDecks();
    volatile size_t sink = sys.GetLastHeroName().size();
    for (int n = 0; n < CSystemFlag::kScenarios; n += 97) sink = sink + sys.IsScenarioSeen(n);
    for (int n = 0; n < CSystemFlag::kPictures; n += 7) sink = sink + sys.IsPictureSeen(n);
    (void)sink;
    return 0;
}
