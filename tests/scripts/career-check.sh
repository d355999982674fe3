#!/bin/sh
# A short career from a first start, played by career-1.txt to career-4.txt on one data folder, each
# a start of the game of its own, with the saved records read after each step: no error (nor a
# sanitizer report) is logged; the first start leaves the age gate, the comics and the hand
# tutorial behind and wins 1-1 with its first daily bonus paid once; the second wins 1-2 and 1-3,
# one wheel spin spends one ticket and pays its prize once, and the garage sells one level of the
# turbo at its price; the third, a day later on the clock, keeps the language chosen in the
# settings and pays the second day's bonus once; the fourth resets the progress.
#   sh career-check.sh DATA_DIR BRUMBLEMAW SCRIPT_DIR RECORDS
data="$1"
game="$2"
scripts="$3"
records="$4"
shop_data="$scripts/../../data/shopData.xml"
rm -rf "$data" && mkdir -p "$data" build/shots || exit 1
check_name=career
. "$(dirname "$0")/check-common.sh"
# Runs one step's script.
run() {
    step="$1"
    out=$("$game" --headless --seed 7 --data-dir "$data" --script "$scripts/career-$step.txt" 2>&1)
    status=$?
    printf '%s\n' "$out" | grep -E '^(career|Race|Fortune)'
    expect_clean_run "step $step" "career: step $step done"
    saved=$("$records" --data-dir "$data") || fail "the records do not read after step $step"
}
# The first value of a field in the saved records ($2: the how-many-th, 1 by default).
field() {
    printf '%s\n' "$saved" | sed -n "s/^ *<$1>\(.*\)<\/$1>$/\1/p" | head -n "${2:-1}" | tail -n 1
}
# The levels record's tickets (the shop record has none of that name).
tickets() {
    printf '%s\n' "$saved" | awk '/Progress\+Levels\+p_levels/{l=1} l && /^  <tickets>/{gsub(/[^0-9]/,""); print; exit}'
}
# The rubies in the shop after the finish of a level, from its log line.
after() {
    printf '%s\n' "$out" | sed -n "s/^Race $1 finished: [0-9]* rubies, \([0-9]*\) in the shop$/\1/p"
}
# Whether level $2 of pack $1 is open.
open_level() {
    printf '%s\n' "$saved" | awk -v p="$1" -v l="$2" '/<PackInfo>/{pk++; lv=0} pk==p && /<LevelInfo>/{lv++}
        pk==p && lv==l && /<isOpen>true/{ok=1} END{exit !ok}'
}
price() {
    awk -v row="$1" -v n="$2" '$0 ~ "<" row ">" {on = 1; i = 0; next} on && /<int>/ {gsub(/[^0-9]/, ""); if (i++ == n) {print; exit}}' \
        "$shop_data"
}

# 1. The first start: the age gate, the comics, the hand tutorial into 1-1, the day-1 bonus.
run 1
shop=$(after 1_1)
[ -n "$shop" ] || fail "level 1-1 was not finished"
[ "$(field currency)" = "$((shop + 100))" ] || fail "the shop holds $(field currency), not $shop and one day-1 bonus"
[ "$(field dayEnded)" = 1 ] || fail "the streak is $(field dayEnded) after one bonus"
[ "$(field NeedForDB)" = false ] || fail "a bonus is still due"
[ "$(field showComics)" = false ] || fail "the comics are still asked for"
[ "$(field active_level)" = 2 ] || fail "the active level is $(field active_level), not 1-2"
open_level 1 2 || fail "level 1-2 is not open"
[ "$(field fuelSpend)" = 5 ] || fail "the start spent $(field fuelSpend) fuel, not 5"
[ "$("$records" --data-dir "$data" --get TutorialLevels)" = 1 ] || fail "the hand tutorial is not marked done"
[ "$("$records" --data-dir "$data" --get Tutorial_race)" = 1 ] || fail "the race tutorial is not marked done"
held=$(tickets)
[ "$held" -gt 0 ] || fail "1-1 gave no ticket"

