// The plane transiter: linear steps of position and fade, back and forth, finish and the postfix copy.
#include <gtest/gtest.h>

#include "graphics/dib32.h"
#include "graphics/plane_transiter.h"

namespace {

// Moves a small white picture over a black target, so that the position and the fade can be read
// back from the pixels.
class Transiter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(plane_.CreateSurface(2, 2), 0);
        plane_.GetSurface()->Clear(0x00FFFFFF);
        // The key differs from white, so no pixel of the picture is dropped as transparent.
        plane_.SetColorKey(1, 1, 1);
        ASSERT_EQ(target_.CreateSurface(200, 20), 0);
        t_.SetPlane(&plane_);
        // Start, end and number of steps. Y starts and ends at 5, which is why Drawn can look at
        // row 5 alone.
        t_.GetCounterX()->Set(0, 100, 10);
        t_.GetCounterY()->Set(5, 5, 10);
        t_.GetCounterFade()->Set(0, 256, 10);
    }
    // Where the transiter's picture is drawn in a fresh target: the first lit column of row 5, and its level.
    std::pair<int, uint32_t> Drawn(CPlaneTransiter& t) {
        target_.GetSurface()->Clear(0);
        t.OnDraw(&target_);
        for (int x = 0; x < 200; ++x) {
            const uint32_t p = target_.GetSurface()->Row(5)[x];
            if (p != 0) return {x, p & 0xFF};
        }
        return {-1, 0};
    }
    CDIB32 plane_;
    CDIB32 target_;
    CPlaneTransiter t_;
};

TEST_F(Transiter, StepsForwardAndRetracesBack) {
    EXPECT_EQ(Drawn(t_).first, -1) << "fade 0 draws nothing";
    for (int step = 1; step <= 12; ++step) {
        t_.StepForward();
        // Steps 11 and 12 change nothing. The fade is cut to a whole number: step 3 gives 768 / 10
        // = 76.
        const int s = step < 10 ? step : 10;
        EXPECT_EQ(t_.GetCounterX()->current, 100 * s / 10) << step;
        EXPECT_EQ(t_.GetCounterFade()->current, 256 * s / 10) << step;
        EXPECT_EQ(t_.GetCounterY()->current, 5);
    }
    EXPECT_EQ(Drawn(t_), (std::pair<int, uint32_t>{100, 0xFF}));
    // The first step back lands on 9, so the two extra forward calls were not counted.
    for (int step = 9; step >= 0; --step) {
        t_.StepBack();
        EXPECT_EQ(t_.GetCounterX()->current, 10 * step) << step;
        EXPECT_EQ(t_.GetCounterFade()->current, 256 * step / 10) << step;
    }
    t_.StepBack();
    EXPECT_EQ(t_.GetCounterX()->current, 0) << "step 0: no further back";
    EXPECT_EQ(t_.GetCounterX()->step, 0);
}

TEST_F(Transiter, FinishDrawsAtTheEnd) {
    t_.GetCounterSpare()->Set(3, 9, 4);
    *t_.GetSpareValue() = 42;
    t_.Finish();
    // Finish takes the spare counter to its end as well, while the separate spare value keeps its
    // 42.
    EXPECT_EQ(t_.GetCounterSpare()->current, 9);
    EXPECT_EQ(t_.GetCounterX()->step, 10);
    EXPECT_EQ(Drawn(t_), (std::pair<int, uint32_t>{100, 0xFF}));
    EXPECT_EQ(*t_.GetSpareValue(), 42);
}

TEST_F(Transiter, PostfixCopyKeepsThePositionBeforeTheStep) {
    for (int i = 0; i < 4; ++i) t_.StepForward();
    CPlaneTransiter before = t_++;
    EXPECT_EQ(before.GetPlane(), &plane_);
    EXPECT_EQ(before.GetCounterX()->current, 40);
    EXPECT_EQ(t_.GetCounterX()->current, 50);
    EXPECT_EQ(Drawn(before).first, 40);
    EXPECT_EQ(Drawn(t_).first, 50);
    // A fade below 256 blends the white picture into black by the fade.
    EXPECT_EQ(Drawn(t_).second, uint32_t(255 * 128 / 256));
    CPlaneTransiter none;
    // Without a plane the draw answers 1.
    EXPECT_EQ(none.OnDraw(&target_), 1);
}

}  // namespace
