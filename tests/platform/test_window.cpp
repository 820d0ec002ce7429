/*
 * Checks the headless window backend and the conversions between Shift-JIS and UTF-8. The window
 * tests need the process to be running headless, where window state, presented frames and message
 * boxes can be read back without a display. Each window test creates its own handle and destroys
 * it at the end, while the present counter, last frame and message box hook are shared by the
 * process. The charset tests use no window and compare raw bytes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/charset.h"
#include "platform/test_support.h"
#include "platform/window.h"

namespace {

using namespace platform;

TEST(HeadlessWindow, KeepsTheStateItWouldGiveTheWindow) {
    ASSERT_TRUE(IsHeadless());
    WindowDesc d;
    d.caption = "\x83\x6B\x83\x73\x83\x89";
    const WindowHandle w = CreateWindow(d);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(IsWindow(w));
    EXPECT_FALSE(IsWindowVisible(w)) << "created hidden";
    EXPECT_EQ(GetWindowCaption(w), d.caption);
    ShowWindow(w, true);
    EXPECT_TRUE(IsWindowVisible(w));
    int cw = 0, ch = 0;
    GetClientSize(w, cw, ch);
    EXPECT_EQ(cw, 640);
    EXPECT_EQ(ch, 480);
    SetWindowFullScreen(w, true, 640, 480);
    EXPECT_TRUE(IsWindowFullScreen(w));
    // The address of cw serves only as a distinct non-null pointer.
    SetWindowUserData(w, &cw);
    EXPECT_EQ(GetWindowUserData(w), &cw);
    DestroyWindow(w);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(GetWindowUserData(w), nullptr) << "a stale handle is harmless";
    // Nothing is expected of this call except that it returns.
    ShowWindow(w, true);
}

TEST(HeadlessWindow, PresentReducesToTheDepth) {
    const WindowHandle w = CreateWindow(WindowDesc());
    // A 2x2 picture with a pitch wider than its rows.
    const int pitch = 4 * 4;
    // The pitch of 16 bytes is four words, so each row is two pixels and two 0xDEAD fillers, which
    // would show up in the frame if the pitch were ignored.
    const uint32_t pic[8] = {0xFF123456u, 0x00FFFFFFu, 0xDEAD, 0xDEAD, 0x00080408u, 0x00F8FCF8u, 0xDEAD, 0xDEAD};
    const struct {
        int bits;
        std::vector<uint32_t> expected;
    } cases[] = {
        {32, {0x123456u, 0xFFFFFFu, 0x080408u, 0xF8FCF8u}},
        {24, {0x123456u, 0xFFFFFFu, 0x080408u, 0xF8FCF8u}},
        {16, {0x103452u, 0xFFFFFFu, 0x080408u, 0xFFFFFFu}},
    };
    // At 16 bits 0x123456 is cut to 5-6-5 as 2, 13, 10 and widened by repeating the high bits,
    // giving 0x10, 0x34, 0x52.
    for (const auto& c : cases) {
        const int before = Headless().presents;
        Present(w, pic, 2, 2, pitch, c.bits);
        EXPECT_EQ(Headless().presents, before + 1);
        EXPECT_EQ(HeadlessLastFrame(), c.expected) << c.bits;
    }
    DestroyWindow(w);
}

TEST(HeadlessWindow, MessageBoxGoesToTheHook) {
    std::string seen;
    SetMessageBoxHook([&](const std::string& c, const std::string& t) { seen = c + "/" + t; });
    ShowMessageBox(nullptr, "\x83\x6B", "x");
    // The hook holds a reference to the local string, so it is removed before the test returns.
    SetMessageBoxHook({});
    EXPECT_EQ(seen, "\x83\x6B/x");
}

TEST(Charset, ShiftJisAndUtf8) {
    EXPECT_EQ(SjisToUtf8("\x83\x6B\x83\x73\x83\x89"), "\xE3\x83\x8C\xE3\x83\x94\xE3\x83\xA9");  // ヌピラ
    EXPECT_EQ(Utf8ToSjis("\xE3\x83\x8C\xE3\x83\x94\xE3\x83\xA9"), "\x83\x6B\x83\x73\x83\x89");
    EXPECT_EQ(SjisToUtf8("\x95\x5C"), "\xE8\xA1\xA8") << "a 0x5C trail byte belongs to its character";
    // The literal is split because a hex escape would otherwise take the b as another digit.
    EXPECT_EQ(SjisToUtf8("a\xFF" "b"), "a?b") << "an unknown byte becomes '?'";
    EXPECT_EQ(SjisToUtf8("ab\x83"), "ab?") << "a truncated character";
    EXPECT_EQ(SjisToUtf8(""), "");
}

TEST(Charset, StrictConversionStopsAtTheFirstCharacterWithoutAForm) {
    std::string out = "x";
    EXPECT_EQ(platform::Utf8ToSjisStrict("\xE3\x83\x8C" "a", out), 0);
    EXPECT_EQ(out, "x\x83\x6B" "a") << "appends";
    out.clear();
    EXPECT_EQ(platform::Utf8ToSjisStrict("a\xF0\x9F\x98\x80", out), 1) << "an emoji has no Shift-JIS form";
    EXPECT_EQ(platform::Utf8ToSjisStrict("a\xE3\x83", out), 1) << "a truncated character";
    // The result 1 is a failure flag, not an offset, as the bad byte here is the first.
    EXPECT_EQ(platform::Utf8ToSjisStrict("\xFF", out), 1) << "not UTF-8";
    // Each of the emoji's four bytes becomes its own '?'.
    EXPECT_EQ(Utf8ToSjis("a\xF0\x9F\x98\x80" "b"), "a????b") << "the lenient form goes on";
}

}  // namespace
