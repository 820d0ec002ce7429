/*
 * Holds one 32-bit pixel buffer with a drawing context over it; LoadFile lets RenderPictureFile
 * choose the size and calls back into Create for the target.
 */
#include "graphics/dib_section_buffer.h"

#include "graphics/graphic_loader.h"

int CDIBSectionBuffer::Create(int width, int height, int bpp) {
    // Comes before the checks, so a refused size also leaves no old buffer behind.
    Release();
    constexpr int kMaxSide = platform::kMaxPictureSide;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || bpp != 32) return 1;
    memory_.assign(size_t(width) * size_t(height), 0);
    bits_ = memory_.data();
    width_ = width;
    height_ = height;
    bpp_ = bpp;
    // The pitch is in bytes: a width of 640 gives 2560.
    dc_ = SurfaceDC{bits_, int32_t(width * 4), width, height};
    return 0;
}

int CDIBSectionBuffer::LoadFile(const std::string& name, int bpp) {
    return RenderPictureFile(name, [&](int w, int h, SurfaceDC** dc) {
        if (Create(w, h, bpp) != 0) return 1;
        *dc = GetDC();
        return 0;
    });
}

int CDIBSectionBuffer::GetSize(int* width, int* height) const {
    if (!bits_) return 1;
    if (width) *width = width_;
    if (height) *height = height_;
    return 0;
}

void CDIBSectionBuffer::Release() {
    memory_.clear();
    memory_.shrink_to_fit();
    bits_ = nullptr;
    width_ = height_ = bpp_ = 0;
    dc_ = SurfaceDC{};
}
