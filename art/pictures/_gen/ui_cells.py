"""The pictures of the Logic-map cells (ui/levels/items/1..11): each a small scene of its puzzle,
140 x 140, with a calm area where the level number is drawn (the height of the number is listed
per picture below, measured from the bottom like the game does) and the elixir icon at the
bottom centre.

Called by ui_pictures.py.
"""
from svgkit import *  # noqa: F401,F403
from svgkit import write, shaded, flat, shine, stroke_symbol, circle, ellipse, rect, path, poly, f, uid

W = H = 140


def frog(cx, by, k=1.0, face=-1, base=GRASS, shade=GRASS_SH):
    """A sitting frog, bottom centre at (cx, by); face -1 looks left, 1 right."""
    g = ""
    g += shaded(ellipse(11, -13, 14, 11), base, shade, d=3)                 # haunch
    g += shaded(ellipse(0, -17, 20, 15), base, shade, d=4)                  # body
    g += shaded(ellipse(-8, -3, 9, 4.5), base, shade, d=2)                  # front foot
    g += shaded(ellipse(21, -3, 10, 4.5), base, shade, d=2)                 # back foot
    for ex in (-14, 0):
        g += flat(circle(ex, -31, 8), base)
        g += flat(circle(ex, -31, 5), WHITE, 0)
        g += '<circle cx="%s" cy="-31" r="2.8" fill="%s"/>' % (f(ex - 1.8), OUT)
    g += '<path d="M-19 -16 Q-11 -10 -3 -15" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % OUT
    g += shine(-3, -24, 4, 2.2)
    sx = k if face < 0 else -k
    return '<g transform="translate(%s %s) scale(%s %s)">%s</g>' % (f(cx), f(by), f(sx), f(k), g)


def stone(cx, cy, rx, ry):
    return shaded(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx - rx), f(cy + ry * 0.3),
        f(cx - rx), f(cy - ry * 1.1), f(cx + rx), f(cy - ry * 1.2), f(cx + rx), f(cy + ry * 0.2),
        f(cx + rx * 0.9), f(cy + ry * 1.1), f(cx - rx * 0.9), f(cy + ry * 1.1), f(cx - rx), f(cy + ry * 0.3))),
        STONE, STONE_SH, d=3)


def pond(cx, cy, rx, ry):
    s = shaded(ellipse(cx, cy, rx, ry), WATER, DEEP, d=5)
    s += '<path d="M%s %s q6 -4 12 0 M%s %s q6 -4 12 0" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.6"/>' % (
        f(cx - rx * 0.6), f(cy - ry * 0.2), f(cx + rx * 0.35), f(cy + ry * 0.35))
    return s


def item1():
    # level 1: five stones in a row, frogs facing each other (number at 0.65)
    s = pond(70, 110, 66, 26)
    for x, y in ((30, 106), (70, 116), (110, 106)):
        s += stone(x, y, 19, 9)
    s += frog(32, 104, 0.85, face=1)
    s += frog(108, 104, 0.85, face=-1, base=WOOD, shade=WOOD_SH)
    write("ui/levels/items/1", W, H, s)


def item2():
    # levels 2 and 11: a sailing boat carrying a lettuce across a river (number at 0.54)
    s = shaded(path("M4 112 Q20 100 36 112 Q52 100 70 112 Q88 100 104 112 Q120 100 136 112 "
                    "L136 124 Q70 140 4 124 Z"), WATER, DEEP, d=4)
    s += '<path d="M90 10 L90 90" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % OUT
    s += '<path d="M90 10 L90 90" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % WOOD_SH
    s += shaded(path("M84 16 C62 30 44 58 40 82 L84 82 Z"), PAPER, PAPER_SH, d=5)
    s += shaded(path("M96 26 C110 40 120 60 122 80 L96 80 Z"), PAPER, PAPER_SH, d=4)
    s += shaded(path("M92 6 L114 12 L92 20 Z"), BAD, BAD_SH, d=2)
    # lettuce in the bow
    s += shaded(circle(26, 84, 11), GRASS, GRASS_SH, d=3)
    s += '<path d="M20 80 Q26 88 32 80 M26 74 L26 88" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % GRASS_SH
    s += shaded(path("M8 88 L132 88 C126 108 110 116 92 116 L46 116 C28 116 14 108 8 88 Z"), WOOD, WOOD_SH, d=5)
    s += '<path d="M18 98 L122 98" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % WOOD_LT
    write("ui/levels/items/2", W, H, s)


