#!/bin/sh
# Plays race-probe.txt and checks what the probe logged: no error or warning line (nor a sanitizer
# report), the run over level 1-9 reached its end with enemies handed over, parked and come back,
# and the two builds of the arena of pack 2 from one seed have the same finish, beyond 3000.
#   sh race-probe-check.sh DATA_DIR BRUMBLEMAW SCRIPT
data="$1"
game="$2"
script="$3"
rm -rf "$data" && mkdir -p "$data" build/shots || exit 1
out=$("$game" --headless --data-dir "$data" --script "$script" 2>&1)
status=$?
printf '%s\n' "$out"
fail() {
    echo "race-probe: $1"
    exit 1
}
[ "$status" -eq 0 ] || fail "the game ended with status $status"
if printf '%s\n' "$out" | grep -E '\[error\]|\[warning\]|ERROR: |runtime error:' >/dev/null; then
    fail "an error or warning was logged"
fi
# Every enemy handed over is either bitten to death or left behind, parked and brought back; which
# of the two depends on how the car meets them on the ground of the day.
printf '%s\n' "$out" | grep -E 'RaceProbe 1-9 done .*enemies handed ([1-9][0-9]*), parked [1-9][0-9]*, back [1-9]|RaceProbe 1-9 done .*enemies handed ([1-9][0-9]*), parked [0-9]*, back [0-9]*, killed \2,' >/dev/null ||
    fail "level 1-9 did not end with its enemies handed over and killed, or parked and back"
finishes=$(printf '%s\n' "$out" | sed -n 's/^RaceProbe arena 2 (seed [0-9]*): .*finish at x \([0-9.]*\),.*/\1/p')
[ "$(printf '%s\n' "$finishes" | grep -c .)" -eq 2 ] || fail "the arena was not built twice"
[ "$(printf '%s\n' "$finishes" | sort -u | grep -c .)" -eq 1 ] || fail "the arena's finish differs between runs"
first=$(printf '%s\n' "$finishes" | head -n 1)
awk -v x="$first" 'BEGIN { exit !(x > 3000) }' || fail "the arena's finish $first is not beyond 3000"
for shot in race-probe-1-9-middle race-probe-1-9-end race-probe-arena-2; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
done
echo "race-probe: passed"
