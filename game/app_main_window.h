#pragma once
#include "frame/app_base.h"

class CApp;

// The game's main window: creates the application object and runs it; while it exists, the
// close box asks it for the quit confirmation instead of closing.
class CAppMainWindow : public CAppBase {
public:
    CAppMainWindow() = default;
    ~CAppMainWindow() override;

    int32_t SetWindowOption(SWINDOW_OPTION& option) override;
    int32_t OnPreClose() override;
    int MainThread() override;

    CApp* GetApp() const { return app_; }
    // Whether a close was asked for by the program (the quit answer), not by the user.
    bool IsClosedByProgram() const { return close_by_program_; }

private:
    CApp* app_ = nullptr;
};