def item3():
    # levels 3 and 8: the volcano with the hot-air balloon (number at 0.4)
    s = shaded(ellipse(70, 126, 66, 11), GRASS, GRASS_SH, d=3)
    s += '<g opacity="1">'
    for cx, cy, r in ((60, 30, 10), (74, 22, 12), (88, 14, 9)):
        s += shaded(circle(cx, cy, r), GREY, GREY_SH, d=3)
    s += '</g>'
    s += shaded(path("M8 128 L52 44 C58 38 82 38 88 44 L132 128 Z"), WOOD, WOOD_SH, d=6)
    s += shaded(path("M52 44 C58 38 82 38 88 44 C84 50 78 52 76 58 C74 66 70 66 68 58 C66 52 56 50 52 44 Z"), BAD, BAD_SH, d=3)
    s += '<path d="M84 50 C86 62 98 70 96 86" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % OUT
    s += '<path d="M84 50 C86 62 98 70 96 86" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % BAD
    s += '<path d="M24 110 L36 86 M104 92 L116 112" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % WOOD_LT
    # balloon
    s += '<path d="M17 38 L22 50 M35 38 L30 50" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % OUT
    s += shaded(path("M26 6 C40 6 44 18 40 28 C37 34 32 38 26 40 C20 38 15 34 12 28 C8 18 12 6 26 6 Z"), GOLD, GOLD_SH, d=3)
    s += '<path d="M26 6 C20 14 20 30 26 40 C32 30 32 14 26 6" fill="%s" stroke="%s" stroke-width="3"/>' % (BAD, OUT)
    s += shaded(rect(20, 48, 12, 9, 2), WOOD, WOOD_SH, d=2, sw=3)
    write("ui/levels/items/3", W, H, s)


def item4():
    # level 4: explorers and cannibals: a canoe with an explorer's hat and a paddle (number at 0.55)
    s = shaded(path("M4 112 Q20 102 36 112 Q52 102 70 112 Q88 102 104 112 Q120 102 136 112 "
                    "L136 124 Q70 140 4 124 Z"), WATER, DEEP, d=4)
    # palm on a little island, behind the canoe
    s += shaded(ellipse(112, 104, 26, 8), GOLD, GOLD_SH, d=3)
    s += '<path d="M112 102 C110 80 112 52 118 30" fill="none" stroke="%s" stroke-width="11" stroke-linecap="round"/>' % OUT
    s += '<path d="M112 102 C110 80 112 52 118 30" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % WOOD
    for d in ("M118 30 C104 16 92 18 84 26 C96 24 106 28 118 30 Z",
              "M118 30 C124 14 134 12 138 18 C130 18 124 24 118 30 Z",
              "M118 30 C134 30 138 40 136 48 C132 40 126 34 118 30 Z",
              "M118 30 C104 34 98 44 98 52 C104 44 110 38 118 30 Z"):
        s += shaded(path(d), GRASS, GRASS_SH, d=2)
    # paddle
    s += '<path d="M30 66 L56 104" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % OUT
    s += '<path d="M30 66 L56 104" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % WOOD_LT
    s += shaded(ellipse(27, 60, 6, 11), WOOD_LT, WOOD, d=2, sw=3)
    # explorer's hat sitting in the canoe
    s += shaded(path("M64 88 C64 74 92 74 92 88 Z"), PAPER, PAPER_SH, d=3)
    s += shaded(ellipse(78, 89, 20, 4), PAPER, PAPER_SH, d=2)
    s += shaded(path("M6 92 L134 92 C124 110 108 114 92 114 L48 114 C32 114 16 110 6 92 Z"), WOOD, WOOD_SH, d=5)
    s += '<path d="M20 101 L120 101" stroke="%s" stroke-width="3" stroke-linecap="round" stroke-dasharray="1 10"/>' % WOOD_LT
    write("ui/levels/items/4", W, H, s)


