#include <benchmark/benchmark.h>

#include <cstdint>

// Small requests come from the pool, larger ones from the C heap.
static void BM_NewDelete(benchmark::State& state) {
    const size_t size = size_t(state.range(0));
    for (auto _ : state) {
        void* p = ::operator new(size);
        benchmark::DoNotOptimize(p);
        ::operator delete(p);
    }
}
BENCHMARK(BM_NewDelete)->Arg(8)->Arg(16)->Arg(17)->Arg(256);

// A burst of live small blocks, released in reverse order.
static void BM_SmallBurst(benchmark::State& state) {
    void* live[256];
    for (auto _ : state) {
        for (void*& p : live) p = ::operator new(12);
        benchmark::DoNotOptimize(live[0]);
        for (int i = 255; i >= 0; --i) ::operator delete(live[i]);
    }
}
BENCHMARK(BM_SmallBurst);

// Two threads sharing the pool's lock.
static void BM_NewDeleteThreaded(benchmark::State& state) {
    for (auto _ : state) {
        void* p = ::operator new(16);
        benchmark::DoNotOptimize(p);
        ::operator delete(p);
    }
}
BENCHMARK(BM_NewDeleteThreaded)->Threads(2);
