#!/usr/bin/env bash
# Configures and builds in build/ (used by run.sh and test.sh).
set -eu
cd "$(dirname "$0")"
./deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "$(nproc)"
