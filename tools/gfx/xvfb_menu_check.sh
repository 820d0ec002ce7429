#!/usr/bin/env bash
# Plays the way from the title to the table in a real window under Xvfb, by mouse clicks alone,
# each at a button's own place: title, mode menu, raising mode, tournaments, single tournament
# (with the right clicks that go back from the tournament kind and the character selection),
# the hero placed from the character carousel, "OK", the first tournament, "OK", the rule switches'
# "OK", the caption, the match start with its greetings and the playing table. Then the window's close box (the
# message a window manager sends for it) must ask before quitting: "no" keeps the table, "yes"
# ends the game with status 0. Writes an X screenshot after every step (NN_step.png) and the
# game's output (play.log) to OUT, and stops at the first step that fails.
#
#   tools/gfx/xvfb_menu_check.sh [OUT]      (default /tmp/menu-xcheck)
#
# The game is started by ./run.sh (it builds, writes build/sample and plays there). Needs Xvfb,
# xdotool, xwd and ImageMagick's convert; without DISPLAY it starts its own 640x480 Xvfb.
set -u
here="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="${1:-/tmp/menu-xcheck}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$OUT"
fi
rm -rf "$OUT"
mkdir -p "$OUT"
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$here/run.sh" > "$OUT/play.log" 2>&1 &
pid=$!

CHECK=xvfb_menu_check
. "$here/tools/xvfb_input.sh"
. "$here/tools/xvfb_steps.sh"
# The centre of a button from its top-left corner and size.
click_at() { click $(($1 + $3 / 2)) $(($2 + $4 / 2)) "${5:-1}"; }

# run.sh builds first: wait for the game's window.
win=""
for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || fail "the game ended before its window opened (see $OUT/play.log)"
    win=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.5
done
[ -n "$win" ] || fail "no game window"
# The logo and the title's build-up take about six seconds at 30 frames a second.
sleep 7
shot title

# The title: a click starts the game (one that comes early finishes a step of the build-up). The
# clicks fall on the help line of the mode menu, between its rows, where no button is.
for _ in 1 2 3; do click 320 305 1; done
sleep 2
shot mode_menu
# Mode menu (3 x 2 grid of 192 x 120 buttons): item 1, the raising mode, at (224, 160).
click_at 224 160 192 120 3
shot free_play_menu
# The free-play menu cannot be left by a right click.
rclick 320 305 2
shot free_play_menu_kept
# Free-play menu: item 0, tournaments, at (16, 160).
click_at 16 160 192 120 3
shot tournament_kind
# A right click leaves the tournament kind for the free-play menu; then the same way again.
rclick 320 305 3
shot tournament_kind_cancelled
click_at 16 160 192 120 3
# Tournament kind (2 x 2 grid): item 0, single tournament, at (96, 168).
click_at 96 168 192 120 3
shot character_selection
# A right click leaves the character selection for the tournament kind; then single again.
rclick 300 100 3
shot character_selection_cancelled
click_at 96 168 192 120 3
# Character selection: in a tournament the hero ends the first page; the back scroll button at
# (168, 272) brings him to the middle of the carousel, whose face (31, 184)-(143, 312) places him.
click_at 168 272 56 40 1.5
shot carousel_scrolled
click_at 31 184 112 128 1.5
shot hero_placed
# "OK" of the restricted layout at (368, 392).
click_at 368 392 112 40 3
shot tournament_choice
# Tournament 0 at (96, 136), then "OK" at (560, 296).
click_at 96 136 208 32 1
shot tournament_chosen
click_at 560 296 64 32 3
shot rule_switches
# The rule switches, shown only: "OK" at (472, 8).
click_at 472 8 64 32 3
shot caption
# The caption waits for a click anywhere; at the match start each click ends one of the three
# opponents' greetings, the last one leads to the table.
click 320 240 2
shot match_start_greeting_1
click 320 240 1
shot match_start_greeting_2
click 320 240 1
shot match_start_greeting_3
click 320 240 3
shot table
sleep 6
shot table_later

# The close box asks first: "no" goes on playing, "yes" ends the game.
python3 "$here/tools/gfx/xwm_close.py" "$win" || fail "cannot send the close message"
sleep 1.5
shot quit_question
# The quit question: "yes" at (236, 256), "no" at (340, 256).
click_at 340 256 64 32 2
kill -0 "$pid" 2>/dev/null || fail "\"no\" ended the game"
shot quit_refused
python3 "$here/tools/gfx/xwm_close.py" "$win" || fail "cannot send the close message"
sleep 1.5
shot quit_question_again
click_at 236 256 64 32 0
for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$pid" 2>/dev/null && fail "\"yes\" did not end the game"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "xvfb_menu_check: the game ended with status $status" >&2; exit 1; }
echo "screenshots in $OUT"
