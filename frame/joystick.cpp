/*
 * Turns joystick reads into key codes, one byte per key. CJoyStick is the front: it keeps the type
 * and button count, and its Update creates a CWIN32JoyStick or CDIJoyStick to match the type when
 * it has none, then forwards to it. Both share the two key buffers of IJoyStick; a poll flips them
 * and writes the new state through StoreKeys, so KeyPressed can compare it with the one before.
 * CDIJoyStick finds its device in a list shared by user count and must acquire it before reading,
 * while CWIN32JoyStick opens its device by index.
 */
#include "frame/joystick.h"

#include <cstdio>
#include <cstring>

#include "frame/app_base.h"
#include "frame/counted_instance.h"

namespace {

constexpr uint8_t kDown = 0x80;

CCountedInstance<CDirectInputJoyStick> g_list;

// One read in key codes: the stick against the thresholds, then the first `buttons` buttons.
template <class Pos>
void StoreKeys(uint8_t* buf, Pos x, Pos y, Pos xLower, Pos xUpper, Pos yLower, Pos yUpper,
               const platform::JoystickState& state, int buttons) {
    // The comparisons are strict, so a stick exactly on a threshold counts as centred. Small y
    // values mean up.
    buf[JOY_UP] = y < yLower ? kDown : 0;
    buf[JOY_DOWN] = y > yUpper ? kDown : 0;
    buf[JOY_LEFT] = x < xLower ? kDown : 0;
    buf[JOY_RIGHT] = x > xUpper ? kDown : 0;
    for (int i = 0; i < buttons; ++i) buf[JOY_BUTTON1 + i] = state.buttons[i] ? kDown : 0;
}

// Deletes a list still alive at process exit.
struct ListReaper {
    // Declared after g_list, so this destructor runs while g_list still exists.
    ~ListReaper() { g_list.Reap(); }
} g_listReaper;

}  // namespace

int32_t JoyLowerThreshold(int32_t min, int32_t max) {
    // One third of the way up the range: -1000 to 1000 gives (1000 - 2000) / 3 = -333. The 64-bit
    // terms keep a full-width range from overflowing.
    return int32_t((int64_t(max) + 2 * int64_t(min)) / 3);
}

int32_t JoyUpperThreshold(int32_t min, int32_t max) {
    // Two thirds of the way up: -1000 to 1000 gives 333, which leaves the middle third of the
    // travel as the centre zone.
    return int32_t((int64_t(min) + 2 * int64_t(max)) / 3);
}

uint32_t JoyLowerThresholdU(uint32_t min, uint32_t max) {
    // 0 to 65535 gives 21845. The sum can reach three times the 32-bit maximum, hence the 64 bits.
    return uint32_t((uint64_t(max) + 2 * uint64_t(min)) / 3);
}

uint32_t JoyUpperThresholdU(uint32_t min, uint32_t max) {
    // 0 to 65535 gives 131070 / 3 = 43690.
    return uint32_t((uint64_t(min) + 2 * uint64_t(max)) / 3);
}

// ---- IJoyStick ----

IJoyStick::IJoyStick() { ClearBuffers(); }

IJoyStick::~IJoyStick() = default;

// Both buffers are zeroed, so a key still held at the next Update counts as newly pressed.
void IJoyStick::ClearBuffers() { std::memset(m_byKeyBuffer, 0, sizeof(m_byKeyBuffer)); }

bool IJoyStick::KeyDown(int code) {
    if (code < 0 || code >= 256) return false;
    return m_byKeyBuffer[m_nKeyBufNo][code] != 0;
}

bool IJoyStick::KeyPressed(int code) {
    if (code < 0 || code >= 256) return false;
    // True only for the poll in which the key went down: set in the current buffer and clear in
    // the other one. It keeps its answer until the next Update.
    return m_byKeyBuffer[m_nKeyBufNo][code] != 0 && m_byKeyBuffer[1 - m_nKeyBufNo][code] == 0;
}

// The pointer is to the buffer that is current now; fetch it again after an Update, which flips
// the buffers.
uint8_t* IJoyStick::KeyStateBuffer() { return m_byKeyBuffer[m_nKeyBufNo]; }

int IJoyStick::ReadableButtons(int count) {
    if (count < 0) return 0;
    // Caps the count at what one read can deliver, so StoreKeys does not index past the state's
    // buttons.
    return count > platform::kJoystickButtonMax ? platform::kJoystickButtonMax : count;
}

// ---- CWIN32JoyStick ----

namespace {

// The plain family sees positions as unsigned offsets; a range reaching below 0 is shifted up.
int64_t UnsignedBase(int32_t min) { return min < 0 ? min : 0; }

}  // namespace

