#!/usr/bin/env bash
# The quiz definitions are checked before anything is built from them: a fruit system with two
# solutions, a question whose value is not the answer, a picture test where two options fit or
# the answer names the wrong one, and a row whose answer disagrees with its definition each stop
# the build with the level's number and the reason. The shipped definitions pass.
set -u
tools="$1"; art="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

expect_refusal() {  # expect_refusal "<why>" "<expected words>" command...
    local why="$1" words="$2"; shift 2
    if "$@" > "$work/out" 2> "$work/err"; then echo "FAIL ($why): accepted"; fail=1; return; fi
    grep -q -- "$words" "$work/err" || { echo "FAIL ($why): message lacks '$words':"; cat "$work/err"; fail=1; }
}

fruit() {  # fruit <lines> <question> <answers> <answer> [extra]
    printf '[[level]]\npicture = 1\nlines = [%s]\nquestion = "%s"\nanswers = [%s]\nanswer = "%s"\n%s\n' "$@" > "$work/f.toml"
}
good_lines='"apple + apple = 10", "apple + banana = 8"'
fruit "$good_lines" "banana + apple" '"6", "7", "8", "9"' "8"
python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml" > /dev/null || { echo "FAIL: a good fruit level refused"; fail=1; }
fruit '"apple + banana = 8"' "banana + apple" '"6", "7", "8", "9"' "8"
expect_refusal "two solutions" "fruit picture 1: the equations have more than one solution" \
    python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit '"apple + apple = 10", "apple = 6"' "apple" '"5", "6", "7", "8"' "5"
expect_refusal "no solution" "fruit picture 1: the equations have no solution" python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit "$good_lines" "banana + apple" '"6", "7", "8", "9"' "9"
expect_refusal "wrong answer" "fruit picture 1: the question's value is 8, not the answer '9'" \
    python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit "$good_lines" "banana + apple" '"8", "7", "8", "9"' "8"
expect_refusal "answer twice" "fruit picture 1: the answer '8' must be exactly one" python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit "$good_lines" "banana + apple" '"6", "7", "8"' "8"
expect_refusal "three answers" "fruit picture 1: answers must be four texts" python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit "$good_lines" "banana + kiwi" '"6", "7", "8", "9"' "8"
expect_refusal "unknown fruit" "fruit picture 1: 'kiwi' is neither a fruit" python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit "$good_lines" "? = 5" '"A", "B", "C", "D"' "A" 'choices = ["apple", "banana", "apple", "banana"]'
expect_refusal "two choices worth it" "fruit picture 1: 2 choices are worth 5" python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"

seq() {  # seq <shown> <rule> <options> <answer>
    printf '[[set]]\nnumber = 1\nkind = "sequence"\nshown = [%s]\nrule = "%s"\noptions = [%s]\nanswer = %s\n' "$@" > "$work/p.toml"
}
shown='"arrow red", "arrow red dir=90", "arrow red dir=180"'
seq "$shown" "dir +90" '"arrow red dir=270", "arrow red", "arrow blue dir=270", "arrow red dir=90"' 1
python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml" > /dev/null || { echo "FAIL: a good picture test refused"; fail=1; }
seq "$shown" "dir +90" '"arrow red dir=270", "arrow red", "arrow blue dir=270", "arrow red dir=-90"' 1
expect_refusal "two options fit" "picture test 1: 2 options fit the rule" python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml"
seq "$shown" "dir +90" '"arrow red dir=270", "arrow red", "arrow blue dir=270", "arrow red dir=90"' 2
expect_refusal "answer names another" "picture test 1: option 1 fits the rule, but the answer says 2" \
    python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml"
seq "$shown" "dir +45" '"arrow red dir=270", "arrow red", "arrow blue dir=270", "arrow red dir=90"' 1
expect_refusal "shown terms break the rule" "picture test 1: sequence: shown figure 2 does not follow" \
    python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml"
printf '[[set]]\nnumber = 1\nkind = "rotate"\ntile = "4:circle red"\nangle = 90\noptions = ["4:circle red", "0:circle red", "1:circle red", "2:circle red"]\nanswer = 1\n' > "$work/p.toml"
expect_refusal "a turn that changes nothing" "picture test 1: rotate: the tile looks the same" \
    python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml"
