/*
 * Outside a transition, a frame goes straight to the scene control, whose non-zero answer is
 * returned at once. While one runs, OnDraw lays slot 1 over the screen, draws slot 2 through the
 * numbered effect at the counter's phase, then steps the counter until it ends. BackupScreen fills
 * slots with screen copies, so the old screen must be saved before the new scene draws over it.
 */
#include "graphics/scene_transiter.h"

#include "frame/scene.h"
#include "graphics/plane_base.h"
#include "graphics/transition.h"

namespace {

constexpr int kOldScreen = 1;
constexpr int kNewPicture = 2;

// A new plane of the screen's size in the slot, released when none can be made.
bool MakeLike(smart_ptr<CPlaneBase>& slot, CPlaneBase* screen) {
  int w = 0, h = 0;
  screen->GetSize(&w, &h);
  // The slot takes ownership of the new plane; what it held before is lost even when the surface
  // then cannot be made.
  slot = smart_ptr<CPlaneBase>(CreatePlane());
  if (slot.IsNull() || slot->CreateSurface(w, h) != 0) {
    slot.Release();
    return false;
  }
  return true;
}

}  // namespace

CSceneTransiter::CSceneTransiter() : counter_(0, 256, 16) {}

CSceneTransiter::~CSceneTransiter() = default;

void CSceneTransiter::SetSceneControl(const smart_ptr<CSceneControl>& control) { control_ = control; }

int CSceneTransiter::BackupScreen(CPlaneBase* screen, int slot) {
  if (screen == nullptr || slot < 0 || slot >= kSlots) return -1;
  if (!MakeLike(backup_[slot], screen)) return 1;
  return backup_[slot]->BltOpaque(screen, 0, 0, nullptr, nullptr, nullptr);
}

smart_ptr<CPlaneBase> CSceneTransiter::GetPlane(int slot) const {
  if (slot < 0 || slot >= kSlots) return smart_ptr<CPlaneBase>();
  return backup_[slot];
}

void CSceneTransiter::ReleasePlane(int slot) {
  if (slot >= 0 && slot < kSlots) backup_[slot].Release();
}

void CSceneTransiter::BeginTransition(int effect, int step, int start, int end) {
  running_ = true;
  capture_pending_ = true;
  effect_ = effect;
  // The step goes last here, though it comes before start and end in this method's parameters.
  counter_.Set(start, end, step);
  counter_.Reset();
}

int CSceneTransiter::OnDraw(CPlaneBase* screen) {
  if (control_.IsNull()) return 0;
  // On this path neither the counter nor the running flag moves, so an armed transition waits
  // until the control allows transitions again.
  if (control_->IsNoTransition()) return control_->OnDraw(screen);
  if (!running_ || keep_running_) {
    const int r = control_->OnDraw(screen);
    if (r != 0) return r;
    if (!running_) return 0;
    if (capture_pending_) {
      if (screen != nullptr && MakeLike(backup_[kNewPicture], screen)) {
        // Draws the control a second time in this frame, now into slot 2. A non-zero answer leaves
        // the capture pending, while a plane that cannot be made clears it, so that failure is not
        // retried.
        const int c = control_->OnDraw(backup_[kNewPicture].Get());
        if (c != 0) return c;
      }
      capture_pending_ = false;
    }
  }
  if (screen != nullptr) {
    // Without an old screen the transition draws over whatever the screen holds.
    if (!backup_[kOldScreen].IsNull()) {
      // Laid down afresh each frame, so that the effect mixes with the old screen and not with its
      // own previous result.
      screen->BltOpaque(backup_[kOldScreen].Get(), 0, 0, nullptr, nullptr, nullptr);
    }
    if (!backup_[kNewPicture].IsNull()) {
      DrawTransition(effect_, screen, backup_[kNewPicture].Get(), 0, 0, counter_.Get(), 0);
    }
  }
  // Stepping follows the drawing, so this frame used the phase before the step. A null screen
  // still steps, so the transition ends even when nothing is drawn.
  counter_.Inc();
  if (counter_.IsEnd()) running_ = false;
  return 0;
}
