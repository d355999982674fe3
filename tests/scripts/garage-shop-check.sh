#!/bin/sh
# Plays garage-shop.txt from --scene Race and checks what it did. A first run to the finish window
# tells what level 1-1 pays; the records are then set (the four arenas won) so that after the
# finish the player holds exactly the price of the two gadgets, every level of every kind and the
# harvester. The whole script must run with no error (nor a sanitizer report) logged and the next
# race must set up the harvester; then the script is replayed to the end of each of its steps and
# the saved records are read after each: the arena prize was given once, every purchase charged its
# price once and was saved, and the car selected was saved with it.
#   sh garage-shop-check.sh DATA_DIR BRUMBLEMAW SCRIPT RECORDS [WIDTH HEIGHT]
data="$1"
game="$2"
script="$3"
records="$4"
width="${5:-1280}"
height="${6:-720}"
mkdir -p build/shots || exit 1
check_name=garage-shop
. "$(dirname "$0")/check-common.sh"
# The one-time hints and the booster lesson are seen.
prepare() {
    rm -rf "$data" && mkdir -p "$data" || exit 1
    "$records" --data-dir "$data" --rubies "$1" --arenas --pref Tutorial_race 1 --pref tutorial_ticket 1 \
        --pref tutorial_boosters 2 >/dev/null || fail "records could not prepare the data folder"
}
run() {
    "$game" --headless --scene Race --seed 7 --width "$width" --height "$height" --data-dir "$data" --script "$1" 2>&1
}
saved() {
    "$records" --data-dir "$data" | sed -n "s/^ *<$1>\([^<]*\)<\/$1>$/\1/p" | head -n "${2:-1}" | tail -n 1
}
# The bought-gadget flags of the red car, as "false true ...".
gadgets() {
    "$records" --data-dir "$data" | sed -n '/<boughtGadgets>/,/<\/boughtGadgets>/p' | head -n 7 |
        sed -n 's/^ *<boolean>\([a-z]*\)<\/boolean>$/\1/p' | tr '\n' ' ' | sed 's/ $//'
}
# What the shop's prices are, from the price table.
price() {
    awk -v row="$1" -v n="$2" '$0 ~ "<" row ">" {on = 1; i = 0; next} on && /<int>/ {gsub(/[^0-9]/, ""); if (i++ == n) {print; exit}}' \
        "$(dirname "$script")/../../data/shopData.xml"
}
# The price of levels FROM to 5 of a row.
upto5() {
    sum=0
    n="$2"
    while [ "$n" -le 5 ]; do
        sum=$((sum + $(price "$1" "$n")))
        n=$((n + 1))
    done
    echo "$sum"
}
# The premium flags of the red car, as "true true ...".
premium() {
    "$records" --data-dir "$data" | sed -n '/<premiumBougth>/,/<\/premiumBougth>/p' | head -n 7 |
        sed -n 's/^ *<boolean>\([a-z]*\)<\/boolean>$/\1/p' | tr '\n' ' ' | sed 's/ $//'
}
harvester=50000
magnet=$(price gadgetsPrices 0)
ram=$(price gadgetsPrices 1)
armour=$(price health 1)
turbo=$(price turbo 1)
wheels=$(price wheels 1)
engine=$(price engine 1)
bombs=$(price weapons 1)
total=$((magnet + ram + $(upto5 health 1) + $(upto5 turbo 1) + $(upto5 wheels 1) + $(upto5 engine 1) +
    $(upto5 weapons 1) + harvester))

# What the finish pays.
prefix=$(mktemp)
trap 'rm -f "$prefix"' EXIT
sed -n '1,/^# step finish$/p' "$script" >"$prefix" && echo quit >>"$prefix"
prepare 0
paid=$(run "$prefix" | sed -n 's/^Race 1_1 finished: \([0-9]*\) rubies.*/\1/p')
[ -n "$paid" ] || fail "level 1-1 was not finished"
start=$((total - paid))
[ "$start" -ge 0 ] || fail "the finish pays $paid, more than the garage sells ($total)"

