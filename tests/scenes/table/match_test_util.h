/*
 * MatchTest wires one FakeServices and one TableFactory into a CSceneControl and steps it a frame
 * at a time. The factory hands the services to each scene that implements IMatchServicesUser, so
 * what such a scene asks for ends up in lists, counters and flags for the test to read. Input goes
 * the other way: a test sets the Enter fields or passes a mouse position, and Frame delivers it
 * before the scene draws. The records pile up from frame to frame, so a test that cares about one
 * frame clears them first.
 */
#pragma once
// Scripted services for the rule and match scene tests: in-memory picture sets, a hand-set
// mouse and Enter key, a record of sounds, faces and pictures drawn, and a scene control whose
// factory makes the scenes under test (and stubs for the others).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/system_flag.h"
#include "graphics/dib32.h"
#include "scenes/table/match_app_services.h"
#include "scenes/table/match_services.h"
#include "tests/frame/startup_tree.h"
#include "tests/text/gui_test_util.h"

// Models a talk as a queue plus one event on show. After two pushes, UpdateTalk leaves one event
// queued and IsFinished false; PopFinished makes IsFinished true while IsQueueEmpty stays false
// until the next UpdateTalk.
class ScriptedTalk : public IMatchTalk {
public:
    struct Event {
        int code, flag, speaker, target;
        bool operator==(const Event&) const = default;
    };
    void SetBalloonSet(const smart_ptr<CPlaneLoaderBasePre>&) override { balloons = true; }
    void SetReplaceStrings(const std::vector<std::string>& s) override { replace = s; }
    void SetSpeakers(int m, bool p, const _tagSeat*) override {
        mode = m;
        pair = p;
    }
    // The event is stored twice because UpdateTalk eats the queue, while pushed keeps the full
    // history for a test to compare.
    void PushTalkEvent(int code, int flag, int speaker, int target) override {
        queue.push_back({code, flag, speaker, target});
        pushed.push_back({code, flag, speaker, target});
    }
    void UpdateTalk() override {
        if (!queue.empty()) {
            showing = true;
            queue.erase(queue.begin());
        }
    }
    bool IsFinished() override { return !showing; }
    bool IsQueueEmpty() override { return queue.empty(); }
    void PopFinished() override { showing = false; }
    void Draw(CPlaneBase*) override { ++draws; }

    bool balloons = false;
    std::vector<std::string> replace;
    int mode = -1;
    bool pair = false;
    std::vector<Event> queue, pushed;
    bool showing = false;
    int draws = 0;
};

class FakeServices : public IMatchServices {
public:
    FakeServices() : mouse(new FakeMouse) { draw_log = &drawn; }
    // Each call gives a new loader whatever the name, so a scene does not see a missing set here.
    // A keyed request for "a" is logged as "a+key".
    smart_ptr<CPlaneLoaderBasePre> OpenSet(const std::string& name, bool keyed) override {
        opened.push_back(name + (keyed ? "+key" : ""));
        return smart_ptr<CPlaneLoaderBasePre>(new FakeLoader(64, 24, 24));
    }
    smart_ptr<CMouseEx> GetMouse() override { return smart_ptr<CMouseEx>(mouse.Get(), false); }
    // Like the application: buttons forgotten, two guarded snapshots.
    void ResetInput() override {
        ++resets;
        mouse->ResetButton();
        // The count is kept here as well because Frame lowers it before each snapshot: after a
        // reset the next two frames pass 1 and then 0.
        guard = 2;
        mouse->SetGuardTime(2);
    }
    bool IsEnterPressed() override { return enter; }
    bool IsVKeyEnterPushed() override { return vkey_enter; }
    void PlaySystemSE(int n) override { se.push_back(n); }
    // Logged as if no sound were playing, in the same list as PlaySystemSE, so a test cannot tell
    // the two calls apart.
    void PlaySystemSEIfIdle(int n) override { se.push_back(n); }
    void Silence() override { ++silenced; }
    CSystemFlag* GetSystemFlag() override { return sys; }
    void DrawFace(CPlaneBase*, int x, int y, int chara, int expression, int folder) override {
        faces.push_back({chara, expression, folder, x, y});
    }
    void BeginLeaveTransition(CPlaneBase*) override { ++transitions; }
    smart_ptr<CSceneFactory> GetSceneFactory() override { return factory; }
    uint32_t GetTicks() override { return ticks; }
    // Nothing in this class deletes the talk; last_talk is a plain view of the newest one and is
    // valid only while its holder keeps it.
    IMatchTalk* NewTalk() override {
        last_talk = new ScriptedTalk;
        return last_talk;
    }
    void SetMenuBackgroundStatic() override { bg_static = true; }
    void DrawMenuBackground(CPlaneBase*) override { ++bg_draws; }

