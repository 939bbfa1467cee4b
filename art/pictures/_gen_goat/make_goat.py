#!/usr/bin/env python3
"""Writes the pictures of Logic level 2 (art/pictures/lobocabralechuga/): the beach background,
the two islands, the motor boat, the goat, the wolf, the lettuce and the smoke puff.

Layout (the islands picture is 960 x 560 px, drawn at (0.5 W, 0.3 H) = (W/2, 192 points) and
s = W / 960 points per pixel): a point at Y points lies at svg y = 280 - (Y - 192) / s. The boat
(220 x 120) berths at 0.302 W and 0.667 W, 240 points high; the spots are those of the scene.
"""
import math
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
sys.path.insert(0, os.path.join(REPO, 'art/pictures/_gen2'))
from kit import *  # noqa
from kit import blob, flat, shine, line_stroke, thin, group, shadow, rect, circle, ellipse, path, poly, f, svg, smooth
import scenes  # noqa
from scenes import palm, bush, cloud, sun, waves, rock, mountain, sky_grad, leaf

OUTDIR = os.path.join(REPO, 'art/pictures/lobocabralechuga')
SW = 4


def write(name, w, h, body, defs=''):
    os.makedirs(OUTDIR, exist_ok=True)
    with open(os.path.join(OUTDIR, name + '.svg'), 'w') as fh:
        fh.write(svg(w, h, body, defs))


LEAF, LEAF_D, LEAF_L = GRASS, GRASS_D, '#a9dd7f'
GOAT, GOAT_D = '#fbf6ee', '#e2d6c4'
WOLF, WOLF_D, WOLF_L = '#8d97a3', '#6b7480', '#d9dde2'


# ------------------------------------------------------------------------------ background

def background():
    W, H = 1280, 720
    defs = sky_grad('gsky', '#5fbfe8', '#d3f1fb') + sky_grad('gsea', '#5cb3e6', DEEP)
    o = '<rect width="%d" height="%d" fill="url(#gsky)"/>' % (W, H)
    # kept clear of the corners, where the back, help and hint buttons stand
    # low enough to survive the crop of the widest screens (70 px off the top)
    o += sun(850, 150, 34)
    o += cloud(560, 150, 0.7) + cloud(330, 236, 0.5) + cloud(1010, 226, 0.55)
    # far islands on the horizon, small, near the middle
    o += mountain(470, 286, 220, 46) + mountain(610, 286, 160, 30) + mountain(820, 286, 260, 56)
    o += '<rect y="276" width="%d" height="%d" fill="url(#gsea)"/>' % (W, H - 276)
    o += thin('M0 276 H%d' % W, 4)
    o += waves([(x, y, w) for x, y, w in (
        (200, 310, 50), (430, 300, 40), (700, 316, 56), (980, 304, 46), (1130, 330, 40),
        (320, 350, 44), (560, 360, 60), (840, 352, 48), (1060, 380, 56),
        (470, 420, 56), (640, 470, 66), (760, 410, 48), (560, 540, 60), (700, 600, 56),
        (150, 420, 50), (1150, 450, 50), (260, 520, 40), (1080, 560, 44))], sw=3, op=0.6)
    write('background', W, H, o, defs)


# ------------------------------------------------------------------------------ islands

IW, IH = 960, 560


def island_left():
    # the bank the animals start on: a grassy top to the upper left, a sandy spit in front
    land = path('M-10 570 L-10 196 Q40 180 110 184 Q158 188 170 214 Q178 250 174 290 '
                'Q172 310 196 313 L292 314 Q322 316 324 344 L348 570 Z')
    grass = path('M-10 196 Q40 180 110 184 Q158 188 170 214 Q176 240 170 262 '
                 'Q120 280 60 272 Q20 266 -10 274 Z')
    o = blob([land], SAND, SAND_D, SW, d=9,
             extra=flat([grass], GRASS) + thin('M-10 274 Q20 266 60 272 Q120 280 170 262', SW, GRASS_D))
    return o


def island_right():
    land = path('M970 570 L970 196 Q920 180 850 184 Q800 188 786 214 Q766 250 766 290 '
                'Q766 310 742 313 L668 314 Q640 316 638 344 L612 570 Z')
    grass = path('M970 196 Q920 180 850 184 Q800 188 786 214 Q772 240 778 262 '
                 'Q840 280 900 272 Q940 266 970 274 Z')
    o = blob([land], SAND, SAND_D, SW, d=9,
             extra=flat([grass], GRASS) + thin('M970 274 Q940 266 900 272 Q840 280 778 262', SW, GRASS_D))
    return o


def post(x, y, h):
    o = blob([rect(x - 7, y - h, 14, h, 5)], WOOD, WOOD_D, 3, d=3)
    o += thin('M%s %s h14' % (f(x - 7), f(y - h + 10)), 3, WOOD_D)
    return o


