#!/usr/bin/env python3
"""Checks the picture tests (art/levels/psico.toml) by applying each set's rule to its options.

    psico_check.py DEFINITIONS.toml

A figure is written "shape colour [dir=D] [count=N] [empty] [small] [flip]"; a tile (a 3 x 3
board with a few figures) is written "cell:figure; cell:figure" with cells 0..8 read row by row
from the top left. Directions are degrees counter-clockwise from "pointing right". Figures that
look the same are the same: a square turned by 90, a star by 72 or a circle by anything.

Kinds and what makes exactly one option right:
- sequence: every shown figure follows from the one before by the rule's steps ("dir +90",
  "count +1", "colour red>blue>green", "shape circle>square", "fill solid>empty",
  "size big>small"); the right option is the step after the last one.
- grid: nine cells with one "?"; the right option is the only one that makes every rule hold:
  "latin <attribute>" (every row and every column holds the same three values), "row <attribute>
  <step>" (left to right along every row), "col <attribute> <step>" (top to bottom), "row
  <attribute> =" (one value per row); what no rule names is the same in every cell.
- odd: the four options; three share something the fourth lacks, and no other likeness singles
  out a different one.
- mirror: the tile seen in a mirror ("vertical": left and right swap; "horizontal": up and down).
- rotate: the tile turned clockwise by 90, 180 or 270 degrees.
- count: how many figures of the field match the target ("triangle", or "triangle red"); the
  options are numbers.
Each set's `answer` (1 to 4, the button) must be that option, and sets are numbered 1, 2, 3 ...
"""
import sys

import quiz_definitions

SHAPES = {"circle": 0, "square": 90, "cross": 90, "hexagon": 60, "star": 72, "diamond": 180, "triangle": 120,
          "arrow": 360, "heart": 360, "flag": 360}
# shapes whose look is not symmetric about their pointing axis: mirroring them is no rotation
CHIRAL = {"flag"}
COLOURS = {"red", "blue", "green", "yellow", "purple", "orange", "brown", "grey"}
ATTRIBUTES = ("shape", "colour", "fill", "count", "size", "dir", "flip")
KINDS = ("sequence", "grid", "odd", "mirror", "rotate", "count")


class SetError(quiz_definitions.DefinitionError):
    what = "picture test"


def figure(text):
    words = text.split()
    if len(words) < 2 or words[0] not in SHAPES or words[1] not in COLOURS:
        raise ValueError(f"'{text}' must start with a shape and a colour")
    fig = {"shape": words[0], "colour": words[1], "fill": "solid", "count": 1, "size": "big", "dir": 0, "flip": False}
    for w in words[2:]:
        if w.startswith("dir="):
            fig["dir"] = int(w[4:])
        elif w.startswith("count="):
            fig["count"] = int(w[6:])
        elif w == "empty":
            fig["fill"] = "empty"
        elif w == "small":
            fig["size"] = "small"
        elif w == "flip":
            fig["flip"] = True
        else:
            raise ValueError(f"'{w}' in '{text}' is no figure attribute")
    if not 1 <= fig["count"] <= 6:
        raise ValueError(f"'{text}': count must be 1 to 6")
    return fig


def look(fig):
    """What the eye sees: directions folded by the shape's symmetry."""
    sym = SHAPES[fig["shape"]]
    d = 0 if sym == 0 else fig["dir"] % sym
    flip = fig["flip"] if fig["shape"] in CHIRAL else False
    return (fig["shape"], fig["colour"], fig["fill"], fig["count"], fig["size"], d, flip)


def tile(text):
    cells = {}
    for part in text.split(";"):
        cell, colon, fig = part.strip().partition(":")
        if not colon or not cell.strip().isdigit() or not 0 <= int(cell) <= 8 or int(cell) in cells:
            raise ValueError(f"'{part.strip()}' must be '<cell 0..8>:<figure>', each cell once")
        cells[int(cell)] = figure(fig)
    return cells


def tile_look(cells):
    return frozenset((c, look(f)) for c, f in cells.items())


def mirrored(cells, axis):
    out = {}
    for c, fig in cells.items():
        r, k = divmod(c, 3)
        if axis == "vertical":
            c2, d = r * 3 + (2 - k), 180 - fig["dir"]
        elif axis == "horizontal":
            c2, d = (2 - r) * 3 + k, -fig["dir"]
        else:
            raise ValueError(f"mirror axis '{axis}' (vertical or horizontal)")
        out[c2] = dict(fig, dir=d % 360, flip=not fig["flip"])
    return out


