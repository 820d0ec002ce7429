/*
 * Keeps a back buffer for the application's screen, shows it in the window and moves the display
 * between window and full screen. Plane operations pass through to the back buffer; Refresh draws
 * the layer lists into it, applies the brightness and presents it, while a paint message only
 * presents it again. A display change runs as begin, one or two tries and an end, linked by
 * changing_ and mode_changed_; a successful try builds the back buffer. The device, the instance
 * count and the cached depth are globals shared by all instances.
 */
#include "graphics/dib_draw.h"

#include "frame/app_base.h"
#include "frame/app_manager.h"
#include "graphics/layer.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {

void ErrorLog(const char*) {}

// Failure texts (Shift-JIS).
const char kLogBeginCoop[] = "CDirectDraw::BeginChangeDisplay\x82\xC5" "SetCooperativeLevel\x82\xC9\x8E\xB8\x94s..";
const char kLogBeginRestore[] = "CDirectDraw::BeginChangeDisplay\x82\xC5" "RestoreDisplayMode\x82\xC9\x8E\xB8\x94s..";
const char kLogTestNormal[] =
    "CDirectDraw::TestDisplayMode\x82\xCCSetCooperativeLevel\x82\xC9" "DDSC_NORMAL\x82\xC5\x8E\xB8\x94s";
const char kLogTestExclusive[] =
    "CDirectDraw::TestDisplayMode\x82\xCCSetCooperativeLevel\x82\xC9" "DDSC_EXCLUSIVE\x82\xC5\x8E\xB8\x94s";
const char kLogTestMode[] = "CDirectDraw::TestDisplayMode\x82\xCCSetDisplayMode\x82\xC9\x8E\xB8\x94s";
// The literal is split because a hex escape takes in as many hex digits as follow it: unsplit, the
// C of CreateSecondary would be read as part of \xC5.
const char kLogSecondary[] = "CDIBDraw::TestDisplayMode\x82\xC5" "CreateSecondary\x82\xC9\x8E\xB8\x94s";
const char kLogNoMode[] = "CDirectDraw::BeginChangeDisplay\x81`" "EndChangeDisplay\x82\xC9\x8E\xB8\x94s";
const char kLogInitialize[] = "CDirectDrawBase::Initialize\x82\xC5" "CoCreateInstance\x82\xC9\x8E\xB8\x94s";

CDisplayDevice g_default_device;
CDisplayDevice* g_device = nullptr;

// Counts instances even when the acquisition failed, so g_direct_draw records separately whether
// there is a reference to give back.
int g_direct_draw_count = 0;
bool g_direct_draw = false;

// -1 means not asked yet; it differs from 0, which a device answers while its depth is unknown.
int g_screen_bpp = -1;

CWindow* MyWindow() {
    CAppBase* app = CAppManager::GetMyApp();
    return app ? &app->GetWindow() : nullptr;
}

void RefreshScreenBpp() {
    CDisplayDevice* device = GetDisplayDevice();
    int bpp = device->GetDisplayBpp();
    // A device that doesn't know its depth yet gets one second and a single second chance. Another
    // 0 is cached as it is, not as unknown.
    if (bpp == 0) {
        device->Sleep(1000);
        bpp = device->GetDisplayBpp();
    }
    g_screen_bpp = bpp;
}

}  // namespace

// ---- display device ----

int CDisplayDevice::SetWindowedMode() {
    full_bpp_ = 0;
    return 0;
}

int CDisplayDevice::SetFullScreenMode(int width, int height, int bpp) {
    constexpr int kMaxSide = platform::kMaxPictureSide;
    // Both checks come before the assignment, so a refused mode leaves the earlier depth in force:
    // 640x480 at 8 bits answers 1, at 16 bits it stores 16.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return 1;
    if (bpp != 16 && bpp != 24 && bpp != 32) return 1;
    full_bpp_ = bpp;
    return 0;
}

int CDisplayDevice::GetDisplayBpp() { return full_bpp_ ? full_bpp_ : 32; }

void CDisplayDevice::Sleep(uint32_t ms) { platform::SleepMs(ms); }

void SetDisplayDevice(CDisplayDevice* device) { g_device = device; }

CDisplayDevice* GetDisplayDevice() { return g_device ? g_device : &g_default_device; }

// ---- counted display reference ----

CDirectDrawBase::CDirectDrawBase() {
    // Only the step from 0 to 1 tries to acquire the reference. If that fails, further instances
    // don't try again until the count has fallen back to 0.
    if (g_direct_draw_count++ == 0) {
        if (AddComRef() == 0) {
            g_direct_draw = true;
        } else {
            ErrorLog(kLogInitialize);
        }
    }
}

CDirectDrawBase::~CDirectDrawBase() {
    // The decrement stands first in the condition so that it runs for each instance; the second
    // test skips the release when nothing was acquired.
    if (--g_direct_draw_count == 0 && g_direct_draw) {
        g_direct_draw = false;
        ReleaseComRef();
    }
}

