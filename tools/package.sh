#!/usr/bin/env bash
# Builds the Debian package of the game: an optimised build in build/package, installed under
# /usr (the program in /usr/games, where Debian keeps games) by CPack's DEB generator, with the copyright and changelog Debian asks for, then checked
# by lintian. Prints the path of the .deb on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUANDRIX_TESTS=OFF -DQUANDRIX_BENCH=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DQUANDRIX_DEBIAN_DOCS=ON >/dev/null
cmake --build "$build" -j "${JOBS:-8}"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/quandrix_*.deb | head -1)
lintian --fail-on error "$deb" >&2
echo "$deb"
