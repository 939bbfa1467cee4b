#!/usr/bin/env bash
# A new player's way into the first puzzle, headless with taps only: the tutorial through to
# the title, the Logic selector (first daily bonus collected), level 1 opened from its cell, its
# help board closed, the frogs swapped by tapping them, the success panel's menu button back to
# the selector, which then shows three stars on cell 1. Taps are at design points of a 960x640
# window (y up).
set -u
bin="$1"
# shellcheck source=lib/new_player.sh
source "$2/lib/new_player.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
cd "$work"

{
    tutorial_title_and_first_bonus
    cat <<'SCRIPT'
# Cell 1, the two-colour frogs; its help board opens by itself on the first visit.
tap 221 278
wait 2
dump frogs.txt
tap 917 611
wait 1
SCRIPT
    # The frogs by the stone they stand on (x; all at y 224): the nine-move swap, one refused
    # tap left out.
    for x in 330 680 840 480 180 330 680 480; do printf 'tap %s 224\nwait 1.5\n' "$x"; done
    cat <<'SCRIPT'
wait 1
dump solved.txt
settings solved-settings.txt
tap 587 192
wait 1.5
dump selector.txt
SCRIPT
} > road.txt

"$bin" --headless --size 960x640 --data-dir "$work/data" --script road.txt > out.txt 2> err.txt \
    || { echo "FAIL: run"; cat err.txt; exit 1; }

expect_scene frogs.txt TwoFrogs
[ "$(grep -c 'Frogtwo ' frogs.txt)" = 4 ] || { echo "FAIL: four frogs expected"; fail=1; }
grep -q 'LayerHelp tag=1' frogs.txt || { echo "FAIL: no help board on the first visit"; fail=1; }
grep -q 'LayerSuccess tag=294061' solved.txt || { echo "FAIL: no success panel"; fail=1; }
grep -qx 'STARS_LOGICA__1=3' solved-settings.txt || { echo "FAIL: three stars not stored"; cat solved-settings.txt; fail=1; }
expect_scene selector.txt Levels
# Cell 1 carries its three stars (the star pictures on the cell).
stars=$(awk '/NivelItem tag=1 /{on=1; next} /NivelItem tag=/{on=0} on && /texture=ui\/levels\/star.png/' selector.txt | wc -l)
[ "$stars" = 3 ] || { echo "FAIL: cell 1 shows $stars stars"; grep -A12 'NivelItem tag=1 ' selector.txt; fail=1; }
exit $fail
