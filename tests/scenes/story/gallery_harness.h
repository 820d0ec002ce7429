#pragma once
// The galleries' picture sets in a scratch tree: pictures of the sizes the sample draws, so that
// clicks land on the buttons where the scenes put them.
#include <string>
#include <vector>

#include "game/system_flag.h"
#include "tests/scenes/story/menu_harness.h"

class GalleryFrames : public MenuFrames {
protected:
    // "cgkansho2" or "Kaisou2" with tabs of 128 x 40, row buttons of 44 x 28, pictures 27-38
    // (scroll buttons, locked slots) of 40 x 40 and the slots from 39 of w x h.
    void PutGallerySet(const std::string& list, int count, int slot_w, int slot_h) {
        PutPicture("pic/tab.bmp", 128, 40, 0x3050A0);
        PutPicture("pic/row.bmp", 44, 28, 0x30A050);
        PutPicture("pic/slot.bmp", slot_w, slot_h, 0xA0A0A0);
        PutPicture("pic/small.bmp", 40, 40, 0x202020);
        std::vector<std::string> names(size_t(count), "pic/slot.bmp");
        for (int i = 0; i < 3; ++i) names[size_t(i)] = "pic/small.bmp";
        for (int i = 3; i <= 6; ++i) names[size_t(i)] = "pic/tab.bmp";
        for (int i = 7; i <= 10; ++i) names[size_t(i)] = "pic/row.bmp";
        for (int i = 11; i <= 38; ++i) names[size_t(i)] = "pic/small.bmp";
        PutList("kelo/interface/cfg/" + list + ".txt", names);
    }
    // "kelo/cfg/bg_define.txt": 202 pictures of the screen's size.
    void PutEventPictures() {
        PutPicture("pic/cg.bmp", 640, 480, 0x806040);
        PutList("kelo/cfg/bg_define.txt", std::vector<std::string>(202, "pic/cg.bmp"));
    }
    // Starts the application (once) and jumps its control to `scene` with word 0.
    void Open(int scene, int word0) {
        if (!app_) Start();
        Words()[0] = word0;
        app_->GetSceneControl()->JumpScene(scene);
        Frame();
    }
    template <class T>
    T* SceneOf() {
        return dynamic_cast<T*>(app_->GetSceneControl()->GetScene().Get());
    }
    CSystemFlag* Sys() { return app_->GetSystemFlag(); }
    void ClickAt(int x, int y) {
        MouseTo(x, y);
        Frames(2);
        Click();
        Frames(2);
    }
};
