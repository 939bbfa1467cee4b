#!/usr/bin/env python3
"""Writes the rest of the farmer's crossing (art/pictures/hardbridge/): the farmer, the calm beaver
and duck, the river background, the motor boat (hull, front, motor), the "move" button and the
motor's foam particle. The dog, the boy, the girl and the incident signs come from
../_gen3/hardbridge_people.py, whose drawing helpers are reused here so the family matches.
Run: python3 art/pictures/_gen_farmer/make_farmer.py

Layout. The scene places everything at fractions of the visible size (W x H points) and the
background covers the screen (scaled by the larger ratio, centred). The background is drawn at
16:9 (1280 x 720 px), where a visible fraction is the same fraction of the picture; on 3:2 screens
about 7 % of the width is cropped on each side, on 19.5:9 about 9 % of the height top and bottom,
so shores run well clear of the spots:
- left bank, lower left: spots from (0.041, 0.25) to (0.36, 0.19), the farmer at (0.2, 0.5);
- right bank, upper right: spots from (0.45, 0.87) to (0.95, 0.5);
- the river between, running from the top left to the bottom right; the boat's berths (0.4, 0.4)
  and (0.6, 0.46) are on the water, each touching its bank.
Characters are 130 x 150 px with their feet 2 px above the bottom (the anchor is the centre). The
boat is 210 x 110 px: seats at (0.33 w, 0.75 h) and (0.72 w, 0.75 h), the passengers standing
between the hull (behind) and the front (in front, hiding their legs); the motor at (0.05 w,
0.65 h) on the stern (left); the "move" button at (0.85 w, 0).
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
from scenes import bush, tree, rock, sky_grad, waves, cloud
import hardbridge_people as hp

OUT_DIR = os.path.join(PICS, 'hardbridge')
S = hp.S
SW = hp.SW
SD = hp.SD


def write(rel, w, h, body, defs=''):
    p = os.path.join(OUT_DIR, rel + '.svg')
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as fh:
        fh.write(svg(w, h, body, defs))


# ------------------------------------------------------------------------------ characters

def farmer():
    """The farmer: straw hat, moustache, blue dungarees over a red checked shirt; feet on y = 232."""
    o = shadow(100, 232, 60, 8)
    # boots and trouser legs
    o += blob([rect(74, 170, 22, 50, 6), rect(104, 170, 22, 50, 6)], hp.INFO_D if hasattr(hp, 'INFO_D') else INFO_D,
              '#1f6a8f', SW)
    o += blob([path('M62 232 Q62 214 76 214 H98 V232 Z'), path('M102 214 H124 Q138 214 138 232 H102 Z')],
              hp.BROWN_D, '#5a3518', SW)
    # arms in shirt sleeves, hands
    o += line_stroke('M70 112 Q52 136 56 160', 20, BAD, SW)
    o += line_stroke('M130 112 Q148 136 144 160', 20, BAD, SW)
    o += thin('M60 124 L68 130 M56 140 L66 144 M140 124 L132 130 M144 140 L134 144', SD * 0.6, BAD_D)
    o += blob([circle(56, 166, 11), circle(144, 166, 11)], hp.SKIN_B, hp.SKIN_S, SW)
    # shirt and dungarees with a bib and two straps
    o += blob([rect(68, 98, 64, 80, 20)], BAD, BAD_D, SW, d=6,
              extra=thin('M68 120 H132 M68 142 H132 M88 98 V178 M112 98 V178', SD * 0.5, BAD_D))
    o += blob([path('M76 128 H124 V184 H76 Z')], INFO, INFO_D, SW, d=5,
              extra=blob([rect(88, 138, 24, 16, 4)], INFO_D, None, SD, d=0))
    o += line_stroke('M80 130 L84 100', 7, INFO, SD)
    o += line_stroke('M120 130 L116 100', 7, INFO, SD)
    o += blob([circle(80, 132, 4), circle(120, 132, 4)], GOLD, GOLD_D, SD * 0.7, d=1)
    # head, ears
    o += blob([circle(64, 70, 9), circle(136, 70, 9)], hp.SKIN_B, hp.SKIN_S, SW)
    o += blob([circle(100, 68, 36)], hp.SKIN_B, hp.SKIN_S, SW, d=6)
    for ex in (86, 114):
        o += flat(ellipse(ex, 66, 5, 7), OUT)
        o += flat(circle(ex - 1.5, 63.5, 1.8), WHITE)
    o += flat(ellipse(100, 80, 7, 5.5), hp.SKIN_S)
    # moustache and a smile under it
    o += blob([path('M80 90 Q90 82 100 88 Q110 82 120 90 Q112 98 100 92 Q88 98 80 90 Z')], hp.BROWN_D, '#5a3518', SD, d=2)
    o += thin('M92 100 Q100 106 108 100', SD)
    o += flat([ellipse(76, 84, 6, 3.5), ellipse(124, 84, 6, 3.5)], BAD, 0.3)
    # straw hat: brim and crown with a red band
    o += blob([ellipse(100, 42, 62, 13)], GOLD, GOLD_D, SW, d=4,
              extra=thin('M48 44 Q100 56 152 44', SD * 0.5, GOLD_D))
    o += blob([path('M70 42 Q68 8 100 6 Q132 8 130 42 Z')], GOLD, GOLD_D, SW, d=5,
              extra=flat(rect(60, 28, 80, 10), BAD) + thin('M84 10 L86 26 M100 8 V26 M116 10 L114 26', SD * 0.5, GOLD_D))
    o += shine(84, 18, 8, 4, -30)
    return o


def castor():
    """A calm beaver on all fours, looking right, flat tail behind; paws on y = 232."""
    o = shadow(100, 232, 80, 8)
    hatch = thin('M18 196 L52 226 M28 186 L62 214 M14 214 L34 232 M40 232 L60 202', SD * 0.6, hp.TAIL_D)
    o += blob([path('M70 200 Q40 176 14 186 Q0 206 16 224 Q40 236 74 222 Z')], hp.TAIL, hp.TAIL_D, SW, d=5, extra=hatch)
    o += blob([rect(62, 190, 20, 38, 8), rect(126, 190, 20, 38, 8)], hp.BEAVER_D, '#5a3518', SW, d=3)
    o += blob([ellipse(104, 182, 58, 40)], hp.BEAVER, hp.BEAVER_D, SW, d=7,
              extra=flat(ellipse(108, 206, 36, 14), WOOD))
    o += blob([rect(76, 196, 20, 34, 8), rect(138, 196, 20, 34, 8)], hp.BEAVER, hp.BEAVER_D, SW, d=3)
    o += blob([ellipse(86, 228, 14, 6), ellipse(148, 228, 14, 6)], hp.BEAVER_D, None, SD, d=0)
    # head
    o += blob([circle(150, 138, 10)], hp.BEAVER, hp.BEAVER_D, SW, d=3)
    o += blob([ellipse(164, 162, 32, 28)], hp.BEAVER, hp.BEAVER_D, SW, d=5)
    o += blob([ellipse(184, 172, 14, 11)], WOOD, WOOD_D, SD, d=2)
    o += blob([ellipse(192, 164, 6, 5)], OUT, None, SD, d=0)
    o += blob([rect(178, 180, 7, 11, 2), rect(185, 180, 7, 11, 2)], WHITE, GREY, SD, d=1.5)
    o += flat(ellipse(168, 152, 5, 6.5), OUT)
    o += flat(circle(166.5, 149.5, 1.8), WHITE)
    o += thin('M192 176 L200 174 M192 172 L200 168', SD * 0.5)
    o += shine(150, 150, 8, 4, -30)
    return o


def duck():
    """A calm white duck standing, looking right; feet on y = 232."""
    o = shadow(100, 232, 56, 8)
    o += blob([path('M78 232 L88 216 L100 232 Q89 238 78 232 Z'), path('M108 232 L120 216 L132 232 Q120 238 108 232 Z')],
              GOLD, GOLD_D, SW, d=2)
    o += blob([rect(86, 200, 6, 20, 3), rect(116, 200, 6, 20, 3)], GOLD, GOLD_D, SD, d=1)
    # body with a raised tail and a folded wing
    o += blob([path('M40 160 Q36 132 52 138 Q70 150 96 150 Q146 148 150 176 Q150 210 104 212 Q54 212 40 160 Z')],
              WHITE, GREY, SW, d=7,
              extra=blob([path('M66 168 Q92 150 124 168 Q110 196 74 188 Z')], WHITE, GREY, SD, d=3))
    # neck and head
    o += blob([path('M118 160 Q116 120 124 100 L152 104 Q146 130 146 164 Z')], WHITE, GREY, SW, d=4)
    o += blob([circle(140, 92, 28)], WHITE, GREY, SW, d=5)
    o += blob([path('M160 96 Q186 94 192 104 Q184 114 160 110 Z')], GOLD, GOLD_D, SW, d=2)
    o += thin('M162 104 Q176 105 188 104', SD * 0.6, GOLD_D)
    o += flat(ellipse(148, 86, 5, 6.5), OUT)
    o += flat(circle(146.5, 83.5, 1.8), WHITE)
    o += blob([path('M134 66 Q130 54 138 52 Q136 60 146 64 Z')], WHITE, GREY, SD, d=1)
    o += shine(128, 80, 7, 4, -30)
    return o


# ------------------------------------------------------------------------------ boat

BW, BH = 210, 110
BOAT_S = 210 / 250.0   # the boat is drawn on a 250 x 130 grid and scaled to its pixel size


def hull():
    """The inside of the boat, seen over the front: the far gunwale, the seats, the dark inside."""
    o = blob([path('M18 74 Q22 52 40 50 H226 Q240 50 244 62 L238 80 H22 Z')], WOOD_D, '#7a4a22', 4, d=0,
             extra=flat(rect(0, 50, 250, 10), WOOD))
    # two benches where the passengers stand
    o += blob([rect(60, 60, 46, 16, 4), rect(158, 60, 46, 16, 4)], WOOD_L, WOOD, 3, d=3)
    # the front again, so that the hull alone (the "empty boat" picture) reads as a whole boat; in
    # the scene the front picture covers it exactly
    return o + front()


def front():
    """The front of the boat: planked hull side, rounded bow to the right, white stripe."""
    d = 'M6 72 H236 Q248 72 246 84 Q238 118 200 124 H34 Q12 120 8 100 Z'
    o = blob([path(d)], BAD, BAD_D, 4, d=7,
             extra=flat(rect(0, 84, 250, 9), WHITE) + thin('M8 104 H240 M14 114 H230', 2.5, BAD_D))
    o += blob([rect(4, 66, 240, 12, 6)], WOOD, WOOD_D, 4, d=3)
    o += blob([circle(214, 98, 7)], GOLD, GOLD_D, 3, d=2)
    o += shine(40, 80, 10, 3, 0)
    return o


def motor():
    """Outboard motor: a grey cowl on a shaft, a small propeller; 40 x 60 px."""
    o = blob([rect(16, 28, 9, 26, 3)], GREY_D, '#6e6e6e', 3, d=2)
    o += blob([path('M10 54 L30 54 L26 58 L14 58 Z')], GREY_D, None, 3, d=0)
    o += blob([rect(5, 6, 30, 26, 9)], GREY, GREY_D, 4, d=4,
              extra=flat(rect(5, 16, 30, 5), BAD))
    o += shine(13, 12, 5, 3, -30)
    return o


def alerta_mover():
    """A green pill button with a right arrow at its right end; the label "Go!" is drawn by the game
    across its middle (0.8 of its size)."""
    w, h = 120, 52
    o = blob([rect(4, 4, w - 8, h - 8, (h - 8) / 2)], GOOD, GOOD_D, 4, d=5)
    o += shine(26, 14, 10, 4, -10)
    return w, h, o


def foam():
    """The motor's foam puff (a particle texture: white, no outline, soft edge)."""
    defs = ('<radialGradient id="foam" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff" '
            'stop-opacity="1"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    o = ''.join('<circle cx="%s" cy="%s" r="%s" fill="url(#foam)"/>' % (f(x), f(y), f(r))
                for x, y, r in ((16, 17, 12), (16, 16, 15)))
    return defs, o


