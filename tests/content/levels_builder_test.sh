#!/usr/bin/env bash
# The level-database builder refuses broken sources with a message naming the row, and builds
# the shipped source into a database the game can read.
set -u
tools="$1"; art="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
header='idnivel;tiponivel;textonivel;solucion;pattern;locked;rule'
good1='1;1;2, 4, ?;6;;0;expr:2*n'
good2='2;2;1;6;4:6:8:12;1;'
good3='3;3;1;3;;1;'
printf -- '-- nothing to migrate in the fixtures\n' > "$work/none.sql"

refuse() {  # refuse "<why>" "<expected words>" rows...
    local why="$1" words="$2"; shift 2
    { echo "$header"; printf '%s\n' "$@"; } > "$work/src.csv"
    if python3 "$tools/build_levels.py" "$work/src.csv" "$work/none.sql" "$work/out.sqlite" 2> "$work/err"; then
        echo "FAIL ($why): accepted"; fail=1; return
    fi
    grep -q -- "$words" "$work/err" || { echo "FAIL ($why): message lacks '$words':"; cat "$work/err"; fail=1; }
    [ ! -e "$work/out.sqlite" ] || { echo "FAIL ($why): left an output"; fail=1; rm -f "$work/out.sqlite"; }
}

refuse "gap in ids" "row 4: ids must run" "$good1" "$good2" '4;3;1;3;;1;'
refuse "count not a multiple of three" "multiple of three" "$good1" "$good2"
refuse "unknown kind" "row 3: unknown kind 7" "$good1" "$good2" '3;7;1;3;;1;'
refuse "empty answer" "row 3: solucion is empty" "$good1" "$good2" '3;3;1;;;1;'
refuse "wrong series answer" "row 1: the answer breaks the rule" '1;1;2, 4, ?;7;;0;expr:2*n' "$good2" "$good3"
refuse "two holes" "row 1: a series needs exactly one" '1;1;2, ?, ?;6;;0;expr:2*n' "$good2" "$good3"
refuse "fruit answer not offered" "row 2: the answer '5' must be exactly one" "$good1" '2;2;1;5;4:6:8:12;1;' "$good3"
refuse "picture answer out of range" "row 3: a picture test's answer is a button" "$good1" "$good2" '3;3;1;5;;1;'
refuse "unsafe rule" "row 1: bad rule" '1;1;2, 4, ?;6;;0;expr:__import__(1)' "$good2" "$good3"
refuse "missing field" "line 2: 6 fields" '1;1;2, 4, ?;6;;0' "$good2" "$good3"

# A series that a second simple rule reads another way builds, with a note naming the row.
{ echo "$header"; echo '1;1;1, 2, 4, ?;8;;0;expr:2**(n-1)'; echo "$good2"; echo "$good3"; } > "$work/src.csv"
python3 "$tools/build_levels.py" "$work/src.csv" "$work/none.sql" "$work/out.sqlite" 2> "$work/err" \
    || { echo "FAIL: an ambiguous series refused"; fail=1; }
grep -q "note: row 1: a quadratic rule also fits '1, 2, 4, ?' and gives 7" "$work/err" \
    || { echo "FAIL: no note on the ambiguous series:"; cat "$work/err"; fail=1; }
rm -f "$work/out.sqlite"

# The shipped source builds, with no such note, and prints each kind's difficulty along the map
# and the spread of the answers over the buttons; the game's queries find what they expect.
python3 "$tools/build_levels.py" "$art/levels/niveles.csv" "$art/levels/migrations.sql" "$work/game.sqlite" \
    --series "$art/levels/series.toml" --frutas "$art/levels/frutas.toml" --psico "$art/levels/psico.toml" \
    > "$work/out" 2> "$work/err" || { echo "FAIL: the shipped source does not build"; cat "$work/err"; fail=1; }
