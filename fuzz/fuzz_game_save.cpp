// The save game load: bounded copy, status blocks, standings with the round from the file.
#include <cstddef>
#include <cstdint>

#include "frame/file.h"
#include "game/game_flag.h"

// Loads the input through a registered memory block, then reads and changes the state using
// numbers taken from the file itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CGameFlag g;
    // Gives an empty input a valid address to register.
    static const uint8_t kNone = 0;
    const int id = CFile::RegisterMemoryBlock(size ? data : &kNone, uint32_t(size));
    const int r = g.Load(CFile::MemoryBlockName(id));
    CFile::UnregisterMemoryBlock(id);
    // The object is static, so a failed load is reset before the calls below.
    if (r != CGameFlagBase::kLoadOk) g.Reset();
    // Volatile, so the compiler must keep the reads that feed it.
    volatile size_t sink = g.GetHeroName().size();
    const int round = g.GetRound();
    for (int p = 0; p <= 9; ++p) sink = sink + size_t(g.GetEntrant(g.GetWord(CGameFlag::kRoundWord), p));
    for (int c : {0, 1, 4, 5, 23, 26, 27}) sink = sink + (g.GetCharaStatus(c) != nullptr);
    g.SetBracket(g.GetWord(1), g.GetWord(CGameFlag::kRoundWord), g.GetWord(2));
    g.SetBracket(1, round, 4);
    g.SetSeatPair(g.GetWord(3), 1, 2);
    (void)sink;
    return 0;
}
