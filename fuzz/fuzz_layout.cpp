// The message-window layout file on arbitrary bytes, then one frame of a page with whatever the
// layout set.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/file.h"
#include "graphics/dib32.h"
#include "text/scenario_draw.h"

namespace {

// Text renderer that needs no font: a glyph's size follows from its code alone, so the same input
// lays out the same way on every run.
class FixedDraw : public CTextDrawBase {
public:
    CPlaneBase* GetPlane() override { return &page_; }
    // Widths run from 6 to 13 by the low three bits of the code: 'a' (0x61) is 7 wide, 'b' (0x62)
    // is 8.
    int MeasureChar(const CTextDrawContext*, int code, int* w, int* h) override {
        *w = 6 + (code & 7);
        *h = 16;
        return 0;
    }
    int DrawChar(const CTextDrawContext*, int, int, int) override { return 0; }
    // A side outside 1 to 1024 returns 1 and leaves page_ as it was, so a layout cannot demand a
    // huge surface.
    int CreatePage(int w, int h) override { return w > 0 && h > 0 && w <= 1024 && h <= 1024 ? page_.CreateSurface(w, h) : 1; }

private:
    CDIB32 page_;
};

const char kPage[] = "<NamePlate 0><FaceMark 0>ab<HR>cd<HR>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 14) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int layout = CFile::RegisterMemoryBlock(text.c_str(), uint32_t(size));
    // sizeof counts the closing zero; the minus 1 keeps it out of the block.
    const int page = CFile::RegisterMemoryBlock(kPage, uint32_t(sizeof kPage - 1));
    {
        // The inner scope destroys the player before the blocks it was given by name are
        // unregistered.
        CScenarioDraw p;
        p.SetTextDraw(smart_ptr<CTextDrawBase>(new FixedDraw));
        p.SetMouse(smart_ptr<CMouseEx>(new CMouseEx));
        p.SetConfigFile(CFile::MemoryBlockName(layout));
        // Page sizes from the file are bounded by the fixed renderer.
        if (p.Open(CFile::MemoryBlockName(page)) == 0) {
            CDIB32 target;
            target.CreateSurface(64, 48);
            for (int f = 0; f < 4; ++f) {
                p.OnDraw(&target);
                p.OnMove();
            }
        }
    }
    CFile::UnregisterMemoryBlock(page);
    CFile::UnregisterMemoryBlock(layout);
    return 0;
}
