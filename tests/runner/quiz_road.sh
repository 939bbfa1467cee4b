#!/usr/bin/env bash
# A new player's first minutes, played headless with taps only: the tutorial through to the
# title, the Logic selector (collecting the first daily bonus), back to the title, the Elixir
# map, the first quiz (a number series) answered on its keypad, the prize wheel, the success panel, and the map paying the elixirs
# once. Taps are at design points of a 960x640 window (y up).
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
back
wait 1
# The left-hand sign: the Elixir map; cell 1 is a number series.
tap 240 256
wait 1.5
dump map.txt
tap 410 437
wait 1.5
dump quiz.txt
# "2, 4, 6, 8, ?": a wrong 1 first (a buzz, the answer stays; delete takes it), then 1 0 and OK; the doctor says
# OK!, 2 s later the wheel opens; a tap brakes it; it pays and the success panel follows.
tap 84 282
tap 758 192
wait 1.5
tap 874 192
tap 84 282
tap 621 154
dump typed.txt
tap 758 192
wait 2.6
tap 480 64
wait 8
settings pending.txt
dump success.txt
# Forward to the map, which plays the result and pays.
tap 587 192
wait 6
settings paid.txt
dump paid-map.txt
SCRIPT
} > road.txt

"$bin" --headless --size 960x640 --seed 7 --data-dir "$work/data" --script road.txt > out.txt 2> err.txt \
    || { echo "FAIL: run"; cat err.txt; exit 1; }

expect_scene title.txt Inicio
expect_scene logic.txt Levels
grep -q 'LayerDailyBonus tag=11319' logic.txt || { echo "FAIL: no daily bonus on the first visit"; fail=1; }
grep -qx 'TUTORIAL_SUPERADO=true' after-bonus.txt || { echo "FAIL: tutorial not stored"; fail=1; }
grep -qx 'elixires_disponibles=2' after-bonus.txt || { echo "FAIL: first bonus not credited"; cat after-bonus.txt; fail=1; }
expect_scene map.txt Levelsv2
expect_scene quiz.txt SeriesScene
grep -q 'text="10"$' typed.txt || { echo "FAIL: the answer box does not show 10"; fail=1; }
grep -qx 'animacion_desbloqueo_pendiente=true' pending.txt || { echo "FAIL: no pending result"; fail=1; }
grep -qx 'animacion_desbloqueo_pendiente_idnivel=1' pending.txt || { echo "FAIL: pending id"; fail=1; }
grep -q 'LayerSuccess tag=294061' success.txt || { echo "FAIL: no success panel"; fail=1; }
expect_scene paid-map.txt Levelsv2
grep -qx 'animacion_desbloqueo_pendiente=false' paid.txt || { echo "FAIL: result still pending"; fail=1; }

won=$(sed -n 's/^animacion_desbloqueo_pendiente_estrellas=//p' pending.txt)
if command -v sqlite3 >/dev/null; then
    row=$(sqlite3 data/mundiales.pngs.sqlite 'SELECT superado || "," || estrellas FROM niveles WHERE idnivel=1')
    [ "$row" = "1,$won" ] || { echo "FAIL: row 1 is $row, expected 1,$won"; fail=1; }
fi
grep -qx "elixires_disponibles=$((2 + won))" paid.txt || { echo "FAIL: paid $(grep elixires paid.txt), won $won"; fail=1; }
exit $fail
