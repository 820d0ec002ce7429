/*
 * Turns a picture file into 32-bit pixels in a caller's drawing context. RenderPictureFile drives
 * the whole path: read the file, decode, ask the size, charge the pixel budget, let the caller
 * make the target, then render. Decoding tries BMP, the system decoder and a plug-in in that
 * order, and kind_ records which one took the data, so that sizing and rendering can branch on it.
 * The loader keeps pointers into the file's memory, so that memory must stay alive while the
 * loader is in use.
 */
#include "graphics/graphic_loader.h"

#include <cstring>
#include <vector>

#include "frame/file.h"
#include "platform/fs.h"
#include "platform/little_endian.h"
#include "platform/plugin.h"

namespace {

uint32_t U32(const uint8_t* p) { return platform::LoadLe32(p); }
uint16_t U16(const uint8_t* p) { return platform::LoadLe16(p); }

void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;

// What a BITMAPINFO tells about the picture and the size of its parts.
struct SBitmapLayout {
    int32_t width = 0;
    int32_t height = 0;
    int bpp = 0;
    uint32_t compression = 0;
    uint64_t info_size = 0;   // header + masks + colour table
    uint64_t bits_size = 0;   // bytes of pixel data needed (uncompressed), or the stored size (RLE)
    uint64_t palette_offset = 0;  // from the start of the BITMAPINFO
    uint32_t palette_count = 0;
};

// Reads a BITMAPINFO of `avail` bytes (at least its header must be there). False when the header
// is not one the decoder can take safely.
bool ReadBitmapInfo(const uint8_t* info, uint64_t avail, SBitmapLayout& l) {
    if (avail < 40) return false;
    const uint32_t bi_size = U32(info);
    if (bi_size < 40 || bi_size > avail) return false;
    l.width = int32_t(U32(info + 4));
    l.height = int32_t(U32(info + 8));
    l.bpp = U16(info + 14);
    l.compression = U32(info + 16);
    const uint32_t size_image = U32(info + 20);
    const uint32_t clr_used = U32(info + 32);
    // This value has no positive 32-bit counterpart. Any other negative height marks top-down
    // rows, so the size is tested on the magnitude.
    if (l.height == INT32_MIN) return false;
    if (!platform::PictureSizeFits(l.width, l.height < 0 ? -int64_t(l.height) : l.height)) return false;
    switch (l.bpp) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return false;
    }
    switch (l.compression) {
        case kBiRgb: break;
        case kBiRle8: if (l.bpp != 8) return false; break;
        case kBiRle4: if (l.bpp != 4) return false; break;
        case kBiBitfields: if (l.bpp != 16 && l.bpp != 32) return false; break;
        default: return false;
    }
    uint64_t masks = 0;
    // With a 40-byte header the three 4-byte colour masks follow it; longer headers carry them
    // inside, so nothing is added.
    if (l.compression == kBiBitfields && bi_size == 40) masks = 12;
    l.palette_offset = uint64_t(bi_size) + masks;
    if (l.bpp <= 8) {
        const uint32_t max = 1u << l.bpp;
        // Zero used colours means a full table, 16 entries at 4 bits; a count beyond what the
        // depth can index is refused.
        l.palette_count = clr_used ? clr_used : max;
        if (l.palette_count > max) return false;
    }
    l.info_size = l.palette_offset + uint64_t(l.palette_count) * 4;
    const uint64_t abs_h = uint64_t(l.height < 0 ? -int64_t(l.height) : int64_t(l.height));
    // Rows are padded to whole 4-byte units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes. The casts keep the product in 64 bits.
    const uint64_t stride = ((uint64_t(l.width) * uint64_t(l.bpp) + 31) / 32) * 4;
    if (l.compression == kBiRle8 || l.compression == kBiRle4) {
        // The length of run-length data doesn't follow from the picture's size, so the header has
        // to state it.
        l.bits_size = size_image;
        if (l.bits_size == 0) return false;
    } else {
        l.bits_size = stride * abs_h;
    }
    return true;
}

}  // namespace

namespace {
thread_local CPictureBudget* g_budget = nullptr;
}  // namespace

// Budgets nest through outer_, with g_budget at the innermost one of this thread. They must end in
// reverse order on the thread that made them, because the destructor simply puts outer_ back.
CPictureBudget::CPictureBudget(int64_t pixels) : left_(pixels < 0 ? 0 : pixels), outer_(g_budget) { g_budget = this; }

CPictureBudget::~CPictureBudget() { g_budget = outer_; }

bool CPictureBudget::Fits(int64_t width, int64_t height) {
    if (!platform::PictureSizeFits(width, height)) return false;
    for (const CPictureBudget* b = g_budget; b; b = b->outer_) {
        if (width * height > b->left_) return false;
    }
    return true;
}

