#!/usr/bin/env python3
"""Writes the SVG pictures of the map, title, tutorial, Elixir map, celebration, daily bonus,
end screen and particle folders. Run: python3 art/pictures/_gen2/make_pictures.py
The written SVGs are the committed sources; edit here and re-run."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *  # noqa
import scenes  # noqa
import map as world_map  # noqa

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
P = {}


def pic(rel, w, h, body, defs=''):
    P[rel] = svg(w, h, body, defs)


# ----------------------------------------------------------------------------------- elixirs

def elixir_family():
    pic('elixircomun/elixir_item_small', 36, 42, flask_at(18, 21, 38, 3))
    pic('elixircomun/elixir_s', 54, 62, flask_at(27, 31, 58, 3))
    pic('elixircomun/elixir_m', 96, 110, flask_at(48, 55, 104, 4))
    # embossed: the flask raised on a round wooden medallion
    o = blob([circle(65, 65, 60)], WOOD, WOOD_D, 4, d=8)
    o += blob([circle(65, 65, 47)], WOOD_D, '#8a5326', 3, d=-5)
    o += shine(36, 32, 12, 6, -40)
    o += flask_at(65, 64, 84, 4)
    pic('elixircomun/elixir_m_relieve', 130, 130, o)

    # Elixir map icons: the same flask; the kind shows as an emblem on the belly
    s = 84 / FLASK_H
    for name, emb in (('elixir_cerebro', brain), ('elixir_fresa', strawberry), ('elixir_energia', bolt)):
        body = flask(4 / s, emblem=emb(4 / s * 0.8), bubbles=False)
        pic('levelsv2/' + name, 76, 88, group(body, 38 - FLASK_W * s / 2, 44 - FLASK_H * s / 2, s))
    body = flask(4 / s, liquid='#9a86a8', liquid_d='#76657f', glass='#e4dde8', bubbles=False,
                 emblem=padlock(4 / s * 0.8, 50, 84, 1.05))
    pic('levelsv2/elixir_locked', 76, 88, group(body, 38 - FLASK_W * s / 2, 44 - FLASK_H * s / 2, s))
    pic('levelsv2/elixir_m', 90, 100, flask_at(45, 50, 94, 4))
    pic('levelsv2/elixir_item_small', 38, 44, flask_at(19, 22, 40, 3))
    # the empty hole in the plank: a dark knot hole the flask would sit in
    hole = blob([ellipse(19, 24, 14, 16)], '#6e4220', '#5a3518', 3, d=-3)
    hole += flat(ellipse(21, 27, 9, 11), '#4a2c14')
    pic('levelsv2/elixir_item_small_inside_wood_hole', 38, 44, hole)
    pic('levelsv2/elixir_item_small_inside_wood', 38, 44,
        blob([ellipse(19, 24, 14, 16)], '#6e4220', '#5a3518', 3, d=-3) + flask_at(19, 22, 36, 3))


def counter_and_timer():
    # elixir counter badge: a wooden pill; the icon sits on its left end, the number on the right
    o = blob([rect(6, 8, 170, 48, 24)], WOOD, WOOD_D, 4, d=6)
    o += blob([rect(42, 16, 124, 32, 16)], '#8a5326', None, 3, d=0)
    o += shine(26, 18, 10, 4, -20)
    pic('elixircomun/back_numero_items', 180, 64, o)

    # reward display: round wooden back with a paper face; the energy ring lies over its rim
    c, R = 90, 86
    o = blob([circle(c, c, R)], WOOD, WOOD_D, 4, d=8)
    o += blob([circle(c, c, 62)], PAPER, PAPER_D, 4, d=-6)
    o += shine(44, 38, 14, 7, -40)
    pic('elixircomun/temporizador_back', 180, 180, o)
    ring = ('<circle cx="90" cy="90" r="74" fill="none" stroke="%s" stroke-width="22"/>'
            '<circle cx="90" cy="90" r="74" fill="none" stroke="%s" stroke-width="14"/>'
            '<circle cx="90" cy="90" r="76" fill="none" stroke="%s" stroke-width="4" opacity="0.6"'
            ' stroke-dasharray="0.1 18"/>' % (OUT, ELX, ELX_L))
    pic('elixircomun/temporizador_energy', 180, 180, ring)

    for n in (2, 3):
        o = ''
        # "x" and the digit as thick strokes
        x_d = 'M6 22 L26 46 M26 22 L6 46'
        dig = {2: 'M38 14 Q38 4 50 4 Q62 4 62 15 Q62 24 38 46 H64',
               3: 'M38 8 Q50 0 60 8 Q66 16 52 24 Q68 28 62 40 Q52 50 38 42'}[n]
        for dd, wdt in ((x_d, 7), (dig, 8)):
            o += line_stroke(dd, wdt + 3, GOLD_D, 3)
            o += '<path d="%s" fill="none" stroke="%s" stroke-width="%s" transform="translate(-1 -1)"/>' % (dd, GOLD, wdt)
        pic('elixircomun/x%d' % n, 70, 52, group(o, 1, 1))

    for name, plus in (('zoom', True), ('zoom-less', False)):
        o = round_button(36, 36, 32, INFO, INFO_D, 4)
        # magnifier: white lens, handle
        o += line_stroke('M41 41 L52 52', 9, WHITE, 3)
        o += '<circle cx="31" cy="31" r="14" fill="%s" stroke="%s" stroke-width="4"/>' % (WHITE, OUT)
        sym = 'M24 31 H38' + (' M31 24 V38' if plus else '')
        o += '<path d="%s" fill="none" stroke="%s" stroke-width="4.5"/>' % (sym, INFO)
        pic('elixircomun/' + name, 72, 72, o)


# -------------------------------------------------------------------------------- daily bonus

def daily_bonus():
    # The board's layout is fixed by the code in fractions of the pictures' sizes: day buttons
    # 0.15 of the board apart (columns at 0.34 / 0.49 / 0.64 of the width, rows at 0.55 / 0.40 /
    # 0.25 of the height), title at 0.73, collect button at 0.11. The board is therefore wide
    # (buttons 129 px apart: each holds its prize and, beside it, the "+N" amount, with a "Day N"
    # label in Russian above) and no taller than 470 px (drawn 0.9 times its size around 0.52 of
    # the height, its frame's top-right corner, where the close button sits, stays below the
    # elixir counter). The day buttons use the middle third; the wide sides carry a calendar and
    # flasks.
    import kit
    first_id = kit._ids[0]
    W, H = 860, 470
    RED_DD = '#96321f'

    # crest: a gold star in a wooden medallion, peeking over the ribbon, with two leaves
    C = W // 2
    o = scenes.leaf(C - 30, 70, 60, 200) + scenes.leaf(C + 30, 70, 60, -20)
    o += blob([circle(C, 60, 46)], WOOD, WOOD_D, 4, d=6)
    o += blob([circle(C, 60, 34)], WOOD_D, '#8a5326', 3, d=-4)
    o += blob([rounded_poly(star_pts(C, 60, 28, 12.5), 3)], GOLD, GOLD_D, 3, d=3)
    o += shine(C - 9, 50, 5, 3, -30) + shine(C - 22, 36, 8, 4, -40)

    # the board: wooden frame around a paper panel
    o += blob([rect(22, 78, W - 44, H - 84, 36)], WOOD, WOOD_D, 4, d=8)
    o += blob([rect(40, 96, W - 80, H - 120, 22)], PAPER, PAPER_D, 4, d=-7)

    # ribbon across the top: the title (written by the code) lies on its middle
    for side in (-1, 1):
        def X(x):
            return W / 2 + side * (x - W / 2)
        tail = poly([(X(6), 110), (X(112), 110), (X(112), 176), (X(6), 176), (X(28), 143)])
        o += blob([tail], BAD_D, RED_DD, 4, d=4)
        o += blob([poly([(X(68), 162), (X(112), 162), (X(112), 176)])], RED_DD, None, 3, d=0)
    body = rect(66, 90, W - 132, 74, 10)
    stitches = ''.join('<path d="M78 %d H%d" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="8 9"'
                       ' opacity="0.8"/>' % (y, W - 78, GOLD) for y in (100, 154))
    o += blob([body], BAD, BAD_D, 4, d=6, extra=stitches)
    o += shine(100, 112, 16, 4, -4)

    # left side: a wall calendar whose page repeats the board (six days, then the big seventh)
    cal = blob([rect(-56, -60, 112, 124, 12)], PAPER, PAPER_D, 4, d=5)
    cal += blob([path('M-56 -38 Q-56 -60 -36 -60 H36 Q56 -60 56 -38 V-30 H-56 Z')], BAD, BAD_D, 4, d=3)
    for rx in (-26, 26):
        cal += line_stroke('M%d -48 V-70' % rx, 5, GREY, 2.5)
    for k in range(6):
        cx, cy = -34 + 34 * (k % 3), -16 + 28 * (k // 3)
        done = k < 3
        cal += blob([rect(cx - 13, cy - 10, 26, 22, 5)], PAPER_D if done else WHITE, None, 2.5, d=0)
        if done:
            cal += line_stroke('M%s %s L%s %s L%s %s' % (f(cx - 6), f(cy + 1), f(cx - 1), f(cy + 6), f(cx + 7), f(cy - 5)),
                               3.5, GOOD, 2.5)
    cal += blob([rect(-47, 44, 94, 18, 5)], GOLD, GOLD_D, 2.5, d=2)
    cal += blob([rounded_poly(star_pts(0, 52, 12, 5.5), 1.5)], WHITE, None, 2.5, d=0)
    o += group(cal, 122, 262, 1, -6)
    o += scenes.leaf_cluster(54, 440, 0.9, -40)

    # right side: two elixir flasks and sparkles
    R = W - 720   # the right-hand side keeps its place against the right edge
    o += group(flask_at(0, 0, 94, 4), R + 596, 262, 1, -8)
    o += group(flask_at(0, 0, 60, 3), R + 650, 322, 1, 14)
    for x, y, r in ((R + 556, 194, 10), (R + 664, 212, 8), (R + 566, 352, 7), (R + 632, 382, 6)):
        o += blob([rounded_poly(star_pts(x, y, r, r * 0.45), 1)], GOLD, GOLD_D, 2.5, d=1.5)
    o += scenes.leaf_cluster(W - 54, 440, 0.9, 220)
    pic('layerdailybonus/panel_background', W, H, o)

    # day buttons: the code writes "Day N" at 0.8 of the height and puts the prize at 0.4, and the
    # rows are only 70 px apart, so the label has no room for a frame above it: it stands on the
    # rim of a wooden tray on a pale card, and the prize stands in the tray
    def day_button(w, h, stars=False):
        top = 35
        b = flat(rect(2, 2, w - 4, h - 4, 14), PAPER_D)
        grain = thin('M%d %d Q%s %d %s %d T%d %d' % (14, top + 15, f(w * 0.3), top + 11, f(w * 0.5), top + 15,
                                                     w - 14, top + 15), 2, WOOD)
        b += blob([rect(6, top, w - 12, h - top - 6, 10)], WOOD_L, WOOD, 4, d=4, extra=grain)
        b += shine(18, top + 7, 6, 2.5, -10)
        if stars:   # day 7: sparkles either side of the prize
            for x, y, r in ((0.17, 0.71, 9), (0.29, 0.8, 5.5), (0.83, 0.71, 9), (0.71, 0.8, 5.5)):
                b += blob([rounded_poly(star_pts(w * x, h * y, r, r * 0.45), 1)], GOLD, GOLD_D, 2, d=1.2)
        return b
    pic('layerdailybonus/panel_item', 120, 68, day_button(120, 68))
    pic('layerdailybonus/panel_item_xxl', 310, 68, day_button(310, 68, stars=True))

    # prizes: wide boxes with the picture at their left, so that the "+N" the code centres on the
    # box's right edge (up to ~50 px wide, "+30") has its own place beside the picture, clear of
    # it, and the cork stays clear of the descender of the "y" in "Day"
    PW, PH = 68, 40

    def prize_bottle(grey):
        if grey:
            return flask_at(16, 22.5, 34, 3, liquid=GREY, liquid_d=GREY_D, glass='#ececec', cork=GREY, cork_d=GREY_D)
        return flask_at(16, 22.5, 34, 3)
    pic('layerdailybonus/botellita_prize', PW, PH, prize_bottle(False))
    pic('layerdailybonus/botellita_prize_bn', PW, PH, prize_bottle(True))

    def bulb(grey):
        glass, glass_d = (GREY, GREY_D) if grey else (GOLD, GOLD_D)
        base = '#b5b5b5' if grey else GREY
        o = blob([circle(17, 14, 11.5), rect(11.5, 20, 11, 7, 3)], glass, glass_d, 3, d=3)
        o += shine(12.5, 9.5, 2.5, 4, 30)
        o += blob([rect(10.5, 26, 13, 7, 3)], base, GREY_D, 3, d=2)
        o += '<path d="M13.5 18 L15.5 21.5 L18.5 18 L20.5 21.5" fill="none" stroke="%s" stroke-width="2"/>' % OUT
        return group(o, -2, 3.5)
    # the day-7 box is wider still: its label's "y" sits over the middle of the wide button
    pic('layerdailybonus/hint_prize', 68, PH, bulb(False))
    pic('layerdailybonus/hint_prize_bn', 68, PH, bulb(True))

    # the tick is drawn at 0.6 of its size (26 px), over the left of the prize; outline 4 here is
    # ~2.5 px on screen
    pic('layerdailybonus/tick', 44, 44, round_button(22, 22, 16, GOOD, GOOD_D, 4, tick_symbol(22, 23, 18, 3)))
    # as tall as the gap under the last row of days allows (the board cannot grow taller)
    pic('layerdailybonus/boton_collect', 210, 66, pill_button(6, 6, 198, 54, GOOD, GOOD_D, 4))
    # later pictures keep the ids they had before this board was redrawn
    kit._ids[0] = first_id + 33


# --------------------------------------------------------------------------------- end screen

def end_screen():
    W, H = 820, 500
    OR, OR_D, OR_L = '#f29a2e', '#d27a1c', '#ffc266'   # orange board: gold shaded toward bad/stop
    o = blob([rect(6, 6, W - 12, H - 12, 44)], OR, OR_D, 4, d=10)
    o += blob([rect(30, 30, W - 60, H - 60, 28)], OR_L, None, 3, d=0)
    o += flat(rect(30, 30, W - 60, H - 60, 28), OR, 0.35)
    o += shine(70, 48, 28, 7, -8)
    # sun rays from the medal corner
    rays = ''.join(poly([(150, 130), (150 + 900 * math.cos(math.radians(a)), 130 + 900 * math.sin(math.radians(a))),
                         (150 + 900 * math.cos(math.radians(a + 7)), 130 + 900 * math.sin(math.radians(a + 7)))])
                   for a in range(-20, 120, 18))
    cid = uid()
    o += '<clipPath id="%s">%s</clipPath><g clip-path="url(#%s)" fill="#ffffff" opacity="0.18">%s</g>' % (
        cid, rect(30, 30, W - 60, H - 60, 28), cid, rays)
    for (x, y, r) in ((300, 460, 9), (700, 60, 8), (560, 470, 6), (40, 300, 6), (790, 250, 7)):
        o += blob([poly(star_pts(x, y, r, r * 0.45))], GOLD, GOLD_D, 2, d=1.5)
    pic('finjuego/fondo_naranja', W, H, o)

    # medal: ribbon + gold disc with a star
    o = blob([poly([(34, 4), (62, 4), (84, 74), (58, 86)]), poly([(106, 4), (78, 4), (56, 74), (82, 86)])],
             BAD, BAD_D, 4, d=5)
    o += blob([circle(70, 110, 54)], GOLD, GOLD_D, 4, d=9)
    o += blob([circle(70, 110, 38)], GOLD_D, '#c08f00', 3, d=-4)
    o += blob([poly(star_pts(70, 112, 30, 13))], GOLD, GOLD_D, 3, d=4)
    o += shine(44, 82, 12, 7, -40)
    pic('finjuego/medal_fin', 140, 170, o)

    # calendar page with the month band on top (month and day written by the code)
    W2, H2 = 170, 180
    o = blob([rect(6, 14, W2 - 12, H2 - 20, 18)], PAPER, PAPER_D, 4, d=8)
    o += blob([path('M6 32 Q6 14 24 14 H%s Q%s 14 %s 32 V62 H6 Z' % (W2 - 24, W2 - 6, W2 - 6))], BAD_D, '#96321f', 4, d=5)
    for x in (48, W2 - 48):
        o += blob([rect(x - 6, 4, 12, 24, 6)], GREY, GREY_D, 3, d=2)
    o += '<path d="M%s %s L%s %s L%s %s Z" fill="%s" stroke="%s" stroke-width="4"/>' % (
        W2 - 44, H2 - 6, W2 - 6, H2 - 44, W2 - 44, H2 - 44, PAPER_D, OUT)
    pic('finjuego/fecha', W2, H2, o)

    pic('finjuego/boton_abajo', 280, 84, pill_button(4, 4, 272, 76, GOOD, GOOD_D, 4))


def particles():
    # Particles are tinted by the effect and drawn many at a time: plain white, no outline, so
    # the burst takes the effect's colour and glows instead of looking outlined.
    star = rounded_poly(star_pts(16, 17, 14, 6.2), 1.5)
    pic('particles/particle-stars', 32, 32, f'<g fill="#ffffff">{star}</g>')


def main():
    elixir_family()
    counter_and_timer()
    daily_bonus()
    end_screen()
    particles()
    scenes.build(pic)
    world_map.build(pic)
    only = sys.argv[1:]
    for rel, text in sorted(P.items()):
        if only and not any(rel.startswith(o) for o in only):
            continue
        write(ROOT, rel, text)
        print('%-55s %6d bytes' % (rel, len(text)))


if __name__ == '__main__':
    main()
