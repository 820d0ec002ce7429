// The menu background: still and animated drawing, the wave's timing and direction, and the
// masks and group lists it must survive.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/bg_changer.h"
#include "platform/picture.h"
#include "tests/frame/startup_tree.h"

namespace {

uint32_t TileColour(int i) { return (uint32_t(i * 9 + 20) << 16) | (uint32_t(240 - i * 7) << 8) | uint32_t(i * 5); }

class BGChanger : public StartupTree {
protected:
    void SetUp() override {
        StartupTree::SetUp();
        std::string list;
        for (int i = 0; i < 24; ++i) {
            const std::string name = "bg/t" + std::to_string(i) + ".bmp";
            Picture(name, 80, 80, [i](int, int) { return TileColour(i); });
            list += name + "\r\n";
        }
        Put("kelo/interface/cfg/bgchange.txt", list);
        Masks(80);
        ASSERT_EQ(target_.CreateSurface(640, 480), 0);
    }
    template <class F>
    void Picture(const std::string& rel, int w, int h, F colour) {
        std::filesystem::create_directories(std::filesystem::path(root_ + rel).parent_path());
        std::vector<uint32_t> px(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = colour(x, y);
        ASSERT_EQ(platform::SaveBmp24((root_ + rel).c_str(), px.data(), w, h), 0);
    }
    // The two rule masks at a side of n pixels: 0 at one top corner, 255 at the opposite corner.
    void Masks(int n) {
        auto grey = [n](int d) {
            const uint32_t v = uint32_t(d * 255 / (2 * (n - 1)));
            return (v << 16) | (v << 8) | v;
        };
        Picture("kelo/interface/bg/bg/lurd.bmp", n, n, [&](int x, int y) { return grey(x + y); });
        Picture("kelo/interface/bg/bg/ruld.bmp", n, n, [&](int x, int y) { return grey(n - 1 - x + y); });
    }
    uint32_t At(int x, int y) { return target_.GetSurface()->GetPixel(x, y) & 0xFFFFFF; }
    void Draw(CBGChanger& bg, int frames = 1) {
        for (int i = 0; i < frames; ++i) bg.OnDraw(&target_);
    }
    // Runs the pause of a freshly animated changer: the wave to the next index starts.
    void StartWave(CBGChanger& bg) {
        bg.SetStatic(0);
        Draw(bg, 60);
        ASSERT_EQ(bg.wave_running, 1);
    }

    CDIB32 target_;
};

TEST_F(BGChanger, StillDrawsTheChessboardOfOneBackgroundAndAdvancesNothing) {
    CBGChanger bg;
    bg.index = 2;
    Draw(bg, 10);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint32_t expected = TileColour(4 + (x + y) % 2);
            EXPECT_EQ(At(80 * x + 40, 80 * y + 40), expected) << x << "," << y;
            EXPECT_EQ(At(80 * x + 79, 80 * y), expected);
        }
    EXPECT_EQ(bg.wave_counter.Get(), 0);
    EXPECT_EQ(bg.pause_counter.Get(), 0);
    EXPECT_EQ(bg.index, 2);
    EXPECT_EQ(bg.GetTileState(0), 1);
    EXPECT_EQ(bg.GetTileState(1), 0);
}

TEST_F(BGChanger, TheSixtiethFrameAfterSetStaticStartsTheWaveToTheNextIndex) {
    CBGChanger bg;
    bg.index = 3;
    bg.SetStatic(0);
    EXPECT_EQ(bg.previous, 2);
    for (int k = 0; k < CBGChanger::kTiles; ++k) ASSERT_EQ(bg.GetTileState(k), 3);
    Draw(bg, 59);
    EXPECT_EQ(bg.wave_running, 0);
    EXPECT_EQ(At(40, 40), TileColour(6));  // background 3 whole
    Draw(bg);
    EXPECT_EQ(bg.wave_running, 1);
    EXPECT_EQ(bg.index, 4);
    EXPECT_EQ(bg.previous, 3);
    EXPECT_EQ(bg.GetTileState(0), 1);
    EXPECT_EQ(bg.GetTileState(1), 0);
}

// With the normal step a state step comes every 4th frame; 14 steps finish the wave, then the
// pause runs again.
TEST_F(BGChanger, AWaveTakesFourteenStateStepsOfFourFrames) {
    CBGChanger bg;
    StartWave(bg);
    Draw(bg, 3);
    EXPECT_EQ(bg.GetTileState(0), 1);
    Draw(bg);
    EXPECT_EQ(bg.GetTileState(0), 2);
    EXPECT_EQ(bg.GetTileState(1), 1);
    EXPECT_EQ(bg.GetTileState(8), 1);
    EXPECT_EQ(bg.GetTileState(9), 0);
    // Tile 47 (column 7, row 5) is reached at the 12th step after the first.
    Draw(bg, 4 * 11);
    EXPECT_EQ(bg.GetTileState(46), 2);
    EXPECT_EQ(bg.GetTileState(47), 1);
    EXPECT_EQ(bg.wave_running, 1);
    Draw(bg, 4 * 2 - 1);
    EXPECT_EQ(bg.wave_running, 1);
    Draw(bg);
    EXPECT_EQ(bg.GetTileState(47), 3);
    EXPECT_EQ(bg.wave_running, 0);
    EXPECT_EQ(bg.wave_counter.Get(), 0);
}

TEST_F(BGChanger, AStopWithStepOneTwentyEightIsReportedForAtMostFourteenFrames) {
    CBGChanger bg;
    StartWave(bg);
    bg.wave_counter.SetStep(128);
    int frames = 0;
    while (bg.RequestStop()) {
        ASSERT_LE(++frames, 14);
        Draw(bg);
    }
    EXPECT_EQ(frames, 14);
    // Frozen: no pause, no new wave.
    Draw(bg, 200);
    EXPECT_EQ(bg.index, 1);
    EXPECT_EQ(bg.wave_running, 1);
    bg.SetStatic(0);
    EXPECT_EQ(bg.stop_request, 0);
}

// After the first state step tile 0 dissolves at threshold 128: pixels whose mask value is at
// most 128 show the new tile. An odd index runs from the top-left with mask 0, an even one from
// the top-right with mask 1.
struct DirectionCase {
    const char* name;
    int from_index;   // the wave goes to from_index + 1
    int corner_x;     // screen x of tile 0
};

// Short, so that CTest lists the case by it.
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << "from " << c.from_index; }

