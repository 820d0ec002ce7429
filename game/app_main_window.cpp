#include "game/app_main_window.h"

#include <vector>

#include "frame/frame_rate_timer.h"
#include "frame/scene.h"
#include "frame/smart_ptr.h"
#include "platform/window.h"

namespace {

// Until the application object takes over: one scene that draws nothing.
class CEmptyScene : public CScene {
public:
    int OnDraw(CPlaneBase*) override { return 0; }
};

class CEmptySceneFactory : public CSceneFactory {
public:
    CScene* CreateScene(int sceneNo) override { return sceneNo == 0 ? new CEmptyScene : nullptr; }
};

}  // namespace

int32_t CAppMainWindow::SetWindowOption(SWINDOW_OPTION& option) {
    option.caption = "\x83\x6B\x83\x73\x83\x89";  // ヌピラ
    option.class_name = "ROFUSDKAPPLICATION";
    option.width = 640;
    option.height = 480;
    option.style = kWsDefault;
    return 0;
}

// The close box ends the program.
int32_t CAppMainWindow::OnPreClose() { return 0; }

// A minimal frame loop: pump, run the scene control, present a black frame, 30 frames per second.
int CAppMainWindow::MainThread() {
    SetStopWhenMinimized(true);
    CSceneControl scenes(smart_ptr<CSceneFactory>(new CEmptySceneFactory));
    scenes.JumpScene(0);
    CFrameRateTimer pacing;
    pacing.SetFrameRate(30);
    std::vector<uint32_t> back(640 * 480, 0);
    while (PumpMessages()) {
        if (scenes.OnDraw(nullptr) != 0) break;
        platform::Present(GetWindow().GetHandle(), back.data(), 640, 480, 640 * 4, 32);
        pacing.WaitNextFrame();
    }
    return 0;
}
