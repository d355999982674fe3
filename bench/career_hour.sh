#!/bin/sh
# Memory and per-frame work over a long session, headless. One whole career (racedriver --career)
# is about 90 minutes of game time; this plays careers one after another in one process, each on a
# fresh data folder, until MINUTES of game time are played (120: two careers), under /usr/bin/time -v.
# Each career replays the first frame for frame, so the same ten minutes of play are set side by
# side in the first career and the last: what differs is what the process carried over.
# It prints the peak resident memory, the resident memory after each pack, the per-frame work per
# ten minutes of game time (CPU time of the main thread, heap allocations, objects alive) and a
# summary. With --callgrind it then plays the same again under callgrind, counting the instructions
# of the engine's frames in the first and the last full ten minutes of each career (about ten
# minutes of wall-clock time); those counts do not depend on the machine's load. The driver draws
# no frame unless asked: --draw-every N draws every N-th frame on the headless screen, so the
# sprites and glyphs rasterised for drawing count too (600, one frame in ten seconds of game time,
# takes a few minutes; each drawn frame costs the software renderer milliseconds).
#   sh bench/career_hour.sh [--callgrind] [--draw-every N] [BUILD_DIR] [SEED] [MINUTES]
callgrind=no
draw=0
while [ $# -gt 0 ]; do
    case "$1" in
    --callgrind) callgrind=yes; shift ;;
    --draw-every) draw="$2"; shift 2 ;;
    *) break ;;
    esac
done
build="${1:-build}"
seed="${2:-1}"
minutes="${3:-120}"
driver="$(cd "$build/tools" && pwd)/racedriver"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "load before: $(uptime)"
/usr/bin/time -v "$driver" --career --seed "$seed" --minutes "$minutes" --figures --draw-every "$draw" >"$work/out" 2>"$work/time"
status=$?
echo "load after:  $(uptime)"
grep -E '^(career [0-9]+$|play time|stopped at)' "$work/out"
grep '^figures:' "$work/out"
grep -E 'Maximum resident|Elapsed|User time' "$work/time"

awk -v peak="$(awk '/Maximum resident/ { print $NF }' "$work/time")" '
    $2 == "memory" && $4 == "after" && $5 == "pack" {
        if ($3 == 1 && $6 == 1) first = $8
        else if ($8 > most) most = $8
    }
    $2 == "frames" && $3 ~ /^[0-9]+$/ && $5 == 36000 {
        cpu[$3 " " $4] = $7; allocs[$3 " " $4] = $9
        if (!seen) { seen = 1; w0 = $4 }
        if ($3 == 1) w1 = $4
        last = $3
    }
    function change(a, b) { return a > 0 ? sprintf("%+.1f %%", (b / a - 1) * 100) : "n/a" }
    function side(w) {
        printf "summary: minutes %s of career 1 and of career %d: %.1f and %.1f us CPU a frame (%s), %.2f and %.2f allocations (%s)\n",
            w, last, cpu[1 " " w], cpu[last " " w], change(cpu[1 " " w], cpu[last " " w]),
            allocs[1 " " w], allocs[last " " w], change(allocs[1 " " w], allocs[last " " w])
    }
    END {
        printf "summary: peak resident memory %.1f MiB (at most 150)\n", peak / 1024
        printf "summary: resident after pack 1 %.1f MiB, highest after any later pack %.1f MiB (%+.1f MiB)\n", first, most, most - first
        side(w0)
        side(w1)
        printf "summary: first and last full ten minutes of a career (other play: menus, tutorial and pack 1 against pack 4): %.1f and %.1f us CPU a frame\n", cpu[1 " " w0], cpu[1 " " w1]
    }' "$work/out"

if [ "$callgrind" = yes ]; then
    # The last full window of a career, from the run above: its index in the career.
    last=$(awk '$2 == "frames" && $3 == 1 && $5 == 36000 { n++ } END { print n - 1 }' "$work/out")
    mkdir "$work/cg"
    (cd "$work/cg" && valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
        "$driver" --career --seed "$seed" --minutes "$minutes" --figures --draw-every "$draw" --callgrind-windows "0,$last" \
        >out 2>err) || status=1
    for f in "$work"/cg/callgrind.out.*; do
        desc=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
        [ -n "$desc" ] && echo "$desc $(sed -n 's/^totals: //p' "$f")"
    done >"$work/counts"
    # "round R from minute M N": instructions a frame of that window, from its frame count.
    awk 'FNR == NR { ir[$2 " " $5] = $6; next }
         $2 == "frames" && $3 ~ /^[0-9]+$/ {
             split($4, m, "-")
             key = $3 " " m[1]
             if (!(key in ir)) next
             per = ir[key] / $5
             printf "instructions: career %s, minutes %s: %.0f a frame", $3, $4, per
             if ($3 == 1) first[$4] = per
             else if ($4 in first) printf " (%+.2f %% against career 1)", (per / first[$4] - 1) * 100
             printf "\n"
         }' "$work/counts" "$work/cg/out"
fi
exit $status
