#include "frame/app_base.h"
#include "frame/single_instance.h"
#include "game/app_main_window.h"
#include "scenes/story/game_scenes.h"

int main(int argc, char** argv) {
    StoreWinMainArgs(argc, argv);
    CSingleInstanceGuard guard;
    if (guard.CanStart()) {
        RegisterGameScenes();
        CAppMainWindow window;
        window.Run();
    }
    return 0;
}
