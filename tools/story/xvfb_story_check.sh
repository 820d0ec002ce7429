#!/usr/bin/env bash
# A first-time player's walk through the story mode in the real game under Xvfb, by mouse clicks
# alone, in a scratch copy of build/sample (its data folders copied, the rest linked; no system
# file and no common data file, so no ending has been seen): title → main menu → story → new game
# → the first story → name entry → the opening talk with its date card, then the talks and the
# matches of the first days, clicked through (a match by clicks on the drawn tile) until the
# story-day menu; a save in slot 1, back to the main menu, the story continued from slot 1, then
# the club ranking match: its standings, its schedule, the day's first talk and its table.
# Writes an X screenshot of the game window after every step (NN_step.png) and the game's output
# (play.log) and `gamedata story` of the saved slot (save1.txt) to OUT; stops with one line and
# status 1 at the first step that does not show what it should.
#
#   tools/story/xvfb_story_check.sh [OUT]    (default /tmp/story-walk; needs build/, Xvfb,
#                                             xdotool, xwd and ImageMagick's convert)
set -u
here="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="${1:-/tmp/story-walk}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$OUT"
fi
rm -rf "$OUT"
mkdir -p "$OUT/tree"
sample="$here/build/sample"
[ -x "$here/build/nupira" ] && [ -d "$sample" ] || { echo "xvfb_story_check: build first" >&2; exit 1; }
. "$here/tools/story/scratch_tree.sh"
scratch_tree "$sample" "$OUT/tree"
# A first-time player: no ending seen, so a new story plays its opening.
rm -f "$OUT/tree/kelo/data/system.dat" "$OUT/tree/common/data/data.dat"
cd "$OUT/tree" || exit 1
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$here/build/nupira" > "$OUT/play.log" 2>&1 &
pid=$!

CHECK=xvfb_story_check
. "$here/tools/xvfb_input.sh"
. "$here/tools/xvfb_steps.sh"
wait_window
# Game coordinates are the window's: its place on the screen, read once.
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
wx=$X
wy=$Y
frame="$OUT/frame.png"
# grab: the game window now, into $frame.
alive() {
    kill -0 "$pid" 2>/dev/null && return 0
    wait "$pid"
    fail "the game ended with status $? (see $OUT/play.log)"
}
grab() {
    alive
    xwd -root -display "$DISPLAY" | convert xwd:- -crop "640x480+$wx+$wy" +repage "$frame" || fail "no screenshot"
}
shot() {
    n=$((n + 1))
    grab
    cp "$frame" "$OUT/$(printf %02d "$n")_$1.png"
}
click() { alive; press $(($1 + wx)) $(($2 + wy)) 1 "${3:-1}"; }
# is X Y R G B [TOLERANCE]: the grabbed frame's pixel at X,Y is within TOLERANCE (28) of that
# colour in each channel.
is() {
    local c t="${6:-28}"
    c=$(convert "$frame" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:)
    set -- $c "$3" "$4" "$5"
    [ $(($1 > $4 ? $1 - $4 : $4 - $1)) -le "$t" ] && [ $(($2 > $5 ? $2 - $5 : $5 - $2)) -le "$t" ] &&
        [ $(($3 > $6 ? $3 - $6 : $6 - $3)) -le "$t" ]
}
# The screens, each known by a pixel or two of the grabbed frame.
main_menu() { is 30 250 34 76 145; }               # the story button's blue
story_menu() { is 380 180 99 135 193; }            # the continue button's blue
story_choice() { is 100 395 214 92 142 && is 415 395 52 96 186; }
name_entry() { is 420 435 190 56 70; }             # the red end button
talk() { is 30 440 69 87 162 && is 615 440 144 69 87; }   # the text speed and erase buttons
date_card() { is 70 60 252 248 236; }
table() { is 100 460 12 43 23 4; }                 # the score bar under the hand
day_menu() { is 40 270 136 45 45 && is 320 270 30 67 128 && is 600 440 117 70 39; }
save_or_load() { is 110 180 135 139 149 && is 370 180 135 139 149; }
slot_list() { is 60 300 30 39 61 8 && is 70 40 165 58 68; }
slot_1_used() { slot_list && is 80 172 248 248 240; }
quit_question() { is 250 262 37 102 186 && is 300 172 50 68 144; }
ranking_page() { is 40 270 30 67 128 && is 600 270 30 67 128 && is 40 440 141 47 47; }
standings() { is 20 20 172 49 57 && is 60 300 13 19 49; }
schedule() { is 20 300 38 44 73 8 && is 300 60 166 78 111 && is 270 100 252 220 120; }
# await NAME TRIES: grabs until the screen NAME shows, a third of a second apart.
await() {
    for _ in $(seq "$2"); do
        grab
        "$1" && return 0
        sleep 0.33
    done
    return 1
}
# The talks and matches until the screen NAME shows, in at most TRIES clicks: a click in the message
# window, at the table on the drawn tile (a discard, or a pass on a call), elsewhere in the middle.
# A screenshot each time a match begins and ends.
play_until() {
    local was=talk now
    for i in $(seq "$2"); do
        grab
        [ -n "${TRACE:-}" ] && mkdir -p "$OUT/trace" && cp "$frame" "$OUT/trace/$(printf %04d "$i").png"
        "$1" && return 0
        if table; then now=table; elif talk; then now=talk; else now=other; fi
        if [ "$now" != other ] && [ "$now" != "$was" ]; then
            if [ "$now" = table ]; then shot match_start; else shot after_the_match; fi
            was=$now
        fi
        case $now in
            table) click 418 418 0.3 ;;
            talk) click 330 400 0.7 ;;
            *) click 320 240 0.7 ;;
        esac
    done
    return 1
}

