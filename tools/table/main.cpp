// table: plays the playing table without the menus, in the data tree of the current folder.
//   table play [--rules] [--preset N] [--seats A,B,C,D] [--pair] [--seed S]
//                                    the application with a free match (caption card, match
//                                    start, table, result); the person plays seat 0 with the
//                                    mouse; --rules: the rule preset and switch screens first
//   table auto [--seed S] [--pair] [--seats A,B,C,D]
//                                    seat 0 played by the computer as well, no window; one line
//                                    per kyoku (round, winner, yaku, points) and the final results
//   table shot OUT.bmp [--seed S] [--frames N] [--open-win]
//                                    the table of such a game after N frames, as a picture;
//                                    --open-win: the first win page after them whose winner
//                                    has called melds
// Each ends with status 0 after the game and leaves the game in replay slot 20.
//   table watch [--seats A,B,C,D] [--pair] [--seed S]
//                                    four computer players at the watching table, no window
//   table replay SLOT|FILE [--fast]  a recorded game at the watching table in the window, ending
//                                    with the replay; --fast plays it in one frame without one;
//                                    then the final results
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/app_base.h"
#include "frame/file.h"
#include "game/app.h"
#include "game/app_main_window.h"
#include "game/chara_manager.h"
#include "game/replay_data.h"
#include "game/scene_ids.h"
#include "game/chara_skill.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "platform/picture.h"
#include "scenes/story/game_scenes.h"
#include "game/scene_factory.h"
#include "scenes/table/majan_table.h"
#include "scenes/table/kansen_auto.h"
#include "scenes/table/match_run.h"
#include "scenes/table/rule_setup.h"
#include "scenes/table/scene_majan.h"
#include "scenes/table/table_auto.h"
#include "scenes/table/table_scene_factory.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: table play [--rules] [--preset N] [--seats A,B,C,D] [--pair] [--seed S]\n"
                 "       table auto [--seed S] [--pair] [--seats A,B,C,D]\n"
                 "       table shot OUT.bmp [--seed S] [--frames N] [--open-win]\n"
                 "       table watch [--seats A,B,C,D] [--pair] [--seed S]\n"
                 "       table replay SLOT|FILE [--fast]\n");
    return 2;
}

