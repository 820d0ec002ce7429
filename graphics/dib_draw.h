#pragma once
// The screen of one application thread: a plane whose drawing lands in a 640x480 back buffer,
// presented to the window once per frame after the overlay layers drew; display-mode changes
// between the window and full screen at 16, 24 or 32 bits.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "frame/win_hook.h"
#include "graphics/dib32.h"
#include "graphics/palette.h"

class CLayerBase;

// The display system as the screen sees it. The default one accepts full screen at 16, 24 and
// 32 bits (the window part scales the 640x480 picture to the display, and the presented picture
// is reduced to the mode's depth), and sleeps for real.
class CDisplayDevice {
public:
    virtual ~CDisplayDevice() = default;
    // Back to the desktop's mode and the normal cooperative level: 0, or 1.
    virtual int SetWindowedMode();
    // Full screen at w x h x bpp: 0, or 1 when the display refuses that mode.
    virtual int SetFullScreenMode(int width, int height, int bpp);
    // The display's colour depth now; 0 while unknown.
    virtual int GetDisplayBpp();
    virtual void Sleep(uint32_t ms);

protected:
    int full_bpp_ = 0;  // the depth of the full-screen mode in use; 0 in the window
};

// The process-wide display device; null puts the default one back. Not owned.
void SetDisplayDevice(CDisplayDevice* device);
CDisplayDevice* GetDisplayDevice();

// The counted reference on the display system: the first instance acquires it, the last one
// lets it go.
class CDirectDrawBase {
public:
    CDirectDrawBase();
    virtual ~CDirectDrawBase();
    CDirectDrawBase(const CDirectDrawBase&) = delete;
    CDirectDrawBase& operator=(const CDirectDrawBase&) = delete;
    // Whether the display system is available.
    static bool IsAvailable();
    static int InstanceCount();
};

// The cached colour depth of the screen, refreshed first while unknown.
int GetScreenBpp();
// Forgets the cached depth (tests).
void ResetScreenBppCache();

using LayerList = std::vector<CLayerBase*>;

class CDIBDraw : public CWinHook, public CPlaneBase {
public:
    CDIBDraw();
    ~CDIBDraw() override;
    CDIBDraw(const CDIBDraw&) = delete;
    CDIBDraw& operator=(const CDIBDraw&) = delete;

    // Repaints the window from the back buffer on a paint message. Always 0.
    int32_t WndProc(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam) override;
    // Draws the layers (when asked), applies the brightness and presents the back buffer.
    // 0 presented (or minimised), 1 without back buffer or window. `area` may be null; the
    // whole frame is presented either way.
    virtual int Refresh(const Rect* area = nullptr, bool draw_layers = true);

    // Plane operations forward to the back buffer; without one they answer 1 and draw nothing.
    int BltKeyed(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL) override;
    int BltOpaque(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL) override;
    int BltRateKeyed(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                     NUPIRA_BLT_TAIL) override;
    int BltRateOpaque(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                      NUPIRA_BLT_TAIL) override;
    int BltAlphaRate(CPlaneBase* src, int x, int y, uint32_t dst_rate, uint32_t src_rate,
                     NUPIRA_BLT_TAIL) override;
    int BltAlpha(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL) override;
    int BltAlphaFade(CPlaneBase* src, int x, int y, int fade) override;
    int Mosaic(int step, const Rect* rect = nullptr) override;
    int Negate(const Rect* rect = nullptr) override;
    int GetSize(int* width, int* height) override;
    bool IsLoaded() override;
    bool HasAlpha() override { return false; }
    int Clear(const Rect* rect = nullptr) override;
    int BltNaturalFade(CPlaneBase* src, int x, int y, int fade, NUPIRA_BLT_TAIL) override;
    int BltNatural(CPlaneBase* src, int x, int y, NUPIRA_BLT_TAIL) override;
    int Load(const char* file_name, bool palette = false) override;
    int LoadPair(const char* file_name, const char* second_file_name, bool palette = false) override;
    int Release() override;
    int SetColorKey(int r, int g, int b) override;
    int SetColorKeyPos(int x, int y) override;
    // The back buffer is made only by a display change.
    int CreateSurface(int, int) override { return 1; }
    CDIB32Base* GetDIB32Base() override { return back_ ? back_->GetDIB32Base() : nullptr; }

    // Stores the mode (non-zero sizes replace the stored ones; bpp 0 means 16) and changes to
    // it; ChangeDisplay's answer.
    int SetDisplay(bool full_screen, int width = 0, int height = 0, int bpp = 0);
    // 0 changed (a refused full-screen mode ends in the window), 1 no display system, 2 no mode
    // could be set.
    int ChangeDisplay(bool full_screen);
    int BeginChangeDisplay();
    int TestDisplayMode(int width, int height, bool full_screen, int bpp);
    int EndChangeDisplay();

    bool IsFullScreen() const { return full_screen_; }
    int GetBpp() const { return GetScreenBpp(); }
    // The stored mode (tests and the settings).
    int GetModeWidth() const { return width_; }
    int GetModeHeight() const { return height_; }
    int GetModeBpp() const { return bpp_; }
    // No native menu bar exists: 0.
    int GetMenuHeight() const { return 0; }
    int UpdatePalette() { return 0; }
    CPalette& GetPalette() { return palette_; }

    CDIB32* GetBackBuffer() const { return back_.get(); }
    void SetBrightness(int brightness) { brightness_ = brightness; }
    int GetBrightness() const { return brightness_; }

    LayerList& GetBeforeLayers() { return before_layers_; }
    LayerList& GetAfterLayers() { return after_layers_; }
    LayerList& GetHDCLayers() { return hdc_layers_; }

private:
    void Present();

    CDirectDrawBase direct_draw_;
    bool full_screen_ = false;
    int width_ = 640;
    int height_ = 480;
    int bpp_ = 16;
    bool changing_ = false;
    bool mode_changed_ = false;
    std::unique_ptr<CDIB32> back_;
    WindowHandle window_ = nullptr;
    LayerList before_layers_;
    LayerList after_layers_;
    LayerList hdc_layers_;
    int brightness_ = 256;
    CPalette palette_;
};
