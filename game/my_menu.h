#pragma once
// The main window's menu: quit, the display mode (window, or full screen at 16, 24 or 32 bits)
// and the version box. There is no menu bar on this platform: CWindowMenu keeps the menu's
// items with their enabled and checked states, and the keyboard accelerators of the window send
// its commands into the hook chain as command messages.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/win_hook.h"

// Command ids of the window menu.
enum {
    IDM_QUIT = 40001,
    IDM_WINDOW = 40002,
    IDM_FULL16 = 40003,
    IDM_FULL24 = 40004,
    IDM_FULL32 = 40008,
    IDM_VERSION = 40009,
};

class CWindowMenu {
public:
    struct Item {
        int id;             // 0 for a popup
        std::string text;   // Shift-JIS
        int depth;          // 0 the bar, 1 in "画面モード", 2 in "フルスクリーン"
        bool enabled = true;
        bool checked = false;
    };

    // The menu "IDR_MENU".
    CWindowMenu();

    // False for an id the menu does not have.
    bool CheckItem(int id, bool checked);
    bool EnableItem(int id, bool enabled);
    bool IsChecked(int id) const;
    bool IsEnabled(int id) const;
    // Stands for redrawing the menu bar.
    void Redraw() { ++redraws_; }
    int GetRedrawCount() const { return redraws_; }
    const std::vector<Item>& GetItems() const { return items_; }

private:
    Item* Find(int id);
    const Item* Find(int id) const;

    std::vector<Item> items_;
    int redraws_ = 0;
};

class CApp;

class CMyMenu : public CWinHook {
public:
    explicit CMyMenu(CApp* app = nullptr) : app_(app) {}
    ~CMyMenu() override = default;

    // Acts on the menu's command messages; always 0, so every message goes on.
    int32_t WndProc(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam) override;

    // Changes the display mode, falling back from full screen at the asked bits toward the
    // window; stores the kind reached and checks its item.
    void SelectDisplayMode(int bits);
    // Checks the item of the bits (0 window, 16, 24, 32) and unchecks the three others.
    void UpdateDisplayCheck(int bits);
    void EnableDisplayMenu();
    void DisableDisplayMenu();
    // The version box.
    void ShowVersion();

    CWindowMenu& GetMenu() { return menu_; }

    // The version box's caption and text (Shift-JIS).
    static const char kVersionCaption[];
    static const char kVersionText[];

private:
    void SetDisplayItemsEnabled(bool enabled);

    CApp* app_;
    CWindowMenu menu_;
};
