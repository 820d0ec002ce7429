#pragma once
#include <cstdint>

#include "frame/direct_input.h"
#include "frame/key_base.h"
#include "frame/win_hook.h"
#include "platform/joystick.h"

// Joystick key codes shared by every joystick implementation.
enum {
    JOY_UP = 0,       // y below the lower threshold
    JOY_DOWN = 1,     // y above the upper threshold
    JOY_LEFT = 2,     // x below the lower threshold
    JOY_RIGHT = 3,    // x above the upper threshold
    JOY_BUTTON1 = 4,  // 4 + i: button i + 1 down
};

// Joystick type numbers.
enum {
    JOYTYPE_WIN32_1 = 0,     // joystick 1 of the plain family
    JOYTYPE_WIN32_2 = 1,     // joystick 2 of the plain family
    JOYTYPE_WIN32_AUTO = 2,  // joystick 1 when present, else joystick 2 (the default)
    JOYTYPE_DI_FIRST = 3,    // 3-18: joystick 1-16 of the attached-device list
    JOYTYPE_DI_LAST = 18,
    JOYTYPE_NONE = 19,
};

// Dead zones: the middle third of an axis range.
int32_t JoyLowerThreshold(int32_t min, int32_t max);
int32_t JoyUpperThreshold(int32_t min, int32_t max);
uint32_t JoyLowerThresholdU(uint32_t min, uint32_t max);
uint32_t JoyUpperThresholdU(uint32_t min, uint32_t max);

// A joystick implementation: a double-buffered 256-entry key state with the codes above.
class IJoyStick {
public:
    IJoyStick();
    virtual int Update() = 0;
    virtual void ClearKeyState() = 0;
    virtual bool KeyDown(int code);
    virtual bool KeyPressed(int code);
    virtual uint8_t* KeyStateBuffer();
    virtual void SetButtonMax(int n) = 0;
    virtual int GetButtonMax() = 0;
    virtual int SetType(int type) = 0;
    virtual bool IsValid() = 0;
    virtual ~IJoyStick();

protected:
    void ClearBuffers();
    void Flip() { m_nKeyBufNo = 1 - m_nKeyBufNo; }
    uint8_t* Current() { return m_byKeyBuffer[m_nKeyBufNo]; }
    // Buttons read: the count, bounded by what a device reports.
    static int ReadableButtons(int count);

    int32_t m_nKeyBufNo = 0;
    uint8_t m_byKeyBuffer[2][256];
};

// The plain family (types 0-2): device index 0 or 1 of the platform's joysticks, with the axes seen
// as unsigned positions from the bottom of their range. Reads also without the window's focus.
class CWIN32JoyStick : public IJoyStick {
public:
    CWIN32JoyStick(int type, int buttons);
    ~CWIN32JoyStick() override;

    int Init();
    int Update() override;
    void ClearKeyState() override;
    void SetButtonMax(int n) override;
    int GetButtonMax() override { return m_nButtonMax; }
    int SetType(int type) override;
    bool IsValid() override { return m_bValid; }

    int GetType() const { return m_nType; }

private:
    void Close();
    // Reads the device; 0 with positions relative to the range's bottom, else the read's failure.
    int Read(uint32_t& x, uint32_t& y, platform::JoystickState& state);

    bool m_bValid = false;
    int m_nJoyID = 0;
    int m_nButtonMax = 2;
    uint32_t m_uXLower = 0, m_uXUpper = 0, m_uYLower = 0, m_uYUpper = 0;
    int m_nType = JOYTYPE_WIN32_AUTO;
    platform::JoystickDevice* m_pDevice = nullptr;
    platform::JoystickInfo m_info;
};

// The list of attached joysticks for types 3-18: at most 16, taken once when the first user
// arrives and kept until the last one leaves.
class CDirectInputJoyStick {
public:
    static constexpr int kEntryMax = 16;

    CDirectInputJoyStick();
    virtual ~CDirectInputJoyStick();

    int GetCount() const { return m_nCount; }
    bool IsPresent(int entry) const;
    platform::JoystickId GetId(int entry) const;
    bool IsEnumerated() const { return m_bEnumerated; }

    static void AddUser();
    static void DelUser();
    static int GetUserCount();
    static CDirectInputJoyStick* GetInstance();

private:
    // Stores one attached device; false once the table is full (ends the enumeration).
    bool EnumJoyStickCallback(platform::JoystickId id);

    struct Entry {
        platform::JoystickId id = -1;
        bool present = false;
    };
    Entry m_entry[kEntryMax];
    int m_nCount = 0;
    bool m_bEnumerated = false;
};

// The listed family (types 3-18): foreground only; set-up retried at each poll while invalid.
// Also a window hook that swallows the key messages like the keyboard.
class CDIJoyStick : public IJoyStick, public CWinHook {
public:
    CDIJoyStick(int type, int buttons);
    ~CDIJoyStick() override;

    int InitDI();
    void ReleaseDevice();

    int Update() override;
    void ClearKeyState() override;
    void SetButtonMax(int n) override;
    int GetButtonMax() override { return m_nButtonMax; }
    int SetType(int type) override;
    bool IsValid() override { return m_bValid; }

    int32_t WndProc(platform::WindowHandle window, uint32_t msg, platform::MsgParam wparam,
                    platform::MsgParam lparam) override;

    int GetType() const { return m_nType; }
    bool IsAcquired() const { return m_bAcquired; }

private:
    bool m_bValid = false;
    int m_nButtonMax = 2;
    int32_t m_nXLower = 0, m_nXUpper = 0, m_nYLower = 0, m_nYUpper = 0;
    int m_nType = JOYTYPE_NONE;
    platform::JoystickDevice* m_pDevice = nullptr;
    platform::JoystickInfo m_info;
    bool m_bAcquired = false;
};

// The joystick device of the key set: creates the implementation for its type on the first poll
// and forwards the key queries to it.
class CJoyStick : public CKeyBase {
public:
    CJoyStick();
    ~CJoyStick() override;

    // -1 when the implementation could not be set up, else its poll result.
    int Update() override;
    bool KeyDown(int code) override;
    bool KeyPressed(int code) override;
    uint8_t* KeyStateBuffer() override;

    virtual void ClearKeyState();
    virtual void SetButtonMax(int n);
    virtual int GetButtonMax();
    virtual void SetType(int type);

    int GetType() const { return m_nType; }
    IJoyStick* GetJoyStick() { return m_pJoyStick; }

    // 0 made and valid; 1 unknown type; 2 type 19 or the set-up failed.
    int Create();
    void ReleaseJoyStick();

private:
    int m_nButtonMax = 2;
    int m_nType = JOYTYPE_WIN32_AUTO;
    bool m_bOwn = false;
    IJoyStick* m_pJoyStick = nullptr;
};
