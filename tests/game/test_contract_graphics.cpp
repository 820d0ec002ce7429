// What the game relies on of the graphics: the alpha masks of the menu background, the colour
// subtraction of the quit dialog, the screen copies and the display-mode change rules.
#include <gtest/gtest.h>

#include "frame/app_base.h"
#include "graphics/dib32.h"
#include "graphics/dib_draw.h"
#include "graphics/plane_loader.h"
#include "graphics/scene_transiter.h"

namespace {

CDIB32* Solid(int w, int h, uint32_t argb) {
    CDIB32* p = new CDIB32;
    EXPECT_EQ(p->CreateSurface(w, h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p->GetSurface()->Row(y)[x] = argb;
    return p;
}

// Equal low and high make a threshold: mask values below it give the low alpha, the others the
// high one.
TEST(GraphicsContract, SetAlphaFromPlaneThresholdAndSizeCheck) {
    std::unique_ptr<CDIB32> tile(Solid(4, 1, 0xFF112233));
    std::unique_ptr<CDIB32> mask(Solid(4, 1, 0));
    const uint32_t values[4] = {0, 99, 100, 101};
    for (int x = 0; x < 4; ++x) mask->GetSurface()->Row(0)[x] = values[x];
    EXPECT_EQ(tile->SetAlphaFromPlane(mask.get(), 100, 100, 0, 255), 0);
    const uint32_t expected[4] = {0, 0, 255, 255};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(tile->GetSurface()->Row(0)[x] >> 24, expected[x]) << x;
    // A mask of another size is refused and leaves the alpha alone.
    std::unique_ptr<CDIB32> small(Solid(2, 1, 0));
    EXPECT_NE(tile->SetAlphaFromPlane(small.get(), 0, 0, 0, 0), 0);
    EXPECT_EQ(tile->GetSurface()->Row(0)[3] >> 24, 255u);
}

TEST(GraphicsContract, SubColorSaturatesEachChannel) {
    std::unique_ptr<CDIB32> p(Solid(1, 1, 0x00C85030));
    p->GetSurface()->SubColor(0x646464);
    EXPECT_EQ(p->GetSurface()->Row(0)[0] & 0xFFFFFF, 0x640000u);
}

// The four screen-copy slots; a bad slot or screen answers -1, an empty slot gives nothing.
TEST(GraphicsContract, TransiterSlots) {
    CSceneTransiter t;
    std::unique_ptr<CDIB32> screen(Solid(8, 6, 0x00ABCDEF));
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(t.GetPlane(slot).IsNull());
        EXPECT_EQ(t.BackupScreen(screen.get(), slot), 0);
        int w = 0, h = 0;
        t.GetPlane(slot)->GetSize(&w, &h);
        EXPECT_EQ(w * 100 + h, 806);
    }
    EXPECT_EQ(t.BackupScreen(screen.get(), 4), -1);
    EXPECT_EQ(t.BackupScreen(nullptr, 0), -1);
    t.ReleasePlane(0);
    EXPECT_TRUE(t.GetPlane(0).IsNull());
    EXPECT_TRUE(t.GetPlane(-1).IsNull());
}

TEST(GraphicsContract, PictureSetOutsideItsListGivesNothing) {
    CPlaneLoader set;
    EXPECT_EQ(set.GetPlane(0), nullptr);
    EXPECT_EQ(set.GetPlane(-1), nullptr);
}

class RefusingDisplay : public CDisplayDevice {
public:
    int SetFullScreenMode(int w, int h, int bpp) override {
        ++full_tests;
        return bpp == 32 ? CDisplayDevice::SetFullScreenMode(w, h, bpp) : 1;
    }
    int SetWindowedMode() override { return refuse_window ? 1 : CDisplayDevice::SetWindowedMode(); }
    void Sleep(uint32_t) override {}
    int full_tests = 0;
    bool refuse_window = false;
};

// Once a test of a change succeeded the later ones do nothing; without any success the end of
// the change answers 1.
TEST(GraphicsContract, FirstSuccessfulModeTestWins) {
    RefusingDisplay display;
    SetDisplayDevice(&display);
    SetFullScreen(false);
    ResetScreenBppCache();
    {
        CDIBDraw screen;
        screen.BeginChangeDisplay();
        screen.TestDisplayMode(640, 480, true, 32);
        screen.TestDisplayMode(640, 480, true, 16);
        screen.TestDisplayMode(640, 480, false, 0);
        EXPECT_EQ(screen.EndChangeDisplay(), 0);
        EXPECT_TRUE(screen.IsFullScreen());
        EXPECT_EQ(screen.GetBpp(), 32);
        EXPECT_EQ(display.full_tests, 1);
        display.refuse_window = true;
        screen.BeginChangeDisplay();
        screen.TestDisplayMode(640, 480, true, 16);
        screen.TestDisplayMode(640, 480, false, 0);
        EXPECT_EQ(screen.EndChangeDisplay(), 1);
    }
    SetDisplayDevice(nullptr);
    SetFullScreen(false);
    ResetScreenBppCache();
}

}  // namespace
