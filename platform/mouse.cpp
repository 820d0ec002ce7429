#include "platform/mouse.h"

#include <SDL.h>

#include <cmath>

#include "platform/test_support.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform {

namespace {

struct FakeMouse {
    int x = 0, y = 0;
    int moves = 0;
};

FakeMouse& Fake() {
    static FakeMouse fake;
    return fake;
}

}  // namespace

void GetMousePosition(WindowHandle window, int& x, int& y) {
    x = 0;
    y = 0;
    if (IsHeadless()) {
        x = Fake().x;
        y = Fake().y;
        return;
    }
    SDL_Window* sdl = detail::SdlWindowOf(window);
    if (sdl == nullptr) return;
    // Over the window (or captured by it during a drag, when it is not clamped) the window's own
    // position is exact; elsewhere the global position relative to the window.
    int px = 0, py = 0;
    if (SDL_GetMouseFocus() == sdl) {
        SDL_GetMouseState(&px, &py);
    } else {
        int gx = 0, gy = 0, wx = 0, wy = 0, ww = 0, wh = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        SDL_GetWindowPosition(sdl, &wx, &wy);
        SDL_GetWindowSize(sdl, &ww, &wh);
        px = gx - wx;
        py = gy - wy;
        // Some X servers never refresh the global position; a stale one inside the window would
        // contradict the lost mouse focus, so keep the last position seen over the window.
        if (px >= 0 && py >= 0 && px < ww && py < wh) SDL_GetMouseState(&px, &py);
    }
    SDL_Renderer* renderer = SDL_GetRenderer(sdl);
    if (renderer == nullptr) {
        x = px;
        y = py;
        return;
    }
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer, px, py, &lx, &ly);
    x = int(std::floor(lx));
    y = int(std::floor(ly));
}

void SetMousePosition(WindowHandle window, int x, int y) {
    if (IsHeadless()) {
        Fake().x = x;
        Fake().y = y;
        ++Fake().moves;
        return;
    }
    SDL_Window* sdl = detail::SdlWindowOf(window);
    if (sdl == nullptr) return;
    int wx = x, wy = y;
    if (SDL_Renderer* renderer = SDL_GetRenderer(sdl)) {
        SDL_RenderLogicalToWindow(renderer, float(x), float(y), &wx, &wy);
    }
    SDL_WarpMouseInWindow(sdl, wx, wy);
}

namespace fake_mouse {

void Reset() { Fake() = FakeMouse{}; }

void SetPosition(int x, int y) {
    Fake().x = x;
    Fake().y = y;
}

int MoveCount() { return Fake().moves; }

}  // namespace fake_mouse

}  // namespace platform
