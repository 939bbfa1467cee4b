#!/usr/bin/env python3
"""Checks the picture tests (art/levels/psico.toml) by applying each set's rule to its options,
as they are drawn.

    psico_check.py DEFINITIONS.toml

A figure is written "shape colour [dir=D] [count=N] [empty] [small] [flip]"; a tile (a 3 x 3
board with a few figures) is written "cell:figure; cell:figure" with cells 0..8 read row by row
from the top left. Directions are degrees counter-clockwise from "pointing right". Figures that
look the same are the same: a square turned by 90, a star by 72 or a circle by anything. The
checker sees each figure as psico_layout draws it: its size in pixels (a figure alone is drawn
as big as one of a group), colour, fill, how many, where, its turn and its mirror image.

Kinds and what makes exactly one option right:
- sequence: every shown figure follows from the one before by the rule's steps ("dir +90",
  "count +1", "colour red>blue>green", "shape circle>square", "fill solid>empty",
  "size big>small"); the right option is the step after the last one. No other option may
  continue the shown figures by a simpler reading (each thing seen staying the same, stepping
  evenly or taking turns).
- grid: nine cells with one "?"; the right option is the only one that makes every rule hold:
  "latin <attribute>" (every row and every column holds the same three values), "row <attribute>
  <step>" (left to right along every row), "col <attribute> <step>" (top to bottom), "row
  <attribute> =" (one value per row); what no rule names is the same in every cell.
- odd: the four options; the one that differs in the named `rule` attribute is the answer, and
  nothing else a player sees (size as drawn included) singles out another option.
- mirror: the tile seen in a mirror ("vertical": left and right swap; "horizontal": up and down).
- rotate: the tile turned clockwise by 90, 180 or 270 degrees.
- count: how many figures of the field are the target ("triangle red": a shape and a colour,
  so the target drawn beside the field is exactly what to count); the options are numbers.
- overlay: two tiles put together: "add" (every figure of both; no cell in both), "remove" (the
  first without the cells the second fills) or "common" (only what both show in the same cell).
- path: arrows on a 3 x 3 board; from the `start` cell, follow the arrow you stand on `steps`
  times; the options are the cells where you may end.
`answer` (1 to 4) names the right one of the written options; `seed` puts them in button order
(answer_order). Sets are numbered 1, 2, 3 ...; a set may not show the same figures as another;
every figure is drawn at least psico_layout.MIN_PX across. The set as a whole must rise in
difficulty (difficulty_curve), spread its answers over the buttons, and not show one kind twice
within KIND_GAP sets.
"""
import sys

import answer_order
import difficulty_curve
import psico_layout as lay
import quiz_definitions

SHAPES = {"circle": 0, "square": 90, "cross": 90, "hexagon": 60, "star": 72, "diamond": 180, "triangle": 120,
          "arrow": 360, "heart": 360, "flag": 360}
# shapes whose look is not symmetric about their pointing axis: mirroring them is no rotation
CHIRAL = {"flag"}
COLOURS = {"red", "blue", "green", "yellow", "purple", "orange", "brown", "grey"}
ATTRIBUTES = ("shape", "colour", "fill", "count", "size", "dir", "flip")
KINDS = ("sequence", "grid", "odd", "mirror", "rotate", "count", "overlay", "path")
# how hard the kind is to read at all; the rest of a set's difficulty is its own
KIND_BASE = {"odd": 1.5, "count": 1.5, "sequence": 1.5, "mirror": 2.0, "rotate": 2.5, "grid": 1.0,
             "overlay": 2.0, "path": 2.3}
# what one more figure (or, on a path, one more move) adds
FIGURE_WEIGHT = {"mirror": 0.35, "rotate": 0.35, "overlay": 0.35, "path": 0.3}
KIND_GAP = 5
DIRS = {0: (0, 1), 90: (-1, 0), 180: (0, -1), 270: (1, 0)}  # (row, column) moves of an arrow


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
    if not 1 <= fig["count"] <= lay.MAX_COUNT:
        raise ValueError(f"'{text}': count must be 1 to {lay.MAX_COUNT}")
    return fig


def folded(fig):
    sym = SHAPES[fig["shape"]]
    return 0 if sym == 0 else fig["dir"] % sym


def look(fig, radius=None):
    """What the eye sees: directions folded by the shape's symmetry, the size in pixels when
    the drawn radius is known."""
    flip = fig["flip"] if fig["shape"] in CHIRAL else False
    size = fig["size"] if radius is None else round(2 * radius)
    return (fig["shape"], fig["colour"], fig["fill"], fig["count"], size, folded(fig), flip)


