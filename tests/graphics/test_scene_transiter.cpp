/*
 * Drives the scene transiter frame by frame with scenes that paint a flat colour plus their own
 * draw count, so one pixel tells which scene, and which of its frames, is on the screen. The
 * fixture's factory creates the scenes for the scene control, and each scene enters itself in a
 * shared map through which the tests find it. A hook on the old scene backs up the screen, arms
 * the transition and requests the jump from inside its own draw. The tests then count draws and
 * sample pixels while the transition runs, waits or ends.
 */
#include "graphics/scene_transiter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "blit_test_util.h"
#include "frame/scene.h"

namespace {

// Each colour uses a different byte, so a draw count added to the low byte leaves the scenes
// distinguishable: kOld + 2 is 0x00C00002 and kNew + 2 is 0x000000C2.
constexpr int kW = 32, kH = 24;
constexpr uint32_t kOld = 0x00C00000, kNew = 0x000000C0, kQuiet = 0x0000C000;

// Counts its frames and fills the target with its colour; on a chosen frame it runs a hook
// (a scene change, an exit).
class CountingScene : public CScene {
 public:
  // The map is keyed by colour and does not own the scenes. The destructor removes the entry, so a
  // lookup finds no deleted scene as long as one scene per colour is alive.
  CountingScene(uint32_t colour, std::map<uint32_t, CountingScene*>* live) : colour_(colour), live_(live) {
    (*live_)[colour] = this;
  }
  ~CountingScene() override { live_->erase(colour_); }

  int OnDraw(CPlaneBase* plane) override {
    ++draws;
    targets.push_back(plane);
    // A colour that shows which of its frames this is.
    static_cast<CDIB32*>(plane)->GetSurface()->Clear(colour_ + static_cast<uint32_t>(draws));
    // The hook runs after the fill, so a backup taken in it holds this very frame. On the old
    // scene's second draw that is kOld + 2.
    if (hook) hook(plane, draws);
    return 0;
  }

  int draws = 0;
  std::vector<CPlaneBase*> targets;
  std::function<void(CPlaneBase*, int)> hook;

 private:
  uint32_t colour_;
  std::map<uint32_t, CountingScene*>* live_;
};

enum SceneNo { kOldScene = 1, kNewScene = 2, kQuietScene = 3 };

class Factory : public CSceneFactory {
 public:
  explicit Factory(std::map<uint32_t, CountingScene*>* live) : live_(live) {}
  CScene* CreateScene(int no) override {
    switch (no) {
      case kOldScene: return new CountingScene(kOld, live_);
      case kNewScene: return new CountingScene(kNew, live_);
      case kQuietScene: {
        auto* s = new CountingScene(kQuiet, live_);
        s->SetNoTransition(true);
        return s;
      }
      default: return nullptr;
    }
  }

 private:
  std::map<uint32_t, CountingScene*>* live_;
};

class SceneTransiterTest : public testing::Test {
 protected:
  void SetUp() override {
    control_ = std::make_unique<CSceneControl>(smart_ptr<CSceneFactory>(new Factory(&live_)));
    // The unique_ptr stays the owner of the control; the transiter gets a pointer that must not
    // delete it.
    transiter_.SetSceneControl(smart_ptr<CSceneControl>(control_.get(), false));
    control_->JumpScene(kOldScene);
    screen_ = MakePlane(kW, kH);
  }

  // Checking count first keeps operator[] from adding a null entry for a scene that does not
  // exist.
  CountingScene* Scene(uint32_t colour) { return live_.count(colour) ? live_[colour] : nullptr; }
  uint32_t At(int x, int y) { return Px(*screen_, x, y); }

  // The old scene leaves on its given frame the way the scenes do: backup, arm, then request.
  void LeaveOnFrame(int frame, int effect, int to = kNewScene, bool backup = true) {
    transiter_.OnDraw(screen_.get());  // creates and draws the old scene once
    // Everything is captured by value because the hook runs in a later OnDraw, after this function
    // has returned. Draw 1 is already used up above, so frame must be at least 2.
    Scene(kOld)->hook = [this, frame, effect, to, backup](CPlaneBase* plane, int n) {
      if (n != frame) return;
      if (backup) transiter_.BackupScreen(plane, 1);
      // The counter goes from 0 to 256 in steps of 16, which makes 16 frames. The jump frame is
      // the first, at phase 0, and frame n shows phase 16 * (n - 1).
      transiter_.BeginTransition(effect, 16, 0, 256);
      control_->JumpScene(to);
    };
  }