bool CDirectDrawBase::IsAvailable() { return g_direct_draw; }
int CDirectDrawBase::InstanceCount() { return g_direct_draw_count; }

int GetScreenBpp() {
    if (g_screen_bpp == -1) RefreshScreenBpp();
    return g_screen_bpp;
}

void ResetScreenBppCache() { g_screen_bpp = -1; }

// ---- the screen ----

CDIBDraw::CDIBDraw() {
    window_ = GetHWnd();
    CAppManager::Add(this);
    HookWindow(this);
}

CDIBDraw::~CDIBDraw() {
    // Undoes the constructor's registrations in reverse order before the contents go. The layer
    // lists hold plain pointers, so clearing them deletes no layer.
    UnhookWindow(this);
    CAppManager::Del(this);
    before_layers_.clear();
    after_layers_.clear();
    hdc_layers_.clear();
    back_.reset();
}

int32_t CDIBDraw::WndProc(WindowHandle, uint32_t msg, MsgParam, MsgParam) {
    // Shows the buffer again without running the layers or the brightness step, which belong to
    // Refresh.
    if (msg == platform::kMsgPaint && back_ && back_->GetSurface()->GetDC()) Present();
    return 0;
}

int CDIBDraw::Refresh(const Rect*, bool draw_layers) {
    if (!back_ || !back_->GetSurface()->GetDC()) return 1;
    if (!window_) window_ = GetHWnd();
    if (!window_) return 1;
    // The order decides what covers what: the before layers lie lowest, then those drawing on the
    // raw context, then the after layers on top.
    if (draw_layers) {
        DrawLayers(before_layers_, this);
        if (!hdc_layers_.empty()) DrawLayers(hdc_layers_, back_->GetSurface()->GetDC());
        DrawLayers(after_layers_, this);
    }
    // 256 stands for unchanged brightness and skips the pass; scaling comes after the layers so
    // that it covers them too.
    if (brightness_ != 256) back_->ScaleBrightness(brightness_, nullptr);
    Present();
    return 0;
}

void CDIBDraw::Present() {
    if (!window_) window_ = GetHWnd();
    if (!window_ || !back_) return;
    CWindow* window = MyWindow();
    if (window && window->IsMinimized()) return;
    CDIB32Base* s = back_->GetSurface();
    const SurfaceDC* dc = s->GetDC();
    if (!dc || !dc->pixels) return;
    // In the window the desktop shows the picture as it is; full screen shows the mode's depth.
    const int bits = full_screen_ && (bpp_ == 16 || bpp_ == 24) ? bpp_ : 32;
    platform::Present(window_, dc->pixels, dc->width, dc->height, dc->pitch, bits);
}

// ---- forwarded plane operations ----

int CDIBDraw::BltKeyed(CPlaneBase* src, int x, int y, const Rect* r, const Size* s, const Rect* c) {
    // back_ is null before the first successful display change and after a surface could not be
    // made, so each forwarder tests it.
    return back_ ? back_->BltKeyed(src, x, y, r, s, c) : 1;
}
int CDIBDraw::BltOpaque(CPlaneBase* src, int x, int y, const Rect* r, const Size* s, const Rect* c) {
    return back_ ? back_->BltOpaque(src, x, y, r, s, c) : 1;
}
int CDIBDraw::BltRateKeyed(CPlaneBase* src, int x, int y, uint32_t d, uint32_t sr, const Rect* r, const Size* s,
                           const Rect* c) {
    return back_ ? back_->BltRateKeyed(src, x, y, d, sr, r, s, c) : 1;
}
int CDIBDraw::BltRateOpaque(CPlaneBase* src, int x, int y, uint32_t d, uint32_t sr, const Rect* r, const Size* s,
                            const Rect* c) {
    return back_ ? back_->BltRateOpaque(src, x, y, d, sr, r, s, c) : 1;
}
int CDIBDraw::BltAlphaRate(CPlaneBase* src, int x, int y, uint32_t d, uint32_t sr, const Rect* r, const Size* s,
                           const Rect* c) {
    return back_ ? back_->BltAlphaRate(src, x, y, d, sr, r, s, c) : 1;
}
int CDIBDraw::BltAlpha(CPlaneBase* src, int x, int y, const Rect* r, const Size* s, const Rect* c) {
    return back_ ? back_->BltAlpha(src, x, y, r, s, c) : 1;
}
int CDIBDraw::BltAlphaFade(CPlaneBase* src, int x, int y, int fade) {
    return back_ ? back_->BltAlphaFade(src, x, y, fade) : 1;
}
int CDIBDraw::Mosaic(int step, const Rect* rect) { return back_ ? back_->Mosaic(step, rect) : 1; }
int CDIBDraw::Negate(const Rect* rect) { return back_ ? back_->Negate(rect) : 1; }
int CDIBDraw::GetSize(int* width, int* height) {
    if (back_) return back_->GetSize(width, height);
    if (width) *width = 0;
    if (height) *height = 0;
    return 1;
}
bool CDIBDraw::IsLoaded() { return back_ ? back_->IsLoaded() : false; }
int CDIBDraw::Clear(const Rect* rect) { return back_ ? back_->Clear(rect) : 1; }
int CDIBDraw::BltNaturalFade(CPlaneBase* src, int x, int y, int fade, const Rect* r, const Size* s, const Rect* c) {
    return back_ ? back_->BltNaturalFade(src, x, y, fade, r, s, c) : 1;
}
int CDIBDraw::BltNatural(CPlaneBase* src, int x, int y, const Rect* r, const Size* s, const Rect* c) {
    return back_ ? back_->BltNatural(src, x, y, r, s, c) : 1;
}
int CDIBDraw::Load(const char* file_name, bool palette) { return back_ ? back_->Load(file_name, palette) : 1; }
int CDIBDraw::LoadPair(const char* a, const char* b, bool palette) {
    return back_ ? back_->LoadPair(a, b, palette) : 1;
}
int CDIBDraw::Release() { return back_ ? back_->Release() : 1; }
int CDIBDraw::SetColorKey(int r, int g, int b) { return back_ ? back_->SetColorKey(r, g, b) : 1; }
int CDIBDraw::SetColorKeyPos(int x, int y) { return back_ ? back_->SetColorKeyPos(x, y) : 1; }

