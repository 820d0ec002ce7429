// The window on SDL's dummy video driver: in a window the picture goes into the window surface,
// full screen through the renderer (scaled), and one window takes the two ways in turn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/window.h"
#include "platform/window_internal.h"

// SDL's start-up opens a D-Bus connection whose buffers libdbus never frees; leak checkers of
// sanitizer builds are told to look past them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using namespace platform;

// Puts SDL's dummy video driver in place of the headless backend; false when this process
// chose the headless backend before.
bool UseDummyVideo() {
    setenv("NUPIRA_HEADLESS", "0", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!std::getenv("DISPLAY")) setenv("DISPLAY", ":nupira-test", 1);  // only read to choose the backend
    return !IsHeadless();
}

// The window surface's pixel as 0xRRGGBB.
uint32_t SurfacePixel(SDL_Surface* s, int x, int y) {
    uint32_t v = 0;
    std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch + x * 4, 4);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

// A w x h picture with a red, blue, green and white quarter (top left, top right, bottom left,
// bottom right), the unused top byte set.
std::vector<uint32_t> Quarters(int w, int h) {
    std::vector<uint32_t> p(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[size_t(y) * w + x] = 0xAB000000u | (y < h / 2 ? (x < w / 2 ? kRed : kBlue) : (x < w / 2 ? kGreen : kWhite));
    return p;
}

// The middle of each quarter of the window surface shows that quarter's colour.
void ExpectQuarters(WindowHandle w, const char* what) {
    SDL_Surface* s = SDL_GetWindowSurface(detail::SdlWindowOf(w));
    ASSERT_NE(s, nullptr) << what;
    ASSERT_EQ(s->format->BytesPerPixel, 4) << what;
    const int qx = s->w / 4, qy = s->h / 4;
    EXPECT_EQ(SurfacePixel(s, qx, qy), kRed) << what;
    EXPECT_EQ(SurfacePixel(s, 3 * qx, qy), kBlue) << what;
    EXPECT_EQ(SurfacePixel(s, qx, 3 * qy), kGreen) << what;
    EXPECT_EQ(SurfacePixel(s, 3 * qx, 3 * qy), kWhite) << what;
}

TEST(DummyVideoWindow, WindowAndFullScreenEachShowThePictureAcrossSwitchesBothWays) {
    if (!UseDummyVideo()) GTEST_SKIP() << "the headless backend was chosen first";
    WindowDesc d;
    d.width = 8;
    d.height = 6;
    const WindowHandle w = CreateWindow(d);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    ShowWindow(w, true);
    const std::vector<uint32_t> pic = Quarters(8, 6);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Present(w, pic.data(), 8, 6, 8 * 4, 32);
        SDL_Surface* s = SDL_GetWindowSurface(detail::SdlWindowOf(w));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 8);
        EXPECT_EQ(s->h, 6);
        EXPECT_EQ(SurfacePixel(s, 0, 0), kRed) << "the window shows the picture pixel for pixel";
        EXPECT_EQ(SurfacePixel(s, 7, 0), kBlue);
        EXPECT_EQ(SurfacePixel(s, 0, 5), kGreen);
        EXPECT_EQ(SurfacePixel(s, 7, 5), kWhite);
        EXPECT_EQ(SDL_GetRenderer(detail::SdlWindowOf(w)), nullptr) << "no renderer beside the window surface";

        SetWindowFullScreen(w, true, 8, 6);
        Present(w, pic.data(), 8, 6, 8 * 4, 32);
        EXPECT_NE(SDL_GetRenderer(detail::SdlWindowOf(w)), nullptr) << "full screen draws through the renderer";
        ExpectQuarters(w, "full screen, scaled");
        // Full screen at 16 bits reduces the picture to 5-6-5.
        const std::vector<uint32_t> flat(8 * 6, 0x123456u);
        Present(w, flat.data(), 8, 6, 8 * 4, 16);
        s = SDL_GetWindowSurface(detail::SdlWindowOf(w));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(SurfacePixel(s, s->w / 2, s->h / 2), 0x103452u);

        SetWindowFullScreen(w, false, 8, 6);
    }
    // A picture of another size than the window is scaled into the surface, its shape kept.
    const std::vector<uint32_t> small = Quarters(4, 3);
    Present(w, small.data(), 4, 3, 4 * 4, 32);
    ExpectQuarters(w, "window, smaller picture");
    const std::vector<uint32_t> wide = Quarters(8, 2);
    Present(w, wide.data(), 8, 2, 8 * 4, 32);
    SDL_Surface* s = SDL_GetWindowSurface(detail::SdlWindowOf(w));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SurfacePixel(s, 0, 0), 0u) << "black above a wider picture";
    EXPECT_EQ(SurfacePixel(s, 7, 5), 0u) << "and below it";
    EXPECT_EQ(SurfacePixel(s, 0, 2), kRed);
    EXPECT_EQ(SurfacePixel(s, 7, 3), kWhite);
    DestroyWindow(w);
    EXPECT_FALSE(IsWindow(w));
}

}  // namespace
