/*
 * Finds, opens and polls joysticks through one set of functions with two backends: SDL, or an
 * in-memory list of fake devices when input is headless. Devices are named by id, since indexes
 * shift as devices come and go; a caller turns an index into an id, opens it, and reads through
 * the handle until closing it. Reading and acquiring depend on input focus in both backends. The
 * fake_joystick functions edit the list that the headless paths read.
 */
#include "platform/joystick.h"

#include <SDL.h>

#include <vector>

#include "platform/keyboard.h"
#include "platform/test_support.h"

namespace platform {

struct JoystickDevice {
    JoystickId id = -1;
    // Stays null for a fake device, which is found again through `id` on each read.
    SDL_Joystick* joy = nullptr;
};

namespace {

struct FakeDevice {
    JoystickId id;
    JoystickInfo info;
    JoystickState state;
    bool openFails = false;
};

struct FakeJoysticks {
    bool available = true;
    JoystickId nextId = 0;
    std::vector<FakeDevice> devices;
};

FakeJoysticks& Fake() {
    static FakeJoysticks fake;
    return fake;
}

// The pointer goes into the vector, so it must not be kept across Attach, Detach or Reset.
FakeDevice* FindFake(JoystickId id) {
    for (FakeDevice& d : Fake().devices) {
        if (d.id == id) return &d;
    }
    return nullptr;
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

bool JoystickInit() {
    if (InputIsHeadless()) return Fake().available;
    // Runs once and keeps its result, so a failed start is not retried. The hint is set before the
    // subsystem starts; "0" turns off joystick events while the program is in the background.
    static const bool ok = [] {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
        return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    }();
    return ok;
}

int JoystickCount() {
    if (!JoystickInit()) return 0;
    if (InputIsHeadless()) return int(Fake().devices.size());
    const int n = SDL_NumJoysticks();
    return n < 0 ? 0 : n;
}

JoystickId JoystickIdAt(int index) {
    if (index < 0 || index >= JoystickCount()) return -1;
    if (InputIsHeadless()) return Fake().devices[index].id;
    return SDL_JoystickGetDeviceInstanceID(index);
}

JoystickDevice* JoystickOpen(JoystickId id, JoystickInfo* info) {
    if (id < 0) return nullptr;
    JoystickInfo got;
    auto* device = new JoystickDevice;
    device->id = id;
    if (InputIsHeadless()) {
        const FakeDevice* d = FindFake(id);
        if (d == nullptr || d->openFails || !Fake().available) {
            delete device;
            return nullptr;
        }
        got = d->info;
    } else {
        // SDL opens by index, so the id is searched for among the current devices. If SDL could
        // not start, the count is 0 and the open fails.
        const int n = JoystickCount();
        for (int i = 0; i < n && device->joy == nullptr; ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) device->joy = SDL_JoystickOpen(i);
        }
        if (device->joy == nullptr) {
            delete device;
            return nullptr;
        }
        got.buttons = SDL_JoystickNumButtons(device->joy);
        if (got.buttons < 0) got.buttons = 0;
    }
    if (got.buttons > kJoystickButtonMax) got.buttons = kJoystickButtonMax;
    if (info != nullptr) *info = got;
    return device;
}

void JoystickClose(JoystickDevice* device) {
    if (device == nullptr) return;
    if (device->joy != nullptr) SDL_JoystickClose(device->joy);
    delete device;
}

bool JoystickAcquire(JoystickDevice* device) {
    if (device == nullptr) return false;
    return InputHasFocus();
}

int JoystickRead(JoystickDevice* device, JoystickState& state) {
    // Cleared first, so a failed or lost read leaves no stale axes or buttons behind.
    state = JoystickState{};
    if (device == nullptr) return kJoyReadFailed;
    if (InputIsHeadless()) {
        const FakeDevice* d = FindFake(device->id);
        if (d == nullptr) return kJoyReadFailed;
        if (!InputHasFocus()) return kJoyReadLost;
        state = d->state;
        state.x = Clamp(state.x, d->info.xMin, d->info.xMax);
        state.y = Clamp(state.y, d->info.yMin, d->info.yMax);
        return kJoyReadOk;
    }
    // Tested before focus, so an unplugged device reports failed, not lost, even in the
    // background.
    if (!SDL_JoystickGetAttached(device->joy)) return kJoyReadFailed;
    if (!InputHasFocus()) return kJoyReadLost;
    if (SDL_JoystickNumAxes(device->joy) > 0) state.x = SDL_JoystickGetAxis(device->joy, 0);
    if (SDL_JoystickNumAxes(device->joy) > 1) state.y = SDL_JoystickGetAxis(device->joy, 1);
    int buttons = SDL_JoystickNumButtons(device->joy);
    if (buttons > kJoystickButtonMax) buttons = kJoystickButtonMax;
    for (int i = 0; i < buttons; ++i) state.buttons[i] = SDL_JoystickGetButton(device->joy, i) ? 1 : 0;
    return kJoyReadOk;
}

namespace fake_joystick {

void Reset() { Fake() = FakeJoysticks{}; }

void SetAvailable(bool available) { Fake().available = available; }

JoystickId Attach(const JoystickInfo& info) {
    FakeDevice d{Fake().nextId++, info, {}, false};
    // Sticks start centred: a range of 0 to 65535 gives 32767. The sum is made in 64 bits because
    // two large int32_t limits could overflow.
    d.state.x = int32_t((int64_t(info.xMin) + info.xMax) / 2);
    d.state.y = int32_t((int64_t(info.yMin) + info.yMax) / 2);
    Fake().devices.push_back(d);
    return d.id;
}

void Detach(JoystickId id) {
    auto& v = Fake().devices;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->id == id) {
            v.erase(it);
            // erase invalidates the iterator, so the loop must not go on.
            return;
        }
    }
}

void SetAxes(JoystickId id, int32_t x, int32_t y) {
    if (FakeDevice* d = FindFake(id)) {
        // Stored as given; JoystickRead clamps the values to the device's range.
        d->state.x = x;
        d->state.y = y;
    }
}

void SetButton(JoystickId id, int button, bool down) {
    FakeDevice* d = FindFake(id);
    if (d == nullptr || button < 0 || button >= kJoystickButtonMax) return;
    d->state.buttons[button] = down ? 1 : 0;
}

void SetOpenFails(JoystickId id, bool fails) {
    if (FakeDevice* d = FindFake(id)) d->openFails = fails;
}

}  // namespace fake_joystick

}  // namespace platform
