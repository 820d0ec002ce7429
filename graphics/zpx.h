#pragma once
// The zpx picture format: a 24-byte little-endian header, then 32-bit pixels (B, G, R, A, rows
// top-down), raw or LZSS-packed.
//
//   0  u32 ignored         4  width (int32, > 0)   8  height (int32, > 0)
//   12 packing (0 raw)     16 unpacked data size   20 u32 ignored
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t kZpxHeaderSize = 24;

struct SZpxHeader {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t packing = 0;
    uint32_t data_size = 0;
};

// Reads and checks the header against the file length before anything is allocated.
// 0 usable; 2 a side ≤ 0 or a size beyond the picture limits (no surface can be made); 3 a file
// shorter than the header, a size field beyond width × height × 4, or pixel data that cannot
// cover width × height × 4 bytes (raw data shorter than that, or a stream too short to unpack
// to it).
int ReadZpxHeader(const uint8_t* data, size_t length, SZpxHeader* header);

// Fills width × height pixels from the data after the header; pixels the data does not cover are
// 0. 0, or 3 when the LZSS stream ends before the size field's number of bytes.
int UnpackZpx(const uint8_t* data, size_t length, const SZpxHeader& header, uint32_t* pixels);

// Builds a zpx file image of the pixels (0xAARRGGBB, top-down): raw, or packed with LZSS.
std::vector<uint8_t> EncodeZpx(const uint32_t* pixels, int32_t width, int32_t height, bool packed);
