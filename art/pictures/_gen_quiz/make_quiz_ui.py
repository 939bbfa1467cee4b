#!/usr/bin/env python3
"""Writes the SVG pictures of the three quiz scenes (series/, psico/, frutas/).
Run: python3 art/pictures/_gen_quiz/make_quiz_ui.py. The written SVGs are the committed sources.
The level pictures themselves (frutas/pruebas, psico/pruebas) are drawn by the build from the
level definitions (art/levels/), not here."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quizkit import *  # noqa: E402,F403
import quizkit as q  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
P = {}


def pic(rel, w, h, body, defs=''):
    P[rel] = svg(w, h, body, defs)


def wall(w, h, colour, colour_d, floor=True):
    o = '<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (w, h, colour)
    for i in range(0, w, 80):
        o += '<rect x="%d" y="0" width="40" height="%d" fill="%s" opacity="0.35"/>' % (i, h, colour_d)
    if floor:
        o += '<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (h - 90, w, 90, WOOD)
        o += '<rect x="0" y="%d" width="%d" height="10" fill="%s"/>' % (h - 90, w, WOOD_D)
        for i in range(0, w, 120):
            o += '<path d="M%d %d V%d" stroke="%s" stroke-width="4"/>' % (i, h - 80, h, WOOD_D)
    return o


def plank(x, y, w, h, r=16):
    o = blob([rect(x, y, w, h, r)], WOOD, WOOD_D, 4, d=8)
    for k in (0.33, 0.66):
        o += '<path d="M%s %s H%s" stroke="%s" stroke-width="3" opacity="0.6"/>' % (
            f(x + 18), f(y + h * k), f(x + w - 18), WOOD_D)
    return o


def key(d):
    o = blob([rect(8, 8, 224, 224, 46)], WOOD_L, WOOD, 4, d=14)
    o += blob([rect(30, 26, 180, 180, 34)], PAPER, PAPER_D, 4, d=8)
    o += shine(58, 50, 22, 10, -20)
    o += q.text_centred(str(d), 120, 118, 118, colour=BOARD, outline=False, weight=17)
    return o


def series():
    o = wall(960, 640, '#e8d5b0', '#dcc49a')
    pic('series/background', 960, 640, o)

    # the board: 480 x 200, text area 0.85 x 0.4 of it in the middle
    o = blob([rect(4, 4, 472, 192, 22)], WOOD, WOOD_D, 4, d=8)
    o += blob([rect(22, 22, 436, 156, 12)], BOARD, BOARD_D, 4, d=6)
    o += '<path d="M40 160 Q120 150 200 162" stroke="#ffffff" stroke-width="4" opacity="0.25" fill="none"/>'
    pic('series/fondo_serie', 480, 200, o)

    for d in range(10):
        pic('series/boton_%d' % d, 240, 240, key(d))

    o = blob([rect(4, 4, 212, 82, 18)], WOOD, WOOD_D, 4, d=6)
    o += blob([rect(16, 14, 188, 62, 10)], PAPER, PAPER_D, 4, d=4)
    pic('series/fondo_texto', 220, 90, o)

    pic('series/ok', 100, 100, round_button(50, 50, 44, GOOD, kit.GOOD_D, 4, tick_symbol(50, 52, 46, 3)))
    sym = blob([rounded_poly([(24, 50), (40, 30), (76, 30), (76, 70), (40, 70)], 5)], WHITE, None, 3, d=0)
    sym += '<path d="M48 40 L64 60 M64 40 L48 60" stroke="%s" stroke-width="6"/>' % kit.BAD_D
    pic('series/delete', 100, 100, round_button(50, 50, 44, BAD, kit.BAD_D, 4, sym))

    # the doctor: a friendly face in a white coat, the speech bubble upper right holds "OK!"
    o = shadow(90, 292, 70, 8)
    o += blob([path('M30 290 C30 210 50 180 90 180 C130 180 150 210 150 290 Z')], WHITE, GREY, 4, d=8)
    o += blob([path('M80 182 L90 214 L100 182 Z')], INFO, None, 3, d=0)
    o += blob([circle(90, 140, 44)], SKIN, SKIN_D, 4, d=7)
    o += blob([path('M48 130 C50 92 130 92 132 130 C120 112 64 112 48 130 Z')], '#6b4a2b', None, 4, d=0)
    o += '<circle cx="74" cy="142" r="5" fill="%s"/><circle cx="106" cy="142" r="5" fill="%s"/>' % (OUT, OUT)
    o += '<path d="M74 162 Q90 174 106 162" fill="none" stroke="%s" stroke-width="4"/>' % OUT
    o += '<g fill="none" stroke="%s" stroke-width="4"><circle cx="74" cy="142" r="12"/><circle cx="106" cy="142" r="12"/>' \
         '<path d="M86 142 H94"/></g>' % OUT
    o += line_stroke('M60 220 Q54 250 70 262', 6, GREY_D, 3)
    o += blob([path('M150 40 C150 20 170 10 200 10 H240 C262 10 276 22 276 44 V70 C276 90 262 100 240 100 H196 '
                    'L160 124 L172 96 C158 92 150 84 150 70 Z')], WHITE, PAPER_D, 4, d=5)
    pic('series/doctor', 280, 300, o)


def psico():
    o = '<rect x="0" y="0" width="960" height="640" fill="#d9e8f2"/>'
    for i in range(0, 960, 96):
        o += '<path d="M%d 0 V640" stroke="#c5d9e6" stroke-width="30"/>' % i
    o += '<rect x="0" y="560" width="960" height="80" fill="%s"/>' % GREY
    o += '<rect x="0" y="560" width="960" height="8" fill="%s"/>' % GREY_D
    # cobwebs in the top corners: the spider's home
    for cx, sx in ((0, 1), (960, -1)):
        web = ''.join('<path d="M%d 0 L%d %d" stroke="%s" stroke-width="2" opacity="0.5"/>' % (
            cx, cx + sx * int(140 * math.cos(math.radians(a))), int(140 * math.sin(math.radians(a))), OUT)
            for a in (10, 35, 60, 85))
        for r in (40, 80, 120):
            web += '<path d="M%d %d Q%d %d %d %d" fill="none" stroke="%s" stroke-width="2" opacity="0.5"/>' % (
                cx + sx * r, 4, cx + sx * int(r * 0.8), int(r * 0.8), cx + 4 * sx, r, OUT)
        o += web
    pic('psico/background', 960, 640, o)
    pic('psico/background_black', 960, 640, '<rect x="0" y="0" width="960" height="640" fill="#000000" opacity="0.6"/>')
    pic('psico/solve_button', 300, 110, pill_button(4, 4, 292, 102, INFO, kit.INFO_D, 4))
    for name, (c, d) in (('verde', (GOOD, kit.GOOD_D)), ('naranja', ('#f39a2b', '#d27a12')),
                         ('azul', (INFO, kit.INFO_D)), ('morado', (ELX, ELX_D))):
        # 170 px: at 960 x 640 the raised panel's buttons stay below the tallest puzzle picture
        o = blob([rect(5, 5, 160, 160, 30)], c, d, 4, d=10)
        o += blob([rect(17, 16, 136, 136, 20)], WHITE, PAPER_D, 3, d=4)
        o += shine(30, 12, 14, 4, 0)
        pic('psico/button_psico_' + name, 170, 170, o)
    cross = '<path d="M26 26 L46 46 M46 26 L26 46" stroke="%s" stroke-width="7"/>' % WHITE
    pic('psico/close_button', 72, 72, round_button(36, 36, 32, BAD, kit.BAD_D, 4, cross))
    # the spider hangs by its thread from the top of the picture
    o = '<path d="M40 0 V120" stroke="%s" stroke-width="3"/>' % OUT
    for s in (-1, 1):
        for k, a in enumerate((-30, 0, 25, 50)):
            x2 = 40 + s * 34
            y2 = 128 + k * 12 + a * 0.2
            o += '<path d="M40 %d Q%d %d %d %d" fill="none" stroke="%s" stroke-width="5"/>' % (
                138 + k * 6, 40 + s * 26, 118 + k * 10, x2, y2 + 14, OUT)
    o += blob([ellipse(40, 150, 22, 26)], '#4a3b5c', '#32283f', 4, d=5)
    o += blob([circle(40, 124, 14)], '#4a3b5c', '#32283f', 4, d=3)
    o += '<circle cx="34" cy="122" r="5" fill="#ffffff"/><circle cx="46" cy="122" r="5" fill="#ffffff"/>'
    o += '<circle cx="35" cy="123" r="2.5" fill="%s"/><circle cx="47" cy="123" r="2.5" fill="%s"/>' % (OUT, OUT)
    o += shine(32, 140, 5, 8, 20)
    pic('psico/arana', 80, 190, o)


def frutas():
    o = '<rect x="0" y="0" width="960" height="640" fill="%s"/>' % SKY
    o += '<rect x="0" y="420" width="960" height="220" fill="%s"/>' % GRASS
    o += '<rect x="0" y="420" width="960" height="10" fill="%s"/>' % GRASS_D
    for x in (60, 900):
        o += blob([rect(x - 14, 300, 28, 150, 8)], WOOD, WOOD_D, 4, d=4)
        o += blob([circle(x, 270, 70)], GRASS, GRASS_D, 4, d=10)
        o += q.apple(x - 30, 260, 34) + q.apple(x + 26, 290, 34)
    o += blob([rect(0, 560, 960, 80, 0)], WOOD_L, WOOD, 0, d=6, outline=False)
    pic('frutas/background', 960, 640, o)
    # the panel: 660 x 380, a paper sheet in a wooden frame (the level picture sits in the
    # middle at 0.6 of the height; the top corners pass under the scene's buttons)
    o = blob([rect(4, 4, 652, 372, 26)], WOOD, WOOD_D, 4, d=10)
    o += blob([rect(24, 24, 612, 332, 16)], PAPER, PAPER_D, 4, d=6)
    pic('frutas/panel', 660, 380, o)
    o = pill_button(4, 4, 292, 102, GOOD, kit.GOOD_D, 4)
    pic('frutas/solve_button', 300, 110, o)
    pic('frutas/boton_madera', 200, 120, plank(6, 6, 188, 108, 22))
    cross = '<path d="M26 26 L46 46 M46 26 L26 46" stroke="%s" stroke-width="7"/>' % WHITE
    pic('frutas/close_button', 72, 72, round_button(36, 36, 32, BAD, kit.BAD_D, 4, cross))


def main():
    series()
    psico()
    frutas()
    for rel, t in sorted(P.items()):
        write(ROOT, rel, t)
        print('%-40s %6d bytes' % (rel, len(t)))


if __name__ == '__main__':
    main()
