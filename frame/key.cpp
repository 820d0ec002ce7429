/*
 * Wires a keyboard and a joystick to seven virtual keys in the constructor; several device codes
 * may share one key, and only VKEY_ESC has no joystick code.
 */
#include "frame/key.h"

CKey::CKey() {
    // The order matters: MapKey's second argument below is 0 for the keyboard, 1 for the joystick.
    AddDevice(&m_keyboard);
    AddDevice(&m_joystick);
    MapKey(VKEY_ESC, 0, 1);
    MapKey(VKEY_UP, 0, 72);
    MapKey(VKEY_UP, 0, 200);
    MapKey(VKEY_UP, 1, JOY_UP);
    MapKey(VKEY_DOWN, 0, 80);
    MapKey(VKEY_DOWN, 0, 208);
    MapKey(VKEY_DOWN, 1, JOY_DOWN);
    MapKey(VKEY_LEFT, 0, 75);
    MapKey(VKEY_LEFT, 0, 203);
    MapKey(VKEY_LEFT, 1, JOY_LEFT);
    MapKey(VKEY_RIGHT, 0, 77);
    MapKey(VKEY_RIGHT, 0, 205);
    MapKey(VKEY_RIGHT, 1, JOY_RIGHT);
    MapKey(VKEY_SPACE, 0, 57);
    MapKey(VKEY_SPACE, 1, JOY_BUTTON1);
    MapKey(VKEY_ENTER, 0, 28);
    MapKey(VKEY_ENTER, 0, 156);
    MapKey(VKEY_ENTER, 0, 42);
    MapKey(VKEY_ENTER, 0, 54);
    MapKey(VKEY_ENTER, 1, JOY_BUTTON1 + 1);
}

CKey::~CKey() = default;
