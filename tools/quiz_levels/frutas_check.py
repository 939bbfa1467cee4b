#!/usr/bin/env python3
"""Checks the fruit equations (art/levels/frutas.toml) without trusting their author.

    frutas_check.py DEFINITIONS.toml

For every level it solves the system itself, by trying every whole value 0..MAX_VALUE for each
fruit (fruits in order of first appearance, each equation judged as soon as its fruits have
values), and refuses the level, naming its picture number and the reason, unless:
- the system has exactly one solution;
- the question's value (or, for "? = N", the one choice worth N) is `answer`;
- `answers` are four short texts without ":", of which exactly one is `answer`, put in button
  order by the level's `seed` (answer_order);
- the question is none of the rows in another order (the picture would print its own answer);
- every row reads the same left to right as the picture draws it (shown_tokens puts brackets
  round the products of a row that also adds, so nobody has to know that x comes first);
- no other level is the same system with other fruits drawn (same shape, same values);
- pictures are numbered 1, 2, 3 ... in order.
The set as a whole must rise in difficulty (difficulty_curve) and spread its answers over the
four buttons (answer_order).
The reading of a row is ordinary arithmetic: "x" multiplies and goes before "+" and "-".
"""
import sys

import answer_order
import difficulty_curve
import quiz_definitions

FRUITS = {"apple", "banana", "cherry", "strawberry", "orange", "grapes", "pear", "watermelon"}
MAX_VALUE = 200
MAX_ANSWER_CHARS = 4
LETTERS = "ABCD"


class LevelError(quiz_definitions.DefinitionError):
    what = "fruit picture"

    @property
    def picture(self):
        return self.number


def tokens(expression):
    out = []
    for word in expression.split():
        if word in ("+", "-", "x"):
            out.append(word)
        elif word.isdigit():
            out.append(int(word))
        elif word in FRUITS:
            out.append(word)
        else:
            raise ValueError(f"'{word}' is neither a fruit, a whole number nor + - x")
    if not out or len(out) % 2 == 0:
        raise ValueError(f"'{expression}' is not a term, sign, term ... row")
    for i, t in enumerate(out):
        if (i % 2 == 1) != (t in ("+", "-", "x")):
            raise ValueError(f"'{expression}' must alternate terms and signs")
    return out


def value(toks, values):
    """Sums of products, left to right."""
    total, sign, product = 0, 1, None
    i = 0
    while i < len(toks):
        t = toks[i]
        v = values[t] if isinstance(t, str) else t
        product = v if product is None else product * v
        op = toks[i + 1] if i + 1 < len(toks) else None
        if op != "x":
            total += sign * product
            product = None
            sign = -1 if op == "-" else 1
        i += 2
    return total


def parse_line(text):
    left, eq, right = text.partition("=")
    if not eq or not right.strip().isdigit():
        raise ValueError(f"'{text}' must read '<fruits and signs> = <whole number>'")
    return tokens(left), int(right)


def solutions(equations, limit=2):
    order = []
    for toks, _ in equations:
        for t in toks:
            if isinstance(t, str) and t not in ("+", "-", "x") and t not in order:
                order.append(t)
    # each equation is judged once all of its fruits have values
    ready = {}
    for toks, result in equations:
        names = {t for t in toks if isinstance(t, str) and t not in ("+", "-", "x")}
        last = max(order.index(n) for n in names) if names else -1
        ready.setdefault(last, []).append((toks, result))
    found = []
    values = {}

    def search(k):
        if len(found) >= limit:
            return
        if k == len(order):
            found.append(dict(values))
            return
        for v in range(MAX_VALUE + 1):
            values[order[k]] = v
            if all(value(toks, values) == result for toks, result in ready.get(k, [])):
                search(k + 1)
            if len(found) >= limit:
                break
        values.pop(order[k], None)

    for toks, result in ready.get(-1, []):
        if value(toks, {}) != result:
            return []
    search(0)
    return found


def monomials(toks):
    """A row's left side as what it adds up: a sorted list of (sign, sorted factors)."""
    out, sign, factors = [], 1, []
    for i in range(0, len(toks), 2):
        factors.append(str(toks[i]))
        op = toks[i + 1] if i + 1 < len(toks) else None
        if op != "x":
            out.append((sign, tuple(sorted(factors))))
            factors = []
            sign = -1 if op == "-" else 1
    return sorted(out)


def shown_tokens(toks):
    """The row as the picture draws it: in a row that both multiplies and adds, each product
    stands in brackets."""
    mixed = "x" in toks and ("+" in toks or "-" in toks)
    out = []
    for i in range(0, len(toks), 2):
        starts = mixed and i + 1 < len(toks) and toks[i + 1] == "x" and (i == 0 or toks[i - 1] != "x")
        ends = mixed and i > 0 and toks[i - 1] == "x" and (i + 1 >= len(toks) or toks[i + 1] != "x")
        out += (["("] if starts else []) + [toks[i]] + ([")"] if ends else [])
        if i + 1 < len(toks):
            out.append(toks[i + 1])
    return out


def read_left_to_right(shown, values):
    """What a player who works left to right gets from the drawn row (brackets first)."""
    def run(items):
        total, op = None, "+"
        i = 0
        while i < len(items):
            t = items[i]
            if t == "(":
                depth, j = 1, i + 1
                while depth:
                    depth += {"(": 1, ")": -1}.get(items[j], 0)
                    j += 1
                v, i = run(items[i + 1:j - 1]), j
            elif t in ("+", "-", "x"):
                op, i = t, i + 1
                continue
            else:
                v, i = (values[t] if isinstance(t, str) else t), i + 1
            total = v if total is None else total + v if op == "+" else total - v if op == "-" else total * v
        return total
    return run(shown)


