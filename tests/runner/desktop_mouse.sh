#!/usr/bin/env bash
# In a real window the mouse is the finger: under a virtual X server, a click on the title's
# right-hand sign opens the Logic selector, and a click on the daily bonus's collect button
# credits the first rung's two elixirs, which the settings file then holds.
set -u
bin="$1"
# shellcheck source=lib/desktop.sh
source "$2/lib/desktop.sh"
desktop_prepare
desktop_run "$bin" "$2/lib" <<'INSIDE' || exit 1
# Window pixels of the 1136x640 window (y down): the sign at (0.75 W, 384), collect at (568, 451).
# Generous pauses: on a loaded machine the first frames of a screen come slowly.
sleep 3
xdotool mousemove --window "$wid" 852 384 click 1
sleep 4
xdotool mousemove --window "$wid" 568 451 click 1
await_setting "$work" 'elixires_disponibles=2'
INSIDE
grep -qx 'elixires_disponibles=2' "$work/data/settings.txt" \
    || { echo "FAIL: the clicks did not collect the bonus"; cat "$work/data/settings.txt"; exit 1; }