# step X Y SCREEN NAME WHY: a click at X,Y, then the screen SCREEN within some seconds (else a
# failure saying WHY), its screenshot NAME.
step() {
    click "$1" "$2" 2
    await "$3" 20 || fail "$5"
    shot "$4"
}

# The logo and the title's build-up take about six seconds.
sleep 7
shot title
for _ in 1 2 3; do click 320 305 1; done
await main_menu 20 || fail "no main menu after the title"
shot main_menu
step 110 220 story_menu story_menu "the story button did not open the story menu"
step 190 225 story_choice story_choice "new game did not offer the stories"
step 185 350 name_entry name_entry "the first story did not open the name entry"
click 496 417 2
await date_card 30 || fail "no date card after the name entry"
sleep 1
shot opening_talk
# date_card_is M/D SAYS: the date card of the grabbed frame is the one the story tool draws for
# that day (the card's inside, a few falling petals allowed).
date_card_is() {
    local ref="$OUT/card_${1/\//_}.png" differ
    NUPIRA_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$here/build/tools/story" talk 1 --date "$1" \
        --frames 60 --shots "$OUT/card" --shot-every 60 > /dev/null 2>&1
    convert "$OUT/card/frame00060.bmp" -crop 120x66+24+14 +repage "$ref" || fail "the story tool drew no date card"
    rm -rf "$OUT/card"
    differ=$(convert "$frame" -crop 120x66+24+14 +repage png:- | compare -metric AE -fuzz 8% "$ref" - null: 2>&1)
    [ "${differ%%[^0-9]*}" -lt 100 ] 2>/dev/null || fail "the date card does not show $2 ($differ pixels differ)"
}
date_card_is 4/6 "4月1週 土曜日"
play_until day_menu 900 || fail "no story-day menu after the first days' talks"
sleep 1
shot day_menu

# Save in slot 1 (the save file data00.dat), back at the story-day menu.
step 320 395 save_or_load save_or_load "the load/save button did not open the save/load choice"
step 190 225 slot_list save_slots "save did not open the slot list"
step 320 172 day_menu saved "saving in slot 1 did not go back to the story-day menu"
save="$OUT/tree/kelo/data/save/data00.dat"
[ -f "$save" ] || fail "no kelo/data/save/data00.dat after saving in slot 1"
"$here/build/tools/gamedata" story "$save" > "$OUT/save1.txt" 2>&1 || fail "gamedata story cannot read slot 1"
grep -q "^date: 4/13," "$OUT/save1.txt" || fail "slot 1 is not saved on 4/13: $(grep ^date "$OUT/save1.txt")"
grep -q "^resumes at: state 0 (day loop), step 2" "$OUT/save1.txt" ||
    fail "slot 1 does not resume at the story-day menu: $(grep ^resumes "$OUT/save1.txt")"

# Back to the main menu: "return", then "yes" to the question.
step 530 395 quit_question return_question "return asked nothing"
step 268 270 main_menu main_menu_again "yes did not lead to the main menu"

# Continue from slot 1.
click 110 220 2
await story_menu 20 || fail "the story button did not open the story menu"
sleep 1
shot story_menu_again
click 446 225 2
if ! await slot_1_used 15; then
    echo "$CHECK: continue answered only a second click" >&2
    click 446 225 2
    await slot_1_used 20 || fail "continue did not show slot 1 in the load list"
fi
shot load_slots
step 320 172 day_menu loaded_day_menu "loading slot 1 did not lead to the story-day menu"

# The club ranking match: its caption, the ranking page, the standings and the schedule.
click 110 220 3
shot ranking_match_caption
step 320 240 ranking_page ranking_page "no ranking page after the club ranking match's caption"
click 110 220 2
await standings 20 || fail "the single standings button showed no standings"
sleep 4                             # the cards come in one after another
shot standings
click 320 240 2
await ranking_page 20 || fail "a click did not leave the standings"
step 530 220 schedule schedule "the schedule button showed no schedule"
press $((320 + wx)) $((240 + wy)) 3 2
await ranking_page 20 || fail "a right click did not leave the schedule"

# Start: the day's first talk with the date card of 13 April, then the table.
click 110 395 2
await date_card 30 || fail "start showed no talk with a date card"
sleep 1
shot ranking_day_talk
date_card_is 4/13 "4月2週 土曜日"
play_until table 60 || fail "the day's talk did not lead to the table"
sleep 4
shot table
echo "screenshots in $OUT; slot 1: $(grep ^date "$OUT/save1.txt")"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
