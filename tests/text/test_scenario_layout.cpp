// The message-window layout file, line by line.
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "test_scenario_util.h"

namespace {

// One row of the table. The name becomes the test's suffix, so it must be unique and made of
// letters, digits or underscores. The text is a whole layout file, and expected is what reading it
// must answer.
struct LayoutCase {
    const char* name;
    std::string text;
    int expected;
    // May be null when the result alone matters. Otherwise it runs after the read, on the same
    // rig.
    std::function<void(ScenarioRig&)> check;
};

// Short, so that CTest lists the case by it.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "expects " << c.expected; }

class LayoutTable : public testing::TestWithParam<LayoutCase> {};

// Each row gets its own rig, so no setting carries over from one row to the next.
TEST_P(LayoutTable, Reads) {
    const LayoutCase& c = GetParam();
    ScenarioRig rig;
    // A wrong result does not end the test, so the row's check still reports which settings did
    // arrive.
    EXPECT_EQ(rig.Layout(c.text), c.expected);
    if (c.check) c.check(rig);
}

// "CScenarioDraw::SetConfigFileで<name>の<n>行目でエラー" ends with the line number's text.
std::string LineOf(const std::string& error) {
    // The bytes are Shift JIS, the encoding of the player's error text, and not that of this
    // source file.
    const std::string tail = "\x8D\x73\x96\xDA\x82\xC5\x83\x47\x83\x89\x81\x5B";
    // The last match is taken, since a file name earlier in the text could hold the same words.
    // The "?" equals no line number, so an error without this ending fails the comparison.
    const size_t end = error.rfind(tail);
    if (end == std::string::npos) return "?";
    size_t start = end;
    while (start > 0 && error[start - 1] >= '0' && error[start - 1] <= '9') --start;
    return error.substr(start, end - start);
}

// Builds a check for the message position. The numbers are captured by value because the check
// runs long after this call has returned.
std::function<void(ScenarioRig&)> Origin(int x, int y) {
    return [x, y](ScenarioRig& r) {
        int mx = 0, my = 0;
        r.player.GetMessagePos(&mx, &my);
        EXPECT_EQ(mx, x);
        EXPECT_EQ(my, y);
    };
}

// Only the pointer is kept, so n must be a string literal or outlive the table.
std::function<void(ScenarioRig&)> ErrorLine(const char* n) {
    return [n](ScenarioRig& r) { EXPECT_EQ(LineOf(r.player.GetLastError()), n); };
}

// 0 means the whole text was read, -1 a key with bad or missing values, and 2 a line that is too
// long. Lines are counted from 1, comments and empty ones included. "#mes_xy 1 2 " has 12
// characters, so 242 more make the longest line accepted, 254, and 243 more make 255. A fault ends
// the read but undoes nothing that came before it.
const LayoutCase kLayoutCases[] = {
    {"XYOneNumber", "#mes_xy 10\r\n", -1, ErrorLine("1")},
    {"XYComma", "#mes_xy 10,20\r\n", 0, Origin(10, 20)},
    {"XYCapitals", "#MES_XY 10 20\r\n", 0, Origin(10, 20)},
    {"XYNegative", "#mes_xy -4 +7\r\n", 0, Origin(-4, 7)},
    {"CommentsAndEmptyLinesCount", "// window\r\n\r\n#mes_xy 1\r\n", -1, ErrorLine("3")},
    {"LinesBeforeTheFaultTakeEffect", "#mes_xy 5 6\r\n#mes_width x\r\n", -1, Origin(5, 6)},
    {"UnknownAndIndentedLinesIgnored", "#mes_colour 1\r\n #mes_xy 1\r\n#mes_xy 3 4\r\n", 0, Origin(3, 4)},
    {"Line254IsRead", "#mes_xy 1 2 " + std::string(242, 'x') + "\r\n", 0, Origin(1, 2)},
    {"Line255IsTooLong", "#mes_xy 1 2\r\n#mes_xy 1 2 " + std::string(243, 'x') + "\r\n", 2, ErrorLine("2")},
    {"NoFinalCrLf", "#mes_xy 7 8", 0, nullptr},
    {"TextSettings", "#mes_width 400\r\n#mes_fontsize 20\r\n#mes_space 6\r\n#mes_Height 9\r\n", 0,
     [](ScenarioRig& r) {
         EXPECT_EQ(r.player.GetContext()->width, 400);
         EXPECT_EQ(r.player.GetContext()->size, 20);
         EXPECT_EQ(r.player.GetContext()->letter_gap, 6);
         // The height line sets this gap alone. Were it part of the pitch below, that would be at
         // least 29.
         EXPECT_EQ(r.player.GetContext()->line_gap, 9);
         EXPECT_EQ(r.player.GetContext()->line_pitch, 22);  // the pitch comes from the size line
     }},
    {"BacklogColourNeedsQuotes", "#backlog_color #FF0000\r\n", -1, ErrorLine("1")},
    {"BacklogColour", "#backlog_color \"#FF8000\"\r\n", 0,
     [](ScenarioRig& r) { EXPECT_EQ(r.text->backlog_color, 0x0080FFu); }},
    {"NextCursor30", "#mes_next 500 420 30\r\n", 0,
     [](ScenarioRig& r) {
         EXPECT_TRUE(r.player.IsNextCursorDefined());
         // The layout gives the full blink period, and the counter runs over half of it: 30 / 2 =
         // 15.
         EXPECT_EQ(r.player.GetBlinkCounter().end, 15);
     }},
    {"NextCursorNeedsBlink", "#mes_next 500 420\r\n", -1,
     [](ScenarioRig& r) { EXPECT_FALSE(r.player.IsNextCursorDefined()); }},
    {"NamePlateAndFace", "#NamePlate 30 280\r\n#FaceMark 10 360\r\n", 0,
     [](ScenarioRig& r) {
         int x = 0, y = 0;
         r.player.GetNamePlatePos(&x, &y);
         // Folds both coordinates into one comparison, 30 * 1000 + 280. This is unambiguous while
         // y stays between 0 and 999.
         EXPECT_EQ(x * 1000 + y, 30280);
         r.player.GetFaceMarkPos(&x, &y);
         EXPECT_EQ(x * 1000 + y, 10360);
         EXPECT_TRUE(r.player.IsFaceMarkEnabled());
     }},
    {"NoFaceMarkLine", "#NamePlate 30 280\r\n", 0, [](ScenarioRig& r) { EXPECT_FALSE(r.player.IsFaceMarkEnabled()); }},
    {"ButtonsHiddenUntilTyped", "#mes_buttonB 500 440 1\r\n", 0,
     [](ScenarioRig& r) {
         // The type is kept by the button's listener and not by the button, hence the cast. It
         // relies on layout buttons having this listener class.
         auto type = [](const smart_ptr<CGUIButton>& b) {
             return dynamic_cast<CGUINormalButtonListener*>(b->GetListener().Get())->GetType();
         };
         // No line names this button, so it exists with type 0. The back button has type 1 from
         // its line.
         EXPECT_EQ(type(r.player.GetButtonX()), 0);
         EXPECT_EQ(type(r.player.GetButtonBack()), 1);
         int x = 0, y = 0;
         r.player.GetButtonBack()->GetXY(&x, &y);
         EXPECT_EQ(x * 1000 + y, 500440);
     }},
    {"ButtonNeedsType", "#mes_buttonP 500 440\r\n", -1, nullptr},
    {"Parts", "#mes_parts 0 300 \"kelo/no_such.bmp\"\r\n#mes_parts 5 6 other.bmp\r\n", 0,
     [](ScenarioRig& r) {
         // Must stop the test here on a wrong count, as the next lines index both parts.
         ASSERT_EQ(r.player.GetMessageParts().size(), 2u);
         EXPECT_EQ(r.player.GetMessageParts()[1].x, 5);
         // A picture that cannot be loaded is no layout error: the part stays in the list with an
         // empty plane. Names are read with or without quotes.
         EXPECT_FALSE(r.player.GetMessageParts()[0].plane->IsLoaded());
     }},
    {"PartsNeedAName", "#mes_parts 0 300\r\n", -1, nullptr},
    {"ProhibitString", "#ProhibitString \"\x81\x42\x81\x41\"\r\n", 0,
     [](ScenarioRig& r) { EXPECT_EQ(r.text->prohibit, "\x81\x42\x81\x41"); }},
};

INSTANTIATE_TEST_SUITE_P(Scenario, LayoutTable, testing::ValuesIn(kLayoutCases),
                         [](const testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

TEST(ScenarioLayout, AnUnreadableFileKeepsTheOldButtons) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Layout("#mes_buttonX 600 10 1\r\n#mes_parts 0 0 a.bmp\r\n"), 0);
    // Kept only to compare identity, and never followed.
    CGUIButton* x = rig.player.GetButtonX().Get();
    // A file that cannot be opened answers 1, apart from the -1 of a bad line, and is noticed
    // before anything is reset.
    EXPECT_EQ(rig.player.SetConfigFile("kelo/cfg/no_such_layout.txt"), 1);
    EXPECT_EQ(rig.player.GetButtonX().Get(), x);
    EXPECT_EQ(rig.player.GetMessageParts().size(), 1u);
    // A second read starts the parts, buttons and cursor afresh.
    ASSERT_EQ(rig.Layout("#mes_xy 0 0\r\n"), 0);
    EXPECT_NE(rig.player.GetButtonX().Get(), x);
    EXPECT_TRUE(rig.player.GetMessageParts().empty());
}

TEST(ScenarioLayout, DefineKeysFillThePictureSets) {
    ScenarioRig rig;
    smart_ptr<CPlaneLoaderBasePre> bg(new CPlaneLoader);
    // The test holds on to the same set, so it can count what the layout key puts into it.
    rig.player.SetBGLoader(bg);
    const std::string list = rig.Memory("// backgrounds\r\nkelo/a.bmp\r\nkelo/b.bmp\r\n");
    EXPECT_EQ(rig.Layout("#BG_DEFINE \"" + list + "\"\r\n"), 0);
    // The comment line in the list is not an entry.
    EXPECT_EQ(bg->GetCount(), 2);
    EXPECT_EQ(rig.Layout("#BG_DEFINE\r\n"), -1);
}

// A 24-bit BMP of w x h grey pixels.
std::string GreyBmp(int w, int h) {
    // Appends the low n bytes of v, lowest first, as BMP headers want them: 54 in four bytes
    // becomes 36 00 00 00 in hex.
    auto put = [](std::string& s, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    };
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and become 16, while
    // 640 pixels take 1920 and need no padding.
    const uint32_t row = uint32_t(w * 3 + 3) & ~3u;
    std::string f = "BM";
    // File size: 14 bytes of file header, 40 of info header, then the rows. For 640 x 480 that is
    // 54 + 921600.
    put(f, 54 + row * uint32_t(h), 4);
    put(f, 0, 4);
    put(f, 54, 4);
    put(f, 40, 4);
    put(f, uint32_t(w), 4);
    put(f, uint32_t(h), 4);
    put(f, 1, 2);
    put(f, 24, 2);
    put(f, 0, 4);
    put(f, row * uint32_t(h), 4);
    put(f, 2835, 4);
    put(f, 2835, 4);
    put(f, 0, 4);
    put(f, 0, 4);
    return f + std::string(size_t(row) * size_t(h), '\x80');
}

// Every part keeps a picture: a file of many "#mes_parts" lines naming a full-screen picture is
// refused at the first part past the limit, so it holds 64 pictures of 1.2 MB, not 1,000.
TEST(ScenarioLayout, PartsPastTheLimitAreTheLinesError) {
    std::random_device rd;
    // A random name keeps test processes running side by side out of each other's directory.
    const std::string root =
        std::string(NUPIRA_BINARY_DIR) + "/layout_test_" + std::to_string(rd()) + std::to_string(rd()) + "/";
    std::filesystem::create_directories(root);
    // The temporary stream closes at the end of this statement, so the picture is complete on disk
    // before a layout names it.
    std::ofstream(root + "window.bmp", std::ios::binary) << GreyBmp(640, 480);
    // The startup directory is shared by the whole process, so it is put back at the end for the
    // tests that follow.
    const std::string saved = CFile::GetStartupDirectory();
    CFile::SetStartupDirectory(root);
    {
        // The rig lives in an inner block so that it is gone before its directory is removed.
        ScenarioRig rig;
        std::string layout;
        for (int i = 0; i < 1000; ++i) layout += "#mes_parts 0 0 window.bmp\r\n";
        EXPECT_EQ(rig.Layout(layout), -1);
        const auto& parts = rig.player.GetMessageParts();
        ASSERT_EQ(parts.size(), CScenarioDraw::kMaxMessageParts);
        EXPECT_TRUE(parts.back().plane->IsLoaded());
        // With one part to a line, the first refused line is the limit plus one.
        EXPECT_EQ(LineOf(rig.player.GetLastError()), std::to_string(CScenarioDraw::kMaxMessageParts + 1));
    }
    CFile::SetStartupDirectory(saved);
    // With an error code, a failed clean-up does not throw and fail the test.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

TEST(ScenarioLayout, XButtonHidesTheWindowAndPrevSwitchesSkip) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Layout("#mes_buttonX 600 10 1\r\n#mes_buttonP 560 10 1\r\n"), 0);
    rig.player.SetTextSpeed(100);
    ASSERT_EQ(rig.Open("one<HR>two<HR>three<HR>"), 0);
    const int page = rig.PageOffset();
    // A click takes three frames: over the button, left button down, and up again. The point is 5
    // pixels inside the button's corner at 600,10.
    rig.Frame(605, 15, 0);
    rig.Frame(605, 15, 2);
    rig.Frame(605, 15, 0);
    EXPECT_FALSE(rig.player.IsWindowShown());
    EXPECT_EQ(rig.PageOffset(), page);  // the button's click is not a page advance
    // Shown again by hand, so that the second button is tried on a visible window.
    rig.player.SetWindowShown(true);
    rig.Frame(565, 15, 0);
    rig.Frame(565, 15, 2);
    rig.Frame(565, 15, 0);
    EXPECT_TRUE(rig.player.IsSkip());
}

}  // namespace
