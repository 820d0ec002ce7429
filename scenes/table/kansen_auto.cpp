/*
 * Runs the watching table from the command line, with four computer players or over a recorded
 * game, and prints the results on stdout. KansenWatch() and the fast replay set up a table on a
 * quiet host with a blank canvas and give it to RunHeadless(), which feeds it frames until it is
 * over. The other replay path starts the application and steers it by a frame hook, so its results
 * come back through the system flag. ReadTableArgs() has already told bad input on stderr when it
 * answers false, which leaves its caller just the exit status.
 */
#include "scenes/table/kansen_auto.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "game/app.h"
#include "game/app_main_window.h"
#include "game/chara_manager.h"
#include "game/chara_skill.h"
#include "game/replay_data.h"
#include "game/scene_ids.h"
#include "mahjong/chara_skill.h"
#include "scenes/table/kansen.h"
#include "scenes/table/kansen_quiet.h"
#include "scenes/table/kansen_replay.h"
#include "scenes/table/kansen_table.h"
#include "scenes/table/table_auto.h"
#include "scenes/table/table_scene_factory.h"
#include "scenes/table/taikyoku.h"

namespace {

// Serves as the table's kyoku-end callback, which runs before the logs are stored and the next
// kyoku starts, so the game still holds the finished kyoku's result and points.
void PrintKyoku(const CKansenTable& t) { std::printf("%s\n", KyokuLine(t.Game(), t.ResultKind()).c_str()); }

// "final: seat 0 P (place N) ...": places by points, equal points by the seat.
void PrintFinal(const CKansenTable& t) {
    int order[4] = {0, 1, 2, 3}, place[4] = {};
    std::stable_sort(order, order + 4,
                     [&](int a, int b) { return t.Game().player[a].nPoint > t.Game().player[b].nPoint; });
    // Turns the order into a place for each seat. With points 25000, 30000, 25000, 20000 the order
    // is 1, 0, 2, 3, so seats 0 to 3 get places 1, 0, 2, 3, printed as 2, 1, 3, 4.
    for (int k = 0; k < 4; ++k) place[order[k]] = k;
    std::printf("final:");
    for (int s = 0; s < 4; ++s) std::printf(" seat %d %d (place %d)", s, t.Game().player[s].nPoint, place[s] + 1);
    std::printf("\n");
}

// Plays the table to its end without a window; fast plays it in one frame.
int RunHeadless(CKansenTable& table, CQuietKansenHost& host, bool fast) {
    table.OnKyokuEnd(PrintKyoku);
    table.StartGame();
    int32_t words[256] = {};
    for (host.frame = 0; host.frame < 4000000 && !table.IsOver(); ++host.frame) {
        // The table clears this word at the start of each frame, so it has to be set before each
        // call and not once before the loop.
        if (fast) words[CKansenControls::kSkipWord] = 1;
        table.OnFrame(words);
    }
    if (!table.IsOver()) {
        std::fprintf(stderr, "table: the game did not end\n");
        return 1;
    }
    PrintFinal(table);
    return 0;
}

bool ParseSeed(const char* text, uint32_t& seed) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (!end || *end || end == text) return false;
    seed = uint32_t(v);
    return true;
}

}  // namespace

int KansenWatch(int argc, char** argv) {
    TableArgs args;
    for (int c = 0; c < 4; ++c) args.chara[c] = c + 1;
    if (!ReadTableArgs(argc, argv, args, "table watch [--seats A,B,C,D] [--pair] [--seed S]")) return 2;
    CQuietKansenHost host;
    // The table takes its seeds from the host's Ticks(), so the --seed value goes in as the host's
    // clock before StartGame() asks for it.
    host.ticks = args.seed;
    CBlankTableCanvas canvas;
    CKansenTable table(&host, &canvas);
    table.SetPairPlay(args.pair);
    CCharaManager db;
    CCharaSkill skills[4];
    for (int s = 0; s < 4; ++s) {
        _tagSeat seat = table.Seat(s);
        seat.chara = args.chara[s];
        seat.variant = 0;
        table.SetUpSeat(s, seat);
        LoadAutoSkill(db, args.chara[s], skills[s]);
    }
    table.SetLiveSetUp([&](CKansenTable& t) {
        for (int s = 0; s < 4; ++s) t.Game().player[s].skill.SetSkill(&skills[s]);
    });
    return RunHeadless(table, host, false);
}

