# Mouse input for the Xvfb check scripts (sourced): presses held as a hand holds them (a quick
# `xdotool click` counts too).
#   press X Y [BUTTON] [WAIT] [WINDOW]   move (relative to WINDOW when given), press, release, wait
press() {
    if [ -n "${5:-}" ]; then
        xdotool mousemove --window "$5" "$1" "$2"
    else
        xdotool mousemove "$1" "$2"
    fi
    sleep 0.1
    xdotool mousedown "${3:-1}"
    sleep 0.12
    xdotool mouseup "${3:-1}"
    sleep "${4:-1}"
}
