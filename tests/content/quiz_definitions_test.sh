#!/usr/bin/env bash
# The quiz definitions are checked before anything is built from them: a fruit system with two
# solutions, a question whose value is not the answer or that repeats a row, a picture test where
# two options fit, the answer names the wrong one or something else a player sees singles out
# another option, a series that repeats another's rule, answer buttons left unshuffled, and a row
# whose answer disagrees with its definition each stop the build with the level's number and the
# reason. The shipped definitions pass.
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
    printf '[[level]]\npicture = 1\nlines = [%s]\nquestion = "%s"\nanswers = [%s]\nanswer = "%s"\nseed = 3\n%s\n' "$@" > "$work/f.toml"
}
good_lines='"apple + apple = 10", "apple + banana = 8"'
fruit "$good_lines" "banana + banana + apple" '"10", "11", "12", "13"' "11"
python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml" > /dev/null || { echo "FAIL: a good fruit level refused"; fail=1; }
fruit '"apple + banana = 8"' "banana + banana" '"6", "7", "8", "9"' "8"
expect_refusal "two solutions" "fruit picture 1: the equations have more than one solution" \
    python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit '"apple + apple = 10", "apple = 6"' "apple" '"5", "6", "7", "8"' "5"
expect_refusal "no solution" "fruit picture 1: the equations have no solution" python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit "$good_lines" "banana + banana + apple" '"10", "11", "12", "13"' "12"
expect_refusal "wrong answer" "fruit picture 1: the question's value is 11, not the answer '12'" \
    python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit "$good_lines" "banana + banana + apple" '"11", "7", "11", "9"' "11"
expect_refusal "answer twice" "fruit picture 1: the answer '11' must be exactly one" python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit "$good_lines" "banana + banana + apple" '"6", "7", "11"' "11"
expect_refusal "three answers" "fruit picture 1: answers must be four texts" python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit "$good_lines" "banana + kiwi" '"6", "7", "8", "11"' "11"
expect_refusal "unknown fruit" "fruit picture 1: 'kiwi' is neither a fruit" python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit "$good_lines" "? = 5" '"A", "B", "C", "D"' "A" 'choices = ["apple", "banana", "apple", "banana"]'
expect_refusal "two choices worth it" "fruit picture 1: 2 choices are worth 5" python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit "$good_lines" "banana + apple" '"6", "7", "8", "9"' "8"
expect_refusal "the question is a row reordered" "fruit picture 1: the question is row 2 in another order" \
    python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
fruit "$good_lines" "banana + banana + apple" '"10", "11", "12", "13"' "11"
sed -i '/^seed = /d' "$work/f.toml"
expect_refusal "buttons left in the written order" "fruit picture 1: the answer buttons need a whole-number seed" \
    python3 "$tools/quiz_levels/frutas_check.py" "$work/f.toml"
# Sorted answers put the right one on the same button again and again: eight levels whose seeds
# all leave it second are refused as a set.
python3 - "$tools/quiz_levels" "$work/f8.toml" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import answer_order
with open(sys.argv[2], "w") as out:
    for n in range(1, 9):
        answers = [str(2 * n + k) for k in (0, 1, 2, 3)]
        seed = next(s for s in range(1000) if answer_order.shuffled(answers, s, key=lambda a: (len(a), a))[1] == answers[1])
        out.write(f'[[level]]\npicture = {n}\nlines = ["apple + apple = {2 * n}", "apple + banana = {2 * n + 1 - n}"]\n'
                  f'question = "apple + apple + banana"\nanswers = {answers}\nanswer = "{answers[1]}"\nseed = {seed}\n'.replace("'", '"'))
PY
expect_refusal "the answer always on one button" "fruit picture set: button 1 holds the answer in 0 of 8 levels" \
    python3 "$tools/quiz_levels/frutas_check.py" "$work/f8.toml"
python3 - "$tools/quiz_levels" "$work/f.toml" <<'PY' || { echo "FAIL: a mixed row is not drawn so that it reads left to right"; fail=1; }
import sys
sys.path.insert(0, sys.argv[1])
import frutas_check as f
row = f.tokens("apple + banana x 3")
assert f.shown_tokens(row) == ["apple", "+", "(", "banana", "x", 3, ")"], f.shown_tokens(row)
assert f.read_left_to_right(f.shown_tokens(row), {"apple": 2, "banana": 5}) == f.value(row, {"apple": 2, "banana": 5})
assert f.shown_tokens(f.tokens("apple x banana x 2")) == ["apple", "x", "banana", "x", 2]
PY

