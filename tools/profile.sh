#!/usr/bin/env bash
# The profiler's tour: every scene --scene can open, headless at 1136x640, drawing every frame,
# each played with the same fixed script (in a puzzle, whose help board opens at its start, the
# board is closed first), and the title's two roads out (to the Elixir map and the Logic selector). Each frame is counted where it belongs: the scene it shows, a popup
# open on it ("Scene+Popup"), a cross-fade ("From>To"), or the start-up before the tour's scene.
# What a tap or a key sets off (a new scene built by its handler) counts in the frame after it, as
# in a window, so a fade's first frame holds the building of the scene it brings in.
# Per row it prints the frame time p50, p99 and max (microseconds) and the same in yardsticks:
# one opaque unscaled full-screen copy of an ARGB8888 picture (converted to the RGBA32 target on
# the way, which the game's RGBA32 pictures are not) measured in the same run; beside it the p99
# against a copy in the target's own format (no conversion), as the game's pictures are drawn,
# and the max against a blended full-screen copy ("fills"). Then the run's peak memory and the goals:
#   every frame after a row's first <= 10 yardsticks, p99 <= 4, p50 <= 3, peak memory <= 150 MB.
#
#   bash tools/profile.sh [--binary PATH] [--out DIR] [--goals] [--triangles] [--before] [--compare]
#
# Without --binary it builds the release preset. --out keeps the per-scene profiles. It fails
# when the game crashes or a scene cannot be reached; with --goals also when a goal is missed.
# --triangles draws every quad as triangles (QUANDRIX_RENDER_TRIANGLES=1), as the renderer did
# before its rectangle roads. --before draws translucency (fills, fades, zooming popups) the way
# the renderer did before its fast roads (QUANDRIX_RENDER_SLOW_TRANSLUCENCY=1). --compare runs
# the tour twice with the same binary, as --before and as it is, and prints both tables.
set -u
cd "$(dirname "$0")/.."
binary=""; out=""; goals=0; compare=0
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --goals) goals=1; shift ;;
    --triangles) export QUANDRIX_RENDER_TRIANGLES=1; shift ;;
    --before) export QUANDRIX_RENDER_SLOW_TRANSLUCENCY=1; shift ;;
    --compare) compare=1; shift ;;
    *) echo "usage: tools/profile.sh [--binary PATH] [--out DIR] [--goals] [--triangles] [--before] [--compare]" >&2
       exit 2 ;;
  esac
done
if [ -z "$binary" ]; then
  cmake --preset release > /dev/null && cmake --build --preset release -j2 --target quandrix > /dev/null \
    || { echo "profile: the release build failed" >&2; exit 1; }
  binary=build/release/quandrix
fi
binary=$(readlink -f "$binary")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QUANDRIX_TEST_NOW=1767000000
work=$(mktemp -d /tmp/quandrix-profile-XXXXXX)
trap 'rm -rf "$work"' EXIT
[ -z "$out" ] || { mkdir -p "$out"; out=$(readlink -f "$out"); }
dir=${out:-$work}

names=$("$binary" --headless --data-dir "$work/names" --scene '?' 2>&1 | sed -n 's/^  //p' \
        | sed 's/^SeriesScene:ID$/SeriesScene:1/; s/^FrutasScene:ID$/FrutasScene:2/; s/^PsicoScene:ID$/PsicoScene:3/; s/^LayerGanarItem\[:ID\]$/LayerGanarItem/')
[ "$(echo "$names" | wc -l)" -ge 20 ] || { echo "profile: could not list the scenes" >&2; exit 1; }

# A returning player's stores, so every scene opens as it would for one.
{
  echo "wait 1"
  for _ in 1 2 3 4 5 6 7 8 9; do printf 'wait 4\ntap 768 128\n'; done
  printf 'wait 1.5\ntap 720 256\nwait 1.5\ntap 480 219\nwait 1\ntap 480 219\nwait 1\n'
} > "$work/returning.txt"
"$binary" --headless --size 960x640 --seed 1 --data-dir "$work/base" --script "$work/returning.txt" > /dev/null 2>&1 \
  || { echo "profile: the returning player's road failed" >&2; exit 1; }

# The tour of one scene: it settles, is tapped in the middle and dragged across, and runs on.
# A puzzle first closes its help board (the close button at its top right).
tour() {
  echo "wait 2"
  [ "$1" = puzzle ] && printf 'tap 1085 611\nwait 1\n'
  printf 'tap 568 320\nwait 1\ndrag 300 300 800 320 0.5\nwait 1.5\ntap 900 100\nwait 1.5\n'
}
tour puzzle > "$work/tour-puzzle.txt"
tour other > "$work/tour-other.txt"
# The title's two roads out, each a cross-fade: to the Elixir map (left) and the Logic selector (right).
printf 'wait 2\ntap 285 260\nwait 2\n' > "$work/tour-title-map.txt"
printf 'wait 2\ntap 850 260\nwait 2\n' > "$work/tour-title-selector.txt"