! grep -q "note:" "$work/err" || { echo "FAIL: a shipped series fits two simple rules:"; cat "$work/err"; fail=1; }
for kind in series fruit "picture tests"; do
    grep -q "^$kind difficulty along the map: |" "$work/out" || { echo "FAIL: no $kind curve:"; cat "$work/out"; fail=1; }
done
for kind in fruit "picture tests"; do
    grep -q "^$kind answer on buttons 1-4: [0-9]* [0-9]* [0-9]* [0-9]* (of 50)" "$work/out" \
        || { echo "FAIL: no $kind answer spread:"; cat "$work/out"; fail=1; }
done
# The series rows are the ones their definitions give, after the migrations too.
series=$(sqlite3 "$work/game.sqlite" "SELECT group_concat(textonivel || '=' || solucion, ' | ') FROM niveles WHERE idnivel IN (1, 4, 88, 145)")
[ "$series" = "2, 4, 6, 8, ?=10 | 41, 37, 33, ?, 25, 21, 71, 13=29 | 15, 29, 56, 106, ?=207 | ?, 16, 80, 480, 3600=3" ] \
    || { echo "FAIL: series rows ship '$series'"; fail=1; }
sqlite3 "$work/game.sqlite" < "$art/levels/migrations.sql"
migrated=$(sqlite3 "$work/game.sqlite" "SELECT group_concat(textonivel || '=' || solucion, ' | ') FROM niveles WHERE idnivel IN (4, 88, 115, 145)")
[ "$migrated" = "41, 37, 33, ?, 25, 21, 17, 13=29 | 15, 29, 56, 108, ?=208 | 4, 1, 5, 6, 11, 17, 28, ?=45 | ?, 16, 80, 480, 3360=4" ] \
    || { echo "FAIL: migrated series rows are '$migrated'"; fail=1; }
python3 "$tools/build_levels.py" "$art/levels/niveles.csv" "$art/levels/migrations.sql" "$work/game.sqlite" \
    --series "$art/levels/series.toml" --frutas "$art/levels/frutas.toml" --psico "$art/levels/psico.toml" > /dev/null
count=$(sqlite3 "$work/game.sqlite" "SELECT count(idnivel) as numero from niveles")
[ "$count" = 150 ] || { echo "FAIL: $count levels"; fail=1; }
nulls=$(sqlite3 "$work/game.sqlite" "SELECT count(*) FROM niveles WHERE textonivel IS NULL OR solucion IS NULL OR pattern IS NULL")
[ "$nulls" = 0 ] || { echo "FAIL: NULL columns"; fail=1; }
kinds=$(sqlite3 "$work/game.sqlite" "SELECT group_concat(tiponivel, '') FROM (SELECT tiponivel FROM niveles WHERE idnivel IN (4,88,115,145,122,137) ORDER BY idnivel)")
[ "$kinds" = 111221 ] || [ "$kinds" = 111212 ] || { echo "FAIL: migrated rows have kinds $kinds"; fail=1; }
# Every fruit and picture-test row has its answers from its definition; the two fruit rows that
# the migration corrects ship a value no button matches (lower case), corrected to A-D.
empty=$(sqlite3 "$work/game.sqlite" "SELECT count(*) FROM niveles WHERE tiponivel IN (2,3) AND solucion=''")
[ "$empty" = 0 ] || { echo "FAIL: $empty quiz rows without an answer"; fail=1; }
short=$(sqlite3 "$work/game.sqlite" "SELECT count(*) FROM niveles WHERE tiponivel=2 AND length(pattern)-length(replace(pattern,':',''))<>3")
[ "$short" = 0 ] || { echo "FAIL: $short fruit rows without four answers"; fail=1; }
shipped=$(sqlite3 "$work/game.sqlite" "SELECT group_concat(solucion || '/' || pattern, ' ') FROM niveles WHERE idnivel IN (122,137)")
[ "$shipped" = "d/A:B:C:D c/A:B:C:D" ] || { echo "FAIL: rows 122 and 137 ship '$shipped'"; fail=1; }
exit $fail
