/*
 * Runs the replay browser in a real scene control, with fakes standing in for the list and table
 * scenes it opens. The factory hands each fake the same Script, from which it takes its behaviour
 * and to which it logs its entry. Slots and modes travel in the scene parameter words, so the log
 * shows what the browser passed on. A test fills the Script, draws frames until the control is
 * empty and compares the log.
 */
#include "scenes/table/replay_browser.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/scene_factory.h"
#include "game/scene_ids.h"

namespace {

// What the stand-in list and table saw and did.
struct Script {
    std::deque<int> choices;     // the slots the list returns, one per visit (negative: left)
    int table_frames = 1;        // frames a replay plays before it returns (0: at once)
    std::vector<std::string> log;
};

class FakeList : public CBaseScene {
public:
    explicit FakeList(Script* s) : s_(s) {}
    void OnInit() override { s_->log.push_back("list " + std::to_string(GetSceneParam()[0])); }
    int OnDraw(CPlaneBase*) override {
        // The answer goes back in word 0. When the script runs out it is -1, so a browser that
        // reopens the list too often is still let go.
        GetSceneParam()[0] = s_->choices.empty() ? -1 : s_->choices.front();
        if (!s_->choices.empty()) s_->choices.pop_front();
        ReturnScene();
        return 0;
    }
    Script* s_;
};

class FakeTable : public CBaseScene {
public:
    explicit FakeTable(Script* s) : s_(s) {}
    void OnInit() override {
        const int32_t* w = GetSceneParam();
        s_->log.push_back("table mode " + std::to_string(w[2]) + " slot " + std::to_string(w[4]));
        // Overwrites the slot the list left in word 0, so a later "list 3" in the log proves the
        // word was set anew.
        GetSceneParam()[0] = 0;
        if (s_->table_frames == 0) ReturnScene();
    }
    int OnDraw(CPlaneBase*) override {
        // With table_frames at 3 the third draw returns. A new table is made for each replay, so
        // the count starts at 0 again.
        if (++frames_ >= s_->table_frames) ReturnScene();
        return 0;
    }
    Script* s_;
    int frames_ = 0;
};

class Factory : public CSceneFactory {
public:
    explicit Factory(Script* s) : s_(s) {}
    CScene* CreateScene(int no) override {
        if (no == SCENE_REPLAY) return new CSceneReplay;
        if (no == SCENE_DATA) return new FakeList(s_);
        if (no == SCENE_KANSEN) return new FakeTable(s_);
        return nullptr;
    }
    Script* s_;
};

// Runs the browser, called from a caller scene, until it returns (or `frames` run out).
int RunBrowser(Script& script, int frames = 100) {
    CSceneControl control{smart_ptr<CSceneFactory>(new Factory(&script))};
    control.JumpScene(SCENE_REPLAY);
    for (int f = 1; f <= frames; ++f) {
        control.OnDraw(nullptr);
        if (control.IsEmpty()) return f;
    }
    // A browser that never returns gives -1, which fails the callers' check for a count above 0.
    return -1;
}

TEST(ReplayBrowser, ListReplayListUntilTheListIsLeft) {
    Script s;
    s.choices = {4, 20, -1};
    s.table_frames = 3;
    ASSERT_GT(RunBrowser(s), 0);
    EXPECT_EQ(s.log, (std::vector<std::string>{"list 3", "table mode 5 slot 4", "list 3", "table mode 5 slot 20",
                                               "list 3"}));
}

TEST(ReplayBrowser, LeavingTheListAtOnceReturnsWithoutAReplay) {
    Script s;
    s.choices = {-1};
    const int frames = RunBrowser(s);
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 3);
    EXPECT_EQ(s.log, (std::vector<std::string>{"list 3"}));
}

TEST(ReplayBrowser, AReplayThatReturnsAtOnceBringsTheListBack) {
    Script s;
    s.choices = {7, 7, -1};
    s.table_frames = 0;  // the table could not load the slot
    ASSERT_GT(RunBrowser(s), 0);
    EXPECT_EQ(s.log, (std::vector<std::string>{"list 3", "table mode 5 slot 7", "list 3", "table mode 5 slot 7",
                                               "list 3"}));
}

TEST(ReplayBrowser, TheFactoryMakesTheBrowser) {
    RegisterReplayScenes();
    CMySceneFactory factory;
    CScene* scene = factory.CreateScene(SCENE_REPLAY);
    // The cast gives null for a null scene as well as for a wrong type, so both fail here.
    EXPECT_NE(dynamic_cast<CSceneReplay*>(scene), nullptr);
    delete scene;
}

}  // namespace
