#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frame/mouse.h"
#include "platform/events.h"
#include "platform/mouse.h"
#include "platform/test_support.h"

namespace fm = platform::fake_mouse;
using platform::kButtonLeft;
using platform::kButtonRight;

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override { fm::Reset(); }
    void TearDown() override { fm::Reset(); }

    // One frame of the loop: the messages of the pump, then the snapshot.
    static void Send(CMouse& m, uint32_t msg, platform::MsgParam buttons) {
        EXPECT_EQ(m.WndProc(nullptr, msg, buttons, platform::MakePoint(10, 20)), 0);
    }
    static void Frame(CMouseEx& m) {
        m.TakeSnapshot();
    }
    // A mouse past its start-up guard.
    static void Settle(CMouseEx& m) {
        m.TakeSnapshot();
        m.TakeSnapshot();
        ASSERT_FALSE(m.IsGuardTime());
    }
};

TEST_F(MouseTest, LiveStateFollowsMessagesAndHookNeverHandles) {
    CMouse m;
    Send(m, platform::kMsgLButtonDown, kButtonLeft);
    EXPECT_TRUE(m.IsLButton());
    Send(m, platform::kMsgRButtonDown, kButtonLeft | kButtonRight);
    EXPECT_TRUE(m.IsRButton());
    int x, y, b;
    m.GetInfo(x, y, b);
    EXPECT_EQ(b, 3);
    // The move's button flags correct the live state (a release missed outside the window).
    Send(m, platform::kMsgMouseMove, kButtonRight);
    EXPECT_FALSE(m.IsLButton());
    EXPECT_TRUE(m.IsRButton());
    Send(m, platform::kMsgRButtonUp, 0);
    EXPECT_FALSE(m.IsRButton());
    Send(m, platform::kMsgKeyDown, 0);
    Send(m, platform::kMsgActivate, 0);
    m.GetInfo(x, y, b);
    EXPECT_EQ(b, 0);
}

TEST_F(MouseTest, LivePushIsConsumedByItsQuery) {
    CMouse m;
    bool l, r;
    Send(m, platform::kMsgLButtonDown, kButtonLeft);
    m.GetPushButton(l, r);
    EXPECT_TRUE(l);
    EXPECT_FALSE(r);
    m.GetPushButton(l, r);
    EXPECT_FALSE(l);
    m.ResetButton();
    m.GetPushButton(l, r);
    EXPECT_TRUE(l);
}

// The messages of the pump before each snapshot: 'D'/'U' left down/up, 'd'/'u' right, 'M' a move
// with no button held. Per snapshot the left (or right) button as "held push pull", 1 or 0.
struct BetweenSnapshotsCase {
    const char* name;
    std::vector<std::string> frames;
    std::vector<std::string> shown;
    bool right = false;
};

// Short, so that CTest lists the case by it.
void PrintTo(const BetweenSnapshotsCase& c, std::ostream* os) { *os << c.name; }

class MouseBetweenSnapshots : public MouseTest, public ::testing::WithParamInterface<BetweenSnapshotsCase> {};

TEST_P(MouseBetweenSnapshots, EachSnapshotShowsOneChange) {
    const BetweenSnapshotsCase& c = GetParam();
    CMouseEx m;
    Settle(m);
    platform::MsgParam held = 0;
    for (size_t f = 0; f < c.shown.size(); ++f) {
        for (char e : f < c.frames.size() ? c.frames[f] : std::string()) {
            switch (e) {
                case 'D': Send(m, platform::kMsgLButtonDown, held |= kButtonLeft); break;
                case 'U': Send(m, platform::kMsgLButtonUp, held &= ~kButtonLeft); break;
                case 'd': Send(m, platform::kMsgRButtonDown, held |= kButtonRight); break;
                case 'u': Send(m, platform::kMsgRButtonUp, held &= ~kButtonRight); break;
                case 'M': Send(m, platform::kMsgMouseMove, held = 0); break;
                default: FAIL() << e;
            }
        }
        Frame(m);
        const bool down = c.right ? m.IsRButton() : m.IsLButton();
        const bool push = c.right ? m.IsPushRButton() : m.IsPushLButton();
        const bool pull = c.right ? m.IsPullRButton() : m.IsPullLButton();
        std::string got = std::string(down ? "1" : "0") + (push ? "1" : "0") + (pull ? "1" : "0");
        EXPECT_EQ(got, c.shown[f]) << "snapshot " << f;
        int x, y, b;
        m.GetInfo(x, y, b);
        EXPECT_EQ((b & (c.right ? 1 : 2)) != 0, down) << "buttons word, snapshot " << f;
    }
}

