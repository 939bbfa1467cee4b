#!/usr/bin/env bash
# The profiler's tour: every scene --scene can open, headless at 1136x640, drawing every frame,
# each played with the same fixed script; prints per scene the frame time p50, p95, p99 and max
# (microseconds), the draw time p99 against the yardstick (one opaque unscaled full-screen copy,
# measured in the same run), and the run's peak memory, then the goals:
#   p99 <= 4200 us in every scene, no frame >= 50 ms except a scene's first, peak memory <= 150 MB.
#
#   bash tools/profile.sh [--binary PATH] [--out DIR] [--goals] [--triangles]
#
# Without --binary it builds the release preset. --out keeps the per-scene profiles. It fails
# when the game crashes or a scene cannot be reached; with --goals also when a goal is missed.
# --triangles draws every quad as triangles (QUANDRIX_RENDER_TRIANGLES=1), as the renderer did
# before its rectangle roads: the same tour, for comparison.
set -u
cd "$(dirname "$0")/.."
binary=""; out=""; goals=0
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --goals) goals=1; shift ;;
    --triangles) export QUANDRIX_RENDER_TRIANGLES=1; shift ;;
    *) echo "usage: tools/profile.sh [--binary PATH] [--out DIR] [--goals] [--triangles]" >&2; exit 2 ;;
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
cat > "$work/tour.txt" <<'SCRIPT'
wait 2
tap 568 320
wait 1
drag 300 300 800 320 0.5
wait 1.5
tap 900 100
wait 1.5
SCRIPT

fail=0
for name in $names; do
  rm -rf "$work/data"; cp -r "$work/base" "$work/data"
  file="$dir/$(echo "$name" | tr ':' '-').profile"
  "$binary" --headless --size 1136x640 --seed 1 --draw-every-frame --data-dir "$work/data" --scene "$name" \
      --profile "$file" --script "$work/tour.txt" > /dev/null 2> "$work/err.txt" \
      || { echo "FAIL: $name: exit $?"; tail -3 "$work/err.txt"; fail=1; continue; }
  # The scene was reached: its frames are in the profile (a stand-in reports what it stands for).
  want=${name%%:*}
  [ "$want" = LayerGanarItem ] && want=SeriesScene
  awk -v s="$want" '$2 == s {found=1} END {exit !found}' "$file" || { echo "FAIL: $name was not reached"; fail=1; }
done

python3 - "$dir" "$goals" $names <<'PY' || fail=1
import os, sys
d, goals, names = sys.argv[1], sys.argv[2] == "1", sys.argv[3:]
frames, firsts, peak, yard = {}, {}, 0, []
for name in names:
    path = os.path.join(d, name.replace(":", "-") + ".profile")
    if not os.path.exists(path):
        continue
    last = None
    for line in open(path):
        if line.startswith("# yardstick-copy-us"):
            yard.append(float(line.split()[2]))
        elif line.startswith("# peak-rss-kb"):
            peak = max(peak, int(line.split()[2]))
        elif not line.startswith("#"):
            f = line.split()
            scene, t = f[1], [float(x) for x in f[2:7]]
            first = scene != last
            last = scene
            frames.setdefault(scene, []).append((sum(t), t[3], first))
def pct(v, p):
    v = sorted(v)
    return v[min(len(v) - 1, int(round(p / 100.0 * (len(v) - 1))))]
y = sorted(yard)[len(yard) // 2] if yard else 0
print("yardstick: one opaque unscaled full-screen copy %.0f us" % y)
print("%-18s %6s %7s %7s %7s %8s %9s %7s" % ("scene", "frames", "p50", "p95", "p99", "max", "max-later", "draw99/y"))
missed = []
for scene in sorted(frames):
    rows = frames[scene]
    total = [r[0] for r in rows]
    later = [r[0] for r in rows if not r[2]] or [0]
    draws = [r[1] for r in rows if r[1] > 0] or [0]
    ratio = pct(draws, 99) / y if y else 0
    p99 = pct(total, 99)
    print("%-18s %6d %7.0f %7.0f %7.0f %8.0f %9.0f %7.1f" % (scene, len(rows), pct(total, 50), pct(total, 95), p99,
                                                           max(total), max(later), ratio))
    if p99 > 4200:
        missed.append("%s p99 %.0f us" % (scene, p99))
    if max(later) >= 50000:
        missed.append("%s has a frame of %.0f ms after its first" % (scene, max(later) / 1000))
print("peak memory: %.1f MB" % (peak / 1024.0))
if peak > 150 * 1024:
    missed.append("peak memory %.1f MB" % (peak / 1024.0))
print("goals: " + ("all met" if not missed else "missed: " + "; ".join(missed)))
sys.exit(1 if goals and missed else 0)
PY
exit $fail
