#!/usr/bin/env python3
"""Writes the pictures of the bridge at night (art/pictures/bridge/): the gorge with its rope
bridge, the five people (the boy and the girl of the farmer's crossing, an athlete, a pirate and a
baby), the lamp, the hyena, the GO arrow, the clock, the selection panel and the walkers' time plates.
Run: python3 art/pictures/_gen_bridge/make_bridge.py

Layout. The scene places everything on the 960 x 640 grid stretched to the visible size (x / 960 of
the width, y / 640 of the height) and the background covers the screen (scaled by the larger
ratio, centred). The background is drawn at 16:9 (1280 x 720 px), where a grid point (x, y) is at
the picture fraction (x / 960, y / 640); 3:2 screens crop about 7 % of each side, 19.5:9 screens
about 9 % of the top and of the bottom, so the cliffs' edges and the bridge's ends keep a margin:
- the bridge deck runs from the left cliff's edge at x 300 (the lamp's end (350, 400)) to the right
  cliff's edge at x 690 (the lamp's end (650, 380)), sagging between;
- the left cliff's top holds the people at x 60..270, y 270..460 (their centres); the right
  cliff's top x 750..920;
- the gorge's floor runs along the bottom, where the hyena walks.
People are drawn in the 200 x 240 box of the farmer's crossing at the scale 0.6 (130 x 150 px),
the baby at 0.45; their feet stand 2 px above the bottom.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PICS = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(PICS, '_gen2'))
sys.path.insert(0, os.path.join(PICS, '_gen3'))
from kit import *  # noqa: F401,F403
from kit import blob, flat, shine, line_stroke, thin, group, shadow, rect, circle, ellipse, path, poly, f, svg, smooth
from kit import star_pts, rounded_poly
from scenes import sky_grad
import hardbridge_people as hp

OUT_DIR = os.path.join(PICS, 'bridge')
SW, SD = hp.SW, hp.SD

NIGHT, NIGHT_D = '#1f3b63', '#152a49'      # deep water, darkened: the night sky
CLIFF, CLIFF_D = '#6d665c', '#544e46'      # stone in the dark
CLIFF_TOP, CLIFF_TOP_D = '#3f7f2a', '#2f6520'


def write(rel, w, h, body, defs=''):
    p = os.path.join(OUT_DIR, rel + '.svg')
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as fh:
        fh.write(svg(w, h, body, defs))


# ------------------------------------------------------------------------------ people

def atleta():
    """The athlete: green vest with a number disc, sweatband, running shoes, fists up; 1 s."""
    o = shadow(100, 232, 58, 8)
    o += hp.legs_and_shoes(77, 107, 176, sock=True)
    o += blob([path('M72 150 H128 L130 184 H104 L100 176 L96 184 H70 Z')], INFO, INFO_D, SW)
    # arms bent, fists up: ready to run
    o += line_stroke('M74 112 Q52 130 50 108', 16, hp.SKIN_B, SW)
    o += line_stroke('M126 112 Q148 130 150 108', 16, hp.SKIN_B, SW)
    o += blob([circle(50, 100, 11), circle(150, 100, 11)], hp.SKIN_B, hp.SKIN_S, SW)
    o += blob([rect(72, 100, 56, 56, 18)], GOOD, GOOD_D, SW, d=6,
              extra=blob([circle(100, 128, 13)], WHITE, GREY, SD, d=2))
    o += thin('M97 122 L101 119 V137', SD * 0.8)
    # head with short hair and a red sweatband
    o += blob([circle(62, 66, 9), circle(138, 66, 9)], hp.SKIN_B, hp.SKIN_S, SW)
    o += blob([circle(100, 64, 38)], hp.SKIN_B, hp.SKIN_S, SW, d=6)
    o += hp.kid_face(100, 70)
    o += blob([path('M62 54 Q60 22 100 22 Q140 22 138 54 Q120 40 100 42 Q80 40 62 54 Z')], OUT, None, SD, d=0)
    o += blob([rect(62, 40, 76, 11, 5)], BAD, BAD_D, SD, d=2)
    o += shine(82, 32, 8, 3, -20)
    return o


def pirata():
    """The pirate: black hat with a white skull spot, eye patch, beard, striped shirt; 8 s."""
    o = shadow(100, 232, 60, 8)
    o += blob([rect(74, 170, 22, 50, 6), rect(104, 170, 22, 50, 6)], WOOD_D, hp.BROWN_D, SW)
    o += blob([path('M62 232 Q62 214 76 214 H98 V232 Z'), path('M102 214 H124 Q138 214 138 232 H102 Z')],
              OUT, None, SW, d=0)
    o += line_stroke('M70 112 Q52 136 56 160', 20, WHITE, SW)
    o += blob([circle(56, 166, 11), circle(144, 166, 11)], hp.SKIN_B, hp.SKIN_S, SW)
    o += line_stroke('M130 112 Q148 136 144 160', 20, WHITE, SW)
    o += blob([rect(68, 98, 64, 80, 20)], WHITE, GREY, SW, d=6,
              extra=flat([rect(60, y, 90, 8) for y in (110, 128, 146, 164)], BAD))
    o += blob([rect(66, 160, 68, 12, 4)], OUT, None, SD, d=0,
              extra=flat(rect(92, 161, 16, 10, 2), GOLD))
    # head, beard, eye patch
    o += blob([circle(62, 70, 9), circle(138, 70, 9)], hp.SKIN_B, hp.SKIN_S, SW)
    o += blob([circle(100, 68, 36)], hp.SKIN_B, hp.SKIN_S, SW, d=6)
    o += blob([path('M66 78 Q70 112 100 114 Q130 112 134 78 Q122 96 100 94 Q78 96 66 78 Z')], WOOD_D, hp.BROWN_D, SD, d=3)
    o += thin('M92 100 Q100 104 108 100', SD)
    o += flat(ellipse(114, 66, 5, 7), OUT)
    o += flat(circle(112.5, 63.5, 1.8), WHITE)
    o += thin('M66 52 L134 78', SD * 0.8)
    o += blob([ellipse(86, 66, 10, 9)], OUT, None, SD * 0.8, d=0)
    o += flat(ellipse(100, 82, 6, 5), hp.SKIN_S)
    # tricorn hat
    o += blob([path('M48 46 Q100 60 152 46 Q148 34 134 36 Q126 6 100 6 Q74 6 66 36 Q52 34 48 46 Z')], OUT, None, SW, d=0,
              extra=thin('M52 44 Q100 56 148 44', SD * 0.8, GOLD))
    o += blob([circle(100, 26, 7)], WHITE, GREY, SD * 0.6, d=1)
    o += flat([circle(97, 25, 1.6), circle(103, 25, 1.6)], OUT)
    return o


def bebe():
    """The baby: sitting, in a blue romper, with a dummy and one curl; 12 s."""
    o = shadow(100, 232, 62, 8)
    # legs forward and little feet
    o += blob([ellipse(70, 214, 26, 16), ellipse(130, 214, 26, 16)], INFO, INFO_D, SW, d=4)
    o += blob([ellipse(50, 218, 12, 12), ellipse(150, 218, 12, 12)], hp.SKIN_B, hp.SKIN_S, SW, d=2)
    # round body
    o += blob([ellipse(100, 180, 50, 44)], INFO, INFO_D, SW, d=7,
              extra=flat([circle(100, 168, 4), circle(100, 186, 4)], WHITE))
    o += line_stroke('M58 158 Q40 176 48 196', 16, hp.SKIN_B, SW)
    o += line_stroke('M142 158 Q160 176 152 196', 16, hp.SKIN_B, SW)
    # big head
    o += blob([circle(52, 104, 10), circle(148, 104, 10)], hp.SKIN_B, hp.SKIN_S, SW)
    o += blob([circle(100, 100, 50)], hp.SKIN_B, hp.SKIN_S, SW, d=7)
    for ex in (82, 118):
        o += flat(ellipse(ex, 98, 6, 7.5), OUT)
        o += flat(circle(ex - 1.6, 95, 2.2), WHITE)
    o += flat([ellipse(70, 116, 9, 5), ellipse(130, 116, 9, 5)], BAD, 0.3)
    # dummy
    o += blob([ellipse(100, 124, 16, 9)], INFO, INFO_D, SD, d=2)
    o += blob([circle(100, 124, 5)], WHITE, GREY, SD * 0.7, d=1)
    # one curl on top
    o += thin('M100 52 Q92 38 102 32 Q112 30 110 40 Q108 46 100 44', SD)
    o += shine(74, 72, 10, 5, -30)
    return o


# ------------------------------------------------------------------------------ things

def lamp():
    """An oil lamp with a warm glow: 60 x 90 px, the handle on top."""
    defs = ('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffd23f" '
            'stop-opacity="0.55"/><stop offset="1" stop-color="#ffd23f" stop-opacity="0"/></radialGradient>')
    o = '<circle cx="30" cy="52" r="29" fill="url(#glow)"/>'
    o += thin('M18 22 Q30 2 42 22', 4)
    o += blob([rect(16, 20, 28, 8, 3)], OUT, None, 3, d=0)
    o += blob([rect(18, 28, 24, 38, 8)], '#fff3c4', GOLD, 3, d=3,
              extra=blob([path('M30 38 Q37 48 30 58 Q23 48 30 38 Z')], GOLD, GOLD_D, 2, d=2))
    o += blob([rect(14, 66, 32, 12, 4)], WOOD, WOOD_D, 3, d=2)
    o += shine(24, 36, 3, 6, 0)
    return o, defs


def hiena():
    """The hyena prowling, side view looking right, spotted, head low: 170 x 100 px."""
    o = shadow(86, 96, 70, 5)
    fur, fur_d, spot = '#c9a36a', '#a27c46', '#6e4a22'
    o += line_stroke('M30 44 Q14 40 10 56', 8, fur_d, 3)
    o += blob([rect(34, 56, 13, 38, 6), rect(110, 50, 13, 44, 6)], fur_d, spot, 4, d=3)
    o += blob([path('M26 52 Q30 30 70 28 Q110 22 128 34 Q140 46 130 62 Q100 72 60 70 Q30 70 26 52 Z')], fur, fur_d, 4, d=6,
              extra=flat([circle(x, y, r) for x, y, r in ((52, 44, 5), (74, 40, 6), (96, 38, 5), (66, 56, 4),
                                                          (88, 54, 5), (112, 48, 4))], spot)
              + thin('M60 28 Q80 20 116 28', 6, spot))
    o += blob([rect(46, 58, 14, 38, 6), rect(122, 52, 14, 42, 6)], fur, fur_d, 4, d=3)
    # head low and forward, ears up, grin
    o += blob([path('M124 40 Q148 34 162 52 Q166 64 150 68 Q132 70 124 58 Z')], fur, fur_d, 4, d=4)
    o += blob([ellipse(132, 30, 6, 9, -10)], fur_d, spot, 3, d=2)
    o += flat(circle(163, 56, 4.5), OUT)
    o += thin('M140 62 Q150 68 160 62', 3)
    o += flat(poly([(146, 63), (149, 69), (152, 63)]), WHITE)
    o += flat(ellipse(142, 48, 4, 3), GOLD)
    o += flat(circle(143, 48, 1.5), OUT)
    return o


def go_arrow():
    """GO: a fat green arrow pointing right, 160 x 110 px (the game turns it round after each
    crossing, about a point 0.37 of its width from the left)."""
    d = 'M12 38 H86 V12 L150 55 L86 98 V72 H12 Z'
    o = blob([rounded_poly([(12, 38), (86, 38), (86, 12), (150, 55), (86, 98), (86, 72), (12, 72)], 8)], GOOD, GOOD_D, 4, d=6)
    o += shine(40, 46, 14, 4, 0)
    return o


def clock_container():
    """The clock's case: a dark rounded screen in a wooden frame, 180 x 84 px, room for "00:30"."""
    o = blob([rect(4, 4, 172, 76, 20)], WOOD, WOOD_D, 4, d=6)
    o += blob([rect(16, 14, 148, 56, 12)], '#2b2b2b', None, 3, d=0,
              extra=flat(rect(16, 14, 148, 9), '#3d3d3d'))
    o += flat([circle(10, 42, 3), circle(170, 42, 3)], WOOD_D)
    return o


