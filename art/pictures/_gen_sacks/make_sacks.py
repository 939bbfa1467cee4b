#!/usr/bin/env python3
"""Writes the pictures of Logic level 12 (art/pictures/sacks/): the market background, the closed
sack and the five fillings shown on an opened one, the sign, its post, the five item icons, and
the tip picture of a sign going onto its post.

Sizes are pixels on a 960-wide screen. Sacks (86 x 100) stand at 0.4 of the height, two of them
only 0.1 of the width apart; a filling (84 x 56) sits on the sack's mouth at 0.95 of its height.
Signs (180 x 84) carry two icons (90 x 90, drawn at half size) at 0.27 and 0.7 of their width;
a post (26 x 130) stands 0.1 of the height below its sign, so the sign covers its top.
"""
import math
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
sys.path.insert(0, os.path.join(REPO, 'art/pictures/_gen2'))
from kit import *  # noqa
from kit import group, blob, flat, shine, line_stroke, thin, rect, circle, ellipse, path, poly, f, svg
from scenes import cloud, sun, tree, bush, mountain, sky_grad

OUTDIR = os.path.join(REPO, 'art/pictures/sacks')
BURLAP, BURLAP_D = '#d9b27c', '#b88d55'
TOMATO, TOMATO_D = BAD, BAD_D
BANANA, BANANA_D = GOLD, GOLD_D
MELON, MELON_D = '#e8505b', '#c23b46'
TENNIS, TENNIS_D = '#d7e84a', '#b3c433'


def write(name, w, h, body, defs=''):
    os.makedirs(OUTDIR, exist_ok=True)
    with open(os.path.join(OUTDIR, name + '.svg'), 'w') as fh:
        fh.write(svg(w, h, body, defs))


# ---- items, drawn in a 90 x 90 box with strokes of `sw`

def tomato(sw=4):
    o = blob([ellipse(45, 50, 36, 32)], TOMATO, TOMATO_D, sw, d=7)
    o += blob([poly([(45, 22), (30, 14), (40, 26), (26, 30), (45, 28), (62, 30), (50, 24), (60, 14)])], GRASS, GRASS_D, sw * 0.75, d=2)
    return o + shine(30, 38, 8, 5, -30)


def banana(sw=4):
    o = blob([path('M14 30 Q20 78 76 70 Q84 68 80 62 Q36 66 26 26 Q24 18 18 20 Q12 22 14 30 Z')], BANANA, BANANA_D, sw, d=5)
    o += blob([rect(14, 14, 8, 10, 3)], WOOD_D, '#7a4a22', sw * 0.75, d=1)
    return o


def coin(sw=4):
    o = blob([circle(45, 45, 36)], GOLD, GOLD_D, sw, d=6)
    o += thin('M45 45 m-24 0 a24 24 0 1 0 48 0 a24 24 0 1 0 -48 0', sw * 0.75, GOLD_D)
    o += line_stroke('M45 30 V60', 6, GOLD_D, 0, outline=False)
    return o + shine(30, 30, 8, 5, -30)


def watermelon(sw=4):
    o = blob([path('M8 36 H82 Q82 80 45 80 Q8 80 8 36 Z')], GRASS, GRASS_D, sw, d=4,
             extra=flat(path('M16 36 H74 Q74 70 45 70 Q16 70 16 36 Z'), MELON))
    for x, y in ((32, 48), (45, 56), (58, 48), (38, 62), (52, 62)):
        o += flat(ellipse(x, y, 2.5, 4), OUT)
    return o


def tennis(sw=4):
    o = blob([circle(45, 45, 34)], TENNIS, TENNIS_D, sw, d=6)
    o += thin('M18 24 Q40 45 18 66', sw * 0.9, WHITE) + thin('M72 24 Q50 45 72 66', sw * 0.9, WHITE)
    return o + shine(30, 30, 7, 4, -30)


ITEMS = [('tomato', tomato), ('banana', banana), ('coin', coin), ('watermelon', watermelon), ('tennis', tennis)]
FILLINGS = ['tomatoes_sack', 'bananas_sack', 'coins_sack', 'watermelon_sack', 'tennis_sack']


def sack_body(sw=4):
    o = blob([path('M14 30 Q4 60 10 86 Q14 98 43 98 Q72 98 76 86 Q82 60 72 30 Z')], BURLAP, BURLAP_D, sw, d=8)
    o += blob([path('M18 30 Q12 18 24 12 Q43 22 62 12 Q74 18 68 30 Z')], BURLAP, BURLAP_D, sw, d=3)
    o += thin('M20 32 Q43 38 66 32', 3, WOOD_D)
    o += thin('M26 56 l6 4 M50 70 l6 -4 M36 82 l5 3', 3, BURLAP_D)
    return o


def filling(fn):
    # three items heaped in the sack's mouth, the back one higher
    o = ''
    for cx, cy, s in ((42, 20, 0.36), (22, 32, 0.4), (62, 32, 0.4)):
        o += group(fn(4 / s * 0.75), cx - 45 * s, cy - 45 * s, s)
    return o


def sign():
    o = blob([rect(6, 6, 168, 72, 14)], WOOD_L, WOOD, 4, d=6)
    o += blob([rect(16, 16, 148, 52, 10)], PAPER, PAPER_D, 3, d=3)
    o += thin('M90 20 V64', 3, PAPER_D)
    for x, y in ((14, 14), (166, 14), (14, 70), (166, 70)):
        o += flat(circle(x, y, 3.5), OUT)
    return o


def post():
    o = blob([rect(4, 4, 18, 122, 6)], WOOD, WOOD_D, 3, d=4)
    o += thin('M8 40 h10 M8 80 h10', 3, WOOD_D)
    return o


def paso2():
    # a sign lifted by a hand-drawn arrow onto a post with two sacks
    o = group(sack_body(), 10, 58, 0.9) + group(sack_body(), 130, 58, 0.9)
    o += group(post(), 96, 60, 1.0)
    o += group(sign(), 36, 4, 0.64)
    o += line_stroke('M190 30 Q200 4 160 8', 7, INFO, 3)
    o += line_stroke('M168 0 L156 8 L168 18', 7, INFO, 3)
    return o


def background():
    W, H = 1280, 720
    defs = sky_grad('gsky', '#7ccbef', '#d9f2fb')
    o = '<rect width="%d" height="%d" fill="url(#gsky)"/>' % (W, H)
    o += cloud(380, 140, 0.7) + cloud(900, 110, 0.6) + sun(1040, 240, 34)
    o += mountain(300, 360, 600, 120) + mountain(980, 360, 700, 150)
    o += tree(120, 380, 60) + tree(1170, 370, 54)
    # the market ground: the sacks stand on a band of packed earth, the posts in the grass below
    o += blob([rect(-10, 350, W + 20, 380)], GRASS, GRASS_D, 4, d=0)
    o += blob([rect(-10, 400, W + 20, 140, 0)], '#d8b98a', '#c29f6d', 4, d=0)
    for x in range(40, W, 140):
        o += thin('M%d 560 q4 -12 8 0 q4 -14 8 0' % x, 3, GRASS_D)
    write('background', W, H, o, defs)


if __name__ == '__main__':
    for name, fn in ITEMS:
        write(name, 90, 90, fn())
    for name, (_, fn) in zip(FILLINGS, ITEMS):
        write(name, 84, 56, filling(fn))
    write('sack', 86, 100, sack_body())
    write('cartel', 180, 84, sign())
    write('cartel_palo', 26, 130, post())
    write('paso2', 210, 160, paso2())
    background()