# 2. Again: 1-2 with the booster lesson, 1-3, one wheel spin, one level of the turbo.
run 2
shop=$(after 1_3)
[ -n "$(after 1_2)" ] && [ -n "$shop" ] || fail "levels 1-2 and 1-3 were not both finished"
open_level 1 4 || fail "level 1-4 is not open"
[ "$(field active_level)" = 4 ] || fail "the active level is $(field active_level), not 1-4"
[ "$(field fuelSpend)" = 15 ] || fail "three starts spent $(field fuelSpend) fuel, not 15"
[ "$(printf '%s\n' "$out" | grep -c '^Fortune: a ticket spent')" -eq 1 ] || fail "not one spin of the wheel"
spent=$(printf '%s\n' "$out" | sed -n 's/^Fortune: a ticket spent, \([0-9]*\) held$/\1/p')
[ "$(tickets)" = "$spent" ] || fail "the record holds $(tickets) tickets, not the $spent left after the spin"
prize=$(printf '%s\n' "$out" | sed -n 's/^Fortune: sector [0-9]* won, rubins \([0-9]*\)$/\1/p')
# The booster lesson of 1-2 gives one of each booster and takes the turbo and the health one; a
# booster won on the wheel adds one to its stock; the gifted restore booster is spent when the car
# died in 1-2 and was revived (the game logs the bombs it gives back at each revive).
revives=$(printf '%s\n' "$out" | grep -c 'preDieBombNum')
won=$(printf '%s\n' "$out" | sed -n 's/^Fortune: sector [0-9]* won, \([a-z]*\) .*$/\1/p')
for kind in turbo:turboBoost:0 health:healthBost:0 resurrection:restoreBoost:$((1 - revives)); do
    name=${kind%%:*}
    rest=${kind#*:}
    key=${rest%%:*}
    stock=${rest#*:}
    [ "$won" = "$name" ] && stock=$((stock + 1))
    [ "$(field "$key")" = "$stock" ] || fail "the record holds $(field "$key") of $key, not $stock"
done
turbo=$(price turbo 1)
[ "$(field turboActLev)" = 1 ] || fail "the turbo is at level $(field turboActLev), not 1"
[ "$(field currency)" = "$((shop + ${prize:-0} - turbo))" ] ||
    fail "the shop holds $(field currency), not $shop + the wheel's ${prize:-0} - the turbo's $turbo"
currency=$(field currency)

# 3. A day later: the language changed in the settings, the day-2 bonus.
run 3
[ "$("$records" --data-dir "$data" --get currentlyLanguageCode)" = de-DE ] ||
    fail "the language kept is '$("$records" --data-dir "$data" --get currentlyLanguageCode)', not de-DE"
[ "$(field dayEnded)" = 2 ] || fail "the streak is $(field dayEnded) after the second day's bonus"
[ "$(field currency)" = "$((currency + 200))" ] || fail "the shop holds $(field currency), not $currency and one day-2 bonus"
[ "$(field NeedForDB)" = false ] || fail "a bonus is still due"
[ "$(field turboActLev)" = 1 ] || fail "the bought turbo level was lost"

# 4. The reset from the settings.
run 4
[ "$(field currency)" = 0 ] || fail "the reset left $(field currency) rubies"
[ "$(field active_level)" = 1 ] || fail "the active level is $(field active_level) after the reset"
[ "$(field turboActLev)" = 0 ] || fail "the reset kept the turbo at level $(field turboActLev)"
[ "$(tickets)" = 0 ] || fail "the reset kept $(tickets) tickets"
open_level 1 2 && fail "the reset kept level 1-2 open"
[ -z "$("$records" --data-dir "$data" --get currentlyLanguageCode)" ] || fail "the reset kept the chosen language"

for shot in career-1-1-finish career-gallery career-1-3-finish career-wheel career-garage career-daily-day2; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
done
echo "career: passed"
