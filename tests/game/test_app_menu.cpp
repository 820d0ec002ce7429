// The application object's own services without a running loop: the interface list names, the
// cursor pictures, the system words it applies, and the window menu with its display fall-back.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "game/app.h"
#include "game/my_menu.h"
#include "graphics/dib_draw.h"
#include "platform/charset.h"
#include "platform/picture.h"
#include "platform/test_support.h"
#include "tests/game/flag_files.h"

namespace {

// A display that offers full screen only at the listed depths.
class FakeDisplay : public CDisplayDevice {
public:
    // Empty by default, which refuses all depths.
    std::set<int> offered;
    // Holds refused requests too, in call order, so a test can read the whole chain from it.
    std::vector<int> asked;
    int SetFullScreenMode(int w, int h, int bpp) override {
        asked.push_back(bpp);
        // Nonzero tells the caller that the mode was refused. An offered depth goes on to the base
        // class, whose answer is returned.
        if (!offered.count(bpp)) return 1;
        return CDisplayDevice::SetFullScreenMode(w, h, bpp);
    }
    // Returns at once, so waits requested through the display cost the tests no time.
    void Sleep(uint32_t) override {}
};

// The display device, the full-screen state and the depth cache are global, so both SetUp and
// TearDown put them back to a known start. The application itself is not made here but on the
// first call of App().
class AppObject : public FlagTree {
protected:
    void SetUp() override {
        FlagTree::SetUp();
        std::filesystem::create_directories(root_ + "kelo/data");
        SetDisplayDevice(&display_);
        SetFullScreen(false);
        ResetScreenBppCache();
    }
    void TearDown() override {
        // The application is deleted while the fake display is still installed. The display is
        // taken out next, because it is a member of this fixture and must not stay installed after
        // it.
        delete app_;
        app_ = nullptr;
        SetDisplayDevice(nullptr);
        SetFullScreen(false);
        ResetScreenBppCache();
        FlagTree::TearDown();
    }
    // Makes the application on first use and returns the same one for the rest of the test. A test
    // can therefore write its files and set the offered depths before the application exists.
    CApp& App() {
        if (!app_) {
            app_ = new CApp;
            app_->GetScreen().SetDisplay(false);
        }
        return *app_;
    }
    // Writes a one-colour picture and makes its folder if needed. ASSERT_EQ leaves only this
    // helper on failure; the calling test goes on.
    void PutPicture(const std::string& rel, int w, int h, uint32_t colour) {
        std::filesystem::create_directories(std::filesystem::path(root_ + rel).parent_path());
        std::vector<uint32_t> px(size_t(w) * h, colour);
        ASSERT_EQ(platform::SaveBmp24((root_ + rel).c_str(), px.data(), w, h), 0);
    }
    FakeDisplay display_;
    CApp* app_ = nullptr;
};

TEST(ConfigPath, NamesAllThirtyNineSets) {
    const char* const names[39] = {"bg",     "cgkaiwa", "cgkansho", "chara",    "common",  "data",  "gsidou",
                                   "hai",    "hai_button", "jyun",  "kaisou",   "kakunin", "kansen", "kazu",
                                   "kekka",  "kojin",   "koumoku",  "menu",     "music",   "name",  "nittei",
                                   "rsettei", "rule",   "save",     "sentaku",  "sepia",   "serifu", "settei",
                                   "siji",   "sinrai",  "staff",    "status",   "taikai",  "taikyoku", "telop",
                                   "title",  "syaku",   "status_yaku", "replay"};
    for (int i = 0; i < 39; ++i)
        EXPECT_EQ(CApp::GetConfigPath(i), std::string("kelo/interface/cfg/") + names[i] + ".txt") << i;
    EXPECT_EQ(CApp::GetConfigPath(33), "kelo/interface/cfg/taikyoku.txt");
    // The valid indices are 0 to 38; the neighbours on both sides give an empty path, not a file
    // name with an empty stem.
    EXPECT_EQ(CApp::GetConfigPath(-1), "");
    EXPECT_EQ(CApp::GetConfigPath(39), "");
}

// Kind 1 is the pointing hand, every other kind the common cursor (both keyed on green).
TEST_F(AppObject, CursorKindOneIsTheHandAndEveryOtherTheCommonCursor) {
    PutPicture("kelo/interface/SENTAKU/pea.bmp", 24, 24, 0xFF0000);
    PutPicture("kelo/interface/common/ic.bmp", 16, 20, 0x0000FF);
    struct Case {
        int kind;
        uint32_t colour;
    };
    for (const Case c : {Case{1, 0xFF0000}, Case{0, 0x0000FF}, Case{2, 0x0000FF}, Case{-1, 0x0000FF}}) {
        EXPECT_EQ(App().SetCursorImage(c.kind), 0);
        EXPECT_TRUE(App().GetMouseLayer()->IsActive());
        // The layer draws its picture at the pointer: measure what it drew.
        CDIB32 target;
        ASSERT_EQ(target.CreateSurface(64, 64), 0);
        // This colour matches neither picture, so a layer that draws nothing fails the pixel
        // check.
        target.GetSurface()->Clear(0x123456);
        // With the pointer pinned to the origin, pixel (3, 3) lies inside both the 24 by 24 hand
        // and the 16 by 20 cursor. The source is static and is removed right after the draw.
        CMouseLayer::SetCursorSource([](int& x, int& y) { x = 0; y = 0; });
        App().GetMouseLayer()->OnDraw(&target);
        CMouseLayer::SetCursorSource(nullptr);
        EXPECT_EQ(target.GetSurface()->GetPixel(3, 3) & 0xFFFFFF, c.colour) << c.kind;
    }
}

TEST_F(AppObject, SetDisplayKindTakesOnlyTheFourDepths) {
    struct Case {
        int bits;
        int kind;
    };
    // The kind is stored in system word 1 as well, so the two are checked together.
    for (const Case c : {Case{0, 0}, Case{16, 1}, Case{24, 2}, Case{32, 3}}) {
        App().SetDisplayKind(c.bits);
        EXPECT_EQ(App().GetDisplayKind(), c.kind);
        EXPECT_EQ(App().GetSystemFlag()->GetWord(1), c.kind);
    }
    // A depth of 8 is ignored, so kind and word keep the 3 left by the last case, 32 bits.
    App().SetDisplayKind(8);
    EXPECT_EQ(App().GetDisplayKind(), 3);
    EXPECT_EQ(App().GetSystemFlag()->GetWord(1), 3);
}

// Requested bits and the modes a display offers -> bits obtained, system word 1, checked item.
struct FallBackCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int requested;
    std::set<int> offered;
    // 0 stands for the window.
    int obtained;
    // 0 is the window; 1, 2 and 3 are full screen at 16, 24 and 32 bits. The display kind uses the
    // same numbers.
    int word1;
    int checked;
};

