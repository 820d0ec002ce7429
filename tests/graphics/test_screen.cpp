// The screen over the headless window: display-mode changes, presenting, brightness, minimised.
#include <gtest/gtest.h>

#include <vector>

#include "frame/app_base.h"
#include "frame/app_manager.h"
#include "graphics/dib_draw.h"
#include "platform/test_support.h"
#include "platform/window.h"

namespace {

// Records the waits and can refuse every full-screen mode.
class TestDevice : public CDisplayDevice {
public:
    // A refusal returns before the base class is called, so the device's own mode is not touched.
    int SetFullScreenMode(int w, int h, int bpp) override {
        if (refuse_full) return 1;
        return CDisplayDevice::SetFullScreenMode(w, h, bpp);
    }
    // The wait is only noted, so the tests can check its length without spending the time.
    void Sleep(uint32_t ms) override { sleeps.push_back(ms); }
    // Answers 0, meaning unknown, as many times as the test asked for, then passes on the real
    // depth.
    int GetDisplayBpp() override {
        if (unknown_depth_answers > 0) {
            --unknown_depth_answers;
            return 0;
        }
        return CDisplayDevice::GetDisplayBpp();
    }
    int unknown_depth_answers = 0;
    bool refuse_full = false;
    std::vector<uint32_t> sleeps;
};

// Gives each test a registered application with a 640 x 480 headless window and a recording
// display device. The screen itself is a local of each test, so it is gone before TearDown takes
// the device and the window away.
class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::IsHeadless());
        CAppManager::Add(&app_);
        SWINDOW_OPTION option;
        option.caption = "screen";
        option.class_name = "ROFUSDKAPPLICATION";
        option.width = 640;
        option.height = 480;
        option.style = kWsDefault;
        ASSERT_EQ(app_.GetWindow().Create(option), 0);
        SetDisplayDevice(&device_);
        // The full-screen flag and the cached depth are global and outlast a test, so both are
        // reset here and again in TearDown.
        SetFullScreen(false);
        ResetScreenBppCache();
    }
    void TearDown() override {
        // The device is a member of the fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        SetDisplayDevice(nullptr);
        app_.GetWindow().Destroy();
        CAppManager::Del(&app_);
        SetFullScreen(false);
        ResetScreenBppCache();
    }
    // The count keeps running across tests, so callers compare it with a value taken beforehand.
    int Presents() const { return platform::Headless().presents; }
    // Fills the back buffer with a pattern whose alpha bytes are not 0.
    static void Paint(CDIBDraw& screen) {
        CDIB32Base* s = screen.GetBackBuffer()->GetSurface();
        // Pixel (2, 1) becomes 0xFF050602. For large y the sum runs past 24 bits, but the OR with
        // 0xFF000000 keeps the alpha byte at 0xFF.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) s->Row(y)[x] = 0xFF000000u | uint32_t(x * 0x0301 + y * 0x050000);
    }

    CAppBase app_;
    TestDevice device_;
};

TEST_F(Screen, WindowModeMakesABlackBackBuffer) {
    CDIBDraw screen;
    EXPECT_EQ(CAppManager::GetMyScreen(), &screen);
    EXPECT_EQ(screen.GetBackBuffer(), nullptr);
    // A width and height of 0 take the size of the window, 640 x 480.
    ASSERT_EQ(screen.SetDisplay(false, 0, 0, 0), 0);
    EXPECT_FALSE(screen.IsFullScreen());
    EXPECT_FALSE(IsFullScreen());
    EXPECT_EQ(screen.GetModeWidth(), 640);
    EXPECT_EQ(screen.GetModeHeight(), 480);
    EXPECT_EQ(screen.GetModeBpp(), 0) << "the windowed test stores depth 0";
    int w = 0, h = 0;
    EXPECT_EQ(screen.GetSize(&w, &h), 0);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    CDIB32Base* s = screen.GetBackBuffer()->GetSurface();
    ASSERT_NE(s->GetDC(), nullptr);
    // Steps of 7 rows and 5 pixels sample the whole buffer without checking all 307,200 pixels.
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 5) ASSERT_EQ(s->Row(y)[x], 0u);
    EXPECT_TRUE(device_.sleeps.empty()) << "window to window is no real change";
    EXPECT_FALSE(screen.HasAlpha());
    EXPECT_EQ(screen.CreateSurface(10, 10), 1);
    EXPECT_EQ(screen.GetBpp(), 32);
}

