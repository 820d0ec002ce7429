// The cost of showing one 640x480 frame: in a window at its own size (copied into the window
// surface) and full screen (through the renderer, scaled to the desktop), at 32 and 16 bits.
// Under X (DISPLAY set) it times the real display; without one it uses SDL's dummy driver, where
// the window surface is plain memory and the renderer is SDL's software one. The label names the
// video driver and the way the frame went. Process CPU time: the renderer's threads count.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/window.h"
#include "platform/window_internal.h"

namespace {

constexpr int kW = 640, kH = 480;

// The SDL backend, on the dummy driver when there is no display; false if the headless backend
// was chosen before.
bool UseSdl() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("DISPLAY", ":0", 1);  // only read to choose the backend
    }
    setenv("NUPIRA_HEADLESS", "0", 1);
    return !platform::IsHeadless();
}

std::vector<uint32_t> Frame() {
    std::vector<uint32_t> p(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) p[size_t(y) * kW + x] = uint32_t(x * 255 / kW) << 16 | uint32_t(y * 255 / kH) << 8 | 0x40;
    return p;
}

void BM_Present(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    const int bits = int(state.range(1));
    if (!UseSdl()) {
        state.SkipWithError("the headless backend was chosen first");
        return;
    }
    platform::WindowDesc d;
    d.caption = "bench";
    d.fullscreen = full;
    const platform::WindowHandle w = platform::CreateWindow(d);
    if (!w) {
        state.SkipWithError("no window");
        return;
    }
    platform::ShowWindow(w, true);
    const std::vector<uint32_t> frame = Frame();
    platform::Present(w, frame.data(), kW, kH, kW * 4, bits);  // makes the surface or the renderer
    for (auto _ : state) platform::Present(w, frame.data(), kW, kH, kW * 4, bits);
    SDL_Window* sdl = platform::detail::SdlWindowOf(w);
    std::string label = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
    SDL_RendererInfo info;
    if (SDL_Renderer* r = sdl ? SDL_GetRenderer(sdl) : nullptr; r && SDL_GetRendererInfo(r, &info) == 0)
        label += std::string(", renderer ") + info.name;
    else
        label += ", window surface";
    state.SetLabel(label);
    platform::DestroyWindow(w);
}
BENCHMARK(BM_Present)
    ->ArgNames({"full", "bits"})
    ->Args({0, 32})
    ->Args({1, 32})
    ->Args({1, 16})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