def rotated(cells, angle):
    if angle not in (90, 180, 270):
        raise ValueError(f"rotation {angle} (90, 180 or 270 clockwise)")
    out = dict(cells)
    for _ in range(angle // 90):
        nxt = {}
        for c, fig in out.items():
            r, k = divmod(c, 3)
            nxt[k * 3 + (2 - r)] = dict(fig, dir=(fig["dir"] - 90) % 360)
        out = nxt
    return out


def step(fig, rule):
    """The figure after one step of every part of the rule."""
    out = dict(fig)
    for part in rule.split(","):
        attr, _, how = part.strip().partition(" ")
        how = how.strip()
        if attr not in ATTRIBUTES:
            raise ValueError(f"rule '{part.strip()}' names no attribute")
        if ">" in how:
            cycle = [v.strip() for v in how.split(">")]
            current = str(out[attr]).lower() if attr == "flip" else out[attr]
            if current not in cycle:
                raise ValueError(f"'{current}' is not in the cycle '{how}'")
            out[attr] = cycle[(cycle.index(current) + 1) % len(cycle)]
        else:
            out[attr] = out[attr] + int(how)
            if attr == "dir":
                out[attr] %= 360
    return out


def grid_holds(cells, rule):
    words = rule.split()
    if len(words) < 2 or words[1] not in ATTRIBUTES:
        raise ValueError(f"grid rule '{rule}'")
    kind, attr = words[0], words[1]
    rows = [cells[i * 3:i * 3 + 3] for i in range(3)]
    cols = [cells[i::3] for i in range(3)]

    def value(f):
        return look(f)[ATTRIBUTES.index(attr)]
    if kind == "latin":
        first = {value(f) for f in rows[0]}
        return len(first) == 3 and all({value(f) for f in line} == first for line in rows + cols)
    lines = rows if kind == "row" else cols if kind == "col" else None
    if lines is None or len(words) != 3:
        raise ValueError(f"grid rule '{rule}'")
    if words[2] == "=":
        return all(len({value(f) for f in line}) == 1 for line in lines)
    return all(value(step(line[i], f"{attr} {words[2]}")) == value(line[i + 1]) for line in lines for i in range(2))


def count_matches(field, target):
    words = target.split()
    n = 0
    for entry in field:
        text, _, times = entry.rpartition(" x")
        fig = figure(text)
        if fig["shape"] == words[0] and (len(words) == 1 or fig["colour"] == words[1]):
            n += int(times) * fig["count"]
    return n


def fitting(definition):
    """The option numbers (1..4) that the set's rule accepts."""
    kind = definition.get("kind")
    options = definition.get("options", [])
    if len(options) != 4:
        raise ValueError("a set has four options")
    if kind == "sequence":
        shown = [figure(t) for t in definition["shown"]]
        rule = definition["rule"]
        for i in range(len(shown) - 1):
            if look(step(shown[i], rule)) != look(shown[i + 1]):
                raise ValueError(f"shown figure {i + 2} does not follow from figure {i + 1} by '{rule}'")
        want = look(step(shown[-1], rule))
        return [i + 1 for i, o in enumerate(options) if look(figure(o)) == want]
    if kind == "grid":
        cells = definition["cells"]
        if len(cells) != 9 or cells.count("?") != 1:
            raise ValueError("a grid has nine cells, one of them '?'")
        out = []
        for i, o in enumerate(options):
            filled = [figure(o) if c == "?" else figure(c) for c in cells]
            named = {r.split()[1] for r in definition["rules"] if len(r.split()) > 1}
            # what no rule names is the same in every cell
            same = all(len({look(f)[ATTRIBUTES.index(a)] for f in filled}) == 1 for a in ATTRIBUTES if a not in named)
            if same and all(grid_holds(filled, r) for r in definition["rules"]):
                out.append(i + 1)
        return out
    if kind == "odd":
        figs = [look(figure(o)) for o in options]
        singled = set()
        for a in range(len(ATTRIBUTES)):
            values = [f[a] for f in figs]
            for i, v in enumerate(values):
                if values.count(v) == 1 and len(set(values)) == 2:
                    singled.add(i + 1)
        return sorted(singled)
    if kind in ("mirror", "rotate"):
        cells = tile(definition["tile"])
        want = tile_look(mirrored(cells, definition["axis"]) if kind == "mirror" else rotated(cells, definition["angle"]))
        if kind == "rotate" and tile_look(cells) == want:
            raise ValueError("the tile looks the same after the turn")
        return [i + 1 for i, o in enumerate(options) if tile_look(tile(o)) == want]
    if kind == "count":
        n = count_matches(definition["field"], definition["target"])
        return [i + 1 for i, o in enumerate(options) if str(o).isdigit() and int(o) == n]
    raise ValueError(f"unknown kind '{kind}' ({', '.join(KINDS)})")


def check_set(definition, expected):
    number = definition.get("number")
    if number != expected:
        raise SetError(number, f"sets must be numbered 1, 2, 3 ... (expected {expected})")
    answer = definition.get("answer")
    if answer not in (1, 2, 3, 4):
        raise SetError(number, f"the answer must be a button 1 to 4, not {answer!r}")
    try:
        fits = fitting(definition)
    except (ValueError, KeyError, TypeError) as e:
        raise SetError(number, f"{definition.get('kind')}: {e}") from None
    if len(fits) != 1:
        raise SetError(number, f"{len(fits)} options fit the rule ({fits}), not exactly one")
    if fits != [answer]:
        raise SetError(number, f"option {fits[0]} fits the rule, but the answer says {answer}")
    return {"number": number, "solucion": str(answer)}


def check_file(path):
    return quiz_definitions.check_all(path, "set", check_set)


if __name__ == "__main__":
    sys.exit(quiz_definitions.main("psico_check", __doc__, check_file,
                                   lambda sets: f"{len(sets)} picture tests, each with exactly one option that fits"))
