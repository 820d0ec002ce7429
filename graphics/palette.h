#pragma once
// The screen's palette holder. Only 16-, 24- and 32-bit modes exist, so it keeps nothing.
struct SurfaceDC;

class CPalette {
public:
    CPalette() = default;
    virtual ~CPalette() = default;
    // Takes the palette of a picture's drawing context (null for a memory plane): always 0.
    int Realize(SurfaceDC* dc) {
        (void)dc;
        return 0;
    }
};
