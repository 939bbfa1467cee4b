#!/usr/bin/env python3
"""Writes the pictures of Logic levels 3 and 4: the volcano, the balloon and the six bears
(art/pictures/volcan/), and the jungle river, the canoe, the explorer and the cannibal
(art/pictures/canibals/).

Backgrounds are 1280 x 720 (16:9) and cover the screen: on a 16:9 screen a fraction of the
screen is the same fraction of the picture; on 960 x 640 the picture loses 7.8 % on each side
(screen x -> picture 0.078 + 0.844 x); on 2340 x 1080 it loses 9 % top and bottom (screen y ->
picture 0.09 + 0.82 y, from the bottom). The banks are drawn wide enough for all three.

River (canibals/background): people stand on the left bank at x 0.07-0.28, y 0.22-0.61 of the
screen and on the right bank at x 0.81-0.97, y 0.22-0.42; the canoe (240 x 110) rows at y 0.234
between x 0.385 and 0.625. The left shore runs at picture x 0.32 low down and 0.37 high up, the
right shore at 0.735 low down and 0.76 high up.

Volcano (volcan/background): animals on the left at x 0.05-0.33, y 0.25-0.45 and on the right at
x 0.66-0.95, y 0.28-0.46; the lava runs between picture x 0.43 and 0.57 at the bottom, the cone's
top lies at y 0.56, under the balloon's moorings (0.5, 0.9) and (0.6, 0.95).
"""
import math
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
sys.path.insert(0, os.path.join(REPO, 'art/pictures/_gen2'))
from kit import *  # noqa
from kit import blob, flat, shine, line_stroke, thin, group, shadow, rect, circle, ellipse, path, poly, f, svg, smooth
import scenes  # noqa
from scenes import palm, bush, cloud, sun, waves, rock, mountain, sky_grad, leaf, tree, explorer, face

PICTURES = os.path.join(REPO, 'art/pictures')
SW = 4
BW, BH = 1280, 720


def write(folder, name, w, h, body, defs=''):
    out = os.path.join(PICTURES, folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + '.svg'), 'w') as fh:
        fh.write(svg(w, h, body, defs))


def X(fx):
    return BW * fx


def Y(fy):
    """A height as a fraction of the picture, from the bottom, in svg units (from the top)."""
    return BH * (1 - fy)


def fitted(w, h, box_w, box_h, fn, **kw):
    """fn's drawing (box_w x box_h, feet on the bottom) fitted into w x h, outlines 4 px."""
    s = min((w - 6) / box_w, (h - 4) / box_h)
    return group(fn(sw=SW / s, **kw), (w - box_w * s) / 2, h - 2 - box_h * s, s)


JUNGLE, JUNGLE_D = '#3f8f3a', '#2f6e2c'
MUD, MUD_D = '#b58552', '#8f6438'


# ============================================================================ canibals/

