#!/bin/sh
# Plays shop-window.txt from --scene Levels and checks what it did. The records are set so that
# level 1 of pack 3 is open (a free claim gives 300 rubies) and the player holds what three claims
# need to make exactly the price of fuel pack 3, with a full tank of counted fuel. The whole script must run with no error (nor a
# sanitizer report) logged and every label must fit; then it is replayed to the end of each of its
# steps and the saved records are read after each: each free claim paid once and counted, the fourth
# tap in the cooldown paid nothing, the fuel pack cost exactly its price and gave its fuel, and each
# social network paid its prize once for two taps, each tap opening its page.
#   sh shop-window-check.sh DATA_DIR BRUMBLEMAW SCRIPT RECORDS [WIDTH HEIGHT]
data="$1"
game="$2"
script="$3"
records="$4"
width="${5:-1280}"
height="${6:-720}"
mkdir -p build/shots || exit 1
check_name=shop-window
. "$(dirname "$0")/check-common.sh"
settings="$(dirname "$script")/../../data/settings"
setting() {
    sed -n "s/^ *<$2>\([^<]*\)<\/$2>.*$/\1/p" "$settings/$1.xml" | head -n 1
}
price=$(setting PriceConfigSettings fuelPack3Price)
pack=$(setting PriceConfigSettings fuelPack3)
youtube=$(setting SubscribeSettings youTubePrize)
facebook=$(setting SubscribeSettings faceBookPrize)
instagram=$(setting SubscribeSettings instagramPrize)
claim=300
# A full tank, counted: the window sells fuel only while it is not infinite.
tank=$(setting PriceConfigSettings maxValue)
[ -n "$tank" ] || tank=50
start=$((price - 3 * claim))
[ "$start" -ge 0 ] || fail "three claims ($((3 * claim))) are more than pack 3 costs ($price)"
prepare() {
    rm -rf "$data" && mkdir -p "$data" || exit 1
    "$records" --data-dir "$data" --rubies "$start" --fuel "$tank" --level 3 1 --pref TutorialLevels 1 >/dev/null ||
        fail "records could not prepare the data folder"
}
run() {
    "$game" --headless --scene Levels --seed 7 --width "$width" --height "$height" --data-dir "$data" \
        --script "$1" 2>&1
}
saved() {
    "$records" --data-dir "$data" | sed -n "s/^ *<$1>\([^<]*\)<\/$1>$/\1/p" | head -n 1
}
opened() {
    grep -c "$1" "$data/opened-urls.txt" 2>/dev/null || echo 0
}

prepare
fuel=$(saved energy)
out=$(run "$script")
status=$?
printf '%s\n' "$out"
expect_clean_run "the game" 'shop-window: done'
[ "$(printf '%s\n' "$out" | grep -c '^LabelCheck: [0-9]* labels measured in [a-zA-Z-]*, 0 do not fit$')" -eq 3 ] ||
    fail "a label does not fit"
for shot in shop-window-coins shop-window-cooldown shop-window-fuel shop-window-fuel-bought follow-panel follow-paid; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
done

# Replayed to the end of each step: what the records hold then.
prefix=$(mktemp)
trap 'rm -f "$prefix"' EXIT
check() {
    step="$1"
    rubies="$2"
    claims="$3"
    sed -n "1,/^# step $step\$/p" "$script" >"$prefix" && echo quit >>"$prefix"
    prepare
    run "$prefix" >/dev/null
    [ "$(saved currency)" = "$rubies" ] || fail "after the step $step the player holds $(saved currency), not $rubies"
    [ "$(saved ClicTimerForRuby)" = "$claims" ] ||
        fail "after the step $step the claims are $(saved ClicTimerForRuby), not $claims"
}
check opened "$start" 0
check claim1 $((start + claim)) 1
check claim2 $((start + 2 * claim)) 2
check cooldown $((start + 3 * claim)) 3
check fuel 0 3
[ "$(saved energy)" = $((fuel + pack)) ] || fail "the fuel record holds $(saved energy), not $fuel + $pack"
check youtube "$youtube" 3
[ "$(saved SubsYouTube)" = true ] || fail "the YouTube follow is not saved"
[ "$(opened youtube)" = 2 ] || fail "the YouTube page was not opened for each tap"
check facebook $((youtube + facebook)) 3
[ "$(saved SubsFaceBook)" = true ] || fail "the Facebook follow is not saved"
check instagram $((youtube + facebook + instagram)) 3
[ "$(saved SubsInstagram)" = true ] || fail "the Instagram follow is not saved"
[ "$(opened instagram)" = 2 ] || fail "the Instagram page was not opened for each tap"
echo "shop-window: passed"
