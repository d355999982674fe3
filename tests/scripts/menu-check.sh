#!/bin/sh
# Plays menu.txt from records that hold progress (level 3 of pack 2 active, a tutorial marked seen)
# and checks the saved records: the reset emptied the progress (the level and the mark are gone),
# brought music back on (the script had switched it off) and marked the privacy notice seen; the
# comics were left once (the settings record no longer asks for them); the language is English;
# nothing logged an error, every label fit, and every window was photographed.
#   sh menu-check.sh DATA_DIR BRUMBLEMAW SCRIPT RECORDS [WIDTH]
data="$1"
game="$2"
script="$3"
records="$4"
width="${5:-1280}"
check_name=menu
. "$(dirname "$0")/check-common.sh"
rm -rf "$data" && mkdir -p "$data" build/shots || exit 1
"$records" --data-dir "$data" --level 2 3 --pref TutorialLevels 1 >/dev/null || fail "the records tool failed"
out=$("$game" --headless --width "$width" --height 720 --data-dir "$data" --script "$script" 2>&1)
status=$?
printf '%s\n' "$out"
expect_clean_run "the game" 'menu: done'
printf '%s\n' "$out" | grep -q '^LabelCheck: [0-9]* labels measured in en-US, 0 do not fit$' ||
    fail "the label check did not pass"
dump=$("$records" --data-dir "$data")
field() {
    printf '%s\n' "$dump" | sed -n "s/^ *<$1>\([^<]*\)<\/$1>$/\1/p" | head -n 1
}
[ "$(field active_pack)" = 1 ] || fail "the active pack is $(field active_pack) after the reset"
[ "$(field active_level)" = 1 ] || fail "the active level is $(field active_level) after the reset"
[ "$(field isMusic)" = true ] || fail "music is $(field isMusic) after the reset"
[ "$(field isSound)" = true ] || fail "sound is $(field isSound) after the reset"
[ "$(field PreSplash)" = true ] || fail "the privacy notice is not marked seen"
[ "$(field showComics)" = false ] || fail "the comics are still asked for"
printf '%s\n' "$dump" | grep -q 'TutorialLevels' && fail "the reset kept the gallery tutorial's mark"
printf '%s\n' "$dump" | grep -q 'currentlyLanguageCode.*de-DE\|currentlyLanguageCode.*fr-FR\|currentlyLanguageCode.*es-ES' &&
    fail "the reset kept a chosen language"
for shot in menu menu-settings menu-credits menu-language menu-language-de-DE menu-language-fr-FR \
    menu-language-es-ES menu-reset comics-half comics; do
    [ -s "build/shots/$shot.png" ] || fail "no screenshot $shot"
done
echo "menu: passed"
