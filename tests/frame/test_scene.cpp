/*
 * Checks how a scene control creates, calls, returns to and deletes scenes. The scenes and their
 * factory write a word to the harness log for each event, and the queued actions make requests
 * from inside their callbacks. One OnDraw of the control carries out the pending request, draws
 * the scene, and repeats this if the draw left a new request, so one frame can pass through
 * several scenes. Comparing the whole log fixes the order of creation, callbacks and deletion.
 */
#include "frame/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Harness;
using Action = std::function<void(Harness&)>;

// Transcript words: "7+" created, "7i" OnInit, "7d" OnDraw, "7r9" OnReturn(9), "7-" deleted,
// "F-" factory deleted, "|n" result n of one control OnDraw.
struct Harness {
    std::string log;
    // Actions are queued by scene number and not by scene object, so a scene that is deleted and
    // built again goes on with the next action instead of repeating the first.
    std::map<int, std::deque<Action>> onDraw, onInit, onReturn;
    // Declared last, so it is destroyed first: the scenes and the factory still write to log while
    // they are deleted.
    std::unique_ptr<CSceneControl> control;

    // The blank after every word is why the expected transcripts end in one.
    void Say(const std::string& w) { log += w + " "; }
    void Run(std::map<int, std::deque<Action>>& table, int no) {
        auto it = table.find(no);
        if (it == table.end() || it->second.empty()) return;
        // The action is copied and taken off the queue before it runs, so it may change the queue
        // itself.
        Action a = it->second.front();
        it->second.pop_front();
        // An empty std::function would throw if called. Here it just uses up one turn.
        if (a) a(*this);
    }
    void Frame() { Say("|" + std::to_string(control->OnDraw(nullptr))); }
    int32_t* Param() { return control->GetSceneParam(); }
};

class LogScene : public CScene {
public:
    LogScene(Harness& h, int no) : h_(h), no_(no) { h_.Say(std::to_string(no_) + "+"); }
    ~LogScene() override { h_.Say(std::to_string(no_) + "-"); }
    int OnDraw(CPlaneBase*) override {
        h_.Say(std::to_string(no_) + "d");
        h_.Run(h_.onDraw, no_);
        return 0;
    }
    void OnInit() override {
        h_.Say(std::to_string(no_) + "i");
        h_.Run(h_.onInit, no_);
    }
    // from is the number of the scene that returned, so "7r9" means 9 went back to 7.
    void OnReturn(int from) override {
        h_.Say(std::to_string(no_) + "r" + std::to_string(from));
        h_.Run(h_.onReturn, no_);
    }

private:
    // A reference, so the harness must outlive every scene.
    Harness& h_;
    int no_;
};

class LogFactory : public CSceneFactory {
public:
    explicit LogFactory(Harness& h) : h_(h) {}
    ~LogFactory() override { h_.Say("F-"); }
    // Numbers outside 0 to 99 give null, which lets the cases try -1 and 404 as scenes that cannot
    // be created.
    CScene* CreateScene(int no) override { return no >= 0 && no < 100 ? new LogScene(h_, no) : nullptr; }

private:
    Harness& h_;
};

// These helpers run inside a callback of the current scene. The control only records the request
// and acts once the draw is over, which is why "7-" follows "7d" in the transcripts.
Action Jump(int n) { return [n](Harness& h) { h.control->JumpScene(n); }; }
Action Call(int n) { return [n](Harness& h) { h.control->CallScene(n); }; }
Action Fast(int n) { return [n](Harness& h) { h.control->CallSceneFast(n); }; }
Action Return() { return [](Harness& h) { h.control->ReturnScene(); }; }
Action Exit() { return [](Harness& h) { h.control->ExitScene(); }; }
const Action Nop;

struct Case {
    const char* name;
    std::function<void(Harness&)> script;  // sets up actions and runs frames
    // Holds the log up to the end of the script, without the deletions that follow when the
    // control is destroyed.
    std::string transcript;
};

