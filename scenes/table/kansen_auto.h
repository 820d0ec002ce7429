#pragma once
// The command-line uses of the watching table (tools/table): run in a data tree, answer bad
// input with one line on stderr and a non-zero status.
#include <cstdint>
#include <string>

class CMarjong;

// watch [--seats A,B,C,D] [--pair] [--seed S]: four computer players without a window; one line
// per kyoku and the final results on stdout.
int KansenWatch(int argc, char** argv);
// replay SLOT|FILE [--fast]: a recorded game at the watching table. With --fast the whole game
// in one frame without a window; otherwise the application with the watching table as its first
// scene, ending when the replay ends (the caller has registered the game's scenes). Then the
// final results on stdout.
int KansenReplayCommand(int argc, char** argv);

// "A,B,C,D": four character ids 0-99 and nothing else.
bool ParseSeatList(const char* text, int chara[4]);

// The options the table commands share: --seed S, --pair, --seats A,B,C,D.
struct TableArgs {
    bool seeded = false;
    uint32_t seed = 1;
    bool pair = false;
    int chara[4] = {0, 1, 2, 3};
};
// Reads argv[i] when it is one of the shared options (i then stands on its value): 1 read, 0 not
// one of them, -1 a bad value (told on stderr).
int ReadTableArg(int argc, char** argv, int& i, TableArgs& args);
// Reads every argument from argv[2] on as a shared option: false (told on stderr, with the
// usage line for one that is not one of them) when one is not.
bool ReadTableArgs(int argc, char** argv, TableArgs& args, const char* usage);

// "East round, kyoku 1, honba 0: ron seat 2 from seat 1<detail>; points A B C D; sticks N": how
// a kyoku ended (result kind 0 tsumo, 1 ron, 2 draw), as the table commands print it.
std::string KyokuLine(const CMarjong& g, int result_kind, const std::string& detail = "");
