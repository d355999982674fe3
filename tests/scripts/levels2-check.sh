#!/bin/sh
# Plays the second gallery view's two scripts on one data folder, a screen WIDTH wide, with the view
# chosen by its preference, and reads the saved records after each step: no error (nor a sanitizer
# report) is logged, the tutorial ran once, 1-1 was started from its icon with one start's fuel and
# finished, the chain of 1-2 fell on the visit after it opened and not again, the swipes and arrows
# showed the packs they should (none while the garage or the window stood, again once it closed),
# and a closed icon started nothing.
#   sh levels2-check.sh DATA_DIR BRUMBLEMAW SCRIPT_DIR RECORDS WIDTH
data="$1"
game="$2"
scripts="$3"
records="$4"
width="$5"
rm -rf "$data" && mkdir -p "$data" build/shots || exit 1
check_name=levels2
. "$(dirname "$0")/check-common.sh"
run() {
    step="$1"
    shift
    sed -e "s/TWENTIETH/$((700 - width / 20))/" -e "s/LONGER/$((700 - width / 20 - 40))/" \
        "$scripts/levels2-$step.txt" >"$data/levels2-$step.txt"
    out=$("$game" --headless --seed 7 --width "$width" --height 720 --data-dir "$data" --scene Levels "$@" \
        --script "$data/levels2-$step.txt" 2>&1)
    status=$?
    printf '%s\n' "$out"
    expect_clean_run "step $step" "levels2: step $step done"
    saved=$("$records" --data-dir "$data") || fail "the records do not read after step $step"
}
field() {
    printf '%s\n' "$saved" | sed -n "s/^ *<$1>\(.*\)<\/$1>$/\1/p" | head -n 1
}
count() {
    printf '%s\n' "$out" | grep -c "$1"
}
# The n-th level record of pack 1 (after the nil placeholder) has <$2>true.
level_flag() {
    printf '%s\n' "$saved" | awk -v n="$1" -v f="<$2>true" '/<PackInfo>/{p++} p==1 && /<LevelInfo>/{l++} p==1 && l==n && index($0, f){ok=1} END{exit !ok}'
}

"$records" --data-dir "$data" --fuel 50 --pref levelGalleryView 2 --pref Tutorial_race 1 --pref tutorial_ticket 1 >/dev/null ||
    exit 1

# 1. The first visit's tutorial, 1-1 from its icon, the finish, the chain of 1-2.
run 1
[ "$(count '^Gallery tutorial: second group')" -eq 1 ] || fail "the tutorial did not reach its second group once"
[ "$(count '^Gallery start 1-1$')" -eq 1 ] || fail "1-1 was not started once from its icon"
[ "$(count '^Race 1_1 finished')" -eq 1 ] || fail "level 1-1 was not finished once"
[ "$(count '^Gallery chain 1-1 drops$')" -eq 1 ] || fail "the chain of 1-1 did not fall once on the first visit"
[ "$(count '^Gallery chain 1-2 drops$')" -eq 1 ] || fail "the chain of 1-2 did not fall once after 1-2 opened"
[ "$(field energy)" = 45 ] || fail "the start left $(field energy) fuel of 50, not 45"
[ "$(field active_level)" = 2 ] || fail "the active level is $(field active_level), not 1-2"
level_flag 2 isOpen || fail "level 1-2 is not open"
level_flag 2 lgChainDropped || fail "the chain of 1-2 is not saved as dropped"

# 2. The next visit: no chain falls again; swipes, arrows, the garage, the window, a closed icon.
run 2
[ "$(count 'drops$')" -eq 0 ] || fail "a chain fell again on the next visit"
packs=$(printf '%s\n' "$out" | sed -n 's/^Gallery pack \([0-9]\)$/\1/p' | tr -d '\n')
[ "$packs" = 23432121 ] ||
    fail "the packs shown were $packs, not 2 (the longer swipe), 3, 4, back to 1, and 2 and 1 after the window"
[ "$(count '^Gallery coins-and-fuel window asked for$')" -eq 1 ] || fail "the coins-and-fuel window was not asked for once"
[ "$(count '^Screenshot build/shots/levels2-window.png')" -eq 1 ] || fail "the coins-and-fuel window did not open"
[ "$(count '^Gallery closed level 1-5$')" -eq 1 ] || fail "the closed icon's tap did not refuse once"
[ "$(count '^Gallery start')" -eq 0 ] || fail "something started a race on the second visit"
[ "$(field energy)" = 45 ] || fail "the second visit took fuel"
[ "$(field active_level)" = 2 ] || fail "a closed icon moved the active level"

for shot in levels2-tutorial-wait levels2-tutorial-first levels2-tutorial-pulse levels2-tutorial-second \
    levels2-tutorial-hand levels2-start levels2-teleport levels2-chain-fading levels2-1-2-open levels2-pack1 \
    levels2-pack2 levels2-pack3 levels2-pack4 levels2-garage levels2-window; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
done
echo "levels2: passed"
