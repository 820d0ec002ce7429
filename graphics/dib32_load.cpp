// Picture loading of the surface object: zpx pictures directly, every other format through the
// decoders of CGraphicLoader.
#include <cstring>

#include "frame/app_manager.h"
#include "frame/file.h"
#include "graphics/dib32.h"
#include "graphics/dib_draw.h"
#include "graphics/dib_section_buffer.h"
#include "graphics/graphic_loader.h"
#include "graphics/zpx.h"
#include "platform/row_copy.h"

namespace {

void ClearAlphaBytes(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) pixels[i] &= 0x00FFFFFFu;
}

// Renders any non-zpx picture straight into the plane's drawing context: 0, or 1 not recognised
// (also an unreadable file), 2 size unknown, 3 surface not made, 4 rendering failed.
int LoadByDecoder(CDIB32Base& plane, const std::string& name) {
    size_t count = 0;
    const int result = RenderPictureFile(name, [&](int w, int h, SurfaceDC** dc) {
        if (plane.InnerCreateSurface(w, h) != 0) return 1;
        count = size_t(w) * size_t(h);
        *dc = plane.GetDC();
        return 0;
    });
    if (result == 0) ClearAlphaBytes(plane.GetPtr(), count);
    return result;
}

// The palette step of a load: the screen takes the picture's palette. No palette modes exist, so
// this never changes anything.
void PaletteStep(SurfaceDC* dc) {
    if (CDIBDraw* screen = CAppManager::GetMyScreen()) {
        if (screen->GetPalette().Realize(dc) == 0) screen->UpdatePalette();
    }
}

}  // namespace

int CDIB32Base::Load(const char* file_name, bool palette) {
    Release();
    const std::string name = file_name ? file_name : "";
    std::string ext = CFile::GetSuffix(name);
    CFile::ToLower(ext);
    if (ext == "zpx") {
        CFile file;
        if (file.Read(name) != 0) return 1;
        const auto* data = static_cast<const uint8_t*>(file.GetMemory());
        const size_t size = file.GetSize();
        SZpxHeader header;
        const int checked = ReadZpxHeader(data, size, &header);
        if (checked != 0) return checked;
        if (!CPictureBudget::Take(header.width, header.height)) return 2;
        if (InnerCreateSurface(header.width, header.height) != 0) return 2;
        if (UnpackZpx(data, size, header, pixels_) != 0) {
            Release();
            return 3;
        }
        color_key_ = GetPixel(0, 0) & 0x00FFFFFFu;
        loaded_ = true;
        has_alpha_ = true;
        return 0;
    }
    if (use_dib_section_) {
        const int result = LoadByDecoder(*this, name);
        if (result != 0) {
            Release();
            return result;
        }
        color_key_ = GetPixel(0, 0) & 0x00FFFFFFu;
        loaded_ = true;
        if (palette) PaletteStep(GetDC());
        return 0;
    }
    CDIBSectionBuffer buffer;
    if (buffer.LoadFile(name, 32) != 0) return 1;
    int w = 0;
    int h = 0;
    if (buffer.GetSize(&w, &h) != 0) return 2;
    if (InnerCreateSurface(w, h) != 0 || !buffer.GetDC()) return 3;
    if (palette) PaletteStep(nullptr);
    platform::RowCopy(pixels_, buffer.GetBits(), size_t(w) * size_t(h) * 4);
    ClearAlphaBytes(pixels_, size_t(w) * size_t(h));
    color_key_ = GetPixel(0, 0) & 0x00FFFFFFu;
    loaded_ = true;
    return 0;
}
