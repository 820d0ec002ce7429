#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/fuzz_*.cpp) with Clang, libFuzzer, ASan and UBSan in build-fuzz/
# and runs each for SECONDS (default 60), a few at a time (FUZZ_JOBS, default 4). Every input
# that crashes, leaks, hangs (10 s) or asks for too much memory is minimised and kept in
# fuzz/corpus/<target>/, where the ordinary builds replay it as a test. The growing working
# corpora stay in build-fuzz/corpus/. Exit status 1 when anything was found.
set -eu
cd "$(dirname "$0")"
seconds="${1:-60}"
jobs="${FUZZ_JOBS:-4}"
./deps.sh clang libclang-rt-14-dev
launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DNUPIRA_FUZZ=ON -DNUPIRA_BUILD_TESTS=OFF -DNUPIRA_BUILD_BENCH=OFF \
  $launcher >/dev/null
cmake --build build-fuzz --target fuzz_targets -j "$(nproc)"

export NUPIRA_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# Runs one target; its findings go to build-fuzz/findings/<name>/.
run_one() {
  local exe="$1" name
  name="$(basename "$exe")"
  name="${name#fuzz_}"
  local work="build-fuzz/corpus/$name" found="build-fuzz/findings/$name"
  mkdir -p "$work" "$found" "fuzz/corpus/$name"
  rm -f "$found"/*
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -artifact_prefix="$found/" -print_final_stats=1 "$work" "fuzz/corpus/$name" \
    >"build-fuzz/$name.log" 2>&1 || true
  local execs
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$name.log" | grep -o '[0-9]*$' || echo 0)"
  local n=0
  for f in "$found"/*; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    case "$(basename "$f")" in minimized-*) continue ;; esac
    local kept="$f"
    if "$exe" -minimize_crash=1 -max_total_time=30 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
        -exact_artifact_path="$found/minimized-$(basename "$f")" "$f" >>"build-fuzz/$name.log" 2>&1 \
        && [ -s "$found/minimized-$(basename "$f")" ]; then
      kept="$found/minimized-$(basename "$f")"
    fi
    cp "$kept" "fuzz/corpus/$name/$(basename "$f")"
    echo "$name: finding $(basename "$f") kept in fuzz/corpus/$name/ (log build-fuzz/$name.log)"
  done
  echo "$name: ${execs} runs, $n findings"
}

status=0
pids=()
for exe in build-fuzz/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  run_one "$exe" &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
wait
if ls build-fuzz/findings/*/* >/dev/null 2>&1; then
  echo "fuzz.sh: findings above; their inputs now replay as tests" >&2
  status=1
fi
exit $status