int KansenReplayCommand(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: table replay SLOT|FILE [--fast]\n");
        return 2;
    }
    const char* what = argv[2];
    bool fast = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fast") == 0) {
            fast = true;
        } else {
            std::fprintf(stderr, "usage: table replay SLOT|FILE [--fast]\n");
            return 2;
        }
    }
    char* end = nullptr;
    const long slot = std::strtol(what, &end, 10);
    // The whole text must be a number to count as a slot: "12" is slot 12, while "12.dat" leaves
    // characters over and is taken as a file name. A number out of range, such as "-1", is refused
    // and not tried as a file.
    const bool is_slot = end && *end == 0 && end != what;
    if (is_slot && (slot < 0 || slot >= CReplayData::kSlots)) {
        std::fprintf(stderr, "table: replay slots are 0-%d, not %ld\n", CReplayData::kSlots - 1, slot);
        return 2;
    }
    CKansenReplay replay;
    bool ok = is_slot ? replay.LoadSlot(int(slot)) : replay.LoadFile(what);
    if (!ok && !is_slot && replay.GetData().GetLoadError() == CReplayData::LoadError::kUnreadable) {
        // A file outside the data tree (the game's own files are all inside it).
        std::ifstream in(what, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The iterators read the stream buffer directly, so a file that opened leaves the stream
        // good; one that did not open has failed and is neither good nor at its end. An empty file
        // is refused before LoadImage().
        if (in.good() || in.eof()) ok = !bytes.empty() && replay.LoadImage(bytes.data(), bytes.size());
    }
    if (!ok) {
        const std::string name = is_slot ? CReplayData::GetSlotFileName(int(slot)) : std::string(what);
        std::fprintf(stderr, "table: %s is not a replay that can be played (%s)\n", name.c_str(),
                     CReplayData::DescribeLoadError(replay.GetData().GetLoadError()));
        return 1;
    }
    if (fast) {
        CQuietKansenHost host;
        CBlankTableCanvas canvas;
        CKansenTable table(&host, &canvas);
        table.PlayReplay(&replay);
        for (int s = 0; s < 4; ++s) table.SetUpSeat(s, replay.GetSeat(s));
        const int rc = RunHeadless(table, host, true);
        // This can be asked only after the run, because the table log's values are read and
        // checked while the hands are being played.
        if (replay.IsDamaged()) std::fprintf(stderr, "table: the replay's table log was damaged; values were refused\n");
        return rc;
    }
    // The application with the watching table as its first scene; the program ends when the
    // table returns (the replay's end, or a skip answered yes).
    StoreWinMainArgs(argc, argv);
    bool started = false, ended = false;
    _tagSeatResult results[4];
    CApp::SetFrameHook([&](CApp& app, int) {
        CSceneControl* control = app.GetSceneControl();
        // The first call only sets up the match and requests the scene. It returns before the test
        // for an empty scene control, which at this point would not mean that the table has
        // returned.
        if (!started) {
            started = true;
            TableSceneOptions options;
            options.replay_image = replay.GetData().GetImage();
            CTableSceneFactory::Install(app, std::move(options));
            int32_t* words = control->GetSceneParam();
            words[MATCH_PARAM_PAIR] = 0;
            words[MATCH_PARAM_TABLEMODE] = CSceneKansen::kReplayMode;
            words[MATCH_PARAM_REPLAYSLOT] = is_slot ? int32_t(slot) : -1;
            for (_tagSeatResult& r : app.GetSystemFlag()->results) r = _tagSeatResult();
            control->JumpScene(SCENE_KANSEN);
            return;
        }
        // The results are copied out here, while the application is at hand, because they are
        // printed after the window is gone.
        if (!ended && control->IsEmpty()) {
            ended = true;
            for (int s = 0; s < 4; ++s) results[s] = app.GetSystemFlag()->results[s];
            control->ExitScene();
        }
    });
    {
        CAppMainWindow window;
        window.Run();
    }
    // The hook holds references to this function's locals, so it must be removed before they go
    // out of scope.
    CApp::SetFrameHook(nullptr);
    if (ended) {
        int order[4] = {0, 1, 2, 3}, place[4] = {};
        std::stable_sort(order, order + 4, [&](int a, int b) { return results[a].points > results[b].points; });
        for (int k = 0; k < 4; ++k) place[order[k]] = k;
        std::printf("final:");
        for (int s = 0; s < 4; ++s) std::printf(" seat %d %d (place %d)", s, int(results[s].points), place[s] + 1);
        std::printf("\n");
    }
    return 0;
}

