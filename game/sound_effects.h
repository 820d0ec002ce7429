#pragma once
// Numbers of the sound effects the scenes play (ids of the sound-effect define file).
namespace se {

// ---- menus, dialogs and screens ----
// System sound effects ("kelo/cfg/sysse_define.txt", the app's system sound-effect loader).

constexpr int kLogo = 5;       // the title's logo appears
constexpr int kStart = 6;      // the title is clicked
constexpr int kDecide = 7;     // a menu item chosen, a screen called, a name ended
constexpr int kSelect = 8;     // a toggle or a tool taken, a name's character set
constexpr int kPoint = 9;      // the pointer onto a face, a dialog answered, a talk button
constexpr int kScroll = 10;    // the carousel turned, the talk's message speed changed
constexpr int kCancel = 11;    // a way back, a place emptied, a name's character erased
constexpr int kNamePick = 32;  // a character of the name panel picked

// ---- tables ----

}  // namespace se
