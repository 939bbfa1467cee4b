#!/usr/bin/env python3
"""Checks the number series (art/levels/series.toml) and works out what each row shows.

    series_check.py DEFINITIONS.toml

A level names its rule family and parameters; the terms, the text with its '?', the answer and
the difficulty all follow from them, so nothing a player sees is typed by hand. A level is
refused, naming its row and the reason, when:
- its family is unknown or its parameters do not fit the family;
- it shows fewer than four terms besides the '?', or a term that is negative or over 5 digits;
- a simpler rule a player would try first (series_rules) reads the shown terms with another
  answer;
- another level uses the same family with the same parameters up to the starting point (a
  near-copy), or shows the same text.
The set as a whole is refused when it uses fewer than MIN_FAMILIES families or its difficulty
breaks the ordering rule (difficulty_curve).
"""
import sys

import difficulty_curve
import quiz_definitions
import series_rules

MIN_FAMILIES = 8
MAX_ANSWER = 99999


class SeriesError(quiz_definitions.DefinitionError):
    what = "series row"


def _primes(count):
    out, n = [], 2
    while len(out) < count:
        if all(n % p for p in out if p * p <= n):
            out.append(n)
        n += 1
    return out


def _digit_sum(n):
    return sum(int(c) for c in str(n))


def _recur(first, step, count):
    out = [first]
    for n in range(1, count):
        out.append(step(out[-1], n, out))
    return out


