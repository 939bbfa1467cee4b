#!/usr/bin/env python3
"""Builds the level database (table `niveles`) from art/levels/niveles.csv.

    build_levels.py SOURCE.csv MIGRATIONS.sql OUTPUT.sqlite [--series SERIES.toml] [--frutas FRUTAS.toml]
                    [--psico PSICO.toml]

With the quiz definitions (art/levels/series.toml, frutas.toml, psico.toml) the series rows'
text and answer, the fruit rows' answers (solucion and pattern) and the picture-test rows'
answers (solucion) come from there, after their own checkers (tools/quiz_levels/) have solved
every definition: the source leaves those fields empty. The build then prints each kind's
difficulty along the map and, for the kinds with four answer buttons, how often each button
holds the answer. A row may still carry a value that one of the game's migrations corrects: after
the migrations it must agree with its definition. Every definition is used by exactly one row.

The source is refused, with a message naming the row, when its rows break what the game relies
on: ids 1..N without gaps, N a multiple of three (the map shows rows of three), kinds 1-3, no
empty field the game reads, answers of the right form and actually right. Rows that the game's
own migrations correct are checked as they are after the migrations, and each migration must
change what it is meant to change. The output is written to a temporary file and renamed, so a
failed build never leaves a half-written database.
"""
import ast
import os
import re
import sqlite3
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "quiz_levels"))
import frutas_check  # noqa: E402
import answer_order  # noqa: E402
import difficulty_curve  # noqa: E402
import psico_check  # noqa: E402
import series_check  # noqa: E402
import series_rules  # noqa: E402
import quiz_definitions  # noqa: E402

SCHEMA = """
CREATE TABLE niveles (
  idnivel    INTEGER PRIMARY KEY,
  tiponivel  INTEGER NOT NULL,
  superado   INTEGER NOT NULL DEFAULT 0,
  locked     INTEGER NOT NULL DEFAULT 0,
  estrellas  INTEGER NOT NULL DEFAULT 0,
  textonivel TEXT    NOT NULL,
  solucion   TEXT    NOT NULL,
  intentos   INTEGER NOT NULL DEFAULT 0,
  pattern    TEXT    NOT NULL DEFAULT ''
);
"""
FIELDS = ["idnivel", "tiponivel", "textonivel", "solucion", "pattern", "locked", "rule"]


class SourceError(Exception):
    pass


def safe_eval(expression, names):
    """Evaluates a rule: arithmetic on integers and the given names only."""
    tree = ast.parse(expression, mode="eval")
    allowed = (ast.Expression, ast.BinOp, ast.UnaryOp, ast.Constant, ast.Name, ast.Load, ast.Add, ast.Sub,
               ast.Mult, ast.FloorDiv, ast.Pow, ast.Mod, ast.USub, ast.UAdd)
    for node in ast.walk(tree):
        if not isinstance(node, allowed):
            raise ValueError(f"'{expression}' uses {type(node).__name__}, which rules may not")
        if isinstance(node, ast.Name) and node.id not in names:
            raise ValueError(f"'{expression}' names '{node.id}'")
        if isinstance(node, ast.Constant) and not isinstance(node.value, int):
            raise ValueError(f"'{expression}' has a non-integer constant")
    return eval(compile(tree, "<rule>", "eval"), {"__builtins__": {}}, dict(names))  # noqa: S307 - checked above


def check_series(row_id, text, answer, rule):
    terms = [t.strip() for t in text.split(",")]
    if terms.count("?") != 1:
        raise SourceError(f"row {row_id}: a series needs exactly one '?': '{text}'")
    if not answer.isdigit() or len(answer) > 5:
        raise SourceError(f"row {row_id}: a series answer is a number of at most 5 digits: '{answer}'")
    full = [int(answer) if t == "?" else None for t in terms]
    for i, t in enumerate(terms):
        if t != "?":
            try:
                full[i] = int(t)
            except ValueError:
                raise SourceError(f"row {row_id}: '{t}' is not a whole number in '{text}'") from None
    if not rule:
        raise SourceError(f"row {row_id}: a series needs a rule to check its answer")
    kind, _, expression = rule.partition(":")
    try:
        for i, value in enumerate(full):
            n = i + 1
            if kind == "expr":
                expected = safe_eval(expression, {"n": n})
            elif kind == "rec":
                if i < 2:
                    continue  # the first terms seed the recurrence
                expected = safe_eval(expression, {"n": n, "p1": full[i - 1], "p2": full[i - 2]})
            else:
                raise SourceError(f"row {row_id}: unknown rule kind '{kind}' (expr: or rec:)")
            if expected != value:
                what = "the answer" if terms[i] == "?" else f"term {n} ({value})"
                raise SourceError(f"row {row_id}: {what} breaks the rule '{rule}' (it gives {expected})")
    except ValueError as e:
        raise SourceError(f"row {row_id}: bad rule: {e}") from None
    # A player tries the simple rules first: name the rows where one of them reads the shown
    # terms another way (a note, not a refusal: the row's own rule is the intended one).
    shown = [None if t == "?" else int(t) for t in terms]
    others = {name: v for name, v in series_rules.other_answers(shown).items() if v != int(answer)}
    for name, v in sorted(others.items()):
        print(f"build_levels: note: row {row_id}: a {name} rule also fits '{text}' and gives {v}", file=sys.stderr)


