#!/bin/sh
# Plays video-buttons.txt with level 1 of pack 3 open (300 rubies a video) and checks the saved
# records: the three ruby videos added 300 rubies each, once; the cooldown's end set the ruby count
# back to 0; the fuel video counted once and added the second fuel pack; nothing logged an error
# and the captions fit their buttons.
#   sh video-buttons-check.sh DATA_DIR BRUMBLEMAW SCRIPT RECORDS [WIDTH]
data="$1"
game="$2"
script="$3"
records="$4"
width="${5:-1280}"
check_name=video-buttons
. "$(dirname "$0")/check-common.sh"
rm -rf "$data" && mkdir -p "$data" build/shots || exit 1
"$records" --data-dir "$data" --level 3 1 >/dev/null || fail "the records tool failed"
field() {
    "$records" --data-dir "$data" | sed -n "s/^ *<$1>\([0-9-]*\)<\/$1>$/\1/p" | head -n 1
}
pack=$(sed -n 's/^ *<fuelPack2>\([0-9]*\)<\/fuelPack2>.*$/\1/p' "$(dirname "$0")/../../data/settings/PriceConfigSettings.xml")
out=$("$game" --headless --scene VideoButtonsTest --width "$width" --height 720 --data-dir "$data" \
    --script "$script" 2>&1)
status=$?
printf '%s\n' "$out"
# What the player held when the stand opened.
rubies=$(printf '%s\n' "$out" | sed -n 's/^VideoButtonsTest: \([0-9]*\) rubies, [0-9]* fuel$/\1/p')
fuel=$(printf '%s\n' "$out" | sed -n 's/^VideoButtonsTest: [0-9]* rubies, \([0-9]*\) fuel$/\1/p')
[ -n "$rubies" ] && [ -n "$fuel" ] || fail "the stand did not say what the player held"
expect_clean_run "the game" 'video-buttons: done'
printf '%s\n' "$out" | grep -q 'cooldown over' || fail "the cooldown did not end"
printf '%s\n' "$out" | grep -q '^LabelCheck: [0-9]* labels measured in [a-zA-Z-]*, 0 do not fit$' ||
    fail "the label check did not pass"
[ "$(field currency)" -eq $((rubies + 900)) ] || fail "the record holds $(field currency) rubies, not $rubies + 3 x 300"
[ "$(field ClicTimerForRuby)" = 0 ] || fail "the ruby count is $(field ClicTimerForRuby) after the cooldown"
[ "$(field ClicTimerForFuel)" = 1 ] || fail "the fuel count is $(field ClicTimerForFuel)"
[ "$(field energy)" -eq $((fuel + pack)) ] || fail "the fuel record holds $(field energy), not $fuel + $pack"
"$records" --data-dir "$data" | grep -q '<timerForFuel>5/1/2026 12:00:0[0-9] PM</timerForFuel>' ||
    fail "the fuel claim's time is not stored in the invariant form"
for shot in video-buttons video-buttons-cooldown video-buttons-cooldown-half video-buttons-free; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
done
echo "video-buttons: passed"
