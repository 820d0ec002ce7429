#pragma once
#include <cstdint>

namespace platform {

// Lead bytes of a double-byte character in code page 932 (Shift-JIS): 0x81-0x9F and 0xE0-0xFC.
// The byte after a lead byte is a trail byte (0x40-0xFC) and may be 0x5C ('\').
inline bool IsCp932LeadByte(uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace platform