def check_row(row, defined=False):
    row_id, kind = row["idnivel"], row["tiponivel"]
    text, answer, pattern = row["textonivel"], row["solucion"], row["pattern"]
    if kind == 1 and defined:
        if text.count("?") != 1 or not answer.isdigit() or len(answer) > 5:
            raise SourceError(f"row {row_id}: a series shows one '?' and answers with at most 5 digits")
    elif kind == 1:
        check_series(row_id, text, answer, row["rule"])
    elif kind == 2:
        if not text.isdigit() or int(text) < 1:
            raise SourceError(f"row {row_id}: a fruit level's text is its picture number: '{text}'")
        parts = pattern.split(":")
        if len(parts) < 4:
            raise SourceError(f"row {row_id}: a fruit level needs four answers 'a:b:c:d': '{pattern}'")
        if parts[:4].count(answer) != 1:
            raise SourceError(f"row {row_id}: the answer '{answer}' must be exactly one of '{pattern}'")
    elif kind == 3:
        if not text.isdigit() or int(text) < 1:
            raise SourceError(f"row {row_id}: a picture test's text is its set number: '{text}'")
        if answer not in ("1", "2", "3", "4"):
            raise SourceError(f"row {row_id}: a picture test's answer is a button 1-4: '{answer}'")
    else:
        raise SourceError(f"row {row_id}: unknown kind {kind} (1 series, 2 fruit, 3 picture test)")


def read_source(path, defined_kinds=()):
    rows = []
    with open(path, encoding="utf-8") as f:
        header = None
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.split(";")
            if header is None:
                if cells != FIELDS:
                    raise SourceError(f"line {number}: the header must be {';'.join(FIELDS)}")
                header = cells
                continue
            if len(cells) != len(FIELDS):
                raise SourceError(f"line {number}: {len(cells)} fields, expected {len(FIELDS)}")
            row = dict(zip(FIELDS, cells))
            for name in ("idnivel", "tiponivel", "locked"):
                if not row[name].isdigit():
                    raise SourceError(f"line {number}: {name} must be a whole number, not '{row[name]}'")
                row[name] = int(row[name])
            for name in ("textonivel", "solucion"):
                if row["tiponivel"] in defined_kinds and (name == "solucion" or row["tiponivel"] == 1):
                    continue  # from the kind's definitions
                if not row[name]:
                    raise SourceError(f"row {row['idnivel']}: {name} is empty")
            rows.append(row)
    if not rows:
        raise SourceError("the source has no rows")
    for expected, row in enumerate(rows, 1):
        if row["idnivel"] != expected:
            raise SourceError(f"row {row['idnivel']}: ids must run 1, 2, 3 ... without gaps (expected {expected})")
    if len(rows) % 3:
        raise SourceError(f"{len(rows)} rows: the count must be a multiple of three")
    return rows


def migrated_rows(migrations):
    """The row ids the game's migrations name: their text is fixed by the game."""
    with open(migrations, encoding="utf-8") as f:
        return {int(n) for n in re.findall(r"idnivel\s*=\s*(\d+)", f.read())}


def load_definitions(frutas, psico, series=None, pinned=()):
    """{kind: {number: (solucion, pattern or, for a series, its text)}} of the definition files
    given (a series is numbered by its row, a picture by its picture number), and the checked
    definitions themselves by kind, for the report."""
    defined = {}
    checked = {}
    try:
        if series:
            checked[1] = series_check.check_file(series, pinned)
            defined[1] = {lv["row"]: (lv["solucion"], lv["text"]) for lv in checked[1]}
        if frutas:
            checked[2] = frutas_check.check_file(frutas)
            defined[2] = {lv["picture"]: (lv["solucion"], lv["pattern"]) for lv in checked[2]}
        if psico:
            checked[3] = psico_check.check_file(psico)
            defined[3] = {s["number"]: (s["solucion"], "") for s in checked[3]}
    except quiz_definitions.DefinitionError as e:
        raise SourceError(str(e)) from None
    return defined, checked


