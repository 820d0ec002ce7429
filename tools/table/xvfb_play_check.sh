#!/usr/bin/env bash
# Plays a whole free match at the playing table in a real window under Xvfb, by mouse clicks
# alone: every click lands just right of the hand row, on the drawn tile of a 14-tile hand. In the
# player's own turn it discards the drawn tile; in a call or ron offer it falls beside the hand and
# passes; on the caption card, the match start, talk balloons and result pages it goes on. Writes a
# screenshot after every click (NNNN.png), a contact sheet of them (sheet-N.png, with ImageMagick's
# montage), and the game's output (play.log) to OUT. Fails unless the game ends by itself with
# status 0 and leaves replay slot 20. Run after a build (it plays in build/sample).
#
#   tools/table/xvfb_play_check.sh [OUT] [PRESET]   (default /tmp/table-xcheck and rule preset 17,
#                                                    the single-kyoku exhibition; needs Xvfb,
#                                                    xdotool and ImageMagick)
set -u
here="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="${1:-/tmp/table-xcheck}"
PRESET="${2:-17}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$OUT" "$PRESET"
fi
rm -rf "$OUT"
mkdir -p "$OUT"
cd "$here/build/sample" || exit 1
slot=common/data/replay/replay20.dat
rm -f "$slot"
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ../tools/table play --preset "$PRESET" --seed 1 > "$OUT/play.log" 2>&1 &
pid=$!
sleep 3
shot() { xwd -root -display "$DISPLAY" | convert xwd:- "$OUT/$1.png"; }
. "$here/tools/xvfb_input.sh"
click() { press "$1" "$2" 1 "${3:-0.4}"; }
# The drawn tile of a 14-tile hand: 20 * 14 + 128 < x < 20 * 14 + 148, 400 < y < 436.
max_clicks=$((PRESET == 17 ? 400 : 4000))
n=0
while kill -0 "$pid" 2>/dev/null && [ "$n" -lt "$max_clicks" ]; do
    n=$((n + 1))
    click 418 418
    kill -0 "$pid" 2>/dev/null && shot "$(printf %04d "$n")"
done
status=0
if kill -0 "$pid" 2>/dev/null; then
    echo "the game did not end after $n clicks" >&2
    kill "$pid" 2>/dev/null  # a signal ends the game as a confirmed quit
    wait "$pid" 2>/dev/null
    status=1
else
    wait "$pid"
    rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "table play ended with status $rc" >&2
        status=1
    fi
fi
if [ ! -f "$slot" ]; then
    echo "no $slot after the game" >&2
    status=1
fi
if command -v montage >/dev/null 2>&1; then
    shots=("$OUT"/[0-9]*.png)
    for ((i = 0; i < ${#shots[@]}; i += 20)); do
        montage "${shots[@]:i:20}" -tile 5x4 -geometry 320x240+2+2 "$OUT/sheet-$((i / 20 + 1)).png"
    done
fi
echo "$n clicks; screenshots in $OUT"
[ "$status" -eq 0 ] && echo "the game ended with status 0 and left $slot"
exit "$status"
