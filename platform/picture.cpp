#include "platform/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "platform/little_endian.h"
#include "platform/row_copy.h"

namespace platform {

namespace {

void InitImage() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
}

// PNG and JPEG store their numbers big-endian.
uint32_t Be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }
uint32_t Be32(const uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }

// Copies a decoded surface into `out` as ARGB8888; frees the surface. 0 or 1.
int TakeSurface(SDL_Surface* surface, Picture& out) {
    if (!surface) return 1;
    int result = 1;
    if (PictureSizeFits(surface->w, surface->h)) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            if (SDL_LockSurface(argb) == 0) {
                out.width = argb->w;
                out.height = argb->h;
                out.pixels.assign(size_t(argb->w) * size_t(argb->h), 0);
                const auto* src = static_cast<const uint8_t*>(argb->pixels);
                for (int y = 0; y < argb->h; ++y) {
                    RowCopy(&out.pixels[size_t(y) * size_t(argb->w)], src + size_t(y) * size_t(argb->pitch),
                            size_t(argb->w) * 4);
                }
                SDL_UnlockSurface(argb);
                result = 0;
            }
            SDL_FreeSurface(argb);
        }
    }
    SDL_FreeSurface(surface);
    return result;
}

// SDL's memory streams take an int size.
bool StreamableSize(const void* data, size_t size) { return data && size > 0 && size <= size_t(INT32_MAX); }


}  // namespace

int ReadBmpSize(const void* data, size_t size, int& width, int& height) {
    const auto* p = static_cast<const uint8_t*>(data);
    if (!p || size < 26 || p[0] != 0x42 || p[1] != 0x4D) return 1;
    const uint32_t header = LoadLe32(p + 14);
    int64_t w = 0;
    int64_t h = 0;
    if (header == 12) {  // the old core header: 16-bit sides
        w = LoadLe16(p + 18);
        h = LoadLe16(p + 20);
    } else if (header >= 16) {
        w = int32_t(LoadLe32(p + 18));
        h = int32_t(LoadLe32(p + 22));
        if (h < 0) h = -h;  // top-down rows
    } else {
        return 2;
    }
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return 2;
    width = int(w);
    height = int(h);
    return 0;
}

int ReadPngSize(const void* data, size_t size, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* p = static_cast<const uint8_t*>(data);
    if (!p || size < 8 || std::memcmp(p, kSignature, 8) != 0) return 1;
    // Every chunk (length, type, data, CRC) must lie inside the file, IHDR first, up to IEND: the
    // system decoder does not notice a stream that ends inside a chunk.
    size_t at = 8;
    bool first = true;
    for (;;) {
        if (size - at < 12) return 2;
        const uint32_t length = Be32(p + at);
        if (length > uint32_t(INT32_MAX) || length > size - at - 12) return 2;
        const uint8_t* type = p + at + 4;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return 2;
            const uint32_t w = Be32(p + at + 8);
            const uint32_t h = Be32(p + at + 12);
            if (w == 0 || h == 0 || w > uint32_t(INT32_MAX) || h > uint32_t(INT32_MAX)) return 2;
            width = int(w);
            height = int(h);
            first = false;
        }
        if (std::memcmp(type, "IEND", 4) == 0) return 0;
        at += size_t(length) + 12;
    }
}

int ReadGifSize(const void* data, size_t size, int& width, int& height) {
    const auto* p = static_cast<const uint8_t*>(data);
    if (!p || size < 6 || (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0)) return 1;
    if (size < 13) return 2;
    uint32_t w = LoadLe16(p + 6);
    uint32_t h = LoadLe16(p + 8);
    size_t at = 13;
    if (p[10] & 0x80) at += size_t(3) << ((p[10] & 7) + 1);  // global colour table
    // Skips data sub-blocks (a length byte, then that many bytes) up to the empty one; false when
    // the file ends first.
    auto skip_blocks = [&]() {
        for (;;) {
            if (at >= size) return false;
            const size_t n = p[at++];
            if (n == 0) return true;
            if (n > size - at) return false;
            at += n;
        }
    };
    bool frame = false;
    // As the decoder does: extensions are skipped, bytes that start no block too, up to the
    // trailer or the end of the data.
    while (at < size) {
        const uint8_t c = p[at++];
        if (c == 0x3B) break;
        if (c == 0x21) {
            if (at >= size) break;
            ++at;  // the extension's label
            if (!skip_blocks()) break;
            continue;
        }
        if (c != 0x2C) continue;
        if (size - at < 10) break;  // the image descriptor and the code size
        const uint32_t fw = LoadLe16(p + at + 4);
        const uint32_t fh = LoadLe16(p + at + 6);
        const uint8_t flags = p[at + 8];
        if (fw == 0 || fh == 0) return 2;
        if (fw > w) w = fw;
        if (fh > h) h = fh;
        frame = true;
        at += 9;
        if (flags & 0x80) at += size_t(3) << ((flags & 7) + 1);  // local colour table
        if (at >= size) break;
        // The LZW code size: 2 to 8 bits a pixel. The system decoder overruns its code table on
        // a larger one, in every frame, also those it skips.
        if (p[at] < 2 || p[at] > 8) return 2;
        ++at;
        if (!skip_blocks()) break;
    }
    if (!frame) return 2;
    width = int(w);
    height = int(h);
    return 0;
}