TEST_F(Screen, ModeChangesWaitOnlyWhenTheDisplayReallyChanges) {
    CDIBDraw screen;
    struct Step {
        bool full;
        int bpp;
        bool ends_full;
        size_t sleeps;  // waits so far
        int screen_bpp;
    };
    // The rows run in order on one screen, so each starts in the mode the row before left, and the
    // sleeps column is a running total.
    const Step steps[] = {
        {false, 0, false, 0, 32},  // window -> window
        {true, 24, true, 1, 24},   // window -> full
        {true, 16, true, 2, 16},   // full -> full
        {false, 0, false, 3, 32},  // full -> window
        {false, 32, false, 3, 32}, // window -> window
        {true, 8, false, 3, 32},   // a depth the display refuses: stays in the window, no wait
    };
    for (const Step& st : steps) {
        // The result is 0 even for the refused depth of 8, because falling back to the window
        // counts as success. Only the flags show which mode was reached.
        EXPECT_EQ(screen.SetDisplay(st.full, 0, 0, st.bpp), 0) << st.bpp;
        EXPECT_EQ(screen.IsFullScreen(), st.ends_full) << st.bpp;
        EXPECT_EQ(IsFullScreen(), st.ends_full) << st.bpp;
        EXPECT_EQ(device_.sleeps.size(), st.sleeps) << st.bpp;
        EXPECT_EQ(screen.GetBpp(), st.screen_bpp) << st.bpp;
        ASSERT_NE(screen.GetBackBuffer(), nullptr);
    }
    for (uint32_t ms : device_.sleeps) EXPECT_EQ(ms, 500u);
}

TEST_F(Screen, UnknownDepthIsAskedOnceMoreAfterAWait) {
    device_.unknown_depth_answers = 1;
    // The first answer is 0, then comes the wait, and the second answer is the real 32.
    EXPECT_EQ(GetScreenBpp(), 32);
    ASSERT_EQ(device_.sleeps.size(), 1u);
    EXPECT_EQ(device_.sleeps[0], 1000u);
    EXPECT_EQ(GetScreenBpp(), 32) << "cached";
    EXPECT_EQ(device_.sleeps.size(), 1u);
    // Without this reset the cached 32 would be returned and the device would not be asked again.
    ResetScreenBppCache();
    // Both the first question and the repeat get 0, so the call gives up after one more wait, the
    // second in total.
    device_.unknown_depth_answers = 2;
    EXPECT_EQ(GetScreenBpp(), 0) << "asked only once more";
    EXPECT_EQ(device_.sleeps.size(), 2u);
}

TEST_F(Screen, RefusedFullScreenEndsInTheWindow) {
    CDIBDraw screen;
    device_.refuse_full = true;
    EXPECT_EQ(screen.SetDisplay(true, 0, 0, 32), 0);
    EXPECT_FALSE(screen.IsFullScreen());
    EXPECT_FALSE(IsFullScreen());
    ASSERT_NE(screen.GetBackBuffer(), nullptr);
    EXPECT_TRUE(device_.sleeps.empty());
    // From full screen, a refused mode still leaves full screen: that is a real change.
    device_.refuse_full = false;
    ASSERT_EQ(screen.SetDisplay(true, 0, 0, 32), 0);
    ASSERT_TRUE(screen.IsFullScreen());
    device_.refuse_full = true;
    // The earlier change to full screen waited once, and dropping back to the window waits again,
    // hence two sleeps at the end.
    EXPECT_EQ(screen.SetDisplay(true, 0, 0, 24), 0);
    EXPECT_FALSE(screen.IsFullScreen());
    EXPECT_EQ(device_.sleeps.size(), 2u);
}

TEST_F(Screen, PresentedFrameIsTheBackBuffer) {
    CDIBDraw screen;
    ASSERT_EQ(screen.ChangeDisplay(false), 0);
    Paint(screen);
    const int before = Presents();
    EXPECT_EQ(screen.Refresh(nullptr, true), 0);
    EXPECT_EQ(Presents(), before + 1);
    const std::vector<uint32_t>& frame = platform::HeadlessLastFrame();
    ASSERT_EQ(frame.size(), size_t(640 * 480));
    CDIB32Base* s = screen.GetBackBuffer()->GetSurface();
    // Paint set every alpha byte to 0xFF, while the presented frame has 0 there, so only the
    // colour bytes are compared.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(frame[y * 640 + x], s->Row(y)[x] & 0xFFFFFFu) << x << "," << y;

    // Full screen at 16 bits: the presented picture is reduced to 5-6-5.
    ASSERT_EQ(screen.SetDisplay(true, 0, 0, 16), 0);
    // The buffer is fetched again after the mode change; the pointer taken in window mode is not
    // reused.
    CDIB32Base* f = screen.GetBackBuffer()->GetSurface();
    f->Row(0)[0] = 0x00FF8143;
    screen.Refresh(nullptr, true);
    const uint32_t p = platform::HeadlessLastFrame()[0];
    // Keeping 5, 6 and 5 bits turns FF, 81, 43 into F8, 80, 40. The mask ignores the low bits,
    // which the widening back to 8 bits may fill.
    EXPECT_EQ(p & 0xF8FCF8, 0xF88040u & 0xF8FCF8);
    // The unreduced colour would pass the masked comparison too, so this check is what proves that
    // a reduction took place.
    EXPECT_NE(p, 0x00FF8143u);
}

