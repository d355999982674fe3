#!/bin/sh
# Plays result-strip.txt on a screen WIDTH x HEIGHT and checks that it ran: no error (nor a sanitizer
# report) was logged, the arena run was played to its result window and the mission was started, and
# every screenshot was taken.
#   sh result-strip-check.sh DATA_DIR BRUMBLEMAW SCRIPT RECORDS WIDTH HEIGHT
data="$1"
game="$2"
script="$3"
records="$4"
width="$5"
height="$6"
rm -rf "$data" && mkdir -p "$data" build/shots || exit 1
check_name=result-strip
. "$(dirname "$0")/check-common.sh"
# Missions open with level 1-7; arena 4 with 4-9. The tyres are the garage's best, so the unsteered
# car stays on its wheels for the monsters; the hints and the gallery's hand are seen.
"$records" --data-dir "$data" --level 1 1 --level 1 2 --level 1 3 --level 1 4 --level 1 5 --level 1 6 \
    --level 1 7 --level 1 8 --level 1 9 --level 4 1 --level 4 2 --level 4 3 --level 4 4 --level 4 5 \
    --level 4 6 --level 4 7 --level 4 8 --level 4 9 --fuel 50 --garage 0,0,5,0,0 --pref Tutorial_race 1 \
    --pref tutorial_ticket 1 --pref tutorial_boosters 2 --pref TutorialLevels 1 >/dev/null || exit 1
out=$("$game" --headless --scene Levels --seed 7 --width "$width" --height "$height" --data-dir "$data" \
    --script "$script" 2>&1)
status=$?
printf '%s\n' "$out" | grep -v 'CloseFunc anim play'
expect_clean_run "the game" 'result-strip: done'
[ "$(printf '%s\n' "$out" | grep -c '^Race 4_10 lost')" -eq 1 ] || fail "the arena run did not end once"
printf '%s\n' "$out" | grep -q '^Special mission .* started' || fail "no mission started"
for shot in strip-arena-race strip-arena strip-mission-race; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
done
echo "result-strip: passed"