CWIN32JoyStick::CWIN32JoyStick(int type, int buttons) : m_nButtonMax(buttons), m_nType(type) {
    Init();
}

CWIN32JoyStick::~CWIN32JoyStick() { Close(); }

void CWIN32JoyStick::Close() {
    platform::JoystickClose(m_pDevice);
    m_pDevice = nullptr;
}

int CWIN32JoyStick::Init() {
    m_bValid = false;
    Close();
    if (m_nType == JOYTYPE_NONE) return 2;
    if (platform::JoystickCount() == 0) return 1;
    switch (m_nType) {
        case JOYTYPE_WIN32_1:
        case JOYTYPE_WIN32_2:
            // For these two types the type value itself is the device index.
            m_nJoyID = m_nType;
            m_pDevice = platform::JoystickOpen(platform::JoystickIdAt(m_nJoyID), &m_info);
            break;
        case JOYTYPE_WIN32_AUTO:
            m_nJoyID = 0;
            m_pDevice = platform::JoystickOpen(platform::JoystickIdAt(0), &m_info);
            if (m_pDevice == nullptr) {
                m_nJoyID = 1;
                m_pDevice = platform::JoystickOpen(platform::JoystickIdAt(1), &m_info);
            }
            break;
        default:
            break;
    }
    if (m_pDevice == nullptr) {
        // With the type dropped to JOYTYPE_NONE, a further Init returns 2 at once until SetType
        // stores a new type.
        m_nType = JOYTYPE_NONE;
        return 2;
    }
    // A range of -32768 to 32767 has base -32768 and becomes 0 to 65535, with thresholds 21845 and
    // 43690. A range starting at 0 or above is left as it is.
    const int64_t xb = UnsignedBase(m_info.xMin), yb = UnsignedBase(m_info.yMin);
    const uint32_t xmin = uint32_t(m_info.xMin - xb), xmax = uint32_t(m_info.xMax - xb);
    const uint32_t ymin = uint32_t(m_info.yMin - yb), ymax = uint32_t(m_info.yMax - yb);
    m_uXLower = JoyLowerThresholdU(xmin, xmax);
    m_uXUpper = JoyUpperThresholdU(xmin, xmax);
    m_uYLower = JoyLowerThresholdU(ymin, ymax);
    m_uYUpper = JoyUpperThresholdU(ymin, ymax);
    uint32_t x, y;
    platform::JoystickState state;
    // A trial read: a device that opens but cannot be read is closed again and stays invalid. Here
    // the type is kept, unlike after a failed open.
    if (Read(x, y, state) == platform::kJoyReadFailed) {
        Close();
        return 2;
    }
    m_bValid = true;
    m_nKeyBufNo = 0;
    ClearBuffers();
    return 0;
}

int CWIN32JoyStick::Read(uint32_t& x, uint32_t& y, platform::JoystickState& state) {
    const int r = platform::JoystickRead(m_pDevice, state);
    // Shifted by the same base as the range in Init; otherwise the position could not be compared
    // with the thresholds.
    x = uint32_t(int64_t(state.x) - UnsignedBase(m_info.xMin));
    y = uint32_t(int64_t(state.y) - UnsignedBase(m_info.yMin));
    return r;
}

int CWIN32JoyStick::Update() {
    // An invalid device is not reopened here, unlike in CDIJoyStick::Update.
    if (!m_bValid) return 1;
    Flip();
    uint8_t* buf = Current();
    std::memset(buf, 0, 256);
    uint32_t x, y;
    platform::JoystickState state;
    const int r = Read(x, y, state);
    // A failed read reports every key up rather than a stale state that would flip each poll.
    if (r == platform::kJoyReadFailed) return 2;
    // Without the window's focus the platform holds the device back: nothing is down.
    if (r == platform::kJoyReadLost) return 0;
    StoreKeys(buf, x, y, m_uXLower, m_uXUpper, m_uYLower, m_uYUpper, state, ReadableButtons(m_nButtonMax));
    return 0;
}

void CWIN32JoyStick::ClearKeyState() { ClearBuffers(); }

void CWIN32JoyStick::SetButtonMax(int n) {
    m_nButtonMax = n;
    ClearBuffers();
}

int CWIN32JoyStick::SetType(int type) {
    m_nType = type;
    return Init();
}

// ---- CDirectInputJoyStick ----

CDirectInputJoyStick::CDirectInputJoyStick() {
    // Held until the destructor, so the list counts as a user of ICDirectInput for its whole life.
    ICDirectInput::AddUser();
    ICDirectInput* di = ICDirectInput::GetInstance();
    if (di != nullptr && di->HasJoystickInterface()) {
        const int n = platform::JoystickCount();
        for (int i = 0; i < n; ++i) {
            if (!EnumJoyStickCallback(platform::JoystickIdAt(i))) break;
        }
    }
    m_bEnumerated = true;
}

