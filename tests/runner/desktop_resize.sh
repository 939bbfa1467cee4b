#!/usr/bin/env bash
# A real window resized while the title is shown, under a virtual X server: the title is fitted
# into the new 700x700 window (black bands above and below), a click where its right-hand sign is
# now drawn opens the Logic selector, which is laid out at 4:3 and letterboxed, and a click on the
# daily bonus's collect button there credits the first rung's two elixirs.
set -u
bin="$1"
# shellcheck source=lib/desktop.sh
source "$2/lib/desktop.sh"
desktop_prepare
desktop_run "$bin" "$2/lib" <<'INSIDE' || exit 1
sleep 3
xdotool windowsize "$wid" 700 700
sleep 1
xwininfo -id "$wid" > "$work/resized.txt"
# The 1136x640 title drawn 700 x 394 from y 153: its sign (852, 256 points) is at pixel (525, 389).
xdotool mousemove --window "$wid" 525 389 click 1
sleep 4
# The selector, built 853 x 640 for the new shape, drawn 700 x 525 from y 87.5: the collect
# button (426.7, 219 points) is at pixel (350, 433).
xdotool mousemove --window "$wid" 350 433 click 1
await_setting "$work" 'elixires_disponibles=2'
INSIDE
grep -q 'Width: 700' "$work/resized.txt" && grep -q 'Height: 700' "$work/resized.txt" \
    || { echo "FAIL: the window was not resized"; cat "$work/resized.txt"; exit 1; }
grep -qx 'elixires_disponibles=2' "$work/data/settings.txt" \
    || { echo "FAIL: the clicks after the resize did not reach the sign and the collect button"; cat "$work/data/settings.txt"; exit 1; }