def drawn(fig, r, dim):
    """The look of a figure entry drawn in a slot of radius r (every instance has one size)."""
    return look(fig, lay.instances(fig, 0, 0, r, dim)[0][2])


def tile(text):
    cells = {}
    for part in text.split(";"):
        cell, colon, fig = part.strip().partition(":")
        if not colon or not cell.strip().isdigit() or not 0 <= int(cell) <= 8 or int(cell) in cells:
            raise ValueError(f"'{part.strip()}' must be '<cell 0..8>:<figure>', each cell once")
        cells[int(cell)] = figure(fig)
        if cells[int(cell)]["count"] != 1:
            raise ValueError(f"'{part.strip()}': a tile cell holds one figure")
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


def overlaid(first, second, op):
    if op == "add":
        both = set(first) & set(second)
        if both:
            raise ValueError(f"'add' puts two figures in cell {min(both)}")
        return {**first, **second}
    if op == "remove":
        return {c: f for c, f in first.items() if c not in second}
    if op == "common":
        return {c: f for c, f in first.items() if c in second and look(second[c]) == look(f)}
    raise ValueError(f"overlay '{op}' (add, remove or common)")


def walk(arrows, start, steps):
    """The cells the token stands on, from the start, following the arrow under it."""
    if len(arrows) != 9:
        raise ValueError("a path board has nine arrows")
    cell, road = start, [start]
    for _ in range(steps):
        d = arrows[cell]
        if d not in DIRS:
            raise ValueError(f"the path reaches cell {cell}, which has no arrow")
        dr, dc = DIRS[d]
        r, c = divmod(cell, 3)
        r, c = r + dr, c + dc
        if not (0 <= r < 3 and 0 <= c < 3):
            raise ValueError(f"the arrow in cell {cell} leads off the board")
        cell = r * 3 + c
        road.append(cell)
    return road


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
            if attr == "flip":
                out[attr] = out[attr] == "true"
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


def field_figures(field):
    out = []
    for entry in field:
        text, _, times = entry.rpartition(" x")
        fig = figure(text)
        if fig["count"] != 1:
            raise ValueError(f"'{entry}': the field lists single figures")
        out += [fig] * int(times)
    return out


def simple_next(shown):
    """What a player reads from the shown figures, thing by thing: each attribute stays the
    same, steps evenly, or takes turns (every second or third); None where none of these fits."""
    guess = []
    for a, attr in enumerate(ATTRIBUTES):
        values = [x[1][a] for x in shown] if attr != "dir" else [x[0]["dir"] for x in shown]
        nxt = None
        if len(set(values)) == 1:
            nxt = values[0]
        elif isinstance(values[0], (int, float)) and not isinstance(values[0], bool):
            diffs = {(values[i + 1] - values[i]) % 360 if attr == "dir" else values[i + 1] - values[i]
                     for i in range(len(values) - 1)}
            if len(diffs) == 1:
                nxt = values[-1] + diffs.pop()
        if nxt is None:
            for period in (2, 3):
                if len(values) > period and all(values[i] == values[i - period] for i in range(period, len(values))):
                    nxt = values[len(values) - period]
                    break
        if nxt is None:
            return None
        if attr == "dir":
            sym = SHAPES[guess[0]] if guess and guess[0] in SHAPES else 0
            nxt = 0 if sym == 0 else nxt % sym
        guess.append(nxt)
    return tuple(guess)


