#!/usr/bin/env bash
# Builds the game, writes the sample data tree to build/sample/ and starts the game in it.
set -eu
cd "$(dirname "$0")"
./build.sh
./build/tools/mksample build/sample
cd build/sample
exec ../nupira "$@"
