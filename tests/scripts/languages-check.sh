#!/bin/sh
# Plays languages.txt once per shipped language, the language chosen in the saved preference, and
# checks each run: no error was logged (a label wider than its widget is one), no key was missing
# from the language's table, every label check ran in that language with nothing too wide, and the
# photographs of the HUD, the pause window, the finish window, the no-video panel and the booster
# offer were taken. Each language's photographs land in DIR/<code>/build/shots.
#   sh languages-check.sh DIR BRUMBLEMAW SCRIPT RECORDS
base="$1"
game="$2"
script="$3"
records="$4"
fail() {
    echo "languages: $1"
    exit 1
}
rm -rf "$base" && mkdir -p "$base" || exit 1
for code in en-US de-DE fr-FR es-ES; do
    dir="$base/$code"
    mkdir -p "$dir/data" "$dir/build/shots" || exit 1
    # The first-race tutorial and the ticket hint are seen (race-tutorial.txt plays them).
    "$records" --data-dir "$dir/data" --pref currentlyLanguageCode "$code" --pref Tutorial_race 1 \
        --pref tutorial_ticket 1 >/dev/null || fail "$code: the records tool failed"
    out=$(cd "$dir" && "$game" --headless --scene Race --seed 7 --data-dir "$dir/data" --script "$script" 2>&1)
    status=$?
    printf '%s\n' "$out" | grep -E 'LabelCheck|languages:|\[error\]|isn.t contains keys'
    [ "$status" -eq 0 ] || fail "$code: the game ended with status $status"
    if printf '%s\n' "$out" | grep -E '\[error\]|ERROR: |runtime error:' >/dev/null; then
        fail "$code: an error was logged"
    fi
    if printf '%s\n' "$out" | grep "isn't contains keys" >/dev/null; then
        fail "$code: a text key is missing from its table"
    fi
    printf '%s\n' "$out" | grep -q 'languages: done' || fail "$code: the script did not reach its end"
    checks=$(printf '%s\n' "$out" | grep -c "^LabelCheck: [0-9]* labels measured in $code, 0 do not fit$")
    [ "$checks" -eq 5 ] || fail "$code: $checks of the 5 label checks ran in $code with every label fitting"
    for shot in hud pause finish no-video booster-offer; do
        [ -s "$dir/build/shots/$shot.png" ] || fail "$code: no screenshot $shot"
    done
done
echo "languages: passed"