const BetweenSnapshotsCase kBetweenSnapshots[] = {
    // A tap: pressed and released before one snapshot.
    {"tap", {"DU"}, {"110", "001", "000"}},
    {"right_tap", {"du"}, {"110", "001", "000"}, true},
    // The release of a missed button-up comes with a move.
    {"tap_released_by_a_move", {"DM"}, {"110", "001", "000"}},
    // Released and pressed again while held: the release shows, then the new press.
    {"repress_while_held", {"D", "UD"}, {"110", "001", "110", "100"}},
    // Taps in two frames running: both clicks, one frame late.
    {"two_taps", {"DU", "DU"}, {"110", "001", "110", "001", "000"}},
    // A burst faster than the frames keeps its last click only.
    {"burst", {"DUDUDU"}, {"110", "001", "000"}},
    // A held press and a later release stay as they were.
    {"held", {"D", "", "U"}, {"110", "100", "001", "000"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MouseBetweenSnapshots, ::testing::ValuesIn(kBetweenSnapshots),
                         [](const ::testing::TestParamInfo<BetweenSnapshotsCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(MouseTest, HeldButtonPushesOnceAndPullsAfterRelease) {
    CMouseEx m;
    Settle(m);
    Send(m, platform::kMsgLButtonDown, kButtonLeft);
    const bool push[] = {true, false, false, false};
    const bool pull[] = {false, false, false, true};
    for (int f = 0; f < 4; ++f) {
        if (f == 3) Send(m, platform::kMsgLButtonUp, 0);
        Frame(m);
        EXPECT_EQ(m.IsPushLButton(), push[f]) << f;
        EXPECT_EQ(m.IsPullLButton(), pull[f]) << f;
        EXPECT_EQ(m.IsLButton(), f < 3) << f;
        // Asking again in the same frame gives the same answer.
        EXPECT_EQ(m.IsPushLButton(), push[f]) << f;
        EXPECT_FALSE(m.IsPushRButton());
        EXPECT_FALSE(m.IsPullRButton());
    }
    // Right button edges and GetPullButton's result.
    Send(m, platform::kMsgRButtonDown, kButtonRight);
    Frame(m);
    EXPECT_TRUE(m.IsPushRButton());
    Send(m, platform::kMsgRButtonUp, 0);
    Frame(m);
    bool l, r;
    EXPECT_EQ(m.GetPullButton(l, r), 0);
    EXPECT_FALSE(l);
    EXPECT_TRUE(r);
    EXPECT_TRUE(m.IsPullRButton());
}

TEST_F(MouseTest, GuardSilencesThisAndTheNextFrame) {
    CMouseEx m;
    Settle(m);
    Send(m, platform::kMsgLButtonDown, kButtonLeft);
    Frame(m);
    ASSERT_TRUE(m.IsPushLButton());
    m.SetGuardTime(2);
    EXPECT_TRUE(m.IsGuardTime());
    EXPECT_FALSE(m.IsPushLButton());
    bool l, r;
    m.GetPushButton(l, r);   // unguarded
    EXPECT_TRUE(l);
    EXPECT_FALSE(r);

    Send(m, platform::kMsgLButtonUp, 0);
    Frame(m);   // the next frame is silenced too
    EXPECT_TRUE(m.IsGuardTime());
    EXPECT_FALSE(m.IsPullLButton());
    EXPECT_EQ(m.GetPullButton(l, r), 1);
    EXPECT_TRUE(l);

    Send(m, platform::kMsgLButtonDown, kButtonLeft);
    Frame(m);
    EXPECT_FALSE(m.IsGuardTime());
    EXPECT_TRUE(m.IsPushLButton());

    m.SetGuardTime(1);   // only the rest of this frame
    EXPECT_FALSE(m.IsPushLButton());
    Send(m, platform::kMsgLButtonUp, 0);
    Frame(m);
    EXPECT_TRUE(m.IsPullLButton());
}

TEST_F(MouseTest, NewMouseIsGuardedInItsFirstSnapshot) {
    CMouseEx m;
    EXPECT_TRUE(m.IsGuardTime());
    Send(m, platform::kMsgLButtonDown, kButtonLeft);
    Frame(m);
    EXPECT_FALSE(m.IsPushLButton());
    bool l, r;
    m.GetPushButton(l, r);
    EXPECT_TRUE(l);
    Send(m, platform::kMsgLButtonUp, 0);
    Frame(m);
    EXPECT_TRUE(m.IsPullLButton());
}

TEST_F(MouseTest, ResetButtonMidFrameKeepsTheButtonsWord) {
    CMouseEx m;
    Settle(m);
    fm::SetPosition(100, 50);
    Send(m, platform::kMsgLButtonDown, kButtonLeft);
    Send(m, platform::kMsgRButtonDown, kButtonLeft | kButtonRight);
    Frame(m);
    ASSERT_TRUE(m.IsPushLButton());
    EXPECT_FALSE(m.ResetButton());
    EXPECT_FALSE(m.IsPushLButton());
    EXPECT_FALSE(m.IsPushRButton());
    EXPECT_FALSE(m.IsLButton());
    EXPECT_FALSE(m.IsRButton());
    bool l, r;
    m.GetPushButton(l, r);
    EXPECT_FALSE(l || r);
    int x, y, b;
    m.GetInfo(x, y, b);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    // Still held: the next snapshot pushes again.
    Frame(m);
    EXPECT_TRUE(m.IsPushLButton());
    EXPECT_TRUE(m.IsPushRButton());
}

TEST_F(MouseTest, SnapshotPositionIsUnclampedAndSetXYMovesBoth) {
    CMouseEx m;
    fm::SetPosition(-15, 500);   // left of and below the 640x480 client area
    int x = 0, y = 0;
    m.GetXY(x, y);
    EXPECT_EQ(x, 0);             // no snapshot yet
    Frame(m);
    m.GetXY(x, y);
    EXPECT_EQ(x, -15);
    EXPECT_EQ(y, 500);
    fm::SetPosition(30, 40);     // the snapshot does not follow the live pointer
    m.GetXY(x, y);
    EXPECT_EQ(x, -15);

    EXPECT_EQ(m.SetXY(320, 240), 0);
    EXPECT_EQ(fm::MoveCount(), 1);
    m.GetXY(x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    CMouse live;
    live.GetXY(x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
}
