#!/bin/sh
# Draws level 1-1 at 640x360 as race-finish.txt plays it (the loading screen, the countdown, the
# race with enemies, the finish window) and compares each picture with the one the game drew
# before, in tests/scripts/look/: they must look the same, pixel by pixel within shotdiff's
# tolerance, apart from the sky's bands (now sharp, once blurred by an enlarged picture).
#   sh look-check.sh DATA_DIR BRUMBLEMAW SCRIPT RECORDS SHOTDIFF
data="$1"
game="$2"
script="$3"
records="$4"
shotdiff="$5"
here=$(dirname "$0")
rm -rf "$data" && mkdir -p "$data/shots" "$data/marks" || exit 1
"$records" --data-dir "$data" --pref Tutorial_race 1 --pref tutorial_ticket 1 >/dev/null || exit 1
sed "s#build/shots/#$data/shots/#" "$script" >"$data/script.txt" || exit 1
"$game" --headless --scene Race --seed 7 --width 640 --height 360 --data-dir "$data" --script "$data/script.txt" \
    >"$data/log.txt" 2>&1 || { cat "$data/log.txt"; echo "look: the game failed"; exit 1; }
set --
for shot in race-loading race-countdown race-enemies race-finish-window; do
    set -- "$@" "$here/look/$shot.png" "$data/shots/$shot.png"
done
"$shotdiff" --share 2 --sky "$here/../../data/sprites/parallax_1/sky.svg" --marks "$data/marks" "$@" &&
    echo "look: passed"
