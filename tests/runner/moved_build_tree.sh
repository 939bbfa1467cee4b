#!/usr/bin/env bash
# The build tree's program finds its content through its own location, wherever the tree is: a
# copy of the program with its built assets elsewhere, started from /, shows what the build tree's
# program shows. Without any content it stops at once with one line and exit 1 (it used to open
# placeholder pictures with no text).
set -u
bin="$1"
# shellcheck source=lib/two_screens.sh
source "$2/lib/two_screens.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
two_screens "$bin" "$work/here" || { echo "FAIL: the build tree's program"; fail=1; }

mkdir -p "$work/moved/tree"
cp "$bin" "$work/moved/tree/quandrix"
cp -r "$(dirname "$bin")/assets" "$work/moved/tree/assets"
two_screens "$work/moved/tree/quandrix" "$work/moved-run" 2> "$work/moved.err" || { echo "FAIL: the moved program"; cat "$work/moved.err"; fail=1; }
same_screens "$work/here" "$work/moved-run" || fail=1

# No content: the program alone, and --assets naming a folder without it.
mkdir -p "$work/alone"
cp "$bin" "$work/alone/quandrix"
for run in "alone" "assets"; do
    if [ "$run" = alone ]; then
        (cd / && "$work/alone/quandrix" --headless --data-dir "$work/data" >"$work/out.txt" 2>"$work/err.txt")
    else
        (cd / && "$bin" --assets "$work/alone" --data-dir "$work/data" >"$work/out.txt" 2>"$work/err.txt")
    fi
    rc=$?
    [ $rc -eq 1 ] || { echo "FAIL: $run: no content, exit $rc"; fail=1; }
    [ "$(wc -l < "$work/err.txt")" -eq 1 ] && grep -q "^quandrix: the game's content" "$work/err.txt" && [ ! -s "$work/out.txt" ] \
        || { echo "FAIL: $run: no content, printed:"; cat "$work/out.txt" "$work/err.txt"; fail=1; }
done
exit $fail
