#pragma once
// Overlays the screen draws over the scene every frame. A layer joins one of the current
// thread's screen lists when it is made and leaves it when destroyed; its enabled flag hides it
// meanwhile. The lists only refer to layers and are used on the application's thread alone.
#include <vector>

struct SurfaceDC;
class CDIBDraw;
class CPlaneBase;

class CLayerBase {
public:
    CLayerBase() = default;
    CLayerBase(const CLayerBase&) = delete;
    CLayerBase& operator=(const CLayerBase&) = delete;

    // Draws with the drawing context of the back buffer; the default draws nothing.
    virtual void OnDraw(SurfaceDC* dc);
    // Calls the plane form with the screen's plane part (null for a null screen).
    virtual void OnDraw(CDIBDraw* screen);
    virtual ~CLayerBase() = default;
    // Draws on the screen plane; the default draws nothing.
    virtual void OnDraw(CPlaneBase* target);

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

    int x_ = 0;
    int y_ = 0;
    bool enabled_ = true;
};

// Joins the current thread's screen's after-layers.
class CAfterLayer : public CLayerBase {
public:
    CAfterLayer();
    ~CAfterLayer() override;
};

// Joins the current thread's screen's HDC layers (drawn on the back buffer's drawing context).
class CHDCLayer : public CLayerBase {
public:
    CHDCLayer();
    ~CHDCLayer() override;
};

// Draws the enabled layers of a list in join order.
void DrawLayers(const std::vector<CLayerBase*>& list, CDIBDraw* screen);
void DrawLayers(const std::vector<CLayerBase*>& list, SurfaceDC* dc);
