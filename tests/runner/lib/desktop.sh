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

# desktop_run BIN LIB <<'INSIDE' ... INSIDE: in a virtual X server, opens the game's window
# (open_game_window), runs the lines given on standard input, which see $bin, $work, $pid and
# $wid, and ends the game (close_game_window), whose exit status is the run's. LIB is this folder.
desktop_run() {
    {
        printf '%s\n' 'bin="$1"; work="$2"' 'source "$3/desktop.sh"' 'open_game_window "$bin" "$work"'
        cat
        printf '%s\n' 'close_game_window'
    } > "$work/inside.sh"
    xvfb-run -a -s "-screen 0 1600x900x24" bash "$work/inside.sh" "$1" "$work" "$2"
}

# Inside the X server.
# open_game_window BIN WORK: waits for the X server, starts the game on WORK/data and sets $pid
# and $wid, the id of its window titled Quandrix (the script ends failing if none comes).
open_game_window() {
    for _ in $(seq 1 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$1" --data-dir "$2/data" & pid=$!
    wid=
    for _ in $(seq 1 100); do
        wid=$(xdotool search --name '^Quandrix$' 2>/dev/null | head -1)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || { echo "FAIL: no window"; kill $pid; exit 1; }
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