# Each family: (its parameters, the terms for (params, count), the steps a player must see,
# which parameters only move the series without changing its rule). The step count is the
# family's share of the difficulty.
FAMILIES = {
    "arithmetic": (("start", "step"), lambda p, k: [p["start"] + p["step"] * i for i in range(k)], 1, ("start",)),
    "geometric": (("start", "ratio"), lambda p, k: [p["start"] * p["ratio"] ** i for i in range(k)], 2, ("start",)),
    "interleaved": (("start", "step", "start2", "step2"),
                    lambda p, k: [p["start"] + p["step"] * (i // 2) if i % 2 == 0 else p["start2"] + p["step2"] * (i // 2)
                                  for i in range(k)], 3, ("start", "start2")),
    "alternating": (("start", "add", "times"),
                    lambda p, k: _recur(p["start"], lambda t, n, _: t + p["add"] if n % 2 else t * p["times"], k), 3,
                    ("start",)),
    "squares": (("from", "offset"), lambda p, k: [(p["from"] + i) ** 2 + p["offset"] for i in range(k)], 3, ("from",)),
    "triangular": (("from", "offset"), lambda p, k: [(p["from"] + i) * (p["from"] + i + 1) // 2 + p["offset"]
                                                   for i in range(k)], 3, ("from",)),
    "growing difference": (("start", "first", "grow"),
                           lambda p, k: _recur(p["start"], lambda t, n, _: t + p["first"] + p["grow"] * (n - 1), k), 3,
                           ("start",)),
    "primes": (("from", "offset"), lambda p, k: [q + p["offset"] for q in _primes(p["from"] + k)[p["from"]:]], 3.5,
               ("from",)),
    "cubes": (("from", "offset"), lambda p, k: [(p["from"] + i) ** 3 + p["offset"] for i in range(k)], 4, ("from",)),
    "two before": (("first", "second"),
                   lambda p, k: _recur(p["first"], lambda t, n, seen: p["second"] if n == 1 else t + seen[-2], k), 4,
                   ("first", "second")),
    "times and add": (("start", "times", "add"),
                      lambda p, k: _recur(p["start"], lambda t, n, _: t * p["times"] + p["add"], k), 4, ("start",)),
    "growing factor": (("start", "factor"),
                       lambda p, k: _recur(p["start"], lambda t, n, _: t * (p["factor"] + n - 1), k), 4, ("start",)),
    "digit sum": (("start",), lambda p, k: _recur(p["start"], lambda t, n, _: t + _digit_sum(t), k), 5, ()),
    "double less powers": (("start", "less"),
                           lambda p, k: _recur(p["start"], lambda t, n, _: 2 * t - p["less"] * 2 ** (n - 1), k), 5,
                           ("start",)),
}


def terms_of(level):
    family = level.get("family")
    if family not in FAMILIES:
        raise ValueError(f"unknown family '{family}' ({', '.join(FAMILIES)})")
    names, make, _, _ = FAMILIES[family]
    params = level.get("params", {})
    if sorted(params) != sorted(names) or not all(isinstance(v, int) for v in params.values()):
        raise ValueError(f"a {family} series takes the whole numbers {', '.join(names)}")
    count = level.get("terms")
    if not isinstance(count, int) or not 5 <= count <= 9:
        raise ValueError("a series shows 5 to 9 terms, one of them the '?'")
    return make(params, count)


def difficulty(family, full, hole, count):
    """Rule steps, plus what makes the same rule harder to see: big numbers, a falling series,
    the '?' away from the end, and few terms to read it from."""
    steps = FAMILIES[family][2]
    size = len(str(max(full))) * 0.5
    falling = 0.5 if full[-1] < full[0] else 0.0
    where = 1.0 if hole == 0 else (0.5 if hole < count - 1 else 0.0)
    few = 0.5 if count - 1 <= 4 else 0.0
    return round(steps + size + falling + where + few, 1)


def signature(level):
    """What makes two levels the same puzzle: the family and every parameter that changes the
    rule rather than where it starts."""
    family = level["family"]
    if family == "two before":
        # 2, 3, 5, 8 ... is 1, 1, 2, 3 ... started later: walk both seeds back while the term
        # before them is still a whole number a series could show
        a, b = level["params"]["first"], level["params"]["second"]
        while 0 <= b - a and (b - a, a) != (a, b):
            a, b = b - a, a
        return (family, a, b)
    fixed = FAMILIES[family][3]
    return (family,) + tuple(sorted((k, v) for k, v in level["params"].items() if k not in fixed))


def check_level(level, pinned=()):
    row = level.get("row")
    if not isinstance(row, int) or row < 1:
        raise SeriesError(row, "each level names its row (a whole number from 1)")
    try:
        full = terms_of(level)
    except (ValueError, TypeError, KeyError) as e:
        raise SeriesError(row, str(e)) from None
    hole = level.get("hole")
    if not isinstance(hole, int) or not 1 <= hole <= len(full):
        raise SeriesError(row, f"the '?' is term 1 to {len(full)}, not {hole!r}")
    hole -= 1
    if any(t < 0 or t > MAX_ANSWER for t in full):
        raise SeriesError(row, f"terms must be whole numbers from 0 to {MAX_ANSWER}: {full}")
    shown = [None if i == hole else t for i, t in enumerate(full)]
    text = ", ".join("?" if t is None else str(t) for t in shown)
    answer = full[hole]
    others = {name: v for name, v in series_rules.other_answers(shown).items() if v != answer}
    if others and row not in pinned:
        name, v = sorted(others.items())[0]
        raise SeriesError(row, f"the {name} rule also fits '{text}' and gives {v}, not {answer}")
    return {"row": row, "text": text, "solucion": str(answer), "family": level["family"],
            "difficulty": difficulty(level["family"], full, hole, len(full)), "aha": bool(level.get("aha")),
            "signature": signature(level)}


def check_set(levels):
    """Across the levels: no two the same puzzle, enough families, a rising difficulty."""
    seen = {}
    texts = {}
    for lv in levels:
        if lv["text"] in texts:
            raise SeriesError(lv["row"], f"shows the same series as row {texts[lv['text']]}: '{lv['text']}'")
        texts[lv["text"]] = lv["row"]
        if lv["signature"] in seen:
            raise SeriesError(lv["row"], f"repeats row {seen[lv['signature']]}: the same {lv['family']} rule "
                                         "from another start")
        seen[lv["signature"]] = lv["row"]
    rows = [lv["row"] for lv in levels]
    if rows != sorted(rows):
        raise SeriesError("set", "levels must be listed in map order")
    difficulty_curve.check("series row", [(lv["row"], lv["difficulty"], lv["aha"]) for lv in levels], SeriesError)
    families = {lv["family"] for lv in levels}
    if len(families) < MIN_FAMILIES:
        raise SeriesError("set", f"{len(families)} rule families; a series set uses at least {MIN_FAMILIES}")
    return levels


def check_file(path, pinned=()):
    """The checked levels in map order; raises SeriesError. `pinned` rows are the ones a game
    migration writes: their text is fixed, so a second reading is reported, not refused."""
    levels = [check_level(lv, pinned) for lv in quiz_definitions.load(path, "level")]
    return check_set(levels)


def family_counts(levels):
    counts = {}
    for lv in levels:
        counts[lv["family"]] = counts.get(lv["family"], 0) + 1
    return counts


if __name__ == "__main__":
    sys.exit(quiz_definitions.main("series_check", __doc__, check_file,
                                   lambda levels: f"{len(levels)} series in {len(family_counts(levels))} rule families"))
