/*
 * Creates the application object inside the window's main thread, runs it and deletes it. A close
 * request turns into a quit request for as long as that object exists.
 */
#include "game/app_main_window.h"

#include "frame/app_manager.h"
#include "game/app.h"

CAppMainWindow::~CAppMainWindow() = default;

int32_t CAppMainWindow::SetWindowOption(SWINDOW_OPTION& option) {
    option.caption = "\x83\x6B\x83\x73\x83\x89";  // ヌピラ
    option.class_name = "ROFUSDKAPPLICATION";
    option.width = 640;
    option.height = 480;
    option.style = kWsCaption | kWsSysMenu | kWsMinimizeBox;
    return 0;
}

int32_t CAppMainWindow::OnPreClose() {
    if (!app_) return 0;
    app_->RequestQuit();
    return 1;
}

int CAppMainWindow::MainThread() {
    app_ = new CApp;
    // Must come before MainThread, whose start-up and loop use the window.
    app_->SetAppWindow(CAppManager::GetMyApp());
    const int result = app_->MainThread();
    delete app_;
    app_ = nullptr;
    return result;
}