CDirectInputJoyStick::~CDirectInputJoyStick() { ICDirectInput::DelUser(); }

bool CDirectInputJoyStick::EnumJoyStickCallback(platform::JoystickId id) {
    if (m_nCount >= kEntryMax) return false;
    m_entry[m_nCount].id = id;
    m_entry[m_nCount].present = true;
    ++m_nCount;
    // False as soon as the last slot is filled, which ends the enumeration in the constructor.
    return m_nCount < kEntryMax;
}

bool CDirectInputJoyStick::IsPresent(int entry) const {
    return entry >= 0 && entry < kEntryMax && m_entry[entry].present;
}

platform::JoystickId CDirectInputJoyStick::GetId(int entry) const {
    return IsPresent(entry) ? m_entry[entry].id : -1;
}

void CDirectInputJoyStick::AddUser() { g_list.AddUser(); }

void CDirectInputJoyStick::DelUser() { g_list.DelUser(); }

int CDirectInputJoyStick::GetUserCount() { return g_list.users; }

CDirectInputJoyStick* CDirectInputJoyStick::GetInstance() { return g_list.instance; }

// ---- CDIJoyStick ----

CDIJoyStick::CDIJoyStick(int type, int buttons) : m_nButtonMax(buttons), m_nType(type) {
    // Both users are registered before InitDI runs, since it asks for the list and the
    // ICDirectInput instance.
    ICDirectInput::AddUser();
    CDirectInputJoyStick::AddUser();
    HookWindow(this);
    InitDI();
}

CDIJoyStick::~CDIJoyStick() {
    // The device goes first, while this object still counts as a user of the list and of
    // ICDirectInput.
    ReleaseDevice();
    UnhookWindow(this);
    CDirectInputJoyStick::DelUser();
    ICDirectInput::DelUser();
}

void CDIJoyStick::ReleaseDevice() {
    platform::JoystickClose(m_pDevice);
    m_pDevice = nullptr;
    m_bValid = false;
    m_bAcquired = false;
}

int CDIJoyStick::InitDI() {
    ReleaseDevice();
    if (m_nType == JOYTYPE_NONE) return 2;
    m_nKeyBufNo = 0;
    ClearBuffers();
    CDirectInputJoyStick* list = CDirectInputJoyStick::GetInstance();
    if (list == nullptr || list->GetCount() == 0) {
        // CDIJoyStick::Init ジョイスティックがない？
        InputErrorLog("CDIJoyStick::Init \x83W\x83\x87\x83" "C\x83X\x83" "e\x83" "B\x83" "b\x83N\x82\xAA"
                      "\x82\xC8\x82\xA2\x81H");
        return 2;
    }
    ICDirectInput* di = ICDirectInput::GetInstance();
    if (di == nullptr || !di->HasJoystickInterface()) return 2;
    const int entry = m_nType - JOYTYPE_DI_FIRST;
    if (!list->IsPresent(entry)) {
        // CDIJoyStick::InitDI JoyStickNumber %d は存在しません
        char text[128];
        std::snprintf(text, sizeof(text),
                      "CDIJoyStick::InitDI JoyStickNumber %d \x82\xCD\x91\xB6\x8D\xDD\x82\xB5\x82\xDC"
                      "\x82\xB9\x82\xF1",
                      m_nType - 2);
        InputErrorLog(text);
        // Update calls InitDI again while the device is invalid; with the type cleared those calls
        // return early instead of logging this message at each poll.
        m_nType = JOYTYPE_NONE;
        return 2;
    }
    m_pDevice = platform::JoystickOpen(list->GetId(entry), &m_info);
    if (m_pDevice == nullptr) {
        InputErrorLog("CDIJoyStick::InitDI CreateDeviceError");
        return 2;
    }
    m_nXLower = JoyLowerThreshold(m_info.xMin, m_info.xMax);
    m_nXUpper = JoyUpperThreshold(m_info.xMin, m_info.xMax);
    m_nYLower = JoyLowerThreshold(m_info.yMin, m_info.yMax);
    m_nYUpper = JoyUpperThreshold(m_info.yMin, m_info.yMax);
    m_bValid = true;
    // A failed acquire still leaves the device valid: Update then reports no keys until WndProc
    // manages to acquire it.
    m_bAcquired = platform::JoystickAcquire(m_pDevice);
    return 0;
}

