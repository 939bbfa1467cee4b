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
    W, H = 560, 470
    o = blob([rect(6, 6, W - 12, H - 12, 40)], WOOD, WOOD_D, 4, d=10)
    o += blob([rect(28, 86, W - 56, H - 114, 26)], PAPER, PAPER_D, 4, d=-8)
    # title band at the top (title text written by the code at 0.73 from the bottom)
    o += blob([rect(70, 20, W - 140, 64, 30)], GOOD, GOOD_D, 4, d=6)
    o += shine(110, 34, 18, 5, -8)
    # nails and leafy corners
    for x, y in ((28, 28), (W - 28, 28), (28, H - 28), (W - 28, H - 28)):
        o += blob([circle(x, y, 7)], GREY, GREY_D, 3, d=2)
    o += scenes.leaf_cluster(40, H - 36, 1.0, -30) + scenes.leaf_cluster(W - 40, H - 36, 1.0, 210)
    pic('layerdailybonus/panel_background', W, H, o)

    def day_button(w, h):
        b = blob([rect(4, 4, w - 8, h - 8, 14)], WOOD_L, WOOD, 4, d=5)
        b += blob([rect(12, 8, w - 24, 18, 9)], WOOD, None, 3, d=0)  # label strip ("Day N")
        b += shine(18, 34, 6, 3, -20)
        return b
    pic('layerdailybonus/panel_item', 80, 66, day_button(80, 66))
    pic('layerdailybonus/panel_item_xxl', 250, 66, day_button(250, 66))

    def prize_bottle(grey):
        if grey:
            return flask_at(17, 20, 36, 3, liquid=GREY, liquid_d=GREY_D, glass='#ececec', cork=GREY, cork_d=GREY_D)
        return flask_at(17, 20, 36, 3)
    pic('layerdailybonus/botellita_prize', 34, 40, prize_bottle(False))
    pic('layerdailybonus/botellita_prize_bn', 34, 40, prize_bottle(True))

    def bulb(grey):
        glass, glass_d = (GREY, GREY_D) if grey else (GOLD, GOLD_D)
        base = '#b5b5b5' if grey else GREY
        o = blob([circle(20, 18, 14), rect(13, 26, 14, 8, 3)], glass, glass_d, 3, d=3)
        o += shine(14, 12, 3, 5, 30)
        o += blob([rect(12, 32, 16, 9, 3)], base, GREY_D, 3, d=2)
        o += '<path d="M15 22 L18 27 L22 22 L25 27" fill="none" stroke="%s" stroke-width="2"/>' % OUT
        return o
    pic('layerdailybonus/hint_prize', 40, 44, bulb(False))
    pic('layerdailybonus/hint_prize_bn', 40, 44, bulb(True))

    pic('layerdailybonus/tick', 64, 64, round_button(32, 32, 28, GOOD, GOOD_D, 4, tick_symbol(32, 33, 30, 3)))
    pic('layerdailybonus/boton_collect', 200, 64, pill_button(4, 4, 192, 56, GOOD, GOOD_D, 4))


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