def time_plate():
    """A walker's time plate, 72 x 44 px: a paper pill the game writes the seconds on."""
    return blob([rect(4, 4, 64, 36, 16)], PAPER, PAPER_D, 4, d=4)


def panel_selected():
    """The selection panel at the top centre: two seats for the people chosen, 300 x 130 px; the
    seats' centres at 0.283 and 0.717 of its width, 0.55 of its height from the top."""
    o = blob([path('M4 0 H296 V96 Q296 126 266 126 H34 Q4 126 4 96 Z')], PAPER, PAPER_D, 4, d=6)
    for cx in (85, 215):
        o += blob([circle(cx, 66, 46)], PAPER_D, None, 3, d=0)
        o += flat(ellipse(cx, 100, 30, 6), '#000000', 0.12)
    return o


# ------------------------------------------------------------------------------ background

PW, PH = 1280, 720


def G(x, y):
    """A grid point (960 x 640, origin bottom left) to picture pixels."""
    return x / 960.0 * PW, PH - y / 640.0 * PH


def gpath(pts, close=True):
    o = 'M%s %s ' % tuple(f(v) for v in G(*pts[0]))
    o += ' '.join('L%s %s' % tuple(f(v) for v in G(x, y)) for x, y in pts[1:])
    return o + (' Z' if close else '')


