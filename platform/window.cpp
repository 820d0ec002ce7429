/*
 * Keeps a map of window records under numeric handles and carries out each call on the record and,
 * where there is one, on the SDL window behind it; headless, the record, counters and queued
 * messages stand in for the display. Calls look the handle up first, and an unknown one does
 * nothing or gives an empty answer. SDL video starts on first need through EnsureVideo, which
 * remembers success or failure. Present takes a picture through an optional 16-bit reduction into
 * the window surface or a renderer; the two cannot share a window, so each drops the other first,
 * and one that cannot be set up is marked in the record and not tried again.
 */
#include "platform/window.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/charset.h"
#include "platform/row_copy.h"
#include "platform/test_support.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

// The state behind one handle. A null sdl marks a headless window and sends calls down that
// branch. The record frees nothing by itself: DestroyWindow must release the SDL objects before
// erasing it.
struct WindowRec {
    SDL_Window* sdl = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texture_w = 0;
    int texture_h = 0;
    bool surface_used = false;     // the window surface has been drawn into
    bool surface_failed = false;   // the window has no surface: always the renderer
    bool renderer_failed = false;  // no renderer can be made: always the surface
    std::string caption;
    // The client size asked for. Going full screen leaves it alone, so GetClientSize keeps giving
    // the logical size and not the desktop's.
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    bool visible = false;
    bool fullscreen = false;
    void* user = nullptr;
};

// Windows live on the thread that made them (the application thread); the map is not locked.
std::map<uintptr_t, WindowRec> g_windows;
// Handles are these numbers cast to a pointer, not addresses. Starting at 1 keeps null free for
// "no window", and since numbers are not handed out again, the handle of a destroyed window stays
// stale instead of naming a newer one.
uintptr_t g_next_id = 1;
std::atomic<bool> g_video_ready{false};  // read by posting threads
// Set after a failed start of SDL video, so that later calls give up at once instead of trying and
// printing the error again.
bool g_video_failed = false;
std::atomic<uint32_t> g_wake_type{0};
// The virtual screen when headless, and also the answer of GetScreenSize when SDL cannot tell the
// desktop's size.
int g_screen_w = 1024;
int g_screen_h = 768;
HeadlessCounters g_headless;
std::vector<uint32_t> g_last_frame;
// Kept between frames so that presenting at an unchanged size needs no new allocation.
std::vector<uint32_t> g_reduce_buffer;
std::function<void(const std::string&, const std::string&)> g_msgbox_hook;

// The pointer stays good until that window is destroyed, since a std::map does not move its
// entries when others come or go.
WindowRec* Find(WindowHandle h) {
    auto it = g_windows.find(reinterpret_cast<uintptr_t>(h));
    return it == g_windows.end() ? nullptr : &it->second;
}

// The program's icon: a mahjong tile (ivory face, green back, a red circle).
SDL_Surface* MakeIcon() {
    constexpr int kSize = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<uint32_t*>(s->pixels);
    // The pitch counts bytes, while px steps in 4-byte pixels.
    const int stride = s->pitch / 4;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            uint32_t c = 0;
            // The tile spans x 5 to 26 and y 1 to 30; its four corner pixels stay 0, fully
            // transparent, which rounds it off.
            const bool in_tile = x >= 5 && x <= 26 && y >= 1 && y <= 30;
            const bool corner = (x == 5 || x == 26) && (y == 1 || y == 30);
            if (in_tile && !corner) {
                // Later assignments win: rows 26 to 30 are the back, then the left, right and top
                // edges overwrite both colours with the border.
                c = y >= 26 ? 0xFF1E7A3Cu : 0xFFF4EEDCu;
                if (x == 5 || x == 26 || y == 1) c = 0xFF8A8272u;
                // Squared distance from (16, 13) spares a root: 16 to 49 is a ring between radius
                // 4 and 7, up to 4 a dot of radius 2. The pixel (16, 8) has d2 = 25 and lies in
                // the ring.
                const int dx = x - 16, dy = y - 13;
                const int d2 = dx * dx + dy * dy;
                if (d2 <= 49 && d2 >= 16) c = 0xFFC8202Au;
                if (d2 <= 4) c = 0xFFC8202Au;
            }
            px[y * stride + x] = c;
        }
    }
    return s;
}

