#pragma once
// The menu scene's picture sets in a scratch tree and the clicks that choose its items.
#include <string>
#include <vector>

#include "game/bg_changer.h"
#include "scenes/story/menu.h"
#include "tests/scenes/story/app_harness.h"

class MenuFrames : public AppFrames {
protected:
    // "menu" pictures 0-135 as 192 x 128 buttons, "koumoku" 0-34 and "common" 0-45.
    void PutMenuPictures() {
        PutPicture("pic/menu_button.bmp", 192, 128, 0x2050A0);
        PutPicture("pic/caption.bmp", 200, 40, 0xF0F0F0);
        PutPicture("pic/bar.bmp", 640, 32, 0x102040);
        PutList("kelo/interface/cfg/menu.txt", std::vector<std::string>(136, "pic/menu_button.bmp"));
        PutList("kelo/interface/cfg/koumoku.txt", std::vector<std::string>(35, "pic/caption.bmp"));
        std::vector<std::string> common(46, "pic/bar.bmp");
        PutList("kelo/interface/cfg/common.txt", common);
    }
    CSceneMenu* Scene() {
        return dynamic_cast<CSceneMenu*>(app_->GetSceneControl()->GetScene().Get());
    }
    // Jumps the top-level control to the menu page with word 1 and draws the first frame.
    void OpenMenu(int page, int word1) {
        if (!app_) Start();
        Words()[0] = page;
        Words()[1] = word1;
        app_->GetSceneControl()->JumpScene(SCENE_MENU);
        Frame();
    }
    // Frames until the slide-in has ended (at most 40).
    void WaitIdle() {
        for (int n = 0; n < 40 && Scene() && Scene()->GetState() != 0; ++n) Frame();
    }
    // Points at item i, presses in one frame and releases in the next.
    void ClickItem(int i) {
        CSceneMenu* m = Scene();
        ASSERT_NE(m, nullptr);
        int x = 0, y = 0;
        CSceneMenu::GetItemXY(CSceneMenu::GetPageInfo(m->GetPage())->layout, i, x, y);
        MouseTo(x + 20, y + 20);
        Frames(2);
        Click();
        Frame();
    }
    void RightClick() {
        buttons_ |= platform::kButtonRight;
        app_->GetMouse()->WndProc(nullptr, platform::kMsgRButtonDown, buttons_, 0);
        Frame();
        buttons_ &= ~platform::kButtonRight;
        app_->GetMouse()->WndProc(nullptr, platform::kMsgRButtonUp, buttons_, 0);
        Frame();
    }
    // Frames until the menu has gone (at most `limit`); the number of frames, -1 when it stays.
    int FramesToLeave(int limit = 200) {
        for (int n = 1; n <= limit; ++n) {
            Frame();
            if (SceneNo() != SCENE_MENU) return n;
        }
        return -1;
    }
};
