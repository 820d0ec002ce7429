#pragma once
// Scripted mouse snapshots and an in-memory picture set for the GUI part tests.
#include <memory>
#include <vector>

#include "frame/mouse.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"

// A snapshot set by hand: position, button bits (right 1, left 2) and the guard count.
class FakeMouse : public CMouseEx {
public:
    void Set(int x, int y, int buttons, int guard = 0) {
        m_bRBOld = m_bRBS;
        m_bLBOld = m_bLBS;
        m_nX = x;
        m_nY = y;
        m_nButton = buttons;
        m_bRBS = (buttons & 1) ? 1 : 0;
        m_bLBS = (buttons & 2) ? 1 : 0;
        m_nGuardTime = guard;
    }
};

// Pictures filled with 0x00100000 * (i + 1), each w x h.
class FakeLoader : public CPlaneLoaderBasePre {
public:
    FakeLoader(int n, int w, int h) {
        for (int i = 0; i < n; ++i) Add(w, h, 0x00100000u * uint32_t(i + 1));
    }
    CDIB32* Add(int w, int h, uint32_t color) {
        planes_.push_back(std::make_unique<CDIB32>());
        planes_.back()->CreateSurface(w, h);
        planes_.back()->GetSurface()->Clear(color);
        return planes_.back().get();
    }
    CDIB32* GetPlane(int i) override {
        return i >= 0 && size_t(i) < planes_.size() ? planes_[size_t(i)].get() : nullptr;
    }
    void SetColorKey(int, int, int) override {}

protected:
    void InnerRelease(int) override {}
    int InnerLoad(int) override { return 0; }
    void OnResize() override {}
    void InnerReleaseAll() override {}

private:
    std::vector<std::unique_ptr<CDIB32>> planes_;
};

// The number of the fake picture whose colour is at (x, y) of a target; -1 for none.
inline int PictureAt(CDIB32& target, int x, int y) {
    const uint32_t p = target.GetSurface()->GetPixel(x, y) & 0xFFFFFF;
    return p == 0 ? -1 : int(p / 0x00100000u) - 1;
}
