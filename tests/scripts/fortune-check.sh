#!/bin/sh
# Plays fortune.txt from --scene Race and checks the saved records after each of its stages: each
# stage is played on its own from the same start (the script cut at the stage's log line, then
# quit), with two tickets in the record. Each spin spends one ticket, its prize is added once, the
# bought ticket costs the price of one extra spin once; no error is logged on the way. The whole
# script is then played again on a 1584 x 720 screen for its pictures.
#   sh fortune-check.sh DATA_DIR BRUMBLEMAW SCRIPT RECORDS
data="$1"
game="$2"
script="$3"
records="$4"
economy="$(dirname "$0")/../../data/settings/PriceConfigSettings.xml"
price=$(sed -n 's/^ *<rubiesForOneAddictionalSpin>\([0-9]*\)<\/rubiesForOneAddictionalSpin>.*/\1/p' "$economy")
mkdir -p build/shots || exit 1
fail() {
    echo "fortune: $1"
    exit 1
}
[ -n "$price" ] || fail "no rubiesForOneAddictionalSpin in $economy"

# The records as the store holds them: the levels record's tickets, the rubies, the boosters.
tickets() { "$records" --data-dir "$1" | awk '/Progress\+Levels\+p_levels/{l=1} l && /^  <tickets>/{gsub(/[^0-9]/,""); print; exit}'; }
field() { "$records" --data-dir "$1" | sed -n "s/^  <$2>\([0-9]*\)<\/$2>$/\1/p" | head -n 1; }
boosters() { echo $(($(field "$1" turboBoost) + $(field "$1" healthBost) + $(field "$1" restoreBoost))); }

# play STAGE [--width W]: the script up to "log fortune: STAGE" (all of it for "done"), into
# $data-STAGE; its log lands in $out.
play() {
    stage="$1"
    shift
    dir="$data-$stage"
    rm -rf "$dir" && mkdir -p "$dir" || exit 1
    "$records" --data-dir "$dir" --tickets 2 --pref Tutorial_race 1 --pref tutorial_ticket 1 >/dev/null || exit 1
    awk -v stop="log fortune: $stage" '$0 == stop && stop != "log fortune: done" { print "quit"; exit } { print }' \
        "$script" >"$dir.txt"
    out=$("$game" --headless --scene Race --seed 7 --data-dir "$dir" --script "$dir.txt" "$@" 2>&1)
    status=$?
    printf '%s\n' "$out" | grep -E '^(fortune|Fortune|Race 1_1)'
    [ "$status" -eq 0 ] || fail "stage $stage: the game ended with status $status"
    if printf '%s\n' "$out" | grep -E '\[error\]|ERROR: |runtime error:' >/dev/null; then
        printf '%s\n' "$out" | grep -E '\[error\]|ERROR: |runtime error:'
        fail "stage $stage: an error was logged"
    fi
}

# The prize a stage's log says was won: "rubies N" or "booster".
won() { printf '%s\n' "$out" | sed -n 's/^Fortune: sector [0-9]* won, \(rubins\|turbo\|health\|resurrection\) \([0-9]*\)$/\1 \2/p' | tail -n 1; }

play drag
printf '%s\n' "$out" | grep -q '^Race 1_1 finished' || fail "level 1-1 was not finished"
held=$(tickets "$data-drag")
rubies=$(field "$data-drag" currency)
extra=$(boosters "$data-drag")
[ "$held" -ge 2 ] || fail "the finish left $held tickets of the 2 given"
echo "fortune: after the finish $held tickets, $rubies rubies, $extra boosters"

check_prize() {
    # check_prize STAGE: one ticket less, and exactly the prize the log names added.
    printf '%s\n' "$out" | grep -c '^Fortune: a ticket spent' | grep -qx "$spins" || fail "stage $1: not $spins spins"
    set -- "$1" $(won)
    [ -n "$2" ] || fail "stage $1: no prize was won"
    if [ "$2" = rubins ]; then rubies=$((rubies + $3)); else extra=$((extra + 1)); fi
    held=$((held - 1))
    [ "$(tickets "$data-$1")" = "$held" ] || fail "stage $1: $(tickets "$data-$1") tickets, $held expected"
    [ "$(field "$data-$1" currency)" = "$rubies" ] || fail "stage $1: $(field "$data-$1" currency) rubies, $rubies expected"
    [ "$(boosters "$data-$1")" = "$extra" ] || fail "stage $1: $(boosters "$data-$1") boosters, $extra expected"
}

spins=1
play spin
check_prize spin
spins=2
play buy
check_prize buy

play close
held=$((held + 1))
rubies=$((rubies - price))
[ "$(tickets "$data-close")" = "$held" ] || fail "buying left $(tickets "$data-close") tickets, $held expected"
[ "$(field "$data-close" currency)" = "$rubies" ] || fail "buying left $(field "$data-close" currency) rubies, $rubies expected"
printf '%s\n' "$out" | grep -c '^Fortune: a ticket bought' | grep -qx 1 || fail "not one ticket bought"

play done
printf '%s\n' "$out" | grep -q '^fortune: done' || fail "the script did not reach its end"
[ "$(tickets "$data-done")" = "$held" ] || fail "closing changed the tickets"
[ "$(field "$data-done" currency)" = "$rubies" ] || fail "closing changed the rubies"
for shot in fortune-finish fortune-rollin fortune-open fortune-spinning fortune-win fortune-bought fortune-closed; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
    cp "build/shots/$shot.png" "build/shots/$shot-1280.png"
done
play done --width 1584 --height 720
for shot in fortune-rollin fortune-open fortune-spinning fortune-win; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot at 1584"
    mv "build/shots/$shot.png" "build/shots/$shot-1584.png"
done
echo "fortune: passed"
