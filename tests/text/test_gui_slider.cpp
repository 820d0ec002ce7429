/*
 * Moves a slider with one mouse state per poll and reads back its row, thumb place, drag flag and
 * paging events after each OnDraw. The thumb height is the track divided by the rows, but at least
 * the listener's minimum; what is left of the track is the free play, which turns a thumb position
 * into a row and a row into a position. The tests write the slider's fields directly, and do so
 * after SetMouse, because that call sets row and column back to 0. Further tests check the sizes
 * alone and the drawn pieces of the thumb.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_test_util.h"
#include "text/gui_slider.h"

namespace {

// One letter per event with no separator. The sideways pages are recorded as well, so a vertical
// case fails if one of them is raised by mistake.
class PageRecorder : public CGUINormalSliderListener {
public:
    void OnPageUp() override { events += 'U'; }
    void OnPageDown() override { events += 'D'; }
    void OnPageLeft() override { events += 'L'; }
    void OnPageRight() override { events += 'R'; }
    std::string events;
};

// The thumb position is in target coordinates and so includes the slider's own place: row 2 of the
// 5-row track is at 50 + 32 = 82.
struct SliderPoll {
    int x, y, buttons, guard;
    int row;
    int thumb_x, thumb_y;
    bool dragging;
    const char* events;
};

// In DragAndSnap the grab at y 55 is 5 below the thumb's top, and that distance is kept: the
// pointer at 75 puts the top at 70. In DragFarDown 400 - 5 is past the end, so the top stops at 50
// + 80 - 16 = 114, which is row 4. A drag goes on with the pointer outside the track.
struct SliderCase {
    const char* name;
    Rect track;
    int rows;
    int start_row;
    std::vector<SliderPoll> polls;
};

// The slider stands at (100, 50); the minimum thumb is 6 x 8. Track (0, 0, 6, 80) with 5 rows:
// the thumb is 6 x 16, its free play 64, row r at 50 + 16 r.
const SliderCase kSliders[] = {
    {"DragAndSnap", {0, 0, 6, 80}, 5, 0,
     {{102, 55, 0, 0, 0, 100, 50, false, ""},
      {102, 55, 2, 0, 0, 100, 50, true, ""},
      {102, 75, 2, 0, 1, 100, 70, true, ""},   // ((4 x 20) + 32) / 64 = 1
      {102, 75, 0, 0, 1, 100, 66, false, ""}}},  // released: snapped to 16 below the top
    {"DragFarDownStopsAtTheEnd", {0, 0, 6, 80}, 5, 0,
     {{102, 55, 0, 0, 0, 100, 50, false, ""},
      {102, 55, 2, 0, 0, 100, 50, true, ""},
      {102, 400, 2, 0, 4, 100, 114, true, ""},
      {0, -300, 2, 0, 0, 100, 50, true, ""}}},
    {"OneRowStaysZero", {0, 0, 6, 80}, 1, 0,
     {{102, 55, 0, 0, 0, 100, 50, false, ""},
      {102, 55, 2, 0, 0, 100, 50, true, ""},
      {102, 100, 2, 0, 0, 100, 50, true, ""},  // the thumb fills the track: nowhere to go
      {102, 100, 0, 0, 0, 100, 50, false, ""}}},
    {"NarrowTrackClampsRight", {0, 0, 4, 80}, 5, 0,
     {{102, 55, 0, 0, 0, 100, 50, false, ""},
      {102, 55, 2, 0, 0, 98, 50, true, ""},    // track right 104 - thumb 6 wins over the left
      {110, 55, 2, 0, 0, 98, 50, true, ""}}},
    {"PageDownBelowTheThumb", {0, 0, 6, 80}, 5, 0,
     {{102, 100, 0, 0, 0, 100, 50, false, "D"},
      {102, 100, 0, 0, 0, 100, 50, false, "D"},
      {102, 100, 2, 0, 0, 100, 50, false, "D"},
      {102, 100, 0, 1, 0, 100, 50, false, ""},   // guard time
      {102, 200, 0, 0, 0, 100, 50, false, ""}}},  // outside the track
    {"PageUpAboveTheThumb", {0, 0, 6, 80}, 5, 2,
     {{102, 60, 0, 0, 2, 100, 82, false, "U"},
      {102, 60, 0, 0, 2, 100, 82, false, "U"}}},
    {"HeldIntoTheFirstPollIsNoGrab", {0, 0, 6, 80}, 5, 0,
     {{102, 55, 2, 0, 0, 100, 50, false, ""},
      {102, 55, 0, 0, 0, 100, 50, false, ""},
      {102, 55, 2, 0, 0, 100, 50, true, ""}}},
    {"PressArrivingWithThePointerGrabs", {0, 0, 6, 80}, 5, 0,
     {{102, 100, 0, 0, 0, 100, 50, false, "D"},
      {102, 55, 2, 0, 0, 100, 50, true, ""},
      {102, 75, 2, 0, 1, 100, 70, true, ""}}},
};

void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class Slider : public ::testing::TestWithParam<SliderCase> {};

// Paging is reported on each poll with the pointer on the track beside the thumb, pressed or not.
// The recorder does not act on it, which is why the row stays put in the paging cases.
TEST_P(Slider, Polls) {
    const SliderCase& c = GetParam();
    smart_ptr<FakeMouse> mouse(new FakeMouse);
    smart_ptr<PageRecorder> rec(new PageRecorder);
    // With the track 80 high and 5 rows the thumb is 16 high, so the minimum of 8 does not come
    // into play; the width of 6 does on the narrow track.
    rec->min_width_ = 6;
    rec->min_height_ = 8;
    CGUISlider slider;
    slider.SetListener(rec);
    slider.SetMouse(mouse);
    slider.SetXY(100, 50);
    slider.track_ = c.track;
    slider.rows_ = c.rows;
    // Has to follow SetMouse, which would put the row back to 0.
    slider.row_ = c.start_row;
    for (size_t i = 0; i < c.polls.size(); ++i) {
        const SliderPoll& p = c.polls[i];
        SCOPED_TRACE(i);
        mouse->Set(p.x, p.y, p.buttons, p.guard);
        rec->events.clear();
        EXPECT_EQ(slider.OnDraw(nullptr), 0);
        EXPECT_EQ(slider.row_, p.row);
        // The cases set up rows alone, so sideways movement of the pointer must not change the
        // column.
        EXPECT_EQ(slider.column_, 0);
        EXPECT_EQ(slider.thumb_x_, p.thumb_x);
        EXPECT_EQ(slider.thumb_y_, p.thumb_y);
        EXPECT_EQ(slider.dragging_, p.dragging);
        EXPECT_EQ(rec->events, p.events);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Slider, ::testing::ValuesIn(kSliders),
                         [](const ::testing::TestParamInfo<SliderCase>& i) { return std::string(i.param.name); });

TEST(GUISlider, ThumbRectAndSizes) {
    smart_ptr<CGUINormalSliderListener> l(new CGUINormalSliderListener);
    l->min_width_ = 6;
    l->min_height_ = 8;
    CGUISlider s;
    s.SetListener(l);
    s.track_ = Rect{0, 0, 6, 80};
    s.rows_ = 5;
    // Row 3 of 5 is at 64 x 3 / 4 = 48: the divisor is the number of rows less one. With 40 rows,
    // 72 x 1 / 39 is cut down to 1. No rows at all behaves like a single one: the thumb fills the
    // track and there is no division by zero.
    const struct { int columns, rows, row; int w, h, ry, y; } cases[] = {
        {1, 5, 0, 6, 16, 64, 0}, {1, 5, 3, 6, 16, 64, 48}, {1, 5, 4, 6, 16, 64, 64},
        {0, 0, 0, 6, 80, 0, 0},  {3, 40, 1, 6, 8, 72, 1},  // 80 / 40 = 2 is below the minimum 8
    };
    for (const auto& c : cases) {
        s.columns_ = c.columns;
        s.rows_ = c.rows;
        s.row_ = c.row;
        int x = 0, y = 0, w = 0, h = 0, rx = 0, ry = 0;
        s.GetThumbRect(&x, &y, &w, &h, &rx, &ry);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(ry, c.ry);
        EXPECT_EQ(y, c.y);
    }
}

TEST(GUISlider, SetMouseAndWithoutListener) {
    CGUISlider s;
    smart_ptr<FakeMouse> mouse(new FakeMouse);
    s.SetMouse(mouse);
    EXPECT_EQ(s.OnDraw(nullptr), -1);  // no listener
    s.SetListener(smart_ptr<CGUISliderEventListener>(new CGUINormalSliderListener));
    s.row_ = 3;
    s.column_ = 2;
    // Setting even the same mouse again starts from row and column 0.
    s.SetMouse(mouse);
    EXPECT_EQ(s.row_, 0);
    EXPECT_EQ(s.column_, 0);
}

TEST(GUISlider, ConsumesButtonsOnTheThumb) {
    smart_ptr<FakeMouse> mouse(new FakeMouse);
    CGUISlider s;
    s.SetListener(smart_ptr<CGUISliderEventListener>(new CGUINormalSliderListener));
    s.SetMouse(mouse);
    s.track_ = Rect{0, 0, 10, 100};
    s.rows_ = 2;
    // A released poll has to be drawn first, since a button already down at the first poll is not
    // a grab. Two rows on a track of 100 make a thumb of 50, so y 5 is on it and y 80 below it.
    mouse->Set(5, 5, 0);
    s.OnDraw(nullptr);
    mouse->Set(5, 5, 2);
    s.OnDraw(nullptr);
    EXPECT_FALSE(mouse->IsPushLButton());
    mouse->Set(5, 80, 0);
    mouse->Set(5, 80, 2);
    // The released state at 80 was not drawn, so the slider would still be in the drag begun at y
    // 5 and would keep hold of the mouse.
    s.dragging_ = false;
    s.OnDraw(nullptr);  // off the thumb: the press stays for others
    EXPECT_TRUE(mouse->IsPushLButton());
}

// Head (8 high), middle (4 high) and tail (8 high), 6 wide; the picture numbers read back from
// the target column by column.
std::string DrawThumb(int height, int mode) {
    smart_ptr<CGUINormalSliderListener> l(new CGUINormalSliderListener);
    // The loader starts empty, so the three pieces get the numbers 0, 1 and 2 in the order they
    // are added.
    l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>([] {
        FakeLoader* f = new FakeLoader(0, 0, 0);
        f->Add(6, 8, 0x00100000u);
        f->Add(6, 4, 0x00200000u);
        f->Add(6, 8, 0x00300000u);
        return f;
    }()));
    // 100 rows on a track of 100 would give a thumb of 1, so the minimum alone decides the height.
    l->min_height_ = height;
    CGUISlider s;
    s.SetListener(l);
    s.mode_ = mode;
    s.track_ = Rect{0, 0, 6, 100};
    s.rows_ = 100;
    CDIB32 target;
    target.CreateSurface(20, 60);
    // Called on the listener directly, which leaves the mouse out of it; the listener must have
    // been set on the slider before.
    l->OnDraw(&target, 0, 0, 1, 100);
    std::string out;
    // One is added so that an empty pixel, -1, becomes '0' and the pieces become '1' to '3'.
    // Pixels are read downwards at x 0.
    for (int y = 0; y < 40; ++y) out += char('0' + PictureAt(target, 0, y) + 1);
    return out;
}

// The middle fills 30 - 8 - 8 = 14, so its last copy is cut to 2. At 12 high the tail starts at 12
// - 8 = 4 and is drawn over the head, of which 4 lines are left. Each expected string is 40 long,
// like the part read back.
TEST(GUINormalSliderListener, ThumbPieces) {
    // 30 high: head, middle 4 + 4 + 4 + 2, tail.
    EXPECT_EQ(DrawThumb(30, 0), std::string(8, '1') + std::string(14, '2') + std::string(8, '3') + std::string(10, '0'));
    // 12 high: shorter than head and tail, no middle; the tail overlaps the head.
    EXPECT_EQ(DrawThumb(12, 0), std::string(4, '1') + std::string(8, '3') + std::string(28, '0'));
    // Both directions: the head alone.
    EXPECT_EQ(DrawThumb(30, 2), std::string(8, '1') + std::string(32, '0'));
}

}  // namespace
