/*
 * Feeds a button one mouse state per poll and compares what a single OnDraw leaves behind: the
 * listener's events and click flag, the pushed state and the picture on the target. OnDraw is the
 * step that reads the mouse and raises the events, so the mouse has to be set before the draw.
 * State carries over from poll to poll, because a press or a release is told by comparison with
 * the poll before. The table runs plain sequences on a fake mouse; the single tests after it take
 * the live mouse, blinking, on pictures, alpha hits and a moving button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_test_util.h"
#include "platform/events.h"
#include "platform/test_support.h"
#include "text/gui_button.h"

namespace {

// Logs every event the button raises, then lets the standard listener act.
class Recorder : public CGUINormalButtonListener {
public:
    void OnLButtonDown() override { Log("lD"); CGUINormalButtonListener::OnLButtonDown(); }
    // The right press and both releases are logged without a call to the base class, so the
    // standard listener takes no part in them.
    void OnRButtonDown() override { Log("rD"); }
    void OnLButtonUp() override { Log("lU"); }
    void OnRButtonUp() override { Log("rU"); }
    void OnLButtonClick() override { Log("lC"); CGUINormalButtonListener::OnLButtonClick(); }
    void OnRButtonClick() override { Log("rC"); CGUINormalButtonListener::OnRButtonClick(); }
    // Counted apart from the event string, so the table cases do not see it; the tap test expects
    // exactly one.
    void OnLClick() override { ++actions; }
    // The blank goes in front of all entries but the first, so "lU lC" also fixes the order:
    // release before click.
    void Log(const char* e) {
        if (!events.empty()) events += ' ';
        events += e;
    }
    std::string events;
    int actions = 0;
};

// One step of a case: the mouse state going in, then what must hold after one draw. In buttons, 2
// is the left and 1 the right one; a guard other than 0 keeps the events back.
struct Poll {
    int x, y, buttons, guard;
    const char* events;
    bool lclick;
    bool pushed;
    // -1 stands for no picture at all, as for the hidden type.
    int picture;  // drawn at the button's place
};

// The polls of a case run on one button in the order given. In ReleaseOutside the pointer leaves
// while held: the button stays pushed but shows picture 0 again, and the release out there clears
// the push without any event.
struct ButtonCase {
    const char* name;
    int type;
    std::vector<Poll> polls;
};

// The button stands at (100, 100), its pictures are 50 x 20; (110, 110) is inside, (10, 10) not.
const ButtonCase kButtons[] = {
    {"PressAndReleaseInside", 1,
     {{110, 110, 0, 0, "", false, false, 0},
      {110, 110, 2, 0, "lD", false, true, 1},
      {110, 110, 0, 0, "lU lC", true, false, 0},
      {110, 110, 0, 0, "", false, false, 0}}},
    {"MoveOnAndPressInOnePoll", 1,
     {{10, 10, 0, 0, "", false, false, 0},
      {110, 110, 2, 0, "lD", false, true, 1},
      {110, 110, 0, 0, "lU lC", true, false, 0}}},
    {"HeldIntoTheFirstPollIsNoPress", 1,
     {{110, 110, 2, 0, "lD", false, false, 0},
      {110, 110, 0, 0, "lU", false, false, 0},
      {110, 110, 2, 0, "lD", false, true, 1}}},
    {"PressOutsideThenMoveOnAndRelease", 1,
     {{10, 10, 2, 0, "", false, false, 0},
      {110, 110, 2, 0, "", false, false, 0},
      {110, 110, 0, 0, "lU", false, false, 0}}},
    {"ReleaseOutside", 1,
     {{110, 110, 0, 0, "", false, false, 0},
      {110, 110, 2, 0, "lD", false, true, 1},
      {10, 10, 2, 0, "", false, true, 0},
      {10, 10, 0, 0, "", false, false, 0},
      {110, 110, 0, 0, "", false, false, 0}}},
    {"GuardTime", 1,
     {{110, 110, 0, 1, "", false, false, 0},
      {110, 110, 2, 1, "", false, false, 0},
      {110, 110, 0, 0, "lU", false, false, 0}}},
    {"RightPressIsNoPress", 1,
     {{110, 110, 0, 0, "", false, false, 0},
      {110, 110, 1, 0, "rD", false, false, 0},
      {110, 110, 0, 0, "rU", false, false, 0}}},
    {"ToggleActsOnDown", 8,
     {{110, 110, 0, 0, "", false, false, 1},
      {110, 110, 2, 0, "lD", true, true, 1},
      {110, 110, 0, 0, "lU lC", false, false, 1},
      {10, 10, 0, 0, "", false, false, 0}}},
    {"BlinkNeverClicks", 0x10,
     {{110, 110, 0, 0, "", false, false, 1},
      {110, 110, 2, 0, "lD", false, true, 1},
      {110, 110, 0, 0, "lU lC", false, false, 1}}},
    {"HiddenHasNoEvents", 0,
     {{110, 110, 0, 0, "", false, false, -1},
      {110, 110, 2, 0, "", false, false, -1},
      {110, 110, 0, 0, "", false, false, -1}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ButtonCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class Button : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(Button, Polls) {
    const ButtonCase& c = GetParam();
    smart_ptr<FakeMouse> mouse(new FakeMouse);
    smart_ptr<Recorder> rec(new Recorder);
    // Picture 0 is the released look and 1 the pressed one for type 1.
    rec->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(new FakeLoader(4, 50, 20)), 0);
    rec->SetType(c.type);
    CGUIButton button;
    button.SetListener(rec);
    button.SetMouse(mouse);
    button.SetXY(100, 100);
    for (size_t i = 0; i < c.polls.size(); ++i) {
        const Poll& p = c.polls[i];
        SCOPED_TRACE(i);
        mouse->Set(p.x, p.y, p.buttons, p.guard);
        // Emptied before the draw, so that the string holds the events of this poll alone.
        rec->events.clear();
        // A new target for each poll keeps the picture of an earlier one from being read back.
        CDIB32 target;
        target.CreateSurface(200, 200);
        button.OnDraw(&target);
        EXPECT_EQ(rec->events, p.events);
        EXPECT_EQ(rec->IsLClick(), p.lclick);
        EXPECT_EQ(button.IsPushed(), p.pushed);
        EXPECT_EQ(PictureAt(target, 100, 100), p.picture);
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Button, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& i) { return std::string(i.param.name); });

TEST(GUIButton, ConsumesTheSnapshotButtons) {
    smart_ptr<FakeMouse> mouse(new FakeMouse);
    CGUIButton button;  // the default listener: every point is inside, nothing is drawn
    button.SetMouse(mouse);
    mouse->Set(5, 5, 0);
    // The released state comes first, so that this one reads as a fresh press and not as a button
    // held from before.
    mouse->Set(5, 5, 2);
    EXPECT_TRUE(mouse->IsPushLButton());
    EXPECT_EQ(button.OnDraw(nullptr), 0);
    // The draw takes both the press and the held state out of the snapshot, so a control drawn
    // later with the same mouse does not react to them too.
    EXPECT_FALSE(mouse->IsPushLButton());
    EXPECT_FALSE(mouse->IsLButton());
}

// A tap that brings the pointer (a move, a press and a release between two frames, as a touch or a
// scripted click gives) clicks the button it lands on with the first click, through the live mouse.
TEST(GUIButton, TapArrivingWithThePointerClicks) {
    namespace fm = platform::fake_mouse;
    // The fake pointer is shared by the whole process; it is reset here and at the end so that no
    // state passes between tests.
    fm::Reset();
    smart_ptr<CMouseEx> mouse(new CMouseEx);
    smart_ptr<Recorder> rec(new Recorder);
    rec->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(new FakeLoader(4, 50, 20)), 0);
    CGUIButton button;
    button.SetListener(rec);
    button.SetMouse(mouse);
    button.SetXY(100, 100);
    // The snapshot must come before the draw, since the button sees the mouse through it. The
    // click flag is read last and belongs to this frame.
    const auto frame = [&] {
        mouse->TakeSnapshot();
        button.OnDraw(nullptr);
        return rec->IsLClick();
    };
    fm::SetPosition(10, 10);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(frame());  // past the start-up guard, pointer away
    fm::SetPosition(110, 110);
    const platform::MsgParam at = platform::MakePoint(110, 110);
    // All three messages arrive before the next snapshot, so by then the button is up again and
    // its held state alone would show nothing.
    mouse->WndProc(nullptr, platform::kMsgMouseMove, 0, at);
    mouse->WndProc(nullptr, platform::kMsgLButtonDown, platform::kButtonLeft, at);
    mouse->WndProc(nullptr, platform::kMsgLButtonUp, 0, at);
    // The tap is spread over two frames: the first shows the press, with the button pushed and no
    // click yet, and the second brings the release and the click. In the third the flag is down
    // again, so one tap gives one action.
    EXPECT_FALSE(frame());
    EXPECT_TRUE(button.IsPushed());
    EXPECT_TRUE(frame());
    EXPECT_EQ(rec->actions, 1);
    EXPECT_FALSE(frame());
    fm::Reset();
}

TEST(GUIButton, WithoutMouseAnswersMinusOne) {
    CGUIButton button;
    EXPECT_EQ(button.OnDraw(nullptr), -1);
}

TEST(GUIButton, BlinkAlternatesEverySixPolls) {
    smart_ptr<FakeMouse> mouse(new FakeMouse);
    smart_ptr<CGUINormalButtonListener> l(new CGUINormalButtonListener);
    l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(new FakeLoader(2, 50, 20)), 0);
    l->SetType(0x10);
    CGUIButton button;
    button.SetListener(l);
    button.SetMouse(mouse);
    // One digit per poll; 24 polls cover two full periods of 12. If nothing were drawn, -1 would
    // give '/', which matches neither digit.
    std::string seen;
    for (int i = 0; i < 24; ++i) {
        mouse->Set(0, 0, 0);
        CDIB32 target;
        target.CreateSurface(60, 30);
        button.OnDraw(&target);
        seen += char('0' + PictureAt(target, 0, 0));
    }
    EXPECT_EQ(seen, "111111000000111111000000");
}

TEST(GUIButton, OnOffPictures) {
    smart_ptr<FakeMouse> mouse(new FakeMouse);
    smart_ptr<CGUINormalButtonListener> l(new CGUINormalButtonListener);
    l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(new FakeLoader(6, 50, 20)), 1);
    l->SetType(2);
    l->SetOn(true);
    // Asking twice must give the same plane: the query itself does not move the button on to
    // another picture.
    EXPECT_EQ(l->GetMyPlane(false), l->GetMyPlane(false));
    CGUIButton button;
    button.SetListener(l);
    button.SetMouse(mouse);
    // Picture 4 shows just while the button is held. The return to 3 after the release means that
    // the click has not switched the on state off.
    const struct { int buttons; int picture; } polls[] = {{0, 3}, {2, 4}, {0, 3}};
    for (const auto& p : polls) {
        mouse->Set(10, 10, p.buttons);
        CDIB32 target;
        target.CreateSurface(60, 30);
        button.OnDraw(&target);
        EXPECT_EQ(PictureAt(target, 0, 0), p.picture);
    }
}

TEST(GUIButton, AlphaHit) {
    // The smart pointer made below takes over the loader, while pic still points into it, so the
    // listener has to outlive the last use of pic.
    FakeLoader* loader = new FakeLoader(0, 0, 0);
    CDIB32* pic = loader->Add(10, 10, 0x00300000u);
    // Column 2 becomes opaque in all ten rows; the other columns keep alpha 0.
    for (int y = 0; y < 10; ++y) pic->GetSurface()->Row(y)[2] |= 0xFF000000u;
    smart_ptr<CGUINormalButtonListener> l(new CGUINormalButtonListener);
    l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(loader), 0);
    // Bit 4 asks for the alpha test on top of type 1.
    l->SetType(1 | 4);
    // Without the alpha flag the whole rectangle hits.
    EXPECT_TRUE(l->IsButton(5, 5));
    // The picture is 10 wide, so x runs from 0 to 9 and 10 is the first miss.
    EXPECT_FALSE(l->IsButton(10, 5));
    EXPECT_FALSE(l->IsButton(-1, 5));
    *pic->GetSurface()->GetAlphaFlagPtr() = true;
    // Same point and type as the hit above: with the surface flag set, alpha 0 at column 5 now
    // misses, while the opaque column 2 hits.
    EXPECT_FALSE(l->IsButton(5, 5));
    EXPECT_TRUE(l->IsButton(2, 5));
    // Without bit 4 the rectangle decides again, whatever the surface flag says; type 0 below
    // misses even on an opaque pixel.
    l->SetType(1);
    EXPECT_TRUE(l->IsButton(5, 5));
    l->SetType(0);
    EXPECT_FALSE(l->IsButton(2, 5));
}

TEST(GUIButton, TransiterMovesTheButton) {
    smart_ptr<FakeMouse> mouse(new FakeMouse);
    smart_ptr<CGUINormalButtonListener> l(new CGUINormalButtonListener);
    l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(new FakeLoader(3, 20, 20)), 0);
    l->SetType(0x20);
    l->SetImageOffset(2);
    smart_ptr<CPlaneTransiter> t(new CPlaneTransiter);
    // X runs from 0 to 40; Y and the fade have equal ends and stand still.
    t->GetCounterX()->Set(0, 40, 2);
    t->GetCounterY()->Set(10, 10, 2);
    t->GetCounterFade()->Set(256, 256, 2);
    l->SetPlaneTransiter(t);
    CGUIButton button;
    button.SetListener(l);
    button.SetMouse(mouse);
    mouse->Set(0, 0, 0);
    for (int frame = 0; frame < 3; ++frame) {
        CDIB32 target;
        target.CreateSurface(100, 50);
        button.OnDraw(&target);
        int x = 0, y = 0;
        // Read after the draw, and the picture is looked up at that very place, so the reported
        // and the drawn position must agree in each frame. The halfway value of X is left open.
        button.GetXY(&x, &y);
        EXPECT_EQ(PictureAt(target, x, y), 2) << frame;
        t->StepForward();
    }
    int x = 0, y = 0;
    button.GetXY(&x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 10);
}

}  // namespace