// Short, so that CTest lists the case by it.
void PrintTo(const FallBackCase& c, std::ostream* os) { *os << "mode " << c.requested; }

class DisplayFallBack : public AppObject, public ::testing::WithParamInterface<FallBackCase> {};

TEST_P(DisplayFallBack, EndsAtTheFirstModeOfTheChain) {
    const FallBackCase& c = GetParam();
    display_.offered = c.offered;
    CApp& app = App();
    app.GetMenu()->SelectDisplayMode(c.requested);
    // The screen's depth counts only in full screen; in the window 0 is compared instead.
    EXPECT_EQ(app.GetScreen().IsFullScreen() ? app.GetScreen().GetBpp() : 0, c.obtained);
    EXPECT_EQ(app.GetSystemFlag()->GetWord(1), c.word1);
    EXPECT_EQ(app.GetDisplayKind(), c.word1);
    // Checks all four items, so a mark left on the previous mode fails as surely as a missing one.
    for (int id : {IDM_WINDOW, IDM_FULL16, IDM_FULL24, IDM_FULL32})
        EXPECT_EQ(app.GetMenu()->GetMenu().IsChecked(id), id == c.checked) << id;
    EXPECT_EQ(IsFullScreen(), c.obtained != 0);
}

// The chain climbs from the requested depth and never turns back. A request for 16 with 24 and 32
// offered is refused once and ends at 24, without trying 32. A request for 24 with only 16 offered
// tries 24 and 32, then falls to the window. A request for 8 is handled like one for 16.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayFallBack,
    ::testing::Values(FallBackCase{"b24_offers32", 24, {32}, 32, 3, IDM_FULL32},
                      FallBackCase{"b32_offers_none", 32, {}, 0, 0, IDM_WINDOW},
                      FallBackCase{"b16_offers24and32", 16, {24, 32}, 24, 2, IDM_FULL24},
                      FallBackCase{"b16_offers16", 16, {16}, 16, 1, IDM_FULL16},
                      FallBackCase{"b0_offers_all", 0, {16, 24, 32}, 0, 0, IDM_WINDOW},
                      FallBackCase{"b8_tries16_first", 8, {24}, 24, 2, IDM_FULL24},
                      FallBackCase{"b24_offers16_only", 24, {16}, 0, 0, IDM_WINDOW}),
    [](const ::testing::TestParamInfo<FallBackCase>& i) { return std::string(i.param.name); });

