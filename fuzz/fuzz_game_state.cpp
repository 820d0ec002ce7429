// The engine's whole-game state (CMarjong::Serialize) loaded, then played on for a while.
// Input: a mode byte, then a whole state (mode 0) or edits of a valid one (fuzz::Edit).
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/archive.h"
#include "fuzz/fuzz_mahjong_common.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const int mode = in.Byte() % 4;
    const std::vector<uint8_t> state = mode == 0 ? in.Rest() : fuzz::Edit(fuzz::BaseGameState(), mode, in);
    CMarjong::SetTickSource(&fuzz::FixedTicks);
    auto g = std::make_unique<CMarjong>();
    CArchiveStream ar;
    ar.GetData() = state;
    ar.SetStoring(false);
    ar.SetPosition(0);
    g->Serialize(ar);
    if (ar.IsError()) return 0;
    fuzz::RunFrames(*g, 3000);
    return 0;
}
