// What the game relies on of the text and GUI parts: bounded formatted text, the layout
// defaults, and buttons that press on the press and click only on a press and release over them.
#include <gtest/gtest.h>

#include <string>

#include "frame/mouse.h"
#include "platform/mouse.h"
#include "graphics/plane_loader.h"
#include "platform/test_support.h"
#include "text/font.h"
#include "text/gui_button.h"
#include "text/text_draw.h"

namespace {

TEST(TextContract, SetTextFormatCutsAtTheBuffer) {
    CFont font;
    const std::string long_text(2000, 'a');
    font.SetTextFormat("%s", long_text.c_str());
    EXPECT_LE(font.GetText().size(), CFont::kFormatBuffer - 1);
    EXPECT_GT(font.GetText().size(), 0u);
}

TEST(TextContract, DrawContextDefaultsAndFontSize) {
    CTextDrawContext c;
    EXPECT_EQ(c.width, 640);
    EXPECT_EQ(c.line_gap, 2);
    EXPECT_EQ(c.line_pitch, 30);
    EXPECT_EQ(c.letter_gap, 4);
    EXPECT_EQ(c.size, 28);
    c.SetFontSize(20);
    EXPECT_EQ(c.line_pitch, 22);
    EXPECT_EQ(c.size, 20);
}

// A listener that reports the events and hits everywhere.
class Everywhere : public CGUIButtonEventListener {
public:
    bool IsButton(int x, int y) override { return x >= 0 && y >= 0 && x < 50 && y < 20; }
    void OnLButtonClick() override { ++clicks; }
    int clicks = 0;
};

class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        listener_ = smart_ptr<Everywhere>(new Everywhere);
        button_.SetListener(smart_ptr<CGUIButtonEventListener>(listener_));
        button_.SetMouse(smart_ptr<CMouseEx>(&mouse_, false));
        button_.SetXY(100, 100);
        mouse_.SetGuardTime(0);
    }
    void Poll(int x, int y, bool left) {
        mouse_.WndProc(nullptr, left ? platform::kMsgLButtonDown : platform::kMsgLButtonUp,
                       left ? platform::kButtonLeft : 0, platform::MakePoint(x, y));
        platform::fake_mouse::SetPosition(x, y);
        mouse_.TakeSnapshot();
        button_.OnDraw(nullptr);
    }
    CMouseEx mouse_;
    CGUIButton button_;
    smart_ptr<Everywhere> listener_;
};

// The dialogs take their answer at the press: the pushed flag comes with the press over a button
// the pointer was already over; the click needs the release over it too.
TEST_F(Buttons, PressedAtThePressClickedAtTheRelease) {
    Poll(110, 110, false);
    Poll(110, 110, false);
    Poll(110, 110, true);
    EXPECT_TRUE(button_.IsPushed());
    EXPECT_EQ(listener_->clicks, 0);
    Poll(112, 111, false);
    EXPECT_EQ(listener_->clicks, 1);
    EXPECT_FALSE(button_.IsPushed());
}

TEST_F(Buttons, APressOutsideAndAReleaseInsideIsNoClick) {
    Poll(10, 10, false);
    Poll(10, 10, true);
    Poll(110, 110, true);
    Poll(110, 110, true);
    EXPECT_FALSE(button_.IsPushed());
    Poll(110, 110, false);
    EXPECT_EQ(listener_->clicks, 0);
    platform::fake_mouse::Reset();
}

}  // namespace
