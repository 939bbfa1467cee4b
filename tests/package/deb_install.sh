#!/usr/bin/env bash
# The Debian package as a player gets it: tools/package.sh builds it (lintian passes it without
# errors there); unpacked into a scratch root, its program is started from / and plays the same
# screens as the build tree's program BIN (default build/default/quandrix).
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="$(realpath "${1:-build/default/quandrix}")"
# shellcheck source=../runner/lib/two_screens.sh
source tests/runner/lib/two_screens.sh
deb=$(bash tools/package.sh | tail -1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg -x "$deb" "$work/root"
[ -x "$work/root/usr/games/quandrix" ] || { echo "FAIL: the package has no /usr/games/quandrix"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || { echo "FAIL: no dependencies worked out: $(dpkg-deb -f "$deb" Depends)"; exit 1; }
two_screens "$bin" "$work/here"
two_screens "$work/root/usr/games/quandrix" "$work/packaged"
same_screens "$work/here" "$work/packaged"
echo "deb_install: $deb plays as the build tree does"