// Changes the record alone. A 640x480 window on a 1024x768 screen lands at (192, 144); one larger
// than the screen gets negative coordinates.
void CenterOnScreen(WindowRec& w) {
    int sw = 0, sh = 0;
    GetScreenSize(sw, sh);
    w.x = (sw - w.width) / 2;
    w.y = (sh - w.height) / 2;
}

// Copies `height` rows of `width` 32-bit pixels.
void CopyRows(void* dst, int dst_pitch, const uint32_t* src, int src_pitch, int width, int height) {
    // Row by row, because either pitch may be wider than the pixels of a row. The offsets are
    // computed as ptrdiff_t so that a large picture does not overflow int.
    for (int y = 0; y < height; ++y) {
        RowCopy(static_cast<uint8_t*>(dst) + ptrdiff_t(y) * dst_pitch,
                reinterpret_cast<const uint8_t*>(src) + ptrdiff_t(y) * src_pitch, size_t(width) * 4u);
    }
}

// A window is drawn either through its surface or through a renderer, never both at once.
void DropRenderer(WindowRec& w) {
    // The texture belongs to the renderer and must go before it. Clearing the pointers and sizes
    // makes the next PresentByRenderer build both again.
    if (w.texture) SDL_DestroyTexture(w.texture);
    if (w.renderer) SDL_DestroyRenderer(w.renderer);
    w.texture = nullptr;
    w.renderer = nullptr;
    w.texture_w = w.texture_h = 0;
}

// Gives up the window surface before a renderer is made for the same window. Does nothing if the
// surface was not drawn into since the last drop.
void DropSurface(WindowRec& w) {
    if (!w.surface_used) return;
    w.surface_used = false;
#if SDL_VERSION_ATLEAST(2, 28, 0)
    SDL_DestroyWindowSurface(w.sdl);
#endif
    // Older SDL frees the surface when a renderer remakes the window for itself.
}

// Copies the picture into the window's own memory, converting where the window's pixels differ
// from 0x00RRGGBB (and at another size scaling it, its shape kept); false when that fails.
bool PresentToSurface(WindowRec& w, const uint32_t* src, int width, int height, int pitch) {
    if (w.surface_failed) return false;
    // A renderer left over from full screen must be gone before the surface is asked for, as SDL
    // does not allow both on one window.
    DropRenderer(w);
    // Fetched on each present and not kept, because a resize of the window invalidates the old
    // surface.
    SDL_Surface* surface = SDL_GetWindowSurface(w.sdl);
    if (!surface) {
        std::fprintf(stderr, "nupira: no window surface (%s); drawing through the renderer\n", SDL_GetError());
        w.surface_failed = true;
        return false;
    }
    w.surface_used = true;
    bool copied = false;
    // With equal size and pixel layout a plain row copy is enough. If the lock fails, copied stays
    // false and the blit below takes over.
    if (surface->w == width && surface->h == height && surface->format->format == SDL_PIXELFORMAT_RGB888 &&
        SDL_LockSurface(surface) == 0) {
        CopyRows(surface->pixels, surface->pitch, src, pitch, width, height);
        SDL_UnlockSurface(surface);
        copied = true;
    }
    if (!copied) {
        // Wraps the caller's pixels without copying them. The blits only read from it, which is
        // why the const can be cast away, and freeing it leaves the pixels with the caller.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(src), width, height, 32, pitch,
                                                               SDL_PIXELFORMAT_RGB888);
        if (!from) return false;
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        if (surface->w == width && surface->h == height) {
            copied = SDL_BlitSurface(from, nullptr, surface, nullptr) == 0;
        } else {
            // The whole picture with its shape kept, centred on black.
            SDL_Rect to{0, 0, surface->w, surface->h};
            // Compares the two shapes by cross-multiplying in 64 bits, without rounding. For
            // 640x480 on 1920x1080, 1920 * 480 = 921600 exceeds 1080 * 640 = 691200, so the height
            // is filled and to.w = 640 * 1080 / 480 = 1440, which leaves 240 black columns on
            // either side.
            if (int64_t(surface->w) * height <= int64_t(surface->h) * width)
                to.h = int(int64_t(height) * surface->w / width);
            else
                to.w = int(int64_t(width) * surface->h / height);
            to.x = (surface->w - to.w) / 2;
            to.y = (surface->h - to.h) / 2;
            // The scaled blit does not touch the bars, so without this fill they would keep old
            // pixels.
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            copied = SDL_BlitScaled(from, nullptr, surface, &to) == 0;
        }
        SDL_FreeSurface(from);
        if (!copied) return false;
    }
    // Drawing into the surface shows nothing until this call. A failure is returned but not
    // remembered, so the surface is tried again on the next frame.
    return SDL_UpdateWindowSurface(w.sdl) == 0;
}