int CDIJoyStick::Update() {
    if (!m_bValid) {
        // An invalid device gets a new attempt at each poll.
        InitDI();
        if (!m_bValid) return 1;
    }
    Flip();
    uint8_t* buf = Current();
    std::memset(buf, 0, 256);
    // The buffer is already cleared, so this and the failure returns below leave every key up.
    if (!m_bAcquired) return 1;
    platform::JoystickState state;
    bool read = false;
    // One retry after a lost input; the platform answers consistently, so no more are needed.
    for (int attempt = 0; attempt < 2 && !read; ++attempt) {
        const int r = platform::JoystickRead(m_pDevice, state);
        if (r == platform::kJoyReadOk) {
            read = true;
        } else if (r == platform::kJoyReadLost) {
            m_bAcquired = platform::JoystickAcquire(m_pDevice);
            if (!m_bAcquired) return 1;
        } else {
            // Later polls stop at the m_bAcquired check until an activation message brings a new
            // acquire.
            m_bAcquired = false;
            return 1;
        }
    }
    // Reached when both attempts lost the input though each acquire succeeded; m_bAcquired stays
    // true, so the next poll reads again.
    if (!read) return 1;
    StoreKeys(buf, state.x, state.y, m_nXLower, m_nXUpper, m_nYLower, m_nYUpper, state,
              ReadableButtons(m_nButtonMax));
    return 0;
}

void CDIJoyStick::ClearKeyState() { ClearBuffers(); }

void CDIJoyStick::SetButtonMax(int n) {
    m_nButtonMax = n;
    // Releases and reopens the device, where CWIN32JoyStick only clears its buffers.
    InitDI();
}

int CDIJoyStick::SetType(int type) {
    m_nType = type;
    return InitDI();
}

int32_t CDIJoyStick::WndProc(platform::WindowHandle, uint32_t msg, platform::MsgParam wparam,
                             platform::MsgParam) {
    if (msg == platform::kMsgKeyDown || msg == platform::kMsgKeyUp) return 1;
    // Acquires only on activation with a nonzero wparam, and only for an open device not yet held.
    if (msg == platform::kMsgActivate && wparam != 0 && m_pDevice != nullptr && !m_bAcquired) {
        m_bAcquired = platform::JoystickAcquire(m_pDevice);
    }
    return 0;
}

// ---- CJoyStick ----

CJoyStick::CJoyStick() = default;

CJoyStick::~CJoyStick() { ReleaseJoyStick(); }

int CJoyStick::Create() {
    ReleaseJoyStick();
    if (m_nType == JOYTYPE_NONE) return 2;
    if (m_nType >= JOYTYPE_WIN32_1 && m_nType <= JOYTYPE_WIN32_AUTO) {
        m_pJoyStick = new CWIN32JoyStick(m_nType, m_nButtonMax);
    } else if (m_nType >= JOYTYPE_DI_FIRST && m_nType <= JOYTYPE_DI_LAST) {
        m_pJoyStick = new CDIJoyStick(m_nType, m_nButtonMax);
    } else {
        return 1;
    }
    m_bOwn = true;
    // An invalid object is kept despite the 2, so the next CJoyStick::Update goes straight to its
    // Update, where a CDIJoyStick tries InitDI again.
    return m_pJoyStick->IsValid() ? 0 : 2;
}

void CJoyStick::ReleaseJoyStick() {
    // Only an object made by Create is deleted. Clearing pointer and flag makes a second call
    // harmless.
    if (m_bOwn) delete m_pJoyStick;
    m_pJoyStick = nullptr;
    m_bOwn = false;
}

int CJoyStick::Update() {
    // Creation is put off until the first poll. -1 marks a failed Create, apart from the codes of
    // the device's own Update.
    if (m_pJoyStick == nullptr && Create() != 0) return -1;
    return m_pJoyStick->Update();
}

bool CJoyStick::KeyDown(int code) { return m_pJoyStick != nullptr && m_pJoyStick->KeyDown(code); }

bool CJoyStick::KeyPressed(int code) {
    return m_pJoyStick != nullptr && m_pJoyStick->KeyPressed(code);
}

uint8_t* CJoyStick::KeyStateBuffer() {
    return m_pJoyStick != nullptr ? m_pJoyStick->KeyStateBuffer() : nullptr;
}

void CJoyStick::ClearKeyState() {
    if (m_pJoyStick != nullptr) m_pJoyStick->ClearKeyState();
}

void CJoyStick::SetButtonMax(int n) {
    // Stored even without a device object, since the next Create passes it on.
    m_nButtonMax = n;
    if (m_pJoyStick != nullptr) m_pJoyStick->SetButtonMax(n);
}

int CJoyStick::GetButtonMax() { return m_nButtonMax; }

void CJoyStick::SetType(int type) {
    m_nType = type;
    // The new type takes effect when Update next calls Create; until then key queries return false
    // and KeyStateBuffer returns null.
    ReleaseJoyStick();
}