def difficulty(equations, question_toks, values, lettered):
    """Unknowns, rows to read, operations beyond adding, the size of the numbers, and a
    choice among fruits instead of a value to work out."""
    unknowns = len(values)
    rows = len(equations)
    every = [t for toks, _ in equations for t in toks] + list(question_toks)
    times = every.count("x")
    minus = every.count("-")
    big = max([r for _, r in equations] + [0])
    return round(unknowns * 1.0 + rows * 0.3 + times * 0.4 + minus * 0.3 + len(str(big)) * 0.3
                 + (1.0 if lettered else 0.0), 1)


def shape(equations, question_toks):
    """The system with its fruits renamed by first appearance: two levels of one shape differ
    only in their numbers."""
    names = {}

    def canon(toks):
        return " ".join(names.setdefault(t, f"F{len(names)}") if isinstance(t, str) and t in FRUITS else
                        ("n" if isinstance(t, int) else t) for t in toks)
    return " / ".join(canon(toks) for toks, _ in equations) + " ? " + canon(question_toks)


def check_level(level, expected_picture):
    picture = level.get("picture")
    if picture != expected_picture:
        raise LevelError(picture, f"pictures must be numbered 1, 2, 3 ... (expected {expected_picture})")
    try:
        equations = [parse_line(line) for line in level.get("lines", [])]
    except ValueError as e:
        raise LevelError(picture, str(e)) from None
    if not equations:
        raise LevelError(picture, "no equations")
    answers, answer = level.get("answers", []), level.get("answer")
    if len(answers) != 4 or any(not isinstance(a, str) or ":" in a or not a or len(a) > MAX_ANSWER_CHARS
                                for a in answers):
        raise LevelError(picture, f"answers must be four texts of 1 to {MAX_ANSWER_CHARS} characters without ':'")
    if answers.count(answer) != 1:
        raise LevelError(picture, f"the answer '{answer}' must be exactly one of {answers}")
    seed = level.get("seed")
    found = solutions(equations)
    if not found:
        raise LevelError(picture, f"the equations have no solution in whole numbers 0..{MAX_VALUE}")
    if len(found) > 1:
        raise LevelError(picture, f"the equations have more than one solution ({found[0]} and {found[1]})")
    values = found[0]
    for n, (toks, result) in enumerate(equations, 1):
        if read_left_to_right(shown_tokens(toks), values) != result:
            raise LevelError(picture, f"row {n} read left to right as drawn does not give {result}")
    question = level.get("question", "")
    lettered = question.startswith("?")
    question_toks = []
    if lettered:
        _, eq, wanted = question.partition("=")
        choices = level.get("choices", [])
        if not eq or not wanted.strip().isdigit() or len(choices) != 4 or answers != list(LETTERS):
            raise LevelError(picture, "'? = N' asks for one of four choices answered A, B, C, D")
        if any(c not in values for c in choices):
            raise LevelError(picture, "every choice must be a fruit of the equations")
        try:
            choices = answer_order.shuffled(choices, seed)
        except ValueError as e:
            raise LevelError(picture, str(e)) from None
        fitting = [LETTERS[i] for i, c in enumerate(choices) if values[c] == int(wanted)]
        if len(fitting) != 1:
            raise LevelError(picture, f"{len(fitting)} choices are worth {wanted.strip()}, not one")
        computed = fitting[0]
        buttons = list(LETTERS)
    else:
        try:
            toks = tokens(question)
        except ValueError as e:
            raise LevelError(picture, str(e)) from None
        missing = [t for t in toks if isinstance(t, str) and t not in ("+", "-", "x") and t not in values]
        if missing:
            raise LevelError(picture, f"the question names {missing[0]}, which no equation gives")
        computed = str(value(toks, values))
        question_toks = toks
        for n, (row, _) in enumerate(equations, 1):
            if monomials(row) == monomials(toks):
                raise LevelError(picture, f"the question is row {n} in another order: the picture shows its answer")
        try:
            buttons = answer_order.shuffled(answers, seed, key=lambda a: (len(a), a))
        except ValueError as e:
            raise LevelError(picture, str(e)) from None
    if computed != answer:
        raise LevelError(picture, f"the question's value is {computed}, not the answer '{answer}'")
    return {"picture": picture, "solucion": answer, "pattern": ":".join(buttons), "values": values,
            "position": buttons.index(answer) + 1, "choices": choices if lettered else None,
            "difficulty": difficulty(equations, question_toks, values, lettered), "aha": bool(level.get("aha")),
            "shape": shape(equations, question_toks)}


def check_set(levels):
    seen = {}
    for lv in levels:
        key = (lv["shape"], tuple(sorted(lv["values"].values())))
        if key in seen:
            raise LevelError(lv["picture"], f"repeats picture {seen[key]}: the same system with other fruits")
        seen[key] = lv["picture"]
    answer_order.check_spread([(lv["picture"], lv["position"]) for lv in levels], LevelError)
    difficulty_curve.check("fruit picture", [(lv["picture"], lv["difficulty"], lv["aha"]) for lv in levels], LevelError)
    return levels


def check_file(path):
    """The checked levels (picture, solucion, pattern in button order) in order; raises LevelError."""
    return check_set(quiz_definitions.check_all(path, "level", check_level))


if __name__ == "__main__":
    sys.exit(quiz_definitions.main("frutas_check", __doc__, check_file,
                                   lambda levels: f"{len(levels)} fruit levels, each with one solution and one right answer"))
