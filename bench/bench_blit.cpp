// Blit throughput and per-call cost of every kernel set, beside memcpy and pixman on the same
// pieces. pixman is loaded at run time when present (libpixman-1.so.0); without it its rows are
// skipped. The whole-screen opaque copy is timed at many placements of source against destination
// and reports the worst, so that a copy whose speed depends on where the buffers lie shows it.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "graphics/blit_kernels.h"
#include "graphics/dib32.h"

namespace {

constexpr int kW = 640, kH = 480;

// ---- pieces -------------------------------------------------------------------------------------

struct Piece {
  int x, y, w, h;
};

struct Shape {
  const char* name;
  std::vector<Piece> pieces;
};

std::vector<Shape> MakeShapes() {
  std::vector<Shape> out;
  out.push_back({"640x480", {{0, 0, kW, kH}}});
  Shape tiles{"64x64x200", {}};
  for (int i = 0; i < 200; ++i) tiles.pieces.push_back({(i * 37) % (kW - 64), (i * 53) % (kH - 64), 64, 64});
  out.push_back(tiles);
  Shape cols{"1x480x640", {}};
  for (int i = 0; i < kW; ++i) cols.pieces.push_back({i, 0, 1, kH});
  out.push_back(cols);
  Shape quads{"2x2x76800", {}};  // the dissolving transitions
  for (int y = 0; y < kH; y += 2)
    for (int x = 0; x < kW; x += 2) quads.pieces.push_back({x, y, 2, 2});
  out.push_back(quads);
  Shape dots{"1x1x307200", {}};
  dots.pieces.reserve(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) dots.pieces.push_back({x, y, 1, 1});
  out.push_back(dots);
  return out;
}

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = MakeShapes();
  return shapes;
}

// ---- planes -------------------------------------------------------------------------------------

std::unique_ptr<CDIB32> MakePlane(const BlitKernels* k) {
  CDIB32Base* s = k->results == ResultSet::kP5 ? static_cast<CDIB32Base*>(new CDIB32P5())
                                               : static_cast<CDIB32Base*>(new CDIB32P6());
  s->SetBlitKernels(k);
  auto p = std::make_unique<CDIB32>(s, true);
  p->CreateSurface(kW, kH);
  return p;
}

void Fill(CDIB32& p, uint32_t seed, bool keyed) {
  std::mt19937 rng(seed);
  uint32_t* px = p.GetSurface()->GetPtr();
  for (int i = 0; i < kW * kH; ++i) px[i] = rng();
  if (keyed) {
    p.SetColorKey(0x12, 0x34, 0x56);
    for (int i = 0; i < kW * kH; ++i)
      if (rng() & 1) px[i] = 0x00123456u;
  }
}

enum class Op { kOpaque, kKeyed, kAlpha, kAlphaRate, kRateOpaque, kScaleBrightness, kAddColor };

const char* OpName(Op op) {
  switch (op) {
    case Op::kOpaque: return "BltOpaque";
    case Op::kKeyed: return "BltKeyed";
    case Op::kAlpha: return "BltAlpha";
    case Op::kAlphaRate: return "BltAlphaRate";
    case Op::kRateOpaque: return "BltRateOpaque";
    case Op::kScaleBrightness: return "ScaleBrightness";
    default: return "AddColor";
  }
}

