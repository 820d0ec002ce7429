#pragma once
#include "frame/app_base.h"

// The game's main window.
class CAppMainWindow : public CAppBase {
public:
    int32_t SetWindowOption(SWINDOW_OPTION& option) override;
    int32_t OnPreClose() override;
    int MainThread() override;
};
