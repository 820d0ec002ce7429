/*
 * Runs the game from start-up to shutdown. MainThread calls StartUp, then repeats RunFrame until
 * the window's message pump or a frame says to end, and finishes with EndRun. Quit requests and
 * end signals only leave a mark or close the window; the frame loop acts on them, so scenes change
 * at one known point in a frame. The system data holds the display and sound settings, which
 * ApplySystemConfig carries over to the menu and the sound loaders.
 */
#include "game/app.h"

#include "frame/app_base.h"
#include "frame/frame_rate_timer.h"
#include "game/bg_changer.h"
#include "game/scene_factory.h"
#include "game/tour_flag.h"
#include "game/chara_manager.h"
#include "platform/clock.h"
#include "platform/signals.h"

namespace {

// The position in this table is the index GetConfigPath takes, so the order must hold: index 2
// gives "kelo/interface/cfg/cgkansho.txt".
const char* const kSetNames[CApp::kConfigSets] = {
    "bg",     "cgkaiwa", "cgkansho", "chara",    "common", "data",     "gsidou", "hai",      "hai_button", "jyun",
    "kaisou", "kakunin", "kansen",   "kazu",     "kekka",  "kojin",    "koumoku", "menu",    "music",      "name",
    "nittei", "rsettei", "rule",     "save",     "sentaku", "sepia",   "serifu", "settei",   "siji",       "sinrai",
    "staff",  "status",  "taikai",   "taikyoku", "telop",  "title",    "syaku",  "status_yaku", "replay"};

constexpr int kSoundMode = 23;         // 22,050 Hz, 16 bits, stereo primary buffer
constexpr int kReleaseAll = 0x7FFFFFFF;

// Both are shared by the whole process, so they can be set before a CApp exists. MainThread reads
// the rate once, before its loop, but looks at the hook after each frame.
int g_frame_rate = 30;
CApp::FrameHook g_frame_hook;

}  // namespace

void CApp::SetFrameRate(int fps) { g_frame_rate = fps; }
void CApp::SetFrameHook(FrameHook hook) { g_frame_hook = std::move(hook); }

int32_t CEndSignalHook::WndProc(WindowHandle, uint32_t msg, MsgParam wparam, MsgParam) {
    if (msg != platform::kMsgUser || wparam != platform::kWakeEndSignal) return 0;
    app_->EndBySignal();
    return 1;
}

CApp::CApp() {
    HookWindow(&menu_);
    HookWindow(&end_hook_);
    quit_ = 0;
}

// The hooks are members, so they are taken off here while they still exist, in the reverse of the
// order they were put on.
CApp::~CApp() {
    UnhookWindow(&end_hook_);
    UnhookWindow(&menu_);
    if (owns_bg_changer_) delete bg_changer_;
    bg_changer_ = nullptr;
    owns_bg_changer_ = false;
}

std::string CApp::GetConfigPath(int index) {
    if (index < 0 || index >= kConfigSets) return std::string();
    return std::string("kelo/interface/cfg/") + kSetNames[index] + ".txt";
}

// Only sets a flag, so several requests before the next frame count as one; HandleQuit acts on it.
int CApp::RequestQuit() {
    quit_ = 1;
    return 1;
}

// Both the window hook and RunFrame can get here for the same signal; the flag makes sure the
// window is closed once.
void CApp::EndBySignal() {
    if (ended_by_signal_) return;
    ended_by_signal_ = true;
    if (app_window_) app_window_->Close();
}

uint32_t CApp::NewSeed() { return seed_source_ ? seed_source_() : platform::TickMs(); }

void CApp::ResetInput() {
    key_.ResetKey();
    mouse_.ResetButton();
    mouse_.SetGuardTime(2);
}

void CApp::SetDisplayKind(int bits) {
    int kind;
    switch (bits) {
    case 0: kind = 0; break;
    case 16: kind = 1; break;
    case 24: kind = 2; break;
    case 32: kind = 3; break;
    default: return;
    }
    display_kind_ = kind;
    system_flag_.SetWord(CSystemFlag::kDisplayWord, kind);
}

void CApp::ApplySystemConfig() {
    // A word 1 outside 0-3 (from a damaged file) counts as the window; the mode change begins
    // and ends inside SelectDisplayMode alone.
    int kind = system_flag_.GetWord(CSystemFlag::kDisplayWord);
    if (kind < 0 || kind > 3) {
        kind = 0;
        system_flag_.SetWord(CSystemFlag::kDisplayWord, 0);
    }
    // StartUp sets the current kind to 0 first, so a stored 0 changes no mode. The menu takes bits
    // and not a kind: kind 2 is passed as 24.
    if (kind != display_kind_) {
        static const int kBits[4] = {0, 16, 24, 32};
        menu_.SelectDisplayMode(kBits[kind]);
    }
    const bool effects = system_flag_.GetWord(CSystemFlag::kSoundEffectWord) != 0;
    system_se_.SetDisabled(!effects);
    se_.SetDisabled(!effects);
    if (!effects) {
        system_se_.ReleaseAll(kReleaseAll);
        se_.ReleaseAll(kReleaseAll);
    }
    const bool music = system_flag_.GetWord(CSystemFlag::kMusicWord) != 0;
    bgm_.SetDisabled(!music);
    if (!music) bgm_.ReleaseAll(kReleaseAll);
}

