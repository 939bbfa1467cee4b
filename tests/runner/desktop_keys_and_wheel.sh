#!/usr/bin/env bash
# The keyboard and the wheel in a real window under a virtual X server: the wheel scrolls the
# Logic selector (after Enter has collected the daily bonus and closed it) and the Elixir map
# (the game's diagnostic lines name what took each turn);
# 1250 typed and Enter on a number series ("250, 500, 750, 1000, ?", written into level 40) answer it (the
# prize wheel's pending result is then stored); the settings screen turns the music off
# (the mixer's volume line says 0) and the choice is there after a restart; LANGUAGE=fr starts in
# French.
set -u
bin="$1"
# shellcheck source=lib/desktop.sh
source "$2/lib/desktop.sh"
desktop_prepare
fail=0

# Window pixels of the 1136x640 window, y down.
desktop_run "$bin" "$2/lib" <<'INSIDE' || exit 1
close_game_window
for scene in Levels Levelsv2; do
    open_game_window "$bin" "$work" --verbose --scene "$scene" 2> "$work/wheel-$scene.txt"
    sleep 3
    xdotool mousemove --window "$wid" 568 300
    # The first visit's daily bonus keeps the wheel from the selector: Enter collects, Enter
    # again continues (its confirming button each time).
    if [ "$scene" = Levels ]; then xdotool key Return; sleep 2; xdotool key Return; sleep 2; fi
    for _ in 1 2 3; do xdotool click 5; sleep 0.2; done
    xdotool click 4
    sleep 0.5
    close_game_window
done
# Level 40 made a four-digit series in the working copy the runs above have made.
python3 - "$work/data/mundiales.pngs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE niveles SET textonivel='250, 500, 750, 1000, ?', solucion='1250' WHERE idnivel=40")
db.commit()
PY
open_game_window "$bin" "$work" --scene SeriesScene:40
sleep 3
xdotool mousemove --window "$wid" 568 320
xdotool type --delay 150 1250
xdotool key Return
await_setting "$work" 'animacion_desbloqueo_pendiente_idnivel=40'
close_game_window
open_game_window "$bin" "$work" --verbose --scene SettingsScene 2> "$work/settings-run.txt"
sleep 3
# The music's switch: at 0.45 of the width, 0.27 of the height from the top.
xdotool mousemove --window "$wid" 511 173 click 1
await_setting "$work" 'ajustes_musica=false'
sleep 0.5
close_game_window
open_game_window "$bin" "$work" --verbose 2> "$work/restart.txt"
sleep 2
close_game_window
LANGUAGE=fr open_game_window "$bin" "$work" --verbose --scene SettingsScene 2> "$work/french.txt"
sleep 2
INSIDE

grep -q 'wheel: SlidingLayer' "$work/wheel-Levels.txt" || { echo "FAIL: the wheel did not reach the Logic selector"; fail=1; }
grep -q 'wheel: ScrollView' "$work/wheel-Levelsv2.txt" || { echo "FAIL: the wheel did not reach the Elixir map"; fail=1; }
grep -qx 'elixires_disponibles=2' "$work/data/settings.txt" || { echo "FAIL: Enter did not collect the bonus"; fail=1; }
grep -qx 'animacion_desbloqueo_pendiente_idnivel=40' "$work/data/settings.txt" \
    || { echo "FAIL: 1250 and Enter did not answer the series"; fail=1; }
grep -qx 'ajustes_musica=false' "$work/data/settings.txt" || { echo "FAIL: the music switch was not kept"; fail=1; }
grep -q 'mixer: music volume 0 of 128' "$work/settings-run.txt" 2>/dev/null || grep -q 'no sound device' "$work/settings-run.txt" \
    || { echo "FAIL: the mixer did not go silent"; fail=1; }
# The restart heard the kept choice: the music never louder than nothing.
# (The device opens at full volume before the game has read its settings.)
sed -n '/^language:/,$p' "$work/restart.txt" > "$work/restart-game.txt"
grep -q 'mixer: music volume 0 of 128' "$work/restart-game.txt" && ! grep -q 'mixer: music volume [1-9]' "$work/restart-game.txt" \
    || { echo "FAIL: the music came back after a restart"; grep mixer "$work/restart-game.txt"; fail=1; }
grep -q 'language: fr' "$work/french.txt" || { echo "FAIL: LANGUAGE=fr did not start in French"; fail=1; }
exit $fail