def fitting(d):
    """(the written option numbers the set's rule accepts, the options' looks, a note of the
    fairness check or None)."""
    kind = d.get("kind")
    options = d.get("options", [])
    if len(options) != 4:
        raise ValueError("a set has four options")
    if kind in ("sequence", "odd", "grid"):
        figs = [figure(o) for o in options]
        others = [figure(t) for t in d.get("shown", []) + [c for c in d.get("cells", []) if c != "?"]]
        dim = lay.slot_dim(max(f["count"] for f in figs + others))
        r = {"sequence": lay.SEQ_R, "odd": lay.ODD_R, "grid": lay.GRID_R}[kind]
        looks = [drawn(f, r, dim) for f in figs]
        sizes = [lay.instances(f, 0, 0, min(r, lay.OPTION_R), dim)[0][2] for f in figs + others]
        for f, radius in zip(figs + others, sizes):
            if lay.across(f["shape"], radius) < lay.MIN_PX:
                raise ValueError(f"a {f['shape']} is drawn {lay.across(f['shape'], radius):.0f} px across, "
                                 f"under {lay.MIN_PX}")
    if kind == "sequence":
        shown = [figure(t) for t in d["shown"]]
        rule = d["rule"]
        for i in range(len(shown) - 1):
            if look(step(shown[i], rule)) != look(shown[i + 1]):
                raise ValueError(f"shown figure {i + 2} does not follow from figure {i + 1} by '{rule}'")
        want = look(step(shown[-1], rule))
        fits = [i + 1 for i, f in enumerate(figs) if look(f) == want]
        guess = simple_next([(f, drawn(f, lay.SEQ_R, dim)) for f in shown])
        if guess is not None:
            for i, lk in enumerate(looks):
                if lk == guess and i + 1 not in fits:
                    return fits, looks, f"option {i + 1} also continues the shown figures by a simpler reading"
        return fits, looks, None
    if kind == "grid":
        cells = d["cells"]
        if len(cells) != 9 or cells.count("?") != 1:
            raise ValueError("a grid has nine cells, one of them '?'")
        out = []
        named = {r.split()[1] for r in d["rules"] if len(r.split()) > 1}
        for i, o in enumerate(options):
            filled = [figure(o) if c == "?" else figure(c) for c in cells]
            same = all(len({look(f)[ATTRIBUTES.index(a)] for f in filled}) == 1 for a in ATTRIBUTES if a not in named)
            if same and all(grid_holds(filled, r) for r in d["rules"]):
                out.append(i + 1)
        return out, looks, None
    if kind == "odd":
        rule = d.get("rule")
        if rule not in ATTRIBUTES:
            raise ValueError(f"an odd-one-out names the attribute that differs, not {rule!r}")
        a = ATTRIBUTES.index(rule)
        values = [lk[a] for lk in looks]
        fits = [i + 1 for i, v in enumerate(values) if values.count(v) == 1 and len(set(values)) == 2]
        for b, attr in enumerate(ATTRIBUTES):
            vs = [lk[b] for lk in looks]
            for i, v in enumerate(vs):
                if vs.count(v) == 1 and len(set(vs)) == 2 and i + 1 not in fits:
                    what = f"drawn {v} px wide" if attr == "size" else f"its {attr} ({v})"
                    return fits, looks, f"option {i + 1} is the only one {what}: a rule as simple as '{rule}' picks it"
        return fits, looks, None
    if kind in ("mirror", "rotate", "overlay"):
        if kind == "overlay":
            first, second = tile(d["first"]), tile(d["second"])
            want = tile_look(overlaid(first, second, d["op"]))
            side, shown = lay.TILE_OVERLAY, [first, second]
        else:
            cells = tile(d["tile"])
            want = tile_look(mirrored(cells, d["axis"]) if kind == "mirror" else rotated(cells, d["angle"]))
            if kind == "rotate" and tile_look(cells) == want:
                raise ValueError("the tile looks the same after the turn")
            side, shown = lay.TILE_BIG, [cells]
        tiles = [tile(o) for o in options]
        for t, s in [(t, side) for t in shown] + [(t, lay.TILE_SMALL) for t in tiles]:
            for f in t.values():
                if lay.across(f["shape"], lay.tile_radius(s) * (lay.SMALL if f["size"] == "small" else 1)) < lay.MIN_PX:
                    raise ValueError(f"a {f['shape']} on a tile is drawn under {lay.MIN_PX} px across")
        looks = [tile_look(t) for t in tiles]
        return [i + 1 for i, lk in enumerate(looks) if lk == want], looks, None
    if kind == "count":
        words = d["target"].split()
        if len(words) != 2 or words[0] not in SHAPES or words[1] not in COLOURS:
            raise ValueError("the target is a shape and a colour, drawn as it is to be counted")
        n = sum(1 for f in field_figures(d["field"]) if f["shape"] == words[0] and f["colour"] == words[1])
        looks = [str(o) for o in options]
        return [i + 1 for i, o in enumerate(options) if str(o).isdigit() and int(o) == n], looks, None
    if kind == "path":
        arrows = d["arrows"]
        road = walk(arrows, d["start"], d["steps"])
        looks = [int(o) for o in options]
        return [i + 1 for i, o in enumerate(looks) if o == road[-1]], looks, None
    raise ValueError(f"unknown kind '{kind}' ({', '.join(KINDS)})")


def figure_set(d):
    """Every figure the set shows, as seen, wherever it stands: two sets with the same are one
    picture test twice."""
    texts = list(d.get("shown", [])) + [c for c in d.get("cells", []) if c != "?"]
    for key in ("tile", "first", "second"):
        if key in d:
            texts += [p.partition(":")[2] for p in d[key].split(";")]
    if d.get("kind") in ("sequence", "odd", "grid"):
        texts += list(d.get("options", []))
    elif d.get("kind") in ("mirror", "rotate", "overlay"):
        texts += [p.partition(":")[2] for o in d.get("options", []) for p in o.split(";")]
    texts += [e.rpartition(" x")[0] for e in d.get("field", [])]
    figs = tuple(sorted(look(figure(t.strip())) for t in texts if t.strip()))
    extra = (tuple(d.get("arrows", [])), d.get("start"), d.get("steps")) if d.get("kind") == "path" else ()
    return (d.get("kind"), figs, extra)


