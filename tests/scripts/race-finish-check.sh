#!/bin/sh
# Plays race-finish.txt from --scene Race and checks what it did: no error (nor a sanitizer report)
# was logged, level 1-1 was finished once, the shop's rubies in the saved records are what the finish
# counted, and level 1-2 is open and the active one, with its run begun after Next.
#   sh race-finish-check.sh DATA_DIR BRUMBLEMAW SCRIPT RECORDS
data="$1"
game="$2"
script="$3"
records="$4"
rm -rf "$data" && mkdir -p "$data" build/shots || exit 1
# The first-race tutorial and the ticket hint are seen (race-tutorial.txt plays them).
"$records" --data-dir "$data" --pref Tutorial_race 1 --pref tutorial_ticket 1 >/dev/null || exit 1
out=$("$game" --headless --scene Race --seed 7 --data-dir "$data" --script "$script" 2>&1)
status=$?
printf '%s\n' "$out"
check_name=race-finish
. "$(dirname "$0")/check-common.sh"
expect_clean_run "the game" 'race-finish: done'
[ "$(printf '%s\n' "$out" | grep -c '^Race 1_1 finished')" -eq 1 ] || fail "level 1-1 was not finished once"
shop=$(printf '%s\n' "$out" | sed -n 's/^Race 1_1 finished: [0-9]* rubies, \([0-9]*\) in the shop$/\1/p')
saved=$("$records" --data-dir "$data" | sed -n 's/^ *<currency>\([0-9]*\)<\/currency>$/\1/p' | head -n 1)
[ -n "$shop" ] && [ "$shop" = "$saved" ] || fail "the record holds $saved rubies, the finish counted $shop"
"$records" --data-dir "$data" | grep -q '<active_level>2</active_level>' || fail "level 1-2 is not the active level"
# The second level record of pack 1 (after the nil placeholder and level 1) is open.
"$records" --data-dir "$data" | awk '/<PackInfo>/{p++} p==1 && /<LevelInfo>/{l++} p==1 && l==2 && /<isOpen>true/{ok=1} END{exit !ok}' ||
    fail "level 1-2 is not open"
printf '%s\n' "$out" | grep -q 'race-finish: Next' || fail "Next was never tapped"
for shot in race-countdown race-enemies race-finish-window race-next-offer race-next-countdown; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
done
echo "race-finish: passed"
