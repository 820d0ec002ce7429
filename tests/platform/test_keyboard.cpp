/*
 * Checks the table from SDL scancodes to the keyboard codes the program uses, then the fake
 * keyboard that stands in for the device. The fake feeds ReadKeyboardState, whose result and state
 * array depend on key changes, focus and availability. Its state is global, so each test using it
 * resets it at both ends.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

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
        // Code 0 means unmapped and may repeat, so it stays out of the clash check.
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
    // Values just outside the scancode range on either side must give 0, not read beyond the
    // table.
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
    // A lost read clears the whole array. Otherwise Enter, down in the previous read, would seem
    // held while the focus is away.
    for (int i = 0; i < kKeyStateSize; ++i) ASSERT_EQ(state[i], 0) << i;

    // With focus back, the failure below can come only from the missing device.
    fake_keyboard::SetFocus(true);
    fake_keyboard::SetAvailable(false);
    EXPECT_FALSE(KeyboardAvailable());
    EXPECT_EQ(ReadKeyboardState(state), kKeyReadFailed);
    EXPECT_EQ(state[28], 0);
    fake_keyboard::Reset();
}

// Key changes between two reads: 'D' Enter down, 'U' Enter up, 'L' focus lost, 'F' focus back.
// Per read, Enter as 1 (down) or 0.
struct KeyReadsCase {
    const char* name;
    std::vector<std::string> between;
    std::string reads;
};

// Short, so that CTest lists the case by it.
void PrintTo(const KeyReadsCase& c, std::ostream* os) { *os << c.name; }

class FakeKeyboardReads : public ::testing::TestWithParam<KeyReadsCase> {};

// Changes to one key are handed out one per read, so a tap shorter than the read interval is not
// lost. For "DU" before the first read, the reads give down, up, up: "100".
TEST_P(FakeKeyboardReads, EachReadShowsOneChange) {
    const KeyReadsCase& c = GetParam();
    ASSERT_TRUE(InputIsHeadless());
    fake_keyboard::Reset();
    uint8_t state[kKeyStateSize];
    std::string got;
    for (size_t r = 0; r < c.reads.size(); ++r) {
        for (char e : r < c.between.size() ? c.between[r] : std::string()) {
            if (e == 'D' || e == 'U') fake_keyboard::SetKey(28, e == 'D');
            if (e == 'L' || e == 'F') fake_keyboard::SetFocus(e == 'F');
        }
        ReadKeyboardState(state);
        got += state[28] == kKeyStateDown ? '1' : '0';
        EXPECT_EQ(state[1], 0);
    }
    EXPECT_EQ(got, c.reads);
    fake_keyboard::Reset();
}

// In two_taps the second DU arrives while the first release is still waiting, so the reads work
// off down, up, down, up and then stay up: "10100". In released_and_pressed_again, the release in
// "UD" shows for one read before the key is down again: "1011".
const KeyReadsCase kKeyReads[] = {
    {"held", {"D", "", "U"}, "1100"},
    {"tap", {"DU"}, "100"},
    {"two_taps", {"DU", "DU"}, "10100"},
    {"released_and_pressed_again", {"D", "UD"}, "1011"},
    // A tap while the focus is away is not kept.
    {"tap_without_focus", {"LDU", "F"}, "000"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FakeKeyboardReads, ::testing::ValuesIn(kKeyReads),
                         [](const ::testing::TestParamInfo<KeyReadsCase>& i) { return std::string(i.param.name); });
