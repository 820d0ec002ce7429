#include "platform/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Largest side accepted from any decoder.
constexpr int kMaxSide = 16384;

void InitImage() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
}

// Copies a decoded surface into `out` as ARGB8888; frees the surface. 0 or 1.
int TakeSurface(SDL_Surface* surface, Picture& out) {
    if (!surface) return 1;
    int result = 1;
    if (surface->w > 0 && surface->h > 0 && surface->w <= kMaxSide && surface->h <= kMaxSide) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            if (SDL_LockSurface(argb) == 0) {
                out.width = argb->w;
                out.height = argb->h;
                out.pixels.assign(size_t(argb->w) * size_t(argb->h), 0);
                const auto* src = static_cast<const uint8_t*>(argb->pixels);
                for (int y = 0; y < argb->h; ++y) {
                    std::memcpy(&out.pixels[size_t(y) * size_t(argb->w)], src + size_t(y) * size_t(argb->pitch),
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

}  // namespace

int DecodeBmp(const void* data, size_t size, Picture& out) {
    out = Picture{};
    if (!data || size == 0 || size > size_t(INT32_MAX)) return 1;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return 1;
    return TakeSurface(SDL_LoadBMP_RW(rw, 1), out);
}

int DecodeSystemPicture(const void* data, size_t size, Picture& out) {
    out = Picture{};
    if (!data || size == 0 || size > size_t(INT32_MAX)) return 1;
    InitImage();
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return 1;
    const char* type = nullptr;
    if (IMG_isPNG(rw)) {
        type = "PNG";
    } else if (IMG_isJPG(rw)) {
        type = "JPG";
    } else if (IMG_isGIF(rw)) {
        type = "GIF";
    }
    if (!type) {
        SDL_RWclose(rw);
        return 1;
    }
    return TakeSurface(IMG_LoadTyped_RW(rw, 1, type), out);
}

int EncodePng(const uint32_t* pixels, int width, int height, std::vector<uint8_t>& out) {
    out.clear();
    if (!pixels || width <= 0 || height <= 0) return 1;
    InitImage();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return 1;
    // Grow a memory stream by hand: SDL has no growing memory RWops.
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