bool CPictureBudget::Take(int64_t width, int64_t height) {
    // All budgets are checked before one is charged, so a refusal changes nothing. With 1,000,000
    // pixels left outside and 500,000 inside, a 640x480 picture takes 307,200 from both; a second
    // one fails on the inner 192,800.
    if (!Fits(width, height)) return false;
    for (CPictureBudget* b = g_budget; b; b = b->outer_) b->left_ -= width * height;
    return true;
}

PrototypeFactory<CGraphicLoader>& GraphicLoaderFactory() {
    static PrototypeFactory<CGraphicLoader> factory;
    return factory;
}

CGraphicLoader::CGraphicLoader() = default;

// Frees this class's own plug-in state without virtual calls, which would not reach a loader
// that takes this class's place: such a loader releases what it holds in its own destructor.
CGraphicLoader::~CGraphicLoader() {
    platform::FreePluginBlock(plugin_info_block_);
    platform::FreePluginBlock(plugin_bits_block_);
    platform::UnloadPlugin(plugin_);
}

int CGraphicLoader::Decode(CFile* file) {
    if (!file) return 1;
    return DecodeMemory(static_cast<const uint8_t*>(file->GetMemory()), file->GetSize());
}

// Each decoder begins by dropping the previous result, so a failed one leaves nothing behind for
// the next. Plug-ins run only for data that neither of the other two takes.
int CGraphicLoader::DecodeMemory(const uint8_t* data, size_t size) {
    if (DecodeBmpMemory(data, size) == 0) return 0;
    if (DecodeOleMemory(data, size) == 0) return 0;
    if (DecodePluginMemory(data, size) == 0) return 0;
    return 1;
}

int CGraphicLoader::DecodeBmp(CFile* file) {
    if (!file) return 1;
    return DecodeBmpMemory(static_cast<const uint8_t*>(file->GetMemory()), file->GetSize());
}

int CGraphicLoader::DecodeOle(CFile* file) {
    if (!file) return 1;
    return DecodeOleMemory(static_cast<const uint8_t*>(file->GetMemory()), file->GetSize());
}

int CGraphicLoader::DecodePlugin(CFile* file) {
    if (!file) return 1;
    return DecodePluginMemory(static_cast<const uint8_t*>(file->GetMemory()), file->GetSize());
}

int CGraphicLoader::DecodeBmpMemory(const uint8_t* data, size_t size) {
    ReleaseImage();
    // 54 is the 14-byte file header plus the smallest info header of 40; the two bytes tested are
    // the letters BM.
    if (!data || size < 54 || data[0] != 0x42 || data[1] != 0x4D) return 1;
    // The header, colour table and pixel rows must all lie within the file.
    SBitmapLayout l;
    if (!ReadBitmapInfo(data + 14, uint64_t(size) - 14, l)) return 1;
    const uint64_t off_bits = U32(data + 10);
    if (14 + l.info_size > size) return 1;
    if (off_bits < 14 + l.palette_offset || off_bits > size) return 1;
    if (off_bits + l.bits_size > size) return 1;
    if (!CPictureBudget::Fits(l.width, l.height < 0 ? -int64_t(l.height) : l.height)) return 1;
    // Borrowed, not copied: GetPaletteEntries reads the colour table from here later.
    bmp_data_ = data;
    bmp_size_ = size;
    bmp_width_ = l.width;
    bmp_height_ = l.height;
    bmp_bpp_ = l.bpp;
    bmp_palette_offset_ = uint32_t(14 + l.palette_offset);
    bmp_palette_count_ = l.palette_count;
    // Only bottom-up rows load; a top-down header is recognised but never drawn.
    if (l.height > 0) {
        // A decoded size that disagrees with the header counts as a failure, since GetImageSize
        // reports the header's values.
        if (platform::DecodeBmp(data, size, picture_) != 0 || picture_.width != l.width ||
            picture_.height != l.height) {
            picture_ = platform::Picture{};
            bmp_data_ = nullptr;
            return 1;
        }
    }
    kind_ = Kind::kBmp;
    return 0;
}

int CGraphicLoader::DecodeOleMemory(const uint8_t* data, size_t size) {
    ReleaseImage();
    if (!data || size == 0) return 1;
    // The declared size is checked before the system decoder allocates anything for it.
    int w = 0;
    int h = 0;
    if (platform::ReadSystemPictureSize(data, size, w, h) != 0 || !CPictureBudget::Fits(w, h)) return 2;
    if (platform::DecodeSystemPicture(data, size, picture_) != 0) {
        picture_ = platform::Picture{};
        return 2;
    }
    kind_ = Kind::kSystem;
    return 0;
}

