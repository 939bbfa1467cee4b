#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while (default 20 s each;
# FUZZ_SECONDS changes it). Crashes found are kept under build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
seconds="${FUZZ_SECONDS:-20}"
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUANDRIX_FUZZ=ON -DQUANDRIX_TESTS=OFF -DQUANDRIX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
mkdir -p "$build/crashes"
shopt -s nullglob
for bin in "$build"/tests/fuzz/fuzz_*; do
  name=$(basename "$bin")
  corpus="tests/fuzz/corpus/${name#fuzz_}"
  work="$build/corpus/${name#fuzz_}"
  mkdir -p "$work"
  [ -d "$corpus" ] && cp -n "$corpus"/* "$work"/ 2>/dev/null || true
  echo "fuzzing $name for ${seconds}s"
  SDL_VIDEODRIVER=dummy "$bin" -max_total_time="$seconds" -artifact_prefix="$build/crashes/$name-" \
    -print_final_stats=0 "$work" 2>&1 | tail -3
done