# Series: a rule repeated from another start, a second simple reading, and a level much easier
# than the ones before it are refused with the row.
series() {  # series <level lines>...
    : > "$work/s.toml"
    for lv in "$@"; do printf '[[level]]\n%s\n' "$lv" >> "$work/s.toml"; done
}
series 'row = 1
family = "arithmetic"
params = { start = 2, step = 3 }
terms = 5
hole = 5' 'row = 4
family = "arithmetic"
params = { start = 10, step = 3 }
terms = 6
hole = 6'
expect_refusal "a near-copy" "series row 4: repeats row 1: the same arithmetic rule from another start" \
    python3 "$tools/quiz_levels/series_check.py" "$work/s.toml"
series 'row = 1
family = "two before"
params = { first = 1, second = 1 }
terms = 7
hole = 7' 'row = 4
family = "two before"
params = { first = 2, second = 3 }
terms = 6
hole = 6'
expect_refusal "the same numbers started later" "series row 4: repeats row 1" python3 "$tools/quiz_levels/series_check.py" "$work/s.toml"
series 'row = 1
family = "geometric"
params = { start = 1, ratio = 2 }
terms = 4
hole = 4'
expect_refusal "too few terms" "series row 1: a series shows 5 to 9 terms" python3 "$tools/quiz_levels/series_check.py" "$work/s.toml"
series 'row = 1
family = "cubes"
params = { "from" = 3, offset = 100 }
terms = 6
hole = 6' 'row = 4
family = "arithmetic"
params = { start = 1, step = 1 }
terms = 6
hole = 6'
expect_refusal "an easy level after a hard one" "series row 4: difficulty 1.5 drops more than 1.0 under the levels before it (5.5)" \
    python3 "$tools/quiz_levels/series_check.py" "$work/s.toml"
series 'row = 1
family = "digit sum"
params = { start = 1 }
terms = 6
hole = 6'
expect_refusal "a simpler rule reads it another way" "series row 1: the affine recurrence rule also fits '1, 2, 4, 8, 16, ?' and gives 32, not 23" python3 "$tools/quiz_levels/series_check.py" "$work/s.toml"

