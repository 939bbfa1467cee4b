#!/usr/bin/env bash
# The desktop program opens a window titled "Quandrix" at 1136 x 640 under a virtual X server,
# keeps running, and ends cleanly when asked to.
set -u
bin="$1"
if ! command -v xvfb-run >/dev/null || ! command -v xwininfo >/dev/null; then
    echo "FAIL: xvfb-run and xwininfo are needed (tools/setup.sh installs them)"; exit 1
fi
# Under the sanitizers, the X11, D-Bus and GL driver libraries a real window loads keep memory
# until exit that LeakSanitizer reports (some from unloaded modules it cannot name). Our own
# code's leaks are checked by every other test, headless; here only the window matters.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/inside.sh" <<'INSIDE'
bin="$1"; work="$2"
# On a loaded machine the X server may still be starting when xvfb-run hands over.
for _ in $(seq 1 100); do
    xwininfo -root >/dev/null 2>&1 && break
    sleep 0.1
done
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" & pid=$!
for _ in $(seq 1 300); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Quandrix"' && break
    sleep 0.1
done
xwininfo -root -tree > "$work/windows.txt" 2>&1
sleep 0.5
kill -0 $pid 2>/dev/null || { echo "FAIL: the game stopped by itself"; exit 1; }
kill -TERM $pid
wait $pid
echo "rc=$?" > "$work/rc.txt"
INSIDE
xvfb-run -a -s "-screen 0 1600x900x24" bash "$work/inside.sh" "$bin" "$work" || exit 1
grep -q '"Quandrix": .* 1136x640' "$work/windows.txt" || { echo "FAIL: no 1136x640 window titled Quandrix"; cat "$work/windows.txt"; exit 1; }
grep -qx 'rc=0' "$work/rc.txt" || { echo "FAIL: unclean exit: $(cat "$work/rc.txt")"; exit 1; }