bool ParseSeatList(const char* text, int chara[4]) {
    const char* p = text;
    for (int n = 0; n < 4; ++n) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p || v < 0 || v > 99) return false;
        chara[n] = int(v);
        // A comma must follow each of the first three numbers and the end of the text the fourth,
        // so "1,2,3" fails at the third and "1,2,3,4,5" at the fourth. On failure the ids read so
        // far are already in chara.
        if (*end != (n < 3 ? ',' : 0)) return false;
        p = end + 1;
    }
    return true;
}

int ReadTableArg(int argc, char** argv, int& i, TableArgs& args) {
    const char* a = argv[i];
    if (std::strcmp(a, "--pair") == 0) {
        args.pair = true;
        return 1;
    }
    // The options below take a value, so one standing last on the line answers 0 and the caller
    // prints the usage; --pair needs none and is tested above.
    if (i + 1 >= argc) return 0;
    if (std::strcmp(a, "--seats") == 0) {
        if (ParseSeatList(argv[++i], args.chara)) return 1;
        std::fprintf(stderr, "table: --seats wants four character ids 0-99 as A,B,C,D, not \"%s\"\n", argv[i]);
        return -1;
    }
    if (std::strcmp(a, "--seed") == 0) {
        if (ParseSeed(argv[++i], args.seed)) {
            args.seeded = true;
            return 1;
        }
        std::fprintf(stderr, "table: --seed wants a number, not \"%s\"\n", argv[i]);
        return -1;
    }
    return 0;
}

bool ReadTableArgs(int argc, char** argv, TableArgs& args, const char* usage) {
    for (int i = 2; i < argc; ++i) {
        const int read = ReadTableArg(argc, argv, i, args);
        if (read < 0) return false;
        if (read == 0) {
            std::fprintf(stderr, "usage: %s\n", usage);
            return false;
        }
    }
    return true;
}

std::string KyokuLine(const CMarjong& g, int result_kind, const std::string& detail) {
    static const char* const kWind[4] = {"East", "South", "West", "North"};
    std::string what;
    if (result_kind == 2) {
        // A draw with tiles still left in the wall was broken off early; with none left it is an
        // ordinary exhausted wall.
        what = g.nTilesLeft > 0 ? "abortive draw" : "draw";
    } else {
        what = std::string(result_kind == 0 ? "tsumo" : "ron") + " seat " + std::to_string(g.nWinner);
        if (result_kind == 1) what += " from seat " + std::to_string(g.nTurnSeat);
    }
    char line[256];
    std::snprintf(line, sizeof line, "%s round, kyoku %d, honba %d: %s%s; points %d %d %d %d; sticks %d",
                  kWind[g.rule.nRoundWind & 3], int(g.rule.nKyoku), int(g.rule.nHonba), what.c_str(), detail.c_str(),
                  g.player[0].nPoint, g.player[1].nPoint, g.player[2].nPoint, g.player[3].nPoint,
                  int(g.nReachSticks));
    return line;
}