seq() {  # seq <shown> <rule> <options> <answer>
    printf '[[set]]\nnumber = 1\nkind = "sequence"\nshown = [%s]\nrule = "%s"\noptions = [%s]\nanswer = %s\nseed = 5\n' "$@" > "$work/p.toml"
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
printf '[[set]]\nnumber = 1\nkind = "rotate"\ntile = "4:circle red"\nangle = 90\noptions = ["4:circle red", "0:circle red", "1:circle red", "2:circle red"]\nanswer = 1\nseed = 1\n' > "$work/p.toml"
expect_refusal "a turn that changes nothing" "picture test 1: rotate: the tile looks the same" \
    python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml"
printf '[[set]]\nnumber = 1\nkind = "mirror"\ntile = "0:flag red"\naxis = "vertical"\noptions = ["2:flag red dir=180 flip", "2:flag red", "0:flag red flip", "2:flag red dir=180"]\nanswer = 1\nseed = 1\n' > "$work/p.toml"
python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml" > /dev/null || { echo "FAIL: a mirrored flag is not its own mirror image"; fail=1; }
# What the player sees decides: a figure drawn smaller singles out another option than the odd
# shape; figures too small to tell apart; a count whose target leaves its colour open.
odd() {  # odd <rule> <options> <answer>
    printf '[[set]]\nnumber = 1\nkind = "odd"\nrule = "%s"\noptions = [%s]\nanswer = %s\nseed = 2\n' "$@" > "$work/p.toml"
}
odd shape '"square red", "circle red", "circle red", "circle red"' 1
python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml" > /dev/null || { echo "FAIL: a fair odd-one-out refused"; fail=1; }
odd shape '"square red", "circle red", "circle red", "circle red small"' 1
expect_refusal "size singles out another option" "picture test 1: odd: option 4 is the only one drawn [0-9]* px wide: a rule as simple as 'shape' picks it" \
    python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml"
odd colour '"square red count=2", "square blue count=2", "square red count=2", "square red count=2"' 2
python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml" > /dev/null || { echo "FAIL: figures in pairs refused"; fail=1; }
odd count '"square red count=2", "square red small count=2", "square red count=2", "square red small"' 4
expect_refusal "figures too small" "picture test 1: odd: a square is drawn [0-9]* px across, under 28" \
    python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml"
printf '[[set]]\nnumber = 1\nkind = "count"\nfield = ["star red x2", "star blue x3"]\ntarget = "star"\noptions = ["5", "2", "3", "4"]\nanswer = 1\nseed = 1\n' > "$work/p.toml"
expect_refusal "a target of any colour" "picture test 1: count: the target is a shape and a colour" \
    python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml"
printf '[[set]]\nnumber = 1\nkind = "path"\narrows = [0, 270, 270, 0, 90, 180, 90, 90, 90]\nstart = 0\nsteps = 2\noptions = ["4", "1", "3", "2"]\nanswer = 2\nseed = 1\n' > "$work/p.toml"
expect_refusal "a path answer that is not where the arrows lead" "picture test 1: option 1 fits the rule, but the answer says 2" \
    python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml"
printf '[[set]]\nnumber = 1\nkind = "overlay"\nfirst = "0:star red; 4:circle blue"\nsecond = "4:square green"\nop = "add"\noptions = ["0:star red", "4:square green", "0:star red; 4:square green", "4:circle blue"]\nanswer = 3\nseed = 1\n' > "$work/p.toml"
expect_refusal "an overlay that stacks two figures" "picture test 1: overlay: 'add' puts two figures in cell 4" \
    python3 "$tools/quiz_levels/psico_check.py" "$work/p.toml"

# The level builder takes the answers from the definitions and refuses a row that disagrees.
printf 'idnivel;tiponivel;textonivel;solucion;pattern;locked;rule\n1;1;2, 4, ?;6;;0;expr:2*n\n2;2;1;;;1;\n3;3;1;;;1;\n' > "$work/src.csv"
printf -- '-- nothing to migrate\n' > "$work/none.sql"
fruit "$good_lines" "banana + banana + apple" '"10", "11", "12", "13"' "11"
seq "$shown" "dir +90" '"arrow red dir=270", "arrow red", "arrow blue dir=270", "arrow red dir=90"' 1
python3 "$tools/build_levels.py" "$work/src.csv" "$work/none.sql" "$work/db.sqlite" --frutas "$work/f.toml" --psico "$work/p.toml" \
    || { echo "FAIL: a good source with definitions refused"; fail=1; }
got=$(sqlite3 "$work/db.sqlite" "SELECT group_concat(solucion || '|' || pattern, ' ') FROM niveles WHERE idnivel IN (2,3)")
want=$(python3 -c "
import sys; sys.path.insert(0, '$tools/quiz_levels'); import answer_order as a
b = a.shuffled(['10', '11', '12', '13'], 3, key=lambda x: (len(x), x)); p = a.shuffled(range(4), 5, key=int)
print('11|' + ':'.join(b) + ' ' + str(p.index(0) + 1) + '|')")
[ "$got" = "$want" ] || { echo "FAIL: rows from definitions are '$got', not '$want'"; fail=1; }
printf 'idnivel;tiponivel;textonivel;solucion;pattern;locked;rule\n1;1;2, 4, ?;6;;0;expr:2*n\n2;2;1;13;;1;\n3;3;1;;;1;\n' > "$work/src.csv"
expect_refusal "row disagrees" "row 2: the answer '13' disagrees with fruit picture 1, whose answer is '11'" \
    python3 "$tools/build_levels.py" "$work/src.csv" "$work/none.sql" "$work/db.sqlite" --frutas "$work/f.toml" --psico "$work/p.toml"
printf 'idnivel;tiponivel;textonivel;solucion;pattern;locked;rule\n1;1;2, 4, ?;6;;0;expr:2*n\n2;2;2;;;1;\n3;3;1;;;1;\n' > "$work/src.csv"
expect_refusal "no definition" "row 2: fruit picture 2 has no definition" \
    python3 "$tools/build_levels.py" "$work/src.csv" "$work/none.sql" "$work/db.sqlite" --frutas "$work/f.toml" --psico "$work/p.toml"
fruit '"apple + banana = 8"' "banana + banana" '"6", "7", "8", "9"' "8"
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
n=$(find "$work/assets/@svg" -name '*.svg' | wc -l)
[ "$n" = 300 ] || { echo "FAIL: $n quiz picture sources for dense windows, expected 300"; fail=1; }
exit $fail
