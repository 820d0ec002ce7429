#pragma once
// The process-wide sound device: the mixer's output opened at the format a mode number names,
// and its holder with a user count.
#include <atomic>
#include <cstdint>

#include "frame/win_hook.h"

// The format a mode number names. 7 exactly: the normal level, device format left alone
// (primary false). Otherwise bit 0 stereo, bit 1 16-bit, bits 2-3 rate index r: (r+1) x 11,025 Hz.
struct SoundModeFormat {
    bool primary = false;
    int channels = 2;
    int bits = 16;
    int rate = 22050;
    int block_align = 4;
    int bytes_per_second = 88200;
};
SoundModeFormat SoundModeToFormat(int mode);

class CDirectSound : public CWinHook {
public:
    // The mode after construction.
    static constexpr int kNormalMode = 7;

    // fail_step: the step (1-6) that fails at every open, for tests; 0 none. 1-4 fail as Open's
    // results 1-4, 5 the priority level and 6 the primary format (both fall back to mode 7).
    explicit CDirectSound(int fail_step = 0);
    ~CDirectSound() override;
    CDirectSound(const CDirectSound&) = delete;
    CDirectSound& operator=(const CDirectSound&) = delete;

    // On activation of the application (wParam != 0): RestoreAll. Always 0.
    int32_t WndProc(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam) override;

    // 0, or 1 start-up failed, 2 device object not made, 3 output not opened, 4 normal level refused.
    int Open();
    // Releases every CSound, closes the output. 0.
    int Close();
    // 0 when unchanged; else stores the mode and returns Open's result.
    int SetMode(int mode);
    int GetMode() const { return mode_; }
    // True when a device exists and every CSound was restored.
    bool RestoreAll();
    // A device exists (CSound::Load needs it).
    bool HasDevice() const { return device_; }
    // A device exists whose output opened (buffers can be made).
    bool IsReady() const { return device_ && initialized_; }
    bool IsHooked() const { return hooked_; }

    // Tests: the step that fails at the following opens, as given at construction.
    void SetFailStep(int step) { fail_step_ = step; }

private:
    bool device_ = false;
    bool initialized_ = false;
    bool primary_ = false;
    int mode_ = kNormalMode;
    WindowHandle window_ = nullptr;
    bool com_ready_ = false;
    bool hooked_ = false;
    int fail_step_ = 0;
};

// Process-wide: the device lives from the first AddUser to the last RemoveUser. Users may come
// from worker threads, so the count is atomic and the device is made and deleted under a lock.
class CDirectSoundHolder {
public:
    static void AddUser();
    static void RemoveUser();
    // Deletes an owned device, then makes a new one.
    static void Create();
    static CDirectSound* Get();
    static int GetUserCount();
};
