#!/usr/bin/env bash
# Walks to the raised players' screens in a real window under Xvfb, by mouse clicks alone: title,
# mode menu, raising mode, data page; the status pages of the listed characters (next character,
# next group, back); the statistics of the listed characters with the deal-in count page (the
# figures `gamedata stats` prints as page 9) and the own-win yaku page; the status pages called
# from there; then free play, a free match's selection and the trust ranking of a placed
# character; then, started again, the settings' data deletion of the first listed character,
# confirmed twice, which must leave its file cleared (the id kept). Writes an X screenshot after
# every step (NN_step.png), the game's output (play.log) and `gamedata stats` of the first listed
# character before the deletion (stats.txt) to OUT.
#
#   tools/gfx/xvfb_status_check.sh [OUT]      (default /tmp/status-xcheck)
#
# Plays in build/sample (build first). Needs Xvfb, xdotool, xwd and ImageMagick's convert; without
# DISPLAY it starts its own 640x480 Xvfb.
set -u
here="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="${1:-/tmp/status-xcheck}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$OUT"
fi
rm -rf "$OUT"
mkdir -p "$OUT"
cd "$here/build/sample" || exit 1
"$here/build/tools/gamedata" stats common/data/ikusei/akane.dat > "$OUT/stats.txt" 2>&1
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ../nupira > "$OUT/play.log" 2>&1 &
pid=$!
CHECK=xvfb_status_check
. "$here/tools/xvfb_input.sh"
. "$here/tools/xvfb_steps.sh"

wait_window
sleep 7
for _ in 1 2 3; do click 320 305 1; done
sleep 2
# Mode menu: the raising mode; its menu: data (lower left); the data page.
click 320 220 3
click 112 396 3
shot data_page
# Raised players' status (lower right): list mode.
click 448 400 3
shot status_list
click 348 164 1.5   # next character
shot status_next_character
click 604 60 1.5    # next group
shot status_next_group
click 580 124 1     # pair tab
shot status_pair_tab
rclick 320 470 3
shot data_page_again
# Raised players' statistics (lower left): list mode; results, deal-ins, counts.
click 192 400 3
click 404 40 2
click 500 120 2
click 596 40 2
shot deal_in_counts
# Own wins, first group: a yaku page.
click 404 80 2
click 500 40 2
shot own_win_yaku
# The status item: the status pages of the same character, and back.
click 404 160 3
shot status_called
rclick 320 470 3
shot statistics_again
rclick 320 470 3
rclick 320 470 3
# Free match, normal: the selection; the hero and the next character placed; trust on the second.
click 528 220 3
click 192 228 3
click 87 248 1.5
click 196 292 1.5
click 87 248 1.5
click 583 362 1
click 296 368 3
shot trust
click 310 300 1     # scroll down
shot trust_scrolled
rclick 320 470 3
shot selection_again
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

start() {
    SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ../nupira >> "$OUT/play.log" 2>&1 &
    pid=$!
    sleep 8
    for _ in 1 2 3; do click 320 305 1; done
    sleep 2
}
start
# Main menu: settings; "data deletion"; the selection's current character, "OK", yes, yes.
click 320 396 3
click 112 346 3
shot deletion_selection
click 87 248 1.5
click 423 410 2
shot deletion_question
click 268 272 2
shot deletion_last_question
click 268 272 2
shot deletion_done
file=common/data/ikusei/akane.dat
python3 - "$file" <<'PY' || fail "$file is not the cleared record"
import sys
b = open(sys.argv[1], 'rb').read()
sys.exit(0 if len(b) == 4876 and b[:8] == b'QOTAR01\x01' and int.from_bytes(b[32:36], 'little') == 5 and not any(b[36:]) else 1)
PY
# Back in the selection, a right click returns to the settings.
rclick 300 100 3
shot settings_again
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "xvfb_status_check: screenshots in $OUT"