printf '[[set]]\nnumber = 1\nkind = "mirror"\ntile = "0:flag red"\naxis = "vertical"\noptions = ["2:flag red dir=180 flip", "2:flag red", "0:flag red flip", "2:flag red dir=180"]\nanswer = 1\n' > "$work/p.toml"
python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml" > /dev/null || { echo "FAIL: a mirrored flag is not its own mirror image"; fail=1; }

# The level builder takes the answers from the definitions and refuses a row that disagrees.
printf 'idnivel;tiponivel;textonivel;solucion;pattern;locked;rule\n1;1;2, 4, ?;6;;0;expr:2*n\n2;2;1;;;1;\n3;3;1;;;1;\n' > "$work/src.csv"
printf -- '-- nothing to migrate\n' > "$work/none.sql"
fruit "$good_lines" "banana + apple" '"6", "7", "8", "9"' "8"
seq "$shown" "dir +90" '"arrow red dir=270", "arrow red", "arrow blue dir=270", "arrow red dir=90"' 1
python3 "$tools/build_levels.py" "$work/src.csv" "$work/none.sql" "$work/db.sqlite" --frutas "$work/f.toml" --psico "$work/p.toml" \
    || { echo "FAIL: a good source with definitions refused"; fail=1; }
got=$(sqlite3 "$work/db.sqlite" "SELECT group_concat(solucion || '|' || pattern, ' ') FROM niveles WHERE idnivel IN (2,3)")
[ "$got" = "8|6:7:8:9 1|" ] || { echo "FAIL: rows from definitions are '$got'"; fail=1; }
printf 'idnivel;tiponivel;textonivel;solucion;pattern;locked;rule\n1;1;2, 4, ?;6;;0;expr:2*n\n2;2;1;9;;1;\n3;3;1;;;1;\n' > "$work/src.csv"
expect_refusal "row disagrees" "row 2: the answer '9' disagrees with fruit picture 1, whose answer is '8'" \
    python3 "$tools/build_levels.py" "$work/src.csv" "$work/none.sql" "$work/db.sqlite" --frutas "$work/f.toml" --psico "$work/p.toml"
printf 'idnivel;tiponivel;textonivel;solucion;pattern;locked;rule\n1;1;2, 4, ?;6;;0;expr:2*n\n2;2;2;;;1;\n3;3;1;;;1;\n' > "$work/src.csv"
expect_refusal "no definition" "row 2: fruit picture 2 has no definition" \
    python3 "$tools/build_levels.py" "$work/src.csv" "$work/none.sql" "$work/db.sqlite" --frutas "$work/f.toml" --psico "$work/p.toml"
fruit '"apple + banana = 8"' "banana + apple" '"6", "7", "8", "9"' "8"
expect_refusal "broken definition stops the levels" "fruit picture 1: the equations have more than one solution" \
    python3 "$tools/build_levels.py" "$work/src.csv" "$work/none.sql" "$work/db.sqlite" --frutas "$work/f.toml" --psico "$work/p.toml"
[ ! -e "$work/db.sqlite.tmp" ] || { echo "FAIL: a refused build left its temporary file"; fail=1; }
# ... and the picture build, with the level's number.
expect_refusal "broken definition stops the pictures" "fruit picture 1: the equations have more than one solution" \
    python3 "$tools/quiz_levels/build_quiz_pictures.py" "$work/f.toml" "$work/p.toml" "$work/svg" "$work/assets" "$work/stamp"
[ ! -e "$work/stamp" ] || { echo "FAIL: a refused picture build left its stamp"; fail=1; }

# The shipped definitions pass and draw every picture the rows name.
python3 "$tools/quiz_levels/build_quiz_pictures.py" "$art/levels/frutas.toml" "$art/levels/psico.toml" "$work/svg" "$work/assets" \
    "$work/stamp" || { echo "FAIL: the shipped definitions"; fail=1; }
n=$(find "$work/assets" -name '*.png' | wc -l)
[ "$n" = 300 ] || { echo "FAIL: $n quiz pictures, expected 300"; fail=1; }
exit $fail
