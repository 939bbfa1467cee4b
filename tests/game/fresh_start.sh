#!/usr/bin/env bash
# On a fresh data directory the program starts the game: the first-run flags end true, the
# working copy of the level database has every row unlocked and the corrected texts, and the
# tutorial runs.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
printf 'wait 1\ndump tree.txt\nsettings settings.txt\nbackground\nforeground\nwait 0.2\n' > "$work/s.txt"
(cd "$work" && "$bin" --headless --data-dir "$work/data" --script s.txt > out.txt 2> err.txt) \
    || { echo "FAIL: run"; cat "$work/err.txt"; fail=1; }
for line in INICIADO=true VERSION_1.30=true VERSION_1.31=true bd_cargada=true elixires_disponibles=0; do
    grep -qx "$line" "$work/settings.txt" || { echo "FAIL: settings lack $line"; cat "$work/settings.txt"; fail=1; }
done
grep -Eq '^ +TutorialScene ' "$work/tree.txt" || { echo "FAIL: first scene"; cat "$work/tree.txt"; fail=1; }
db="$work/data/mundiales.pngs.sqlite"
[ -s "$db" ] || { echo "FAIL: no working copy of the database"; fail=1; }
if command -v sqlite3 >/dev/null; then
    [ "$(sqlite3 "$db" 'SELECT count(*) FROM niveles WHERE locked<>0')" = 0 ] || { echo "FAIL: rows still locked"; fail=1; }
    [ "$(sqlite3 "$db" 'SELECT textonivel FROM niveles WHERE idnivel=88')" = "15, 29, 56, 108, ?" ] \
        || { echo "FAIL: row 88 not migrated"; fail=1; }
    [ "$(sqlite3 "$db" 'SELECT solucion FROM niveles WHERE idnivel=145')" = 4 ] || { echo "FAIL: row 145 not migrated"; fail=1; }
fi
grep -q 'JAVA_BRIDGE	showLocalNotification	518400 20 ' "$work/data/analytics.log" \
    || { echo "FAIL: reminder not in the analytics log"; cat "$work/data/analytics.log"; fail=1; }
# A second start keeps the flags and opens the tutorial again (the tutorial was not completed).
(cd "$work" && "$bin" --headless --data-dir "$work/data" --script s.txt > /dev/null 2>&1) || { echo "FAIL: second run"; fail=1; }
grep -Eq '^ +TutorialScene ' "$work/tree.txt" || { echo "FAIL: second start scene"; fail=1; }
exit $fail
