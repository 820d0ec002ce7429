// What the game relies on of the frame: scene requests, files, scanners, counters, random numbers
// and mouse edges, as the application, the title and the dialogs use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/counter.h"
#include "frame/file.h"
#include "frame/mouse.h"
#include "frame/rand.h"
#include "frame/scan.h"
#include "frame/scene.h"
#include "tests/frame/startup_tree.h"

namespace {

// Scenes that log what the control does with them.
std::vector<std::string> g_log;

class LoggedScene : public CScene {
public:
    explicit LoggedScene(int no) : no_(no) {}
    ~LoggedScene() override { g_log.push_back("delete " + std::to_string(no_)); }
    void OnInit() override { g_log.push_back("init " + std::to_string(no_)); }
    void OnReturn(int from) override { g_log.push_back("return " + std::to_string(no_) + "<" + std::to_string(from)); }
    int OnDraw(CPlaneBase*) override {
        g_log.push_back("draw " + std::to_string(no_));
        if (next_ >= 0) {
            const int n = next_;
            next_ = -1;
            if (fast_) GetSceneControl()->CallSceneFast(n);
            else GetSceneControl()->JumpScene(n);
        }
        if (leave_) {
            leave_ = false;
            ReturnScene();
        }
        return 0;
    }
    int no_;
    int next_ = -1;
    bool fast_ = false;
    bool leave_ = false;
};

class LoggedFactory : public CSceneFactory {
public:
    CScene* CreateScene(int no) override { return no >= 0 && no < 10 ? (made[no] = new LoggedScene(no)) : nullptr; }
    LoggedScene* made[10] = {};
};

// A fast call keeps the caller alive beneath; its return resumes the caller with OnReturn and no
// OnInit; a request made while drawing is carried out, and the new scene drawn, in that frame.
TEST(FrameContract, FastCallKeepsTheCallerAndRequestsSettleInTheFrame) {
    g_log.clear();
    // The test owns the factory, so the scenes it made stay reachable whatever the control keeps.
    LoggedFactory factory;
    LoggedFactory* f = &factory;
    CSceneControl control{smart_ptr<CSceneFactory>(f, false)};
    EXPECT_EQ(control.GetSceneNo(), -1);
    EXPECT_TRUE(control.IsEmpty());
    control.JumpScene(0);
    control.OnDraw(nullptr);
    f->made[0]->next_ = 3;
    f->made[0]->fast_ = true;
    control.OnDraw(nullptr);
    EXPECT_EQ(control.GetSceneNo(), 3);
    EXPECT_EQ(control.GetStackSize(), 1u);
    f->made[3]->leave_ = true;
    control.OnDraw(nullptr);
    EXPECT_EQ(control.GetSceneNo(), 0);
    const std::vector<std::string> expected = {"init 0", "draw 0", "draw 0",   "init 3",    "draw 3",
                                               "draw 3", "delete 3", "return 0<3", "draw 0"};
    EXPECT_EQ(g_log, expected);
    // A return from the bottom leaves the control empty.
    f->made[0]->leave_ = true;
    control.OnDraw(nullptr);
    EXPECT_TRUE(control.IsEmpty());
    EXPECT_EQ(control.GetSceneNo(), -1);
}

class FrameFiles : public StartupTree {};

// Saves never make folders: the sample tree must hold them.
TEST_F(FrameFiles, WriteDoesNotCreateFoldersAndTruncates) {
    CFile f;
    EXPECT_EQ(f.Write("kelo/data/system.dat", "abc", 3), 1);
    std::filesystem::create_directories(root_ + "kelo/data");
    EXPECT_EQ(f.Write("kelo/data/system.dat", "abcdef", 6), 0);
    EXPECT_EQ(f.Write("kelo/data/system.dat", "xy", 2), 0);
    EXPECT_EQ(std::filesystem::file_size(root_ + "kelo/data/system.dat"), 2u);
}

// A line longer than the buffer comes in pieces of size - 1 bytes (code 2), the rest next time.
TEST_F(FrameFiles, ReadLineDeliversALongLineInPieces) {
    Put("a.txt", "abcdefgh\r\nxy\r\n");
    CFile f;
    char buf[4] = {};
    EXPECT_EQ(f.ReadLine(buf, sizeof buf), 3);
    ASSERT_EQ(f.Read("a.txt"), 0);
    EXPECT_EQ(f.ReadLine(buf, sizeof buf), 2);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(f.ReadLine(buf, sizeof buf), 2);
    EXPECT_STREQ(buf, "def");
    EXPECT_EQ(f.ReadLine(buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "gh");
    EXPECT_EQ(f.ReadLine(buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "xy");
    EXPECT_EQ(f.ReadLine(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "xy");
}

TEST(FrameContract, ScanIntAnswersZeroOneAndMinusOne) {
    struct Case {
        const char* text;
        int result;
        int value;
    };
    for (const Case& c : {Case{"  -42,", 0, -42}, Case{"x1", 1, 0}, Case{"   ", -1, 0}, Case{"+7", 0, 7}}) {
        const char* cursor = c.text;
        int v = 99;
        EXPECT_EQ(ScanInt(&cursor, v), c.result) << c.text;
        if (c.result != -1) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// The ended flag belongs to the wrapping step only (the menu background's wave relies on it).
TEST(FrameContract, IncLoopMarksOnlyTheWrappingStep) {
    CRootCounter c(0, 128, 32);
    std::vector<int> ended;
    for (int i = 0; i < 9; ++i) {
        c.IncLoop();
        ended.push_back(c.IsEnd() ? 1 : 0);
    }
    EXPECT_EQ(ended, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(c.Get(), 32);
    CRootCounter old = c++;
    EXPECT_EQ(old.Get(), 32);
    EXPECT_EQ(c.Get(), 64);
}

// An unseeded generator draws as one seeded with 4357; Get(0) answers 0 without drawing.
TEST(FrameContract, RandDefaultsAndGetOfZero) {
    CRand a, b;
    b.SetSeed(4357);
    EXPECT_EQ(a.GetRand(), b.GetRand());
    EXPECT_EQ(a.Get(0), 0u);
    EXPECT_EQ(a.GetRand(), b.GetRand());
    EXPECT_EQ(a.Get(10), b.GetRand() % 10);
}

// The guard count silences the edges for its snapshots; ResetButton forgets a held button.
TEST(FrameContract, MouseGuardAndReset) {
    CMouseEx m;
    m.SetGuardTime(2);
    m.WndProc(nullptr, platform::kMsgLButtonDown, platform::kButtonLeft, 0);
    m.TakeSnapshot();
    EXPECT_FALSE(m.IsPushLButton());
    m.TakeSnapshot();
    EXPECT_FALSE(m.IsPushLButton());
    m.WndProc(nullptr, platform::kMsgLButtonUp, 0, 0);
    m.TakeSnapshot();
    m.WndProc(nullptr, platform::kMsgLButtonDown, platform::kButtonLeft, 0);
    m.TakeSnapshot();
    EXPECT_TRUE(m.IsPushLButton());
    m.ResetButton();
    EXPECT_FALSE(m.IsPushLButton());
}

}  // namespace
