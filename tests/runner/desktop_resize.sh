#!/usr/bin/env bash
# A real window resized while the title is shown, under a virtual X server: the title is fitted
# into the new 700x700 window (black bands above and below), a click where its right-hand sign is
# now drawn opens the Logic selector, which is laid out at 4:3 and letterboxed, and a click on the
# daily bonus's collect button there credits the first rung's two elixirs.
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
for _ in $(seq 1 50); do
    grep -qx 'elixires_disponibles=2' "$work/data/settings.txt" && break
    sleep 0.1
done
kill -TERM $pid
wait $pid
INSIDE
xvfb-run -a -s "-screen 0 1600x900x24" bash "$work/inside.sh" "$bin" "$work" || exit 1
grep -q 'Width: 700' "$work/resized.txt" && grep -q 'Height: 700' "$work/resized.txt" \
    || { echo "FAIL: the window was not resized"; cat "$work/resized.txt"; exit 1; }
grep -qx 'elixires_disponibles=2' "$work/data/settings.txt" \
    || { echo "FAIL: the clicks after the resize did not reach the sign and the collect button"; cat "$work/data/settings.txt"; exit 1; }
