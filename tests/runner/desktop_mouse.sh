#!/usr/bin/env bash
# In a real window the mouse is the finger: under a virtual X server, a click on the title's
# right-hand sign opens the Logic selector, and a click on the daily bonus's collect button
# credits the first rung's two elixirs, which the settings file then holds.
set -u
bin="$1"
for tool in xvfb-run xwininfo xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is needed (tools/setup.sh installs it)"; exit 1; }
done
# The X11 and driver libraries of a real window keep memory until exit (see desktop_window.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
printf '# quandrix settings 1\nTUTORIAL_SUPERADO=true\n# end\n' > "$work/data/settings.txt"
cat > "$work/inside.sh" <<'INSIDE'
bin="$1"; work="$2"
for _ in $(seq 1 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" & pid=$!
wid=
for _ in $(seq 1 100); do
    wid=$(xdotool search --name '^Quandrix$' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { echo "FAIL: no window"; kill $pid; exit 1; }
# Window pixels of the 1136x640 window (y down): the sign at (0.75 W, 384), collect at (568, 451).
# Generous pauses: on a loaded machine the first frames of a screen come slowly.
sleep 3
xdotool mousemove --window "$wid" 852 384 click 1
sleep 4
xdotool mousemove --window "$wid" 568 451 click 1
for _ in $(seq 1 50); do
    grep -qx 'elixires_disponibles=2' "$work/data/settings.txt" && break
    sleep 0.1
done
kill -TERM $pid
wait $pid
INSIDE
xvfb-run -a -s "-screen 0 1600x900x24" bash "$work/inside.sh" "$bin" "$work" || exit 1
grep -qx 'elixires_disponibles=2' "$work/data/settings.txt" \
    || { echo "FAIL: the clicks did not collect the bonus"; cat "$work/data/settings.txt"; exit 1; }
