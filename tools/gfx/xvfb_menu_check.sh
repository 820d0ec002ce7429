#!/usr/bin/env bash
# Plays the way from the title to the table in a real window under Xvfb, by mouse clicks alone:
# title, mode menu, raising mode, tournament, single tournament, a character placed from the
# carousel, "OK". Writes an X screenshot after every step (NN_step.png) and the game's output
# (play.log) to OUT. Run after a build (it plays in build/sample).
#
#   tools/gfx/xvfb_menu_check.sh [OUT]     (default /tmp/menu-xcheck; needs Xvfb and xdotool)
set -u
here="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="${1:-/tmp/menu-xcheck}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$OUT"
fi
rm -rf "$OUT"
mkdir -p "$OUT"
cd "$here/build/sample" || exit 1
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ../nupira > "$OUT/play.log" 2>&1 &
pid=$!
sleep 3
shot() { import -window root "$OUT/$1.png"; }
# A press held for a tenth of a second, as a hand clicks: the game looks once a frame.
click() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep "${3:-1}"
}
# The title: each click finishes a step; the last one starts the game. The clicks fall between
# the menu's rows, where no button is.
for _ in 1 2 3 4 5 6; do click 320 305 1; done
shot 01_after_title
sleep 3; shot 02_mode_menu
click 320 220 3; shot 03_free_play
click 120 220 3; shot 04_tournament_kind
click 190 250 3; shot 05_character_selection
click 80 240 1.5; shot 06_character_placed
click 420 410 3; shot 07_tournament_choice
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "screenshots in $OUT"
