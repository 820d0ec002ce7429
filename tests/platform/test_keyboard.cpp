#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/keyboard.h"
#include "platform/test_support.h"

using namespace platform;

TEST(KeyboardScanTable, GameKeysMapExactly) {
    const struct {
        SDL_Scancode sdl;
        int code;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},   {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_RSHIFT, 54},  {SDL_SCANCODE_SPACE, 57},  {SDL_SCANCODE_KP_8, 72},
        {SDL_SCANCODE_KP_4, 75},    {SDL_SCANCODE_KP_6, 77},   {SDL_SCANCODE_KP_2, 80},
        {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_UP, 200},  {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},  {SDL_SCANCODE_DOWN, 208},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyboardCodeFromScancode(c.sdl), c.code) << SDL_GetScancodeName(c.sdl);
    }
}

TEST(KeyboardScanTable, CoversMainCursorAndKeypadBlocksWithoutClashes) {
    std::set<int> seen;
    int mapped = 0;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        const int code = KeyboardCodeFromScancode(sc);
        if (code == 0) continue;
        ++mapped;
        EXPECT_TRUE(seen.insert(code).second) << "code " << code << " given twice";
    }
    // Letters, digits, F1-F12, the cursor block and the keypad all have a code.
    for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_KP_PERIOD; ++sc) {
        if (sc == SDL_SCANCODE_NONUSHASH) continue;   // reported as backslash by the keyboards that have it
        EXPECT_NE(KeyboardCodeFromScancode(sc), 0) << SDL_GetScancodeName(SDL_Scancode(sc));
    }
    for (int sc : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_RCTRL, SDL_SCANCODE_RALT}) {
        EXPECT_NE(KeyboardCodeFromScancode(sc), 0);
    }
    EXPECT_GT(mapped, 100);
    EXPECT_EQ(KeyboardCodeFromScancode(-1), 0);
    EXPECT_EQ(KeyboardCodeFromScancode(SDL_NUM_SCANCODES), 0);
}

TEST(FakeKeyboard, FocusAndAvailabilityDecideWhatIsRead) {
    ASSERT_TRUE(InputIsHeadless());
    fake_keyboard::Reset();
    uint8_t state[kKeyStateSize];
    fake_keyboard::SetKey(28, true);
    EXPECT_EQ(ReadKeyboardState(state), kKeyReadOk);
    EXPECT_EQ(state[28], kKeyStateDown);
    EXPECT_EQ(state[1], 0);

    fake_keyboard::SetFocus(false);
    EXPECT_FALSE(InputHasFocus());
    EXPECT_EQ(ReadKeyboardState(state), kKeyReadLost);
    for (int i = 0; i < kKeyStateSize; ++i) ASSERT_EQ(state[i], 0) << i;

    fake_keyboard::SetFocus(true);
    fake_keyboard::SetAvailable(false);
    EXPECT_FALSE(KeyboardAvailable());
    EXPECT_EQ(ReadKeyboardState(state), kKeyReadFailed);
    EXPECT_EQ(state[28], 0);
    fake_keyboard::Reset();
}
