/*
 * Reads the keyboard and keeps the shared interface it depends on. Constructing a CDirectInput
 * adds a user, which creates the ICDirectInput if there is none yet, and Init then hooks the
 * window and tries to acquire input. Update calls Flip before reading into Current(), and
 * KeyPressed compares that with Other(). Acquisition dropped by a failed read is tried again by
 * the next Update or on window activation. Failures share one stored text, so a later one
 * overwrites an earlier one.
 */
#include "frame/direct_input.h"

#include <cstring>

#include "frame/app_base.h"
#include "frame/counted_instance.h"
#include "platform/events.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"

namespace {

CCountedInstance<ICDirectInput> g_interface;

// Deletes an instance still alive at process exit.
struct InstanceReaper {
    // The counted instance has no destructor of its own. Reap clears the pointer but not the user
    // count, so a user leaving later finds null to delete.
    ~InstanceReaper() { g_interface.Reap(); }
} g_reaper;

std::string& LastError() {
    // Built on first use, so failures can be logged while the statics of other files are still
    // being constructed.
    static std::string text;
    return text;
}

}  // namespace

void InputErrorLog(const std::string& text) { LastError() = text; }

const std::string& LastInputError() { return LastError(); }

void ClearInputError() { LastError().clear(); }

// ---- ICDirectInput ----

ICDirectInput::ICDirectInput() {
    // No COM here: the platform's input sources need no initialisation of their own.
    m_bCom = true;
    // Needs m_bCom set already, or CreateDirectInput returns 1 for both interfaces.
    Init();
}

ICDirectInput::~ICDirectInput() { ReleaseInterfaces(); }

int ICDirectInput::Init() {
    ReleaseInterfaces();
    const int result = CreateDirectInput(m_bDI300, kVersionKeyboard);
    if (result != 0) InputErrorLog(ErrorText(result));
    // A joystick failure does not change the result, so the keyboard works without one. When both
    // fail, the joystick's text is the one kept.
    const int joy = CreateDirectInput(m_bDI500, kVersionJoystick);
    if (joy != 0) InputErrorLog(ErrorText(joy));
    return result;
}

int ICDirectInput::CreateDirectInput(bool& iface, int version) {
    iface = false;
    if (!m_bCom) return 1;
    bool ok = false;
    if (version == kVersionKeyboard) {
        ok = platform::KeyboardAvailable();
    } else if (version == kVersionJoystick) {
        ok = platform::JoystickInit();
    }
    // An unknown version also ends here, as ok was never set.
    if (!ok) return 6;
    iface = true;
    return 0;
}

void ICDirectInput::ReleaseInterfaces() {
    m_bDI300 = false;
    m_bDI500 = false;
}

void ICDirectInput::AddUser() { g_interface.AddUser(); }

void ICDirectInput::DelUser() { g_interface.DelUser(); }

int ICDirectInput::GetUserCount() { return g_interface.users; }

// Null before the first AddUser and after the last DelUser, so callers have to test it.
ICDirectInput* ICDirectInput::GetInstance() { return g_interface.instance; }

const char* ICDirectInput::ErrorText(int code) {
    // The index is the failure code, so the order must stay. A \x escape swallows any hex digits
    // that follow it, which is why the C of CreateDevice is written \x43 in text 7.
    static const char* const kTexts[] = {
        "",
        // DirectInput::CoInitializeに失敗。OLE動作不良？
        "DirectInput::CoInitialize\x82\xC9\x8E\xB8\x94s\x81\x42OLE\x93\xAE\x8D\xEC\x95s\x97\xC7\x81H",
        // DirectInputInterfaceが得られない
        "DirectInputInterface\x82\xAA\x93\xBE\x82\xE7\x82\xEA\x82\xC8\x82\xA2",
        // DirectInputが初期化できない
        "DirectInput\x82\xAA\x8F\x89\x8A\xFA\x89\xBB\x82\xC5\x82\xAB\x82\xC8\x82\xA2",
        // DirectInputのLoadLibraryに失敗
        "DirectInput\x82\xCCLoadLibrary\x82\xC9\x8E\xB8\x94s",
        // DirectInputでGetProcAddressに失敗
        "DirectInput\x82\xC5GetProcAddress\x82\xC9\x8E\xB8\x94s",
        // DirectInput::DirectInputCreateに失敗
        "DirectInput::DirectInputCreate\x82\xC9\x8E\xB8\x94s",
        // DirectInputの初期化CreateDeviceに失敗
        "DirectInput\x82\xCC\x8F\x89\x8A\xFA\x89\xBB\x43reateDevice\x82\xC9\x8E\xB8\x94s",
        // DirectInputの初期化SetDataFormatに失敗
        "DirectInput\x82\xCC\x8F\x89\x8A\xFA\x89\xBBSetDataFormat\x82\xC9\x8E\xB8\x94s",
        // DirectInputの初期化SetCooperativeLevelに失敗
        "DirectInput\x82\xCC\x8F\x89\x8A\xFA\x89\xBBSetCooperativeLevel\x82\xC9\x8E\xB8\x94s",
    };
    if (code < 1 || code > 9) return "";
    return kTexts[code];
}

