# Shared by the scripts that drive the game in a real window under a virtual X server. Sourced,
# not run: by the test script itself, and again by the script it runs inside the X server.

# desktop_prepare: checks for the X tools, and makes $work (removed at exit) with a data folder
# whose settings have the tutorial already passed.
desktop_prepare() {
    for tool in xvfb-run xwininfo xdotool; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is needed (tools/setup.sh installs it)"; exit 1; }
    done
    # The X11 and driver libraries of a real window keep memory until exit (see desktop_window.sh).
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/data"
    printf '# quandrix settings 1\nTUTORIAL_SUPERADO=true\n# end\n' > "$work/data/settings.txt"
}

# desktop_run BIN LIB <<'INSIDE' ... INSIDE: in a virtual X server (with a window manager when
# $with_window_manager is set), opens the game's window (open_game_window), runs the lines given
# on standard input, which see $bin, $work, $pid and $wid, and ends the game (close_game_window),
# whose exit status is the run's. LIB is this folder.
desktop_run() {
    {
        printf '%s\n' 'bin="$1"; work="$2"' 'source "$3/desktop.sh"'
        if [ -n "${with_window_manager:-}" ]; then printf '%s\n' 'start_window_manager'; fi
        printf '%s\n' 'open_game_window "$bin" "$work"'
        cat
        printf '%s\n' 'close_game_window'
    } > "$work/inside.sh"
    xvfb-run -a -s "-screen 0 1600x900x24" bash "$work/inside.sh" "$1" "$work" "$2"
}

# Inside the X server.
# open_game_window BIN WORK [OPTION...]: waits for the X server, starts the game on WORK/data
# with the options and sets $pid and $wid, the id of its window titled Quandrix (the script ends
# failing if none comes).
open_game_window() {
    for _ in $(seq 1 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
    local bin_="$1" work_="$2"
    shift 2
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$bin_" --data-dir "$work_/data" "$@" & pid=$!
    wid=
    # Up to 30 s: on a loaded machine a window can be slow to appear.
    for _ in $(seq 1 300); do
        wid=$(xdotool search --name '^Quandrix$' 2>/dev/null | head -1)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || { echo "FAIL: no window"; kill $pid; exit 1; }
}

# start_window_manager: runs a window manager in the X server until the script ends (fullscreen,
# minimum sizes and window frames are its work, as on a player's desktop).
start_window_manager() {
    command -v openbox >/dev/null || { echo "FAIL: openbox is needed (tools/setup.sh installs it)"; exit 1; }
    for _ in $(seq 1 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
    openbox --sm-disable >/dev/null 2>&1 &
    for _ in $(seq 1 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
}

# await_setting WORK LINE: waits up to five seconds for WORK/data/settings.txt to hold LINE.
await_setting() {
    for _ in $(seq 1 50); do
        grep -qx "$2" "$1/data/settings.txt" && break
        sleep 0.1
    done
}

# close_game_window: ends the game; returns its exit status.
close_game_window() {
    kill -TERM $pid
    wait $pid
}
