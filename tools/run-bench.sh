#!/usr/bin/env bash
# Builds the engine benchmarks (Release, in build/bench), runs them with no display and prints
# the ratios against the baselines measured in the same run. Extra arguments go to the
# benchmark binary (for example --benchmark_filter=Engine or --benchmark_repetitions=5).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUANDRIX_TESTS=OFF -DQUANDRIX_BENCH=ON >/dev/null
cmake --build "$build" --target engine_bench
out="$build/bench-results.json"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/bench/engine_bench" \
  --benchmark_out="$out" --benchmark_out_format=json "$@"

python3 - "$out" <<'PY'
import json, sys

with open(sys.argv[1]) as f:
    runs = json.load(f)["benchmarks"]
# name/N -> real time in microseconds (the median when repetitions were asked for)
times = {}
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
for r in runs:  # single runs first, then medians of repetitions override them
    if r.get("run_type", "iteration") == "iteration":
        times.setdefault(r.get("run_name", r["name"]), r["real_time"] * scale[r.get("time_unit", "ns")])
for r in runs:
    if r.get("run_type") == "aggregate" and r.get("aggregate_name") == "median":
        times[r["run_name"]] = r["real_time"] * scale[r.get("time_unit", "ns")]

def t(kind, variant, n):
    return times.get(f"BM_{kind}_{variant}/{n}")

print()
print("Drawing: engine against its baselines (lower engine/raw and higher copyex/engine is better)")
print("  raw = quads split along the top-left/bottom-right diagonal (SDL's rectangle path);")
print("  tri = the same quads split along the other diagonal, which SDL rasterises as triangles")
print(f"{'textures':<13}{'N':>7}{'engine us':>12}{'raw us':>12}{'tri us':>12}{'copyex us':>12}"
      f"{'engine/raw':>12}{'engine/tri':>13}{'copyex/engine':>15}")
for variant in ("OneTexture", "FourTextures"):
    for n in (100, 1000, 5000, 20000):
        e, r, c = t("EngineSprites", variant, n), t("RawGeometry", variant, n), t("RenderCopyEx", variant, n)
        m = t("RawGeometryRasterised", variant, n)
        if e is None or r is None or c is None or m is None:
            continue
        print(f"{variant:<13}{n:>7}{e:>12.1f}{r:>12.1f}{m:>12.1f}{c:>12.1f}{e / r:>12.3f}{e / m:>13.3f}{c / e:>15.2f}")
print("aims at N = 5000: engine/raw <= 1.10, copyex/engine >= 2")

print()
print("Actions: one frame's update (mainLoop without drawing)")
print(f"{'N':>7}{'actions us':>12}{'empty us':>12}{'ns/action':>12}{'ns/action net':>15}")
for n in (100, 1000, 10000):
    a, z = times.get(f"BM_ActionsUpdate/{n}"), times.get(f"BM_FrameWithoutActions/{n}")
    if a is None or z is None:
        continue
    print(f"{n:>7}{a:>12.1f}{z:>12.1f}{a * 1e3 / n:>12.1f}{(a - z) * 1e3 / n:>15.1f}")

print()
w, wo = times.get("BM_FrameWithLabelsAndParticles"), times.get("BM_FrameWithoutThem")
if w and wo:
    print(f"Labels and particles: a frame with 50 labels and 2,000 particles {w / 1e3:.2f} ms, "
          f"without them {wo / 1e3:.2f} ms, ratio {w / wo:.2f}")

# The fast translucent and zoom roads against the roads they replaced, in CPU time (a shared
# machine stretches wall time), as yardsticks: one opaque full-screen copy in the target's layout.
cpu = {}
for r in runs:
    if r.get("run_type", "iteration") == "iteration":
        cpu.setdefault(r.get("run_name", r["name"]), r["cpu_time"] * scale[r.get("time_unit", "ns")])
for r in runs:
    if r.get("run_type") == "aggregate" and r.get("aggregate_name") == "median":
        cpu[r["run_name"]] = r["cpu_time"] * scale[r.get("time_unit", "ns")]
y = cpu.get("BM_Yardstick_OpaqueCopy")
if y:
    print()
    print(f"Fast roads (CPU us a frame; y = one opaque full-screen copy = {y:.0f} us)")
    print(f"{'road':<34}{'fast us':>10}{'slow us':>10}{'fast y':>9}{'slow y':>9}{'slow/fast':>11}")
    rows = [("full-screen copy at alpha 128", "BM_HalfOpacityCopy/1", "BM_HalfOpacityCopy/0"),
            ("cross-fade frame (whole scene)", "BM_CrossFade/1", "BM_CrossFade/0"),
            ("scene + full-screen dimming layer", "BM_DimmingLayer/1", "BM_DimmingLayer/0"),
            ("help board zooming", "BM_ZoomingBoard/1", "BM_ZoomingBoard/0")]
    for name, f, sl in rows:
        a, b = cpu.get(f), cpu.get(sl)
        if a and b:
            print(f"{name:<34}{a:>10.0f}{b:>10.0f}{a / y:>9.1f}{b / y:>9.1f}{b / a:>11.2f}")
    for name, key in (("scene without the dimming layer", "BM_DimmingLayer_Under"), ("help board at rest", "BM_ZoomingBoard_Still")):
        if cpu.get(key):
            print(f"{name:<34}{cpu[key]:>10.0f}{'':>10}{cpu[key] / y:>9.1f}")
PY