class BGChangerDirection : public BGChanger, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(BGChangerDirection, StartsAtItsCornerWithItsMask) {
    const DirectionCase& c = GetParam();
    CBGChanger bg;
    bg.index = c.from_index;
    StartWave(bg);
    Draw(bg, 4);
    ASSERT_EQ(bg.GetTileState(0), 2);
    const int b_new = bg.index, b_old = c.from_index;
    const int x0 = c.corner_x;
    const bool mask0 = (bg.index + 1) % 2 == 0;
    // Tile 0 is column 0 or 7, row 0: picture parity (column + row) % 2.
    const int p = (x0 / 80) % 2;
    const uint32_t fresh = TileColour(2 * b_new + p), old = TileColour(2 * b_old + p);
    EXPECT_EQ(At(x0, 0), fresh);                      // lurd 0 / ruld 127
    EXPECT_EQ(At(x0 + 79, 0), fresh);                 // lurd 127 / ruld 0
    EXPECT_EQ(At(x0 + 79, 79), mask0 ? old : fresh);  // lurd 255 / ruld 127
    EXPECT_EQ(At(x0, 79), mask0 ? fresh : old);       // lurd 127 / ruld 255
    // The opposite top corner has not been reached.
    const int far = 560 - x0;
    EXPECT_EQ(At(far + 40, 40), TileColour(2 * b_old + (far / 80) % 2));
}

INSTANTIATE_TEST_SUITE_P(Table, BGChangerDirection,
                         ::testing::Values(DirectionCase{"to_odd_index", 0, 0}, DirectionCase{"to_even_index", 1, 560}),
                         [](const ::testing::TestParamInfo<DirectionCase>& i) { return std::string(i.param.name); });

// A mask that is missing or not of tile size: the reached tiles show the new background whole.
struct MaskCase {
    const char* name;
    int side;  // 0 removes the masks
};

// Short, so that CTest lists the case by it.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << "side " << c.side; }

class BGChangerBadMask : public BGChanger, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(BGChangerBadMask, DrawsTheNewTileWithoutTheDissolve) {
    if (GetParam().side == 0) {
        std::filesystem::remove(root_ + "kelo/interface/bg/bg/lurd.bmp");
        std::filesystem::remove(root_ + "kelo/interface/bg/bg/ruld.bmp");
    } else {
        Masks(GetParam().side);
    }
    CBGChanger bg;
    EXPECT_FALSE(bg.IsMaskUsable(0));
    EXPECT_FALSE(bg.IsMaskUsable(1));
    StartWave(bg);
    Draw(bg, 4);
    ASSERT_EQ(bg.GetTileState(0), 2);
    EXPECT_EQ(At(79, 79), TileColour(2));
    EXPECT_EQ(At(80 + 79, 79), TileColour(3));  // tile 1, state 1
}

INSTANTIATE_TEST_SUITE_P(Table, BGChangerBadMask,
                         ::testing::Values(MaskCase{"missing", 0}, MaskCase{"small", 40}, MaskCase{"large", 120}),
                         [](const ::testing::TestParamInfo<MaskCase>& i) { return std::string(i.param.name); });

TEST_F(BGChanger, ANewWaveTakesItsGroupFromTheListAndAnEmptyListKeepsTheGroup) {
    CBGChanger bg;
    bg.group = 0;
    StartWave(bg);
    EXPECT_EQ(bg.group, 0);
    bg.group_list = {1};
    bg.SetStatic(0);
    Draw(bg, 60);
    EXPECT_EQ(bg.group, 1);
    EXPECT_EQ(bg.previous, 0 * 6 + 1);
    EXPECT_EQ(bg.GetBackground(), 6 + 2);
}

}  // namespace