prepare "$start"
out=$(run "$script")
status=$?
printf '%s\n' "$out"
expect_clean_run "the game" 'garage-shop: done'
[ "$(saved currency)" = 0 ] || fail "the player holds $(saved currency) rubies, not 0"
# The next race's car is the harvester bought last.
printf '%s\n' "$out" | sed -n '/garage-shop: closed/,$p' | grep -q 'Car 2 set up: ' ||
    fail "the next race does not set up the harvester"
for shot in garage-finish garage-prize garage-carousel garage-carousel-tank garage-gadgets garage-crafting \
    garage-gadgets-built garage-upgrade-confirm garage-bought garage-upgrade-preview garage-maxed garage-tank \
    garage-harvester garage-next-race; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
done

# Replayed to the end of each step: what the records hold then.
left=$((start + paid))
check() {
    step="$1"
    expect="$2"
    sed -n "1,/^# step $step\$/p" "$script" >"$prefix" && echo quit >>"$prefix"
    prepare "$start"
    run "$prefix" >/dev/null
    [ "$(saved currency)" = "$expect" ] || fail "after the step $step the player holds $(saved currency), not $expect"
}
check finish "$left"
check prize "$left"
[ "$(premium)" = "true true true true true" ] || fail "the arena prize is not owned: $(premium)"
[ "$(saved activeCar)" = 1 ] || fail "the arena prize did not select the tank"
[ "$(saved TakeVazivuvizurrArena)" = true ] || fail "the arena prize is not marked as given"
check tank-off "$left"
[ "$(saved activeCar)" = 0 ] || fail "unequipping the tank did not select the red car"
left=$((left - magnet)); check magnet "$left"
[ "$(gadgets)" = "false false false false false" ] || fail "the magnet is bought before its craft ended"
left=$((left - ram)); check ram "$left"
[ "$(gadgets)" = "false true false false false" ] || fail "the ram finished by a video is not bought alone"
check built "$left"
[ "$(gadgets)" = "true true false false false" ] || fail "the magnet is not bought after its craft time"
left=$((left - armour)); check armour "$left"
[ "$(saved healthActLev)" = 1 ] || fail "armour level 1 is not saved"
left=$((left - turbo)); check turbo "$left"
[ "$(saved turboActLev)" = 1 ] || fail "turbo level 1 is not saved"
left=$((left - wheels)); check wheels "$left"
[ "$(saved wheelsActLev)" = 1 ] || fail "wheels level 1 is not saved"
left=$((left - engine)); check engine "$left"
[ "$(saved engineActLev)" = 1 ] || fail "engine level 1 is not saved"
left=$((left - bombs)); check bombs "$left"
[ "$(saved weaponActLev)" = 1 ] || fail "bombs level 1 is not saved"
for row in armour:health:healthActLev turbo:turbo:turboActLev wheels:wheels:wheelsActLev \
    engine:engine:engineActLev bombs:weapons:weaponActLev; do
    step=${row%%:*}
    rest=${row#*:}
    table=${rest%%:*}
    field=${rest#*:}
    left=$((left - $(upto5 "$table" 2))); check "${step}5" "$left"
    [ "$(saved "$field")" = 5 ] || fail "$step level 5 is not saved"
done
[ "$left" = "$harvester" ] || fail "after the upgrades the player holds $left, not the harvester's price"
check tank-on "$left"
[ "$(saved activeCar)" = 1 ] || fail "equipping the tank did not select it"
check tank-back "$left"
[ "$(saved activeCar)" = 0 ] || fail "unequipping the tank did not select the red car"
left=$((left - harvester)); check harvester "$left"
[ "$left" = 0 ] || fail "the harvester did not cost exactly what was left"
[ "$(saved activeCar)" = 2 ] || fail "the harvester is not the car selected"
[ "$(saved BuyHarwester)" = true ] || fail "the harvester is not saved as bought"
echo "garage-shop: passed"
