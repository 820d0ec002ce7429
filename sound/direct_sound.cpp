/*
 * Opens the program's audio output and shares one device among counted users. The first AddUser
 * creates the device, the last RemoveUser deletes it, and Get hands out the pointer in between.
 * Opening begins with Close, which releases the sounds, so a mode change drops them as well.
 * Window activation leads to the sounds being restored.
 */
#include "sound/direct_sound.h"

#include <mutex>

#include "frame/app_base.h"
#include "frame/app_manager.h"
#include "platform/audio.h"
#include "sound/sound.h"
#include "sound/sound_log.h"

SoundModeFormat SoundModeToFormat(int mode) {
    SoundModeFormat f;
    if (mode == CDirectSound::kNormalMode) return f;  // the device's own 22,050 Hz 16-bit stereo
    f.primary = true;
    // Bit 0 selects stereo, bit 1 16-bit samples, and bits 2-3 the multiple of 11,025 Hz. Mode 11
    // gives 2 channels, 16 bits, 33,075 Hz, 4 bytes per block and 132,300 bytes per second.
    f.channels = (mode & 1) + 1;
    f.bits = (mode & 2) ? 16 : 8;
    f.rate = (((mode >> 2) & 3) + 1) * 11025;
    f.block_align = f.channels * f.bits / 8;
    f.bytes_per_second = f.rate * f.block_align;
    return f;
}

CDirectSound::CDirectSound(int fail_step) : fail_step_(fail_step) {
    // AddComRef is evaluated first, so it runs even when step 1 is made to fail, and the
    // destructor's ReleaseComRef has its counterpart.
    com_ready_ = AddComRef() == 0 && fail_step_ != 1;
    mode_ = kNormalMode;
    if (Open() == 0) {
        HookWindow(this);
        // Remembered so that the destructor unhooks only a device that was hooked, which needs a
        // successful Open.
        hooked_ = true;
    }
}

CDirectSound::~CDirectSound() {
    Close();
    ReleaseComRef();
    if (hooked_) UnhookWindow(this);
}

int CDirectSound::Open() {
    Close();
    window_ = GetHWnd();
    if (!com_ready_) {
        SoundErrorLog("CDirectSound::CoInitializeに失敗");
        return 1;
    }
    if (fail_step_ == 2) {
        SoundErrorLog("CDirectSound objectの作成に失敗");
        return 2;
    }
    device_ = true;
    if (fail_step_ == 3) {
        SoundErrorLog("CDirectSound::Initializeに失敗");
        return 3;
    }
    // Failure at step 5 or 6 does not end the opening: the mode falls back to normal and the code
    // below opens the device's own format.
    if (mode_ != kNormalMode) {
        if (fail_step_ == 5) {
            SoundErrorLog("CDirectSoundの初期化エラー。SetCooperativeLevelで優先協調レベルに変更失敗");
            mode_ = kNormalMode;
        } else if (fail_step_ == 6) {
            SoundErrorLog("CDirectSoundの初期化エラー。CreateSoundBufferでプライマリバッファを作れなかった");
            mode_ = kNormalMode;
        } else {
            SoundModeFormat f = SoundModeToFormat(mode_);
            primary_ = true;
            initialized_ = platform::OpenAudioOutput(platform::AudioFormat{f.channels, f.bits, f.rate});
            if (!initialized_) {
                // A refused format leaves the device at its own format.
                initialized_ = platform::OpenAudioOutput(platform::AudioFormat{});
            }
            return initialized_ ? 0 : 3;
        }
    }
    if (fail_step_ == 4) {
        SoundErrorLog("CDirectSoundの初期化エラー。SetCooperativeLevelの失敗");
        Close();
        return 4;
    }
    initialized_ = platform::OpenAudioOutput(platform::AudioFormat{});
    return 0;
}

int CDirectSound::Close() {
    // The sounds go before the output they play on is closed.
    CSound::ReleaseAll();
    if (initialized_) platform::CloseAudioOutput();
    initialized_ = false;
    primary_ = false;
    device_ = false;
    return 0;
}

int CDirectSound::SetMode(int mode) {
    // Returning early matters, because Open would release all sounds for no change.
    if (mode == mode_) return 0;
    mode_ = mode;
    return Open();
}

bool CDirectSound::RestoreAll() {
    if (!device_) return false;
    CSound::RestoreAll();
    return true;
}

int32_t CDirectSound::WndProc(WindowHandle, uint32_t msg, MsgParam wparam, MsgParam) {
    // Activation with a zero wparam is ignored; RestoreAll itself does nothing without a device.
    if (msg == platform::kMsgActivate && wparam != 0) RestoreAll();
    return 0;
}

// ---- holder ----

namespace {
struct Holder {
    // Recursive because AddUser calls Create with the lock held, and Create takes it again.
    std::recursive_mutex lock;
    std::atomic<int> count{0};
    // Read without the lock, so that a sound may ask for the device while it holds its own lock.
    std::atomic<CDirectSound*> device{nullptr};
    bool owner = false;
    ~Holder() {
        // At exit the device goes only when no sound uses it any more; otherwise the last
        // RemoveUser deletes it.
        std::lock_guard<std::recursive_mutex> g(lock);
        if (count == 0 && owner) {
            delete device.exchange(nullptr);
            owner = false;
        }
    }
};
Holder& H() {
    // Built on first use, so sounds constructed during static initialisation in other files find
    // it ready.
    static Holder h;
    return h;
}
}  // namespace

void CDirectSoundHolder::AddUser() {
    Holder& h = H();
    std::lock_guard<std::recursive_mutex> g(h.lock);
    // fetch_add returns the count before adding, so 0 marks the first user.
    if (h.count.fetch_add(1) == 0) Create();
}

void CDirectSoundHolder::RemoveUser() {
    Holder& h = H();
    std::lock_guard<std::recursive_mutex> g(h.lock);
    // A call without a matching AddUser is ignored, so the count never goes negative.
    if (h.count.load() <= 0) return;
    if (h.count.fetch_sub(1) == 1) {
        // The pointer is cleared before the delete, so Get returns null while the destructor
        // releases the sounds.
        CDirectSound* d = h.device.exchange(nullptr);
        bool own = h.owner;
        h.owner = false;
        if (own) delete d;
    }
}

void CDirectSoundHolder::Create() {
    Holder& h = H();
    std::lock_guard<std::recursive_mutex> g(h.lock);
    CDirectSound* old = h.device.exchange(nullptr);
    if (h.owner) delete old;
    // Get also returns null while the constructor runs, since the pointer is stored only
    // afterwards.
    h.device = new CDirectSound;
    h.owner = true;
}

// May return null. The pointer does not keep the device alive; being counted through AddUser does.
CDirectSound* CDirectSoundHolder::Get() { return H().device.load(); }

int CDirectSoundHolder::GetUserCount() { return H().count.load(); }
