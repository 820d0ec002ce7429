// Every screen transition on a 640 x 480 screen with the processor's own surfaces: one iteration
// draws the frames of phases 16, 32, ..., 240 (mode 0, as the scene transiter does); the counters
// give the worst and the mean frame in milliseconds. The target is a worst frame under 10 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "graphics/dib32.h"
#include "graphics/transition.h"

namespace {

constexpr int kW = 640, kH = 480;

struct Screens {
  CDIB32 old_picture, new_picture, screen;
  Screens() {
    old_picture.CreateSurface(kW, kH);
    new_picture.CreateSurface(kW, kH);
    screen.CreateSurface(kW, kH);
    for (int y = 0; y < kH; ++y) {
      uint32_t* a = old_picture.GetSurface()->Row(y);
      uint32_t* b = new_picture.GetSurface()->Row(y);
      for (int x = 0; x < kW; ++x) {
        a[x] = 0xFF000000u | uint32_t(x * 255 / kW) << 16 | uint32_t(y * 255 / kH);
        b[x] = 0xFF000000u | uint32_t(((x / 32 + y / 32) & 1) ? 0xE0C040 : 0x2040A0);
      }
    }
  }
};

Screens& Shared() {
  static Screens s;
  return s;
}

void Transition(benchmark::State& state, int effect) {
  Screens& s = Shared();
  EnsureTransitionTables();
  double worst = 0, total = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    double sum = 0;
    for (int phase = 16; phase < 256; phase += 16) {
      s.screen.BltOpaque(&s.old_picture, 0, 0);
      const auto t0 = std::chrono::steady_clock::now();
      DrawTransition(effect, &s.screen, &s.new_picture, 0, 0, phase, 0);
      const auto t1 = std::chrono::steady_clock::now();
      const double d = std::chrono::duration<double>(t1 - t0).count();
      worst = std::max(worst, d);
      sum += d;
      ++frames;
    }
    benchmark::DoNotOptimize(s.screen.GetSurface()->GetPtr()[0]);
    total += sum;
    state.SetIterationTime(sum);
  }
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["mean_ms"] = frames ? total / frames * 1e3 : 0;
}

const int registered = [] {
  for (int i = 0; i < kTransitionCount; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "Transition/%02d_%s", i, TransitionName(i));
    std::string n = name;
    std::replace(n.begin(), n.end(), ' ', '_');
    benchmark::RegisterBenchmark(n.c_str(), Transition, i)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace
