#pragma once
// Picture decoders for files other than zpx: BMP (checked here, decoded by the platform's BMP
// loader), the system's picture formats (JPEG, PNG, GIF) and decoder plug-ins "spi/if<ext>.spi".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/dib32.h"
#include "platform/picture.h"

class CFile;

namespace platform {
struct Plugin;
}


// One palette entry as the system palette takes it.
struct SPaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
};
constexpr uint8_t kPcReserved = 0x01;
constexpr uint8_t kPcExplicit = 0x02;
constexpr uint8_t kPcNoCollapse = 0x04;

// The pixels that picture loads of one thread may still take. Every picture read from a file
// must fit the per-picture limits (platform::PictureSizeFits); inside a budget scope it must
// also fit what the scope has left, and its pixels are then taken from it (a sprite file's
// planes share one). Scopes nest: a picture is taken from every open scope of its thread.
class CPictureBudget {
public:
    explicit CPictureBudget(int64_t pixels = platform::kMaxPicturePixels);
    ~CPictureBudget();
    CPictureBudget(const CPictureBudget&) = delete;
    CPictureBudget& operator=(const CPictureBudget&) = delete;

    // Whether a picture of width × height may be loaded now.
    static bool Fits(int64_t width, int64_t height);
    // Fits, and then the picture's pixels are taken from every open scope.
    static bool Take(int64_t width, int64_t height);
    int64_t Left() const { return left_; }

private:
    int64_t left_;
    CPictureBudget* outer_;
};

class CGraphicLoader {
public:
    CGraphicLoader();
    virtual ~CGraphicLoader();

    // The picture's name; its extension chooses the plug-in. Set before Decode.
    void SetFileName(const std::string& name) { file_name_ = name; }

    // 0 recognised by one of the decoders (BMP, system, plug-in, in that order), 1 not.
    virtual int Decode(CFile* file);
    // 0 with the image size, 1 when nothing is decoded (or a plug-in cannot tell it).
    virtual int GetImageSize(int* width, int* height);
    // Draws the image at (0, 0) at its own size, clipped to the target: 0 drawn, 1 failed.
    virtual int RenderTo(SurfaceDC* dc);
    virtual int ReleaseImage();
    // 256 entries for a BMP of 1, 2, 4 or 8 bits: 0, 1 no BMP, 2 more than 8 bits per pixel.
    virtual int GetPaletteEntries(SPaletteEntry* entries);
    virtual int DecodeBmp(CFile* file);
    virtual int DecodeOle(CFile* file);
    virtual int DecodePlugin(CFile* file);
    virtual void FreePluginOutput();

    // The same on bytes in memory (the CFile forms call these).
    int DecodeMemory(const uint8_t* data, size_t size);
    int DecodeBmpMemory(const uint8_t* data, size_t size);
    int DecodeOleMemory(const uint8_t* data, size_t size);
    int DecodePluginMemory(const uint8_t* data, size_t size);

    // The plug-in path for a picture name: "spi/if" + extension + ".spi", or empty when the
    // extension is not 1 to 8 ASCII letters and digits.
    static std::string PluginNameFor(const std::string& picture_name);

private:
    enum class Kind { kNone, kBmp, kSystem, kPlugin };
    Kind kind_ = Kind::kNone;
    std::string file_name_;
    // BMP: header values and, for a bottom-up file, its decoded pixels.
    int bmp_width_ = 0;
    int bmp_height_ = 0;
    int bmp_bpp_ = 0;
    const uint8_t* bmp_data_ = nullptr;  // the file's bytes (owned by the caller's CFile)
    size_t bmp_size_ = 0;
    uint32_t bmp_palette_offset_ = 0;
    uint32_t bmp_palette_count_ = 0;
    // Decoded pixels of a BMP or system picture.
    platform::Picture picture_;
    // Plug-in state.
    platform::Plugin* plugin_ = nullptr;
    const uint8_t* plugin_data_ = nullptr;
    size_t plugin_size_ = 0;
    void* plugin_info_block_ = nullptr;
    void* plugin_bits_block_ = nullptr;

    void ReleasePlugin();
    static int Blit(const platform::Picture& picture, const SurfaceDC* dc);
};

// The holder through which every decoder is created, so that another decoder class could take
// the place of CGraphicLoader.
template <class T>
class Factory {
public:
    virtual ~Factory() = default;
    virtual T* Create() { return new T; }
};

template <class T>
class PrototypeFactory {
public:
    PrototypeFactory() : owns_(true), factory_(new Factory<T>) {}
    ~PrototypeFactory() {
        if (owns_) delete factory_;
    }
    PrototypeFactory(const PrototypeFactory&) = delete;
    PrototypeFactory& operator=(const PrototypeFactory&) = delete;
    // Replaces the factory (owned when `owns`).
    void Set(Factory<T>* factory, bool owns) {
        if (owns_) delete factory_;
        factory_ = factory;
        owns_ = owns;
    }
    Factory<T>* Get() const { return factory_; }
    T* Create() const { return factory_ ? factory_->Create() : nullptr; }

private:
    bool owns_;
    Factory<T>* factory_;
};

// The process-wide decoder factory.
PrototypeFactory<CGraphicLoader>& GraphicLoaderFactory();

// Reads a picture file and renders it through a decoder of the factory into the drawing context
// that `make` provides for the picture's size (make answers 0 with *dc set, non-zero when it
// cannot). 0, or 1 not decodable (also unreadable, or no decoder), 2 size unknown, 3 not made
// (also a picture beyond the budget), 4 rendering failed.
int RenderPictureFile(const std::string& name, const std::function<int(int width, int height, SurfaceDC** dc)>& make);
