// One line of a character's id.csv and of its sd.csv. The first input byte picks the folder
// the sd.csv line belongs to; the rest is the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/chara_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int folder = data[0] % CCharaManager::kFolders;
    std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    line = line.substr(0, line.find_first_of("\r\n"));
    line = line.c_str();  // the line ends at a NUL, as the loader's does
    _tagChara c;
    if (CCharaManager::ParseCharaLine(line, c)) {
        if (c.nIndex < 0 || c.nIndex >= CCharaManager::kFolders || !c.bValid) std::abort();
        // Picture numbers stay inside the face set or are refused.
        const int face = CCharaManager::GetFaceIndexBySet(c.nFaceSet, c.nValue1, c.nValue2, c.anPose[0]);
        if (face < -1 || face >= CCharaManager::kFaceSets * CCharaManager::kFacesPerSet) std::abort();
    }
    std::vector<int> values;
    if (CCharaManager::ParseCompatLine(line, folder, values) && values.size() != size_t(CCharaManager::kCompatValues))
        std::abort();
    return 0;
}