def islands():
    o = ''
    # palms at the far edges, behind where the goat and the wolf stand
    o += palm(150, 205, 88, -36, sw=SW, s=0.8)
    o += palm(812, 205, 88, 36, sw=SW, s=0.8)
    o += island_left() + island_right()
    # foam where the spits meet the open water (away from the boat's lane)
    foam = '<g fill="none" stroke="#ffffff" stroke-width="4" opacity="0.8">%s</g>' % (
        '<path d="M333 350 q8 40 10 80 q4 50 8 120"/>'
        '<path d="M628 350 q-8 40 -10 80 q-4 50 -8 120"/>')
    o += foam
    o += waves([(400, 390, 44), (520, 440, 52), (440, 500, 40), (550, 530, 36)], sw=3, op=0.6)
    # mooring posts where the boat ties up
    o += post(160, 300, 44) + post(778, 300, 44)
    # details on the sand, clear of the spots
    o += rock(40, 430, 16, SW) + rock(300, 470, 12, SW) + rock(920, 440, 16, SW) + rock(660, 480, 12, SW)
    o += bush(250, 548, 26, SW) + bush(700, 552, 24, SW)
    for x, y in ((110, 520), (220, 400), (860, 520), (760, 400)):
        o += thin('M%s %s q3 -12 6 0 q3 -14 6 0 q3 -10 6 0' % (f(x), f(y)), 3, GRASS_D)
    write('islands', IW, IH, o)


# ------------------------------------------------------------------------------ boat

def boat():
    W, H = 220, 120
    o = ''
    # outboard motor at the stern (left end): shaft into the water, casing, exhaust 50 px above
    # the bottom (y 70), where the smoke comes out. The casing stands high on the transom and the
    # shaft hugs the stern, so the lettuce waiting on the left bank in front of the berthed boat
    # leaves the whole motor in view.
    o += blob([rect(11, 76, 8, 30, 3)], GREY_D, '#7a7a7a', 3, d=2)
    o += blob([path('M4 36 Q4 30 10 30 H28 Q34 30 34 36 V72 Q34 78 28 78 H10 Q4 78 4 72 Z')],
              GREY, GREY_D, 3, d=4, extra=flat(rect(4, 30, 30, 10), BAD))
    o += blob([rect(2, 66, 10, 8, 3)], GREY_D, None, 3, d=0)
    # small flag at the bow
    o += line_stroke('M196 74 V22', 3, WOOD_D, 2)
    o += blob([poly([(197, 22), (216, 29), (197, 36)])], GOLD, GOLD_D, 3, d=2)
    # a low hull, so a passenger shows above its rim: a flat transom on the left, a rising bow
    hull = path('M26 74 H196 Q210 74 216 66 Q214 100 188 110 Q172 116 150 116 H52 Q32 116 28 104 Z')
    band = flat([path('M20 86 H230 V96 H20 Z')], WHITE)
    o += blob([hull], BAD, BAD_D, SW, d=6, extra=band)
    o += blob([path('M22 70 H198 Q212 70 220 62 L218 72 Q210 80 196 80 H22 Z')], WOOD, WOOD_D, 3, d=2)
    for x in (70, 120, 160):
        o += flat(circle(x, 105, 3), BAD_D)
    o += shine(60, 83, 14, 2, 0)
    write('boat', W, H, o)


# ------------------------------------------------------------------------------ animals

def goat():
    W, H = 110, 100
    o = shadow(54, 95, 40, 5)
    # far legs (a touch darker), tail, body, near legs
    legs_far = [rect(34, 62, 9, 30, 4), rect(66, 62, 9, 30, 4)]
    o += blob(legs_far, GOAT_D, None, 3, d=0)
    o += blob([path('M18 46 Q8 36 12 28 Q20 34 24 44 Z')], GOAT, GOAT_D, 3, d=2)
    # the neck goes under the body and the head
    o += blob([path('M66 58 Q70 34 84 28 L94 42 Q86 56 82 64 Z')], GOAT, GOAT_D, SW, d=3)
    o += blob([ellipse(50, 56, 32, 19)], GOAT, GOAT_D, SW, d=6)
    legs = [rect(26, 64, 10, 30, 4), rect(58, 64, 10, 30, 4)]
    o += blob(legs, GOAT, GOAT_D, 3, d=2)
    o += flat([rect(26, 88, 10, 6, 2), rect(58, 88, 10, 6, 2), rect(34, 86, 9, 6, 2), rect(66, 86, 9, 6, 2)], OUT)
    # head, horns curving back, ear, beard
    o += line_stroke('M80 20 Q76 6 62 8', 5, WOOD_L, 3)
    o += line_stroke('M86 19 Q86 4 74 2', 5, WOOD_L, 3)
    o += blob([path('M98 60 Q96 72 92 76 Q88 70 88 60 Z')], GOAT_D, None, 3, d=0)
    o += blob([path('M76 30 Q78 18 90 18 Q100 18 104 32 Q108 44 102 54 Q96 62 88 58 Q78 52 76 40 Z')],
              GOAT, GOAT_D, SW, d=4)
    o += blob([path('M78 26 Q64 24 60 32 Q70 36 80 32 Z')], GOAT_D, None, 3, d=0)
    o += flat(ellipse(92, 34, 4, 5), OUT) + flat(circle(90.8, 32.4, 1.5), WHITE)
    o += flat(ellipse(103, 48, 2, 1.6), OUT)
    o += thin('M96 54 Q100 56 103 53', 2.5)
    o += flat(ellipse(86, 42, 4, 2.5), BAD, 0.3)
    o += shine(36, 46, 9, 4, -20)
    write('sheep', W, H, o)