def apply_definitions(rows, defined):
    """Fills the answers of the rows whose kind has definitions; returns {row id: solucion}."""
    names = {1: "series row", 2: "fruit picture", 3: "picture test"}
    wanted = {}
    used = {kind: {} for kind in defined}
    for row in rows:
        kind = row["tiponivel"]
        if kind not in defined:
            continue
        if kind == 1:
            number = row["idnivel"]
            if number not in defined[1]:
                raise SourceError(f"row {number}: series row {number} has no definition")
            if row["rule"]:
                raise SourceError(f"row {number}: the rule comes from the series definition; leave it empty")
            used[1][number] = number
            solucion, text = defined[1][number]
            row["textonivel"] = row["textonivel"] or text
            row["solucion"] = row["solucion"] or solucion
            wanted[number] = (solucion, f"series row {number}", text)
            continue
        number = int(row["textonivel"]) if row["textonivel"].isdigit() else None
        if number not in defined[kind]:
            raise SourceError(f"row {row['idnivel']}: {names[kind]} {row['textonivel']} has no definition")
        if number in used[kind]:
            raise SourceError(f"row {row['idnivel']}: {names[kind]} {number} is already used by row {used[kind][number]}")
        used[kind][number] = row["idnivel"]
        solucion, pattern = defined[kind][number]
        if row["pattern"]:
            raise SourceError(f"row {row['idnivel']}: the pattern comes from the definition of {names[kind]} {number}; "
                              "leave it empty")
        row["pattern"] = pattern
        if not row["solucion"]:
            row["solucion"] = solucion
        wanted[row["idnivel"]] = (solucion, f"{names[kind]} {number}", None)
    for kind, numbers in defined.items():
        unused = sorted(set(numbers) - set(used[kind]))
        if unused:
            raise SourceError(f"{names[kind]} {unused[0]} is defined but no row shows it")
    return wanted


def build(source, migrations, output, frutas=None, psico=None, series=None):
    defined, checked = load_definitions(frutas, psico, series, migrated_rows(migrations))
    rows = read_source(source, tuple(defined))
    wanted = apply_definitions(rows, defined)
    tmp = output + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    db = sqlite3.connect(tmp)
    db.executescript(SCHEMA)
    db.executemany("INSERT INTO niveles (idnivel, tiponivel, locked, textonivel, solucion, pattern) VALUES (?,?,?,?,?,?)",
                   [(r["idnivel"], r["tiponivel"], r["locked"], r["textonivel"], r["solucion"], r["pattern"])
                    for r in rows])
    db.commit()

    # Check every row as the game sees it after its migrations, on an in-memory copy.
    check = sqlite3.connect(":memory:")
    db.backup(check)
    with open(migrations, encoding="utf-8") as f:
        statements = [s.strip() for s in f.read().split(";") if s.strip() and not all(
            l.startswith("--") for l in s.strip().splitlines())]
    snapshot = "SELECT * FROM niveles ORDER BY idnivel"
    for statement in statements:
        before = check.execute(snapshot).fetchall()
        check.execute(statement)
        if check.execute(snapshot).fetchall() == before:
            raise SourceError(f"the migration '{statement.splitlines()[-1]}' changes nothing in the shipped rows")
    by_id = {r["idnivel"]: r for r in rows}
    for (row_id, text, answer) in check.execute("SELECT idnivel, textonivel, solucion FROM niveles ORDER BY idnivel"):
        row = dict(by_id[row_id], textonivel=text, solucion=answer)
        check_row(row, row_id in wanted)
        if row_id in wanted and wanted[row_id][0] != answer:
            raise SourceError(f"row {row_id}: the answer '{answer}' disagrees with {wanted[row_id][1]}, "
                              f"whose answer is '{wanted[row_id][0]}'")
        if row_id in wanted and wanted[row_id][2] is not None and wanted[row_id][2] != text:
            raise SourceError(f"row {row_id}: the text '{text}' disagrees with {wanted[row_id][1]}, "
                              f"which shows '{wanted[row_id][2]}'")
    db.close()
    os.replace(tmp, output)
    return checked


def report(checked):
    """Each kind's difficulty curve and, where the player picks one of four buttons, the
    answer's spread over them."""
    kinds = {1: ("series", "row"), 2: ("fruit", "picture"), 3: ("picture tests", "number")}
    lines = []
    for kind, levels in sorted(checked.items()):
        name, key = kinds[kind]
        lines.append(difficulty_curve.render(name, [(lv[key], lv["difficulty"], lv["aha"]) for lv in levels]))
        if kind != 1:
            lines.append(answer_order.render(name, [lv["position"] for lv in levels]))
    return "\n".join(lines)


def main():
    args = sys.argv[1:]
    options = {}
    while len(args) > 3 and args[-2] in ("--frutas", "--psico", "--series"):
        options[args[-2][2:]] = args[-1]
        args = args[:-2]
    if len(args) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    sys.argv[1:] = args
    try:
        checked = build(*args, **options)
        if checked:
            print(report(checked))
    except (SourceError, OSError, sqlite3.Error) as e:
        print(f"build_levels: {sys.argv[1]}: {e}", file=sys.stderr)
        tmp = sys.argv[3] + ".tmp"
        if os.path.exists(tmp):
            os.remove(tmp)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
