#pragma once
#include "frame/direct_input.h"
#include "frame/joystick.h"
#include "frame/virtual_key.h"

// The game's key set: the keyboard (device 0) and a joystick (device 1) with seven virtual keys.
class CKey : public CVirtualKey {
public:
    enum {
        VKEY_ESC = 0,
        VKEY_UP = 1,
        VKEY_DOWN = 2,
        VKEY_LEFT = 3,
        VKEY_RIGHT = 4,
        VKEY_SPACE = 5,
        VKEY_ENTER = 6,
    };

    CKey();
    ~CKey() override;

    CDirectInput& GetKeyboard() { return m_keyboard; }
    CJoyStick& GetJoyStick() { return m_joystick; }

private:
    // Destroyed in reverse order: the joystick first, then the keyboard.
    CDirectInput m_keyboard;
    CJoyStick m_joystick;
};