// Draws the picture through a renderer, scaled to the window with its shape kept; false when no
// renderer can be made.
bool PresentByRenderer(WindowRec& w, const uint32_t* src, int width, int height, int pitch) {
    if (!w.renderer) {
        if (w.renderer_failed) return false;
        // The mirror of the DropRenderer call in PresentToSurface: the surface is released before
        // the window gets a renderer.
        DropSurface(w);
        w.renderer = SDL_CreateRenderer(w.sdl, -1, 0);
        // SDL's own choice of driver comes first; if it fails, the software renderer is asked for
        // by name before giving up.
        if (!w.renderer) w.renderer = SDL_CreateRenderer(w.sdl, -1, SDL_RENDERER_SOFTWARE);
        if (!w.renderer) {
            std::fprintf(stderr, "nupira: no renderer (%s); drawing into the window surface\n", SDL_GetError());
            w.renderer_failed = true;
            return false;
        }
    }
    // The texture has exactly the picture's size, so a change of size replaces it and the logical
    // size with it.
    if (!w.texture || w.texture_w != width || w.texture_h != height) {
        if (w.texture) SDL_DestroyTexture(w.texture);
        // SDL reads this hint when a texture is created, so it has to be set before the next call.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        w.texture_w = width;
        w.texture_h = height;
        if (!w.texture) {
            std::fprintf(stderr, "nupira: no texture (%s); drawing into the window surface\n", SDL_GetError());
            // Dropping the renderer frees the window for the surface, which Present turns to when
            // this returns false in full screen.
            DropRenderer(w);
            w.renderer_failed = true;
            return false;
        }
        // Makes SDL scale and centre the picture with bars, so the copy below needs no target
        // rectangle.
        SDL_RenderSetLogicalSize(w.renderer, width, height);
    }
    // The rows go into the texture by our own copy where the renderer lends its memory.
    void* tex = nullptr;
    int tex_pitch = 0;
    // The lent memory has a pitch of its own, which may exceed the picture's. When it cannot be
    // locked or its rows are too short, SDL_UpdateTexture does the copy instead.
    if (SDL_LockTexture(w.texture, nullptr, &tex, &tex_pitch) == 0 && tex && tex_pitch >= width * 4) {
        CopyRows(tex, tex_pitch, src, pitch, width, height);
        SDL_UnlockTexture(w.texture);
    } else {
        if (tex) SDL_UnlockTexture(w.texture);
        SDL_UpdateTexture(w.texture, nullptr, src, pitch);
    }
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    // The back buffer is not preserved after SDL_RenderPresent, so the bars have to be cleared
    // anew on each frame.
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
    SDL_RenderPresent(w.renderer);
    return true;
}

}  // namespace

