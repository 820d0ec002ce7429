// story: runs one story screen of the game in its window (headless with NUPIRA_HEADLESS=1) the
// way the story administrator starts it, in a data tree (the current folder).
//
//   story talk N [--date M/D] [--seen] [--frames N] [--click-every N] [--shots DIR] [--shot-every N]
//        the talk of scenario N; with --date the date card of that day is drawn over it while the
//        message window shows, as in the story. --seen marks the scenario seen (skipping allowed).
//        --click-every N clicks in the message window by itself every N frames. Ends with the
//        talk and prints the file opened, the last event picture and the talk answer.
//   story name [--frames N] [--shots DIR] [--shot-every N]
//        the name entry; prints the name taken and its name code.
//   story staff [--frames N] [--click-every N] [--shots DIR] [--shot-every N]
//        the staff roll of the story's ending with its music; ends when the roll has left.
//
// --frames ends the run after N frames; --shots writes the presented frame as DIR/frameNNNNN.bmp
// every --shot-every frames (default 10) and at the end.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "frame/file.h"
#include "game/app.h"
#include "game/app_main_window.h"
#include "game/base_scene.h"
#include "game/chara_manager.h"
#include "game/scene_factory.h"
#include "platform/charset.h"
#include "platform/events.h"
#include "platform/mouse.h"
#include "platform/test_support.h"
#include "scenes/story/admin_scn.h"
#include "scenes/story/date_card.h"
#include "scenes/story/game_scenes.h"
#include "scenes/story/scene_talk.h"
#include "tools/frame_shots.h"

namespace {

struct Options {
    bool talk = true;
    bool staff = false;
    int scenario = 0;
    int month = 0;
    int day = 0;
    bool seen = false;
    int frames = -1;
    int click_every = 0;
    std::string shots;
    int shot_every = 10;
};
Options g_options;

int Usage() {
    std::fprintf(stderr,
                 "usage: story talk N [--date M/D] [--seen] [--frames N] [--click-every N] [--shots DIR] "
                 "[--shot-every N]\n"
                 "       story name [--frames N] [--shots DIR] [--shot-every N]\n"
                 "       story staff [--frames N] [--click-every N] [--shots DIR] [--shot-every N]\n");
    return 2;
}

using tool::Number;


// Stands for the story administrator: runs the screen in a nested control and draws the date
// card over a talk while its message window shows.
class CSceneStoryRun : public CBaseScene {
public:
    void OnInit() override {
        CApp* app = GetApp();
        child_.SetSceneFactory(app->GetSceneControl()->GetSceneFactory());
        int32_t* words = child_.GetSceneParam();
        for (int i = 0; i < 8; ++i) words[i] = 0;
        if (g_options.talk) {
            words[0] = g_options.scenario;
            int weekday = 0;
            const int week = CSceneAdminScn::WeekOfMonth(g_options.month, g_options.day, &weekday);
            if (week > 0) card_.SetDate(g_options.month, week - 1, weekday);
            if (g_options.seen) app->GetSystemFlag()->SetScenarioSeen(g_options.scenario);
            child_.JumpScene(SCENE_TALK);
        } else if (g_options.staff) {
            child_.JumpScene(SCENE_STAFF);
        } else {
            child_.JumpScene(SCENE_NAME);
        }
    }
    int OnDraw(CPlaneBase* plane) override {
        if (done_) return 0;
        CApp* app = GetApp();
        if (auto* talk = dynamic_cast<CSceneTalk*>(child_.GetScene().Get())) opened_ = talk->GetOpenedPath();
        child_.OnDraw(plane);
        if (child_.GetSceneNo() == SCENE_TALK && app->GetSystemFlag()->message_window && card_.GetMonth() != 0)
            card_.Draw(plane, 8, 8);
        if (child_.IsEmpty()) {
            done_ = true;
            Report();
            GetSceneControl()->ExitScene();
        }
        return 0;
    }
    bool IsDone() const { return done_; }

private:
    void Report() {
        CSystemFlag* sys = GetApp()->GetSystemFlag();
        if (g_options.talk) {
            std::printf("talk %d: %s, last event picture %d, talk answer %d\n", g_options.scenario,
                        opened_.empty() ? "no file" : opened_.c_str(), child_.GetSceneParam()[0], sys->talk_answer);
        } else if (g_options.staff) {
            std::printf("staff roll: left (a story finished before: %s)\n",
                        sys->GetWord(CSystemFlag::kStoryFinishedWord) != 0 ? "yes" : "no");
        } else {
            std::printf("name: %s, code %d\n", platform::SjisToUtf8(sys->hero_name).c_str(), sys->name_code);
        }
    }