    // Searches all that is in the log, so a match may come from an earlier frame. DrewAny does the
    // same without regard to position.
    bool Drew(const std::string& set, int n, int x, int y) const {
        for (const DrawnPicture& d : drawn)
            if (d == DrawnPicture{set, n, x, y}) return true;
        return false;
    }
    bool DrewAny(const std::string& set, int n) const {
        for (const DrawnPicture& d : drawn)
            if (d.set == set && d.n == n) return true;
        return false;
    }

    struct Face {
        int chara, expression, folder, x, y;
    };
    smart_ptr<FakeMouse> mouse;
    CSystemFlag* sys = nullptr;
    smart_ptr<CSceneFactory> factory;
    std::vector<std::string> opened;
    std::vector<DrawnPicture> drawn;
    std::vector<int> se;
    std::vector<Face> faces;
    int guard = 0;
    int resets = 0, silenced = 0, transitions = 0, bg_draws = 0;
    bool enter = false, vkey_enter = false, bg_static = false;
    uint32_t ticks = 12345;
    ScriptedTalk* last_talk = nullptr;
};

// Makes scenes by number from a table of creators; a number without one answers null.
class TableFactory : public CSceneFactory {
public:
    // The number is logged before the lookup, so requests without a creator show up too. The cast
    // of a null scene gives null, which skips UseServices; a real scene has its services before
    // the control receives it.
    CScene* CreateScene(int no) override {
        created.push_back(no);
        auto it = make.find(no);
        CScene* scene = it == make.end() ? nullptr : it->second();
        if (auto* user = dynamic_cast<IMatchServicesUser*>(scene)) user->UseServices(services);
        return scene;
    }
    IMatchServices* services = nullptr;  // handed to every scene that works through services
    std::map<int, std::function<CScene*()>> make;
    std::vector<int> created;
};

// A scene that records what it saw and returns after `frames` frames.
class StubScene : public CScene {
public:
    StubScene(int no, std::vector<std::string>* journal, int frames) : no_(no), journal_(journal), frames_(frames) {}
    void OnInit() override {
        std::string words;
        // Word 3 shows "t" when it is the handle of a live talk object.
        for (int i = 0; i < 12; ++i) {
            const int v = GetSceneParam()[i];
            words += (i ? "," : "") + (i == 3 && match_talk::Find(v) ? std::string("t") : std::to_string(v));
        }
        journal_->push_back("init " + std::to_string(no_) + " " + words);
    }
    int OnDraw(CPlaneBase*) override {
        journal_->push_back("draw " + std::to_string(no_));
        // The draw is logged before the count is tested, so the returning frame appears in the
        // journal. With frames 3 the third draw returns; 1, 0 or less returns at the first.
        if (--frames_ <= 0) ReturnScene();
        return 0;
    }

private:
    int no_;
    std::vector<std::string>* journal_;
    int frames_;
};

class MatchTest : public StartupTree {
protected:
    void SetUp() override {
        StartupTree::SetUp();
        std::filesystem::create_directories(root_ + "kelo/data");
        sys_ = std::make_unique<CSystemFlag>();
        services_.sys = sys_.get();
        factory_ = new TableFactory;
        factory_->services = &services_;
        // The smart pointer takes the factory over; factory_ stays as a plain view through which
        // tests fill the table of creators.
        services_.factory = smart_ptr<CSceneFactory>(factory_);
        control_ = std::make_unique<CSceneControl>(services_.factory);
        screen_.CreateSurface(640, 480);
    }
    void TearDown() override {
        // The control goes first, since its scenes may still use the system flag that
        // services_.sys points to.
        control_.reset();
        sys_.reset();
        StartupTree::TearDown();
    }
    // One frame with the mouse at (x, y) and the buttons (right 1, left 2).
    void Frame(int x = 600, int y = 470, int buttons = 0) {
        if (services_.guard > 0) --services_.guard;
        services_.mouse->Set(x, y, buttons, services_.guard);
        control_->OnDraw(&screen_);
        // Enter is cleared after the draw, so a press set by a test lasts one frame and does not
        // look held in the next.
        services_.enter = false;
        services_.vkey_enter = false;
    }
    // A left click: press and release over (x, y).
    void Click(int x, int y) {
        // The frame with no button brings the pointer to the spot first, so that the press is a
        // change of the button alone. A click thus costs three frames.
        Frame(x, y, 0);
        Frame(x, y, 2);
        Frame(x, y, 0);
    }
    void RightClick() {
        Frame(600, 470, 1);
        Frame(600, 470, 0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    int32_t* Words() { return control_->GetSceneParam(); }

    FakeServices services_;
    std::unique_ptr<CSystemFlag> sys_;
    TableFactory* factory_ = nullptr;
    std::unique_ptr<CSceneControl> control_;
    CDIB32 screen_;
};
