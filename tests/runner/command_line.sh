#!/usr/bin/env bash
# The program as a user starts it from a shell: --version, -h, an unknown option, no display, and
# a normal run that prints nothing unless asked to.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
"$bin" --version > "$work/version.txt" || { echo "FAIL: --version"; fail=1; }
grep -Eq '^quandrix [0-9]+\.[0-9]+' "$work/version.txt" || { echo "FAIL: --version printed: $(cat "$work/version.txt")"; fail=1; }
"$bin" -h | grep -q -- "--headless" || { echo "FAIL: -h"; fail=1; }
"$bin" --frobnicate > /dev/null 2> "$work/unknown.txt"
[ $? -eq 2 ] || { echo "FAIL: an unknown option does not exit 2"; fail=1; }
grep -q "^quandrix: unknown option '--frobnicate'" "$work/unknown.txt" && grep -q '^usage:' "$work/unknown.txt" \
    || { echo "FAIL: no usage after an unknown option"; cat "$work/unknown.txt"; fail=1; }

# Without a display the window is not opened invisibly: one line and exit 1, also when a driver
# that draws nowhere is asked for.
for driver in "" dummy offscreen; do
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER="$driver" timeout 20 "$bin" --data-dir "$work/data" > "$work/out.txt" 2> "$work/err.txt"
    rc=$?
    [ $rc -eq 1 ] || { echo "FAIL: no display, driver '$driver': exit $rc"; fail=1; }
    [ "$(cat "$work/err.txt")" = "no display: set DISPLAY or use --headless" ] && [ ! -s "$work/out.txt" ] \
        || { echo "FAIL: no display, driver '$driver': printed"; cat "$work/out.txt" "$work/err.txt"; fail=1; }
done

# A normal run is quiet; --verbose and QUANDRIX_LOG=debug bring the diagnostic lines back.
# On a new player's first start with the tutorial passed, the tap on the title's sign sets up the
# level database, which used to say so on stdout.
printf 'tap 852 256\nframes 200\nquit\n' > "$work/script.txt"
run() {
    rm -rf "$work/data" && mkdir -p "$work/data"
    printf '# quandrix settings 1\nTUTORIAL_SUPERADO=true\n# end\n' > "$work/data/settings.txt"
    "$bin" --headless --data-dir "$work/data" --script "$work/script.txt" "$@" > "$work/out.txt" 2> "$work/err.txt"
}
run || { echo "FAIL: the quiet run"; fail=1; }
[ ! -s "$work/out.txt" ] && [ ! -s "$work/err.txt" ] || { echo "FAIL: a normal run printed"; cat "$work/out.txt" "$work/err.txt"; fail=1; }
run --verbose && grep -q 'Open database successfully' "$work/err.txt" || { echo "FAIL: --verbose is silent"; fail=1; }
QUANDRIX_LOG=debug run && grep -q 'Open database successfully' "$work/err.txt" || { echo "FAIL: QUANDRIX_LOG=debug is silent"; fail=1; }
exit $fail
