/*
 * Reads and writes 32-bit pictures behind a fixed header, with the pixel data raw or packed.
 * ReadZpxHeader has to succeed first: its sizes tell the caller how many pixels to provide, and
 * UnpackZpx multiplies them without checking the sides again. EncodeZpx writes the layout that
 * both of them read.
 */
#include "graphics/zpx.h"

#include <cstring>

#include "frame/lzss.h"
#include "platform/little_endian.h"
#include "platform/picture.h"
#include "platform/row_copy.h"

namespace {

uint32_t ReadU32(const uint8_t* p) { return platform::LoadLe32(p); }

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

int ReadZpxHeader(const uint8_t* data, size_t length, SZpxHeader* header) {
    if (!data || !header || length < kZpxHeaderSize) return 3;
    SZpxHeader h;
    h.width = int32_t(ReadU32(data + 4));
    h.height = int32_t(ReadU32(data + 8));
    h.packing = ReadU32(data + 12);
    h.data_size = ReadU32(data + 16);
    if (!platform::PictureSizeFits(h.width, h.height)) return 2;
    const uint64_t full = uint64_t(h.width) * uint64_t(h.height) * 4u;
    if (uint64_t(h.data_size) > full) return 3;
    // The file must be able to hold the whole picture.
    const uint64_t stored = length - kZpxHeaderSize;
    // A raw 10 x 10 picture needs 400 stored bytes even if data_size says less; a packed one is
    // held to the most its stream could unpack to.
    if (full > (h.packing == 0 ? stored : CLzss::MaxUnpackedSize(stored))) return 3;
    *header = h;
    return 0;
}

int UnpackZpx(const uint8_t* data, size_t length, const SZpxHeader& header, uint32_t* pixels) {
    if (!data || !pixels || length < kZpxHeaderSize) return 3;
    const size_t full = size_t(header.width) * size_t(header.height) * 4u;
    if (header.data_size > full) return 3;
    auto* dest = reinterpret_cast<uint8_t*>(pixels);
    // Cleared before any data is written, because data_size may be less than the full picture.
    std::memset(dest, 0, full);
    const uint8_t* src = data + kZpxHeaderSize;
    const size_t src_len = length - kZpxHeaderSize;
    if (header.packing == 0) {
        if (header.data_size > src_len) return 3;
        platform::RowCopy(dest, src, header.data_size);
        return 0;
    }
    // A packed picture of size 0 is refused, while a raw one stays blank and returns 0.
    if (header.data_size == 0) return 3;
    CLzss lzss;
    return lzss.Decode(src, src_len, &dest, header.data_size, false) == CLzss::kDecoded ? 0 : 3;
}

std::vector<uint8_t> EncodeZpx(const uint32_t* pixels, int32_t width, int32_t height, bool packed) {
    std::vector<uint8_t> out;
    if (!pixels || width <= 0 || height <= 0) return out;
    const size_t n = size_t(width) * size_t(height) * 4u;
    std::vector<uint8_t> raw(n);
    // Splitting by shifts gives the B, G, R, A order whatever the byte order of the machine.
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        const uint32_t v = pixels[i];
        raw[i * 4 + 0] = uint8_t(v);
        raw[i * 4 + 1] = uint8_t(v >> 8);
        raw[i * 4 + 2] = uint8_t(v >> 16);
        raw[i * 4 + 3] = uint8_t(v >> 24);
    }
    PutU32(out, 0);
    PutU32(out, uint32_t(width));
    PutU32(out, uint32_t(height));
    PutU32(out, packed ? 1u : 0u);
    // This is the unpacked size, for packed data too.
    PutU32(out, uint32_t(n));
    PutU32(out, 0);
    if (packed) {
        const std::vector<uint8_t> z = CLzss::Encode(raw.data(), n);
        out.insert(out.end(), z.begin(), z.end());
    } else {
        out.insert(out.end(), raw.begin(), raw.end());
    }
    return out;
}