def wolf():
    W, H = 124, 110
    o = shadow(60, 105, 46, 5)
    # bushy tail to the left, raised
    o += blob([path('M26 58 Q6 56 4 34 Q14 40 18 36 Q20 48 34 50 Z')], WOLF, WOLF_D, 3, d=3,
              extra=flat(path('M4 34 Q10 40 16 38 Q10 30 4 34 Z'), WOLF_L))
    o += blob([rect(38, 66, 10, 32, 4), rect(74, 66, 10, 32, 4)], WOLF_D, None, 3, d=0)
    o += blob([ellipse(58, 60, 36, 21)], WOLF, WOLF_D, SW, d=6,
              extra=flat(ellipse(62, 76, 24, 8), WOLF_L))
    o += blob([rect(30, 68, 11, 32, 4), rect(66, 68, 11, 32, 4)], WOLF, WOLF_D, 3, d=2)
    o += flat([rect(29, 95, 13, 6, 3), rect(65, 95, 13, 6, 3), rect(37, 93, 12, 6, 3), rect(73, 93, 12, 6, 3)], OUT)
    # head with pointed ears and a long snout
    o += blob([poly([(84, 22), (88, 2), (98, 20)]), poly([(96, 20), (104, 2), (110, 24)])], WOLF, WOLF_D, 3, d=2,
              extra=flat([poly([(88, 18), (89, 8), (94, 18)]), poly([(100, 20), (104, 8), (106, 22)])], '#f2b8b0'))
    o += blob([path('M78 46 Q74 24 94 20 Q112 18 114 34 L122 42 Q124 52 112 54 Q100 58 88 56 Q80 54 78 46 Z')],
              WOLF, WOLF_D, SW, d=4,
              extra=flat(path('M100 44 L122 44 Q122 54 110 55 Q98 56 94 50 Z'), WOLF_L))
    o += flat(ellipse(120.5, 42.5, 3.4, 2.8), OUT)
    o += flat(ellipse(100, 32, 3.6, 4.4), OUT) + flat(circle(99, 30.6, 1.3), WHITE)
    o += thin('M96 26 L104 28', 2.5)
    o += thin('M104 51 Q110 54 117 50', 2.5)
    o += blob([poly([(108, 52), (110, 57), (112, 52)])], WHITE, None, 2, d=0)
    o += shine(42, 50, 10, 4, -20)
    write('wolf', W, H, o)


def lettuce():
    # drawn in 90 x 76 and centred in a canvas 88 px tall: the clear band above and below makes
    # the lettuce's touch area about 85 points on its short side without changing how it looks
    # or where it stands (the scene places its centre)
    W, H = 90, 88
    o = shadow(45, 71, 34, 4)
    # outer leaves, wavy, then the inner ones, lighter
    outer = []
    for cx, cy, r in ((20, 50, 18), (70, 50, 18), (32, 34, 20), (58, 34, 20), (45, 54, 20)):
        outer.append(circle(cx, cy, r))
    o += blob(outer, LEAF, LEAF_D, SW, d=5)
    inner = [circle(45, 40, 18), circle(34, 46, 12), circle(56, 46, 12)]
    o += blob(inner, LEAF_L, GRASS, 3, d=4)
    for d in ('M45 36 Q45 30 45 24', 'M38 36 Q32 32 28 28', 'M52 36 Q58 32 62 28',
              'M14 54 Q20 46 22 40', 'M76 54 Q70 46 68 40'):
        o += thin(d, 2.5, LEAF_D)
    # a small face
    o += flat(ellipse(38, 46, 2.8, 3.6), OUT) + flat(circle(37.2, 44.8, 1), WHITE)
    o += flat(ellipse(52, 46, 2.8, 3.6), OUT) + flat(circle(51.2, 44.8, 1), WHITE)
    o += thin('M40 53 Q45 57 50 53', 2.5)
    o += flat([ellipse(32, 52, 4, 2.4), ellipse(58, 52, 4, 2.4)], BAD, 0.3)
    o += shine(30, 28, 6, 3, -30)
    write('lettuce', W, H, group(o, 0, (H - 76) / 2))


# ------------------------------------------------------------------------------ smoke

def smoke():
    W = H = 64
    defs = ('<radialGradient id="puff" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    o = ''.join('<circle cx="%s" cy="%s" r="%s" fill="url(#puff)"/>' % (f(x), f(y), f(r))
                for x, y, r in ((24, 36, 20), (40, 34, 20), (32, 24, 18), (32, 40, 22)))
    write('humo', W, H, o, defs)


if __name__ == '__main__':
    background()
    islands()
    boat()
    goat()
    wolf()
    lettuce()
    smoke()
