#include "scene_command.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "frame/app_base.h"
#include "frame/app_manager.h"
#include "frame/file.h"
#include "frame/frame_rate_timer.h"
#include "game/app.h"
#include "game/app_main_window.h"
#include "game/chara_manager.h"
#include "game/game_flag.h"
#include "game/scene_ids.h"
#include "game/system_flag.h"
#include "platform/events.h"
#include "platform/picture.h"
#include "platform/test_support.h"
#include "scenes/story/admin_menu.h"
#include "scenes/story/admin_tour.h"
#include "scenes/story/game_scenes.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_nittei.h"
#include "scenes/story/scene_rank.h"
#include "scenes/table/rule_setup.h"
#include "scenes/table/taikyoku.h"

namespace {

constexpr int kDefaultFrames = 60;
constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kEvenPoints = 25000;
constexpr int kFreePlayCaption = 2;  // caption kind of free play
constexpr int kFreeMatchCaption = 16;  // its caption of a free match

struct Click {
    int x = 0, y = 0, frame = 0;
};

struct SceneOptions {
    int scene = -1;
    std::string out;
    int frames = kDefaultFrames;
    std::vector<Click> clicks;
};

int Refuse(const std::string& why) {
    std::fprintf(stderr, "gfx scene: %s (usage: gfx scene N OUT.bmp [--frames K] [--click X,Y@F ...])\n", why.c_str());
    return 2;
}

// A whole decimal number in [lo, hi].
bool ParseInt(const std::string& s, long lo, long hi, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || !end || *end || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

// "X,Y@F" with the point on the screen.
bool ParseClick(const std::string& s, Click& c) {
    const size_t comma = s.find(','), at = s.find('@');
    if (comma == std::string::npos || at == std::string::npos || at < comma) return false;
    return ParseInt(s.substr(0, comma), 0, kScreenW - 1, c.x) && ParseInt(s.substr(comma + 1, at - comma - 1), 0, kScreenH - 1, c.y) &&
           ParseInt(s.substr(at + 1), 0, 1000000, c.frame);
}

int ParseOptions(const std::vector<std::string>& args, SceneOptions& o) {
    if (args.size() < 2) return Refuse("a scene number and an output file are needed");
    if (!ParseInt(args[0], -1000000, 1000000, o.scene) || !IsSceneId(o.scene))
        return Refuse("\"" + args[0] + "\" is not a scene id (0-52 but 12, 18, 22, 26, 27 and 35)");
    o.out = args[1];
    for (size_t i = 2; i < args.size(); ++i) {
        const bool has_value = i + 1 < args.size();
        if (args[i] == "--frames" && has_value) {
            if (!ParseInt(args[++i], 1, 1000000, o.frames)) return Refuse("--frames wants a number of frames from 1, not \"" + args[i] + "\"");
        } else if (args[i] == "--click" && has_value) {
            Click c;
            if (!ParseClick(args[++i], c)) return Refuse("--click wants X,Y@F inside the 640x480 screen, not \"" + args[i] + "\"");
            o.clicks.push_back(c);
        } else {
            return Refuse("unknown or incomplete option \"" + args[i] + "\"");
        }
    }
    for (const Click& c : o.clicks)
        if (c.frame >= o.frames)
            return Refuse("a click at frame " + std::to_string(c.frame) + " comes after the last frame (" + std::to_string(o.frames - 1) + ")");
    return 0;
}

// The characters free play offers besides the hero, in id order.
std::vector<int> FreePlayCharacters(const CCharaManager& db) {
    std::vector<int> out;
    for (int c = 1; c < CCharaManager::kFolders; ++c)
        if (db.GetChara(c) && db.IsCharaEnabled(c)) out.push_back(c);
    return out;
}

// The seats as the character selection fills them for a free match: with the hero at seat 0, or
// four computer players for a watched one.
void FillSeats(CApp& app, bool hero) {
    CSystemFlag* sys = app.GetSystemFlag();
    std::vector<int> cast = FreePlayCharacters(*app.GetCharaManager());
    if (hero) cast.insert(cast.begin(), 0);
    sys->ResetSeats();
    for (int s = 0; s < 4 && s < int(cast.size()); ++s) {
        _tagSeat& seat = sys->seats[s];
        seat.used = 1;
        seat.chara = cast[size_t(s)];
        seat.variant = 0;
        seat.seat_no = s;
        seat.entrant = s;
    }
    sys->rule_switches = PresetSwitches(sys->rule_preset);
}

using Words = std::vector<std::pair<int, int>>;

// A story save after ranking day 5: the club standings of rounds 0-5 (round 0 the first story's
// club list) and the pair standings of rounds 4 and 5 over four seat pairs.
void FillStandings(CGameFlag& save) {
    const int club[6][8] = {{27, 28, 29, 1, 3, 4, 2, 0}, {27, 29, 28, 3, 1, 0, 4, 2}, {29, 27, 3, 28, 0, 1, 2, 4},
                            {29, 3, 27, 0, 28, 2, 1, 4}, {3, 29, 0, 27, 2, 28, 4, 1}, {29, 0, 3, 2, 27, 4, 28, 1}};
    for (int n = 0; n < 6; ++n)
        for (int p = 1; p <= 8; ++p) save.SetWord(CGameFlag::ClubStandingWord(n, p), club[n][p - 1]);
    const int pairs[4][2] = {{0, 3}, {27, 1}, {29, 2}, {28, 4}};
    for (int i = 0; i < 4; ++i) save.SetSeatPair(i, pairs[i][0], pairs[i][1]);
    const int bracket[2][4] = {{2, 0, 1, 3}, {0, 2, 3, 1}};
    for (int n = 4; n <= 5; ++n)
        for (int p = 1; p <= 4; ++p) save.SetBracket(bracket[n - 4][p - 1], n, p);
    save.SetWord(CGameFlag::kRoundWord, 5);
}

// What the usual caller of a scene puts in place in free play before it starts the scene: the
// parameter words, the seats, and the screen copy a dialog is drawn over.
void PrepareCaller(CApp& app, int scene, CGameFlag& story) {
    CSystemFlag* sys = app.GetSystemFlag();
    // The free match of free play through the match host (the host copies its words).
    const Words free_match = {{MATCH_PARAM_PAIR, 0},    {MATCH_PARAM_HUMAN, 1},
                              {MATCH_PARAM_TABLEMODE, 0}, {MATCH_PARAM_CAPTION, 1},
                              {MATCH_PARAM_CAPTIONKIND, kFreePlayCaption}, {MATCH_PARAM_CAPTIONINDEX, kFreeMatchCaption}};
    Words words;
    switch (scene) {
    case SCENE_MENU: words = {{0, MENUPAGE_FREEPLAY}, {1, 0}}; break;
    case SCENE_TELOP: words = {{0, 2}, {1, 9}, {2, 1}, {3, 0}}; break;  // the free match's caption
    case SCENE_CHECKRULE: words = {{0, sys->rule_preset}, {1, 1}}; break;  // from the rule presets
    case SCENE_SELECTCHARA: words = {{0, 0}, {1, 0}, {2, 4}, {3, 1}}; break;  // the free match's four
    case SCENE_SELECTTOUR:  // a single tournament of the hero
        sys->ResetSeats();
        sys->seats[0].used = 1;
        sys->seats[0].chara = 0;
        sys->seats[0].variant = 0;
        words = {{0, 0}};
        break;
    case SCENE_STATUS:  // the data page's raised characters: list mode
    case SCENE_PERSONALDATA: words = {{0, -1}}; break;
    case SCENE_SINRAI: words = {{0, 1}, {1, 0}}; break;  // from the selection: character 1, its base variant
    case SCENE_TALK: words = {{0, 1}}; break;  // the story's first talk, the prologue
    case SCENE_ADMINSCN:  // a new first story of the default name, as the name entry leaves it
        sys->SetWord(CSystemFlag::kGameModeWord, 0);
        sys->hero_name = CCharaManager::kDefaultHeroName;
        sys->name_code = 1;
        words = {{0, 0}};
        break;
    case SCENE_YESNO: words = {{0, 1}}; break;  // the mode menu's question
    case SCENE_YESNO2: words = {{0, 0}}; break;  // the watching table's skip
    case SCENE_SAVE: words = {{0, 2}, {1, 1}, {2, 1}}; break;  // the colour choice of a new story
    case SCENE_DATA: words = {{0, 3}}; break;  // free play's replay list
    case SCENE_CCONFIRM: FillSeats(app, true); break;
    case SCENE_PASSINFO: words = {{0, 0}, {1, 5}, {2, 0}}; break;  // the export of raised player 5 written
    case SCENE_CGMODE:  // the gallery menu's first item, after the first chapter's pictures
    case SCENE_CGMODE2:
    case SCENE_BGMMODE:
        for (int n : {50, 51, 52, 53, 54, 55, 56, 57, 58, 60, 62, 63, 69, 79, 85}) sys->SetPictureSeen(n);
        for (int n : {3, 15, 17, 20, 41}) sys->SetScenarioSeen(n);
        words = {{0, 0}};
        break;
    case SCENE_TAIKYOKU:
    case SCENE_TAIKYOKUSTART:
    case SCENE_MAJAN:
        FillSeats(app, true);
        words = free_match;
        break;
    case SCENE_TAIKYOKURESULT:  // after the table: its results, here a game that ended even
        FillSeats(app, true);
        words = free_match;
        for (int s = 0; s < 4; ++s) {
            _tagSeatResult& r = sys->results[s];
            r = _tagSeatResult();
            r.chara = sys->seats[s].chara;
            r.variant = sys->seats[s].variant;
            r.points = r.start_points = kEvenPoints;
            r.entrant = s;
        }
        break;
    case SCENE_SIDOUSETUMEI: words = {{0, 2}}; break;  // the practical coaching of the first story
    case SCENE_SIDOURESULT:  // a practice match the hero won, with the first free-play character
    case SCENE_SIDOUPAIRRESULT:  // a pair match of the hero and seat 2 won, counter 5 set
    case SCENE_SIDOUUP: {
        FillSeats(app, true);
        const int32_t counters[5] = {2, 6, 7, 1, 3};
        for (int s = 0; s < 5; ++s) sys->coaching_counters[s] = counters[s];
        for (int s = 0; s < 4; ++s) {
            _tagSeatResult& r = sys->results[s];
            r = _tagSeatResult();
            r.chara = sys->seats[s].chara;
            r.points = r.start_points = kEvenPoints + (s == 0 ? 9000 : -3000);
            r.entrant = s;
        }
        words = {{0, sys->seats[1].chara}, {1, 1}};
        break;
    }
    case SCENE_NITTEI:  // from the ranking-day menu of 8 June (round 5)
        words = {{NITTEI_PARAM_ROUND, 5}, {NITTEI_PARAM_MONTH, 6}};
        break;
    case SCENE_RANK:  // the single table after ranking day 5
        FillStandings(story);
        app.SetCurrentFlag(&story);
        words = {{RANK_PARAM_KIND, RANK_SINGLE}, {RANK_PARAM_ROUND, 6}};
        break;
    case SCENE_KANSEN:  // the free match without the hero: watched
        FillSeats(app, false);
        words = free_match;
        words[1] = {MATCH_PARAM_HUMAN, 0};
        break;
    default: break;
    }
    int32_t* w = app.GetSceneControl()->GetSceneParam();
    for (const auto& [i, v] : words) w[i] = v;
    if (scene == SCENE_YESNO || scene == SCENE_YESNO2 || scene == SCENE_CCONFIRM || scene == SCENE_QUIT)
        app.GetTransiter()->BackupScreen(&app.GetScreen(), 0);
}

// Mouse input as the window's messages bring it.
void Mouse(CApp& app, uint32_t msg, int x, int y, platform::MsgParam buttons) {
    platform::fake_mouse::SetPosition(x, y);
    app.GetMouse()->WndProc(nullptr, msg, buttons, platform::MakePoint(x, y));
}

// The game's main window running the application from the scene instead of the title.
class SceneWindow : public CAppMainWindow {
public:
    explicit SceneWindow(SceneOptions o) : o_(std::move(o)) {}
    int result = 0;

    int MainThread() override {
        const bool placeholder = IsPlaceholderScene(o_.scene);
        std::printf("%s (%s)%s\n", SceneName(o_.scene), SceneClassName(o_.scene), placeholder ? ": placeholder" : "");
        std::fflush(stdout);
        CGameFlag story;  // outlives the application that may show it
        auto app = std::make_unique<CApp>();
        app->SetAppWindow(CAppManager::GetMyApp());
        app->StartUp();
        // A new free-play run: the mode menu sets up the hero (name, name code, face) and free
        // play's entry makes the status manager, the unlocks and the mode word the app's (its own
        // first page is never drawn).
        SetUpFreePlayHero(app.get());
        auto free_play = std::make_unique<CSceneAdminTour>();
        free_play->SetMediator(app.get());
        free_play->OnInit();
        // Straight to the scene instead of the title.
        app->GetSceneControl()->JumpScene(o_.scene);
        PrepareCaller(*app, o_.scene, story);

        CFrameRateTimer timer;
        timer.SetFrameRate(30);
        int frame = 0;
        bool ended = false;
        for (; frame < o_.frames && !ended && app->GetAppWindow()->PumpMessages(); ++frame) {
            // As a hand moves a mouse: the pointer arrives a frame before the press, the button
            // is let go a frame after it.
            for (const Click& c : o_.clicks) {
                if (c.frame == frame + 1) Mouse(*app, platform::kMsgMouseMove, c.x, c.y, 0);
                if (c.frame == frame) {
                    Mouse(*app, platform::kMsgMouseMove, c.x, c.y, 0);
                    Mouse(*app, platform::kMsgLButtonDown, c.x, c.y, platform::kButtonLeft);
                } else if (c.frame + 1 == frame) {
                    Mouse(*app, platform::kMsgLButtonUp, c.x, c.y, 0);
                }
            }
            ended = app->RunFrame() != 0;
            timer.WaitNextFrame();
        }
        const std::vector<uint32_t>& shown = platform::HeadlessLastFrame();
        result = placeholder ? 3 : 0;
        if (shown.size() != size_t(kScreenW) * kScreenH ||
            platform::SaveBmp24(o_.out.c_str(), shown.data(), kScreenW, kScreenH) != 0) {
            std::fprintf(stderr, "gfx scene: cannot write %s\n", o_.out.c_str());
            result = 1;
        } else {
            const int now = app->GetSceneControl()->GetSceneNo();
            const std::string where = ended ? " (the scenes ended)"
                                      : now != o_.scene && SceneName(now) ? std::string("; now ") + SceneName(now)
                                                                           : std::string();
            std::printf("%s: frame %d written%s\n", o_.out.c_str(), frame - 1, where.c_str());
        }
        app->EndRun();
        free_play.reset();
        app.reset();
        return 0;
    }

private:
    SceneOptions o_;
};

}  // namespace

int SceneCommand(const std::vector<std::string>& args) {
    SceneOptions o;
    if (const int r = ParseOptions(args, o)) return r;
    std::error_code ec;
    if (!std::filesystem::is_directory(CFile::GetStartupDirectory() + "kelo", ec)) {
        std::fprintf(stderr, "gfx scene: no data tree here (no kelo/ folder); run it in one, such as build/sample\n");
        return 1;
    }
    // Headless and silent, whatever the environment has.
    setenv("NUPIRA_HEADLESS", "1", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RegisterGameScenes();
    SceneWindow window(std::move(o));
    window.Run();
    return window.result;
}
