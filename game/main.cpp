#include "frame/app_base.h"
#include "frame/single_instance.h"
#include "game/app_main_window.h"
#include "platform/signals.h"
#include "scenes/story/game_scenes.h"

int main(int argc, char** argv) {
    // SIGTERM, SIGINT and SIGHUP end the game as a confirmed quit does.
    platform::CatchEndSignals();
    StoreWinMainArgs(argc, argv);
    CSingleInstanceGuard guard;
    if (guard.CanStart()) {
        RegisterGameScenes();
        CAppMainWindow window;
        window.Run();
    }
    return 0;
}
