#!/usr/bin/env bash
# dump and settings write what they promise; taps reach the demo; the back key ends the run;
# progress survives a second run in the same data directory.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
cd "$work"

# The frog sits at 40 % of the visible width, 200 points up (visible width 960 at 960x640).
cat > s.txt <<'SCRIPT'
wait 0.5
dump before.txt
tap 384 200
wait 0.6
settings settings.txt
dump after.txt
SCRIPT
"$bin" --demo --headless --size 960x640 --data-dir "$work/data" --script s.txt || { echo "FAIL: run 1"; fail=1; }
grep -q '^Scene tag=-1' before.txt || { echo "FAIL: dump has no scene root"; fail=1; }
grep -q '^    Sprite tag=1 z=2 pos=(384.0,200.0) .*texture=demo/frog name="frog" text=-' before.txt \
    || { echo "FAIL: frog line"; cat before.txt; fail=1; }
grep -qx 'DEMO_TAPS=1' settings.txt || { echo "FAIL: settings after one tap"; cat settings.txt; fail=1; }

# Second run, same data: the count goes on. Then the back key ends the demo before 'frames'.
printf 'wait 0.2\ntap 384 200\nsettings s2.txt\nback\nframes 1\nsettings s3.txt\n' > s2.txt
"$bin" --demo --headless --size 960x640 --data-dir "$work/data" --script s2.txt || { echo "FAIL: run 2"; fail=1; }
grep -qx 'DEMO_TAPS=2' s2.txt || { echo "FAIL: progress lost between runs"; cat s2.txt; fail=1; }
[ ! -e s3.txt ] || { echo "FAIL: lines ran after the app ended"; fail=1; }

# The settings file on disk is human-readable.
grep -qx 'DEMO_TAPS=2' "$work/data/settings.txt" || { echo "FAIL: settings file"; cat "$work/data/settings.txt"; fail=1; }

# Script from standard input; the door cross-fades to the night scene.
printf 'wait 0.2\ntap 840 230\nwait 0.6\ndump night.txt\n' | "$bin" --demo --headless --size 960x640 --data-dir "$work/data" --script - \
    || { echo "FAIL: stdin script"; fail=1; }
grep -q 'texture=demo/moon' night.txt || { echo "FAIL: door did not lead to the night scene"; fail=1; }
exit $fail
