#!/usr/bin/env python3
"""Writes the pictures of Logic level 13 (art/pictures/balanzas/): the bakery background, the
stand, the two pans, the numbered cake, the weigh button with its badge, the weighing dial and
its needle, and the heavier and lighter answers.

Sizes are pixels on a 960-wide screen. A pan (420 x 60) carries five cakes (88 x 100) whose
centres stand 1.4 pan heights above its centre, so a cake's bottom rests on the dish. The stand
(160 x 600) is scaled to 90 % of the screen height; the weigh button (130 x 130) sits on its top.
"""
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
sys.path.insert(0, os.path.join(REPO, 'art/pictures/_gen2'))
from kit import *  # noqa
from kit import group, blob, flat, shine, line_stroke, thin, rect, circle, ellipse, path, poly, f, svg, round_button
from scenes import sky_grad

OUTDIR = os.path.join(REPO, 'art/pictures/balanzas')
SW = 4
CHOC, CHOC_D = '#7a4a2a', '#5e3820'
CREAM, CREAM_D = '#fbf1dc', '#ead8b4'
PINK, PINK_D = '#f49ac1', '#d9739f'
BRASS, BRASS_D = GOLD, GOLD_D
STEEL, STEEL_D = GREY, GREY_D


def write(name, w, h, body, defs=''):
    os.makedirs(OUTDIR, exist_ok=True)
    with open(os.path.join(OUTDIR, name + '.svg'), 'w') as fh:
        fh.write(svg(w, h, body, defs))


def cake():
    # sponge below, a chocolate top where the yellow number stands (0.75 of the height)
    o = blob([rect(6, 40, 76, 56, 10)], CREAM, CREAM_D, 3, d=6,
             extra=flat(rect(6, 62, 76, 8), PINK) + flat(rect(6, 80, 76, 6), PINK))
    o += blob([path('M4 44 Q4 8 44 8 Q84 8 84 44 Q84 52 76 50 Q70 60 62 50 Q54 60 44 50 Q34 60 26 50 '
                    'Q18 60 12 50 Q4 52 4 44 Z')], CHOC, CHOC_D, 3, d=5)
    o += blob([circle(44, 6, 5)], BAD, BAD_D, 2.5, d=1.5)
    o += shine(22, 20, 8, 4, -25)
    write('cake', 88, 100, o)


def pan():
    o = blob([path('M4 14 H416 Q414 40 380 52 Q350 58 210 58 Q70 58 40 52 Q6 40 4 14 Z')], STEEL, STEEL_D, SW, d=8)
    o += blob([rect(2, 6, 416, 14, 7)], '#e6e6e6', STEEL, SW, d=3)
    o += shine(60, 34, 26, 5, -4)
    write('balanza_lateral', 420, 60, o)


def stand():
    o = blob([path('M20 592 Q20 548 80 540 Q140 548 140 592 Z')], WOOD, WOOD_D, SW, d=10)
    o += blob([rect(62, 120, 36, 430, 10)], BRASS, BRASS_D, SW, d=6)
    for y in (200, 320, 440):
        o += blob([rect(54, y, 52, 16, 8)], BRASS, BRASS_D, 3, d=3)
    o += blob([path('M20 120 Q20 80 80 76 Q140 80 140 120 Z')], BRASS, BRASS_D, SW, d=8)
    o += shine(70, 180, 6, 30, 0)
    write('balanza_centro', 160, 600, o)


def weigh_button():
    sym = blob([rect(61, 40, 8, 50, 3)], WHITE, None, 3, d=0)
    sym += line_stroke('M30 50 H100', 8, WHITE, 3)
    for cx in (30, 100):
        sym += blob([path('M%d 56 Q%d 80 %d 80 Q%d 80 %d 56 Z' % (cx - 18, cx - 18, cx, cx + 18, cx + 18))], WHITE, None, 3, d=0)
    sym += blob([rect(44, 88, 42, 10, 4)], WHITE, None, 3, d=0)
    write('boton_balanza', 130, 130, round_button(65, 65, 60, INFO, INFO_D, SW, sym))


def badge():
    o = blob([circle(32, 32, 28)], WHITE, GREY, 3, d=4)
    write('numero_intentos', 64, 64, o)


def dial():
    o = blob([circle(65, 65, 60)], CREAM, CREAM_D, SW, d=8)
    for a in range(-60, 61, 20):
        import math
        r1, r2 = 44, 54
        x1, y1 = 65 + r1 * math.sin(math.radians(a)), 65 - r1 * math.cos(math.radians(a))
        x2, y2 = 65 + r2 * math.sin(math.radians(a)), 65 - r2 * math.cos(math.radians(a))
        o += thin('M%s %s L%s %s' % (f(x1), f(y1), f(x2), f(y2)), 4 if a == 0 else 3, GOOD if a == 0 else OUT)
    write('boton_balanza_pesaje', 130, 130, o)
    n = line_stroke('M65 68 L65 18', 6, BAD, 3) + blob([circle(65, 65, 9)], OUT, None, 3, d=0)
    write('boton_balanza_aguja', 130, 130, n)


def answers():
    # heavier: an iron weight with an arrow down; lighter: a balloon with an arrow up
    h = blob([path('M50 90 H150 L176 180 Q178 188 170 188 H30 Q22 188 24 180 Z')], '#6f6f6f', '#555555', SW, d=10)
    h += blob([path('M80 92 Q80 50 100 50 Q120 50 120 92 H108 Q108 64 100 64 Q92 64 92 92 Z')], '#6f6f6f', '#555555', SW, d=4)
    h += line_stroke('M100 8 V40 M86 28 L100 42 L114 28', 10, BAD, 3)
    write('weighter', 200, 200, h)
    l = blob([ellipse(100, 110, 52, 62)], GOOD, GOOD_D, SW, d=10) + shine(80, 80, 12, 18, -25)
    l += thin('M100 172 Q92 182 100 196', 4)
    l += line_stroke('M100 46 V8 M86 20 L100 6 L114 20', 10, INFO, 3)
    write('lighter', 200, 200, l)


def background():
    W, H = 1280, 720
    o = '<rect width="%d" height="%d" fill="%s"/>' % (W, H, '#f6e3c4')
    for x in range(0, W, 80):
        o += thin('M%d 0 V470' % x, 3, '#ecd3ac')
    # a window with sky, up and to the left, clear of the buttons' row
    o += blob([rect(120, 170, 220, 170, 12)], SKY, '#6fbde0', SW, d=0, extra=thin('M230 170 V340 M120 255 H340', 8, WOOD))
    o += thin('M112 346 H348', 10, WOOD_D)
    # shelves with jars on the right
    o += blob([rect(900, 230, 260, 16, 4)], WOOD, WOOD_D, SW, d=3)
    for x, c, d in ((930, BAD, BAD_D), (990, GOLD, GOLD_D), (1050, GOOD, GOOD_D), (1110, PINK, PINK_D)):
        o += blob([rect(x, 172, 44, 58, 10)], c, d, 3, d=4) + blob([rect(x + 4, 162, 36, 14, 5)], WOOD, WOOD_D, 3, d=2)
    # the counter the cakes stand in front of
    o += blob([rect(-10, 470, W + 20, 260)], WOOD, WOOD_D, SW, d=0)
    o += blob([rect(-10, 460, W + 20, 24, 6)], WOOD_L, WOOD, SW, d=4)
    for x in range(60, W, 200):
        o += thin('M%d 500 V720' % x, 3, WOOD_D)
    write('background', W, H, o)


if __name__ == '__main__':
    cake()
    pan()
    stand()
    weigh_button()
    badge()
    dial()
    answers()
    background()
