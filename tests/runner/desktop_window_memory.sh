#!/usr/bin/env bash
# A real window under a virtual 1600x900 X server with a window manager (whose frame puts the
# inside of a window 1 pixel right of and 20 below the frame's corner): it carries the game's
# icon; F11 and Alt+Enter switch it to fullscreen and back; the size and place it was left at come
# back on the next start, but not when they no longer fit the screen; a size larger than the
# screen is reduced to fit, keeping its shape, and the window is centred.
set -u
bin="$1"
# shellcheck source=lib/desktop.sh
source "$2/lib/desktop.sh"
desktop_prepare
with_window_manager=1
desktop_run "$bin" "$2/lib" <<'INSIDE' || exit 1
shape() { xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print w "x" h "+" x "+" y}'; }
# await_shape SHAPE: waits up to five seconds for the window to take SHAPE (WxH+X+Y).
await_shape() { for _ in $(seq 1 50); do [ "$(shape)" = "$1" ] && return 0; sleep 0.1; done; return 1; }
press() { xdotool windowfocus --sync "$wid" 2>/dev/null; xdotool key --clearmodifiers "$1"; }
{
    sleep 2
    xprop -id "$wid" _NET_WM_ICON | head -c 60; echo
    echo "start $(shape)"
    press F11; await_shape 1600x900+0+0; echo "F11 $(shape)"
    press F11; await_shape 1136x640+233+150; echo "F11 again $(shape)"
    press alt+Return; await_shape 1600x900+0+0; echo "Alt+Enter $(shape)"
    press alt+Return; await_shape 1136x640+233+150; echo "Alt+Enter again $(shape)"
    xdotool windowsize "$wid" 800 600; xdotool windowmove "$wid" 100 50
    await_shape 800x600+101+70; echo "moved $(shape)"
    close_game_window; echo "first rc=$?"
    open_game_window "$bin" "$work"; sleep 1; echo "restored $(shape)"
    xdotool windowsize "$wid" 300 200; sleep 1; echo "shrunk $(shape)"
    press F11; await_shape 1600x900+0+0
    close_game_window; echo "second rc=$?"
    open_game_window "$bin" "$work"; sleep 1; echo "fullscreen again $(shape)"
    press F11; await_shape 640x480+101+70; echo "windowed again $(shape)"
    close_game_window
    # A place that is off the screen now (a display unplugged) is not used.
    sed -i 's/^window_x=.*/window_x=1900/' "$work/data/settings.txt"
    open_game_window "$bin" "$work"; sleep 1; echo "off screen $(shape)"
    close_game_window
    sed -i 's/^window_width=.*/window_width=2600/' "$work/data/settings.txt"
    open_game_window "$bin" "$work"; sleep 1; echo "too wide $(shape)"
    close_game_window
    open_game_window "$bin" "$work" --size=3840x2160; sleep 1; echo "too large $(shape)"
} > "$work/log.txt" 2>&1
INSIDE
cat "$work/log.txt"
fail=0
expect() { grep -qx "$1" "$work/log.txt" || { echo "FAIL: expected the line: $1"; fail=1; }; }
grep -q 'Icon (128 x 128)' "$work/log.txt" || { echo "FAIL: the window has no 128x128 icon"; fail=1; }
expect 'start 1136x640+233+150'
expect 'F11 1600x900+0+0'
expect 'F11 again 1136x640+233+150'
expect 'Alt+Enter 1600x900+0+0'
expect 'Alt+Enter again 1136x640+233+150'
expect 'moved 800x600+101+70'
expect 'first rc=0'
expect 'restored 800x600+101+70'
# Smaller than the 4:3 layout at 640x480 is refused.
expect 'shrunk 640x480+101+70'
expect 'second rc=0'
expect 'fullscreen again 1600x900+0+0'
expect 'windowed again 640x480+101+70'
expect 'off screen 640x480+481+230'
expect 'too wide 1136x640+233+150'
# Reduced to nine tenths of the screen, keeping its shape, and centred.
expect 'too large 1440x810+81+65'
exit $fail
