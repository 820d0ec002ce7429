#pragma once
// The game's application object: owns the screen, input, sound loaders, scene control and
// transiter, the system data and the menu background for the whole run; runs the start-up, the
// frame loop and the quit confirmation.
#include <functional>
#include <memory>
#include <string>

#include "frame/app_manager.h"
#include "frame/key.h"
#include "frame/mouse.h"
#include "frame/scene.h"
#include "frame/smart_ptr.h"
#include "game/app_sound.h"
#include "game/my_menu.h"
#include "game/system_flag.h"
#include "graphics/dib_draw.h"
#include "graphics/mouse_layer.h"
#include "graphics/scene_transiter.h"

class CAppBase;
class CBGChanger;
class CCharaGameState;
class CCharaManager;
class CCharaStatusManager;
class CEventFlag;
class CGameFlagBase;

class CApp;

// Ends the run when an end signal (SIGTERM, SIGINT, SIGHUP) wakes the message loop, also while
// the pump waits for a minimised window.
class CEndSignalHook : public CWinHook {
public:
    explicit CEndSignalHook(CApp* app) : app_(app) {}
    int32_t WndProc(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam) override;

private:
    CApp* app_;
};

class CApp : public CAppFrame {
public:
    static constexpr int kConfigSets = 39;

    // Loads the system data, hooks the window menu.
    CApp();
    // Unhooks the menu, deletes the menu background, saves the system data.
    ~CApp() override;

    // Start-up, the frame loop and the end of the run; 0.
    int MainThread() override;

    // Asks for the quit confirmation at the next frame; 1.
    int RequestQuit();
    // Ends the run as a confirmed quit does (the window is closed by the program); an end signal
    // calls it.
    void EndBySignal();
    // No key reports until the next poll, mouse buttons forgotten, two guarded snapshots.
    void ResetInput();
    // "kelo/interface/cfg/" + the set's name + ".txt" for 0-38; empty for any other index.
    static std::string GetConfigPath(int index);
    // Applies system words 1 (display), 2 (sound effects) and 3 (music).
    void ApplySystemConfig();
    // 0, 16, 24, 32 give display kinds 0-3 (member and system word 1); other values nothing.
    void SetDisplayKind(int bits);
    void EnableDisplayMenu() { menu_.EnableDisplayMenu(); }
    void DisableDisplayMenu() { menu_.DisableDisplayMenu(); }
    // Kind 1 the pointing-hand cursor, any other the common one; 0.
    int SetCursorImage(int kind);

    CAppBase* GetAppWindow() const { return app_window_; }
    void SetAppWindow(CAppBase* window) { app_window_ = window; }
    CDIBDraw& GetScreen() { return screen_; }
    CKey& GetKey() { return key_; }
    CMouseEx* GetMouse() { return &mouse_; }
    // A non-owning shared pointer to the mouse, for GUI parts.
    smart_ptr<CMouseEx> GetMouseShared() { return smart_ptr<CMouseEx>(&mouse_, false); }
    CMouseLayer* GetMouseLayer() { return &mouse_layer_; }
    CBGMLoader* GetBGMLoader() { return &bgm_; }
    CSELoader* GetSystemSELoader() { return &system_se_; }
    CSELoader* GetSELoader() { return &se_; }
    CSceneControl* GetSceneControl() { return &scene_control_; }
    CSceneTransiter* GetTransiter() { return &transiter_; }
    int GetDisplayKind() const { return display_kind_; }
    CSystemFlag* GetSystemFlag() { return &system_flag_; }
    smart_ptr<CCharaManager> GetCharaManager() { return chara_manager_; }
    smart_ptr<CCharaStatusManager> GetCharaStatusManager() { return status_manager_; }
    void SetCharaStatusManager(const smart_ptr<CCharaStatusManager>& manager) { status_manager_ = manager; }
    CGameFlagBase* GetCurrentFlag() const { return current_flag_; }
    void SetCurrentFlag(CGameFlagBase* flag) { current_flag_ = flag; }
    CEventFlag* GetEventFlag() const { return event_flag_; }
    void SetEventFlag(CEventFlag* table) { event_flag_ = table; }
    CBGChanger* GetBGChanger() const { return bg_changer_; }
    CMyMenu* GetMenu() { return &menu_; }
    bool IsQuitRequested() const { return quit_ != 0; }

    // A seed for a scene's random choice (the title's picture, the menu's leaving, the free-play
    // shuffle): the tick count, or what the source set last gives.
    uint32_t NewSeed();
    // The source of NewSeed (tests); empty for the tick count.
    void SetSeedSource(std::function<uint32_t()> source) { seed_source_ = std::move(source); }

    // Frames per second of the main loop (tests: 0 runs unpaced).
    static void SetFrameRate(int fps);
    // Called after every presented frame with the frame's number from 0 (tests); empty for none.
    using FrameHook = std::function<void(CApp& app, int frame)>;
    static void SetFrameHook(FrameHook hook);

    // The parts of MainThread, in its order (tests drive them one by one).
    void StartUp();
    // One frame without the message pump and pacing: input, sound requests, quit request,
    // scenes, present. Non-zero when the scene stack has been exited or an end signal arrived.
    int RunFrame();
    // Lets the sound loaders go, then the sound device.
    void EndRun();

private:
    void HandleQuit();

    CAppBase* app_window_ = nullptr;
    int display_kind_ = 0;
    CDIBDraw screen_;
    CKey key_;
    CMouseEx mouse_;
    CMouseLayer mouse_layer_;
    CBGMLoader bgm_;
    CSELoader system_se_;
    CSELoader se_;
    CSceneControl scene_control_{smart_ptr<CSceneFactory>()};
    CSceneTransiter transiter_;
    std::unique_ptr<CCharaGameState> chara_state_;  // outlives the database that reads it
    smart_ptr<CCharaManager> chara_manager_;
    smart_ptr<CCharaStatusManager> status_manager_;
    CSystemFlag system_flag_;
    CGameFlagBase* current_flag_ = nullptr;
    CEventFlag* event_flag_ = nullptr;
    bool owns_bg_changer_ = false;
    CBGChanger* bg_changer_ = nullptr;
    CMyMenu menu_{this};
    CEndSignalHook end_hook_{this};
    std::function<uint32_t()> seed_source_;
    uint8_t quit_ = 0;
    bool ended_by_signal_ = false;
};
