// A skill file read through the file layer, then growth applied from the input's last 36 bytes
// (growth record and bonus direction); applying it twice must equal applying it once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frame/file.h"
#include "game/chara_skill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (CFile::SetStartupDirectory("/nonexistent-nupira-fuzz/"), true);
    (void)once;
    static const uint8_t kNone = 0;
    const int id = CFile::RegisterMemoryBlock(size ? data : &kNone, uint32_t(size));
    CCharaSkill skill;
    const int loaded = skill.Load(CFile::MemoryBlockName(id));
    CFile::UnregisterMemoryBlock(id);
    if (loaded != 0) {
        const CCharaSkill zero;
        if (std::memcmp(&skill, &zero, sizeof skill) != 0) std::abort();
    }
    _tagGrowth g;
    int32_t direction = 0;
    if (size >= 36) {
        std::memcpy(&g, data + size - 36, sizeof g);
        std::memcpy(&direction, data + size - 4, 4);
    }
    skill.ApplyGrowth(&g, direction);
    const CCharaSkill once_applied = skill;
    const _tagGrowth g_once = g;
    skill.ApplyGrowth(&g, direction);
    if (std::memcmp(&skill, &once_applied, sizeof skill) != 0 || std::memcmp(&g, &g_once, sizeof g) != 0) std::abort();
    const int count = chara_skill::StrategyCount(skill);
    if (count < 1 || count > 3) std::abort();
    return 0;
}
