#!/usr/bin/env bash
# Plays the sample scenario in a real window under Xvfb and clicks through it with xdotool:
# page turns, the X button and a right click, the Back button, the second choice. Writes X
# screenshots (NN_step.png), the tool's own frames (frames/) and its output (play.log) to OUT.
#
#   tools/scenario/xvfb_check.sh [OUT]     (default /tmp/scenario-xcheck; needs build/ and Xvfb)
set -u
here="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="${1:-/tmp/scenario-xcheck}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$OUT"
fi
rm -rf "$OUT"
mkdir -p "$OUT"
cd "$here/build/sample" || exit 1
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ../tools/scenario play kelo/scn/scn0000901.html \
    --shots "$OUT/frames" --shot-every 4 > "$OUT/play.log" 2>&1 &
pid=$!
sleep 2
win=$(xdotool search --name '^scenario$' | head -1)
shot() { import -window root "$OUT/$1.png"; }
. "$here/tools/xvfb_input.sh"
click() { press "$1" "$2" "${3:-1}" "${4:-0.3}" "$win"; }
shot 01_first_page
click 320 300 1 1.2; shot 02_second_page
click 320 300 1 1.4; shot 03_character_centred
click 608 358 1 0.5; shot 04_hidden_by_x
click 320 300 3 0.5; shot 05_shown_by_right_click
click 320 300 1 1.6; shot 06_two_characters
click 496 358 1 0.5; shot 07_back_log
click 320 300 1 0.5; shot 08_live_again
click 320 300 1 1.2
click 320 300 1 1.5; shot 09_choice_page
xdotool mousemove --window "$win" 250 441; sleep 0.4; shot 10_second_choice_lit
click 250 441 1 1.0; shot 11_rooftop
sleep 2.9; shot 12_window_hidden_by_option
sleep 1.5; shot 13_parlour
click 320 300 1 1.2; shot 14_last_page
click 320 300 1 0.5
for _ in $(seq 1 20); do kill -0 $pid 2>/dev/null || break; sleep 0.3; done
if kill -0 $pid 2>/dev/null; then
    kill $pid
    echo "scenario did not end" >&2
    exit 1
fi
cat "$OUT/play.log"
