#!/usr/bin/env bash
# Makes the metainfo's screenshots (dist/linux/screenshots/) with the headless runner: the title
# screen and the Logic selector at 1136x640, for a player who has passed the tutorial.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/default/quandrix}"
out=dist/linux/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/data"
printf '# quandrix settings 1\nTUTORIAL_SUPERADO=true\n# end\n' > "$work/data/settings.txt"
printf 'wait 2\nscreenshot %s/title.png\ntap 852 256\nwait 3\ntap 568 138\nwait 2\ntap 568 138\nwait 3\nscreenshot %s/logic-levels.png\nquit\n' \
    "$PWD/$out" "$PWD/$out" > "$work/script.txt"
"$bin" --headless --seed 7 --lang en --data-dir "$work/data" --script "$work/script.txt"
