// Hand analysis and evaluation on a fixed table of hands.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "mahjong/hand_tables.h"
#include "mahjong/reach_info.h"
#include "mahjong/rule.h"
#include "mahjong/shanten.h"
#include "mahjong/tenpai.h"
#include "mahjong/yama.h"
#include "tools/mjsim/mjline.h"

namespace {

// Each string holds 13 tiles, leaving room for one winning or drawn tile. The mix runs from
// waiting hands, such as 23m with three complete sets and a pair (waits 1m and 4m), through the
// nine-way 1112345678999m, to scattered ones such as 147m258p369s1234z.
const char* kHands[] = {
    "23m456p678s234s55p", "1112345678999m", "19m19p19s1234567z", "1122m3344p5566s7z", "123m456p789s1234z",
    "147m258p369s1234z",  "2233445566778p", "111z222z555z666z7z", "13m468p2479s1357z", "223344m567p678s9s",
};

// One table entry in the forms the benchmarks need: tile arrays for the evaluator and counts
// indexed by kind, 0 to 33, for the shanten and wait functions. Append, Sort, CopyTo and Length
// are called on element 0 and work on the tiles from there on.
struct Hand {
    CMarjongHai hand[MJ_HAND_CAP];
    CMarjongHai tsumo[MJ_HAND_CAP];
    CMarjongHai meld[MJ_MELD_CAP];
    CMarjongHai river[MJ_RIVER_CAP];
    int counts[34];
};

// Parsed once, on first use, then shared by the benchmarks. The reference is not const because
// BM_EvaluateTsumo writes its drawn tile into tsumo; hand and counts must stay unchanged, or later
// figures would be taken on different hands.
std::vector<Hand>& Hands() {
    static std::vector<Hand> v = [] {
        std::vector<Hand> r(sizeof(kHands) / sizeof(kHands[0]));
        for (size_t i = 0; i < r.size(); ++i) {
            std::vector<CMarjongHai> t;
            std::string err;
            mjsim::ParseTiles(kHands[i], t, err);
            for (auto& x : t) r[i].hand[0].Append(x);
            r[i].hand[0].Sort();
            // Copied after the sort, so both arrays begin with the same 13 tiles in the same
            // order.
            r[i].hand[0].CopyTo(r[i].tsumo);
            CountKinds(r[i].hand, r[i].counts);
            CMarjongHai w;
            w.SetKind(9);  // 1p
            r[i].river[0].Append(w);
        }
        return r;
    }();
    return v;
}

// Each iteration takes one hand and moves to the next, so the figure is an average over the table,
// not the cost of a single hand.
void BM_CalcShanten(benchmark::State& st) {
    auto& h = Hands();
    size_t i = 0;
    for (auto _ : st) {
        static_cast<void>(_);
        benchmark::DoNotOptimize(CalcShanten(h[i].counts));
        if (++i == h.size()) i = 0;
    }
}
BENCHMARK(BM_CalcShanten);

// The prescribed greedy the tables are read from, on the same hands.
void BM_CalcShantenReference(benchmark::State& st) {
    // Walks the table just as BM_CalcShanten does, so the two figures can be compared directly.
    auto& h = Hands();
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(handref::CalcShanten(h[i].counts));
        if (++i == h.size()) i = 0;
    }
}
BENCHMARK(BM_CalcShantenReference);

// What a computer turn asks of the shanten estimate: every discard, then every drawable kind.
void BM_BestDiscard(benchmark::State& st) {
    auto& h = Hands();
    int unseen[34];
    // The same 3 for each kind, whatever the hand holds, so no kind counts as used up.
    for (int& u : unseen) u = 3;
    size_t i = 0;
    for (auto _ : st) {
        int c[34], s = 0, u = 0;
        // BestDiscard gets a scratch copy, which keeps the shared table intact; copying the 34
        // counts is part of the measured time.
        for (int k = 0; k < 34; ++k) c[k] = h[i].counts[k];
        BestDiscard(c, unseen, s, u);
        benchmark::DoNotOptimize(s + u);
        if (++i == h.size()) i = 0;
    }
}
BENCHMARK(BM_BestDiscard);

// The exact tests of 13-tile hands (one tile taken from each 14-tile hand), by table and by the
// reference decomposition.
template <bool kTable>
void BM_Waits(benchmark::State& st) {
    auto& h = Hands();
    std::vector<std::vector<int>> hands;
    for (const Hand& x : h) {
        std::vector<int> c(x.counts, x.counts + 34);
        for (int k = 0; k < 34; ++k)
            if (c[k] > 0) {
                --c[k];
                break;
            }
        hands.push_back(c);
    }
    size_t i = 0;
    uint8_t w[34];
    for (auto _ : st) {
        const int* c = hands[i].data();
        // kTable is a template parameter, so the choice between table and reference is fixed at
        // compile time for each instantiation.
        benchmark::DoNotOptimize(kTable ? handtable::WaitsCounts(c, w) : handref::WaitsCounts(c, w));
        benchmark::DoNotOptimize(kTable ? handtable::IsTenpaiCounts(c, c) : handref::IsTenpaiCounts(c, c));
        if (++i == hands.size()) i = 0;
    }
}
BENCHMARK_TEMPLATE(BM_Waits, true)->Name("BM_WaitsAndTenpai");
BENCHMARK_TEMPLATE(BM_Waits, false)->Name("BM_WaitsAndTenpaiReference");

