#pragma once
#include <cstdint>

// Keyboard part of the platform layer: a 256-byte key state in keyboard scan-code numbering
// (Esc 1, Enter 28, space 57, keypad 8 72, keypad Enter 156, up arrow 200, ...), 0x80 = down.
// The real source copies SDL's keyboard state through a fixed scancode table; the headless source
// is a fake that tests fill (platform/test_support.h). Each read moves a key on by at most one of
// the changes since the read before (platform/sampled_button.h): a key pressed and released
// between two reads (a quick tap) reads down once, then up.

namespace platform {

inline constexpr int kKeyStateSize = 256;
inline constexpr uint8_t kKeyStateDown = 0x80;

// Results of ReadKeyboardState.
inline constexpr int kKeyReadOk = 0;
inline constexpr int kKeyReadLost = 1;     // the window lacks keyboard focus: every key reads up
inline constexpr int kKeyReadFailed = 2;   // no keyboard source

// True when the input sources are the headless fakes (the window part's headless backend).
bool InputIsHeadless();

// Keyboard scan code of an SDL scancode; 0 when the key has none.
uint8_t KeyboardCodeFromScancode(int sdlScancode);

// True when the keyboard source can be opened.
bool KeyboardAvailable();

// True while the application window has keyboard focus (input is "in the foreground").
bool InputHasFocus();

// Fills `state` with the current key state (0x80 down, 0 up). While the window lacks focus, or
// without a source, the state is all up and the result says why.
int ReadKeyboardState(uint8_t state[kKeyStateSize]);

namespace detail {
// A key press (not an auto-repeat) or release that the events part received.
void NoteKeyEvent(int sdlScancode, bool down);
}  // namespace detail

}  // namespace platform
