#!/bin/sh
# Plays the level gallery's four scripts on one data folder, a screen WIDTH wide, and reads the saved
# records after each step: no error (nor a sanitizer report) is logged, every start takes its fuel
# once, the daily bonus pays once for a double tap, the level won is opened, a won mission pays its
# reward once and a lost one nothing, and a reroll changes the mission's kind.
#   sh levels-check.sh DATA_DIR BRUMBLEMAW SCRIPT_DIR RECORDS WIDTH
data="$1"
game="$2"
scripts="$3"
records="$4"
width="$5"
rm -rf "$data" && mkdir -p "$data" build/shots || exit 1
check_name=levels
. "$(dirname "$0")/check-common.sh"
# Runs one step's script; $1 is the step, the rest are the game's arguments.
run() {
    step="$1"
    shift
    out=$("$game" --headless --seed 7 --width "$width" --height 720 --data-dir "$data" "$@" \
        --script "$scripts/levels-$step.txt" 2>&1)
    status=$?
    printf '%s\n' "$out" | grep -v 'CloseFunc anim play'
    expect_clean_run "step $step" "levels: step $step done"
    saved=$("$records" --data-dir "$data") || fail "the records do not read after step $step"
}
# The first value of a field in the saved records.
field() {
    printf '%s\n' "$saved" | sed -n "s/^ *<$1>\(.*\)<\/$1>$/\1/p" | head -n 1
}
# The number at the end of the log line that starts with $1 and ends with "$2 N".
logged() {
    printf '%s\n' "$out" | sed -n "s/^$1.* $2 \([0-9-]*\).*$/\1/p" | head -n 1
}

# 1. A first start: the hand tutorial into 1-1, the finish, the daily bonus, a closed cell.
run 1
[ "$(printf '%s\n' "$out" | grep -c '^Race 1_1 finished')" -eq 1 ] || fail "level 1-1 was not finished once"
shop=$(printf '%s\n' "$out" | sed -n 's/^Race 1_1 finished: [0-9]* rubies, \([0-9]*\) in the shop$/\1/p')
[ "$(field currency)" = "$((shop + 100))" ] || fail "the shop holds $(field currency), not $shop and one day-1 bonus"
[ "$(field dayEnded)" = 1 ] || fail "the streak is $(field dayEnded) after one bonus"
[ "$(field NeedForDB)" = false ] || fail "a bonus is still due"
[ "$(printf '%s\n' "$saved" | grep -c '<name>daily</name>')" -eq 1 ] || fail "not one reminder of the daily bonus"
[ "$(field fuelSpend)" = 5 ] || fail "the starts spent $(field fuelSpend) fuel, not one start's 5"
[ "$(field active_level)" = 2 ] || fail "the active level is $(field active_level), not 1-2 (a closed cell moves nothing)"
printf '%s\n' "$saved" | awk '/<PackInfo>/{p++} p==1 && /<LevelInfo>/{l++} p==1 && l==2 && /<isOpen>true/{ok=1} END{exit !ok}' ||
    fail "level 1-2 is not open"
currency=$(field currency)

# 2. A player at 4-3 with pack 1 open and 50 fuel: a mission won, its cooldown skipped.
"$records" --data-dir "$data" --level 1 1 --level 1 2 --level 1 3 --level 1 4 --level 1 5 --level 1 6 \
    --level 1 7 --level 1 8 --level 1 9 --level 4 1 --level 4 2 --level 4 3 --fuel 50 >/dev/null || exit 1
run 2 --scene Levels
reward=$(logged "Special mission" "reward")
[ -n "$reward" ] && [ "$reward" -gt 0 ] || fail "no mission started"
rubies=$(printf '%s\n' "$out" | sed -n 's/^Race 4_3 lost: \([0-9]*\) rubies.*$/\1/p')
[ -n "$rubies" ] || fail "the mission's run did not end"
[ "$(field currency)" = "$((currency + rubies + reward))" ] ||
    fail "the shop holds $(field currency), not $currency + $rubies of the run + one reward of $reward"
[ "$(field energy)" = 40 ] || fail "the mission took $((50 - $(field energy))) fuel, not 10"
[ "$(field SpecialMissionsOpenTime)" = "0001-01-01T00:00:00" ] || fail "the cooldown was not skipped"
[ "$(field MissionLevel)" = false ] || fail "the next race would still be a mission"
currency=$(field currency)

# 3. The arena's briefing and Go, then a mission lost: 10 fuel each, no reward.
run 3 --scene Levels
[ "$(printf '%s\n' "$out" | grep -c '^Race 1_10 started')" -eq 2 ] || fail "the arena and the mission did not both start"
[ "$(field energy)" = 20 ] || fail "the arena and the mission took $((40 - $(field energy))) fuel, not 20"
[ "$(field currency)" = "$currency" ] || fail "a run left through the pause window paid $(($(field currency) - currency))"
[ "$(field arena_pack)" = 1 ] || fail "the arena run was not of pack 1"
[ "$(field SpecialMissionsOpenTime)" = "0001-01-01T00:00:00" ] || fail "the second cooldown was not skipped"
kind=$(field ActiveMissionType)

# 4. A reroll changes the kind on offer.
run 4 --scene Levels
[ "$(field ActiveMissionType)" != "$kind" ] || fail "the reroll kept $kind"
[ "$(field energy)" = 20 ] || fail "a reroll took fuel"

for shot in levels-tutorial levels-tutorial-fuel levels-daily levels-1-2-open levels-pack4 levels-mission-briefing \
    levels-mission-result levels-mission-cooldown levels-mission-ready levels-pack1 levels-arena-briefing \
    levels-arena-race levels-after-arena levels-mission-given-up levels-mission-rerolled; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
done
echo "levels: passed"