# One pass of every tour into directory $1.
run_tours() {
  local into=$1 name file want kind
  mkdir -p "$into"
  for name in $names; do
    rm -rf "$work/data"; cp -r "$work/base" "$work/data"
    file="$into/$(echo "$name" | tr ':' '-').profile"
    case "$name" in
      Inicio|Levels|Levelsv2|TutorialScene|LayerGanarItem*|SeriesScene*|FrutasScene*|PsicoScene*) kind=other ;;
      *) kind=puzzle ;;
    esac
    "$binary" --headless --size 1136x640 --seed 1 --draw-every-frame --data-dir "$work/data" --scene "$name" \
        --profile "$file" --script "$work/tour-$kind.txt" > /dev/null 2> "$work/err.txt" \
        || { echo "FAIL: $name: exit $?"; tail -3 "$work/err.txt"; fail=1; continue; }
    # The scene was reached: its frames are in the profile (a stand-in reports what it stands for).
    want=${name%%:*}
    awk -v s="$want" '$1 !~ /^#/ && index($2, s) {found=1} END {exit !found}' "$file" \
      || { echo "FAIL: $name was not reached"; fail=1; }
  done
  for road in title-map title-selector; do
    rm -rf "$work/data"; cp -r "$work/base" "$work/data"
    "$binary" --headless --size 1136x640 --seed 1 --draw-every-frame --data-dir "$work/data" --scene Inicio \
        --profile "$into/$road.profile" --script "$work/tour-$road.txt" > /dev/null 2> "$work/err.txt" \
      || { echo "FAIL: the $road road: exit $?"; tail -3 "$work/err.txt"; fail=1; }
    awk '$1 !~ /^#/ && index($2, "Inicio>") {found=1} END {exit !found}' "$into/$road.profile" \
      || { echo "FAIL: the $road road showed no cross-fade"; fail=1; }
  done
}

report() {
python3 - "$1" "$goals" $names Inicio:title-map Inicio:title-selector <<'PY' || fail=1
import os, sys
d, goals, names = sys.argv[1], sys.argv[2] == "1", sys.argv[3:]
rows, peak, yard = {}, 0, {"copy": [], "same-format": [], "blended": []}
for name in names:
    path = os.path.join(d, (name.split(":")[1] if name.startswith("Inicio:") else name.replace(":", "-")) + ".profile")
    if not os.path.exists(path):
        continue
    want = name.split(":")[0]
    reached, last = False, None
    for line in open(path):
        if line.startswith("# yardstick-"):
            key, value = line.split()[1], float(line.split()[2])
            yard[key[len("yardstick-"):-len("-us")]].append(value)
        elif line.startswith("# peak-rss-kb"):
            peak = max(peak, int(line.split()[2]))
        elif not line.startswith("#"):
            f = line.split()
            label, t = f[1], [float(x) for x in f[2:7]]
            reached = reached or want in label
            row = label if reached else "start-up"
            first = row != last
            last = row
            rows.setdefault(row, []).append((sum(t), first))
def pct(v, p):
    v = sorted(v)
    return v[min(len(v) - 1, int(round(p / 100.0 * (len(v) - 1))))]
def median(v):
    return sorted(v)[len(v) // 2] if v else 0
y, ys, yb = median(yard["copy"]), median(yard["same-format"]), median(yard["blended"])
print("yardsticks: picture copy %.0f us, same-format copy %.0f us, blended copy (fill) %.0f us" % (y, ys, yb))
print("%-34s %6s %7s %7s %7s %6s %6s %6s %6s %7s" % ("row", "frames", "p50", "p99", "max", "p50/y", "p99/y",
                                                     "max/y", "p99/ys", "max/fill"))
missed = []
for row in sorted(rows):
    total = [r[0] for r in rows[row]]
    later = [r[0] for r in rows[row] if not r[1]] or [0]
    p50, p99, top = pct(total, 50), pct(total, 99), max(later)
    r = lambda v, s: v / s if s else 0
    print("%-34s %6d %7.0f %7.0f %7.0f %6.1f %6.1f %6.1f %6.1f %7.1f" % (row, len(total), p50, p99, top, r(p50, y),
                                                                        r(p99, y), r(top, y), r(p99, ys), r(top, yb)))
    if row == "start-up" or not y:
        continue
    if top > 10 * y:
        missed.append("%s has a frame of %.1f yardsticks" % (row, top / y))
    if p99 > 4 * y:
        missed.append("%s p99 %.1f" % (row, p99 / y))
    if p50 > 3 * y:
        missed.append("%s p50 %.1f" % (row, p50 / y))
print("peak memory: %.1f MB" % (peak / 1024.0))
if peak > 150 * 1024:
    missed.append("peak memory %.1f MB" % (peak / 1024.0))
print("goals: " + ("all met" if not missed else "missed: " + "; ".join(missed)))
sys.exit(1 if goals and missed else 0)
PY
}

fail=0
if [ $compare = 1 ]; then
  QUANDRIX_RENDER_SLOW_TRANSLUCENCY=1 run_tours "$dir/before"
  run_tours "$dir/now"
  echo "== before (QUANDRIX_RENDER_SLOW_TRANSLUCENCY=1)"
  goals_wanted=$goals; goals=0; report "$dir/before"; goals=$goals_wanted
  echo "== now"
  report "$dir/now"
else
  run_tours "$dir"
  report "$dir"
fi
exit $fail
