#pragma once
// A scratch data tree with the game's writable folders and an application object in it, driven
// frame by frame without a window (or run whole in a headless main window).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "frame/window.h"
#include "game/app.h"
#include "game/app_main_window.h"
#include "game/scene_factory.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/picture.h"
#include "platform/test_support.h"
#include "platform/window.h"
#include "scenes/story/game_scenes.h"
#include "tests/game/flag_files.h"

// Writes a 16-bit stereo WAV of `ms` milliseconds of a quiet tone.
inline std::string Wav(int ms) {
    const uint32_t frames = uint32_t(22050 * ms / 1000), data = frames * 4;
    std::string s = "RIFF";
    auto u32 = [&](uint32_t v) {
        for (int b = 0; b < 4; ++b) s.push_back(char((v >> (8 * b)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        s.push_back(char(v & 0xFF));
        s.push_back(char(v >> 8));
    };
    u32(36 + data);
    s += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(22050);
    u32(22050 * 4);
    u16(4);
    u16(16);
    s += "data";
    u32(data);
    for (uint32_t i = 0; i < frames; ++i) {
        const int16_t v = int16_t((i / 50) % 2 ? 800 : -800);
        u16(uint16_t(v));
        u16(uint16_t(v));
    }
    return s;
}

class AppTree : public FlagTree {
protected:
    void SetUp() override {
        FlagTree::SetUp();
        for (const char* d : {"kelo/data", "common/data", "kelo/interface/cfg"})
            std::filesystem::create_directories(root_ + d);
        CAppBase::ResetMainApp();
        CWindow::ResetClassRegistration();
        platform::ClearMessages();
        platform::SetHeadlessWaitHook({});
        platform::fake_keyboard::Reset();
        platform::fake_mouse::Reset();
        SetFullScreen(false);
        RegisterGameScenes();
        CApp::SetFrameRate(0);
    }
    void TearDown() override {
        CApp::SetFrameHook({});
        CApp::SetFrameRate(30);
        RegisterGameScenes();
        platform::ClearMessages();
        platform::fake_keyboard::Reset();
        platform::fake_mouse::Reset();
        FlagTree::TearDown();
    }

    // Writes a picture (0x00RRGGBB, one colour) of the tree.
    void PutPicture(const std::string& rel, int w, int h, uint32_t colour) {
        std::filesystem::create_directories(std::filesystem::path(root_ + rel).parent_path());
        std::vector<uint32_t> px(size_t(w) * h, colour);
        ASSERT_EQ(platform::SaveBmp24((root_ + rel).c_str(), px.data(), w, h), 0);
    }
    // A list file naming `names` in order.
    void PutList(const std::string& rel, const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& n : names) text += n + "\r\n";
        Put(rel, text);
    }

    // The dialogs' picture sets: "common" 19 and 23-28, "kansen" 19-23 as buttons of 64 x 32, and
    // the "kakunin" questions 1-5.
    void PutDialogPictures() {
        PutPicture("pic/button.bmp", 64, 32, 0x3060C0);
        PutPicture("pic/panel.bmp", 200, 150, 0xE0E0D0);
        std::vector<std::string> common(29, "pic/button.bmp");
        PutList("kelo/interface/cfg/common.txt", common);
        PutList("kelo/interface/cfg/kansen.txt", std::vector<std::string>(24, "pic/button.bmp"));
        PutList("kelo/interface/cfg/kakunin.txt", std::vector<std::string>(6, "pic/panel.bmp"));
    }

    // Runs the game in a headless main window; the hook sees every frame. The run's result.
    int RunGame(CApp::FrameHook hook) {
        CApp::SetFrameHook(std::move(hook));
        CAppMainWindow window;
        const int r = window.Run();
        CApp::SetFrameHook({});
        return r;
    }
};

// An application started in the tree without a window, one RunFrame per Frame().
class AppFrames : public AppTree {
protected:
    void SetUp() override {
        AppTree::SetUp();
    }
    void TearDown() override {
        if (app_) {
            app_->EndRun();
            delete app_;
            app_ = nullptr;
        }
        AppTree::TearDown();
    }
    CApp& Start() {
        app_ = new CApp;
        app_->StartUp();
        return *app_;
    }
    int Frame() { return app_->RunFrame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Mouse input as the window's messages would bring it.
    void MouseTo(int x, int y) {
        platform::fake_mouse::SetPosition(x, y);
        app_->GetMouse()->WndProc(nullptr, platform::kMsgMouseMove, buttons_, platform::MakePoint(x, y));
    }
    void LeftDown() {
        buttons_ |= platform::kButtonLeft;
        app_->GetMouse()->WndProc(nullptr, platform::kMsgLButtonDown, buttons_, 0);
    }
    void LeftUp() {
        buttons_ &= ~platform::kButtonLeft;
        app_->GetMouse()->WndProc(nullptr, platform::kMsgLButtonUp, buttons_, 0);
    }
    // A press in one frame and the release in the next.
    void Click() {
        LeftDown();
        Frame();
        LeftUp();
    }
    int SceneNo() { return app_->GetSceneControl()->GetSceneNo(); }
    int32_t* Words() { return app_->GetSceneControl()->GetSceneParam(); }

    CApp* app_ = nullptr;
    platform::MsgParam buttons_ = 0;
};