// ---- display changes ----

int CDIBDraw::SetDisplay(bool full_screen, int width, int height, int bpp) {
    // A size counts only when both sides are given: 800 by 0 keeps the stored width and height.
    if (width != 0 && height != 0) {
        width_ = width;
        height_ = height;
    }
    bpp_ = bpp == 0 ? 16 : bpp;
    return ChangeDisplay(full_screen);
}

// Tries full screen first when asked, then the window. After a successful first try the second
// does nothing, because TestDisplayMode clears changing_ on success; otherwise it is the fallback.
int CDIBDraw::ChangeDisplay(bool full_screen) {
    if (!CDirectDrawBase::IsAvailable()) return 1;
    BeginChangeDisplay();
    if (full_screen) TestDisplayMode(width_, height_, true, bpp_);
    TestDisplayMode(width_, height_, false, 0);
    return EndChangeDisplay() != 0 ? 2 : 0;
}

int CDIBDraw::BeginChangeDisplay() {
    mode_changed_ = false;
    changing_ = true;
    if (full_screen_ && CDirectDrawBase::IsAvailable()) {
        if (GetDisplayDevice()->SetWindowedMode() != 0) {
            ErrorLog(kLogBeginCoop);
            ErrorLog(kLogBeginRestore);
        }
    }
    return 0;
}

int CDIBDraw::TestDisplayMode(int width, int height, bool full_screen, int bpp) {
    if (!changing_ || !CDirectDrawBase::IsAvailable()) return 0;
    CDisplayDevice* device = GetDisplayDevice();
    if (full_screen) {
        if (device->SetFullScreenMode(width, height, bpp) != 0) {
            ErrorLog(kLogTestMode);
            return 1;
        }
    } else if (device->SetWindowedMode() != 0) {
        ErrorLog(kLogTestNormal);
        return 1;
    }
    (void)kLogTestExclusive;
    // Must be worked out before full_screen_ is overwritten. Window to window leaves it false; a
    // change in either direction, or full screen to full screen, sets it, and EndChangeDisplay
    // then waits.
    mode_changed_ = mode_changed_ || full_screen != full_screen_ || full_screen_;
    full_screen_ = full_screen;
    auto back = std::make_unique<CDIB32>();
    back->GetSurface()->UseDIBSection(true);
    // The new buffer is built aside and replaces back_ only when complete. On failure the old one
    // is dropped too and changing_ stays set, so a windowed try can still follow.
    if (back->CreateSurface(width, height) != 0) {
        ErrorLog(kLogSecondary);
        back_.reset();
        return 1;
    }
    back_ = std::move(back);
    SetFullScreen(full_screen);
    if (CWindow* window = MyWindow()) window->SwitchScreenStyle();
    changing_ = false;
    width_ = width;
    height_ = height;
    bpp_ = bpp;
    return 0;
}

int CDIBDraw::EndChangeDisplay() {
    if (!CDirectDrawBase::IsAvailable()) return 1;
    // Still set means that no try ran to its end.
    if (changing_) {
        ErrorLog(kLogNoMode);
        return 1;
    }
    if (mode_changed_) GetDisplayDevice()->Sleep(500);
    RefreshScreenBpp();
    if (CWindow* window = MyWindow()) {
        window->SetSize(width_, height_);
        SetFullScreen(full_screen_);
        window->SwitchScreenStyle();
    } else {
        SetFullScreen(full_screen_);
    }
    if (back_) back_->GetSurface()->ResizeIfDifferent(width_, height_);
    return 0;
}
