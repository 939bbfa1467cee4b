#!/usr/bin/env bash
# Real processes on real data directories: one running game per data directory (a second
# headless run there stops with exit 2 and one line, a run on another directory goes on side by
# side); SIGTERM and SIGINT end a headless run at once with 143 and 130 and the stores saved; a
# Logic level opened with --scene is recorded as played under its own number.
set -u
bin="$1"
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
fail=0

# start_long DIR NAME: a headless run on DIR that would play for days; sets $long to its pid once
# it has started the game (its settings are on disk).
start_long() {
    mkdir -p "$1"
    printf 'wait 1000000\n' > "$work/$2.txt"
    "$bin" --headless --data-dir "$1" --scene TwoFrogs --script "$work/$2.txt" > "$work/$2.out" 2> "$work/$2.err" &
    long=$!
    pids+=("$long")
    for _ in $(seq 1 200); do
        grep -q 'LEVEL_JUGADO_' "$1/settings.txt" 2>/dev/null && return 0
        sleep 0.05
    done
    echo "FAIL: the run on $1 did not start"; cat "$work/$2.err"; fail=1
}

# stop_with SIGNAL PID WANT NAME: the signal ends the run within five seconds with exit WANT.
stop_with() {
    kill -s "$1" "$2"
    local rc=
    for _ in $(seq 1 100); do
        if ! kill -0 "$2" 2>/dev/null; then wait "$2"; rc=$?; break; fi
        sleep 0.05
    done
    if [ -z "$rc" ]; then echo "FAIL: SIG$1 did not end the run"; fail=1; kill -9 "$2"; return; fi
    [ "$rc" -eq "$3" ] || { echo "FAIL: SIG$1 ended the run with $rc (want $3)"; cat "$work/$4.err"; fail=1; }
}

# settings_sound DIR: the settings file is complete, and the level was recorded under its number.
settings_sound() {
    local s="$1/settings.txt"
    head -1 "$s" | grep -qx '# quandrix settings 1' && tail -1 "$s" | grep -qx '# end' \
        || { echo "FAIL: $s is not complete"; fail=1; }
    grep -qx 'LEVEL_JUGADO_1=true' "$s" || { echo "FAIL: $s lacks LEVEL_JUGADO_1=true"; cat "$s"; fail=1; }
    grep -q 'LEVEL_JUGADO_-' "$s" && { echo "FAIL: $s records a level with a negative number"; fail=1; }
    grep -qx 'NUMERO_PISTAS1=[0-9]*' "$s" || { echo "FAIL: $s lacks the attempts of level 1"; fail=1; }
}

# A first copy holds the directory.
start_long "$work/a" first
first=$long
before=$(md5sum < "$work/a/settings.txt")

# A second copy on the same directory stops at once, says why in one line, and writes nothing.
printf 'wait 1\ntap 480 320\nquit\n' > "$work/second.txt"
timeout 20 "$bin" --headless --data-dir "$work/a" --scene TwoFrogs --script "$work/second.txt" > /dev/null 2> "$work/second.err"
rc=$?
[ "$rc" -eq 2 ] || { echo "FAIL: a second copy on the same directory exits $rc (want 2)"; fail=1; }
[ "$(grep -c . "$work/second.err")" -eq 1 ] && grep -q "another copy of the game is running on the data directory $work/a" "$work/second.err" \
    || { echo "FAIL: the second copy says:"; cat "$work/second.err"; fail=1; }
[ "$(md5sum < "$work/a/settings.txt")" = "$before" ] || { echo "FAIL: the second copy changed the settings"; fail=1; }

# Another directory runs side by side.
timeout 60 "$bin" --headless --data-dir "$work/b" --scene TwoFrogs --script "$work/second.txt" > /dev/null 2> "$work/b.err" \
    || { echo "FAIL: a run on another directory beside the first did not run"; cat "$work/b.err"; fail=1; }

# SIGTERM ends the first copy at once, with its stores saved; the directory is free again.
stop_with TERM "$first" 143 first
settings_sound "$work/a"
timeout 60 "$bin" --headless --data-dir "$work/a" --scene TwoFrogs --script "$work/second.txt" > /dev/null 2> "$work/again.err" \
    || { echo "FAIL: the directory stays held after the first copy ended"; cat "$work/again.err"; fail=1; }

# SIGINT likewise, with 130; also while the script is read from a pipe that stays open.
start_long "$work/c" third
stop_with INT "$long" 130 third
settings_sound "$work/c"
mkfifo "$work/pipe"
sleep 30 > "$work/pipe" & pids+=("$!")
"$bin" --headless --data-dir "$work/d" --script - < "$work/pipe" > /dev/null 2> "$work/piped.err" &
piped=$!
pids+=("$piped")
for _ in $(seq 1 200); do [ -f "$work/d/settings.txt" ] && break; sleep 0.05; done
sleep 0.3
stop_with TERM "$piped" 143 piped
exit $fail
