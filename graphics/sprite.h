#pragma once
// Sprite sets: pictures cut into rectangles and assembled into numbered sprites, each a sequence
// of frames, all described by one sprite definition file.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/auto_array.h"
#include "graphics/geometry.h"

class CLineParser;
class CPlaneBase;

// One frame, or one entry of the rectangle table while a file is read.
struct SSPRITE_RECT {
    CPlaneBase* plane = nullptr;  // owned by the sprite set
    Rect rect;                     // source rectangle in the plane
    int32_t offset_x = 0;          // added to the drawing position
    int32_t offset_y = 0;
    int32_t value = 0;             // 32 in every frame the reader puts into a sprite
    bool opaque = false;           // drawn without colour key
};

class CSpriteBase {
public:
    virtual ~CSpriteBase() = default;
    std::vector<SSPRITE_RECT> frames;
};

class CSpriteChara {
public:
    // Largest plane number + 1 and largest sprite count a file may ask for.
    static constexpr int kMaxPlanes = 4096;
    static constexpr int kMaxSprites = 4096;
    // Rectangles in the table, and the most one "#RectA" grid may make.
    static constexpr int kRects = 256;

    CSpriteChara() = default;
    virtual ~CSpriteChara();
    CSpriteChara(const CSpriteChara&) = delete;
    CSpriteChara& operator=(const CSpriteChara&) = delete;

    // Reads a definition file: 0 read to the end (or to a line that ends the reading), 1 file
    // not readable or a line with an unknown key, 2 "#SpriteMax" without a usable number.
    // A second file adds to the planes and, with "#SpriteMax", replaces the sprites. The pictures
    // its planes load share one budget of platform::kMaxPicturePixels; a picture beyond what is
    // left does not load (its plane stays empty).
    int Load(const char* file_name);

    struct PlaneEntry {
        bool owns = false;
        CPlaneBase* plane = nullptr;
    };

    auto_array<CSpriteBase> sprites;
    std::vector<PlaneEntry> planes;
    int sprite_count = 0;

    CSpriteBase* GetSprite(int i) { return i >= 0 && i < sprite_count ? &sprites[size_t(i)] : nullptr; }
    CPlaneBase* GetPlane(int i) const {
        return i >= 0 && size_t(i) < planes.size() ? planes[size_t(i)].plane : nullptr;
    }

private:
    // Makes planes up to number n (n < kMaxPlanes).
    void EnsurePlanes(int n);
    // "#Sprite" / "#SpriteF": the listed rectangles appended to a sprite.
    void AddFrames(CLineParser& p, std::vector<SSPRITE_RECT>& rects, bool opaque);
    // "#SpritePlane" / "#SpritePlaneF": false when a number after the first is missing.
    bool AddWholePlanes(CLineParser& p, bool opaque);
    // "#ColorKeyA" (key from a position) / "#ColorKeyB" (key from r, g, b) over a range of planes.
    void KeyRange(const int* v, bool by_colour);
};
