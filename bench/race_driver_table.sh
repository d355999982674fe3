#!/bin/sh
# The test driver's table: every story level played to its finish and 3000 units of an arena of
# each pack with each of the player's three cars, one line per run (time, rubies, kills, deaths,
# bombs thrown, how far the car got), then the 36 story levels and the four arenas through the
# game's race scene (--race: one revive per run, the car's garage levels bought in the garage) with
# the economy of a player who finishes each level once, then the wall-clock time of both.
#   sh bench/race_driver_table.sh [BUILD_DIR] [SEED]
build="${1:-build}"
seed="${2:-1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
start=$(date +%s.%N)
"$build/tools/racedriver" --seed "$seed" all arena1 arena2 arena3 arena4
status=$?
"$build/tools/racedriver" --seed "$seed" --race all arena1 arena2 arena3 arena4 || status=1
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" 'BEGIN { printf "table played in %.1f s of wall-clock time\n", e - s }'
exit $status