def river_background():
    defs = sky_grad('csky', '#6cc6ec', '#d8f2fb') + sky_grad('criver', '#5cb3e6', DEEP, 0, 1)
    o = '<rect width="%d" height="%d" fill="url(#csky)"/>' % (BW, BH)
    o += sun(X(0.62), Y(0.9), 30) + cloud(X(0.44), Y(0.88), 0.6) + cloud(X(0.74), Y(0.84), 0.45)
    # far jungle on the horizon
    horizon = Y(0.70)
    far = [(X(x), horizon - h) for x, h in ((0.0, 40), (0.08, 70), (0.16, 52), (0.26, 84), (0.36, 58), (0.46, 74),
                                             (0.56, 50), (0.66, 80), (0.76, 56), (0.86, 86), (0.94, 60), (1.0, 70))]
    hills = 'M-10 %s ' % f(horizon + 10) + ' '.join('L%s %s' % (f(x), f(y)) for x, y in far) + \
            ' L%s %s Z' % (f(BW + 10), f(horizon + 10))
    o += blob([path(hills)], '#7cc46a', '#5ea84e', SW, d=6)
    for x in (0.05, 0.15, 0.3, 0.5, 0.63, 0.8, 0.92):
        o += tree(X(x), horizon + 4, 30, SW, base='#5ea84e', shade='#4e9a34')
    # the river from the horizon down to the bottom, widening toward the viewer
    o += '<rect y="%s" width="%d" height="%s" fill="url(#criver)"/>' % (f(horizon), BW, f(BH - horizon))
    o += thin('M0 %s H%d' % (f(horizon), BW), SW)
    o += waves([(X(x), Y(y), w) for x, y, w in (
        (0.40, 0.64, 40), (0.55, 0.62, 50), (0.47, 0.55, 46), (0.62, 0.5, 56), (0.42, 0.45, 50),
        (0.57, 0.40, 60), (0.44, 0.33, 48), (0.66, 0.30, 44), (0.52, 0.1, 66), (0.63, 0.07, 50),
        (0.40, 0.06, 40))], sw=3, op=0.6)
    # left bank: grass on top of a muddy edge, running to the screen's bottom
    left = path('M-10 %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s L-10 %s Z' % (
        f(Y(0.705)), f(X(0.30)), f(Y(0.715)), f(X(0.385)), f(Y(0.70)), f(X(0.375)), f(Y(0.56)),
        f(X(0.34)), f(Y(0.36)), f(X(0.305)), f(Y(0.26)), f(X(0.295)), f(BH + 10), f(BH + 10)))
    o += blob([left], MUD, MUD_D, SW, d=12, extra=flat([path('M-10 %s L%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s L-10 %s Z' % (
        f(Y(0.705)), f(X(0.30)), f(Y(0.715)), f(X(0.372)), f(Y(0.70)), f(X(0.36)), f(Y(0.56)),
        f(X(0.325)), f(Y(0.36)), f(X(0.285)), f(Y(0.27)), f(X(0.2)), f(Y(-0.05)), f(X(0.0)), f(Y(-0.05)),
        f(BH + 10)))], GRASS))
    # right bank, lower: people stand from 0.22 to 0.42 of the screen's height
    right = path('M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z' % (
        f(BW + 10), f(Y(0.60)), f(X(0.80)), f(Y(0.605)), f(X(0.748)), f(Y(0.60)), f(X(0.755)), f(Y(0.48)),
        f(X(0.765)), f(Y(0.36)), f(X(0.74)), f(Y(0.24)), f(X(0.728)), f(Y(0.12)), f(X(0.735)), f(BH + 10),
        f(BW + 10), f(BH + 10)))
    o += blob([right], MUD, MUD_D, SW, d=12, extra=flat([path('M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s L%s %s Z' % (
        f(BW + 10), f(Y(0.60)), f(X(0.80)), f(Y(0.605)), f(X(0.762)), f(Y(0.60)), f(X(0.77)), f(Y(0.48)),
        f(X(0.78)), f(Y(0.36)), f(X(0.755)), f(Y(0.24)), f(X(0.8)), f(Y(-0.05)), f(BW + 10),
        f(BH + 10)))], GRASS))
    # jungle at the back of both banks, clear of where people stand
    for x, y, r in ((0.03, 0.72, 46), (0.12, 0.73, 40), (0.33, 0.72, 34), (0.86, 0.62, 40), (0.97, 0.63, 46)):
        o += bush(X(x), Y(y) + 10, r, SW, base=JUNGLE, shade=JUNGLE_D)
    o += palm(X(0.235), Y(0.70), 150, 24, sw=SW, s=0.9)
    o += palm(X(0.90), Y(0.60), 150, -26, sw=SW, s=0.9)
    # reeds where the banks meet the water, stones and tufts on the grass
    for x, y in ((0.33, 0.45), (0.35, 0.62), (0.765, 0.52), (0.745, 0.20)):
        for dx, h in ((-8, 34), (0, 46), (9, 38)):
            o += line_stroke('M%s %s q2 -%s %s -%s' % (f(X(x) + dx), f(Y(y)), f(h * 0.6), f(dx * 0.3), f(h)), 4,
                             GRASS_D, 2)
    o += rock(X(0.04), Y(0.42), 16, SW) + rock(X(0.27), Y(0.12), 20, SW) + rock(X(0.96), Y(0.14), 18, SW)
    for x, y in ((0.12, 0.12), (0.25, 0.4), (0.05, 0.55), (0.88, 0.3), (0.9, 0.08)):
        o += thin('M%s %s q3 -12 6 0 q3 -14 6 0 q3 -10 6 0' % (f(X(x)), f(Y(y))), 3, GRASS_D)
    write('canibals', 'background', BW, BH, o, defs)


