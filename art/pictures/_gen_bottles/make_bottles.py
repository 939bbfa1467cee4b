#!/usr/bin/env python3
"""Writes the pictures of Logic level 6 (art/pictures/bottles/): the farmyard background, the milk
bottle with its milk fill and capacity plates, the two boxes (back and front), the pour sign, the
check button and the weight icon.

Sizes are pixels on a 960-wide screen. The bottle (130 x 250) is drawn at 0.37, 0.5 and 0.8 for
3, 5 and 8 litres; the milk picture shares its canvas, so the bar that reveals it from the
bottom shows a level. The boxes (280 x 110) stand at 0.25 and 0.75 of the width, 0.15 of the
height; the back is drawn 6 points higher than the front, so its rim shows above the front.
"""
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
sys.path.insert(0, os.path.join(REPO, 'art/pictures/_gen2'))
from kit import *  # noqa
from kit import group, blob, flat, shine, line_stroke, thin, rect, circle, ellipse, path, poly, f, svg, round_button, tick_symbol
from scenes import cloud, sun, tree, bush, mountain, sky_grad

OUTDIR = os.path.join(REPO, 'art/pictures/bottles')
SW = 4
GLASS, GLASS_D = '#b9dff0', '#94c9e3'
MILK, MILK_D = '#ffffff', PAPER
BLUE, BLUE_D = INFO, INFO_D
PINK, PINK_D = '#f49ac1', '#d9739f'
IRON, IRON_D = '#6f6f6f', '#555555'

# Digits as centre lines in a 60 x 100 box.
DIGITS = {
    '3': 'M4 12 Q30 -8 54 14 Q62 38 30 46 Q62 52 56 80 Q34 110 2 88',
    '5': 'M56 2 H10 L6 44 Q40 30 56 56 Q60 92 28 98 Q10 98 2 88',
    '8': 'M30 48 Q6 40 8 22 Q12 2 30 2 Q48 2 52 22 Q54 40 30 48 Q2 56 4 78 Q8 98 30 98 Q52 98 56 78 Q58 56 30 48 Z',
}


def digit(ch, cx, cy, h, colour, sw):
    s = h / 100.0
    d = DIGITS[ch]
    tr = 'translate(%s %s) scale(%s)' % (f(cx - 30 * s), f(cy - 50 * s), '%.4f' % s)
    return ('<g transform="%s" fill="none"><path d="%s" stroke="%s" stroke-width="%s"/>'
            '<path d="%s" stroke="%s" stroke-width="%s"/></g>' % (tr, d, OUT, f((14 + 2 * sw) / s * s), d, colour, f(14)))


def write(name, w, h, body, defs=''):
    os.makedirs(OUTDIR, exist_ok=True)
    with open(os.path.join(OUTDIR, name + '.svg'), 'w') as fh:
        fh.write(svg(w, h, body, defs))


def bottle_outline(inset=0):
    i = inset
    pts = [('M', 62 + i, 34 + i), ('H', 138 - i), ('V', 78), ('Q', 138 - i, 112, 170 - i, 136 + i / 2),
           ('Q', 182 - i, 146, 182 - i, 170), ('V', 360 - i / 3), ('Q', 182 - i, 392 - i, 150 - i, 392 - i),
           ('H', 50 + i), ('Q', 18 + i, 392 - i, 18 + i, 360 - i / 3), ('V', 170),
           ('Q', 18 + i, 146, 30 + i, 136 + i / 2), ('Q', 62 + i, 112, 62 + i, 78)]
    return path(' '.join(c + ' '.join(f(v) for v in vals) for c, *vals in pts) + ' Z')


# The bottle is drawn in a 200 x 400 box and scaled into its 130 x 250 picture; strokes are
# widened by the same factor so they keep the house weight at the rendered size.
BS = 0.625
BSW = SW / BS


def bottle():
    o = blob([bottle_outline(), rect(52, 12, 96, 28, 12)], GLASS, GLASS_D, BSW, d=12)
    # the glass shines on its upper left, behind the milk and the plate
    o += flat(rect(36, 180, 18, 150, 9), WHITE, 0.6)
    o += thin('M52 40 H148', 4, GLASS_D)
    write('bottle', 130, 250, group(o, 2.5, 0, BS))


