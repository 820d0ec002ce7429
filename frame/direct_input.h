#pragma once
#include <cstdint>
#include <string>

#include "frame/key_base.h"
#include "frame/win_hook.h"

// Process-wide input interface shared by the keyboard and the joysticks of the device list:
// one instance while it has users, created by the first and deleted by the last.
class ICDirectInput {
public:
    static constexpr int kVersionKeyboard = 0x300;
    static constexpr int kVersionJoystick = 0x500;

    ICDirectInput();
    virtual ~ICDirectInput();

    // Releases both interfaces and creates them again; the result of the keyboard one.
    int Init();
    // Obtains one interface: 0, or a failure code 1-6 (ErrorText).
    int CreateDirectInput(bool& iface, int version);
    void ReleaseInterfaces();

    bool HasKeyboardInterface() const { return m_bDI300; }
    bool HasJoystickInterface() const { return m_bDI500; }

    // The user count: the first AddUser creates the instance (replacing a stale one), the last
    // DelUser deletes it.
    static void AddUser();
    static void DelUser();
    static int GetUserCount();
    static ICDirectInput* GetInstance();

    // Failure texts of the codes 1-9 of CreateDirectInput and CDirectInput::Init; "" otherwise.
    static const char* ErrorText(int code);

private:
    bool m_bDI300 = false;
    bool m_bDI500 = false;
    bool m_bCom = false;
};

// The keyboard: a key state in keyboard scan-code numbering (0x80 = down) read from the platform's
// keyboard, non-exclusive and in the foreground only. Also a window hook that swallows the key
// messages (text input goes on as its own message).
class CDirectInput : public CKeyBase, public CWinHook {
public:
    CDirectInput();
    ~CDirectInput() override;

    // Set-up: 0, 1 without a keyboard interface, 7-9 as ICDirectInput::ErrorText.
    int Init();
    void ReleaseDevice();

    // 0 read; 1 no device, acquisition or read failed (every key then reads up).
    int Update() override;
    bool KeyDown(int code) override;
    bool KeyPressed(int code) override;

    int32_t WndProc(platform::WindowHandle window, uint32_t msg, platform::MsgParam wparam,
                    platform::MsgParam lparam) override;

    bool IsAcquired() const { return m_bAcquired; }

private:
    bool Acquire();

    bool m_bDevice = false;
    bool m_bAcquired = false;
};

// Set-up failures of the input classes go here; the last text is kept (Shift-JIS).
void InputErrorLog(const std::string& text);
const std::string& LastInputError();
void ClearInputError();