namespace detail {

bool EnsureVideo() {
    if (g_video_ready) return true;
    if (g_video_failed || IsHeadless()) return false;
    // The hints go in before SDL starts. They keep the closing of the last window from raising a
    // quit event, let the click that focuses the window count as a click too, and keep a
    // full-screen window from minimising when it loses the focus.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The window surface in the system's own memory, not through a renderer of SDL's choosing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "nupira: cannot open the display: %s\n", SDL_GetError());
        g_video_failed = true;
        return false;
    }
    // Registered before g_video_ready is set: a posting thread that sees the video ready must also
    // find a valid wake type.
    g_wake_type = SDL_RegisterEvents(1);
    g_video_ready = true;
    return true;
}

bool VideoReady() { return g_video_ready; }
uint32_t WakeEventType() { return g_wake_type; }

WindowHandle FindBySdlId(uint32_t id) {
    // SDL's id is not the key of the map, so the records are searched; those without an SDL window
    // are skipped.
    for (auto& [key, w] : g_windows)
        if (w.sdl && SDL_GetWindowID(w.sdl) == id) return reinterpret_cast<WindowHandle>(key);
    return nullptr;
}

SDL_Window* SdlWindowOf(WindowHandle window) {
    WindowRec* w = Find(window);
    return w ? w->sdl : nullptr;
}

}  // namespace detail

bool IsHeadless() {
    // Worked out once, so later changes to the environment have no effect. Any non-empty value but
    // "0" forces headless; "0" only removes the force, and with neither display variable set the
    // answer is still true.
    static const bool headless = [] {
        const char* h = std::getenv("NUPIRA_HEADLESS");
        if (h && *h && std::strcmp(h, "0") != 0) return true;
        const char* d = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        return !(d && *d) && !(wl && *wl);
    }();
    return headless;
}

// Fills a local record and enters it in the map only when the SDL window exists, so a failure
// returns null and leaves no handle behind.
WindowHandle CreateWindow(const WindowDesc& desc) {
    WindowRec w;
    w.caption = desc.caption;
    w.width = desc.width;
    w.height = desc.height;
    w.fullscreen = desc.fullscreen;
    CenterOnScreen(w);
    if (IsHeadless()) {
        static bool told = false;
        const char* h = std::getenv("NUPIRA_HEADLESS");
        // Told once per process, and only when the missing display led here, not when headless was
        // asked for.
        if (!told && !(h && *h && std::strcmp(h, "0") != 0))
            std::fprintf(stderr, "nupira: no display found (DISPLAY / WAYLAND_DISPLAY unset); running without a window\n");
        told = true;
    } else {
        if (!detail::EnsureVideo()) return nullptr;
        const std::string title = SjisToUtf8(desc.caption);
        // Hidden until ShowWindow or RaiseWindow, which agrees with visible starting as false in
        // the record.
        uint32_t flags = SDL_WINDOW_HIDDEN;
        if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // A size of 0 or less is raised to 1 for SDL, while the record keeps the value asked for.
        w.sdl = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 desc.width > 0 ? desc.width : 1, desc.height > 0 ? desc.height : 1, flags);
        if (!w.sdl) return nullptr;
        if (SDL_Surface* icon = MakeIcon()) {
            SDL_SetWindowIcon(w.sdl, icon);
            SDL_FreeSurface(icon);
        }
        // Replaces the computed centre with the place SDL reports.
        SDL_GetWindowPosition(w.sdl, &w.x, &w.y);
    }
    const uintptr_t id = g_next_id++;
    g_windows.emplace(id, w);
    return reinterpret_cast<WindowHandle>(id);
}

void DestroyWindow(WindowHandle h) {
    auto it = g_windows.find(reinterpret_cast<uintptr_t>(h));
    if (it == g_windows.end()) return;
    WindowRec& w = it->second;
    // The renderer and texture go before the window they draw to; SDL frees the window's surface
    // along with the window.
    DropRenderer(w);
    if (w.sdl) SDL_DestroyWindow(w.sdl);
    g_windows.erase(it);
}

bool IsWindow(WindowHandle h) { return Find(h) != nullptr; }