std::string CGraphicLoader::PluginNameFor(const std::string& picture_name) {
    std::string ext = CFile::GetSuffix(picture_name);
    // A suffix of pic gives spi/ifpic.spi. A dot, a slash or another sign in it gives an empty
    // name, which DecodePluginMemory treats as no plug-in.
    if (ext.empty() || ext.size() > 8) return {};
    for (char c : ext) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!ok) return {};
    }
    return "spi/if" + ext + ".spi";
}

int CGraphicLoader::DecodePluginMemory(const uint8_t* data, size_t size) {
    ReleaseImage();
    // The extension comes from data files: only a plain one may name native code under spi/.
    const std::string name = PluginNameFor(file_name_);
    if (name.empty() || !data) return 1;
    const std::string path = platform::ResolvePath(CFile::MakeFullName(name));
    plugin_ = platform::LoadPlugin(path.c_str());
    if (!plugin_) return 1;
    // PluginIsSupported gets a pointer without a length, so short data is turned away before the
    // call.
    if (size < 2048) {
        ReleasePlugin();
        return 1;
    }
    if (platform::PluginIsSupported(plugin_, nullptr, data) == 0) {
        ReleasePlugin();
        return 1;
    }
    plugin_data_ = data;
    plugin_size_ = size;
    kind_ = Kind::kPlugin;
    return 0;
}

int CGraphicLoader::GetImageSize(int* width, int* height) {
    int w = 0;
    int h = 0;
    switch (kind_) {
        case Kind::kBmp:
            w = bmp_width_;
            h = bmp_height_;
            break;
        case Kind::kSystem:
            w = picture_.width;
            h = picture_.height;
            break;
        case Kind::kPlugin: {
            platform::PluginPictureInfo info;
            // Fields the plug-in leaves alone read as zero instead of leftover stack contents.
            std::memset(&info, 0, sizeof info);
            if (platform::PluginGetPictureInfo(plugin_, plugin_data_, plugin_size_, 1, &info) != 0) return 1;
            if (!platform::PictureSizeFits(info.width, info.height)) return 1;
            w = info.width;
            h = info.height;
            break;
        }
        case Kind::kNone:
            return 1;
    }
    if (width) *width = w;
    if (height) *height = h;
    return 0;
}

int CGraphicLoader::Blit(const platform::Picture& picture, const SurfaceDC* dc) {
    if (!dc || !dc->pixels || dc->width <= 0 || dc->height <= 0 || dc->pitch < dc->width * 4) return 1;
    if (picture.width <= 0 || picture.height <= 0) return 1;
    // Copies only the overlap at the top left, without scaling: an 800x600 picture on a 640x480
    // target loses its right and bottom parts.
    const int w = picture.width < dc->width ? picture.width : dc->width;
    const int h = picture.height < dc->height ? picture.height : dc->height;
    auto* base = reinterpret_cast<uint8_t*>(dc->pixels);
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes while pixels are 32-bit, hence the byte pointer; the source rows
        // are packed without padding.
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(dc->pitch));
        const uint32_t* src = &picture.pixels[size_t(y) * size_t(picture.width)];
        // The mask clears the top byte, so no alpha from the source reaches the target.
        for (int x = 0; x < w; ++x) row[x] = src[x] & 0x00FFFFFFu;
    }
    return 0;
}

int CGraphicLoader::RenderTo(SurfaceDC* dc) {
    int w = 0;
    int h = 0;
    if (GetImageSize(&w, &h) != 0) return 1;
    switch (kind_) {
        case Kind::kBmp:
            // bmp_height_ keeps the header's sign, so top-down pictures stop here.
            if (bmp_height_ <= 0) return 1;
            return Blit(picture_, dc);
        case Kind::kSystem:
            return Blit(picture_, dc);
        case Kind::kPlugin: {
            FreePluginOutput();
            if (platform::PluginGetPicture(plugin_, plugin_data_, plugin_size_, 1, &plugin_info_block_,
                                           &plugin_bits_block_) != 0 ||
                !plugin_info_block_ || !plugin_bits_block_) {
                ReleasePlugin();
                return 1;
            }
            // The two blocks form a BMP without its file header: give it one and decode it. Neither
            // block is read beyond its size, and the header must describe the picture the
            // plug-in reported.
            const auto* info = static_cast<const uint8_t*>(plugin_info_block_);
            const size_t info_avail = platform::PluginBlockSize(plugin_info_block_);
            const size_t bits_avail = platform::PluginBlockSize(plugin_bits_block_);
            SBitmapLayout l;
            // The layout is read first because the tests after it use its fields. w and h come
            // from the plug-in's own report, and a height of either sign matches.
            bool ok = ReadBitmapInfo(info, info_avail, l) && l.info_size <= info_avail && l.width == w &&
                      (l.height == h || l.height == -h) && l.bits_size <= bits_avail;
            platform::Picture picture;
            if (ok) {
                // A 640x480 picture at 24 bits with a 40-byte header needs 14 + 40 + 921,600 =
                // 921,654 bytes, and the offset field then says 54.
                std::vector<uint8_t> bmp(size_t(14 + l.info_size + l.bits_size));
                bmp[0] = 0x42;
                bmp[1] = 0x4D;
                PutU32(&bmp[2], uint32_t(bmp.size()));
                PutU32(&bmp[10], uint32_t(14 + l.info_size));
                std::memcpy(&bmp[14], info, size_t(l.info_size));
                std::memcpy(&bmp[size_t(14 + l.info_size)], plugin_bits_block_, size_t(l.bits_size));
                ok = platform::DecodeBmp(bmp.data(), bmp.size(), picture) == 0 && Blit(picture, dc) == 0;
            }
            // The blocks have served their purpose whether or not the decoding worked. On success
            // the plug-in stays loaded for another render; on failure its release also sets kind_
            // back to kNone.
            FreePluginOutput();
            if (!ok) {
                ReleasePlugin();
                return 1;
            }
            return 0;
        }
        case Kind::kNone:
            break;
    }
    return 1;
}

