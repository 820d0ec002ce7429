/*
 * Carries out the window menu's commands: quitting, changing the display mode and showing the
 * version. WndProc checks a command against the enabled state held in CWindowMenu before acting,
 * so disabling the display items blocks their shortcuts too. A mode change runs through the
 * screen's begin, test and end calls in that order, and the mode really obtained is then passed to
 * the application and to the check marks.
 */
#include "game/my_menu.h"

#include "frame/app_base.h"
#include "game/app.h"
#include "graphics/dib_draw.h"

namespace {

const int kDisplayItems[] = {IDM_WINDOW, IDM_FULL16, IDM_FULL24, IDM_FULL32};

int DisplayItem(int bits) {
    switch (bits) {
    case 16: return IDM_FULL16;
    case 24: return IDM_FULL24;
    case 32: return IDM_FULL32;
    // Bits without an item of their own, 0 among them, fall to the window item, so
    // UpdateDisplayCheck always has one to check.
    default: return IDM_WINDOW;
    }
}

}  // namespace

// バージョン
const char CMyMenu::kVersionCaption[] = "\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93";
// 　麻雀育成シミュレーション　ヌピラ　\n\n　Ｖｅｒｓｉｏｎ ２．０．１　\n\n　Ｌｉｎｕｘ版　
const char CMyMenu::kVersionText[] =
    "\x81\x40\x96\x83\x90\x9D\x88\xE7\x90\xAC\x83\x56\x83\x7E\x83\x85\x83\x8C\x81\x5B\x83\x56\x83\x87\x83\x93"
    "\x81\x40\x83\x6B\x83\x73\x83\x89\x81\x40\n\n"
    "\x81\x40\x82\x75\x82\x85\x82\x92\x82\x93\x82\x89\x82\x8F\x82\x8E\x20\x82\x51\x81\x44\x82\x4F\x81\x44\x82\x50"
    "\x81\x40\n\n"
    "\x81\x40\x82\x6B\x82\x89\x82\x8E\x82\x95\x82\x98\x94\xC5\x81\x40";

CWindowMenu::CWindowMenu() {
    // The order and depth together form the tree: an item belongs to the nearest earlier one of
    // smaller depth. Moving a line can therefore put it under another popup.
    items_ = {
        {IDM_QUIT, "\x83\x6B\x83\x73\x83\x89\x8F\x49\x97\xB9", 0},                      // ヌピラ終了
        {0, "\x89\xE6\x96\xCA\x83\x82\x81\x5B\x83\x68", 0},                              // 画面モード
        {IDM_WINDOW, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45", 1},                     // ウィンドウ
        {0, "\x83\x74\x83\x8B\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93", 1},              // フルスクリーン
        {IDM_FULL16, "\x83\x6E\x83\x43\x83\x4A\x83\x89\x81\x5B (\x82\x50\x82\x55" "bit)", 2},  // ハイカラー (１６bit)
        {IDM_FULL24, "\x83\x74\x83\x8B\x83\x4A\x83\x89\x81\x5B (\x82\x51\x82\x53" "bit)", 2},  // フルカラー (２４bit)
        {IDM_FULL32, "\x83\x74\x83\x8B\x83\x4A\x83\x89\x81\x5B (\x82\x52\x82\x51" "bit)", 2},  // フルカラー (３２bit)
        {IDM_VERSION, "\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93", 0},                    // バージョン
    };
}

CWindowMenu::Item* CWindowMenu::Find(int id) {
    // The popups share id 0, so it never matches, and they cannot be checked or disabled by id.
    for (Item& i : items_)
        if (id != 0 && i.id == id) return &i;
    return nullptr;
}

// Shares the search above; dropping const is harmless because that search changes nothing and its
// result is const again here.
const CWindowMenu::Item* CWindowMenu::Find(int id) const { return const_cast<CWindowMenu*>(this)->Find(id); }

bool CWindowMenu::CheckItem(int id, bool checked) {
    Item* i = Find(id);
    if (i) i->checked = checked;
    return i != nullptr;
}

bool CWindowMenu::EnableItem(int id, bool enabled) {
    Item* i = Find(id);
    if (i) i->enabled = enabled;
    return i != nullptr;
}

bool CWindowMenu::IsChecked(int id) const {
    const Item* i = Find(id);
    return i && i->checked;
}

bool CWindowMenu::IsEnabled(int id) const {
    const Item* i = Find(id);
    return i && i->enabled;
}

int32_t CMyMenu::WndProc(WindowHandle, uint32_t msg, MsgParam wparam, MsgParam) {
    if (msg != platform::kMsgCommand) return 0;
    // The id is in the low 16 bits; higher bits are masked off so that they cannot spoil the
    // comparison.
    const int id = int(wparam & 0xFFFF);
    // A greyed item's shortcut does nothing, as the item itself could not be chosen (nor can an id
    // the menu does not have).
    if (!menu_.IsEnabled(id)) return 0;
    switch (id) {
    case IDM_QUIT:
        if (app_) app_->RequestQuit();
        break;
    case IDM_WINDOW: SelectDisplayMode(0); break;
    case IDM_FULL16: SelectDisplayMode(16); break;
    case IDM_FULL24: SelectDisplayMode(24); break;
    case IDM_FULL32: SelectDisplayMode(32); break;
    case IDM_VERSION: ShowVersion(); break;
    default: break;
    }
    return 0;
}

// The enabled state is checked in WndProc only, so a direct call changes the mode even while the
// items are disabled.
void CMyMenu::SelectDisplayMode(int bits) {
    if (!app_) return;
    CDIBDraw& screen = app_->GetScreen();
    screen.BeginChangeDisplay();
    // The order of the tests is the order of preference: 16 goes on to 24 and 32, 24 goes on to
    // 32, and 32 has no other depth. Any unlisted value is treated like 16.
    switch (bits) {
    case 0: break;
    case 24:
        screen.TestDisplayMode(640, 480, true, 24);
        screen.TestDisplayMode(640, 480, true, 32);
        break;
    case 32: screen.TestDisplayMode(640, 480, true, 32); break;
    default:
        screen.TestDisplayMode(640, 480, true, 16);
        screen.TestDisplayMode(640, 480, true, 24);
        screen.TestDisplayMode(640, 480, true, 32);
        break;
    }
    // Comes last for every choice, so the window remains when no full-screen mode is obtained; for
    // 0 it is the only test.
    screen.TestDisplayMode(640, 480, false, 0);
    screen.EndChangeDisplay();
    // Asks the screen instead of trusting bits: if 16 was wanted and 32 obtained, 32 is stored and
    // its item checked.
    const int obtained = screen.IsFullScreen() ? screen.GetBpp() : 0;
    app_->SetDisplayKind(obtained);
    UpdateDisplayCheck(obtained);
}

void CMyMenu::UpdateDisplayCheck(int bits) {
    const int on = DisplayItem(bits);
    // Visits all four items, so the previous check is removed without having to be remembered.
    for (int id : kDisplayItems) menu_.CheckItem(id, id == on);
}

void CMyMenu::SetDisplayItemsEnabled(bool enabled) {
    for (int id : kDisplayItems) menu_.EnableItem(id, enabled);
    // The item states change in either mode; only the redraw is left out in full screen.
    if (!IsFullScreen()) menu_.Redraw();
}

void CMyMenu::EnableDisplayMenu() { SetDisplayItemsEnabled(true); }
void CMyMenu::DisableDisplayMenu() { SetDisplayItemsEnabled(false); }

void CMyMenu::ShowVersion() { ShowMessageBox(kVersionCaption, kVersionText); }
