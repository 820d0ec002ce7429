// A raised player's status file, taken as each variant; a record taken is written back byte
// for byte (after the fix-ups the reader applies).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/chara_status.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int variant = 0; variant < chara_status::kVariants; ++variant) {
        _tagCharaStatus r;
        r.Clear(7);
        if (chara_status::ParseStatusFile(data, size, 7, variant, r) != chara_status::kParseOk) {
            if (r.nChara != 7 || r.growth.nKnowledge != 0) std::abort();  // untouched on refusal
            continue;
        }
        if (r.nChara != 7) std::abort();
        const std::string image = chara_status::BuildStatusFile(r);
        _tagCharaStatus again;
        if (chara_status::ParseStatusFile(reinterpret_cast<const uint8_t*>(image.data()), image.size(), 7, variant, again) !=
                chara_status::kParseOk ||
            std::memcmp(&again, &r, sizeof r) != 0)
            std::abort();
    }
    return 0;
}