TEST(SceneControl, Transcripts) {
    const Case cases[] = {
        {"call then return rebuilds the caller",
         [](Harness& h) {
             // CallScene deletes 7 and remembers it by number, so the return builds a new 7, which
             // gets OnInit and then OnReturn(9).
             h.onDraw[7] = {Call(9)};
             // 9 is already drawn in the frame that calls it. Nop uses up that draw, so the return
             // happens in the second frame.
             h.onDraw[9] = {Nop, Return()};
             h.control->JumpScene(7);
             h.Frame();
             h.Frame();
             EXPECT_EQ(h.control->GetSceneNo(), 7);
         },
         "7+ 7i 7d 7- 9+ 9i 9d |0 9d 9- 7+ 7i 7r9 7d |0 "},
        {"fast call keeps the caller alive",
         [](Harness& h) {
             // Here 7 stays alive on the stack, so the return gives "7r9" with no second "7+" or
             // "7i".
             h.onDraw[7] = {Fast(9)};
             h.onDraw[9] = {Nop, Return()};
             h.control->JumpScene(7);
             h.Frame();
             EXPECT_EQ(h.control->GetStackSize(), 1u);
             h.Frame();
             EXPECT_EQ(h.control->GetStackSize(), 0u);
         },
         "7+ 7i 7d 9+ 9i 9d |0 9d 9- 7r9 7d |0 "},
        {"pushed numbers are built on return, top first",
         [](Harness& h) {
             // Pushing creates nothing. Scene 1 returns to 5, the number pushed last, and 5 then
             // returns to 4.
             h.control->PushScene(4);
             h.control->PushScene(5);
             h.onDraw[1] = {Return()};
             h.onDraw[5] = {Nop, Return()};
             h.control->JumpScene(1);
             h.Frame();
             h.Frame();
         },
         "1+ 1i 1d 1- 5+ 5i 5r1 5d |0 5d 5- 4+ 4i 4r5 4d |0 "},
        {"the last of two requests wins",
         [](Harness& h) {
             h.control->JumpScene(2);
             h.Frame();
             // Replaced by the jump before any frame runs, so 3 is never created and nothing is
             // put on the stack.
             h.control->CallScene(3);
             h.control->JumpScene(4);
             h.Frame();
             h.control->JumpScene(5);
             h.control->ReturnScene();  // stack empty: the control is left empty
             h.Frame();
             EXPECT_TRUE(h.control->IsEmpty());
             // ReturnScene replaces the kind of request but leaves the number from the jump before
             // it.
             EXPECT_EQ(h.control->GetRequestedSceneNo(), 5);
             EXPECT_EQ(h.control->GetStackSize(), 0u);
         },
         "2+ 2i 2d |0 2- 4+ 4i 4d |0 4- |0 "},
        {"a jump in OnInit draws the new scene once first",
         [](Harness& h) {
             // The request made in OnInit waits until 6 has been drawn once, hence "6i 6d 6-".
             h.onInit[6] = {[](Harness& hh) {
                 EXPECT_EQ(hh.control->GetSceneNo(), 3);  // still the previous number
                 hh.control->JumpScene(8);
             }};
             h.control->JumpScene(3);
             h.Frame();
             h.control->JumpScene(6);
             h.Frame();
         },
         "3+ 3i 3d |0 3- 6+ 6i 6d 6- 8+ 8i 8d |0 "},
        {"exit returns 1 without drawing, then drawing resumes",
         [](Harness& h) {
             // The first two draws use up the Nops, and the exit comes with the third. The outside
             // ExitScene between them takes a frame that draws nothing and so takes no action from
             // the queue.
             h.onDraw[3] = {Nop, Nop, Exit()};
             h.control->JumpScene(3);
             h.Frame();
             h.control->ExitScene();
             h.Frame();
             h.Frame();
             h.Frame();  // the exit requested while drawing ends this call
             h.Frame();
             EXPECT_EQ(h.control->GetSceneNo(), 3);
         },
         "3+ 3i 3d |0 |1 3d |0 3d |1 3d |0 "},
        {"jump to -1 empties the control but keeps the number",
         [](Harness& h) {
             h.control->JumpScene(3);
             h.Frame();
             h.control->JumpScene(-1);
             h.Frame();
             EXPECT_TRUE(h.control->IsEmpty());
             EXPECT_EQ(h.control->GetSceneNo(), 3);
             EXPECT_TRUE(h.control->GetScene().IsNull());
         },
         "3+ 3i 3d |0 3- |0 "},
        {"an unknown number leaves the control empty with the number",
         [](Harness& h) {
             h.control->JumpScene(3);
             h.Frame();
             // Unlike -1, this number is taken over as the current one before the factory turns
             // out to have no such scene. Scene 3 is deleted in both cases.
             h.control->JumpScene(404);
             h.Frame();
             EXPECT_TRUE(h.control->IsEmpty());
             EXPECT_EQ(h.control->GetSceneNo(), 404);
         },
         "3+ 3i 3d |0 3- |0 "},
        {"the parameter area persists across jump, call and return",
         [](Harness& h) {
             // The area belongs to the control and not to a scene. 9 reads the 11 set here and
             // writes 22, which the rebuilt 8 then sees in OnReturn, all within one frame.
             h.Param()[0] = 11;
             h.onInit[9] = {[](Harness& hh) {
                 hh.Say("p0=" + std::to_string(hh.Param()[0]));
                 hh.Param()[1] = 22;
             }};
             h.onDraw[9] = {Return()};
             h.onReturn[8] = {[](Harness& hh) { hh.Say("p1=" + std::to_string(hh.Param()[1])); }};
             h.onDraw[7] = {Jump(8)};
             h.onDraw[8] = {Call(9)};
             h.control->JumpScene(7);
             h.Frame();
             EXPECT_EQ(h.Param()[0], 11);
             EXPECT_EQ(h.Param()[1], 22);
             // An entry that no scene has written reads as 0.
             EXPECT_EQ(h.Param()[255], 0);
         },
         "7+ 7i 7d 7- 8+ 8i 8d 8- 9+ 9i p0=11 9d 9- 8+ 8i 8r9 p1=22 8d |0 "},
        {"destruction: stack bottom-up, then current, then factory",
         [](Harness& h) {
             // Two fast calls leave 1 and 2 alive on the stack below the current scene 3.
             h.onDraw[1] = {Fast(2)};
             h.onDraw[2] = {Fast(3)};
             h.control->JumpScene(1);
             h.Frame();
             h.control.reset();
         },
         "1+ 1i 1d 2+ 2i 2d 3+ 3i 3d |0 1- 2- 3- F- "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.control = std::make_unique<CSceneControl>(smart_ptr<CSceneFactory>(new LogFactory(h)));
        c.script(h);
        // Copied before the control goes, since its destruction logs further deletions.
        const std::string got = h.log;
        h.control.reset();
        EXPECT_EQ(got, c.transcript);
    }
}

TEST(SceneControl, NoTransitionAndForwarders) {
    Harness h;
    h.control = std::make_unique<CSceneControl>(smart_ptr<CSceneFactory>(new LogFactory(h)));
    EXPECT_FALSE(h.control->IsNoTransition());
    EXPECT_TRUE(h.control->IsEmpty());
    // Idle means neither a scene nor a request, so the jump below ends it before any scene exists.
    EXPECT_TRUE(h.control->IsIdle());
    EXPECT_EQ(h.control->GetSceneNo(), -1);
    h.control->JumpScene(1);
    // Requested but not started: empty, yet not idle.
    EXPECT_TRUE(h.control->IsEmpty());
    EXPECT_FALSE(h.control->IsIdle());
    h.Frame();
    EXPECT_FALSE(h.control->IsIdle());
    CScene* s = h.control->GetScene().Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetSceneControl(), h.control.get());
    EXPECT_EQ(s->GetSceneParam(), h.control->GetSceneParam());
    s->SetNoTransition(true);
    EXPECT_TRUE(h.control->IsNoTransition());
    s->ExitScene();
    EXPECT_EQ(h.control->OnDraw(nullptr), 1);
    s->ReturnScene();
    // The scene's own call only records the request; no frame runs here to carry it out.
    EXPECT_EQ(h.control->GetRequest(), CSceneControl::kReturn);

    // A nested control shares the factory; the factory goes with its last owner.
    auto nested = std::make_unique<CSceneControl>(h.control->GetSceneFactory());
    h.control.reset();
    EXPECT_EQ(h.log.find("F-"), std::string::npos);
    nested.reset();
    EXPECT_NE(h.log.find("F-"), std::string::npos);
}

}  // namespace