def canoe():
    W, H = 240, 110
    # people sit at 0.33 and 0.66 of the width, 100 points above the bottom, drawn behind the
    # hull: the rim stays at y 36 so their heads and shoulders show above it on every screen
    o = ''
    # the paddle leaning on the far side, behind the hull
    o += line_stroke('M176 6 L210 74', 6, WOOD_D, 3)
    o += blob([ellipse(214, 84, 9, 18, -28)], WOOD, WOOD_D, 3, d=3)
    hull = path('M6 32 Q20 40 44 38 H196 Q220 40 234 32 Q232 66 206 88 Q184 104 150 104 H90 Q56 104 34 88 Q8 66 6 32 Z')
    stripe = flat([path('M0 56 H240 V72 H0 Z')], WOOD_L)
    o += blob([hull], WOOD, WOOD_D, SW, d=8,
              extra=stripe + thin('M0 56 H240 M0 72 H240', 3, WOOD_D))
    # the rim, with the curled ends of a dugout
    o += blob([path('M4 28 Q20 38 44 36 H196 Q220 38 236 28 L234 38 Q220 46 196 44 H44 Q20 46 6 38 Z')],
              WOOD_D, '#7a4a22', 3, d=2)
    o += blob([circle(10, 26, 7), circle(230, 26, 7)], WOOD, WOOD_D, 3, d=2)
    for x in (60, 120, 180):
        o += flat(circle(x, 88, 3.5), WOOD_D)
    o += shine(40, 50, 14, 3, 0)
    write('canibals', 'boat', W, H, o)


def cannibal_body(sw=4):
    """The cannibal, in the explorer's 200 x 260 box, feet on y = 250: friendly, with a leaf
    skirt, a bone in the hair and a spear."""
    skin, skin_d = '#a0622d', '#7d4a20'
    o = shadow(100, 250, 62, 9)
    # spear behind, held in the right hand
    o += line_stroke('M156 34 L150 236', 7, WOOD_L, sw * 0.8)
    o += blob([poly([(150, 4), (164, 40), (148, 40)])], GREY, GREY_D, sw * 0.8, d=3)
    # legs and bare feet
    o += blob([rect(76, 186, 18, 50, 6), rect(106, 186, 18, 50, 6)], skin, skin_d, sw)
    o += blob([ellipse(82, 240, 15, 8), ellipse(118, 240, 15, 8)], skin, skin_d, sw, d=3)
    # arms
    o += line_stroke('M70 112 Q48 140 52 170', 18, skin, sw)
    o += blob([circle(52, 174, 12)], skin, skin_d, sw)
    o += line_stroke('M130 112 Q150 120 152 144', 18, skin, sw)
    o += blob([circle(152, 146, 12)], skin, skin_d, sw)
    # body and the leaf skirt
    o += blob([rect(64, 96, 72, 80, 28)], skin, skin_d, sw)
    blades = []
    for i in range(7):
        x = 62 + i * 11
        blades.append(path('M%s 160 L%s 160 L%s 208 Q%s 214 %s 208 Z' % (
            f(x), f(x + 12), f(x + 9), f(x + 6), f(x + 3))))
    o += blob(blades, GRASS, GRASS_D, sw, d=3)
    o += blob([rect(60, 154, 80, 12, 5)], WOOD, WOOD_D, sw, d=2)
    # a necklace of teeth
    o += thin('M76 102 Q100 122 124 102', sw * 0.7, PAPER)
    for x, y in ((82, 108), (92, 114), (100, 116), (108, 114), (118, 108)):
        o += blob([poly([(x - 3, y), (x + 3, y), (x, y + 9)])], PAPER, None, sw * 0.5, d=0)
    # head, ears, big hair with a bone
    o += blob([circle(63, 70, 9), circle(137, 70, 9)], skin, skin_d, sw)
    hair = [circle(70, 36, 20), circle(100, 24, 24), circle(130, 36, 20), circle(84, 22, 18), circle(116, 22, 18)]
    o += blob(hair, OUT, '#2a1c10', sw, d=3)
    o += blob([circle(100, 68, 38)], skin, skin_d, sw, d=6)
    o += blob([circle(100, 40, 30)], OUT, None, sw, d=0)  # fringe
    o += line_stroke('M80 18 L120 10', 7, PAPER, sw * 0.7)
    o += blob([circle(78, 14, 5), circle(80, 23, 5), circle(121, 5, 5), circle(123, 14, 5)], PAPER, PAPER_D, sw * 0.7, d=1)
    o += face(100, 72, sw)
    o += flat([rect(70, 58, 10, 4, 2), rect(120, 58, 10, 4, 2)], WHITE)   # face paint
    o += flat(ellipse(100, 80, 5, 3.5), skin_d)
    o += shine(76, 56, 7, 4, -30)
    return o