TEST_F(Screen, BrightnessScalesTheBackBufferItself) {
    CDIBDraw screen;
    ASSERT_EQ(screen.ChangeDisplay(false), 0);
    CDIB32Base* s = screen.GetBackBuffer()->GetSurface();
    s->Row(3)[4] = 0xFFFF8040u;
    s->Row(0)[0] = 0x80010203u;
    screen.SetBrightness(128);
    const int before = Presents();
    EXPECT_EQ(screen.Refresh(nullptr, false), 0);
    EXPECT_EQ(Presents(), before + 1);
    // Each colour byte is multiplied by 128 / 256 and rounded down: FF gives 7F, 80 gives 40 and
    // 40 gives 20. The alpha byte ends as 0.
    EXPECT_EQ(s->Row(3)[4], 0x007F4020u);
    // Rounding down turns 01, 02, 03 into 00, 01, 01.
    EXPECT_EQ(s->Row(0)[0], 0x00000101u);
    EXPECT_EQ(platform::HeadlessLastFrame()[3 * 640 + 4], 0x007F4020u);
}

TEST_F(Screen, NothingIsPresentedWhileMinimised) {
    CDIBDraw screen;
    ASSERT_EQ(screen.ChangeDisplay(false), 0);
    const WindowHandle w = app_.GetWindow().GetHandle();
    SendWindowMessage(w, platform::kMsgSize, platform::kSizeMinimized);
    ASSERT_TRUE(app_.GetWindow().IsMinimized());
    const int before = Presents();
    // Both ways to the window are tried while it is minimised: a direct Refresh here and a paint
    // message next.
    screen.Refresh(nullptr, true);
    SendWindowMessage(w, platform::kMsgPaint);
    EXPECT_EQ(Presents(), before);
    SendWindowMessage(w, platform::kMsgSize, platform::kSizeRestored);
    // The count is read after both messages, so restoring and painting together present exactly
    // once.
    SendWindowMessage(w, platform::kMsgPaint);
    EXPECT_EQ(Presents(), before + 1) << "a paint message presents the back buffer";
}

TEST_F(Screen, WithoutBackBufferNothingIsDrawn) {
    CDIBDraw screen;
    CDIB32 src;
    // The source is a valid surface, so the failures below come from the screen having no back
    // buffer.
    ASSERT_EQ(src.CreateSurface(4, 4), 0);
    const int before = Presents();
    EXPECT_EQ(screen.BltOpaque(&src, 0, 0), 1);
    EXPECT_EQ(screen.BltNatural(&src, 0, 0), 1);
    EXPECT_EQ(screen.BltNaturalPos(&src, 0, 0, 1, 256), 1);
    EXPECT_EQ(screen.Clear(nullptr), 1);
    // The -1 values show that a failing GetSize still writes zeros.
    int w = -1, h = -1;
    EXPECT_EQ(screen.GetSize(&w, &h), 1);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(screen.Refresh(nullptr, true), 1);
    EXPECT_EQ(Presents(), before);

    // A back buffer that cannot be made: the change fails and the screen stays without one.
    EXPECT_EQ(screen.SetDisplay(false, 20000, 20000, 0), 2);
    EXPECT_EQ(screen.GetBackBuffer(), nullptr);
    EXPECT_EQ(screen.BltKeyed(&src, 0, 0), 1);
    EXPECT_EQ(screen.GetDIB32Base(), nullptr);
}

TEST_F(Screen, DrawingForwardsToTheBackBuffer) {
    CDIBDraw screen;
    ASSERT_EQ(screen.ChangeDisplay(false), 0);
    CDIB32 src;
    ASSERT_EQ(src.CreateSurface(2, 2), 0);
    // Two opposite corners are marked, so a wrong row or column offset would show: (0, 0) must
    // land on (10, 20) and (1, 1) on (11, 21).
    src.GetSurface()->Row(0)[0] = 0x00123456;
    src.GetSurface()->Row(1)[1] = 0x00654321;
    EXPECT_EQ(screen.BltOpaque(&src, 10, 20), 0);
    CDIB32Base* s = screen.GetBackBuffer()->GetSurface();
    EXPECT_EQ(s->Row(20)[10], 0x00123456u);
    EXPECT_EQ(s->Row(21)[11], 0x00654321u);
    // The screen serves as a source too.
    CDIB32 copy;
    ASSERT_EQ(copy.CreateSurface(2, 2), 0);
    // Negative offsets move screen pixel (10, 20) to (0, 0) of the copy; whatever falls outside
    // its 2 x 2 pixels is clipped.
    EXPECT_EQ(copy.BltOpaque(&screen, -10, -20), 0);
    EXPECT_EQ(copy.GetSurface()->Row(0)[0], 0x00123456u);
}

}  // namespace
