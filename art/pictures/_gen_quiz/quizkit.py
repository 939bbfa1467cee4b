"""Drawing pieces of the quiz pictures: stroke digits and signs (pictures carry no fonts), the
fruits of the fruit equations and the figures of the picture tests. Built on the house kit
(art/pictures/_gen2/kit.py), so outlines, shades and shines follow art/STYLE.md."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '_gen2'))
from kit import *  # noqa: E402,F401,F403
import kit  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools', 'quiz_levels'))
import psico_layout  # noqa: E402

# ---------------------------------------------------------------------------------------------
# stroke glyphs: centre lines in a box of width w and height 100 (y down)

GLYPHS = {
    '0': (56, 'M28 0 C4 0 0 30 0 50 C0 70 4 100 28 100 C52 100 56 70 56 50 C56 30 52 0 28 0 Z'),
    '1': (34, 'M4 18 L30 0 V100'),
    '2': (56, 'M2 22 C4 4 20 0 30 0 C46 0 56 10 56 26 C56 46 30 66 2 100 H58'),
    '3': (56, 'M2 12 C10 2 20 0 28 0 C46 0 54 12 54 24 C54 38 42 46 24 46 C46 46 58 58 58 72 C58 90 44 100 28 100 C16 100 6 96 0 86'),
    '4': (60, 'M44 100 V0 L0 70 H60'),
    '5': (56, 'M52 0 H8 L4 44 C12 38 20 36 28 36 C46 36 58 48 58 66 C58 86 44 100 28 100 C16 100 6 96 0 88'),
    '6': (56, 'M50 6 C44 2 36 0 30 0 C10 0 0 24 0 56 C0 84 12 100 30 100 C48 100 58 86 58 68 C58 50 46 40 30 40 C16 40 4 48 0 60'),
    '7': (56, 'M0 0 H58 L18 100'),
    '8': (56, 'M28 46 C12 46 4 36 4 24 C4 10 14 0 28 0 C42 0 52 10 52 24 C52 36 44 46 28 46 C10 46 0 58 0 72 C0 88 12 100 28 100 C44 100 56 88 56 72 C56 58 46 46 28 46 Z'),
    '9': (56, 'M56 40 C52 52 42 60 28 60 C12 60 0 48 0 30 C0 12 12 0 28 0 C46 0 56 14 56 44 C56 76 46 100 24 100 C16 100 10 98 4 94'),
    '+': (56, 'M28 22 V78 M0 50 H56'),
    '-': (50, 'M0 50 H50'),
    '*': (50, 'M4 28 L46 72 M46 28 L4 72'),
    '=': (56, 'M0 34 H56 M0 66 H56'),
    '?': (52, 'M2 22 C4 6 14 0 26 0 C42 0 52 10 52 24 C52 40 28 46 28 66 M28 96 V98'),
    'A': (64, 'M0 100 L32 0 L64 100 M14 64 H50'),
    'B': (54, 'M0 100 V0 H26 C42 0 50 10 50 24 C50 38 40 46 26 46 H0 M26 46 C44 46 56 56 56 72 C56 90 44 100 26 100 H0'),
    'C': (58, 'M58 14 C50 4 40 0 32 0 C10 0 0 26 0 50 C0 76 10 100 32 100 C40 100 50 96 58 86'),
    'D': (58, 'M0 0 V100 H20 C46 100 58 76 58 50 C58 24 46 0 20 0 Z'),
    'x': (44, 'M0 0 L44 44 M44 0 L0 44'),
    '.': (8, 'M4 96 V98'),
    '(': (26, 'M26 0 C6 20 0 36 0 50 C0 64 6 80 26 100'),
    ')': (26, 'M0 0 C20 20 26 36 26 50 C26 64 20 80 0 100'),
    '%': (60, 'M4 100 L56 0'),
    '°': (30, 'M15 0 C6 0 0 6 0 15 C0 24 6 30 15 30 C24 30 30 24 30 15 C30 6 24 0 15 0 Z'),
}
GAP = 16


def text_width(text, height):
    s = height / 100.0
    return (sum(GLYPHS[c][0] for c in text) + GAP * (len(text) - 1)) * s


def text(t, x, y, height, colour=WHITE, outline=True, weight=15):
    """Stroke text with its top-left at (x, y); an outline in the house colour behind it."""
    s = height / 100.0
    ds = []
    cx = 0
    for c in t:
        w, d = GLYPHS[c]
        ds.append('<path transform="translate(%s 0)" d="%s"/>' % (f(cx), d))
        cx += w + GAP
    body = ''.join(ds)
    o = ''
    if outline:
        o += ('<g transform="translate(%s %s) scale(%.4f)" fill="none" stroke="%s" stroke-width="%s">%s</g>'
              % (f(x), f(y), s, OUT, f(weight + 8 / s * 0.5 * 2), body))
    o += ('<g transform="translate(%s %s) scale(%.4f)" fill="none" stroke="%s" stroke-width="%s">%s</g>'
          % (f(x), f(y), s, colour, f(weight), body))
    return o


def text_centred(t, cx, cy, height, colour=WHITE, outline=True, weight=15):
    return text(t, cx - text_width(t, height) / 2, cy - height / 2, height, colour, outline, weight)


# ---------------------------------------------------------------------------------------------
# fruits, each drawn in a box of `size` centred on (cx, cy)

def _fruit(body, cx, cy, size):
    return group(body, cx - size / 2, cy - size / 2, size / 100.0)


def apple(cx, cy, size):
    o = line_stroke('M50 26 Q52 12 58 4', 7, WOOD_D, 4)
    o += blob([path('M50 28 C30 14 4 22 6 52 C8 80 30 100 50 92 C70 100 92 80 94 52 C96 22 70 14 50 28 Z')], BAD, kit.BAD_D, 5, d=10)
    o += blob([ellipse(70, 14, 14, 7, -25)], GRASS, GRASS_D, 4, d=3)
    o += shine(28, 42, 8, 12, 20)
    return _fruit(o, cx, cy, size)


def banana(cx, cy, size):
    o = blob([path('M10 30 C20 78 64 96 94 70 C96 64 92 60 86 62 C60 78 32 64 24 26 Z')], GOLD, GOLD_D, 5, d=7)
    o += blob([rect(8, 18, 18, 14, 5)], WOOD_D, '#7a4a20', 4, d=2)
    o += shine(40, 66, 12, 5, 30)
    return _fruit(o, cx, cy, size)


def cherry(cx, cy, size):
    o = line_stroke('M30 62 Q38 30 60 8 M72 66 Q66 34 60 8', 5, GRASS_D, 4)
    o += blob([circle(30, 70, 22)], BAD, kit.BAD_D, 5, d=6)
    o += blob([circle(72, 74, 22)], BAD, kit.BAD_D, 5, d=6)
    o += shine(22, 62, 6, 4, -30) + shine(64, 66, 6, 4, -30)
    o += blob([ellipse(68, 10, 12, 6, -20)], GRASS, GRASS_D, 4, d=2)
    return _fruit(o, cx, cy, size)


def strawberry_fruit(cx, cy, size):
    body = path('M50 96 C20 80 6 50 12 34 C20 20 40 24 50 28 C60 24 80 20 88 34 C94 50 80 80 50 96 Z')
    seeds = ''.join('<ellipse cx="%d" cy="%d" rx="2.5" ry="4" fill="%s"/>' % (x, y, GOLD)
                    for x, y in ((30, 44), (50, 46), (70, 44), (38, 62), (60, 62), (50, 78), (24, 58), (76, 58)))
    o = blob([body], BAD, kit.BAD_D, 5, d=8, extra=seeds)
    o += blob([path('M28 30 L40 16 L50 26 L60 14 L72 30 Q50 38 28 30 Z')], GRASS, GRASS_D, 4, d=2)
    return _fruit(o, cx, cy, size)


def orange(cx, cy, size):
    o = blob([circle(50, 56, 40)], '#f39a2b', '#d27a12', 5, d=9)
    o += '<circle cx="50" cy="20" r="3" fill="%s"/>' % OUT
    o += blob([ellipse(62, 12, 12, 6, -20)], GRASS, GRASS_D, 4, d=2)
    o += shine(34, 40, 9, 6, -30)
    return _fruit(o, cx, cy, size)


def grapes(cx, cy, size):
    o = line_stroke('M50 22 V6', 6, WOOD_D, 4)
    pts = [(36, 30), (64, 30), (50, 32), (28, 50), (50, 52), (72, 50), (40, 70), (60, 70), (50, 88)]
    o += blob([circle(x, y, 14) for x, y in pts], ELX, ELX_D, 4, d=4)
    for x, y in pts:
        o += '<circle cx="%d" cy="%d" r="14" fill="none" stroke="%s" stroke-width="3"/>' % (x, y, OUT)
    o += shine(30, 44, 4, 3, -30)
    o += blob([ellipse(66, 14, 14, 6, -20)], GRASS, GRASS_D, 4, d=2)
    return _fruit(o, cx, cy, size)


def pear(cx, cy, size):
    o = line_stroke('M52 24 Q54 12 60 6', 6, WOOD_D, 4)
    o += blob([path('M50 22 C38 22 36 36 34 46 C30 56 16 64 16 78 C16 94 34 98 50 98 C66 98 84 94 84 78 C84 64 70 56 66 46 C64 36 62 22 50 22 Z')],
              '#b5d64a', '#8fb02f', 5, d=8)
    o += shine(34, 70, 7, 10, 20)
    return _fruit(o, cx, cy, size)


def watermelon(cx, cy, size):
    o = blob([path('M6 40 A44 44 0 0 0 94 40 Z')], GRASS, GRASS_D, 5, d=5)
    o += blob([path('M14 42 A36 36 0 0 0 86 42 Z')], '#ff6f6f', BAD, 0, d=4, outline=False)
    o += ''.join('<ellipse cx="%d" cy="%d" rx="2.5" ry="4" fill="%s"/>' % (x, y, OUT)
                 for x, y in ((32, 54), (50, 62), (68, 54), (42, 70), (58, 70)))
    return _fruit(o, cx, cy + size * 0.1, size)


FRUITS = {'apple': apple, 'banana': banana, 'cherry': cherry, 'strawberry': strawberry_fruit,
          'orange': orange, 'grapes': grapes, 'pear': pear, 'watermelon': watermelon}


# ---------------------------------------------------------------------------------------------
# figures of the picture tests

COLOURS = {
    'red': (BAD, kit.BAD_D), 'blue': (INFO, kit.INFO_D), 'green': (GOOD, kit.GOOD_D),
    'yellow': (GOLD, GOLD_D), 'purple': (ELX, ELX_D), 'orange': ('#f39a2b', '#d27a12'),
    'brown': (WOOD, WOOD_D), 'grey': (GREY, GREY_D),
}


def _shape_points(shape, r):
    """The outline of a figure centred on (0, 0), pointing right (angle 0), radius r."""
    if shape == 'square':
        return rect(-r * 0.82, -r * 0.82, r * 1.64, r * 1.64, r * 0.18)
    if shape == 'circle':
        return circle(0, 0, r * 0.9)
    if shape == 'triangle':
        pts = [(r * math.cos(math.radians(a)), r * math.sin(math.radians(a))) for a in (0, 120, 240)]
        return rounded_poly([(x + r * 0.1, y) for x, y in pts], r * 0.12)
    if shape == 'diamond':
        return rounded_poly([(r, 0), (0, r * 0.62), (-r, 0), (0, -r * 0.62)], r * 0.1)
    if shape == 'star':
        return rounded_poly(star_pts(0, 0, r, r * 0.45, 5, 0), r * 0.06)
    if shape == 'cross':
        a, b = r * 0.9, r * 0.32
        return rounded_poly([(a, -b), (a, b), (b, b), (b, a), (-b, a), (-b, b), (-a, b), (-a, -b), (-b, -b), (-b, -a),
                             (b, -a), (b, -b)], r * 0.08)
    if shape == 'hexagon':
        return rounded_poly([(r * 0.9 * math.cos(math.radians(a)), r * 0.9 * math.sin(math.radians(a)))
                             for a in range(0, 360, 60)], r * 0.1)
    if shape == 'arrow':
        return rounded_poly([(r, 0), (r * 0.1, r * 0.75), (r * 0.1, r * 0.32), (-r, r * 0.32), (-r, -r * 0.32),
                             (r * 0.1, -r * 0.32), (r * 0.1, -r * 0.75)], r * 0.08)
    if shape == 'heart':
        # the tip points along the direction: "dir=270" is the upright heart
        pts = (0.9, 0, 0.45, 0.6, 0.1, 1, -0.3, 1, -0.75, 1, -0.95, 0.45, -0.5, 0, -0.95, -0.45, -0.75, -1, -0.3, -1,
               0.1, -1, 0.45, -0.6, 0.9, 0)
        v = [q_ * r for q_ in pts]
        return path('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z'
                    % tuple(f(x) for x in v))
    if shape == 'flag':
        # a pole with the cloth on its upper right: not symmetric, so a mirror image differs
        # from every rotation
        return (rect(-r * 0.72, -r, r * 0.26, r * 2, r * 0.1) +
                rounded_poly([(-r * 0.5, -r), (r * 0.95, -r * 0.5), (-r * 0.5, r * 0.05)], r * 0.08))
    raise ValueError('unknown shape ' + shape)


def figure(fig, cx, cy, r, sw=4, dim=None):
    """One figure entry (a dict: shape, colour, fill, count, dir, flip, size) in a slot of radius
    r centred on (cx, cy), laid out by psico_layout so the checker sees the same sizes."""
    places = psico_layout.instances(fig, cx, cy, r, dim)
    if len(places) > 1:
        sw = max(3, sw - 1)
    return ''.join(_one_figure(fig, x, y, each, sw) for x, y, each in places)


def _one_figure(fig, cx, cy, size, sw):
    base, shade = COLOURS[fig['colour']]
    shape = _shape_points(fig['shape'], size)
    # SVG's y axis points down: a figure pointing "up" (90 degrees) turns by -90
    rot = -fig.get('dir', 0)
    flip = ' scale(1 -1)' if fig.get('flip') else ''
    if fig.get('fill', 'solid') == 'empty':
        body = '<g fill="%s" stroke="%s" stroke-width="%s">%s</g>' % (WHITE, OUT, f(sw + 1), shape)
        inner = '<g fill="none" stroke="%s" stroke-width="%s">%s</g>' % (base, f(sw * 0.9), shape)
        body += '<g transform="scale(0.78)">%s</g>' % inner
    else:
        body = blob([shape], base, shade, sw, d=size * 0.1)
    return '<g transform="translate(%s %s) rotate(%s)%s">%s</g>' % (f(cx), f(cy), f(rot), flip, body)
