#!/usr/bin/env bash
# Sets the machine up, builds the game and starts it in a window. Extra arguments go to the
# game (for example --lang fr or --size 1280x720).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec ./build/release/quandrix "$@"
