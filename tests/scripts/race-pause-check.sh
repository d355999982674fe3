#!/bin/sh
# Plays race-pause.txt from --scene Race with a full tank of fuel and checks what it did: no error (nor a
# sanitizer report) was logged, the run started twice (its restart went through the countdown to the
# start), the restart took one ordinary start's fuel (eachStart of the economy settings) and the
# saved fuel record holds what is left, and the abandoned run banked nothing.
#   sh race-pause-check.sh DATA_DIR BRUMBLEMAW SCRIPT RECORDS
data="$1"
game="$2"
script="$3"
records="$4"
economy="$(dirname "$0")/../../data/settings/PriceConfigSettings.xml"
rm -rf "$data" && mkdir -p "$data" build/shots || exit 1
# A full tank (the headless clock is not the wall clock, so a tank that is not full would refill).
full=$(sed -n 's/^ *<maxValue>\([0-9]*\)<\/maxValue>.*/\1/p' "$economy")
[ -n "$full" ] || { echo "race-pause: no maxValue in $economy"; exit 1; }
# The first-race tutorial and the ticket hint are seen (race-tutorial.txt plays them).
"$records" --data-dir "$data" --fuel "$full" --pref Tutorial_race 1 --pref tutorial_ticket 1 >/dev/null || exit 1
out=$("$game" --headless --scene Race --seed 7 --data-dir "$data" --script "$script" 2>&1)
status=$?
printf '%s\n' "$out"
check_name=race-pause
. "$(dirname "$0")/check-common.sh"
expect_clean_run "the game" 'race-pause: done'
starts=$(printf '%s\n' "$out" | sed -n 's/^Race 1_1 started with \([0-9]*\) fuel$/\1/p')
[ "$(printf '%s\n' "$starts" | grep -c .)" -eq 2 ] || fail "the run did not start twice: $starts"
first=$(printf '%s\n' "$starts" | sed -n 1p)
second=$(printf '%s\n' "$starts" | sed -n 2p)
cost=$(sed -n 's/^ *<eachStart>\([0-9]*\)<\/eachStart>.*/\1/p' "$economy")
[ -n "$cost" ] || fail "no eachStart in $economy"
[ "$first" -eq "$full" ] && [ "$second" -eq $((first - cost)) ] ||
    fail "the restart left $second fuel of $first, one start costs $cost"
saved=$("$records" --data-dir "$data")
energy=$(printf '%s\n' "$saved" | sed -n 's/^ *<energy>\([0-9]*\)<\/energy>$/\1/p' | head -n 1)
[ "$energy" = "$second" ] || fail "the fuel record holds $energy, the restart left $second"
if printf '%s\n' "$out" | grep -E '^Race 1_1 (finished|lost)' >/dev/null; then
    fail "the abandoned run was paid"
fi
printf '%s\n' "$saved" | grep -q '<currency>0</currency>' || fail "rubies were banked"
printf '%s\n' "$saved" | grep -q '<active_level>1</active_level>' || fail "level 1-1 is not the active level"
for shot in race-running race-pause race-restart-countdown; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
done
echo "race-pause: passed"