int CApp::SetCursorImage(int kind) {
    CDIB32* picture = new CDIB32;
    picture->Load(kind == 1 ? "kelo/interface/SENTAKU/pea.bmp" : "kelo/interface/common/ic.bmp", false);
    picture->SetColorKey(0, 255, 0);
    // The layer's smart pointer takes over the new picture, so nothing here deletes it.
    mouse_layer_.SetPlane(smart_ptr<CPlaneBase>(picture), 0, 0);
    return 0;
}

void CApp::StartUp() {
    CDirectSoundHolder::AddUser();
    // Without a sound device the mode is skipped and start-up goes on.
    if (CDirectSound* device = CDirectSoundHolder::Get()) device->SetMode(kSoundMode);

    // Only the number of non-zero words matters, not which they are: three set words call
    // UnlockPairs(3).
    int cleared = 0;
    for (int w = CSystemFlag::kClearedWord; w < CSystemFlag::kClearedWord + CSystemFlag::kClearedWords; ++w)
        if (system_flag_.GetWord(w) != 0) ++cleared;
    if (cleared > 0) {
        CTourFlag unlocks;
        unlocks.UnlockPairs(cleared);
    }

    if (app_window_) {
        app_window_->SetStopWhenMinimized(true);
        platform::SetEndSignalWindow(app_window_->GetWindow().GetHandle());
    }
    screen_.SetDisplay(false);
    // A background left from an earlier StartUp is deleted first, so calling this again does not
    // leak it.
    if (owns_bg_changer_) delete bg_changer_;
    bg_changer_ = new CBGChanger;
    owns_bg_changer_ = true;

    display_kind_ = 0;
    ApplySystemConfig();
    SetCursorImage(0);

    bgm_.SetStreaming(true);
    bgm_.EnableReset(false);
    bgm_.Set("kelo/cfg/bgm_define.txt");
    system_se_.EnableReset(false);
    system_se_.Set("kelo/cfg/sysse_define.txt");
    se_.EnableReset(false);
    se_.Set("kelo/cfg/se_define.txt");

    // The old manager is let go before the state object it was given as a raw pointer is replaced
    // below.
    chara_manager_.Release();
    chara_manager_ = smart_ptr<CCharaManager>(new CCharaManager(this));
    // The database reads the game mode (system word 10) and the current save through the app.
    chara_state_.reset(new CCharaCallbackState([this] { return system_flag_.GetGameMode(); },
                                               [this] { return current_flag_; }));
    chara_manager_->SetGameState(chara_state_.get());

    scene_control_.SetSceneFactory(smart_ptr<CSceneFactory>(new CMySceneFactory(this)));
    scene_control_.JumpScene(SCENE_TITLE);
    // The scene control is a member, so the transiter gets a pointer that does not own it.
    transiter_.SetSceneControl(smart_ptr<CSceneControl>(&scene_control_, false));
}

// The request is cleared even when the quit scene is already showing, so a second close there
// neither stacks another quit scene nor fires later. The screen is backed up before the scene is
// called.
void CApp::HandleQuit() {
    if (quit_ && scene_control_.GetSceneNo() != SCENE_QUIT) {
        transiter_.BackupScreen(&screen_, 0);
        scene_control_.CallSceneFast(SCENE_QUIT);
        transiter_.SetKeepRunning(true);
    }
    quit_ = 0;
}

void CApp::EndRun() {
    // The window is unregistered first, so that a late signal has no window to wake.
    platform::SetEndSignalWindow(nullptr);
    // The loaders' buffers and stream threads use the device: let them go before it.
    bgm_.Stop();
    bgm_.ReleaseAll(kReleaseAll);
    system_se_.ReleaseAll(kReleaseAll);
    se_.ReleaseAll(kReleaseAll);
    CDirectSoundHolder::RemoveUser();
}

int CApp::RunFrame() {
    // A signal that came before the window could be woken (or without a window) ends it here.
    if (ended_by_signal_ || platform::EndSignalNumber() != 0) {
        EndBySignal();
        return 1;
    }
    key_.PollDevices();
    mouse_.TakeSnapshot();
    system_se_.UpdateRequests();
    se_.UpdateRequests();
    // Comes after input and before the transiter draws, so a quit request is taken up in the same
    // frame.
    HandleQuit();
    // Non-zero ends the run, and this last frame is not presented.
    if (transiter_.OnDraw(&screen_) != 0) return 1;
    screen_.Refresh(nullptr, true);
    return 0;
}

int CApp::MainThread() {
    StartUp();
    CFrameRateTimer timer;
    timer.SetFrameRate(g_frame_rate);
    // Without a window the pump is skipped and only RunFrame can end the loop. Either way out
    // leads to EndRun.
    for (int frame = 0; app_window_ ? app_window_->PumpMessages() : true; ++frame) {
        if (RunFrame() != 0) break;
        if (g_frame_hook) g_frame_hook(*this, frame);
        timer.WaitNextFrame();
    }
    EndRun();
    return 0;
}