void SetCounters(benchmark::State& state, const Shape& shape) {
  int64_t pixels = 0;
  for (const Piece& p : shape.pieces) pixels += static_cast<int64_t>(p.w) * p.h;
  state.SetItemsProcessed(state.iterations() * pixels);
  state.counters["per_call"] = benchmark::Counter(static_cast<double>(shape.pieces.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void RunOp(benchmark::State& state, Op op, const BlitKernels* k, const Shape* shape) {
  auto src = MakePlane(k);
  auto dst = MakePlane(k);
  Fill(*src, 1, op == Op::kKeyed);
  Fill(*dst, 2, false);
  CPlaneBase* d = dst.get();
  CDIB32Base* ds = dst->GetSurface();
  for (auto _ : state) {
    for (const Piece& p : shape->pieces) {
      const Rect r{p.x, p.y, p.x + p.w, p.y + p.h};
      switch (op) {
        case Op::kOpaque: d->BltOpaque(src.get(), p.x, p.y, &r); break;
        case Op::kKeyed: d->BltKeyed(src.get(), p.x, p.y, &r); break;
        case Op::kAlpha: d->BltAlpha(src.get(), p.x, p.y, &r); break;
        case Op::kAlphaRate: d->BltAlphaRate(src.get(), p.x, p.y, 0x7F7F7F, 0x808080, &r); break;
        case Op::kRateOpaque: d->BltRateOpaque(src.get(), p.x, p.y, 0x7F7F7F, 0x808080, &r); break;
        case Op::kScaleBrightness: dst->ScaleBrightness(255, &r); break;
        case Op::kAddColor: ds->AddColor(0x00010101u, &r); break;
      }
    }
    benchmark::DoNotOptimize(ds->GetPtr());
    benchmark::ClobberMemory();
  }
  SetCounters(state, *shape);
}

void RunMemcpy(benchmark::State& state, const Shape* shape) {
  std::vector<uint32_t> src(kW * kH, 0x01020304u), dst(kW * kH);
  for (auto _ : state) {
    for (const Piece& p : shape->pieces) {
      for (int y = p.y; y < p.y + p.h; ++y) {
        std::memcpy(&dst[static_cast<size_t>(y) * kW + p.x], &src[static_cast<size_t>(y) * kW + p.x],
                    static_cast<size_t>(p.w) * 4);
      }
    }
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, *shape);
}

// ---- the opaque screen copy at many placements ---------------------------------------------------

// Destination rows lie these many bytes after their source rows, modulo a page: every 8 bytes up to
// 64 either way, and every 256 across the page. -1 is a pair of fresh allocations, wherever the
// allocator puts them.
std::vector<int> PlacementOffsets() {
  std::vector<int> out;
  for (int o = 0; o <= 64; o += 8) out.push_back(o);
  for (int o = 256; o < 4096; o += 256) out.push_back(o);
  for (int o = 4096 - 64; o < 4096; o += 8) out.push_back(o);
  out.push_back(-1);
  return out;
}

// Per placement and sweep: untimed copies first, then timed ones, each timed alone.
constexpr int kWarmUps = 20;
constexpr int kTimed = 15;
// Sweeps over all placements (the iterations of the placement figures).
constexpr int kSweeps = 10;

// Two screens of pixels in page-aligned blocks with a page to spare: the source at the page offset
// the allocator gives large blocks (16), the destination the wanted offset after it.
class PlacedScreens {
 public:
  PlacedScreens() : src_(Block()), dst_(Block()) {
    std::mt19937 rng(1);
    for (size_t i = 0; i < kBlockWords; ++i) src_.get()[i] = rng();
  }
  uint32_t* Src() const { return src_.get() + 4; }
  uint32_t* Dst(int offset) const { return dst_.get() + (4 + offset / 4) % 1024; }

 private:
  static constexpr size_t kBlockWords = static_cast<size_t>(kW) * kH + 2048;
  struct Free {
    void operator()(uint32_t* p) const { std::free(p); }
  };
  static std::unique_ptr<uint32_t, Free> Block() {
    auto* p = static_cast<uint32_t*>(std::aligned_alloc(4096, kBlockWords * 4));
    std::memset(p, 0, kBlockWords * 4);
    return std::unique_ptr<uint32_t, Free>(p);
  }
  std::unique_ptr<uint32_t, Free> src_, dst_;
};

// A surface whose pixels are pointed into a placed screen, so that blits run on them (it still
// owns and frees its own block).
template <typename Variant>
class PlacedSurface : public Variant {
 public:
  void PointAt(uint32_t* pixels) { this->pixels_ = pixels; }
};

// An iteration sweeps every placement in turn, copying at one placement a few times in a row as
// the other figures repeat theirs on the same buffers, and takes each placement's median copy (the
// median, because this machine's other work disturbs single copies). It reports the median of the
// placement slowest over the sweeps before it (the first sweep: its own slowest), so that the
// figure is the worst placement's time, not the largest disturbance of one sweep. The counters
// name the slowest placement of all sweeps and give the fastest one's time beside it.
template <typename CopyAt>
void RunPlacements(benchmark::State& state, CopyAt copy_at) {
  const std::vector<int> offsets = PlacementOffsets();
  std::vector<double> sum(offsets.size(), 0.0);
  size_t worst = 0;  // the slowest placement of the sweeps before
  bool first = true;
  for (auto _ : state) {
    double report = 0.0;
    for (size_t i = 0; i < offsets.size(); ++i) {
      for (int r = 0; r < kWarmUps; ++r) copy_at(offsets[i]);
      double t[kTimed];
      for (double& v : t) {
        const auto t0 = std::chrono::steady_clock::now();
        copy_at(offsets[i]);
        v = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      }
      std::nth_element(t, t + kTimed / 2, t + kTimed);
      const double median = t[kTimed / 2];
      sum[i] += median;
      if (first ? median > report : i == worst) report = median;
    }
    state.SetIterationTime(report);
    first = false;
    for (size_t i = 0; i < sum.size(); ++i)
      if (sum[i] > sum[worst]) worst = i;
  }
  size_t best = 0;
  for (size_t i = 0; i < sum.size(); ++i) {
    if (sum[i] < sum[best]) best = i;
  }
  const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["worst_offset"] = offsets[worst];
  state.counters["worst_us"] = sum[worst] / n * 1e6;
  state.counters["best_us"] = sum[best] / n * 1e6;
  state.SetItemsProcessed(state.iterations() * kW * kH);
}

template <typename Variant>
void RunOpaquePlacementsOf(benchmark::State& state, const BlitKernels* k) {
  PlacedScreens screens;
  auto* s = new PlacedSurface<Variant>();
  auto* d = new PlacedSurface<Variant>();
  s->SetBlitKernels(k);
  d->SetBlitKernels(k);
  CDIB32 src(s, true), dst(d, true);
  src.CreateSurface(kW, kH);
  dst.CreateSurface(kW, kH);
  s->PointAt(screens.Src());
  auto fresh_src = MakePlane(k);
  auto fresh_dst = MakePlane(k);
  Fill(*fresh_src, 1, false);
  RunPlacements(state, [&](int offset) {
    if (offset < 0) {
      fresh_dst->BltOpaque(fresh_src.get(), 0, 0);
    } else {
      d->PointAt(screens.Dst(offset));
      dst.BltOpaque(&src, 0, 0);
    }
    benchmark::ClobberMemory();
  });
}

void RunOpaquePlacements(benchmark::State& state, const BlitKernels* k) {
  if (k->results == ResultSet::kP5) {
    RunOpaquePlacementsOf<CDIB32P5>(state, k);
  } else {
    RunOpaquePlacementsOf<CDIB32P6>(state, k);
  }
}

void RunMemcpyPlacements(benchmark::State& state) {
  PlacedScreens screens;
  std::vector<uint32_t> fresh_src(static_cast<size_t>(kW) * kH, 0x01020304u);
  std::vector<uint32_t> fresh_dst(static_cast<size_t>(kW) * kH);
  RunPlacements(state, [&](int offset) {
    const uint32_t* src = offset < 0 ? fresh_src.data() : screens.Src();
    uint32_t* dst = offset < 0 ? fresh_dst.data() : screens.Dst(offset);
    for (int y = 0; y < kH; ++y) std::memcpy(dst + static_cast<size_t>(y) * kW, src + static_cast<size_t>(y) * kW, kW * 4);
    benchmark::DoNotOptimize(dst);
    benchmark::ClobberMemory();
  });
}

// ---- pixman, by its stable C interface ----------------------------------------------------------

struct Pixman {
  using CreateBits = void* (*)(uint32_t format, int w, int h, uint32_t* bits, int stride);
  using Composite = void (*)(int op, void* src, void* mask, void* dst, int32_t sx, int32_t sy,
                             int32_t mx, int32_t my, int32_t dx, int32_t dy, int32_t w, int32_t h);
  using Unref = int (*)(void*);
  CreateBits create = nullptr;
  Composite composite = nullptr;
  Unref unref = nullptr;
  static constexpr uint32_t kA8R8G8B8 = 0x20028888u;
  static constexpr int kOpSrc = 1, kOpOver = 3, kOpAdd = 12;
};

const Pixman* LoadPixman() {
  static const Pixman* lib = []() -> const Pixman* {
    void* h = dlopen("libpixman-1.so.0", RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) return nullptr;
    static Pixman p;
    p.create = reinterpret_cast<Pixman::CreateBits>(dlsym(h, "pixman_image_create_bits"));
    p.composite = reinterpret_cast<Pixman::Composite>(dlsym(h, "pixman_image_composite32"));
    p.unref = reinterpret_cast<Pixman::Unref>(dlsym(h, "pixman_image_unref"));
    if (!p.create || !p.composite || !p.unref) return nullptr;
    return &p;
  }();
  return lib;
}

void RunPixman(benchmark::State& state, int op, const Shape* shape) {
  const Pixman* px = LoadPixman();
  if (px == nullptr) {
    state.SkipWithError("libpixman-1.so.0 not available");
    return;
  }
  std::vector<uint32_t> src(kW * kH), dst(kW * kH);
  std::mt19937 rng(1);
  for (uint32_t& v : src) v = rng();
  for (uint32_t& v : dst) v = rng();
  void* si = px->create(Pixman::kA8R8G8B8, kW, kH, src.data(), kW * 4);
  void* di = px->create(Pixman::kA8R8G8B8, kW, kH, dst.data(), kW * 4);
  for (auto _ : state) {
    for (const Piece& p : shape->pieces) {
      px->composite(op, si, nullptr, di, p.x, p.y, 0, 0, p.x, p.y, p.w, p.h);
    }
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  px->unref(si);
  px->unref(di);
  SetCounters(state, *shape);
}

// ---- registration -------------------------------------------------------------------------------

const int kRegistered = [] {
  const Op ops[] = {Op::kOpaque,     Op::kKeyed,           Op::kAlpha,   Op::kAlphaRate,
                    Op::kRateOpaque, Op::kScaleBrightness, Op::kAddColor};
  const BlitImpl impls[] = {BlitImpl::kPmmxAvx2, BlitImpl::kPmmxSse2, BlitImpl::kPmmxScalar,
                            BlitImpl::kP5Scalar};
  for (const Shape& shape : Shapes()) {
    for (Op op : ops) {
      // The whole-screen opaque copy reports its worst placement (see RunPlacements).
      const bool placements = op == Op::kOpaque && shape.pieces.size() == 1;
      for (BlitImpl impl : impls) {
        const BlitKernels* k = GetBlitKernels(impl);
        if (k == nullptr) continue;
        const std::string name = std::string(OpName(op)) + "/" + shape.name + "/" + k->name;
        if (placements) {
          benchmark::RegisterBenchmark(name.c_str(), RunOpaquePlacements, k)->UseManualTime()->Iterations(kSweeps);
        } else {
          benchmark::RegisterBenchmark(name.c_str(), RunOp, op, k, &shape);
        }
      }
      // Peers of every figure: the row copy, and pixman's nearest operation.
      const std::string group = std::string(OpName(op)) + "/" + shape.name;
      if (placements) {
        benchmark::RegisterBenchmark((group + "/memcpy").c_str(), RunMemcpyPlacements)->UseManualTime()->Iterations(kSweeps);
      } else {
        benchmark::RegisterBenchmark((group + "/memcpy").c_str(), RunMemcpy, &shape);
      }
      if (op == Op::kOpaque || op == Op::kKeyed) {
        benchmark::RegisterBenchmark((group + "/pixman_SRC").c_str(), RunPixman, Pixman::kOpSrc, &shape);
      } else if (op == Op::kAddColor) {
        benchmark::RegisterBenchmark((group + "/pixman_ADD").c_str(), RunPixman, Pixman::kOpAdd, &shape);
      } else if (op != Op::kScaleBrightness) {
        benchmark::RegisterBenchmark((group + "/pixman_OVER").c_str(), RunPixman, Pixman::kOpOver, &shape);
      }
    }
  }
  return 0;
}();

}  // namespace