def item5():
    # levels 5 and 12: the lift with its floor sign (number at 0.7) and a sack at its foot
    s = shaded(rect(26, 14, 88, 114, 8), PAPER, PAPER_SH, d=5)
    s += shaded(rect(20, 8, 100, 14, 6), WOOD, WOOD_SH, d=3)
    s += shaded(rect(40, 24, 60, 38, 8), CHALK, CHALK_SH, d=4)            # floor sign (the number goes here)
    s += shaded(rect(42, 70, 48, 58, 3), GREY, GREY_SH, d=4)
    s += '<path d="M66 72 L66 126" stroke="%s" stroke-width="4"/>' % OUT
    s += shaded(rect(96, 76, 12, 24, 5), WOOD_LT, WOOD, d=2, sw=3)
    s += '<path d="M102 80 l-3 4 h6 z M102 96 l-3 -4 h6 z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (OUT, OUT)
    # sack
    s += shaded(path("M10 134 C2 134 2 118 8 108 C12 102 16 100 18 96 L30 96 C32 100 36 102 40 108 "
                     "C46 118 46 134 38 134 Z"), WOOD_LT, WOOD, d=4)
    s += '<path d="M14 92 L22 98 L26 98 L34 92" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>' % OUT
    s += '<path d="M18 98 L30 98" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % BAD
    write("ui/levels/items/5", W, H, s)


def _bottle(x, y, w, h, milk):
    """Milk bottle: neck on top, body below, milk up to the fraction `milk` of the body."""
    nw = w * 0.42
    nh = h * 0.2
    cx = x + w / 2
    d = ("M%s %s L%s %s L%s %s C%s %s %s %s %s %s L%s %s C%s %s %s %s %s %s Z" % (
        f(cx - nw / 2), f(y), f(cx + nw / 2), f(y), f(cx + nw / 2), f(y + nh),
        f(cx + w / 2), f(y + nh + h * 0.06), f(cx + w / 2), f(y + nh + h * 0.12), f(cx + w / 2), f(y + nh + h * 0.2),
        f(cx + w / 2), f(y + h),
        f(cx - w / 2), f(y + h), f(cx - w / 2), f(y + h), f(cx - w / 2), f(y + h)))
    d = ("M%s %s L%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(cx - nw / 2), f(y), f(cx + nw / 2), f(y), f(cx + nw / 2), f(y + nh),
        f(cx + w / 2), f(y + nh + 2), f(cx + w / 2), f(y + nh + w * 0.35),
        f(cx + w / 2), f(y + h - 8), f(cx + w / 2), f(y + h), f(cx + w / 2 - 8), f(y + h),
        f(cx - w / 2 + 8), f(y + h), f(cx - w / 2), f(y + h), f(cx - w / 2), f(y + h - 8),
        f(cx - w / 2), f(y + nh + w * 0.35), f(cx - w / 2), f(y + nh + 2), f(cx - nw / 2), f(y + nh)))
    cid = uid()
    s = '<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d)
    s += '<g clip-path="url(#%s)"><path d="%s" fill="%s"/>' % (cid, d, SKY)
    my = y + h - (h - nh) * milk
    s += '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x - 2), f(my), f(w + 4), f(h), GREY)
    s += '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x - 6), f(my - 5), f(w + 4), f(h), WHITE)
    s += '<path d="M%s %s L%s %s" stroke="%s" stroke-width="3"/>' % (f(x), f(my - 5), f(x + w), f(my - 5), OUT)
    s += '<rect x="%s" y="%s" width="6" height="%s" fill="%s"/></g>' % (f(x + w - 6), f(y), f(h), SKY_SH)
    s += '<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (d, OUT)
    s += shaded(rect(cx - nw / 2 - 3, y - 3, nw + 6, 9, 3), BAD, BAD_SH, d=2, sw=3)
    s += shine(x + w * 0.26, y + nh + w * 0.45, w * 0.07, w * 0.16, rot=0)
    return s


def item6():
    # level 6: milk bottles (number at 0.7 lands on the big bottle's glass)
    s = shaded(ellipse(70, 128, 62, 8), PAPER_SH, WOOD_LT, d=2, sw=3)
    s += _bottle(98, 70, 34, 58, 0.35)
    s += _bottle(30, 8, 68, 120, 0.45)
    write("ui/levels/items/6", W, H, s)


