#!/usr/bin/env bash
# Builds the game and runs every test, headless, twice: in build/ (the normal build) and in
# build-asan/ (AddressSanitizer+UBSan, Clang when installed). Both builds treat warnings as errors
# unless NUPIRA_WERROR=OFF. Arguments go to both ctest runs; the status is 1 when either fails.
set -eu
cd "$(dirname "$0")"
werror="-DNUPIRA_WERROR=${NUPIRA_WERROR:-ON}"
export NUPIRA_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
./build.sh "$werror"
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@" || status=1
./build.sh --sanitize "$werror"
ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" "$@" || status=1
exit $status