def explorer_pic():
    write('canibals', 'explorer', 72, 96, fitted(72, 96, 200, 260, explorer, wave=False))


def cannibal_pic():
    write('canibals', 'canibal', 72, 96, fitted(72, 96, 200, 260, cannibal_body))


# ============================================================================== volcan/

FURS = {
    # family: fur, fur shade, muzzle and belly, bow colour, bow shade
    'r': ('#c8703a', '#a0562a', '#f0c89a', BAD, BAD_D),
    'm': ('#8a5a36', '#6b4226', '#d9b48a', GOOD, GOOD_D),
    'b': ('#f4efe6', '#d6cbb8', '#ffffff', INFO, INFO_D),
}


def bear(fam, sw, baby=False):
    """A sitting bear facing the player, in a 200 x 200 box, bottom on y = 196."""
    fur, fur_d, light, bow, bow_d = FURS[fam]
    o = shadow(100, 194, 76, 8)
    # body, legs, belly
    o += blob([ellipse(100, 142, 66, 54)], fur, fur_d, sw, d=9,
              extra=flat(ellipse(100, 150, 38, 34), light))
    o += blob([ellipse(58, 184, 26, 14), ellipse(142, 184, 26, 14)], fur, fur_d, sw, d=4,
              extra=flat([ellipse(58, 186, 13, 7), ellipse(142, 186, 13, 7)], light))
    # arms
    o += blob([ellipse(44, 134, 16, 30, 20), ellipse(156, 134, 16, 30, -20)], fur, fur_d, sw, d=4)
    # head and ears
    o += blob([circle(52, 34, 22), circle(148, 34, 22)], fur, fur_d, sw, d=4,
              extra=flat([circle(54, 36, 11), circle(146, 36, 11)], light))
    o += blob([ellipse(100, 70, 58, 52)], fur, fur_d, sw, d=7)
    o += blob([ellipse(100, 86, 24, 18)], light, None, sw * 0.8, d=0)
    o += flat(ellipse(100, 78, 9, 6.5), OUT)
    o += thin('M100 84 V92 M90 94 Q100 100 110 94', sw * 0.7)
    for ex in (78, 122):
        o += flat(ellipse(ex, 60, 6, 7.5), OUT) + flat(circle(ex - 1.8, 57.5, 2.2), WHITE)
    o += flat([ellipse(66, 82, 8, 4.5), ellipse(134, 82, 8, 4.5)], BAD, 0.3)
    if baby:
        # a bow on the head
        o += blob([poly([(100, 24), (76, 10), (78, 38)]), poly([(100, 24), (124, 10), (122, 38)])], bow, bow_d, sw * 0.8, d=3)
        o += blob([circle(100, 24, 7)], bow, bow_d, sw * 0.8, d=2)
    else:
        # a scarf
        o += blob([path('M56 104 Q100 124 144 104 L146 118 Q100 138 54 118 Z'),
                   path('M124 116 L136 150 L118 146 L112 120 Z')], bow, bow_d, sw * 0.8, d=3)
    o += shine(72, 40, 10, 6, -30)
    return o


def bear_pics():
    for fam in 'rmb':
        write('volcan', 'bear_' + fam, 92, 92, fitted(92, 92, 200, 200, lambda sw, fam=fam: bear(fam, sw)))
        write('volcan', 'baby_' + fam, 60, 60, fitted(60, 60, 200, 200, lambda sw, fam=fam: bear(fam, sw, True)))