void SetWindowCaption(WindowHandle h, const std::string& caption) {
    WindowRec* w = Find(h);
    if (!w) return;
    // The record keeps the Shift-JIS bytes, so GetWindowCaption returns just what was given; the
    // UTF-8 form goes to SDL alone.
    w->caption = caption;
    if (w->sdl) SDL_SetWindowTitle(w->sdl, SjisToUtf8(caption).c_str());
}

std::string GetWindowCaption(WindowHandle h) {
    WindowRec* w = Find(h);
    return w ? w->caption : std::string();
}

void ShowWindow(WindowHandle h, bool show) {
    WindowRec* w = Find(h);
    if (!w) return;
    w->visible = show;
    if (w->sdl) {
        if (show)
            SDL_ShowWindow(w->sdl);
        else
            SDL_HideWindow(w->sdl);
    }
}

bool IsWindowVisible(WindowHandle h) {
    WindowRec* w = Find(h);
    return w && w->visible;
}

void RaiseWindow(WindowHandle h) {
    WindowRec* w = Find(h);
    if (!w) return;
    w->visible = true;
    if (w->sdl) {
        SDL_ShowWindow(w->sdl);
        SDL_RestoreWindow(w->sdl);
        SDL_RaiseWindow(w->sdl);
    } else {
        ++g_headless.raises;
        // No display will answer the raise, so the messages of a restored and focused window are
        // queued here: first the size, then the activation. lparam is reset in between so that the
        // size is not carried into the second message.
        Message m;
        m.window = h;
        m.msg = kMsgSize;
        m.wparam = kSizeRestored;
        m.lparam = MakePoint(w->width, w->height);
        detail::Enqueue(m);
        m.msg = kMsgActivate;
        m.wparam = 1;
        m.lparam = 0;
        detail::Enqueue(m);
    }
}

void SetWindowFullScreen(WindowHandle h, bool fullscreen, int width, int height) {
    WindowRec* w = Find(h);
    if (!w) return;
    w->fullscreen = fullscreen;
    // The size counts only on the way back to a window; in full screen the two arguments are
    // ignored.
    if (!fullscreen) {
        w->width = width;
        w->height = height;
    }
    if (w->sdl) {
        // Full screen is left before the new size is set, so that the size applies to the window.
        // The next Present sees the changed flag and switches between surface and renderer.
        SDL_SetWindowFullscreen(w->sdl, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!fullscreen) SDL_SetWindowSize(w->sdl, width, height);
    }
}

bool IsWindowFullScreen(WindowHandle h) {
    WindowRec* w = Find(h);
    return w && w->fullscreen;
}

void SetWindowPosition(WindowHandle h, int x, int y) {
    WindowRec* w = Find(h);
    if (!w) return;
    w->x = x;
    w->y = y;
    if (w->sdl) SDL_SetWindowPosition(w->sdl, x, y);
}

void GetWindowPosition(WindowHandle h, int& x, int& y) {
    x = y = 0;
    WindowRec* w = Find(h);
    if (!w) return;
    // The user may have moved the window, so SDL is asked afresh and the record brought up to
    // date.
    if (w->sdl) SDL_GetWindowPosition(w->sdl, &w->x, &w->y);
    x = w->x;
    y = w->y;
}

void GetClientSize(WindowHandle h, int& width, int& height) {
    width = height = 0;
    if (WindowRec* w = Find(h)) {
        width = w->width;
        height = w->height;
    }
}

void GetScreenSize(int& width, int& height) {
    width = g_screen_w;
    height = g_screen_h;
    // The virtual size is already in place as the answer, so headless use or a failed start of the
    // video still gives a usable size.
    if (IsHeadless() || !detail::EnsureVideo()) return;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    }
}

void SetWindowUserData(WindowHandle h, void* data) {
    if (WindowRec* w = Find(h)) w->user = data;
}

void* GetWindowUserData(WindowHandle h) {
    WindowRec* w = Find(h);
    return w ? w->user : nullptr;
}

