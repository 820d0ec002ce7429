#pragma once
// Picture decoding and writing for the graphics layer: BMP through SDL's own loader, JPEG, PNG and
// GIF through SDL_image, all from bytes already in memory.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A decoded picture: 32-bit pixels 0xAARRGGBB, rows top-down, width pixels per row, no padding.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Decodes a whole BMP file (every depth, bit fields and RLE that SDL reads). 0 decoded, 1 not.
// The alpha bytes are whatever the decoder produced; callers that want none clear them.
int DecodeBmp(const void* data, size_t size, Picture& out);

// Decodes a JPEG, PNG or GIF picture recognised by its content (nothing else is taken, BMP
// included). 0 decoded, 1 not such a picture or not decodable.
int DecodeSystemPicture(const void* data, size_t size, Picture& out);

// Encodes 32-bit pixels (alpha kept) as a PNG file image. 0 or 1.
int EncodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>& out);

// Writes 32-bit pixels as a 24-bit bottom-up BMP file at `path` (a path on disk). 0 or 1.
int SaveBmp24(const char* path, const uint32_t* pixels, int width, int height);

}  // namespace platform