def balloon():
    W, H = 260, 360
    # seats at (0.25 w, 0.15 h) and (0.5 w, 0.15 h), animals drawn behind the picture: the basket
    # stays low (rim at 0.13 h) and left of the centre; sandbags hang on its right
    bx0, bx1 = 22, 170          # basket
    rim = H - 47
    cx = 118                     # envelope centre
    o = ''
    # ropes from the envelope's mouth to the basket
    for x0, x1 in ((92, bx0 + 6), (144, bx1 - 6)):
        o += thin('M%s %s L%s %s' % (f(x0), 232, f(x1), f(rim)), 3, OUT)
    # the envelope: gores in red and gold, a light band in the middle for the label
    mouth = 232                  # the envelope's mouth, clear of the riders' heads
    env = path('M%s %s Q%s %s %s %s Q%s 150 %s 96 Q%s 8 %s 6 Q%s 8 %s 96 Q%s 150 %s %s Q%s %s %s %s Z' % (
        f(cx - 26), mouth, f(cx - 40), mouth - 10, f(cx - 66), mouth - 36, f(cx - 116), f(cx - 112), f(cx - 96),
        f(cx), f(cx + 96), f(cx + 112), f(cx + 116), f(cx + 66), mouth - 36, f(cx + 40), mouth - 10, f(cx + 26),
        mouth))
    gores = flat([path('M%s 0 Q%s 150 %s 270 H%s Q%s 150 %s 0 Z' % (f(cx - 70), f(cx - 86), f(cx - 30),
                                                                    f(cx - 12), f(cx - 40), f(cx - 30))),
                  path('M%s 0 Q%s 150 %s 270 H%s Q%s 150 %s 0 Z' % (f(cx + 30), f(cx + 40), f(cx + 12),
                                                                    f(cx + 30), f(cx + 86), f(cx + 70)))], GOLD)
    band = flat([rect(0, 150, W, 52)], '#fff4d6') + thin('M0 150 H%d M0 202 H%d' % (W, W), 3, BAD_D)
    o += blob([env], BAD, BAD_D, SW, d=10, extra=gores + band)
    o += shine(cx - 60, 70, 16, 28, 20)
    # the burner's flame at the mouth
    o += blob([path('M%s 252 Q%s 240 %s 230 Q%s 240 %s 252 Q%s 258 %s 252 Z' % (
        f(cx - 8), f(cx - 10), f(cx), f(cx + 10), f(cx + 8), f(cx), f(cx - 8)))], GOLD, GOLD_D, 3, d=2)
    # sandbags on the right side of the basket
    o += thin('M%s %s L%s %s' % (f(bx1 - 4), f(rim + 6), f(bx1 + 36), f(rim + 2)), 3)
    for x, y in ((bx1 + 26, rim + 12), (bx1 + 52, rim + 2)):
        o += thin('M%s %s V%s' % (f(x), f(rim - 6 if x > bx1 + 40 else rim + 2), f(y)), 3)
        o += blob([path('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
            f(x - 6), f(y), f(x - 18), f(y + 14), f(x - 14), f(y + 30), f(x), f(y + 36), f(x + 14), f(y + 30),
            f(x + 18), f(y + 14), f(x + 6), f(y)))], SAND, SAND_D, 3, d=3)
    o += thin('M%s %s H%s' % (f(bx1 + 40), f(rim - 6), f(bx1 + 60)), 3)
    # the basket: wicker in wood colours
    basket = path('M%s %s H%s L%s %s Q%s %s %s %s H%s Q%s %s %s %s Z' % (
        f(bx0), f(rim), f(bx1), f(bx1 - 8), f(H - 10), f(bx1 - 10), f(H - 4), f(bx1 - 18), f(H - 4),
        f(bx0 + 18), f(bx0 + 10), f(H - 4), f(bx0 + 8), f(H - 10)))
    weave = ''.join(thin('M%s %s V%s' % (f(x), f(rim + 8), f(H - 6)), 2.5, WOOD_D) for x in range(bx0 + 22, bx1 - 10, 22))
    o += blob([basket], WOOD, WOOD_D, SW, d=5, extra=weave + thin('M0 %s H%d' % (f(rim + 22), W), 2.5, WOOD_D))
    o += blob([rect(bx0 - 6, rim - 8, bx1 - bx0 + 12, 12, 6)], WOOD_D, '#7a4a22', 3, d=2)
    write('volcan', 'baloon', W, H, o)


