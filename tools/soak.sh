#!/usr/bin/env bash
# The random player in every scene, under the address and undefined-behaviour sanitizers.
#
#   bash tools/soak.sh [--events N] [--seed S] [--binary PATH] [--keep DIR] [--scene NAME]
#
# Each scene --scene can open is started on the stores of a returning player (tutorial done, the
# first daily bonus collected) and gets an equal share of N seeded random events (default
# 6600), played headless with the frame clock fixed (long shares in processes of at most 20000
# events, each going on from the stores the last one left). After every process: no crash, no
# sanitizer report, the settings file complete and every key readable, the level database passes
# PRAGMA integrity_check, and no counter went negative or changed without a reward won.
# A failure prints the seed, the scene and the command that replays it with its script.
# Without --binary it builds the asan preset and uses build/asan/quandrix.
set -u
cd "$(dirname "$0")/.."
root=$PWD
events=6600
seed=1
binary=""
keep=""
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --events) events="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    --scene) only="$2"; shift 2 ;;
    *) echo "usage: tools/soak.sh [--events N] [--seed S] [--binary PATH] [--keep DIR] [--scene NAME]" >&2; exit 2 ;;
  esac
done
if [ -z "$binary" ]; then
  cmake --preset asan > /dev/null && cmake --build --preset asan -j2 --target quandrix > /dev/null || { echo "soak: the asan build failed" >&2; exit 1; }
  binary=build/asan/quandrix
fi
binary=$(readlink -f "$binary")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QUANDRIX_TEST_NOW=1767000000
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
work=$(mktemp -d /tmp/quandrix-soak-XXXXXX)
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT
[ -z "$keep" ] || { mkdir -p "$keep"; work=$(readlink -f "$keep"); }

# Every name --scene knows, a level id in place of ID (one of each kind).
names=$("$binary" --headless --data-dir "$work/names" --scene '?' 2>&1 | sed -n 's/^  //p' \
        | sed 's/^SeriesScene:ID$/SeriesScene:1/; s/^FrutasScene:ID$/FrutasScene:2/; s/^PsicoScene:ID$/PsicoScene:3/; s/^LayerGanarItem\[:ID\]$/LayerGanarItem/')
count=$(echo "$names" | wc -l)
[ "$count" -ge 20 ] || { echo "soak: could not list the scenes: $names" >&2; exit 1; }
if [ -n "$only" ]; then names="$only"; count=1; fi  # one scene only (--scene), all the events
share=$(( (events + count - 1) / count ))
chunk=20000

# A returning player's stores.
base="$work/base"
{
  echo "wait 1"
  for _ in 1 2 3 4 5 6 7 8 9; do printf 'wait 4\ntap 768 128\n'; done
  printf 'wait 1.5\ntap 720 256\nwait 1.5\ntap 480 219\nwait 1\ntap 480 219\nwait 1\n'
} > "$work/returning.txt"
"$binary" --headless --size 960x640 --seed "$seed" --data-dir "$base" --script "$work/returning.txt" > /dev/null 2>&1 \
  || { echo "soak: the returning player's road failed" >&2; exit 1; }

total=0; crashes=0; reports=0; bad_stores=0; stuck=0; failures=0
declare -A seen=()
n=0
for name in $names; do
  n=$((n + 1))
  data="$work/data-$n"
  rm -rf "$data"; cp -r "$base" "$data"
  left=$share; part=0
  while [ "$left" -gt 0 ]; do
    part=$((part + 1))
    this=$(( left < chunk ? left : chunk ))
    left=$((left - this))
    s=$(( seed * 1000003 + n * 1009 + part ))
    log="$work/scene-$n-$part.script"
    start="$work/start-$n-$part"
    rm -rf "$start"; cp -r "$data" "$start"
    "$binary" --headless --size 1136x640 --seed "$s" --data-dir "$data" --scene "$name" --soak "$this" \
        --soak-log "$log" > "$work/out.txt" 2> "$work/err.txt"
    rc=$?
    summary=$(grep '^soak: events' "$work/out.txt")
    done_events=$(echo "$summary" | awk '{print $3}')
    total=$((total + ${done_events:-0}))
    for sc in $(echo "$summary" | sed 's/.*(\(.*\)).*/\1/' | tr ',' '\n' | awk '{print $1}'); do seen[$sc]=1; done
    k=$(echo "$summary" | sed -n 's/.* stuck \([0-9]*\).*/\1/p'); stuck=$((stuck + ${k:-0}))
    problem=""
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$work/err.txt"; then
      reports=$((reports + 1)); problem="a sanitizer report"
    elif [ $rc -ne 0 ] || [ -z "$summary" ]; then
      crashes=$((crashes + 1)); problem="exit $rc"
    else
      check=$(python3 - "$data" "$start" <<'PY'
import sys
sys.path.insert(0, "tests/stress")
from kill_test import check_stores, parse_settings
data, start = sys.argv[1], sys.argv[2]
problems = check_stores(data, False, quiz_hints=True)
before, after = parse_settings(start + "/settings.txt") or {}, parse_settings(data + "/settings.txt") or {}
# Nothing spends elixirs but the player's reset of all progress, which counts itself; hints
# only go down by what was bought (checked above).
reset = int(after.get("ajustes_reinicios", "0")) > int(before.get("ajustes_reinicios", "0"))
if not reset and int(after.get("elixires_disponibles", "0")) < int(before.get("elixires_disponibles", "0")):
    problems.append("elixirs went down")
print("; ".join(problems))
PY
)
      [ -z "$check" ] || { bad_stores=$((bad_stores + 1)); problem="the stores: $check"; }
    fi
    if [ -n "$problem" ]; then
      failures=$((failures + 1))
      keepdir="$work/failed-$n-$part"; mkdir -p "$keepdir"; cp -r "$start" "$keepdir/data"; cp "$log" "$keepdir/replay.script"
      cp "$work/err.txt" "$keepdir/stderr.txt"
      echo "FAIL: scene $name, seed $s: $problem"
      grep -m3 -E 'ERROR|runtime error|SUMMARY' "$work/err.txt" | sed 's/^/  /'
      echo "  replay: $binary --headless --size 1136x640 --seed $s --data-dir <copy of $keepdir/data> --scene $name --script $keepdir/replay.script"
      trap - EXIT
      break
    fi
  done
done
echo "soak: events $total, scene starts $count, scenes reached ${#seen[@]} (${!seen[*]}), crashes $crashes, sanitizer reports $reports, damaged or inconsistent stores $bad_stores, stuck states $stuck"
[ "$failures" -eq 0 ]