namespace {

// Scenes 1 and 2 jump to each other in every OnDraw; draws counts their draws.
class PingPongScene : public CScene {
public:
    // The counter lives in the test, because each jump deletes the scene that did the counting.
    PingPongScene(int no, int& draws) : no_(no), draws_(draws) {}
    int OnDraw(CPlaneBase*) override {
        ++draws_;
        // 3 - 1 is 2 and 3 - 2 is 1, so the two scenes alternate without end.
        GetSceneControl()->JumpScene(3 - no_);
        return 0;
    }

private:
    int no_;
    int& draws_;
};

class PingPongFactory : public CSceneFactory {
public:
    explicit PingPongFactory(int& draws) : draws_(draws) {}
    CScene* CreateScene(int no) override { return new PingPongScene(no, draws_); }

private:
    int& draws_;
};

}  // namespace

TEST(SceneControl, RequestPingPongStopsWithOneLogLine) {
    int draws = 0;
    CSceneControl control(smart_ptr<CSceneFactory>(new PingPongFactory(draws)));
    control.JumpScene(1);
    ::testing::internal::CaptureStderr();
    // Without a limit on the rounds the first of these calls would not return.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(control.OnDraw(nullptr), 0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Three frames hit the limit, but the message is written only once.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("scene requests never settle"), std::string::npos);
    // Each frame ends after a bounded chain; the scene left current still runs.
    EXPECT_LE(draws, 3 * CSceneControl::kMaxRequestRounds);
    EXPECT_FALSE(control.IsEmpty());
    // The request still open at the limit is dropped and the last scene is kept.
    EXPECT_EQ(control.GetRequest(), CSceneControl::kNone);
}
