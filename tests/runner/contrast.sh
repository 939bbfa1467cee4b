#!/usr/bin/env bash
# Texts readable on the screens a new player meets first: the daily bonus, the success panel of
# the first puzzle and the Elixir map's panel, at 960x640 (and the map at 2340x1080), each text
# at least 4.5:1 against what is behind it as tools/contrast_check measures it on the screenshot,
# its text-less backdrop and the dump. Taps are at design points of the 960x640 window (y up).
set -u
bin="$1"
check="$(dirname "$bin")/contrast_check"
[ -x "$check" ] || { echo "FAIL: $check is not built"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
cd "$work"
fresh() {
    rm -rf data; mkdir -p data
    printf '# quandrix settings 1\nTUTORIAL_SUPERADO=true\n# end\n' > data/settings.txt
}
shoot() { printf 'screenshot %s.png\nbackdrop %s.bd.png\ndump %s.txt\n' "$1" "$1" "$1"; }
{
    echo "wait 1.5"
    echo "tap 720 256"
    echo "wait 1.5"
    shoot bonus
    echo "tap 480 219"; echo "wait 2.5"; echo "tap 480 219"; echo "wait 1"
    # Cell 1, the frogs; the help board opens on the first visit.
    echo "tap 221 278"; echo "wait 2"; echo "tap 917 611"; echo "wait 1"
    for x in 330 680 840 480 180 330 680 480; do printf 'tap %s 224\nwait 1.5\n' "$x"; done
    echo "wait 1"
    shoot success
    # Back to the title and on to the Elixir map.
    echo "tap 587 192"; echo "wait 1.5"; echo "back"; echo "wait 1.5"
    echo "tap 240 256"; echo "wait 1.5"
    shoot map
} > road.txt
fresh
"$bin" --headless --size 960x640 --data-dir "$work/data" --script road.txt > out.txt 2> err.txt \
    || { echo "FAIL: run"; cat err.txt; exit 1; }
measure() {  # measure NAME [CLASS]
    if ! "$check" "$1.png" "$1.bd.png" "$1.txt" ${2:+--under "$2"} > "$1.contrast"; then
        echo "FAIL: $1"; cat "$1.contrast"; fail=1
    fi
    # Something was measured: a screen whose texts all went missing must not pass.
    grep -Eq '^[1-9][0-9]* text\(s\) measured' "$1.contrast" || { echo "FAIL: no text measured on $1"; cat "$1.contrast"; fail=1; }
}
measure bonus LayerDailyBonus
measure success LayerSuccess
measure map
fresh
printf 'wait 1.5\ntap 346.7 256\nwait 1.5\nscreenshot wide.png\nbackdrop wide.bd.png\ndump wide.txt\n' > wide-road.txt
"$bin" --headless --size 2340x1080 --data-dir "$work/data" --script wide-road.txt > out.txt 2> err.txt \
    || { echo "FAIL: wide run"; cat err.txt; exit 1; }
measure wide
exit $fail