// ---- CDirectInput ----

CDirectInput::CDirectInput() {
    // Has to come before Init, which looks up the shared instance.
    ICDirectInput::AddUser();
    Init();
}

CDirectInput::~CDirectInput() {
    // Removes the window hook first, while the object and the shared interface still exist.
    ReleaseDevice();
    ICDirectInput::DelUser();
}

int CDirectInput::Init() {
    ICDirectInput* di = ICDirectInput::GetInstance();
    // Tested before ReleaseDevice, so a repeated Init that fails here leaves a device already set
    // up in place.
    if (di == nullptr || !di->HasKeyboardInterface()) {
        InputErrorLog("CDirectInput ICDirectInput initialize error?");
        return 1;
    }
    ReleaseDevice();
    m_nKeyBufNo = 0;
    ClearBuffers();
    if (!platform::KeyboardAvailable()) {
        InputErrorLog(ICDirectInput::ErrorText(7));
        return 7;
    }
    m_bDevice = true;
    HookWindow(this);
    // May be false when the window has no focus; Init still succeeds and Update tries again.
    m_bAcquired = Acquire();
    return 0;
}

void CDirectInput::ReleaseDevice() {
    UnhookWindow(this);
    m_bAcquired = false;
    m_bDevice = false;
}

bool CDirectInput::Acquire() { return m_bDevice && platform::InputHasFocus(); }

int CDirectInput::Update() {
    if (!m_bDevice) return 1;
    Flip();
    // One retry after a lost input; the platform answers consistently, so no more are needed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_bAcquired) {
            if (!Acquire()) break;
            m_bAcquired = true;
        }
        const int r = platform::ReadKeyboardState(Current());
        if (r == platform::kKeyReadOk) return 0;
        if (r == platform::kKeyReadLost) {
            // The second pass acquires again and rereads. A second loss ends the loop and reaches
            // the clearing below.
            m_bAcquired = false;
            continue;
        }
        std::memset(Current(), 0, 256);
        m_bAcquired = false;
        return 1;
    }
    // Clearing makes held keys read up, so a key still held when input returns counts as newly
    // pressed.
    std::memset(Current(), 0, 256);
    m_bAcquired = false;
    return 1;
}

bool CDirectInput::KeyDown(int code) {
    if (!ValidCode(code)) return false;
    return (Current()[code] & 0x80) != 0;
}

bool CDirectInput::KeyPressed(int code) {
    if (!ValidCode(code)) return false;
    // True for one Update per press: 0x80 against 0 is a press, 0x80 against 0x80 on the next is
    // not.
    return (Current()[code] & 0x80) != 0 && (Other()[code] & 0x80) == 0;
}

int32_t CDirectInput::WndProc(platform::WindowHandle, uint32_t msg, platform::MsgParam wparam,
                              platform::MsgParam) {
    if (msg == platform::kMsgKeyDown || msg == platform::kMsgKeyUp) return 1;
    // Deactivation (wparam 0) is not handled here; Update notices the loss when its read fails.
    if (msg == platform::kMsgActivate && wparam != 0 && m_bDevice && !m_bAcquired) {
        m_bAcquired = Acquire();
    }
    return 0;
}
