#!/bin/sh
# Plays race-lost.txt on level 4-9 with one booster of each kind and checks what it did: no error (nor
# a sanitizer report) was logged, the run was lost once, after the revive was taken (its booster is
# gone from the saved records), and the shop holds what the game over counted.
#   sh race-lost-check.sh DATA_DIR BRUMBLEMAW SCRIPT RECORDS
data="$1"
game="$2"
script="$3"
records="$4"
rm -rf "$data" && mkdir -p "$data" build/shots || exit 1
# The tyres are the garage's best: on the worn ones of a new car the unsteered car slides back off
# the first climb and rolls onto its roof, out of the monsters' reach.
"$records" --data-dir "$data" --level 4 9 --boosters 1 --garage 0,0,5,0,0 --pref Tutorial_race 1 \
    --pref tutorial_ticket 1 --pref tutorial_boosters 2 >/dev/null || exit 1
out=$("$game" --headless --scene Race --seed 7 --data-dir "$data" --script "$script" 2>&1)
status=$?
printf '%s\n' "$out"
check_name=race-lost
. "$(dirname "$0")/check-common.sh"
expect_clean_run "the game" 'race-lost: done'
[ "$(printf '%s\n' "$out" | grep -c '^Race 4_9 lost')" -eq 1 ] || fail "level 4-9 was not lost once"
# The loss comes after the revive was tapped.
printf '%s\n' "$out" | sed -n '/race-lost: revive/,$p' | grep -q '^Race 4_9 lost' || fail "lost before the revive"
saved=$("$records" --data-dir "$data")
printf '%s\n' "$saved" | grep -q '<restoreBoost>0</restoreBoost>' || fail "the revive booster was not used"
shop=$(printf '%s\n' "$out" | sed -n 's/^Race 4_9 lost: [0-9]* rubies, \([0-9]*\) in the shop$/\1/p')
currency=$(printf '%s\n' "$saved" | sed -n 's/^ *<currency>\([0-9]*\)<\/currency>$/\1/p' | head -n 1)
[ -n "$shop" ] && [ "$shop" = "$currency" ] || fail "the record holds $currency rubies, the game over counted $shop"
for shot in race-lost-revive race-lost-gameover; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
done
echo "race-lost: passed"