def item7():
    # level 7: nine stones bending round a pond, frogs of both colours on them (number at 0.65)
    s = pond(70, 100, 68, 36)
    for x in (12, 128):
        s += '<path d="M%d 92 L%d 40" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % (x, x + (3 if x < 70 else -3), OUT)
        s += '<path d="M%d 92 L%d 40" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (x, x + (3 if x < 70 else -3), GRASS_SH)
        s += shaded(rect(x + (3 if x < 70 else -3) - 5, 34, 10, 22, 5), WOOD, WOOD_SH, d=2, sw=3)
    for x, y in ((28, 86), (52, 80), (88, 80), (112, 86), (36, 118), (70, 124), (104, 118)):
        s += stone(x, y, 13, 7)
    s += frog(28, 86, 0.72, face=1)
    s += frog(112, 86, 0.72, face=-1, base=WOOD, shade=WOOD_SH)
    s += frog(70, 123, 0.72, face=-1)
    write("ui/levels/items/7", W, H, s)


def item8():
    # level 9: a rope bridge over a gorge at night, the lamp on it (number at 0.69, in the night sky)
    s = shaded(path("M14 120 L14 62 C14 28 40 6 70 6 C100 6 126 28 126 62 L126 120 Z"), DEEP, "#245f91", d=5)
    for x, y in ((34, 40), (50, 20), (104, 44), (90, 62)):
        s += '<circle cx="%d" cy="%d" r="2.5" fill="#ffffff" opacity="0.9"/>' % (x, y)
    s += shaded(path("M108 14 C96 16 92 34 104 40 C94 42 86 32 89 22 C92 14 100 12 108 14 Z"), GOLD, GOLD_SH, d=2, sw=3)
    s += shaded(path("M4 136 L4 84 C12 78 32 78 42 84 C44 100 40 120 46 136 Z"), STONE, STONE_SH, d=4)
    s += shaded(path("M136 136 L136 82 C128 76 108 76 98 82 C96 100 100 120 94 136 Z"), STONE, STONE_SH, d=4)
    s += shaded(path("M4 84 C12 78 32 78 42 84 L42 90 C32 84 12 84 4 90 Z"), GRASS, GRASS_SH, d=2, sw=3)
    s += shaded(path("M136 82 C128 76 108 76 98 82 L98 88 C108 82 128 82 136 88 Z"), GRASS, GRASS_SH, d=2, sw=3)
    # ropes and planks
    s += '<path d="M36 64 Q70 86 104 62" fill="none" stroke="%s" stroke-width="3"/>' % OUT
    for i in range(7):
        t = (i + 0.5) / 7.0
        x = 38 + 64 * t
        y = 84 + 14 * 4 * t * (1 - t)
        s += '<path d="M%s %s L%s %s" stroke="%s" stroke-width="2.5"/>' % (f(x), f((1 - t) ** 2 * 64 + 2 * t * (1 - t) * 86 + t * t * 62), f(x), f(y), OUT)
        s += shaded(rect(x - 4, y - 3, 9, 8, 2), WOOD, WOOD_SH, d=2, sw=2.5)
    s += '<path d="M38 84 Q70 112 102 82" fill="none" stroke="%s" stroke-width="3"/>' % OUT
    for x, y in ((36, 86), (104, 84)):
        s += shaded(rect(x - 4, y - 26, 8, 30, 3), WOOD, WOOD_SH, d=2, sw=3)
    # the lamp on the middle of the bridge with its glow
    s += '<circle cx="70" cy="88" r="16" fill="%s" opacity="0.35"/>' % GOLD
    s += shaded(rect(63, 80, 14, 16, 3), GOLD, GOLD_SH, d=3, sw=3)
    s += shaded(rect(61, 75, 18, 6, 3), BAD, BAD_SH, d=2, sw=3)
    s += '<path d="M66 75 Q70 67 74 75" fill="none" stroke="%s" stroke-width="3"/>' % OUT
    write("ui/levels/items/8", W, H, s)


