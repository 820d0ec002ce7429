#!/usr/bin/env bash
# Under Xvfb, in a scratch copy of build/sample (its data folders copied, the rest linked): the
# prologue played as a talk with the date card of 6 April, clicked through with xdotool, then the
# name entry, where a name is typed by mouse. X screenshots (NN_step.png) and the tool's output
# (talk.log, name.log) go to OUT; fails unless the talk ends in the prologue's file and the name
# entry prints the name typed.
#
#   tools/story/xvfb_check.sh [OUT]     (default /tmp/story-xcheck; needs build/ and Xvfb)
set -u
here="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="${1:-/tmp/story-xcheck}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$OUT"
fi
rm -rf "$OUT"
mkdir -p "$OUT/tree"
sample="$here/build/sample"
. "$here/tools/story/scratch_tree.sh"
scratch_tree "$sample" "$OUT/tree"
cd "$OUT/tree" || exit 1
. "$here/tools/xvfb_input.sh"
shot() { import -window root "$OUT/$1.png"; }
wait_window() {
    for _ in $(seq 1 30); do
        win=$(xdotool search --name "$1" 2>/dev/null | head -1)
        [ -n "$win" ] && return 0
        sleep 0.2
    done
    return 1
}
wait_end() {
    for _ in $(seq 1 40); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.3; done
    kill "$1" 2>/dev/null
    return 1
}

SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$here/build/tools/story" talk 1 --date 4/6 > "$OUT/talk.log" 2>&1 &
pid=$!
wait_window . || { echo "story: no window"; exit 1; }
sleep 1.5
shot 01_gate_with_the_date_card
for n in $(seq 2 40); do
    kill -0 $pid 2>/dev/null || break
    press 330 420 1 1.3
    case $n in
        4) shot 02_the_hero_speaks ;;
        7) shot 03_hinata_in_the_club_room ;;
        9) shot 04_three_members
           xdotool mousemove 616 404; sleep 0.4; shot 05_help_line_of_the_settings_button ;;
        14) sleep 5; shot 06_the_game_begins ;;
        17) shot 07_after_the_ron ;;
    esac
done
wait_end $pid
status=0
grep -q "talk 1: kelo/scn/scn0000001.html" "$OUT/talk.log" || { echo "story: the prologue did not end"; status=1; }

SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$here/build/tools/story" name > "$OUT/name.log" 2>&1 &
pid=$!
wait_window . || { echo "story: no window"; exit 1; }
sleep 1.5
shot 10_name_entry
press 312 420 1 0.6                 # clear all
press 415 181 1 0.3                 # ゆ: row 7, third cell
press 415 27 1 0.3                  # う: row 0, third cell
press 393 49 1 0.3                  # き: row 1, second cell
shot 11_typed
press 128 420 1 0.4                 # katakana
shot 12_katakana
press 496 420 1 0.3                 # end
shot 13_accepted
wait_end $pid
grep -q "^name: ゆうき, code 2" "$OUT/name.log" || { echo "story: the name entry did not end"; status=1; }
cat "$OUT/talk.log" "$OUT/name.log"
exit $status
