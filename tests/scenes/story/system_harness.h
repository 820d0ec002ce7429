#pragma once
// The save, data-slot and settings screens' picture sets in a scratch tree, and clicks on them.
#include <string>
#include <vector>

#include "tests/scenes/story/menu_harness.h"

class SystemFrames : public MenuFrames {
protected:
    // "menu" 0-135 (192 x 120), "koumoku" 0-34, "save" 0-9 (0 the 484 x 160 frame, the scroll
    // buttons 28 x 26), "data" 0-8 (tabs 32 x 28, the frame), "kazu" 0-52, "settei" 0-53
    // (96 x 40), "common" 0-45, and the dialogs' sets.
    void PutSystemPictures() {
        PutDialogPictures();
        PutPicture("pic/menu_button.bmp", 192, 120, 0x2050A0);
        PutPicture("pic/caption.bmp", 200, 40, 0xF0F0F0);
        PutPicture("pic/frame.bmp", 484, 160, 0x102040);
        PutPicture("pic/scroll.bmp", 28, 26, 0x406080);
        PutPicture("pic/tab.bmp", 32, 28, 0x806040);
        PutPicture("pic/list.bmp", 544, 336, 0x203020);
        PutPicture("pic/digit.bmp", 24, 24, 0xFFFFFF);
        PutPicture("pic/option.bmp", 96, 40, 0x604020);
        PutPicture("pic/bar.bmp", 640, 32, 0x102040);
        PutList("kelo/interface/cfg/menu.txt", std::vector<std::string>(136, "pic/menu_button.bmp"));
        PutList("kelo/interface/cfg/koumoku.txt", std::vector<std::string>(35, "pic/caption.bmp"));
        std::vector<std::string> save(10, "pic/scroll.bmp");
        save[0] = "pic/frame.bmp";
        PutList("kelo/interface/cfg/save.txt", save);
        std::vector<std::string> data(9, "pic/tab.bmp");
        data[8] = "pic/list.bmp";
        PutList("kelo/interface/cfg/data.txt", data);
        PutList("kelo/interface/cfg/kazu.txt", std::vector<std::string>(53, "pic/digit.bmp"));
        PutList("kelo/interface/cfg/settei.txt", std::vector<std::string>(54, "pic/option.bmp"));
        std::vector<std::string> common(46, "pic/button.bmp");
        common[45] = "pic/bar.bmp";
        PutList("kelo/interface/cfg/common.txt", common);
    }
    // Lines of a comment file, each ended by CR LF.
    void PutComments(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        Put("kelo/interface/save/" + name, text);
    }
    void MoveAndSettle(int x, int y) {
        MouseTo(x, y);
        Frames(2);
    }
    // Points at (x, y), presses in one frame and releases in the next.
    void ClickAt(int x, int y) {
        MoveAndSettle(x, y);
        Click();
        Frame();
    }
    // Starts the application and calls the scene over the title with words 0-2; one frame.
    void CallOverTitle(int scene, int w0, int w1 = 0, int w2 = 0) {
        if (!app_) Start();
        Frames(2);
        Words()[0] = w0;
        Words()[1] = w1;
        Words()[2] = w2;
        app_->GetSceneControl()->CallSceneFast(scene);
        Frame();
    }
    // Ends the current scene over the title; one frame.
    void ReturnToTitle() {
        if (SceneNo() != SCENE_TITLE) app_->GetSceneControl()->ReturnScene();
        Frame();
    }
    template <class T>
    T* Current() {
        return dynamic_cast<T*>(app_->GetSceneControl()->GetScene().Get());
    }
};
