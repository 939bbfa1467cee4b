#!/usr/bin/env bash
# A second start of the game in a window on the same data directory (a player double-clicking
# twice) does not run a second game over the same progress: it says so in a message box and,
# once the box is closed, ends with exit 0, leaving the first window playing.
set -u
bin="$1"
# shellcheck source=lib/desktop.sh
source "$2/lib/desktop.sh"
desktop_prepare
desktop_run "$bin" "$2/lib" <<'INSIDE' || exit 1
# Wait for the first game to finish its start-up writes (slow on a loaded machine): the settings
# file exists and stays the same for a second.
before=
for _ in $(seq 1 60); do
    now=$(md5sum < "$work/data/settings.txt" 2>/dev/null)
    [ -n "$now" ] && [ "$now" = "$before" ] && break
    before=$now
    sleep 1
done
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" 2> "$work/second.err" & second=$!
box=
for _ in $(seq 1 300); do
    # SDL's message box has a title but no class, which xdotool's search passes over.
    for w in $(xwininfo -root -tree | awk '$2 == "\"Quandrix\":" {print $1}'); do
        [ "$(printf '%d' "$w")" = "$wid" ] || box=$(printf '%d' "$w")
    done
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || { echo "FAIL: the second start showed no message box"; cat "$work/second.err"; kill $second; exit 1; }
sleep 0.5
xdotool key --window "$box" Return
for _ in $(seq 1 150); do kill -0 $second 2>/dev/null || break; sleep 0.1; done
if kill -0 $second 2>/dev/null; then
    # Some window managers want the box's own button: Escape closes it too.
    xdotool key --window "$box" Escape
    sleep 1
fi
kill -0 $second 2>/dev/null && { echo "FAIL: the second start did not end"; kill -9 $second; exit 1; }
wait $second; rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: the second start exits $rc (want 0)"; exit 1; }
grep -q 'another copy of the game is running' "$work/second.err" || { echo "FAIL: stderr says: $(cat "$work/second.err")"; exit 1; }
[ "$(md5sum < "$work/data/settings.txt")" = "$before" ] || { echo "FAIL: the second start changed the settings"; exit 1; }
kill -0 $pid || { echo "FAIL: the first window is gone"; exit 1; }
INSIDE