WindowHandle FirstWindow() {
    // Ids only grow and the map is ordered by them, so its first entry is the oldest window still
    // open.
    return g_windows.empty() ? nullptr : reinterpret_cast<WindowHandle>(g_windows.begin()->first);
}

void ShowCursor(bool show) {
    ++g_headless.cursor_calls;
    g_headless.cursor_shown = show;
    // Asks VideoReady and not EnsureVideo, so that a cursor call does not open the display. The
    // counters above are kept with a real display too.
    if (detail::VideoReady()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SetTextInput(bool on) {
    ++g_headless.text_input_calls;
    g_headless.text_input_on = on;
    if (detail::VideoReady()) {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

void ShowMessageBox(WindowHandle owner, const std::string& caption, const std::string& text) {
    const std::string cap = SjisToUtf8(caption);
    const std::string body = SjisToUtf8(text);
    if (IsHeadless()) {
        std::fprintf(stderr, "[%s] %s\n", cap.c_str(), body.c_str());
        // The hook gets the texts in Shift-JIS as the caller passed them, while stderr gets UTF-8.
        if (g_msgbox_hook) g_msgbox_hook(caption, text);
        return;
    }
    WindowRec* w = Find(owner);
    // An unknown owner gives a box without a parent. If SDL cannot show the box, the text goes to
    // stderr and is not lost.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, cap.c_str(), body.c_str(), w ? w->sdl : nullptr) != 0)
        std::fprintf(stderr, "[%s] %s\n", cap.c_str(), body.c_str());
}

void SetMessageBoxHook(std::function<void(const std::string&, const std::string&)> hook) {
    g_msgbox_hook = std::move(hook);
}

void Present(WindowHandle h, const uint32_t* pixels, int width, int height, int pitch, int bits) {
    WindowRec* w = Find(h);
    if (!w || !pixels || width <= 0 || height <= 0) return;
    const uint32_t* src = pixels;
    int src_pitch = pitch;
    if (bits == 16 || !w->sdl) {
        // Reduce (16 bits: keep 5-6-5, widen by repeating the top bits) or copy for the memory presenter.
        g_reduce_buffer.resize(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                                ptrdiff_t(y) * pitch);
            uint32_t* out = &g_reduce_buffer[size_t(y) * size_t(width)];
            for (int x = 0; x < width; ++x) {
                uint32_t c = row[x] & 0x00FFFFFFu;
                if (bits == 16) {
                    // For 0xFF8040 this gives r = 31, g = 32, b = 8. Widened again they are 255,
                    // 130 and 66, so the pixel becomes 0xFF8242; repeating the top bits lets full
                    // intensity come back as 255 and not 248.
                    const uint32_t r = (c >> 19) & 0x1F, g = (c >> 10) & 0x3F, b = (c >> 3) & 0x1F;
                    c = (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
                }
                out[x] = c;
            }
        }
        src = g_reduce_buffer.data();
        src_pitch = width * 4;
    }
    if (!w->sdl) {
        ++g_headless.presents;
        // A window without SDL went through the loop above at any depth, so the buffer holds this
        // frame. It is copied, since the next Present writes over it.
        g_last_frame = g_reduce_buffer;
        return;
    }
    // In the window the picture goes straight into the window's memory; full screen the renderer
    // scales it. Each way stands in for the other when it cannot be had.
    if (w->fullscreen) {
        if (!PresentByRenderer(*w, src, width, height, src_pitch)) PresentToSurface(*w, src, width, height, src_pitch);
    } else {
        if (!PresentToSurface(*w, src, width, height, src_pitch)) PresentByRenderer(*w, src, width, height, src_pitch);
    }
}

HeadlessCounters& Headless() { return g_headless; }

void SetHeadlessScreenSize(int width, int height) {
    g_screen_w = width;
    g_screen_h = height;
}

const std::vector<uint32_t>& HeadlessLastFrame() { return g_last_frame; }

}  // namespace platform