def milk():
    inner = bottle_outline(15)
    o = flat(inner, MILK_D)
    o += '<g fill="%s" transform="translate(-8 -5)">%s</g>' % (MILK, inner)
    body = '<clipPath id="mk">%s</clipPath><g clip-path="url(#mk)">%s</g>' % (inner, o)
    write('milk', 130, 250, group(body, 2.5, 0, BS))


def plate(ch):
    o = blob([circle(36, 36, 32)], PAPER, PAPER_D, 3, d=5)
    # Dark ink on the paper label: the capacity reads by lightness alone, in any colour vision.
    o += digit(ch, 36, 36, 42, OUT, 3)
    write(ch, 72, 72, o)


def box(colour, shade, part):
    W, H = 280, 110
    if part == 'back':
        # the inside back wall and the rim, above the front panel
        o = blob([rect(10, 6, 260, 70, 10)], shade, None, SW, d=0)
        o += flat(rect(18, 14, 244, 16, 6), '#000000', 0.15)
        write('back_box_' + ('blue' if colour == BLUE else 'pink'), W, H, o)
    else:
        o = blob([path('M6 34 H274 L262 102 Q260 106 254 106 H26 Q20 106 18 102 Z')], colour, shade, SW, d=10)
        o += thin('M34 56 H246', 4, shade) + thin('M40 80 H240', 4, shade)
        o += shine(50, 46, 18, 6, -8)
        write('front_box_' + ('blue' if colour == BLUE else 'pink'), W, H, o)


def release_alert():
    o = blob([rect(6, 18, 188, 66, 22), poly([(86, 20), (100, 4), (114, 20)])], INFO, INFO_D, SW, d=6)
    o += shine(36, 34, 16, 6, -10)
    write('release_alert', 200, 90, o)


def check():
    o = round_button(60, 60, 54, GOOD, GOOD_D, SW, tick_symbol(60, 62, 56, SW))
    write('check', 120, 120, o)


def weight_icon():
    o = blob([path('M28 50 H142 L164 140 Q166 146 158 146 H12 Q4 146 6 140 Z')], IRON, IRON_D, SW, d=10)
    o += blob([path('M60 52 Q60 10 85 10 Q110 10 110 52 H96 Q96 26 85 26 Q74 26 74 52 Z')], IRON, IRON_D, SW, d=4)
    o += shine(40, 66, 10, 5, -12)
    write('weight_icon', 170, 150, o)


def background():
    W, H = 1280, 720
    defs = sky_grad('gsky', '#7ccbef', '#d9f2fb')
    o = '<rect width="%d" height="%d" fill="url(#gsky)"/>' % (W, H)
    o += sun(880, 230, 36)
    o += cloud(300, 150, 0.8) + cloud(700, 110, 0.6)
    o += mountain(240, 470, 520, 110) + mountain(760, 470, 640, 140) + mountain(1180, 470, 420, 90)
    o += tree(130, 480, 70) + tree(1150, 470, 60)
    # a red barn far back in the middle, its door clear of the bottles
    o += blob([path('M560 470 V380 L640 330 L720 380 V470 Z')], BAD, BAD_D, SW, d=8)
    o += blob([rect(612, 410, 56, 60, 4)], WOOD, WOOD_D, SW, d=4)
    # the meadow and a wooden deck where the boxes stand (the lowest fifth of the screen)
    o += blob([rect(-10, 460, W + 20, 280)], GRASS, GRASS_D, SW, d=0)
    o += bush(330, 500, 40) + bush(980, 505, 46)
    o += blob([rect(-10, 590, W + 20, 140)], WOOD, WOOD_D, SW, d=0)
    for y in (620, 660, 700):
        o += thin('M0 %d H%d' % (y, W), 3, WOOD_D)
    for x, y in ((120, 605), (420, 640), (760, 610), (1060, 650), (260, 680), (900, 690)):
        o += thin('M%d %d v14' % (x, y), 3, WOOD_D)
    write('background', W, H, o, defs)


if __name__ == '__main__':
    bottle()
    milk()
    for ch in '358':
        plate(ch)
    for c, s in ((BLUE, BLUE_D), (PINK, PINK_D)):
        box(c, s, 'back')
        box(c, s, 'front')
    release_alert()
    check()
    weight_icon()
    background()
