#pragma once
// A text drawn straight onto the screen's back buffer every frame, at the layer's x, y.
#include "graphics/layer.h"
#include "text/font.h"

class CTextLayer : public CHDCLayer {
public:
    using CLayerBase::OnDraw;
    void OnDraw(SurfaceDC* dc) override;

    CFont font_;
};
