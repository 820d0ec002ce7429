#!/usr/bin/env bash
# Installs missing Debian packages (deps.sh), then configures and builds in build/ (used by run.sh
# and test.sh). `./build.sh --sanitize` builds the AddressSanitizer+UBSan tree build-asan/ instead:
# with Clang when it is installed, tests and tools only. Other arguments go to cmake.
set -eu
cd "$(dirname "$0")"
./deps.sh
dir=build
options=""
if [ "${1-}" = "--sanitize" ]; then
  shift
  dir=build-asan
  options="-DNUPIRA_SANITIZE=ON -DNUPIRA_BUILD_BENCH=OFF"
  if [ -z "${CXX-}" ] && command -v clang++ >/dev/null 2>&1; then
    options="$options -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang"
  fi
fi
# CMake keeps the compiler a folder was first configured with: another CXX starts afresh.
if [ -n "${CXX-}" ] && [ -f "$dir/CMakeCache.txt" ]; then
  want=$(command -v "$CXX" || echo "$CXX")
  have=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
  [ "$want" = "$have" ] || rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
command -v ccache >/dev/null 2>&1 && options="$options -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $options "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