  // Members are destroyed in reverse order, so the map outlives the control and the scenes that
  // erase themselves from it, and the transiter goes before the control it points to.
  std::map<uint32_t, CountingScene*> live_;
  std::unique_ptr<CSceneControl> control_;
  CSceneTransiter transiter_;
  std::unique_ptr<CDIB32> screen_;
};

}  // namespace

TEST_F(SceneTransiterTest, NewSceneRunsTwiceInTheJumpFrameThenWaitsSixteenFrames) {
  LeaveOnFrame(2, 54);
  ASSERT_EQ(transiter_.OnDraw(screen_.get()), 0);  // the jump frame
  CountingScene* fresh = Scene(kNew);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->draws, 2);
  ASSERT_EQ(fresh->targets.size(), 2u);
  EXPECT_EQ(fresh->targets[0], screen_.get());
  EXPECT_EQ(fresh->targets[1], transiter_.GetPlane(2).Get()) << "the second run draws the capture";
  EXPECT_EQ(At(3, 3), kOld + 2) << "phase 0 shows the old picture";
  EXPECT_TRUE(transiter_.IsRunning());
  uint32_t previous = At(3, 3);
  for (int frame = 2; frame <= 16; ++frame) {
    ASSERT_EQ(transiter_.OnDraw(screen_.get()), 0);
    EXPECT_EQ(fresh->draws, 2) << "frame " << frame;
    const uint32_t now = At(3, 3);
    // The low byte climbs from 0x02 in the old picture towards 0xC2 in the captured one.
    EXPECT_GT(now & 0xFF, previous & 0xFF) << "the cross-fade moves on, frame " << frame;
    // kNew + 1 is what the new scene's first run left on the screen; it must not show through.
    EXPECT_NE(now & 0xFFFFFF, kNew + 1);
    previous = now;
  }
  EXPECT_FALSE(transiter_.IsRunning());
  ASSERT_EQ(transiter_.OnDraw(screen_.get()), 0);  // frame 17
  EXPECT_EQ(fresh->draws, 3);
  EXPECT_EQ(At(3, 3), kNew + 3);
}

TEST_F(SceneTransiterTest, KeepRunningRunsTheSceneButShowsOnlyTheTwoPictures) {
  transiter_.SetKeepRunning(true);
  LeaveOnFrame(2, 13);  // square from the top-left
  ASSERT_EQ(transiter_.OnDraw(screen_.get()), 0);  // the old scene leaves; the new one draws twice
  CountingScene* fresh = Scene(kNew);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->draws, 2);
  for (int frame = 2; frame <= 16; ++frame) {
    ASSERT_EQ(transiter_.OnDraw(screen_.get()), 0);
    EXPECT_EQ(fresh->draws, frame + 1);
    // Even frame 16 is only at phase 240 of 256, so the corner farthest from the growing square
    // still shows the old picture.
    EXPECT_EQ(At(kW - 1, kH - 1), kOld + 2) << "frame " << frame;
    EXPECT_EQ(At(0, 0), kNew + 2) << "the captured picture, frame " << frame;
  }
  EXPECT_FALSE(transiter_.IsRunning());
  EXPECT_TRUE(transiter_.IsKeepRunning()) << "nothing clears the flag";
}

TEST_F(SceneTransiterTest, NoTransitionSceneRunsDirectlyWhileATransitionIsArmed) {
  LeaveOnFrame(2, 18, kQuietScene);
  transiter_.OnDraw(screen_.get());
  CountingScene* quiet = Scene(kQuiet);
  ASSERT_NE(quiet, nullptr);
  // Later counts are relative to this one, so the test does not fix how often the scene draws in
  // the jump frame itself.
  const int after_jump = quiet->draws;
  // Twenty frames are more than the 16 a running transition would need to finish.
  for (int frame = 0; frame < 20; ++frame) {
    transiter_.OnDraw(screen_.get());
    EXPECT_EQ(quiet->draws, after_jump + frame + 1);
    EXPECT_EQ(At(0, 0), kQuiet + static_cast<uint32_t>(quiet->draws));
  }
  EXPECT_TRUE(transiter_.IsRunning()) << "the armed transition waits";
  // Once a scene that allows transitions is current, it plays out.
  quiet->hook = [this](CPlaneBase*, int) { control_->JumpScene(kNewScene); };
  transiter_.OnDraw(screen_.get());
  EXPECT_TRUE(transiter_.IsRunning());
  for (int frame = 0; frame < 16; ++frame) transiter_.OnDraw(screen_.get());
  EXPECT_FALSE(transiter_.IsRunning());
}

