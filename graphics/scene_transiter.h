#pragma once
// Runs the scene control for the frame loop and, while a transition plays, draws the saved old
// screen with the new scene's first picture brought in by a numbered transition.
#include "frame/counter.h"
#include "frame/smart_ptr.h"

class CPlaneBase;
class CSceneControl;

class CSceneTransiter {
 public:
  static constexpr int kSlots = 4;  // 0 quit confirmation, 1 old screen, 2 new picture, 3 free

  CSceneTransiter();
  virtual ~CSceneTransiter();

  CSceneTransiter(const CSceneTransiter&) = delete;
  CSceneTransiter& operator=(const CSceneTransiter&) = delete;

  // The control to run (the game hands a non-owning pointer).
  void SetSceneControl(const smart_ptr<CSceneControl>& control);
  // Copies the screen into a new plane of its size in the slot; the blit's answer (-1 for a bad
  // slot or screen, 1 when no plane of that size can be made).
  int BackupScreen(CPlaneBase* screen, int slot);
  // The plane in the slot (empty when none).
  smart_ptr<CPlaneBase> GetPlane(int slot) const;
  void ReleasePlane(int slot);
  // Arms the transition; the phase runs from start to end by step, one step a frame.
  void BeginTransition(int effect, int step, int start, int end);
  // One frame: the scene control's answer (non-zero: the run of scenes has ended).
  int OnDraw(CPlaneBase* screen);

  // Keeps the scene control running during transitions; nothing clears it.
  void SetKeepRunning(bool on) { keep_running_ = on; }
  bool IsKeepRunning() const { return keep_running_; }
  bool IsRunning() const { return running_; }
  int GetEffect() const { return effect_; }
  const CRootCounter& GetCounter() const { return counter_; }

 private:
  smart_ptr<CPlaneBase> backup_[kSlots];
  bool running_ = false;
  bool capture_pending_ = false;
  CRootCounter counter_;
  int effect_ = 0;
  smart_ptr<CSceneControl> control_;
  bool keep_running_ = false;
};