// Plays a game in the current data tree's pictures for a number of frames and writes the table.
int Shot(const char* out, uint32_t seed, int frames, bool open_win) {
    static const char* const kLists[TSET_COUNT] = {"bg",     "hai",    "hai_button", "kazu",  "kekka",
                                                   "syaku", "serifu", "siji",       "kansen"};
    CPlaneLoaderBase<CDIB32> sets[TSET_COUNT];
    CPlaneCanvas::Sets ptrs{};
    for (int i = 0; i < TSET_COUNT; ++i) {
        if (i == TSET_KANSEN) continue;  // the watching table's
        const std::string list = std::string("kelo/interface/cfg/") + kLists[i] + ".txt";
        if (sets[i].Set(list) != 0 && i != TSET_SERIFU) {
            std::fprintf(stderr, "table: cannot read %s (run in a data tree)\n", list.c_str());
            return 1;
        }
        if (i != TSET_BG) sets[i].SetColorKey(0, 255, 0);
        ptrs[size_t(i)] = &sets[i];
    }
    // The table draws yaku by id; the set maps each to its plate, as the scene's does.
    sets[TSET_SYAKU].SetListener(smart_ptr<CLoadCacheListener>(new CLoadCacheListenerYakuM));
    CDIB32 felt;
    if (felt.Load("kelo/interface/taku/taku01.bmp") != 0) {
        std::fprintf(stderr, "table: cannot read kelo/interface/taku/taku01.bmp\n");
        return 1;
    }
    CDIB32 screen;
    screen.CreateSurface(640, 480);
    CPlaneCanvas canvas(ptrs, &felt);
    canvas.SetTarget(&screen);
    CAutoTableHost host;
    host.ticks = seed;
    CMajanTable table(&host, &canvas);
    table.LetComputerPlaySeat0();
    CCharaManager db;
    const int chara[4] = {0, 1, 2, 3};
    SetUpAutoSeats(table, db, chara);
    canvas.SetFaceDrawer([&](CPlaneBase* target, int seat, int expression, int x, int y, bool) {
        db.DrawFace(target, x, y, table.Seat(seat & 3).chara, expression, 0, table.Seat(seat & 3).variant);
    });
    table.StartGame();
    // Clicks every other frame until the frame count, then none: a result page stays as it is.
    // Asked for an open win, the clicks go on until such a page is up.
    auto open_win_page = [&] {
        const CMarjong& g = table.Game();
        return table.State() == MajanState::kResults && table.SubState() == kSubWinPages &&
               g.player[g.nWinner & 3].meld[0].Length() > 0;
    };
    int results = 0;
    for (host.frame = 0; !table.IsOver() && results < 150; ++host.frame) {
        if (open_win && host.frame >= frames && !open_win_page() && results == 0) frames = host.frame + 1;
        if (host.frame >= frames) host.frame |= 1;
        table.OnFrame();
        if (host.frame >= frames && (table.State() == MajanState::kResults || table.State() == MajanState::kHand)) ++results;
        if (host.frame >= frames && table.State() <= MajanState::kHandStart) break;  // the kyoku's intro stays as it is
    }
    if (open_win && !open_win_page()) {
        std::fprintf(stderr, "table: no win of an open hand in this game\n");
        return 1;
    }
    CDIB32Base* s = screen.GetSurface();
    if (platform::SaveBmp24(out, s->GetPtr(), 640, 480) != 0) {
        std::fprintf(stderr, "table: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

bool g_rules = false;
bool g_pair = false;

// The application with a free match through the match host; with rules the rule screens first.
// A seed makes the tables' clock stand at it.
int Play(int argc, char** argv, const int chara[4], bool pair, int preset, bool rules, bool seeded, uint32_t seed) {
    StoreWinMainArgs(argc, argv);
    RegisterGameScenes();
    bool started = false;
    CApp::SetFrameHook([&](CApp& app, int) {
        if (started) return;
        started = true;
        if (seeded) {
            TableSceneOptions options;
            options.ticks = [seed] { return seed; };
            CTableSceneFactory::Install(app, std::move(options));
        }
        CSystemFlag* sys = app.GetSystemFlag();
        sys->rule_preset = preset;
        for (int s = 0; s < 4; ++s) {
            _tagSeat& seat = sys->seats[s];
            seat = _tagSeat();
            seat.used = 1;
            seat.chara = chara[s];
            seat.variant = 0;
            seat.seat_no = s;
            seat.entrant = s;
            if (pair) {
                seat.pair = 1;
                seat.partner = (s + 2) & 3;
            }
        }
        sys->rule_switches = PresetSwitches(preset);
        // A free match the way free play starts one: (rules,) caption card, match host.
        g_rules = rules;
        g_pair = pair;
        CMySceneFactory::SetCreator(SCENE_ADMINTOUR, [](int) -> CBaseScene* { return new CSceneMatchRun(g_rules, g_pair); });
        app.GetSceneControl()->JumpScene(SCENE_ADMINTOUR);
    });
    CFile old;
    const std::string slot = CReplayData::GetSlotFileName(CReplayData::kLastGameSlot);
    const bool had = old.Read(slot) == CFile::kReadOk;
    {
        CAppMainWindow window;
        window.Run();
    }
    CApp::SetFrameHook(nullptr);
    CFile now;
    if (now.Read(slot) != CFile::kReadOk) {
        std::fprintf(stderr, "table: the game was not saved in %s\n", slot.c_str());
        return 1;
    }
    (void)had;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "watch") == 0) return KansenWatch(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "replay") == 0) {
        RegisterGameScenes();
        return KansenReplayCommand(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "play") == 0) {
        TableArgs args;
        int preset = 0;
        bool rules = false;
        for (int i = 2; i < argc; ++i) {
            const int read = ReadTableArg(argc, argv, i, args);
            if (read < 0) return 2;
            if (read > 0) continue;
            if (std::strcmp(argv[i], "--rules") == 0) {
                rules = true;
            } else if (std::strcmp(argv[i], "--preset") == 0 && i + 1 < argc) {
                char* end = nullptr;
                const long v = std::strtol(argv[++i], &end, 10);
                if (!end || *end || v < 0 || v > 20) {
                    std::fprintf(stderr, "table: --preset wants a rule preset 0-20, not \"%s\"\n", argv[i]);
                    return 2;
                }
                preset = int(v);
            } else {
                return Usage();
            }
        }
        return Play(argc, argv, args.chara, args.pair, preset, rules, args.seeded, args.seed);
    }
    if (argc >= 3 && std::strcmp(argv[1], "shot") == 0) {
        uint32_t seed = 1;
        int frames = 400;
        bool open_win = false;
        for (int i = 3; i < argc; ++i) {
            if (std::strcmp(argv[i], "--open-win") == 0) open_win = true;
            else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
            else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
            else return Usage();
        }
        return Shot(argv[2], seed, frames, open_win);
    }
    if (argc >= 2 && std::strcmp(argv[1], "auto") == 0) return TableAutoCommand(argc, argv);
    return Usage();
}
