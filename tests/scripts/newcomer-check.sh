#!/bin/sh
# Plays newcomer.txt headless from an empty data folder, as scripts/play --newcomer plays it in a
# window, and checks that it ran: no error (nor a sanitizer report) was logged, the way reached the
# garage from 1-1's finish window, and every step was photographed into newcomer/.
#   sh newcomer-check.sh DATA_DIR BRUMBLEMAW SCRIPT
data="$1"
game="$2"
script="$3"
check_name=newcomer
. "$(dirname "$0")/check-common.sh"
rm -rf "$data" newcomer && mkdir -p "$data" || exit 1
out=$("$game" --headless --seed 7 --data-dir "$data" --script "$script" 2>&1)
status=$?
printf '%s\n' "$out" | grep -E '^(newcomer|Race|Screenshot)'
expect_clean_run "the game" 'newcomer: done'
shots=$(sed -n 's/^screenshot \(.*\)$/\1/p' "$script")
[ -n "$shots" ] || fail "the script takes no screenshot"
for shot in $shots; do
    [ -s "$shot" ] || fail "no screenshot $shot"
done
echo "newcomer: passed"