TEST_F(SceneTransiterTest, NonZeroControlResultEndsTheFrameWithoutDrawing) {
  transiter_.SetKeepRunning(true);
  LeaveOnFrame(2, 13);
  transiter_.OnDraw(screen_.get());
  CountingScene* fresh = Scene(kNew);
  ASSERT_NE(fresh, nullptr);
  // Draws 1 and 2 happen in the jump frame and draw 3 in the next OnDraw, so the exit comes in the
  // one after that, which returns 1.
  fresh->hook = [this](CPlaneBase*, int n) {
    if (n == 4) control_->ExitScene();
  };
  EXPECT_EQ(transiter_.OnDraw(screen_.get()), 0);
  EXPECT_EQ(transiter_.OnDraw(screen_.get()), 1);
  EXPECT_EQ(At(kW - 1, kH - 1), kNew + 4) << "the transition was not drawn";
  // The jump frame and the frame after it each added 16; the frame that exits adds nothing.
  EXPECT_EQ(transiter_.GetCounter().Get(), 32) << "nor stepped";
}

TEST_F(SceneTransiterTest, WithoutAnOldScreenTheTransitionSkipsIt) {
  LeaveOnFrame(2, 13, kNewScene, false);
  ASSERT_EQ(transiter_.OnDraw(screen_.get()), 0);
  for (int frame = 2; frame <= 16; ++frame) ASSERT_EQ(transiter_.OnDraw(screen_.get()), 0);
  EXPECT_FALSE(transiter_.IsRunning());
  EXPECT_EQ(Scene(kNew)->draws, 2);
  EXPECT_EQ(At(0, 0), kNew + 2);
}

TEST_F(SceneTransiterTest, BackupScreenReplacesTheSlotAtTheCurrentSize) {
  EXPECT_TRUE(transiter_.GetPlane(1).IsNull());
  Px(*screen_, 1, 1) = 0x123456;
  EXPECT_EQ(transiter_.BackupScreen(screen_.get(), 1), 0);
  // Holding the first plane keeps its address in use, so the later pointer comparison really
  // proves that the slot got a new plane.
  smart_ptr<CPlaneBase> first = transiter_.GetPlane(1);
  int w = 0, h = 0;
  first->GetSize(&w, &h);
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  EXPECT_EQ(Px(*static_cast<CDIB32*>(first.Get()), 1, 1), 0x123456u);
  auto small = MakePlane(8, 4, nullptr, 0x777777);
  EXPECT_EQ(transiter_.BackupScreen(small.get(), 1), 0);
  transiter_.GetPlane(1)->GetSize(&w, &h);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 4);
  EXPECT_NE(transiter_.GetPlane(1).Get(), first.Get());
  EXPECT_EQ(transiter_.BackupScreen(small.get(), 4), -1);
  EXPECT_EQ(transiter_.BackupScreen(nullptr, 0), -1);
  EXPECT_TRUE(transiter_.GetPlane(-1).IsNull());
  transiter_.ReleasePlane(1);
  EXPECT_TRUE(transiter_.GetPlane(1).IsNull());
}

TEST_F(SceneTransiterTest, AnEffectOutsideTheTableShowsTheOldPictureAndEnds) {
  LeaveOnFrame(2, 200);
  // The first pass is the jump frame, so the loop covers the whole run of 16 steps.
  for (int frame = 1; frame <= 16; ++frame) {
    ASSERT_EQ(transiter_.OnDraw(screen_.get()), 0);
    EXPECT_EQ(At(5, 5), kOld + 2);
  }
  EXPECT_FALSE(transiter_.IsRunning());
}