def background():
    defs = sky_grad('gsky', '#0f1f3a', NIGHT) + sky_grad('gdeep', '#14233d', '#0b1526')
    o = '<rect width="%d" height="%d" fill="url(#gsky)"/>' % (PW, PH)
    # moon and stars, high in the middle (clear of the corner buttons)
    o += blob([circle(640, 70, 34)], '#fff3c4', GOLD, 4, d=5)
    o += flat([circle(628, 60, 5), circle(652, 82, 4)], GOLD, 0.5)
    for x, y, r in ((470, 60, 6), (820, 50, 7), (560, 130, 4), (930, 120, 5), (380, 140, 4), (720, 150, 4),
                    (300, 80, 5), (1000, 70, 4)):
        o += flat(poly(star_pts(x, y, r, r * 0.45)), '#fff3c4', 0.9)
    # far side of the gorge: dark hills
    o += blob([path('M0 300 Q220 210 480 270 Q700 200 900 260 Q1100 200 1280 250 V420 H0 Z')], '#23406b', NIGHT_D, 4, d=8)
    # the gorge between the cliffs
    o += '<rect y="380" width="%d" height="%d" fill="url(#gdeep)"/>' % (PW, PH - 380)
    # gorge floor: where the hyena walks
    o += blob([path('M-10 620 Q300 600 640 616 Q980 630 1290 606 V730 H-10 Z')], '#3b3f47', '#2c2f35', 4, d=6)
    # The cliffs and the bridge are drawn in picture pixels: the points the scene uses land, on the
    # three screen shapes, at these picture points (x for 3:2 and 16:9, y for 16:9 and 19.5:9):
    # the lamp's ends at x 467..494, y 270..286 and x 831..867, y 292..305; the left cliff's
    # people from x 80 to 404 with their feet at y 273..470; the right cliff's from x 944 to 1224.
    left_top = [(-20, 140), (260, 128), (400, 150), (444, 206), (434, 300), (444, 362), (424, 430), (404, 506),
                (-20, 512)]
    left_face = [(-20, 500), (404, 500), (392, 600), (350, 680), (320, 740), (-20, 740)]
    o += blob([poly(left_face)], CLIFF, CLIFF_D, 4, d=12,
              extra=thin('M40 560 L120 640 M160 520 L210 600 M60 660 L90 720', 3, CLIFF_D))
    o += blob([poly(left_top)], CLIFF_TOP, CLIFF_TOP_D, 4, d=10)
    right_top = [(1300, 140), (1010, 128), (900, 156), (870, 220), (884, 330), (872, 404), (892, 506), (1300, 512)]
    right_face = [(1300, 500), (892, 500), (904, 600), (940, 680), (970, 740), (1300, 740)]
    o += blob([poly(right_face)], CLIFF, CLIFF_D, 4, d=12,
              extra=thin('M1160 560 L1220 640 M1060 520 L1100 600', 3, CLIFF_D))
    o += blob([poly(right_top)], CLIFF_TOP, CLIFF_TOP_D, 4, d=10)
    # the bridge: posts at both ends, thick planks between (the lamp's ends on all three shapes
    # lie on them), a hand rope
    lx, ly = 434.0, 318.0
    rx, ry = 890.0, 342.0
    mx, my = (lx + rx) / 2, 338.0
    deck = 'M%s %s Q%s %s %s %s' % (f(lx), f(ly), f(mx), f(my), f(rx), f(ry))
    o += line_stroke(deck, 28, WOOD, 4)
    n = 18
    for i in range(1, n):
        t = i / float(n)
        x = (1 - t) ** 2 * lx + 2 * t * (1 - t) * mx + t * t * rx
        y = (1 - t) ** 2 * ly + 2 * t * (1 - t) * my + t * t * ry
        o += thin('M%s %s V%s' % (f(x), f(y - 14), f(y + 14)), 3, WOOD_D)
    dy = 58
    rope = 'M%s %s Q%s %s %s %s' % (f(lx), f(ly - dy), f(mx), f(my - dy + 12), f(rx), f(ry - dy))
    o += line_stroke(rope, 5, WOOD_L, 3)
    for i in range(1, n):
        t = i / float(n)
        x = (1 - t) ** 2 * lx + 2 * t * (1 - t) * mx + t * t * rx
        y0 = (1 - t) ** 2 * (ly - dy) + 2 * t * (1 - t) * (my - dy + 12) + t * t * (ry - dy)
        y1 = (1 - t) ** 2 * ly + 2 * t * (1 - t) * my + t * t * ry
        o += thin('M%s %s V%s' % (f(x), f(y0), f(y1 - 14)), 2.5, WOOD_L)
    for x, y in ((lx, ly), (rx, ry)):
        o += blob([rect(x - 9, y - 70, 18, 84, 5)], WOOD, WOOD_D, 4, d=4)
    # a few bushes at the cliffs' far edges, away from the people
    for px, py in ((30, 150), (1250, 150)):
        o += blob([circle(px, py, 22), circle(px + 22, py + 6, 16), circle(px - 22, py + 6, 16)], CLIFF_TOP_D, '#2f6520', 4, d=4)
    return o, defs


def main():
    people = {'atleta': atleta, 'pirate': pirata, 'boy': hp.nino, 'girl': hp.nina}
    for rel, fn in people.items():
        write(rel, hp.W, hp.H, hp.boxed(fn()))
    s = 0.45
    bw, bh = 96, 112
    write('baby', bw, bh, group(bebe(), (bw - 200 * s) / 2, bh - 2 - 240 * s, s))
    o, defs = lamp()
    write('lamp', 60, 90, o, defs)
    write('hiena', 170, 100, hiena())
    write('go', 160, 110, go_arrow())
    write('clock_container', 180, 84, clock_container())
    write('panel_selected', 300, 130, panel_selected())
    o, defs = background()
    write('background', PW, PH, o, defs)
    write('time_plate', 72, 44, time_plate())


if __name__ == '__main__':
    main()