void BM_GetWaits(benchmark::State& st) {
    auto& h = Hands();
    CMarjongTenpai t;
    size_t i = 0;
    for (auto _ : st) {
        static_cast<void>(_);
        benchmark::DoNotOptimize(t.GetWaits(h[i].hand, h[i].meld));
        if (++i == h.size()) i = 0;
    }
}
BENCHMARK(BM_GetWaits);

// Holds what an evaluation needs besides the hand. Info stores pointers to these members and to
// the Hand's arrays, so both objects must outlive the SAGARI_INFO built from them.
struct Ctx {
    CMarjongRule rule;
    CReachInfo reach;
    CMarjongDora dora;
    CMarjongHai win;
    Ctx() {
        rule.EnableLocalYaku();
        reach.Init();
        // Set after Init, so that Init cannot overwrite it.
        reach.bFirstTurn = 0;
        dora.Clear();
        CMarjongHai d;
        d.SetKind(4);
        dora.dora[0].Append(d);
    }
    SAGARI_INFO Info(Hand& h, bool ron) {
        SAGARI_INFO info;
        // For a ron the 13 tiles and the winning tile go in separately; for a tsumo the drawn tile
        // is already in the tsumo array and pWinTile stays null.
        info.pHand = ron ? h.hand : h.tsumo;
        info.pMeld = h.meld;
        info.pRiver = h.river;
        info.pWinTile = ron ? &win : nullptr;
        info.pDora = &dora;
        info.pRule = &rule;
        info.pReach = &reach;
        info.nWinType = ron ? MJWIN_RON : MJWIN_TSUMO;
        info.nSeatWind = 1;
        return info;
    }
};

// Ron on every kind in turn: complete and incomplete hands alike.
void BM_EvaluateRon(benchmark::State& st) {
    auto& h = Hands();
    Ctx c;
    CMarjongTenpai t;
    size_t i = 0;
    int k = 0;
    for (auto _ : st) {
        static_cast<void>(_);
        // Info only takes the address of win, so the kind has to be set before Evaluate reads it.
        // The kind changes fastest: ten hands of 34 kinds make a full round of 340 iterations.
        c.win.SetKind(k);
        SAGARI_INFO info = c.Info(h[i], true);
        benchmark::DoNotOptimize(t.Evaluate(info));
        if (++k == 34) {
            k = 0;
            if (++i == h.size()) i = 0;
        }
    }
}
BENCHMARK(BM_EvaluateRon);

// The same with the waits of each hand computed once and shared by its 34 evaluations.
void BM_EvaluateRonSharedWaits(benchmark::State& st) {
    auto& h = Hands();
    Ctx c;
    CMarjongTenpai t, w;
    size_t i = 0;
    int k = 0;
    // Prepares the first hand before timing starts; later hands get their waits inside the loop,
    // when the kind wraps. The figure therefore includes one GetWaits per 34 evaluations.
    w.GetWaits(h[0].hand, h[0].meld);
    for (auto _ : st) {
        static_cast<void>(_);
        c.win.SetKind(k);
        SAGARI_INFO info = c.Info(h[i], true);
        // Points into w, an object apart from the evaluating t, so the shared waits are not t's
        // own. They must belong to hand i, hence the refresh whenever i moves.
        info.pabWait = w.abWait;
        benchmark::DoNotOptimize(t.Evaluate(info));
        if (++k == 34) {
            k = 0;
            if (++i == h.size()) i = 0;
            w.GetWaits(h[i].hand, h[i].meld);
        }
    }
}
BENCHMARK(BM_EvaluateRonSharedWaits);

// Ron on a winning tile only (the settlement and ron-check case).
void BM_EvaluateRonWinning(benchmark::State& st) {
    auto& h = Hands();
    Ctx c;
    CMarjongTenpai t;
    // Pairs of hand index and winning kind, collected before timing. The first hand gives (0, 0)
    // and (0, 3), for 1m and 4m; hands without a wait add nothing. The loop reads wins[0] at once,
    // so at least one hand must have a wait.
    std::vector<std::pair<size_t, int>> wins;
    for (size_t i = 0; i < h.size(); ++i) {
        CMarjongTenpai w;
        w.GetWaits(h[i].hand, h[i].meld);
        for (int k = 0; k < 34; ++k)
            if (w.abWait[k]) wins.push_back({i, k});
    }
    size_t j = 0;
    for (auto _ : st) {
        static_cast<void>(_);
        c.win.SetKind(wins[j].second);
        SAGARI_INFO info = c.Info(h[wins[j].first], true);
        benchmark::DoNotOptimize(t.Evaluate(info));
        if (++j == wins.size()) j = 0;
    }
}
BENCHMARK(BM_EvaluateRonWinning);

void BM_EvaluateTsumo(benchmark::State& st) {
    auto& h = Hands();
    Ctx c;
    CMarjongTenpai t;
    size_t i = 0;
    int k = 0;
    for (auto _ : st) {
        static_cast<void>(_);
        Hand& x = h[i];
        // The length comes from hand, which never receives the drawn tile, so n stays 13 and each
        // pass overwrites slot 13 instead of growing the array. Slot 14 is cleared to end the
        // tiles, so MJ_HAND_CAP must be at least 15.
        int n = x.hand[0].Length();
        x.tsumo[n].SetKind(k);
        x.tsumo[n + 1].Clear();
        SAGARI_INFO info = c.Info(x, false);
        benchmark::DoNotOptimize(t.Evaluate(info));
        if (++k == 34) {
            k = 0;
            if (++i == h.size()) i = 0;
        }
    }
}
BENCHMARK(BM_EvaluateTsumo);

}  // namespace
