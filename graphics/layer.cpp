/*
 * Layers enter a list of the current thread's screen when built and leave it when destroyed, and
 * DrawLayers walks such a list, passing over null and disabled entries. The screen form of OnDraw
 * ends in the plane form, so a layer overrides only the form its list uses.
 */
#include "graphics/layer.h"

#include <algorithm>

#include "frame/app_manager.h"
#include "graphics/dib_draw.h"

void CLayerBase::OnDraw(SurfaceDC*) {}

void CLayerBase::OnDraw(CDIBDraw* screen) { OnDraw(static_cast<CPlaneBase*>(screen)); }

void CLayerBase::OnDraw(CPlaneBase*) {}

namespace {

void Leave(std::vector<CLayerBase*>& list, CLayerBase* layer) {
    list.erase(std::remove(list.begin(), list.end(), layer), list.end());
}

}  // namespace

CAfterLayer::CAfterLayer() {
    if (CDIBDraw* screen = CAppManager::GetMyScreen()) screen->GetAfterLayers().push_back(this);
}

CAfterLayer::~CAfterLayer() {
    // The screen is looked up anew, not remembered, so a layer must go while the screen it joined
    // is still current or already gone.
    if (CDIBDraw* screen = CAppManager::GetMyScreen()) Leave(screen->GetAfterLayers(), this);
}

CHDCLayer::CHDCLayer() {
    if (CDIBDraw* screen = CAppManager::GetMyScreen()) screen->GetHDCLayers().push_back(this);
}

CHDCLayer::~CHDCLayer() {
    if (CDIBDraw* screen = CAppManager::GetMyScreen()) Leave(screen->GetHDCLayers(), this);
}

// By index, so that a layer may join or leave a list while it is drawn.
void DrawLayers(const std::vector<CLayerBase*>& list, CDIBDraw* screen) {
    // The size is read again on every pass, so a layer that joins during the loop is drawn in the
    // same frame.
    for (size_t i = 0; i < list.size(); ++i) {
        CLayerBase* layer = list[i];
        if (layer && layer->enabled_) layer->OnDraw(screen);
    }
}

void DrawLayers(const std::vector<CLayerBase*>& list, SurfaceDC* dc) {
    for (size_t i = 0; i < list.size(); ++i) {
        CLayerBase* layer = list[i];
        if (layer && layer->enabled_) layer->OnDraw(dc);
    }
}
