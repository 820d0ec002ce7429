#!/usr/bin/env bash
# Configures and builds in build/ (used by run.sh and test.sh).
set -eu
cd "$(dirname "$0")"
./deps.sh
launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $launcher "$@" >/dev/null
cmake --build build -j "$(nproc)"
