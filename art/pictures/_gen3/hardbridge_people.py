#!/usr/bin/env python3
"""Writes the pictures of the farmer's river crossing (art/pictures/hardbridge/): the dog, the boy,
the girl, and the four incident signs (barking, slingshot, frightened beaver, frightened duck).
Run: python3 art/pictures/_gen3/hardbridge_people.py
The written SVGs are the committed sources; edit here and re-run.

The characters reuse the drawing kit of the explorer and the wizard (../_gen2/kit.py) and are drawn
in a 200 x 240 box scaled 0.6, the same scale as the small explorer, so they stand as one family.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), '_gen2'))
from kit import *  # noqa: F401,F403
from kit import blob, flat, shine, line_stroke, thin, group, shadow, rect, circle, ellipse, path, poly, f, svg, uid

ROOT = os.path.dirname(HERE)
W, H = 130, 150
S = 0.6                      # box units -> pixels
SW = 4 / S                   # the 4 px outline in box units
SD = 3 / S                   # the 3 px outline of small details
OX, OY = (W - 200 * S) / 2, H - 2 - 240 * S

# skin of STYLE.md, a darker brown for the beaver and the dog's ears
SKIN_B, SKIN_S = '#f2c9a0', '#d9a676'
BROWN_D = '#7a4a22'
BEAVER, BEAVER_D = WOOD_D, BROWN_D
TAIL, TAIL_D = '#6e4220', '#5a3518'


def boxed(body):
    return group(body, OX, OY, S)


# ------------------------------------------------------------------------------------ faces

def kid_face(cx, cy):
    o = ''
    for ex in (cx - 14, cx + 14):
        o += flat(ellipse(ex, cy, 5.5, 7.5), OUT)
        o += flat(circle(ex - 1.6, cy - 2.8, 2), WHITE)
    o += flat([ellipse(cx - 24, cy + 12, 7, 4), ellipse(cx + 24, cy + 12, 7, 4)], BAD, 0.3)
    o += thin('M%s %s Q%s %s %s %s' % (f(cx - 11), f(cy + 16), f(cx), f(cy + 27), f(cx + 11), f(cy + 16)), SW)
    o += flat(ellipse(cx, cy + 9, 4.5, 3.2), SKIN_S)
    return o


def scared_eyes(cx, cy, r, gap, look=0):
    """Two big round white eyes with small pupils and worried brows."""
    o = ''
    for i, ex in enumerate((cx - gap, cx + gap)):
        o += blob([circle(ex, cy, r)], WHITE, GREY, SD, d=r * 0.18)
        o += flat(circle(ex + look, cy + 1, r * 0.33), OUT)
        o += flat(circle(ex + look - r * 0.12, cy - r * 0.1, r * 0.11), WHITE)
        sgn = -1 if i == 0 else 1
        # brows rise towards the middle: worry
        o += thin('M%s %s Q%s %s %s %s' % (f(ex - sgn * r * 0.9), f(cy - r * 1.25), f(ex), f(cy - r * 1.55),
                                            f(ex + sgn * r * 0.7), f(cy - r * 1.85)), SD)
    return o


def sweat_drop(x, y, s=1.0):
    d = 'M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z' % (
        f(x), f(y), f(x + 7 * s), f(y + 12 * s), f(x + 8 * s), f(y + 18 * s),
        f(8 * s), f(8 * s), f(x - 8 * s), f(y + 18 * s), f(x - 7 * s), f(y + 12 * s), f(x), f(y))
    return blob([path(d)], SKY, WATER, SD, d=3 * s) + shine(x - 3 * s, y + 16 * s, 2 * s, 3.5 * s, 20)


def shake_marks(cx, cy, rx):
    """Short curved marks either side: trembling."""
    o = ''
    for sgn in (-1, 1):
        x = cx + sgn * rx
        o += thin('M%s %s Q%s %s %s %s' % (f(x), f(cy - 16), f(x + sgn * 8), f(cy), f(x), f(cy + 16)), SD)
        o += thin('M%s %s Q%s %s %s %s' % (f(x + sgn * 12), f(cy - 10), f(x + sgn * 18), f(cy), f(x + sgn * 12), f(cy + 10)), SD)
    return o


# ------------------------------------------------------------------------------------ people

def legs_and_shoes(x1, x2, top, sock=True):
    o = blob([rect(x1, top, 16, 214 - top, 6), rect(x2, top, 16, 214 - top, 6)], SKIN_B, SKIN_S, SW)
    if sock:
        o += blob([rect(x1, 200, 16, 16, 3), rect(x2, 200, 16, 16, 3)], WHITE, GREY, SD, d=3)
    o += blob([path('M%s 232 Q%s 212 %s 212 H%s V232 Z' % (f(x1 - 10), f(x1 - 10), f(x1 + 3), f(x1 + 14))),
               path('M%s 212 H%s Q%s 212 %s 232 H%s Z' % (f(x2 + 2), f(x2 + 13), f(x2 + 26), f(x2 + 26), f(x2 + 2)))],
              WOOD_D, BROWN_D, SW)
    return o


def arms_down(y=112, shirt=None, shirt_d=None, xl=72, xr=128):
    o = line_stroke('M%s %s Q56 %s 60 %s' % (f(xl), f(y), f(y + 22), f(y + 44)), 16, SKIN_B, SW)
    o += line_stroke('M%s %s Q144 %s 140 %s' % (f(xr), f(y), f(y + 22), f(y + 44)), 16, SKIN_B, SW)
    o += blob([circle(60, y + 48, 11), circle(140, y + 48, 11)], SKIN_B, SKIN_S, SW)
    if shirt:  # short sleeves
        o += blob([circle(xl - 2, y + 2, 14), circle(xr + 2, y + 2, 14)], shirt, shirt_d, SW, d=4)
    return o


def nino():
    """The boy: red cap turned to the side, blue T-shirt, brown shorts; feet on y = 232."""
    o = shadow(100, 232, 58, 8)
    o += legs_and_shoes(77, 107, 172)
    o += blob([path('M72 148 H128 L132 182 H104 L100 172 L96 182 H68 Z')], WOOD, WOOD_D, SW,
              extra=flat(rect(60, 148, 80, 8), WOOD_D))
    o += arms_down(114, INFO, INFO_D, 78, 122)
    o += blob([rect(72, 100, 56, 56, 18)], INFO, INFO_D, SW, d=6,
              extra=flat([rect(60, 124, 80, 9)], WHITE) + flat([rect(60, 125 + 7, 80, 2)], GREY))
    o += thin('M88 101 Q100 110 112 101', SD, INFO_D)
    # head
    o += blob([circle(62, 66, 9), circle(138, 66, 9)], SKIN_B, SKIN_S, SW)
    o += blob([circle(100, 64, 38)], SKIN_B, SKIN_S, SW, d=6)
    o += kid_face(100, 70)
    # freckles
    o += flat([circle(x, 80, 1.8) for x in (80, 85, 115, 120)], SKIN_S)
    # hair peeking out under the cap
    o += blob([path('M62 50 Q58 62 66 66 Q68 56 74 52 Z'), path('M138 50 Q142 62 134 66 Q132 56 126 52 Z'),
               path('M78 44 L84 58 L90 46 L98 58 L104 46 L110 58 L118 44 Z')], WOOD_D, BROWN_D, SD, d=2)
    # cap: dome, band, visor turned to the side, button
    o += blob([path('M60 50 Q58 14 100 12 Q142 14 140 50 Z')], BAD, BAD_D, SW, d=6,
              extra=thin('M100 14 V48 M80 18 Q74 32 74 48 M120 18 Q126 32 126 48', SD * 0.6, BAD_D))
    o += blob([path('M124 40 Q156 34 176 46 Q170 56 130 54 Z')], BAD, BAD_D, SW, d=4)
    o += blob([rect(58, 42, 84, 10, 5)], BAD_D, None, SW, d=0)
    o += blob([circle(100, 12, 6)], BAD, BAD_D, SD, d=2)
    o += shine(80, 26, 9, 5, -30)
    return o


def nina():
    """The girl: brown pigtails with gold bobbles, red dress with white dots; feet on y = 232."""
    o = shadow(100, 232, 58, 8)
    o += legs_and_shoes(77, 107, 170)
    o += arms_down(114)
    dots = flat([circle(x, y, 4.5) for x, y in ((86, 132), (112, 128), (98, 154), (74, 164), (124, 160),
                                                  (88, 182), (112, 182), (136, 184), (64, 186))], WHITE)
    o += blob([path('M76 102 Q100 94 124 102 Q130 120 130 128 L148 184 Q100 200 52 184 L70 128 Q70 120 76 102 Z')],
              BAD, BAD_D, SW, d=7, extra=dots)
    # puffed sleeves and a white collar
    o += blob([circle(72, 114, 14), circle(128, 114, 14)], BAD, BAD_D, SW, d=4)
    o += blob([path('M80 100 Q90 114 100 104 Q110 114 120 100 Q100 94 80 100 Z')], WHITE, GREY, SD, d=2)
    # pigtails behind the head
    o += blob([ellipse(50, 86, 13, 24, 30), ellipse(150, 86, 13, 24, -30)], WOOD_D, BROWN_D, SW, d=4)
    o += blob([ellipse(70, 56, 14, 8), ellipse(130, 56, 14, 8)], WOOD_D, BROWN_D, SW, d=2)
    # head
    o += blob([circle(62, 68, 9), circle(138, 68, 9)], SKIN_B, SKIN_S, SW)
    o += blob([circle(100, 66, 38)], SKIN_B, SKIN_S, SW, d=6)
    o += kid_face(100, 74)
    # hair with a fringe
    o += blob([path('M62 66 Q56 26 100 24 Q144 26 138 66 Q132 52 124 46 Q118 56 104 52 Q96 60 86 50 Q74 58 62 66 Z')],
              WOOD_D, BROWN_D, SW, d=5)
    o += shine(82, 36, 9, 4, -25)
    # bobbles at the pigtails' roots
    o += blob([circle(60, 64, 8), circle(140, 64, 8)], GOLD, GOLD_D, SD, d=2)
    return o


# ------------------------------------------------------------------------------------ animals

def perro():
    """The farm dog, side view looking right; paws on y = 232."""
    o = shadow(100, 232, 74, 8)
    o += line_stroke('M44 140 Q20 126 26 94', 15, WOOD, SW)
    o += blob([circle(27, 92, 8)], WOOD_L, WOOD, SD, d=2)
    # far legs
    o += blob([rect(58, 152, 18, 74, 8), rect(130, 152, 18, 74, 8)], WOOD_D, BROWN_D, SW, d=4)
    # body with a darker saddle patch
    o += blob([ellipse(96, 146, 60, 33)], WOOD, WOOD_D, SW, d=7,
              extra=flat(ellipse(86, 118, 28, 16, 8), WOOD_D) + flat(ellipse(86, 121, 24, 11, 8), WOOD_D))
    # near legs and paws
    o += blob([rect(42, 156, 20, 72, 9), rect(114, 156, 20, 72, 9)], WOOD, WOOD_D, SW, d=4)
    o += blob([ellipse(56, 226, 16, 8), ellipse(128, 226, 16, 8)], WOOD_L, WOOD, SW, d=2)
    # head, snout, nose
    o += blob([circle(146, 94, 34)], WOOD, WOOD_D, SW, d=6)
    o += blob([ellipse(172, 112, 22, 16)], WOOD_L, WOOD, SW, d=3)
    # mouth: happy, tongue out
    o += blob([path('M170 124 Q172 142 180 142 Q188 142 186 124 Z')], BAD, BAD_D, SD, d=2,
              extra=thin('M178 126 V136', SD * 0.6, BAD_D))
    o += thin('M160 122 Q172 130 190 118', SD)
    o += blob([ellipse(189, 104, 8, 7)], OUT, None, SD, d=0)
    o += shine(187, 101, 2.5, 1.8, -20)
    # collar with a gold tag
    o += line_stroke('M118 112 Q130 132 150 128', 9, BAD, SD)
    o += blob([circle(134, 136, 6)], GOLD, GOLD_D, SD, d=2)
    # eye and brow
    o += flat(ellipse(156, 88, 5.5, 7.5), OUT)
    o += flat(circle(154.4, 85.4, 2), WHITE)
    o += thin('M148 74 Q156 70 164 74', SD)
    # floppy ear
    o += blob([path('M124 66 Q106 70 110 110 Q116 122 128 112 Q138 92 136 70 Z')], WOOD_D, BROWN_D, SW, d=4)
    o += shine(132, 74, 7, 4, -30)
    return o


def castor_asustado():
    """A frightened beaver standing up: paws raised, big eyes, sweat drop; feet on y = 232."""
    o = shadow(100, 232, 64, 8)
    # flat tail behind, with its cross-hatch
    hatch = thin('M120 190 L170 236 M136 180 L180 222 M150 176 L184 206 M130 212 L160 180 M146 228 L176 196', SD * 0.6, TAIL_D)
    o += blob([path('M110 200 Q150 160 182 176 Q196 206 172 226 Q140 240 110 226 Z')], TAIL, TAIL_D, SW, d=5, extra=hatch)
    # raised arms
    o += line_stroke('M72 134 Q46 120 42 80', 18, BEAVER, SW)
    o += line_stroke('M128 134 Q154 120 158 80', 18, BEAVER, SW)
    for x in (42, 158):
        o += blob([circle(x, 74, 12)], BEAVER, BEAVER_D, SW, d=3)
        o += thin('M%s 64 V72 M%s 64 V72' % (f(x - 4), f(x + 4)), SD * 0.7, BEAVER_D)
    # body and light belly
    o += blob([ellipse(100, 168, 46, 56)], BEAVER, BEAVER_D, SW, d=7,
              extra=flat(ellipse(96, 176, 28, 40), WOOD) + flat(ellipse(98, 180, 24, 34), WOOD))
    # feet
    o += blob([ellipse(78, 226, 18, 8), ellipse(122, 226, 18, 8)], BEAVER, BEAVER_D, SW, d=2)
    # head, ears
    o += blob([circle(68, 66, 11), circle(132, 66, 11)], BEAVER, BEAVER_D, SW, d=3)
    o += flat([circle(68, 66, 5), circle(132, 66, 5)], BEAVER_D)
    o += blob([ellipse(100, 96, 42, 38)], BEAVER, BEAVER_D, SW, d=6)
    o += scared_eyes(100, 86, 13, 17)
    # muzzle, nose, open mouth, big teeth
    o += blob([ellipse(100, 114, 22, 14)], WOOD, WOOD_D, SD, d=2)
    o += blob([ellipse(100, 106, 8, 6)], OUT, None, SD, d=0)
    o += flat(ellipse(100, 124, 9, 6), OUT)
    o += blob([rect(92, 118, 8, 13, 2), rect(100, 118, 8, 13, 2)], WHITE, GREY, SD, d=1.5)
    o += shine(80, 72, 8, 4, -30)
    o += sweat_drop(150, 86, 1.1)
    o += shake_marks(100, 160, 66)
    return o


def feather(x, y, rot, s=1.0):
    d = 'M0 -14 Q9 -4 0 14 Q-9 -4 0 -14 Z'
    body = blob([path(d)], WHITE, GREY, SD / s, d=2) + thin('M0 -10 V12', SD * 0.5 / s, GREY)
    return group(body, x, y, s, rot)


def pato_asustado():
    """A frightened white duck, wings flapping up, feathers flying; feet on y = 232."""
    o = shadow(100, 232, 60, 8)
    for x, y, r, s in ((22, 70, -30, 1.0), (178, 58, 35, 1.0), (30, 150, 20, 0.8), (176, 140, -25, 0.85),
                       (100, 12, 80, 0.8)):
        o += feather(x, y, r, s)
    # feet
    o += blob([path('M70 232 L82 214 L96 232 Q83 238 70 232 Z'), path('M104 232 L118 214 L130 232 Q117 238 104 232 Z')],
              GOLD, GOLD_D, SW, d=2)
    o += blob([rect(80, 196, 6, 22, 3), rect(114, 196, 6, 22, 3)], GOLD, GOLD_D, SD, d=1)
    # wings flapping up
    wing_l = 'M68 146 Q30 140 22 96 Q40 104 44 92 Q56 106 60 96 Q70 116 82 124 Z'
    wing_r = 'M132 146 Q170 140 178 96 Q160 104 156 92 Q144 106 140 96 Q130 116 118 124 Z'
    o += blob([path(wing_l), path(wing_r)], WHITE, GREY, SW, d=4)
    # motion marks at the wing tips
    o += thin('M14 112 Q8 100 12 88 M186 112 Q192 100 188 88', SD)
    # body
    o += blob([ellipse(100, 168, 44, 40)], WHITE, GREY, SW, d=7)
    # head
    o += blob([circle(100, 86, 36)], WHITE, GREY, SW, d=6)
    o += blob([path('M96 52 Q92 40 100 38 Q96 46 106 50 Z')], WHITE, GREY, SD, d=1)
    o += scared_eyes(100, 78, 12, 15)
    # open beak
    o += blob([path('M76 100 Q100 90 124 100 Q112 110 100 108 Q88 110 76 100 Z')], GOLD, GOLD_D, SW, d=2)
    o += blob([path('M82 110 Q100 104 118 110 Q110 124 100 124 Q90 124 82 110 Z')], GOLD_D, None, SW, d=0)
    o += shine(80, 64, 8, 4, -30)
    o += sweat_drop(140, 60, 1.0)
    return o


# ------------------------------------------------------------------------------------ signs
# (drawn straight in pixels, outline 4 px)

def ladrando():
    """A bold jagged speech burst, tail to the lower left, with sound marks inside."""
    cx, cy = 67, 68
    pts = []
    n = 13
    for i in range(2 * n):
        a = math.radians(-90 + i * 180.0 / n)
        r = (50 if i % 4 == 0 else 44) if i % 2 == 0 else 33
        pts.append((cx + r * 1.1 * math.cos(a), cy + r * math.sin(a)))
    # the tail: a spike pulled out towards the lower left
    k = min(range(len(pts)), key=lambda j: math.hypot(pts[j][0] - 10, pts[j][1] - 140))
    pts[k] = (14, 136)
    from kit import rounded_poly
    o = blob([rounded_poly(pts, 4)], WHITE, PAPER_D, 4, d=7)
    # sound marks: waves going out both ways from the middle, and a dot where the bark starts
    o += blob([circle(cx, cy + 2, 7)], BAD, BAD_D, 3, d=2)
    for sgn in (1, -1):
        for r in (15, 26):
            a0, a1 = math.radians(-42), math.radians(42)
            x0, y0 = cx + sgn * r * math.cos(a0), cy + 2 + r * math.sin(a0)
            x1, y1 = cx + sgn * r * math.cos(a1), cy + 2 + r * math.sin(a1)
            o += line_stroke('M%s %s A%s %s 0 0 %d %s %s' % (f(x0), f(y0), r, r, 1 if sgn > 0 else 0, f(x1), f(y1)),
                             6, BAD, 3)
    # bark lines outside the burst
    for a in (-125, -90, -55):
        ar = math.radians(a)
        o += thin('M%s %s L%s %s' % (f(cx + 54 * math.cos(ar)), f(cy + 52 * math.sin(ar)),
                                    f(cx + 60 * math.cos(ar)), f(cy + 60 * math.sin(ar))), 4)
    return o


def tirachinas():
    """A slingshot: wooden Y fork, red rubber band, a stone in the pouch."""
    o = ''
    # the fork, slightly tilted
    fork = line_stroke('M66 136 L64 92', 15, WOOD_L, 4)
    fork += line_stroke('M64 96 Q44 82 36 34', 12, WOOD_L, 4)
    fork += line_stroke('M64 96 Q86 80 94 34', 12, WOOD_L, 4)
    fork += flat([ellipse(36, 30, 5, 3), ellipse(94, 30, 5, 3)], WOOD)
    # grain and grip wrap
    fork += thin('M62 106 V118 M44 56 Q46 66 50 72 M88 56 Q86 64 82 70', 2.5, WOOD)
    fork += line_stroke('M66 118 L66.5 132', 17, WOOD_D, 4, outline=False)
    fork += thin('M58 120 L74 124 M58 128 L74 132', 2.5, BROWN_D)
    fork += line_stroke('M33 46 Q33 40 36 38', 3, WHITE, 0, outline=False)
    # rubber band from tip to tip, sagging to the pouch
    band = line_stroke('M36 38 Q50 50 65 54 Q80 50 94 38', 5, BAD, 3)
    pouch = blob([ellipse(65, 56, 14, 8)], WOOD_D, BROWN_D, 3, d=2)
    stone = blob([circle(65, 50, 9)], STONE_B, STONE_S, 3, d=3) + shine(62, 46, 3, 2)
    o += fork + band + pouch + stone
    return '<g transform="rotate(-10 65 80)">%s</g>' % o


STONE_B, STONE_S = '#b9b2a6', '#8f877a'


# ------------------------------------------------------------------------------------ output

PICTURES = {
    'hardbridge/perro': lambda: boxed(perro()),
    'hardbridge/nino': lambda: boxed(nino()),
    'hardbridge/nina': lambda: boxed(nina()),
    'hardbridge/error/ladrando': ladrando,
    'hardbridge/error/tirachinas': tirachinas,
    'hardbridge/error/castor_asustado': lambda: boxed(castor_asustado()),
    'hardbridge/error/pato_asustado': lambda: boxed(pato_asustado()),
}


def main():
    for rel, fn in PICTURES.items():
        path_ = os.path.join(ROOT, rel + '.svg')
        os.makedirs(os.path.dirname(path_), exist_ok=True)
        with open(path_, 'w') as fh:
            fh.write(svg(W, H, fn()))


if __name__ == '__main__':
    main()
