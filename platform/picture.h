#pragma once
// Picture decoding and writing for the graphics layer: BMP through SDL's own loader, JPEG, PNG and
// GIF through SDL_image, all from bytes already in memory.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Largest picture taken from any file, whatever its format: a side of at most kMaxPictureSide
// pixels and at most kMaxPicturePixels in all.
constexpr int kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t(16) << 20;

// Whether a picture of width × height has positive sides within both limits.
constexpr bool PictureSizeFits(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

// The size a picture file declares, read from its headers before anything is decoded.
// 0 with width and height (GIF: the largest of its screen and frames); 1 not a picture of that
// format; 2 headers damaged or cut short (a PNG chunk running past the end, IHDR not first or no
// IEND; a JPEG without a frame header before its scan; a GIF ending inside its first frame's
// header, or a frame whose LZW code size is not 2 to 8). Nothing here checks the size against
// the limits.
int ReadBmpSize(const void* data, size_t size, int& width, int& height);
int ReadPngSize(const void* data, size_t size, int& width, int& height);
int ReadGifSize(const void* data, size_t size, int& width, int& height);
int ReadJpegSize(const void* data, size_t size, int& width, int& height);
// The size of a JPEG, PNG or GIF as above, chosen by its signature: 1 for any other data.
int ReadSystemPictureSize(const void* data, size_t size, int& width, int& height);

// A decoded picture: 32-bit pixels 0xAARRGGBB, rows top-down, width pixels per row, no padding.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Decodes a whole BMP file (every depth, bit fields and RLE that SDL reads). 0 decoded, 1 not
// (also a picture whose header declares a size beyond the limits, or data of 2 GiB or more).
// The alpha bytes are whatever the decoder produced; callers that want none clear them.
int DecodeBmp(const void* data, size_t size, Picture& out);

// Decodes a JPEG, PNG or GIF picture recognised by its content (nothing else is taken, BMP
// included); a GIF gives its first frame at the frame's size, its transparent colour with alpha
// 0. 0 decoded, 1 not such a picture, not decodable, headers that ReadSystemPictureSize refuses,
// or a declared size beyond the limits.
int DecodeSystemPicture(const void* data, size_t size, Picture& out);

// Encodes 32-bit pixels (alpha kept) as a PNG file image. 0 or 1.
int EncodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>& out);

// Writes 32-bit pixels as a 24-bit bottom-up BMP file at `path` (a path on disk). 0 or 1.
int SaveBmp24(const char* path, const uint32_t* pixels, int width, int height);

}  // namespace platform