def item9():
    # level 10: the tower of disks (number at 0.7, above the disks)
    s = ""
    for x in (28, 70, 112):
        s += shaded(rect(x - 4, 50, 8, 70, 4), WOOD_LT, WOOD, d=2, sw=3)
    s += shaded(rect(6, 114, 128, 16, 6), WOOD, WOOD_SH, d=4)
    for w, y, base, sh in ((46, 102, BAD, BAD_SH), (36, 90, GOLD, GOLD_SH), (26, 78, INFO, INFO_SH)):
        s += shaded(rect(28 - w / 2, y, w, 12, 6), base, sh, d=3, sw=3)
    s += shaded(rect(112 - 27, 102, 54, 12, 6), GOOD, GOOD_SH, d=3, sw=3)
    s += shaded(rect(70 - 20, 102, 40, 12, 6), ELIXIR, ELIXIR_SH, d=3, sw=3)
    write("ui/levels/items/9", W, H, s)


def _cake(cx, by, k=1.0):
    g = shaded(rect(-12, -14, 24, 14, 3), PAPER, PAPER_SH, d=3, sw=3)
    g += shaded(path("M-13 -12 C-13 -20 13 -20 13 -12 C9 -9 6 -12 3 -9 C0 -12 -4 -9 -7 -12 C-9 -10 -11 -10 -13 -12 Z"), ELIXIR_LT, ELIXIR, d=2, sw=3)
    g += shaded(circle(0, -21, 4), BAD, BAD_SH, d=1.5, sw=2.5)
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (f(cx), f(by), f(k), g)


def item10():
    # level 13: balance scales with cakes (number at 0.6)
    s = shaded(path("M44 132 L50 116 L90 116 L96 132 Z"), WOOD, WOOD_SH, d=3)
    s += shaded(rect(65, 30, 10, 90, 4), WOOD_LT, WOOD, d=2, sw=3)
    # tilted beam, left side down
    s += '<path d="M22 40 L118 24" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % OUT
    s += '<path d="M22 40 L118 24" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % GOLD_SH
    s += shaded(circle(70, 32, 7), GOLD, GOLD_SH, d=2, sw=3)
    for x, y, py in ((22, 40, 92), (118, 24, 74)):
        s += '<path d="M%d %d L%d %d M%d %d L%d %d" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (
            x, y, x - 16, py, x, y, x + 16, py, OUT)
        s += shaded(path("M%d %d L%d %d C%d %d %d %d %d %d Z" % (x - 20, py, x + 20, py, x + 16, py + 10, x - 16, py + 10, x - 20, py)),
                    GOLD, GOLD_SH, d=2, sw=3)
    s += _cake(14, 92, 0.7) + _cake(30, 92, 0.7)
    s += _cake(118, 74, 0.7)
    write("ui/levels/items/10", W, H, s)


def item11():
    # level 14: lights out: diamonds on a board, the middle one dark under the number (number at 0.5)
    s = shaded(rect(8, 8, 124, 124, 18), WOOD, WOOD_SH, d=5)
    s += shaded(rect(18, 18, 104, 104, 10), CHALK, CHALK_SH, d=4)
    lit = {(0, 0), (2, 0), (1, 1), (0, 2), (2, 2)}
    lit = {(0, 1), (1, 0), (2, 1), (1, 2), (0, 0), (2, 2)}
    for i in range(3):
        for j in range(3):
            cx, cy = 38 + 32 * i, 38 + 32 * j
            d = "M%d %d L%d %d L%d %d L%d %d Z" % (cx, cy - 13, cx + 13, cy, cx, cy + 13, cx - 13, cy)
            if (i, j) in lit:
                s += '<circle cx="%d" cy="%d" r="15" fill="%s" opacity="0.3"/>' % (cx, cy, GOLD)
                s += shaded(path(d), GOLD, GOLD_SH, d=2.5, sw=3) + shine(cx - 4, cy - 4, 2.5, 1.5)
            else:
                s += shaded(path(d), GREY_SH, "#6f6f6f", d=2.5, sw=3)
    write("ui/levels/items/11", W, H, s)


def main():
    for fn in (item1, item2, item3, item4, item5, item6, item7, item8, item9, item10, item11):
        fn()
