#pragma once
// The menu screens' shared background: 8 x 6 tiles of 80 x 80 pixels from two alternating tile
// pictures, changing every few seconds to the next of six backgrounds of a group in a diagonal
// wave of dissolving tiles.
#include <vector>

#include "frame/counter.h"
#include "frame/rand.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"

class CBGChanger {
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 6;
    static constexpr int kTiles = kColumns * kRows;
    static constexpr int kTileSize = 80;
    static constexpr const char* kListFile = "kelo/interface/cfg/bgchange.txt";
    static constexpr const char* kMaskFiles[2] = {"kelo/interface/bg/bg/lurd.bmp", "kelo/interface/bg/bg/ruld.bmp"};

    // Still; reads the tile list and the two masks.
    CBGChanger();
    virtual ~CBGChanger();
    CBGChanger(const CBGChanger&) = delete;
    CBGChanger& operator=(const CBGChanger&) = delete;

    // 1: still. 0: the animation starts again with the current background shown whole and the
    // pause first.
    void SetStatic(int on);
    // Asks the running wave to be the last; true while tile 47 is not yet done.
    bool RequestStop();
    // One frame of the background on the target.
    void OnDraw(CPlaneBase* target);

    // Background number b = 6 x group + index; its tiles are pictures 2b and 2b + 1.
    int GetBackground() const { return 6 * group + index; }
    int GetTileState(int k) const { return k >= 0 && k < kTiles ? tiles_[k] : 0; }
    // Whether mask d is usable for the dissolve (loaded and of tile size).
    bool IsMaskUsable(int d);
    CPlaneLoader& GetPictures() { return pictures_; }
    CDIB32& GetMask(int d) { return masks_[d & 1]; }

    int still = 1;
    int stop_request = 0;
    CRootCounter wave_counter{0, 128, 32};
    CRootCounter pause_counter{0, 60, 1};
    int group = 0;
    int index = 0;
    bool random_group = true;
    int previous = 0;
    int wave_running = 1;
    CRand rand;
    std::vector<int> group_list;

private:
    void StepWave();
    void DrawTile(CPlaneBase* target, int picture, int x, int y);

    CPlaneLoader pictures_;
    CDIB32 masks_[2];
    int tiles_[kTiles] = {1};
};
