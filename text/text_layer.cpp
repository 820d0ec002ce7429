/*
 * Passes each draw of the layer to its font, at the layer's position.
 */
#include "text/text_layer.h"

void CTextLayer::OnDraw(SurfaceDC* dc) { font_.OnDraw(dc, x_, y_); }
