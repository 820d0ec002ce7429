// The scenario player on arbitrary scenario bytes: the pages are opened, laid out with fixed
// glyph metrics, their commands run, drawn and turned, the back log walked and labels sought.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/file.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "sound/bgm_loader.h"
#include "sound/se_loader.h"
#include "text/scenario_draw.h"

namespace {

class FixedDraw : public CTextDrawBase {
public:
    CPlaneBase* GetPlane() override { return &page_; }
    // The height follows the context's size within 1 to 63 and is otherwise 16: size 24 gives 24,
    // size 64 gives 16. The context is read unchecked, so it must not be null.
    int MeasureChar(const CTextDrawContext* c, int code, int* w, int* h) override {
        *w = 6 + (code & 7);
        *h = c->size > 0 && c->size < 64 ? c->size : 16;
        return 0;
    }
    int DrawChar(const CTextDrawContext*, int, int, int) override { return 0; }
    // Sizes beyond 1024 a side return 1 before any surface is made, which bounds the memory one
    // page can take.
    int CreatePage(int w, int h) override { return w > 0 && h > 0 && w <= 1024 && h <= 1024 ? page_.CreateSurface(w, h) : 1; }

private:
    CDIB32 page_;
};

// Four small solid pictures.
class Pictures : public CPlaneLoaderBasePre {
public:
    // Widths of 24 to 27 and a colour multiplied by i + 1 keep the four pictures distinct; the
    // last is filled with 0x004080C0.
    Pictures() {
        for (int i = 0; i < 4; ++i) {
            planes_[i].CreateSurface(24 + i, 20);
            planes_[i].GetSurface()->Clear(0x00102030u * uint32_t(i + 1));
        }
        Set(kTable);
    }
    // An index outside 0 to 3 gives null. Otherwise the request passes through the cache's Load,
    // and the returned plane still belongs to this loader.
    CDIB32* GetPlane(int i) override {
        if (i < 0 || i >= 4) return nullptr;
        Load(i, -1);
        return &planes_[i];
    }
    void SetColorKey(int, int, int) override {}

protected:
    void InnerRelease(int) override {}
    // Reports 0 without opening a file, since the constructor has already drawn the pictures; the
    // names in kTable are only entries for the cache.
    int InnerLoad(int) override { return 0; }
    void OnResize() override {}
    // Releasing leaves planes_ untouched, so a picture can be handed out again after the cache has
    // dropped it.
    void InnerReleaseAll() override {}

private:
    static constexpr SLOAD_CACHE kTable[] = {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}, {nullptr, 0}};
    CDIB32 planes_[4];
};

constexpr SLOAD_CACHE kSounds[] = {{"no/such0.wav", 0}, {"no/such1.wav", 0}, {nullptr, 0}};

CSoundBase* NullSound(int, bool, bool) { return new CSoundNullDevice; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 15) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);  // ends with its own zero
    const int block = CFile::RegisterMemoryBlock(text.c_str(), uint32_t(size));
    {
        // The player and its loaders live in this scope, so they are gone before the scenario
        // block is unregistered.
        CScenarioDraw p;
        smart_ptr<CTextDrawBase> draw(new FixedDraw);
        p.SetTextDraw(draw);
        // Each loader gets its own Pictures, so no cache state is shared between them.
        p.SetBGLoader(smart_ptr<CPlaneLoaderBasePre>(new Pictures));
        p.SetSCLoader(smart_ptr<CPlaneLoaderBasePre>(new Pictures));
        p.SetFaceLoader(smart_ptr<CPlaneLoaderBasePre>(new Pictures));
        p.SetNameLoader(smart_ptr<CPlaneLoaderBasePre>(new Pictures));
        p.SetButtonLoader(smart_ptr<CPlaneLoaderBasePre>(new Pictures));
        smart_ptr<CSELoader> se(new CSELoader);
        se->Set(kSounds);
        p.SetSELoader(se);
        smart_ptr<CBGMLoader> bgm(new CBGMLoader);
        bgm->SetFactory(&NullSound);
        bgm->Set(kSounds);
        p.SetBGMLoader(bgm);
        // The first byte's low bit picks the stop label: 'a' (0x61) sets "x", 'b' (0x62) an empty
        // one. Testing size first keeps an empty input from being read.
        p.SetStopLabel(size > 0 && (data[0] & 1) ? "x" : "");
        p.GetContext()->width = 160;
        CDIB32 target;
        target.CreateSurface(96, 72);
        if (p.Open(CFile::MemoryBlockName(block)) == 0) {
            // The cap of 48 pages ends the run even when the scenario's jumps form a loop.
            for (int page = 0; page < 48; ++page) {
                for (int f = 0; f < 3; ++f) {
                    p.OnDraw(&target);
                    se->UpdateRequests();
                }
                // Steps the back log on pages 4, 9, 14 and so on, after that page's three frames
                // and before the turn.
                if (page % 5 == 4) p.StepBackLog(1);
                if (p.GoNextPage() != 0) break;
            }
            // Both jumps run however the page loop ended, so they also start from a scenario that
            // has no next page.
            p.JumpToLabel("x");
            p.JumpToPosition(int(size / 3));
        }
    }
    CFile::UnregisterMemoryBlock(block);
    return 0;
}