def difficulty(d, looks):
    """The kind, the rule's parts, how much there is to look at, and in how many ways the
    options differ from each other."""
    kind = d["kind"]
    parts = len(d.get("rule", "").split(",")) if kind == "sequence" else len(d.get("rules", [])) if kind == "grid" else 1
    if kind in ("mirror", "rotate"):
        figures = len(tile(d["tile"]))
        parts += {90: 0, 180: 0.5, 270: 1}.get(d.get("angle"), 0.5 if d.get("axis") == "horizontal" else 0)
    elif kind == "overlay":
        figures = len(tile(d["first"])) + len(tile(d["second"]))
        parts += {"add": 0, "remove": 0.5, "common": 1}[d["op"]]
    elif kind == "count":
        figures = len(field_figures(d["field"]))
        parts += 0.5 * len({e.split()[0] for e in d["field"]} | {e.split()[1] for e in d["field"]}) / 2
    elif kind == "path":
        figures = d["steps"]
    else:
        figures = len(d.get("shown", [])) + len([c for c in d.get("cells", []) if c != "?"]) + 4
    varying = 0
    if kind in ("sequence", "odd", "grid"):
        varying = sum(1 for a in range(len(ATTRIBUTES)) if len({lk[a] for lk in looks}) > 1)
    return round(KIND_BASE[kind] + parts * 0.8 + figures * FIGURE_WEIGHT.get(kind, 0.1)
                 + varying * (0.45 if kind == "odd" else 0.3), 1)


def check_set(definition, expected):
    number = definition.get("number")
    if number != expected:
        raise SetError(number, f"sets must be numbered 1, 2, 3 ... (expected {expected})")
    answer = definition.get("answer")
    if answer not in (1, 2, 3, 4):
        raise SetError(number, f"the answer must be option 1 to 4, not {answer!r}")
    try:
        fits, looks, unfair = fitting(definition)
        buttons = answer_order.shuffled(range(4), definition.get("seed"), key=int)
    except (ValueError, KeyError, TypeError) as e:
        raise SetError(number, f"{definition.get('kind')}: {e}") from None
    if len(fits) != 1:
        raise SetError(number, f"{len(fits)} options fit the rule ({fits}), not exactly one")
    if fits != [answer]:
        raise SetError(number, f"option {fits[0]} fits the rule, but the answer says {answer}")
    if unfair:
        raise SetError(number, f"{definition['kind']}: {unfair}")
    if definition["kind"] != "odd" and len(set(map(str, looks))) != 4:
        raise SetError(number, "two options look the same")
    return {"number": number, "solucion": str(buttons.index(answer - 1) + 1), "position": buttons.index(answer - 1) + 1,
            "buttons": [definition["options"][i] for i in buttons], "kind": definition["kind"],
            "difficulty": difficulty(definition, looks), "aha": bool(definition.get("aha")),
            "figures": figure_set(definition)}


def check_all_sets(sets):
    seen = {}
    last = {}
    for s in sets:
        if s["figures"] in seen:
            raise SetError(s["number"], f"shows the same figures as set {seen[s['figures']]}")
        seen[s["figures"]] = s["number"]
        if s["kind"] in last and s["number"] - last[s["kind"]] < KIND_GAP:
            raise SetError(s["number"], f"a {s['kind']} again {s['number'] - last[s['kind']]} sets after set "
                                        f"{last[s['kind']]}; a kind comes back after {KIND_GAP} sets at the soonest")
        last[s["kind"]] = s["number"]
    difficulty_curve.check("picture test", [(s["number"], s["difficulty"], s["aha"]) for s in sets], SetError)
    answer_order.check_spread([(s["number"], s["position"]) for s in sets], SetError)
    return sets


def check_file(path):
    """The checked sets in order, each with its options in button order; raises SetError."""
    return check_all_sets(quiz_definitions.check_all(path, "set", check_set))


def kind_counts(sets):
    out = {}
    for s in sets:
        out[s["kind"]] = out.get(s["kind"], 0) + 1
    return out


if __name__ == "__main__":
    sys.exit(quiz_definitions.main("psico_check", __doc__, check_file,
                                   lambda sets: f"{len(sets)} picture tests, each with exactly one option that fits"))