def volcano_background():
    defs = sky_grad('vsky', '#ffb36b', '#ffe9c4') + sky_grad('lava', GOLD, BAD, 0, 1)
    o = '<rect width="%d" height="%d" fill="url(#vsky)"/>' % (BW, BH)
    o += cloud(X(0.22), Y(0.84), 0.6) + cloud(X(0.82), Y(0.8), 0.7)
    # far hills
    o += mountain(X(0.16), Y(0.52), 520, 140, SW, base='#b98fcf', shade='#9a72b3')
    o += mountain(X(0.86), Y(0.52), 560, 160, SW, base='#b98fcf', shade='#9a72b3')
    # the cone: dark rock with a red-hot crater and its smoke, the lava running to the front
    top = Y(0.56)
    cone = path('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        f(X(0.18)), f(Y(0.40)), f(X(0.38)), f(Y(0.46)), f(X(0.455)), f(top), f(X(0.5)), f(top - 10),
        f(X(0.545)), f(top), f(X(0.62)), f(Y(0.46)), f(X(0.82)), f(Y(0.40))))
    o += blob([cone], '#6d5a52', '#54443e', SW, d=12)
    o += blob([ellipse(X(0.5), top + 2, X(0.045), 9)], BAD, BAD_D, SW, d=3)
    # a little smoke drifting off to the left, clear of the balloon above the crater
    for dx, dy, r in ((-44, -10, 14), (-76, -30, 18), (-116, -44, 22)):
        o += blob([circle(X(0.5) + dx, top + dy, r)], GREY, GREY_D, SW, d=r * 0.2)
    # the two grounds, left and right, with the lava flowing between them to the bottom
    lava = path('M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (
        f(X(0.48)), f(top + 6), f(X(0.44)), f(Y(0.3)), f(X(0.42)), f(BH + 10), f(X(0.58)), f(BH + 10),
        f(X(0.56)), f(Y(0.3)), f(X(0.52)), f(top + 6)))
    o += blob([lava], '#ff8a3d', BAD, SW, d=10,
              extra=thin('M%s %s Q%s %s %s %s' % (f(X(0.5)), f(top + 30), f(X(0.485)), f(Y(0.3)), f(X(0.49)),
                                                  f(BH)), 8, GOLD) + flat([circle(X(0.53), Y(0.2), 8), circle(X(0.47), Y(0.36), 6)], GOLD))
    ground_l = path('M-10 %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s L-10 %s Z' % (
        f(Y(0.50)), f(X(0.16)), f(Y(0.53)), f(X(0.3)), f(Y(0.47)), f(X(0.43)), f(Y(0.43)), f(X(0.44)), f(Y(0.3)),
        f(X(0.445)), f(Y(0.12)), f(X(0.42)), f(BH + 10), f(BH + 10)))
    ground_r = path('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z' % (
        f(BW + 10), f(Y(0.52)), f(X(0.84)), f(Y(0.55)), f(X(0.7)), f(Y(0.48)), f(X(0.57)), f(Y(0.44)), f(X(0.56)),
        f(Y(0.3)), f(X(0.555)), f(Y(0.12)), f(X(0.58)), f(BH + 10), f(BW + 10), f(BH + 10)))
    for g in (ground_l, ground_r):
        o += blob([g], GRASS, GRASS_D, SW, d=12)
    # rocks at the lava's edges, trees and bushes at the back and the edges
    o += rock(X(0.425), Y(0.18), 20, SW) + rock(X(0.575), Y(0.22), 18, SW) + rock(X(0.44), Y(0.42), 14, SW)
    o += tree(X(0.03), Y(0.51), 44, SW) + tree(X(0.975), Y(0.53), 46, SW)
    o += bush(X(0.13), Y(0.525), 30, SW) + bush(X(0.86), Y(0.545), 32, SW)
    o += rock(X(0.06), Y(0.12), 18, SW) + rock(X(0.95), Y(0.1), 20, SW)
    for x, y in ((0.15, 0.12), (0.3, 0.42), (0.22, 0.06), (0.7, 0.4), (0.82, 0.12), (0.68, 0.06)):
        o += thin('M%s %s q3 -12 6 0 q3 -14 6 0 q3 -10 6 0' % (f(X(x)), f(Y(y))), 3, GRASS_D)
    write('volcan', 'background', BW, BH, o, defs)


if __name__ == '__main__':
    river_background()
    canoe()
    explorer_pic()
    cannibal_pic()
    volcano_background()
    balloon()
    bear_pics()