void CGraphicLoader::FreePluginOutput() {
    platform::FreePluginBlock(plugin_info_block_);
    platform::FreePluginBlock(plugin_bits_block_);
    plugin_info_block_ = nullptr;
    plugin_bits_block_ = nullptr;
}

void CGraphicLoader::ReleasePlugin() {
    FreePluginOutput();
    platform::UnloadPlugin(plugin_);
    plugin_ = nullptr;
    plugin_data_ = nullptr;
    plugin_size_ = 0;
    if (kind_ == Kind::kPlugin) kind_ = Kind::kNone;
}

int CGraphicLoader::ReleaseImage() {
    bmp_data_ = nullptr;
    bmp_size_ = 0;
    bmp_width_ = bmp_height_ = bmp_bpp_ = 0;
    bmp_palette_offset_ = bmp_palette_count_ = 0;
    picture_ = platform::Picture{};
    ReleasePlugin();
    kind_ = Kind::kNone;
    return 0;
}

int CGraphicLoader::GetPaletteEntries(SPaletteEntry* entries) {
    if (kind_ != Kind::kBmp || !bmp_data_ || !entries) return 1;
    if (bmp_bpp_ > 8) return 2;
    int colours = 0;
    switch (bmp_bpp_) {
        case 1: colours = 2; break;
        case 2: colours = 4; break;
        case 4: colours = 16; break;
        case 8: colours = 236; break;
        default: return 2;
    }
    for (int i = 0; i < 256; ++i) entries[i] = SPaletteEntry{};
    // The first and last ten entries refer to system colours by index, which leaves 236 places, 10
    // to 245, for the picture.
    for (int i = 0; i < 10; ++i) {
        entries[i] = SPaletteEntry{uint8_t(i), 0, 0, kPcExplicit};
        entries[246 + i] = SPaletteEntry{uint8_t(246 + i), 0, 0, kPcExplicit};
    }
    for (int i = 0; i < colours; ++i) {
        const uint64_t at = uint64_t(bmp_palette_offset_) + uint64_t(i) * 4;
        // Stops at a table shorter than the depth allows or cut off by the end of the data; the
        // picture entries not reached stay zeroed.
        if (uint32_t(i) >= bmp_palette_count_ || at + 4 > bmp_size_) break;
        const uint8_t* q = bmp_data_ + at;  // blue, green, red, reserved
        // Picture colour 0 lands in entry 10, colour 1 in entry 11 and so on.
        entries[10 + i] = SPaletteEntry{q[2], q[1], q[0], uint8_t(kPcReserved | kPcNoCollapse)};
    }
    return 0;
}

int RenderPictureFile(const std::string& name, const std::function<int(int width, int height, SurfaceDC** dc)>& make) {
    CFile file;
    if (file.Read(name) != 0) return 1;
    CGraphicLoader* loader = GraphicLoaderFactory().Create();
    if (!loader) return 1;
    // Must come before Decode, because the plug-in is chosen by the name's suffix.
    loader->SetFileName(name);
    int result = 0;
    int w = 0;
    int h = 0;
    SurfaceDC* dc = nullptr;
    // A single chain without early returns, so each path reaches the delete below. The budget is
    // charged before make runs, and the charge stays even if make or RenderTo fails.
    if (loader->Decode(&file) != 0) {
        result = 1;
    } else if (loader->GetImageSize(&w, &h) != 0) {
        result = 2;
    } else if (!CPictureBudget::Take(w, h) || make(w, h, &dc) != 0) {
        result = 3;
    } else if (loader->RenderTo(dc) != 0) {
        result = 4;
    }
    // The loader holds pointers into the memory of file, so it goes before file does.
    delete loader;
    return result;
}
