#!/usr/bin/env bash
# CPU use of the game left alone on one screen in a window under a virtual X server.
#
#   bash tools/idle_cpu.sh [BINARY] [SECONDS] [SCENE...]
#       (default build/release/quandrix, 10 s, Inicio)
#
# A returning player's stores (no tutorial), each scene opened with --scene, 3 s to let its
# opening animations end, then the process's user + system time over SECONDS, printed as a
# percentage of one core. Several scenes are measured one after another.
set -u
cd "$(dirname "$0")/.."
bin=$(readlink -f "${1:-build/release/quandrix}")
seconds="${2:-10}"
shift 2 2> /dev/null || shift $#
scenes="${*:-Inicio}"
command -v xvfb-run > /dev/null || { echo "idle_cpu: xvfb-run is needed (tools/setup.sh installs it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
printf '# quandrix settings 1\nINICIADO=true\nTUTORIAL_SUPERADO=true\n# end\n' > "$work/data/settings.txt"
cat > "$work/inside.sh" <<'INSIDE'
bin="$1"; work="$2"; seconds="$3"; scene="$4"
for _ in $(seq 1 100); do xwininfo -root > /dev/null 2>&1 && break; sleep 0.1; done
rm -rf "$work/run"; cp -r "$work/data" "$work/run"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/run" --scene "$scene" > /dev/null 2>&1 & pid=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
a=$(ticks $pid); t0=$(date +%s.%N)
sleep "$seconds"
b=$(ticks $pid); t1=$(date +%s.%N)
kill -TERM $pid; wait $pid 2> /dev/null
hz=$(getconf CLK_TCK)
awk -v a="$a" -v b="$b" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
    -v scene="$scene" 'BEGIN { printf "%s left alone, %.1f s: %.1f%% of one core\n", scene, t1 - t0, 100 * (b - a) / hz / (t1 - t0) }'
INSIDE
for scene in $scenes; do
  xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/inside.sh" "$bin" "$work" "$seconds" "$scene"
done
