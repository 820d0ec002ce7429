// Layers joining the screen's lists, drawn in join order, and the software cursor layer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "frame/app_manager.h"
#include "graphics/dib_draw.h"
#include "graphics/layer.h"
#include "graphics/mouse_layer.h"
#include "platform/window.h"

namespace {

// Checks which layers a screen draws on Refresh, in what order, and how the cursor layer trades
// places with the system cursor. A layer joins a list of the current screen when it is constructed
// and leaves it when destroyed, so the screen has to exist first. NamedLayer writes each draw into
// g_drawn, which the tests compare with the expected order. The fixture sets up device,
// application, window and screen in that order; Cursor adds a picture and a pointer position that
// the test controls.
std::vector<std::string> g_drawn;

// The using line keeps the base's other OnDraw overloads visible, since overriding one hides the
// rest.
class NamedLayer : public CAfterLayer {
public:
    explicit NamedLayer(std::string name) : name_(std::move(name)) {}
    using CLayerBase::OnDraw;
    // A missing target is logged as part of the name, so it fails the order comparison instead of
    // passing unnoticed.
    void OnDraw(CPlaneBase* target) override { g_drawn.push_back(name_ + (target ? "" : "(null)")); }

private:
    std::string name_;
};

class DcLayer : public CHDCLayer {
public:
    using CLayerBase::OnDraw;
    void OnDraw(SurfaceDC* dc) override { seen = dc; }
    // Stays null until the first draw, so a layer that was never called cannot match the real
    // context.
    SurfaceDC* seen = nullptr;
};

class NoWait : public CDisplayDevice {
public:
    // Returns at once, so waits made through the device cost the tests no time.
    void Sleep(uint32_t) override {}
};

class Layers : public ::testing::Test {
protected:
    void SetUp() override {
        SetDisplayDevice(&no_wait_);
        CAppManager::Add(&app_);
        SWINDOW_OPTION option;
        option.caption = "layers";
        option.class_name = "ROFUSDKAPPLICATION";
        option.width = 640;
        option.height = 480;
        option.style = kWsDefault;
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_EQ(app_.GetWindow().Create(option), 0);
        SetFullScreen(false);
        screen_ = std::make_unique<CDIBDraw>();
        ASSERT_EQ(screen_->ChangeDisplay(false), 0);
        // The log is global and outlives the fixture, so draws left by an earlier test have to go.
        g_drawn.clear();
    }
    void TearDown() override {
        // The source that Cursor installs captures the fixture, so it must be gone before the
        // fixture is destroyed.
        CMouseLayer::SetCursorSource(nullptr);
        screen_.reset();
        app_.GetWindow().Destroy();
        CAppManager::Del(&app_);
        SetFullScreen(false);
        // The device is a member of this fixture; the global pointer must not outlive it.
        SetDisplayDevice(nullptr);
    }
    NoWait no_wait_;
    CAppBase app_;
    std::unique_ptr<CDIBDraw> screen_;
};

TEST_F(Layers, DrawnInJoinOrderWhileEnabled) {
    // Held by pointer so that it can be destroyed in mid-test, while b stays in the list.
    auto a = std::make_unique<NamedLayer>("a");
    NamedLayer b("b");
    ASSERT_EQ(screen_->GetAfterLayers().size(), 2u);
    screen_->Refresh(nullptr, true);
    EXPECT_EQ(g_drawn, (std::vector<std::string>{"a", "b"}));

    // A disabled layer keeps its place in the list and is merely passed over.
    b.enabled_ = false;
    g_drawn.clear();
    screen_->Refresh(nullptr, true);
    EXPECT_EQ(g_drawn, (std::vector<std::string>{"a"}));
    b.enabled_ = true;

    // Destruction must take the layer off the list, or the next Refresh would call through a dead
    // pointer.
    a.reset();
    g_drawn.clear();
    screen_->Refresh(nullptr, true);
    EXPECT_EQ(g_drawn, (std::vector<std::string>{"b"}));

    g_drawn.clear();
    screen_->Refresh(nullptr, false);
    EXPECT_TRUE(g_drawn.empty()) << "no layers without drawLayers";

    // The before-list is drawn first, though nothing joins it by itself.
    NamedLayer c("c");
    screen_->GetBeforeLayers().push_back(&c);
    g_drawn.clear();
    screen_->Refresh(nullptr, true);
    EXPECT_EQ(g_drawn, (std::vector<std::string>{"c", "b", "c"}));
    // c is a local and dies before the screen does, so the entry added by hand is removed by hand.
    screen_->GetBeforeLayers().clear();
}

TEST_F(Layers, HdcLayersGetTheBackBuffersDrawingContext) {
    DcLayer d;
    ASSERT_EQ(screen_->GetHDCLayers().size(), 1u);
    screen_->Refresh(nullptr, true);
    EXPECT_EQ(d.seen, screen_->GetBackBuffer()->GetSurface()->GetDC());
}

// One frame draws the before-layers, then the HDC layers, then the after-layers, whatever the
// order in which they joined.
TEST_F(Layers, RefreshDrawsBeforeThenHdcThenAfterLayers) {
    class LoggingDcLayer : public CHDCLayer {
    public:
        using CLayerBase::OnDraw;
        void OnDraw(SurfaceDC* dc) override { g_drawn.push_back(dc ? "hdc" : "hdc(null)"); }
    };
    // Construction order is after, hdc, before, which differs from the expected drawing order, so
    // join order alone could not pass the test.
    NamedLayer after("after");
    LoggingDcLayer hdc;
    NamedLayer before("before");
    // Nothing joins the before-list by itself: move the last after-layer there.
    ASSERT_EQ(screen_->GetAfterLayers().back(), &before);
    // Removes the right layer only because the line above has confirmed that before is last.
    screen_->GetAfterLayers().pop_back();
    screen_->GetBeforeLayers().push_back(&before);
    screen_->Refresh(nullptr, true);
    EXPECT_EQ(g_drawn, (std::vector<std::string>{"before", "hdc", "after"}));
    screen_->GetBeforeLayers().clear();
}

TEST_F(Layers, ALayerWithoutScreenJoinsNothing) {
    screen_.reset();
    EXPECT_EQ(CAppManager::GetMyScreen(), nullptr);
    // Built while there is no screen, so it has no list to join, and the screen created next must
    // not pick it up either.
    NamedLayer orphan("orphan");
    screen_ = std::make_unique<CDIBDraw>();
    EXPECT_TRUE(screen_->GetAfterLayers().empty());
}

class Cursor : public Layers {
protected:
    void SetUp() override {
        Layers::SetUp();
        // The function reads x_ and y_ at each call, so a test moves the pointer by assigning to
        // them.
        CMouseLayer::SetCursorSource([this](int& x, int& y) {
            x = x_;
            y = y_;
        });
        // Each test wraps this raw pointer in a smart_ptr for the layer; the fixture itself never
        // deletes it.
        picture_ = new CDIB32;
        ASSERT_EQ(picture_->CreateSurface(3, 2), 0);
        picture_->GetSurface()->Clear(0x00ABCDEF);
        // The key differs from the fill colour, so all six pixels of the picture are drawn.
        picture_->SetColorKey(1, 2, 3);
    }
    bool SystemCursorShown() { return app_.GetWindow().IsSystemCursorShown(); }
    uint32_t At(int x, int y) { return screen_->GetBackBuffer()->GetSurface()->Row(y)[x]; }
    int x_ = 0;
    int y_ = 0;
    CDIB32* picture_ = nullptr;
};

TEST_F(Cursor, DrawsAtTheHotSpotAndHidesTheSystemCursor) {
    auto layer = std::make_unique<CMouseLayer>();
    EXPECT_FALSE(layer->IsActive());
    screen_->Refresh(nullptr, true);
    EXPECT_EQ(At(0, 0), 0u) << "inactive: nothing drawn";
    EXPECT_TRUE(SystemCursorShown());

    // The hot spot (1, 1) is subtracted from the pointer position: at (100, 50) the 3 x 2 picture
    // covers x 99 to 101 and y 49 to 50. The probes at 98 and 102 lie just outside it.
    layer->SetPlane(smart_ptr<CPlaneBase>(picture_), 1, 1);
    EXPECT_TRUE(layer->IsActive());
    EXPECT_FALSE(SystemCursorShown());
    x_ = 100;
    y_ = 50;
    screen_->Refresh(nullptr, true);
    EXPECT_EQ(At(99, 49), 0x00ABCDEFu);
    EXPECT_EQ(At(101, 50), 0x00ABCDEFu);
    EXPECT_EQ(At(102, 50), 0u);
    EXPECT_EQ(At(98, 49), 0u);
    EXPECT_FALSE(SystemCursorShown());

    // Over the caption: the system cursor, and no software cursor.
    screen_->GetBackBuffer()->Clear(nullptr);
    // A negative y puts the pointer above the client area, on the caption.
    y_ = -3;
    screen_->Refresh(nullptr, true);
    EXPECT_TRUE(SystemCursorShown());
    EXPECT_EQ(At(99, 0), 0u);
    // Setting the picture again hides it at once, as both flags start over.
    layer->SetPlane(smart_ptr<CPlaneBase>(new CDIB32), 0, 0);
    EXPECT_FALSE(SystemCursorShown());

    // Back inside: hidden again and drawn.
    layer->SetPlane(smart_ptr<CPlaneBase>(picture_ = new CDIB32), 0, 0);
    // picture_ is the plane the layer was just given, so it can still be filled after SetPlane.
    // One pixel with hot spot (0, 0) lands exactly on the pointer position.
    ASSERT_EQ(picture_->CreateSurface(1, 1), 0);
    picture_->GetSurface()->Clear(0x00FEDCBA);
    picture_->SetColorKey(0, 0, 0);
    y_ = 10;
    x_ = 10;
    screen_->Refresh(nullptr, true);
    EXPECT_EQ(At(10, 10), 0x00FEDCBAu);

    // Both switches take effect at once, without a Refresh in between.
    layer->Enable(false);
    EXPECT_TRUE(SystemCursorShown());
    layer->Enable(true);
    EXPECT_FALSE(SystemCursorShown());
    layer.reset();
    EXPECT_TRUE(SystemCursorShown()) << "destruction brings the system cursor back";
    EXPECT_TRUE(screen_->GetAfterLayers().empty());
}

TEST_F(Cursor, FullScreenAlwaysDrawsTheSoftwareCursor) {
    ASSERT_EQ(screen_->SetDisplay(true, 0, 0, 32), 0);
    ASSERT_TRUE(IsFullScreen());
    CMouseLayer layer;
    layer.SetPlane(smart_ptr<CPlaneBase>(picture_), 0, 0);
    x_ = 5;
    y_ = 0;  // the top row: no menu strip, so the software cursor shows there
    screen_->Refresh(nullptr, true);
    EXPECT_FALSE(SystemCursorShown());
    EXPECT_EQ(At(5, 0), 0x00ABCDEFu);
    // With the hot spot at (0, 0) the picture covers x 5 to 7 and y 0 to 1, so the two probes are
    // its opposite corners.
    EXPECT_EQ(At(7, 1), 0x00ABCDEFu);
}

}  // namespace