# ------------------------------------------------------------------------------ background

PW, PH = 1280, 720


def P(fx, fy):
    """A visible fraction (origin bottom left) to picture pixels (origin top left)."""
    return fx * PW, PH - fy * PH


def pts_path(pts, closed=True):
    return smooth([P(x, y) for x, y in pts], closed=closed)


LEFT_SHORE = [(0.0, 0.62), (0.12, 0.585), (0.22, 0.5), (0.27, 0.36), (0.31, 0.25), (0.40, 0.13), (0.45, 0.04), (0.47, 0.0)]
RIGHT_SHORE = [(1.0, 0.22), (0.84, 0.27), (0.76, 0.36), (0.70, 0.5), (0.60, 0.585), (0.47, 0.655), (0.36, 0.73),
               (0.2, 0.8), (0.0, 0.84)]


def fondo():
    defs = sky_grad('gsky', '#5fbfe8', '#d3f1fb') + sky_grad('griver', WATER, DEEP)
    o = '<rect width="%d" height="%d" fill="url(#gsky)"/>' % (PW, PH)
    # far hills and trees at the very top (cropped away on the widest screens)
    o += blob([path('M0 110 Q200 30 420 90 Q640 20 860 80 Q1080 10 1280 70 V200 H0 Z')], '#9fd37e', GRASS_D, 4, d=8)
    # right bank (upper right), grass with a sandy shore
    right = [(x, y) for x, y in RIGHT_SHORE]
    d_right = 'M0 0 ' + ' '.join('L%s %s' % (f(a), f(b)) for a, b in [P(*q) for q in [(0, 0.84)]]) + ' Z'
    bank_r = 'M%s %s ' % P(1.01, 1.01) + 'L%s %s ' % P(1.01, 0.218)
    for x, y in right[1:]:
        bank_r += 'L%s %s ' % tuple(f(v) for v in P(x, y))
    bank_r += 'L%s %s L%s %s Z' % (P(-0.01, 0.842) + P(-0.01, 1.01))
    sand_r = 'M%s %s ' % P(1.01, 0.198)
    for x, y in right[1:]:
        sand_r += 'L%s %s ' % tuple(f(v) for v in P(x, y - 0.025))
    sand_r += 'L%s %s ' % P(-0.01, 0.815) + 'L%s %s Z' % P(-0.01, 1.01)
    # river: everything below the right bank is water; the left bank is drawn over it
    o += '<rect y="100" width="%d" height="%d" fill="url(#griver)"/>' % (PW, PH - 100)
    o += blob([path(sand_r)], SAND, SAND_D, 4, d=6)
    o += blob([path(bank_r)], GRASS, GRASS_D, 4, d=10)
    # left bank (lower left)
    bank_l = 'M%s %s ' % P(-0.01, -0.01) + 'L%s %s ' % P(-0.01, 0.622)
    for x, y in LEFT_SHORE[1:]:
        bank_l += 'L%s %s ' % tuple(f(v) for v in P(x, y))
    bank_l += 'L%s %s Z' % P(0.475, -0.01)
    sand_l = 'M%s %s ' % P(-0.01, -0.01) + 'L%s %s ' % P(-0.01, 0.642)
    for x, y in LEFT_SHORE[1:]:
        sand_l += 'L%s %s ' % tuple(f(v) for v in P(x + 0.015, y + 0.02))
    sand_l += 'L%s %s Z' % P(0.495, -0.01)
    o += blob([path(sand_l)], SAND, SAND_D, 4, d=6)
    o += blob([path(bank_l)], GRASS, GRASS_D, 4, d=10)
    # ripples on the river, away from the berths
    o += waves([(x, y, w) for x, y, w in (
        (180, 200, 50), (330, 160, 40), (560, 300, 56), (760, 470, 60), (880, 560, 50), (1000, 620, 60),
        (1160, 600, 50), (760, 660, 44), (640, 560, 40), (470, 250, 44), (860, 690, 40))], sw=3, op=0.6)
    # reeds and stones along the shores, tufts of grass on the banks, trees at the far edges
    for x, y in ((0.05, 0.16), (0.26, 0.06), (0.14, 0.08)):
        px, py = P(x, y)
        o += bush(px, py, 26)
    for x, y in ((0.07, 0.97), (0.27, 0.985)):
        px, py = P(x, y)
        o += tree(px, py + 40, 46)
    for x, y in ((0.47, 0.62), (0.73, 0.43), (0.29, 0.3), (0.2, 0.53)):
        px, py = P(x, y)
        o += rock(px, py, 12)
    for x, y in ((0.08, 0.54), (0.33, 0.05), (0.58, 0.8), (0.88, 0.66), (0.99, 0.33)):
        px, py = P(x, y)
        o += ''.join(thin('M%s %s q%s %s %s %s' % (f(px + dx), f(py), f(dx * 0.3), f(-14), f(dx * 0.6), f(-22)),
                          3, GRASS_D) for dx in (-8, 0, 8))
    return defs, o


def main():
    pics = {
        'farmer': lambda: hp.boxed(farmer()),
        'castor': lambda: hp.boxed(castor()),
        'duck': lambda: hp.boxed(duck()),
    }
    for rel, fn in pics.items():
        write(rel, hp.W, hp.H, fn())
    write('barca', BW, BH, group(hull(), 0, 0, BOAT_S))
    write('barca_front', BW, BH, group(front(), 0, 0, BOAT_S))
    write('barca_motor', 40, 60, motor())
    w, h, o = alerta_mover()
    write('alerta_mover', w, h, o)
    defs, o = foam()
    write('particle_foam', 32, 32, o, defs)
    defs, o = fondo()
    write('fondo', PW, PH, o, defs)


if __name__ == '__main__':
    main()
