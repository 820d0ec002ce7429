#pragma once
// A running application over a scratch data tree for the raising screens' tests: the folders
// they read, the fake input and scene creators reset, frames run without waiting.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "frame/smart_ptr.h"
#include "frame/window.h"
#include "game/app.h"
#include "game/chara_status.h"
#include "game/game_flag_base.h"
#include "game/scene_factory.h"
#include "game/system_flag.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/window.h"
#include "tests/game/flag_files.h"

class TrainingApp : public FlagTree {
protected:
    // The tree with the raising folders, then a clean application state.
    void SetUp() override {
        FlagTree::SetUp();
        PrepareApp({"kelo/data", "common/data", "kelo/interface/cfg", "common/data/ikusei", "common/data/append"});
    }
    // Ends the application, clears the creators and restores the frame rate and the input.
    void TearDown() override {
        if (app_) {
            app_->SetCurrentFlag(nullptr);
            app_->EndRun();
            delete app_;
            app_ = nullptr;
        }
        ClearCreators();
        CApp::SetFrameRate(30);
        platform::ClearMessages();
        platform::fake_mouse::Reset();
        FlagTree::TearDown();
    }
    // Creates `folders` in the tree; resets the main application, window class, messages, fake
    // input and scene creators; frames run without waiting.
    void PrepareApp(std::initializer_list<const char*> folders) {
        for (const char* d : folders) std::filesystem::create_directories(root_ + d);
        CAppBase::ResetMainApp();
        CWindow::ResetClassRegistration();
        platform::ClearMessages();
        platform::fake_keyboard::Reset();
        platform::fake_mouse::Reset();
        ClearCreators();
        CApp::SetFrameRate(0);
    }
    static void ClearCreators() {
        for (int id = 0; id < SCENE_COUNT; ++id) CMySceneFactory::SetCreator(id, nullptr);
    }
    // A new started application in `app_`.
    void NewApp() {
        app_ = new CApp;
        app_->StartUp();
    }
    // `flags_` made current and a status manager given to the application: mode 2 reads the
    // status files, any other mode has no records.
    void AttachStatus(int game_mode) {
        app_->SetCurrentFlag(&flags_);
        status_ = smart_ptr<CCharaStatusManager>(new CCharaStatusManager);
        status_->SetMode(game_mode == 2 ? 2 : -1);
        status_->SetApp(app_);
        status_->SetCharaManager(app_->GetCharaManager());
        app_->SetCharaStatusManager(status_);
    }
    // Character c's "id.csv" in group `group` of kind `kind`.
    void PutChara(int c, int group, int kind) {
        char folder[16];
        std::snprintf(folder, sizeof folder, "chara/%03d/", c);
        Put(std::string(folder) + "id.csv", std::to_string(c) + ",t,name" + std::to_string(c) + "," + std::to_string(group) +
                                                 ",title," + std::to_string(kind) + ",s" + std::to_string(c) + "," +
                                                 std::to_string(c + 1) + ",0,0,s" + std::to_string(c) + ",s" +
                                                 std::to_string(c) + ",1,1,1,-1\r\n");
    }
    // Parameter words 0.. := `words`, a jump to `scene` and one frame.
    void Open(int scene, const std::vector<int32_t>& words) {
        int32_t* w = app_->GetSceneControl()->GetSceneParam();
        for (size_t i = 0; i < words.size(); ++i) w[i] = words[i];
        app_->GetSceneControl()->JumpScene(scene);
        app_->RunFrame();
    }
    // The current scene as a T, null when it is another.
    template <class T>
    T* Scene() {
        return dynamic_cast<T*>(app_->GetSceneControl()->GetScene().Get());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->RunFrame();
    }

    CApp* app_ = nullptr;
    CGameFlagBase flags_{2048};
    smart_ptr<CCharaStatusManager> status_;
};
