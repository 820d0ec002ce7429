// The engine's cost: whole kyoku of four computer seats, and the single
// decisions of a computer seat.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "frame/rand.h"
#include "mahjong/chara_skill.h"
#include "mahjong/marjong.h"
#include "tools/mjsim/play_driver.h"
#include "tools/mjsim/seat_setup.h"

namespace {

// Starts from the neutral record and overwrites only the reach and call entries. Both adjust
// entries are forced to 0, so benchmarks built through this differ in nothing but the two wills
// they pass.
CCharaSkill Skill(int reachWill, int callWill) {
    CCharaSkill rec = mjsim::NeutralSkill();
    rec.SetA(CCharaSkill::A_REACH, reachWill);
    rec.SetA(CCharaSkill::A_REACH_ADJUST, 0);
    rec.SetA(CCharaSkill::A_CALL, callWill);
    rec.SetA(CCharaSkill::A_CALL_ADJUST, 0);
    return rec;
}

// Seat 1 of a game at its turn with the given hand.
struct Seat {
    // Must stay above p: members are initialised in declaration order, and the constructor passes
    // *g to SeatAtTurn to bind p.
    std::unique_ptr<CMarjong> g = std::make_unique<CMarjong>();
    CMarjongPlayer& p;

    Seat(const std::string& hand, int reachWill, int callWill)
        : p(mjsim::SeatAtTurn(*g, Skill(reachWill, callWill), hand)) {}
};

// One iteration is a whole game, so the kyoku played are summed from res.kyoku. Building the
// CMarjong is timed too.
void BM_Kyoku(benchmark::State& state) {
    CRand caller;
    caller.SetSeed(1);
    long kyoku = 0;
    for (auto _ : state) {
        static_cast<void>(_);
        auto g = std::make_unique<CMarjong>();
        mjsim::PlayTotals tot;
        mjsim::GameResult res;
        mjsim::PlayGame(*g, caller, mjsim::NeutralSkill(), false, false, tot, res);
        kyoku += res.kyoku;
    }
    state.counters["kyoku"] = benchmark::Counter(static_cast<double>(kyoku));
    // Rate divides the count by the elapsed time and invert turns that over: 40 kyoku in 2 s give
    // 20 per second, shown as 0.05 s per kyoku.
    state.counters["time_per_kyoku"] =
        benchmark::Counter(static_cast<double>(kyoku), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Kyoku)->Unit(benchmark::kMillisecond);

void BM_ThinkDiscardOrdinary(benchmark::State& state) {
    Seat s("13m46m8m2p5p9p3s4s7s1z5z7z", 0, 50);
    for (auto _ : state) {
        static_cast<void>(_);
        // Clears the previous pass's answer, so each decision starts from the same state.
        s.p.nChoice = -1;
        s.p.ThinkDiscard();
        benchmark::DoNotOptimize(s.p.nChoice);
    }
}
BENCHMARK(BM_ThinkDiscardOrdinary)->Unit(benchmark::kMicrosecond);

// Discarding 7s leaves 234m 567m 234p 56p 88s, waiting on 4p and 7p. The reach will is 0 here;
// BM_ThinkDiscardRiichi uses the same hand with 100.
void BM_ThinkDiscardTenpai(benchmark::State& state) {
    Seat s("234m567m234p56p88s7s", 0, 50);
    for (auto _ : state) {
        static_cast<void>(_);
        s.p.nChoice = -1;
        s.p.ThinkDiscard();
        benchmark::DoNotOptimize(s.p.nChoice);
    }
}
BENCHMARK(BM_ThinkDiscardTenpai)->Unit(benchmark::kMicrosecond);

void BM_ThinkReachDiscard(benchmark::State& state) {
    Seat s("234m567m234p56p88s7s", 100, 50);
    for (auto _ : state) {
        static_cast<void>(_);
        int choice = 0;
        bool worth = s.p.ThinkReachDiscard(choice);
        benchmark::DoNotOptimize(worth);
        benchmark::DoNotOptimize(choice);
    }
}
BENCHMARK(BM_ThinkReachDiscard)->Unit(benchmark::kMicrosecond);

void BM_ThinkDiscardRiichi(benchmark::State& state) {
    Seat s("234m567m234p56p88s7s", 100, 50);
    for (auto _ : state) {
        static_cast<void>(_);
        s.p.nChoice = -1;
        // Reach state, points and, after the call, the pending message are put back on every pass,
        // so a declaration in one pass cannot change the next.
        s.p.reach.Init();
        s.p.reach.bFirstTurn = 0;
        s.p.nPoint = 25000;
        s.p.ThinkDiscard();
        s.g->nPendingMessage = 0;
        benchmark::DoNotOptimize(s.p.nChoice);
    }
}
BENCHMARK(BM_ThinkDiscardRiichi)->Unit(benchmark::kMicrosecond);

void BM_ThinkCall(benchmark::State& state) {
    Seat s("55z23m456p78s1m9p3z", 0, 80);
    s.p.skill.InitKyoku();
    CMarjongHai t;
    // Kind 31 is 5z (honours start at 27), matching the 55z pair in the hand.
    t.SetKind(31);
    s.g->haiDiscard = t;
    s.g->nDiscarder = 0;
    s.g->nTurnSeat = 0;
    s.g->nPhase = MJPHASE_CPU_CALL_CHI;
    // Runs once, outside the timing, and only after the discard, discarder, turn and phase are in
    // place.
    s.p.CheckCalls(true);
    for (auto _ : state) {
        static_cast<void>(_);
        benchmark::DoNotOptimize(s.p.ThinkCall(true, true));
    }
}
BENCHMARK(BM_ThinkCall)->Unit(benchmark::kMicrosecond);

}  // namespace
