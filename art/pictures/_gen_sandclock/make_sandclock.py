#!/usr/bin/env python3
"""Writes the pictures of Logic level 8 (art/pictures/sandclock/): the kitchen background, the
table, the sandglass and the sand of one bulb, the boiling pot, the clock icon of the counter,
and the steam particle's texture.

Sizes are pixels on a 960-wide screen. The sandglass (200 x 280) is drawn at 0.5 (7 minutes,
centre at 0.5 of the height) and 0.7 (11 minutes, centre at 0.55); the pot (200 x 160) stands
between them, its centre at 0.5. The table (900 x 150) is centred
at 0.4 of the height and is almost all top, so the glasses and the pot stand on it on every
screen shape. The bulbs' centres lie at 0.67 and 0.32 of the glass's height; the sand picture
(150 x 90) fills one bulb from its wide end.
"""
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
sys.path.insert(0, os.path.join(REPO, 'art/pictures/_gen2'))
from kit import *  # noqa
from kit import group, blob, flat, shine, line_stroke, thin, rect, circle, ellipse, path, poly, f, svg
from scenes import cloud, sky_grad

OUTDIR = os.path.join(REPO, 'art/pictures/sandclock')
SW = 4
SAND, SAND_D = '#f3c75f', '#d9a63a'
GLASS = '#e4f4fb'
POT, POT_D = '#cfcfcf', '#9a9a9a'
TILE, TILE_D = '#fbf1dc', '#ead8b4'


def write(name, w, h, body, defs=''):
    os.makedirs(OUTDIR, exist_ok=True)
    with open(os.path.join(OUTDIR, name + '.svg'), 'w') as fh:
        fh.write(svg(w, h, body, defs))


def bulbs_path():
    # upper bulb from y 46 to 160 (neck), lower from 160 to 274; centres at 106 and 218
    return path('M30 46 H170 Q172 120 108 156 Q102 160 108 164 Q172 200 170 274 H30 Q28 200 92 164 '
                'Q98 160 92 156 Q28 120 30 46 Z')


def sandglass():
    o = blob([bulbs_path()], GLASS, '#bfe3f2', SW, d=6)
    o += flat(rect(44, 60, 10, 70, 5), WHITE, 0.6)
    for y in (8, 274):
        o += blob([rect(8, y, 184, 38, 12)], WOOD, WOOD_D, SW, d=6)
    for x in (22, 170):
        o += blob([rect(x, 40, 10, 240, 4)], WOOD_D, '#7a4a22', 3, d=2)
    o += shine(40, 18, 16, 5, -5)
    # drawn 320 high, squeezed to 280 so the 11-minute glass stays under the counter on wide screens
    write('sanclock', 200, 280, '<g transform="scale(1 0.875)">%s</g>' % o)


def sand():
    # one bulb's sand, its wide end at the bottom: the bar fills it from there
    o = flat(path('M6 86 H144 Q146 38 86 6 H64 Q4 38 6 86 Z'), SAND_D)
    o += flat(path('M6 82 H136 Q138 38 84 8 H64 Q6 38 6 82 Z'), SAND)
    write('sandclock_filled', 150, 90, o)


def boiler():
    o = blob([path('M24 60 H176 V130 Q176 152 150 152 H50 Q24 152 24 130 Z')], POT, POT_D, SW, d=10)
    o += blob([rect(4, 66, 26, 16, 8), rect(170, 66, 26, 16, 8)], POT_D, '#7a7a7a', SW, d=3)
    o += blob([path('M18 56 Q100 30 182 56 Q182 64 174 64 H26 Q18 64 18 56 Z')], POT_D, '#7a7a7a', SW, d=4)
    o += blob([rect(88, 32, 24, 14, 6)], BAD, BAD_D, 3, d=3)
    # three eggs peeking over the rim
    for x in (70, 100, 130):
        o += blob([ellipse(x, 54, 14, 18)], '#fffaf0', TILE_D, 3, d=3)
    o += shine(48, 90, 10, 22, -10)
    write('boiler', 200, 160, o)


def clock_icon():
    o = blob([circle(40, 42, 32)], WHITE, GREY, SW, d=5)
    o += line_stroke('M40 42 V22 M40 42 L54 48', 5, OUT, 0, outline=False)
    o += blob([rect(32, 2, 16, 10, 4)], BAD, BAD_D, 3, d=2)
    write('reloj', 80, 80, o)


def steam():
    o = ('<defs><radialGradient id="puff" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff" '
         'stop-opacity="1"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>')
    body = ''.join('<circle cx="%d" cy="%d" r="%d" fill="url(#puff)"/>' % c for c in ((24, 36, 20), (40, 34, 20), (32, 24, 18), (32, 40, 22)))
    with open(os.path.join(OUTDIR, 'steam.svg'), 'w') as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n%s\n%s\n</svg>\n' % (o, body))


def table():
    o = blob([path('M70 8 H830 L896 120 H4 Z')], WOOD_L, WOOD, SW, d=8)
    o += blob([rect(4, 118, 892, 28, 6)], WOOD, WOOD_D, SW, d=5)
    for x in (200, 450, 700):
        o += thin('M%d 20 L%d 110' % (x, x - 30 + (x - 450) // 10), 3, WOOD)
    write('mesa', 900, 150, o)


def background():
    W, H = 1280, 720
    o = '<rect width="%d" height="%d" fill="%s"/>' % (W, H, TILE)
    for y in range(0, 470, 60):
        o += thin('M0 %d H%d' % (y, W), 3, TILE_D)
    for y in range(0, 470, 60):
        for x in range((y // 60) % 2 * 40, W, 80):
            o += thin('M%d %d V%d' % (x, y, y + 60), 3, TILE_D)
    # a window with trees outside, high on the left, clear of the buttons' row
    o += blob([rect(170, 150, 240, 180, 12)], SKY, '#6fbde0', SW, d=0,
              extra=cloud(290, 230, 0.5) + thin('M290 150 V330 M170 240 H410', 8, WOOD))
    o += thin('M162 336 H418', 10, WOOD_D)
    # shelves with jars on the right
    o += blob([rect(880, 200, 280, 16, 4)], WOOD, WOOD_D, SW, d=3)
    for x, c, d in ((910, BAD, BAD_D), (980, GOLD, GOLD_D), (1050, GOOD, GOOD_D), (1110, INFO, INFO_D)):
        o += blob([rect(x, 144, 44, 56, 10)], c, d, 3, d=4)
    # the floor
    o += blob([rect(-10, 470, W + 20, 260)], WOOD_D, '#7a4a22', SW, d=0)
    for x in range(0, W, 120):
        o += thin('M%d 470 V720' % x, 3, '#7a4a22')
    write('fondo', W, H, o)


if __name__ == '__main__':
    sandglass()
    sand()
    boiler()
    clock_icon()
    steam()
    table()
    background()