    CSceneControl child_{smart_ptr<CSceneFactory>()};
    CDateCard card_;
    std::string opened_;
    bool done_ = false;
};

void Shot(CApp& app, int frame) { tool::WriteFrameShot(app.GetScreen(), g_options.shots, frame, "story"); }

int Run() {
    RegisterGameScenes();
    CMySceneFactory::SetCreator(SCENE_ADMINSCN, [](int) -> CBaseScene* { return new CSceneStoryRun; });
    if (!g_options.shots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(g_options.shots, ec);
    }
    platform::MsgParam buttons = 0;
    CApp::SetFrameHook([&](CApp& app, int frame) {
        if (frame == 0) {
            app.GetSceneControl()->JumpScene(SCENE_ADMINSCN);
            return;
        }
        if (!g_options.shots.empty() && frame % g_options.shot_every == 0) Shot(app, frame);
        // A scripted click inside the message window: the press, then the release a frame later.
        if (g_options.click_every > 0) {
            CMouseEx* mouse = app.GetMouse();
            if (buttons) {
                buttons = 0;
                mouse->WndProc(nullptr, platform::kMsgLButtonUp, buttons, 0);
            } else if (frame % g_options.click_every == 0) {
                platform::fake_mouse::SetPosition(320, 380);
                mouse->WndProc(nullptr, platform::kMsgMouseMove, 0, platform::MakePoint(320, 380));
                buttons = platform::kButtonLeft;
                mouse->WndProc(nullptr, platform::kMsgLButtonDown, buttons, 0);
            }
        }
        if (g_options.frames >= 0 && frame >= g_options.frames) {
            if (!g_options.shots.empty()) Shot(app, frame);
            std::printf("stopped after %d frames\n", frame);
            app.GetSceneControl()->ExitScene();
        }
    });
    {
        CAppMainWindow window;
        window.Run();
    }
    CApp::SetFrameHook(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    StoreWinMainArgs(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string cmd = args[0];
    size_t i = 1;
    if (cmd == "talk") {
        if (args.size() < 2 || !Number(args[1], 0, 67999, g_options.scenario)) return Usage();
        i = 2;
    } else if (cmd == "name") {
        g_options.talk = false;
    } else if (cmd == "staff") {
        g_options.talk = false;
        g_options.staff = true;
    } else {
        return Usage();
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool has_value = i + 1 < args.size();
        if (a == "--date" && has_value && g_options.talk) {
            const std::string d = args[++i];
            const size_t slash = d.find('/');
            if (slash == std::string::npos || !Number(d.substr(0, slash), 4, 7, g_options.month) ||
                !Number(d.substr(slash + 1), 1, 31, g_options.day))
                return Usage();
        } else if (a == "--seen" && g_options.talk) {
            g_options.seen = true;
        } else if (a == "--frames" && has_value) {
            if (!Number(args[++i], 1, 100000000, g_options.frames)) return Usage();
        } else if (a == "--click-every" && has_value && (g_options.talk || g_options.staff)) {
            if (!Number(args[++i], 2, 1000000, g_options.click_every)) return Usage();
        } else if (a == "--shots" && has_value) {
            g_options.shots = args[++i];
        } else if (a == "--shot-every" && has_value) {
            if (!Number(args[++i], 1, 1000000, g_options.shot_every)) return Usage();
        } else {
            return Usage();
        }
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    CFile::SetStartupDirectory();
    return Run();
}
