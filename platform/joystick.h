#pragma once
#include <cstdint>

// Joystick part of the platform layer: attached devices with two axes (x, y) and up to 32 buttons.
// The real source is SDL's joystick API (background events off, so a device reads only while the
// window has focus); the headless source is a fake that tests fill
// (platform/test_support.h). Devices are named by a stable id
// that stays valid while the device stays attached.

namespace platform {

inline constexpr int kJoystickButtonMax = 32;

using JoystickId = int32_t;   // -1: none

struct JoystickInfo {
    int32_t xMin = -32768, xMax = 32767;
    int32_t yMin = -32768, yMax = 32767;
    int buttons = 0;
};

struct JoystickState {
    int32_t x = 0, y = 0;
    uint8_t buttons[kJoystickButtonMax] = {};   // 1 = down
};

// Results of JoystickRead.
inline constexpr int kJoyReadOk = 0;
inline constexpr int kJoyReadLost = 1;     // the window lacks focus: acquire again
inline constexpr int kJoyReadFailed = 2;   // the device is gone or unreadable

// Starts the joystick source once per process (also done by the calls below); false when joysticks
// cannot be used at all.
bool JoystickInit();

// Number of devices attached now, and the id of the device at an index (-1 when none).
int JoystickCount();
JoystickId JoystickIdAt(int index);

struct JoystickDevice;   // opaque

// Opens an attached device and fills its info; null when it cannot be opened.
JoystickDevice* JoystickOpen(JoystickId id, JoystickInfo* info);
void JoystickClose(JoystickDevice* device);

// Foreground acquisition: true when the device can be read now (the window has focus).
bool JoystickAcquire(JoystickDevice* device);

// Reads axes and buttons of an open device.
int JoystickRead(JoystickDevice* device, JoystickState& state);

}  // namespace platform
