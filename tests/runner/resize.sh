#!/usr/bin/env bash
# The window changes shape while the title is shown, headless: the title stays laid out as it was
# built and is drawn fitted into the new window, and a click at the pixel where its right-hand
# sign is now drawn still opens the Logic selector, which is built for the new shape (at least
# 4:3 wide); back on the title after another resize, the title is built for that shape.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
mkdir -p "$work/data"
printf '# quandrix settings 1\nTUTORIAL_SUPERADO=true\n# end\n' > "$work/data/settings.txt"
cd "$work"
# The title at 1136 x 640 puts the sign at (0.75 W, 256) points = (852, 256). At 700 x 700 the
# screen is drawn 700 x 394.4 from y 152.8, 0.616 pixels a point: the sign is at pixel (525, 389.5).
cat > road.txt <<'SCRIPT'
wait 1.5
dump title.txt
resize 700 700
wait 0.5
dump title-700.txt
screenshot title-700.png
click 525 389
wait 1.5
dump logic-700.txt
resize 1200 500
back
wait 1.5
dump title-1200x500.txt
screenshot title-1200x500.png
SCRIPT
"$bin" --headless --size 1136x640 --data-dir "$work/data" --script road.txt > out.txt 2> err.txt \
    || { echo "FAIL: run"; cat err.txt; exit 1; }
scene_box() { sed -n 1p "$1" | sed -n 's/.* box=(\([^)]*\)).*/\1/p'; }
[ "$(scene_box title.txt)" = "0.0,0.0,1136.0,640.0" ] || { echo "FAIL: title built $(scene_box title.txt)"; fail=1; }
[ "$(scene_box title-700.txt)" = "0.0,0.0,1136.0,640.0" ] || { echo "FAIL: the title shown changed layout: $(scene_box title-700.txt)"; fail=1; }
sed -n 2p logic-700.txt | grep -Eq '^  Levels ' || { echo "FAIL: the click did not open the Logic selector"; sed -n 1,3p logic-700.txt; fail=1; }
[ "$(scene_box logic-700.txt)" = "0.0,0.0,853.3,640.0" ] || { echo "FAIL: selector at 700x700 built $(scene_box logic-700.txt), not 4:3"; fail=1; }
sed -n 2p title-1200x500.txt | grep -Eq '^  Inicio ' || { echo "FAIL: back did not return to the title"; fail=1; }
[ "$(scene_box title-1200x500.txt)" = "0.0,0.0,1536.0,640.0" ] || { echo "FAIL: title at 1200x500 built $(scene_box title-1200x500.txt)"; fail=1; }
for f in title-700.png title-1200x500.png; do
    [ -s "$f" ] || { echo "FAIL: no screenshot $f"; fail=1; }
done
exit $fail
