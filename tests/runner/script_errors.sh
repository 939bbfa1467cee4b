#!/usr/bin/env bash
# A bad script line stops the run with its line number, the reason, and exit code 2.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

check() {  # check "<script text>" <bad line number> "<words the reason must contain>"
    local text="$1" line="$2" words="$3"
    printf '%b' "$text" > "$work/s.txt"
    "$bin" --demo --headless --data-dir "$work/data" --script "$work/s.txt" 2> "$work/err" > /dev/null
    local rc=$?
    if [ "$rc" -ne 2 ]; then echo "FAIL: exit $rc (want 2) for: $text"; fail=1; return; fi
    if ! grep -q "s.txt:$line: .*$words" "$work/err"; then
        echo "FAIL: stderr lacks 's.txt:$line: ...$words' for: $text"; cat "$work/err"; fail=1
    fi
}

check 'wait 0.1\njump 1 2\n' 2 "unknown command"
check '# comment\n\ntap 10\n' 3 "usage: tap X Y"
check 'tap ten 20\n' 1 "number for X"
check 'wait -1\n' 1 "negative"
check 'frames 1.5\n' 1 "whole number"
check 'drag 1 2 3 4\n' 1 "usage: drag"
check 'screenshot\n' 1 "usage: screenshot FILE"
check 'back now\n' 1 "usage: back"
check "dump $work/no/such/dir/tree.txt\n" 1 "cannot write"
check 'frames 1\nresize 700\n' 2 "usage: resize W H"
check 'resize 0 640\n' 1 "whole numbers of pixels"
check 'resize 700.5 640\n' 1 "whole numbers of pixels"
check 'click 10\n' 1 "usage: click PX PY"
check 'backdrop\n' 1 "usage: backdrop FILE"
# Numbers that do not fit what they count are refused, not wrapped round into nothing.
check 'frames 1\nwait 1e9\n' 2 "SECONDS is too large"
check 'frames 99999999999\n' 1 "N is too large"
check 'drag 1 2 3 4 1e9\n' 1 "SECONDS is too large"
check 'tap 1e39 20\n' 1 "X is too large"
check 'click 10 -1e300\n' 1 "PY is too large"

# A good script ends with 0, and lines after quit do not run.
printf 'frames 2\nquit\nnonsense here\n' > "$work/ok.txt"
"$bin" --demo --headless --data-dir "$work/data" --script "$work/ok.txt" || { echo "FAIL: good script"; fail=1; }
# A folder given as the script is refused in one line, before anything runs.
mkdir -p "$work/folder"
"$bin" --demo --headless --data-dir "$work/data" --script "$work/folder" > /dev/null 2> "$work/err"
rc=$?
[ "$rc" -eq 2 ] && grep -q "$work/folder is a directory" "$work/err" \
    || { echo "FAIL: a folder as the script exits $rc: $(cat "$work/err")"; fail=1; }
# A missing script file is an error too.
"$bin" --demo --headless --data-dir "$work/data" --script "$work/missing.txt" 2>/dev/null
[ $? -eq 2 ] || { echo "FAIL: missing script file"; fail=1; }
# Bad options are refused with usage.
"$bin" --size 12 2>/dev/null; [ $? -eq 2 ] || { echo "FAIL: bad --size accepted"; fail=1; }
"$bin" --help | grep -q -- "--headless" || { echo "FAIL: --help"; fail=1; }
exit $fail
