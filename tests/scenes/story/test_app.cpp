// The application run as a whole: start-up unlocks, the quit confirmation on the close box and
// the end of the run.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/scene_ids.h"
#include "game/system_flag.h"
#include "game/tour_flag.h"
#include "platform/signals.h"
#include "platform/test_support.h"
#include "scenes/story/scene_title.h"
#include "tests/scenes/story/app_harness.h"

namespace {

int g_titles_destroyed = 0;

class CountedTitle : public CSceneTitle {
public:
    ~CountedTitle() override { ++g_titles_destroyed; }
};

CBaseScene* MakeCountedTitle(int) { return new CountedTitle; }

class AppRun : public AppTree {};
class AppFrameRun : public AppFrames {};

// System words 200-207 hold N non-zero values: the first N pairs of the unlock list are set in
// "common/data/data.dat" at start-up, whatever the places of the values.
struct UnlockCase {
    const char* name;
    std::vector<int> cleared;        // which of the words 200-207 are non-zero
    std::vector<int> unlocked;       // characters expected unlocked
};

// Short, so that CTest lists the case by it.
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.unlocked.size() << " unlocked"; }

class StartupUnlocks : public AppRun, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(StartupUnlocks, SetsTheFirstPairsByCount) {
    const UnlockCase& c = GetParam();
    std::vector<int32_t> words(CSystemFlag::kWords, 0);
    words[2] = words[3] = words[4] = 1;
    for (int w : c.cleared) words[size_t(w)] = 7;
    PutBytes("kelo/data/system.dat", LeWords(words));
    const int r = RunGame([](CApp& app, int frame) {
        if (frame == 1) app.GetAppWindow()->Close();
    });
    EXPECT_EQ(r, 0);
    if (c.unlocked.empty()) {
        EXPECT_FALSE(Exists("common/data/data.dat"));
        return;
    }
    const std::string bytes = Bytes("common/data/data.dat");
    ASSERT_EQ(bytes.size(), size_t(CTourFlag::kWords) * 4);
    for (int chara = 0; chara < 64; ++chara) {
        const bool expected = std::find(c.unlocked.begin(), c.unlocked.end(), chara) != c.unlocked.end();
        EXPECT_EQ(WordAt(bytes, size_t(chara) * 4), expected ? 1 : 0) << "character " << chara;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartupUnlocks,
    ::testing::Values(UnlockCase{"none", {}, {}},
                      UnlockCase{"three_scattered", {200, 203, 207}, {6, 12, 20, 9, 8, 16}},
                      UnlockCase{"three_at_the_end", {205, 206, 207}, {6, 12, 20, 9, 8, 16}},
                      UnlockCase{"one", {204}, {6, 12}},
                      UnlockCase{"all", {200, 201, 202, 203, 204, 205, 206, 207},
                                 {6, 12, 20, 9, 8, 16, 19, 18, 17, 13, 5, 11, 21, 22, 15, 7}}),
    [](const ::testing::TestParamInfo<UnlockCase>& i) { return std::string(i.param.name); });

// The close box while the title runs: the quit dialog is fast-called over the live title, a second
// close is dropped, Enter answers yes and the run ends with the system data saved.
TEST_F(AppRun, CloseBoxAsksOverTheLiveTitleAndYesEndsTheRun) {
    CMySceneFactory::SetCreator(SCENE_TITLE, MakeCountedTitle);
    g_titles_destroyed = 0;
    std::vector<std::string> failures;
    int last_frame = -1;
    bool quit_byte_left = false;
    const int r = RunGame([&](CApp& app, int frame) {
        CSceneControl* sc = app.GetSceneControl();
        last_frame = frame;
        if (app.IsQuitRequested()) quit_byte_left = true;
        if (frame == 89) {
            if (sc->GetSceneNo() != SCENE_TITLE) failures.push_back("title not current at frame 89");
            platform::ScriptMessage(GetHWnd(), platform::kMsgClose);
        }
        if (frame == 90 || frame == 95) {
            if (sc->GetSceneNo() != SCENE_QUIT) failures.push_back("quit dialog not current");
            if (sc->GetStackSize() != 1) failures.push_back("title not kept beneath the dialog");
            if (g_titles_destroyed != 0) failures.push_back("title destroyed");
            if (frame == 90) platform::ScriptMessage(GetHWnd(), platform::kMsgClose);
        }
        if (frame == 96) platform::fake_keyboard::SetKey(0x1C, true);
        if (frame == 98) platform::fake_keyboard::SetKey(0x1C, false);
        if (frame > 300) app.GetAppWindow()->Close();
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_FALSE(quit_byte_left);
    // Enter is seen at frame 97; the 16th frame of the answer closes the window.
    EXPECT_EQ(last_frame, 97 + 15);
    EXPECT_EQ(std::filesystem::file_size(Path("kelo/data/system.dat")), 88000u);
}

// An end signal while free play runs ends the run at once as the quit question's yes does: result
// 0, the system data and the free-play unlocks written.
class EndSignalRun : public AppRun, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        platform::ClearEndSignal();
        AppRun::TearDown();
    }
};

TEST_P(EndSignalRun, EndsFreePlayAsAConfirmedQuit) {
    ASSERT_TRUE(platform::CatchEndSignals());
    platform::ClearEndSignal();
    int last_frame = -1;
    bool in_free_play = false;
    const int r = RunGame([&](CApp& app, int frame) {
        last_frame = frame;
        if (frame == 2) app.GetSceneControl()->JumpScene(SCENE_ADMINTOUR);
        if (frame == 10) {
            in_free_play = app.GetSceneControl()->GetSceneNo() == SCENE_ADMINTOUR;
            std::raise(GetParam());
        }
        if (frame > 300) app.GetAppWindow()->Close();
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(in_free_play);
    EXPECT_EQ(last_frame, 10);
    EXPECT_EQ(platform::EndSignalNumber(), GetParam());
    ASSERT_TRUE(Exists("kelo/data/system.dat"));
    EXPECT_EQ(std::filesystem::file_size(Path("kelo/data/system.dat")), 88000u);
    ASSERT_TRUE(Exists("common/data/data.dat"));
    EXPECT_EQ(std::filesystem::file_size(Path("common/data/data.dat")), size_t(CTourFlag::kWords) * 4);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalRun, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == SIGTERM ? "TERM" : i.param == SIGINT ? "INT" : "HUP");
                         });

// A no to the quit question returns to the same title object, which goes on where it was.
TEST_F(AppRun, NoReturnsToTheSameTitle) {
    CMySceneFactory::SetCreator(SCENE_TITLE, MakeCountedTitle);
    g_titles_destroyed = 0;
    PutDialogPictures();
    CScene* title = nullptr;
    bool same = false;
    int no_x = 340 + 10, no_y = 256 + 10;
    RunGame([&](CApp& app, int frame) {
        CSceneControl* sc = app.GetSceneControl();
        if (frame == 60) {
            title = sc->GetScene().Get();
            app.RequestQuit();
        }
        if (frame == 61) {
            platform::fake_mouse::SetPosition(no_x, no_y);
            platform::ScriptMessage(GetHWnd(), platform::kMsgMouseMove, 0, platform::MakePoint(no_x, no_y));
        }
        if (frame == 63)
            platform::ScriptMessage(GetHWnd(), platform::kMsgLButtonDown, platform::kButtonLeft,
                                    platform::MakePoint(no_x, no_y));
        if (frame == 64)
            platform::ScriptMessage(GetHWnd(), platform::kMsgLButtonUp, 0, platform::MakePoint(no_x, no_y));
        if (frame == 100) {
            same = sc->GetSceneNo() == SCENE_TITLE && sc->GetScene().Get() == title && sc->GetStackSize() == 0;
            app.GetAppWindow()->Close();
        }
    });
    EXPECT_TRUE(same);
    EXPECT_EQ(g_titles_destroyed, 1);  // at the end of the run only
}

// Effects off in the system data: the title's sounds are neither loaded nor played until the
// words are applied again with effects on.
TEST_F(AppFrameRun, EffectsOffAtStartUpLoadNothing) {
    std::string list;
    for (int i = 0; i < 12; ++i) list += "se/beep.wav\t1\r\n";
    Put("kelo/cfg/sysse_define.txt", list);
    Put("kelo/cfg/se_define.txt", list);
    Put("se/beep.wav", Wav(100));
    std::vector<int32_t> words(CSystemFlag::kWords, 0);
    words[3] = words[4] = 1;
    PutBytes("kelo/data/system.dat", LeWords(words));
    CApp& app = Start();
    EXPECT_TRUE(app.GetSystemSELoader()->IsDisabled());
    EXPECT_TRUE(app.GetSELoader()->IsDisabled());
    Frames(80);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(app.GetSystemSELoader()->IsLoaded(i)) << i;
        EXPECT_FALSE(app.GetSELoader()->IsLoaded(i)) << i;
    }
    app.GetSystemFlag()->SetWord(2, 1);
    app.ApplySystemConfig();
    app.GetSystemSELoader()->RequestPlay(9);
    EXPECT_TRUE(app.GetSystemSELoader()->IsLoaded(9));
}

}  // namespace
