#pragma once
// A top-down pixel buffer a decoder renders into before the pixels go to a memory plane.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/dib32.h"

class CDIBSectionBuffer {
public:
    CDIBSectionBuffer() = default;
    ~CDIBSectionBuffer() { Release(); }
    CDIBSectionBuffer(const CDIBSectionBuffer&) = delete;
    CDIBSectionBuffer& operator=(const CDIBSectionBuffer&) = delete;

    // A buffer of width × height at bpp (only 32 is made here): 0, or 1.
    int Create(int width, int height, int bpp);
    // Decodes the file into a new buffer: 0, or 1 not decodable (also unreadable), 2 size unknown,
    // 3 buffer not made, 4 rendering failed.
    int LoadFile(const std::string& name, int bpp);
    // 0 with the size, 1 when there is no buffer.
    int GetSize(int* width, int* height) const;
    void Release();

    uint32_t* GetBits() const { return bits_; }
    int GetBpp() const { return bpp_; }
    // The drawing context of the buffer; null when there is none.
    SurfaceDC* GetDC() { return bits_ ? &dc_ : nullptr; }

private:
    std::vector<uint32_t> memory_;
    uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int bpp_ = 0;
    SurfaceDC dc_;
};
