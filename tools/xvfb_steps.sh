# Steps of the Xvfb checks that number their screenshots (sourced after tools/xvfb_input.sh, with
# CHECK, OUT and pid set):
#   fail MESSAGE          ends the game (a signal quits it), says why, exits with status 1
#   shot NAME             writes the next screenshot, OUT/NN_NAME.png
#   click X Y [WAIT]      a left press; rclick X Y [WAIT] a right one
#   wait_window           waits for the game's window (pid) and sets win to it
n=0
fail() {
    echo "$CHECK: $*" >&2
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit 1
}
shot() {
    n=$((n + 1))
    xwd -root -display "$DISPLAY" | convert xwd:- "$OUT/$(printf %02d "$n")_$1.png" || fail "no screenshot"
}
click() { press "$1" "$2" 1 "${3:-1}"; }
rclick() { press "$1" "$2" 3 "${3:-1}"; }
wait_window() {
    win=""
    for _ in $(seq 60); do
        kill -0 "$pid" 2>/dev/null || fail "the game ended before its window opened (see $OUT/play.log)"
        win=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
        [ -n "$win" ] && return 0
        sleep 0.5
    done
    fail "no game window"
}
