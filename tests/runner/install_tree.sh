#!/usr/bin/env bash
# `cmake --install` with a prefix gives a tree that plays as the build tree does, also after the
# tree is moved elsewhere; its desktop entry and metainfo pass their validators, its icons are the
# sizes their folders say, and the documents and licences are there.
set -u
bin="$1"
build=$(dirname "$bin")
# shellcheck source=lib/two_screens.sh
source "$2/lib/two_screens.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
id=io.github.quandrix.Quandrix
cmake --install "$build" --prefix "$work/first" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
mv "$work/first" "$work/prefix"
p="$work/prefix"
for f in bin/quandrix share/quandrix/ui/mundiales.pngs.sqlite share/quandrix/fonts/JungleFever.ttf share/quandrix/icon.png \
         "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" share/doc/quandrix/README.md \
         share/doc/quandrix/LICENSE share/doc/quandrix/fonts/README.md share/doc/quandrix/fonts/ComicNeue.txt; do
    [ -f "$p/$f" ] || { echo "FAIL: not installed: $f"; fail=1; }
done
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$p/share/icons/hicolor/${size}x${size}/apps/$id.png"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    [ -f "$icon" ] && [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] \
        || { echo "FAIL: icon ${size}x${size}"; fail=1; }
done
desktop-file-validate "$p/share/applications/$id.desktop" || { echo "FAIL: desktop-file-validate"; fail=1; }
appstreamcli validate --no-net --pedantic "$p/share/metainfo/$id.metainfo.xml" > "$work/appstream.txt" 2>&1 \
    || { echo "FAIL: appstreamcli validate"; cat "$work/appstream.txt"; fail=1; }

two_screens "$bin" "$work/here" || { echo "FAIL: the build tree's program"; fail=1; }
two_screens "$p/bin/quandrix" "$work/installed" 2> "$work/installed.err" || { echo "FAIL: the installed program"; cat "$work/installed.err"; fail=1; }
same_screens "$work/here" "$work/installed" || fail=1

# A window denser than the 2x pictures gets them drawn from the installed SVGs, into the cache.
[ -f "$p/share/quandrix/@svg/inicio/background.svg" ] || { echo "FAIL: the pictures' SVGs are not installed"; fail=1; }
XDG_CACHE_HOME="$work/cache" two_screens "$p/bin/quandrix" "$work/dense" --size 3840x2160 2> "$work/dense.err" \
    || { echo "FAIL: the installed program at 3840x2160"; cat "$work/dense.err"; fail=1; }
ls "$work/cache/quandrix/pictures/inicio/background/"*.pix >/dev/null 2>&1 \
    || { echo "FAIL: the title's background was not drawn from its SVG at 3840x2160"; fail=1; }
exit $fail
