#pragma once
// The Shift-JIS lead-byte rule: every test of a lead byte in the program goes through one of these.
#include <cstdint>

namespace platform {

// Lead bytes of a double-byte character in code page 932 (Shift-JIS): 0x81-0x9F and 0xE0-0xFC.
// The byte after a lead byte is a trail byte (0x40-0xFC) and may be 0x5C ('\').
inline bool IsCp932LeadByte(uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The wider rule of the path functions that cut names at separators and lower-case them
// (parent folder, lower case): the code page 932 lead bytes and also 0x80, 0xA0 and 0xFD-0xFF,
// which code page 932 leaves undefined.
inline bool IsCp932LeadByteOrUndefined(uint8_t b) { return IsCp932LeadByte(b) || b == 0x80 || b == 0xA0 || b >= 0xFD; }

}  // namespace platform
