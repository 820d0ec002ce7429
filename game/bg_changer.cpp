/*
 * Draws the menu background, either still or as a repeating cycle of pause and wave. Each tile
 * goes from 0 (old picture) through 1 and 2 (dissolving) to 3 (new picture). OnDraw advances the
 * counters once per call and then paints from the tile states, so the speed follows the frame
 * rate. SetStatic(0) must be called to leave the still state.
 */
#include "game/bg_changer.h"

#include "platform/clock.h"

CBGChanger::CBGChanger() {
    rand.SetSeed(platform::TickMs());
    pictures_.Set(kListFile);
    for (int d = 0; d < 2; ++d) masks_[d].Load(kMaskFiles[d], false);
}

CBGChanger::~CBGChanger() = default;

void CBGChanger::SetStatic(int on) {
    still = on;
    if (on != 0) return;
    stop_request = 0;
    wave_running = 0;
    random_group = true;
    wave_counter.Set(0, 128, 32);
    pause_counter.Set(0, 60, 1);
    // Takes the background before the current one in the same group, wrapping round: group 1,
    // index 0 gives 6 + 5 = 11.
    previous = 6 * group + (index + 5) % 6;
    for (int& t : tiles_) t = 3;
}

bool CBGChanger::RequestStop() {
    stop_request = 1;
    return tiles_[kTiles - 1] != 3;
}

bool CBGChanger::IsMaskUsable(int d) {
    int w = 0, h = 0;
    CDIB32& m = masks_[d & 1];
    if (!m.IsLoaded() || m.GetSize(&w, &h) != 0) return false;
    return w == kTileSize && h == kTileSize;
}

void CBGChanger::DrawTile(CPlaneBase* target, int picture, int x, int y) {
    if (CDIB32* p = pictures_.GetPlane(picture)) target->BltOpaque(p, x, y);
}

void CBGChanger::StepWave() {
    // Goes from the last tile down because a tile starts its right and lower neighbours, which
    // have higher numbers. Going up, one step would run through the whole grid. From tile 0, the
    // first step starts tiles 1 and 8 only.
    for (int k = kTiles - 1; k >= 0; --k) {
        if (tiles_[k] == 1) {
            if (k % kColumns != kColumns - 1) tiles_[k + 1] = 1;
            if (k / kColumns != kRows - 1) tiles_[k + kColumns] = 1;
            tiles_[k] = 2;
        } else if (tiles_[k] == 2) {
            tiles_[k] = 3;
        }
    }
}

void CBGChanger::OnDraw(CPlaneBase* target) {
    if (!target) return;
    if (still) {
        const int b = GetBackground();
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) DrawTile(target, 2 * b + (x + y) % 2, x * kTileSize, y * kTileSize);
        return;
    }
    if (wave_running) {
        wave_counter.IncLoop();
        if (wave_counter.IsEnd()) StepWave();
        // After a stop request the finished wave stays marked as running, so no pause or new wave
        // follows.
        if (!stop_request && tiles_[kTiles - 1] == 3) {
            wave_counter.Reset();
            wave_running = 0;
        }
    } else {
        pause_counter.IncLoop();
        if (pause_counter.IsEnd() && !stop_request) {
            pause_counter.Reset();
            wave_running = 1;
            for (int& t : tiles_) t = 0;
            tiles_[0] = 1;
            // Saved before index and group change, as the old tiles are still drawn from it: group
            // 2, index 5 gives 17, and index wraps to 0.
            previous = 6 * group + index;
            index = (index + 1) % 6;
            // An empty list keeps the current group.
            if (random_group && !group_list.empty())
                group = group_list[rand.GetRand() % uint32_t(group_list.size())];
        }
    }
    // The direction alternates with the index. An even index gives d = 1, which mirrors the
    // columns, so tile 0 is drawn at the top right.
    const int d = (index + 1) % 2;
    const int b = GetBackground();
    const bool dissolve = IsMaskUsable(d);
    for (int k = 0; k < kTiles; ++k) {
        const int column = d == 1 ? kColumns - 1 - k % kColumns : k % kColumns;
        const int row = k / kColumns;
        const int p = (column + row) % 2;
        const int x = column * kTileSize, y = row * kTileSize;
        const int state = tiles_[k];
        if (state == 0) {
            DrawTile(target, 2 * previous + p, x, y);
            continue;
        }
        DrawTile(target, 2 * b + p, x, y);
        if (state == 3 || !dissolve) continue;
        CDIB32* old = pictures_.GetPlane(2 * previous + p);
        int w = 0, h = 0;
        if (!old || old->GetSize(&w, &h) != 0 || w != kTileSize || h != kTileSize) continue;
        // The two dissolving states share one threshold range: a counter of 64 gives 64 in state 1
        // and 192 in state 2.
        const int t = (state - 1) * 128 + wave_counter.Get();
        old->SetAlphaFromPlane(&masks_[d], t, t, 0, 255);
        target->BltAlpha(old, x, y);
    }
}