// No depth is offered here, so each request is refused and the chain runs to its end. 0 asks for
// nothing, and the unknown 99 takes the chain of 16.
TEST_F(AppObject, FallBackChainsAskTheDepthsInOrder) {
    struct Case {
        int requested;
        std::vector<int> asked;
    };
    for (const Case& c : {Case{0, {}}, Case{24, {24, 32}}, Case{32, {32}}, Case{16, {16, 24, 32}},
                          Case{99, {16, 24, 32}}}) {
        // The application and the display serve all cases, so the record of the previous one has
        // to go.
        display_.asked.clear();
        App().GetMenu()->SelectDisplayMode(c.requested);
        EXPECT_EQ(display_.asked, c.asked) << c.requested;
    }
}

// The commands of the window menu as the accelerators send them; every answer is 0.
TEST_F(AppObject, MenuCommandsActAndPassEveryMessageOn) {
    display_.offered = {32};
    CApp& app = App();
    CMyMenu* menu = app.GetMenu();
    std::vector<std::string> boxes;
    // Takes the place of the fixture's hook, so these boxes land in the local list and not in
    // boxes_.
    platform::SetMessageBoxHook([&](const std::string& caption, const std::string& text) {
        boxes.push_back(caption + "|" + text);
    });
    EXPECT_EQ(menu->WndProc(nullptr, platform::kMsgCommand, IDM_FULL32, 0), 0);
    EXPECT_TRUE(app.GetScreen().IsFullScreen());
    EXPECT_TRUE(menu->GetMenu().IsChecked(IDM_FULL32));
    // Only the low 16 bits name the command.
    EXPECT_EQ(menu->WndProc(nullptr, platform::kMsgCommand, 0x10000 | IDM_WINDOW, 0), 0);
    EXPECT_FALSE(app.GetScreen().IsFullScreen());
    EXPECT_TRUE(menu->GetMenu().IsChecked(IDM_WINDOW));
    EXPECT_FALSE(app.IsQuitRequested());
    EXPECT_EQ(menu->WndProc(nullptr, platform::kMsgCommand, IDM_QUIT, 0), 0);
    EXPECT_TRUE(app.IsQuitRequested());
    EXPECT_EQ(menu->WndProc(nullptr, platform::kMsgCommand, IDM_VERSION, 0), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(platform::Utf8ToSjis("Ｖｅｒｓｉｏｎ ２．０．１")), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // caption is exactly the text before the bar. Both sides are Shift-JIS bytes.
    EXPECT_EQ(boxes[0].rfind(platform::Utf8ToSjis("バージョン") + "|", 0), 0u);
    // Other ids and other messages change nothing.
    const int redraws = menu->GetMenu().GetRedrawCount();
    EXPECT_EQ(menu->WndProc(nullptr, platform::kMsgCommand, 40005, 0), 0);
    // IDM_FULL32 would switch the display if it came as a command; under other messages the same
    // number must do nothing.
    EXPECT_EQ(menu->WndProc(nullptr, platform::kMsgClose, IDM_FULL32, 0), 0);
    EXPECT_EQ(menu->WndProc(nullptr, platform::kMsgKeyDown, IDM_FULL32, 0), 0);
    EXPECT_FALSE(app.GetScreen().IsFullScreen());
    EXPECT_EQ(menu->GetMenu().GetRedrawCount(), redraws);
    // The hook refers to the local list, so it is removed before that list goes out of scope.
    platform::SetMessageBoxHook(nullptr);
}

TEST_F(AppObject, DisplayItemsGreyAndRedrawOnlyInTheWindow) {
    display_.offered = {32};
    CApp& app = App();
    CWindowMenu& menu = app.GetMenu()->GetMenu();
    // In the window, greying and enabling redraw the menu once each, which takes the count to 1
    // and then 2.
    app.DisableDisplayMenu();
    EXPECT_EQ(menu.GetRedrawCount(), 1);
    for (int id : {IDM_WINDOW, IDM_FULL16, IDM_FULL24, IDM_FULL32}) EXPECT_FALSE(menu.IsEnabled(id));
    EXPECT_TRUE(menu.IsEnabled(IDM_QUIT));
    EXPECT_TRUE(menu.IsEnabled(IDM_VERSION));
    app.EnableDisplayMenu();
    EXPECT_EQ(menu.GetRedrawCount(), 2);
    app.GetMenu()->SelectDisplayMode(32);
    ASSERT_TRUE(IsFullScreen());
    // In full screen the items still turn grey, but the redraw count stays at 2.
    app.DisableDisplayMenu();
    EXPECT_FALSE(menu.IsEnabled(IDM_FULL32));
    EXPECT_EQ(menu.GetRedrawCount(), 2);
    // While greyed, the items' shortcuts change nothing; quitting still works.
    EXPECT_EQ(app.GetMenu()->WndProc(nullptr, platform::kMsgCommand, IDM_WINDOW, 0), 0);
    EXPECT_TRUE(IsFullScreen());
    // The same command as before now leaves full screen, so it was the grey state that held it
    // back.
    app.EnableDisplayMenu();
    EXPECT_EQ(app.GetMenu()->WndProc(nullptr, platform::kMsgCommand, IDM_WINDOW, 0), 0);
    EXPECT_FALSE(IsFullScreen());
    app.DisableDisplayMenu();
    EXPECT_EQ(app.GetMenu()->WndProc(nullptr, platform::kMsgCommand, IDM_QUIT, 0), 0);
    EXPECT_TRUE(app.IsQuitRequested());
}

TEST(WindowMenu, HoldsTheItemsOfTheMenuInOrder) {
    CWindowMenu menu;
    std::vector<std::string> texts;
    // The menu keeps its texts in Shift-JIS, and they are converted to match the UTF-8 literals
    // below.
    for (const CWindowMenu::Item& i : menu.GetItems()) texts.push_back(platform::SjisToUtf8(i.text));
    const std::vector<std::string> expected = {"ヌピラ終了", "画面モード", "ウィンドウ", "フルスクリーン",
                                               "ハイカラー (１６bit)", "フルカラー (２４bit)",
                                               "フルカラー (３２bit)", "バージョン"};
    EXPECT_EQ(texts, expected);
    // For ids that name no item the calls answer false.
    EXPECT_FALSE(menu.CheckItem(40005, true));
    EXPECT_FALSE(menu.EnableItem(0, false));
}

// Word 1 from the file picks the display; a value outside 0-3 counts as the window and leaves no
// display change open. Words 2 and 3 switch the loaders.
TEST_F(AppObject, ApplySystemConfigReadsWordsOneToThree) {
    display_.offered = {32};
    CApp& app = App();
    CSystemFlag& words = *app.GetSystemFlag();
    words.SetWord(1, 2);
    app.ApplySystemConfig();
    EXPECT_EQ(app.GetDisplayKind(), 3);  // 24 bits are not offered: 32
    // The mode obtained is written back to the word, so the 2 that was asked for becomes 3.
    EXPECT_EQ(words.GetWord(1), 3);
    words.SetWord(1, 7);
    app.ApplySystemConfig();
    EXPECT_EQ(words.GetWord(1), 0);
    EXPECT_EQ(app.GetDisplayKind(), 0);
    EXPECT_FALSE(app.GetScreen().IsFullScreen());
    // The next change works: nothing was left begun.
    EXPECT_EQ(app.GetScreen().ChangeDisplay(false), 0);

    // Word 1 asks for the window here, which leaves the loaders as the only thing the following
    // steps change.
    words.SetWord(1, 0);
    words.SetWord(2, 0);
    words.SetWord(3, 0);
    app.ApplySystemConfig();
    EXPECT_TRUE(app.GetSystemSELoader()->IsDisabled());
    EXPECT_TRUE(app.GetSELoader()->IsDisabled());
    EXPECT_TRUE(app.GetBGMLoader()->IsDisabled());
    // Word 2 switches both sound effect loaders together; the music loader stays disabled because
    // word 3 is still 0.
    words.SetWord(2, 1);
    app.ApplySystemConfig();
    EXPECT_FALSE(app.GetSystemSELoader()->IsDisabled());
    EXPECT_FALSE(app.GetSELoader()->IsDisabled());
    EXPECT_TRUE(app.GetBGMLoader()->IsDisabled());
    // The loader is enabled by 5 too, so the word is not required to be exactly 1.
    words.SetWord(3, 5);
    app.ApplySystemConfig();
    EXPECT_FALSE(app.GetBGMLoader()->IsDisabled());
}

TEST_F(AppObject, ResetInputSilencesKeysAndTwoMouseSnapshots) {
    CApp& app = App();
    app.ResetInput();
    EXPECT_TRUE(app.GetMouse()->IsGuardTime());
    // The guard outlasts the first snapshot after a reset and ends with the second.
    app.GetMouse()->TakeSnapshot();
    EXPECT_TRUE(app.GetMouse()->IsGuardTime());
    app.GetMouse()->TakeSnapshot();
    EXPECT_FALSE(app.GetMouse()->IsGuardTime());
}

}  // namespace
