#include "frame/app_base.h"
#include "frame/single_instance.h"
#include "game/app_main_window.h"

int main(int argc, char** argv) {
    StoreWinMainArgs(argc, argv);
    CSingleInstanceGuard guard;
    if (guard.CanStart()) {
        CAppMainWindow window;
        window.Run();
    }
    return 0;
}
