#!/usr/bin/env bash
# Builds the game and runs every test, headless.
set -eu
cd "$(dirname "$0")"
./build.sh
export NUPIRA_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