int ReadJpegSize(const void* data, size_t size, int& width, int& height) {
    const auto* p = static_cast<const uint8_t*>(data);
    if (!p || size < 3 || p[0] != 0xFF || p[1] != 0xD8) return 1;
    size_t at = 2;
    for (;;) {
        // As the decoder does: bytes before a marker are skipped, and so are fill bytes 0xFF.
        while (at < size && p[at] != 0xFF) ++at;
        while (at < size && p[at] == 0xFF) ++at;
        if (at >= size) return 2;
        const uint8_t marker = p[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return 2;  // the end or a scan before any frame header
        if (size - at < 2) return 2;
        const uint32_t length = Be16(p + at);
        if (length < 2 || length > size - at) return 2;
        const bool frame_header = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                                  marker != 0xCC;
        if (frame_header) {
            if (length < 8) return 2;
            const uint32_t h = Be16(p + at + 3);
            const uint32_t w = Be16(p + at + 5);
            if (w == 0 || h == 0) return 2;  // a height given later (DNL) is not taken
            width = int(w);
            height = int(h);
            return 0;
        }
        at += length;
    }
}

int ReadSystemPictureSize(const void* data, size_t size, int& width, int& height) {
    int rc = ReadPngSize(data, size, width, height);
    if (rc != 1) return rc;
    rc = ReadJpegSize(data, size, width, height);
    if (rc != 1) return rc;
    return ReadGifSize(data, size, width, height);
}

namespace {

// GIF's LZW: codes of 3 to 12 bits, least significant bit first, in data sub-blocks.
class CGifCodes {
public:
    CGifCodes(const uint8_t* p, size_t size, size_t at) : p_(p), size_(size), at_(at) {}
    // The next code of `bits` bits; -1 when the blocks end first.
    int Next(int bits) {
        while (count_ < bits) {
            if (left_ == 0) {
                if (at_ >= size_ || p_[at_] == 0) return -1;
                left_ = p_[at_++];
            }
            if (at_ >= size_) return -1;
            buffer_ |= uint32_t(p_[at_++]) << count_;
            count_ += 8;
            --left_;
        }
        const int code = int(buffer_ & ((1u << bits) - 1));
        buffer_ >>= bits;
        count_ -= bits;
        return code;
    }

private:
    const uint8_t* p_;
    size_t size_;
    size_t at_;
    size_t left_ = 0;
    uint32_t buffer_ = 0;
    int count_ = 0;
};

// Decodes the first frame of a GIF (as the system decoder would: the frame at its own size;
// pixels the data does not reach are index 0). The system decoder is not used for GIF: damaged
// LZW data makes it write beyond its own buffers.
int DecodeGif(const uint8_t* p, size_t size, Picture& out) {
    if (size < 13) return 1;
    uint32_t palette[256] = {};
    auto read_table = [&](size_t at, uint8_t flags) {
        const size_t n = size_t(1) << ((flags & 7) + 1);
        for (size_t i = 0; i < n && at + 3 * i + 2 < size; ++i) {
            const uint8_t* c = p + at + 3 * i;
            palette[i] = 0xFF000000u | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
        }
        return at + 3 * n;
    };
    size_t at = 13;
    if (p[10] & 0x80) at = read_table(at, p[10]);
    int transparent = -1;
    while (at < size) {
        const uint8_t c = p[at++];
        if (c == 0x3B) return 1;
        if (c == 0x21) {
            if (at >= size) return 1;
            const uint8_t label = p[at++];
            if (label == 0xF9 && at + 4 < size && p[at] >= 4 && (p[at + 1] & 1)) transparent = p[at + 4];
            while (at < size && p[at] != 0) at += size_t(p[at]) + 1;
            ++at;
            continue;
        }
        if (c != 0x2C) continue;
        if (size - at < 10) return 1;
        const int w = int(LoadLe16(p + at + 4));
        const int h = int(LoadLe16(p + at + 6));
        const uint8_t flags = p[at + 8];
        if (!PictureSizeFits(w, h)) return 1;
        at += 9;
        if (flags & 0x80) at = read_table(at, flags);
        if (at >= size) return 1;
        const int min_bits = p[at++];
        if (min_bits < 2 || min_bits > 8) return 1;
        if (transparent >= 0) palette[transparent] &= 0x00FFFFFFu;

        std::vector<uint8_t> index(size_t(w) * size_t(h), 0);
        const size_t total = index.size();
        size_t produced = 0;
        const int clear = 1 << min_bits;
        const int end = clear + 1;
        uint16_t prefix[4096];
        uint8_t suffix[4096];
        uint8_t stack[4097];
        for (int i = 0; i < clear; ++i) {
            prefix[i] = 0;
            suffix[i] = uint8_t(i);
        }
        int bits = min_bits + 1;
        int next = clear + 2;
        int old = -1;
        uint8_t first = 0;
        CGifCodes codes(p, size, at);
        while (produced < total) {
            const int code = codes.Next(bits);
            if (code < 0 || code == end) break;
            if (code == clear) {
                bits = min_bits + 1;
                next = clear + 2;
                old = -1;
                continue;
            }
            if (old < 0) {
                if (code >= clear) break;  // the first code after a clear must be a pixel
                first = uint8_t(code);
                index[produced++] = first;
                old = code;
                continue;
            }
            if (code > next || (code == next && next >= 4096)) break;  // a code not yet defined
            int n = 0;
            int walk = code;
            if (code == next) {
                stack[n++] = first;
                walk = old;
            }
            while (walk >= clear) {  // entries refer to earlier codes only: the walk ends
                stack[n++] = suffix[walk];
                walk = prefix[walk];
            }
            stack[n++] = uint8_t(walk);
            first = uint8_t(walk);
            while (n > 0 && produced < total) index[produced++] = stack[--n];
            if (next < 4096) {
                prefix[next] = uint16_t(old);
                suffix[next] = first;
                ++next;
                if (next == (1 << bits) && bits < 12) ++bits;
            }
            old = code;
        }

        out.width = w;
        out.height = h;
        out.pixels.assign(total, 0);
        // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th
        // from 2, every 2nd from 1.
        static const int kStart[4] = {0, 4, 2, 1};
        static const int kStep[4] = {8, 8, 4, 2};
        int row = 0;
        for (int pass = 0; pass < ((flags & 0x40) ? 4 : 1); ++pass) {
            const int start = (flags & 0x40) ? kStart[pass] : 0;
            const int step = (flags & 0x40) ? kStep[pass] : 1;
            for (int y = start; y < h; y += step, ++row) {
                const uint8_t* src = &index[size_t(row) * size_t(w)];
                uint32_t* dst = &out.pixels[size_t(y) * size_t(w)];
                for (int x = 0; x < w; ++x) dst[x] = palette[src[x]];
            }
        }
        return 0;
    }
    return 1;
}

}  // namespace

int DecodeBmp(const void* data, size_t size, Picture& out) {
    out = Picture{};
    int w = 0;
    int h = 0;
    if (!StreamableSize(data, size) || ReadBmpSize(data, size, w, h) != 0 || !PictureSizeFits(w, h)) return 1;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return 1;
    return TakeSurface(SDL_LoadBMP_RW(rw, 1), out);
}

int DecodeSystemPicture(const void* data, size_t size, Picture& out) {
    out = Picture{};
    if (!StreamableSize(data, size)) return 1;
    InitImage();
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return 1;
    const char* type = nullptr;
    int rc = 1;
    int w = 0;
    int h = 0;
    if (IMG_isPNG(rw)) {
        type = "PNG";
        rc = ReadPngSize(data, size, w, h);
    } else if (IMG_isJPG(rw)) {
        type = "JPG";
        rc = ReadJpegSize(data, size, w, h);
    } else if (IMG_isGIF(rw)) {
        SDL_RWclose(rw);
        if (ReadGifSize(data, size, w, h) != 0 || !PictureSizeFits(w, h)) return 1;
        return DecodeGif(static_cast<const uint8_t*>(data), size, out);
    }
    if (!type || rc != 0 || !PictureSizeFits(w, h)) {
        SDL_RWclose(rw);
        return 1;
    }
    return TakeSurface(IMG_LoadTyped_RW(rw, 1, type), out);
}

int EncodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>& out) {
    out.clear();
    if (!pixels || !PictureSizeFits(width, height)) return 1;
    InitImage();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return 1;
    // Grow a memory stream by hand: SDL has no growing memory RWops. Within the picture limits the
    // capacity stays below SDL's int sizes.
    const size_t cap = size_t(width) * size_t(height) * 5 + 4096;
    std::vector<uint8_t> buf(cap);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(cap));
    int result = 1;
    if (rw) {
        if (IMG_SavePNG_RW(s, rw, 0) == 0) {
            const Sint64 n = SDL_RWtell(rw);
            if (n > 0) {
                buf.resize(size_t(n));
                out.swap(buf);
                result = 0;
            }
        }
        SDL_RWclose(rw);
    }
    SDL_FreeSurface(s);
    return result;
}

int SaveBmp24(const char* path, const uint32_t* pixels, int width, int height) {
    if (!path || !pixels || width <= 0 || height <= 0) return 1;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!src) return 1;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_BGR24, 0);
    SDL_FreeSurface(src);
    if (!rgb) return 1;
    const int result = SDL_SaveBMP(rgb, path) == 0 ? 0 : 1;
    SDL_FreeSurface(rgb);
    return result;
}

}  // namespace platform
