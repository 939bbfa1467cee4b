#!/usr/bin/env python3
"""Writes the SVG sources of the shared interface pictures (art/pictures/ui/**).

Run it after changing a colour, a size or a shape here; the SVGs it writes are committed and are
what the build renders. All buttons come from one body (../_shared/button_body.svg) so they match.

    python3 art/pictures/_gen/ui_pictures.py
"""
import math
import string

from svgkit import *  # noqa: F401,F403  (palette and drawing helpers)
from svgkit import write, shaded, flat, outline, shine, stroke_symbol, circle, ellipse, rect, path, poly
from svgkit import star_path, number, read_shared, uid, f

# ---------------------------------------------------------------------------------------------
# Buttons


def _arrow_right():
    d = "M23 0 L3 -19 L3 -9 L-21 -9 L-21 9 L3 9 L3 19 Z"
    return flat(path(d), WHITE)


def _arrow_left():
    return '<g transform="scale(-1 1)">%s</g>' % _arrow_right()


def _question():
    return (stroke_symbol("M-11 -9 C-11 -25 13 -25 13 -10 C13 -1 1 0 1 8", 9)
            + flat(circle(1, 20, 5.5), WHITE))


def _bulb():
    s = flat(rect(-7, 13, 14, 9, 3), GREY)                       # screw base
    s += flat(path("M-13 4 C-21 -3 -21 -10 -21 -12 C-21 -24 -11 -30 0 -30 "
                   "C11 -30 21 -24 21 -12 C21 -10 21 -3 13 4 L10 13 L-10 13 Z"), WHITE)
    s += '<path d="M-6 2 L-6 -6 M6 2 L6 -6 M-6 -6 Q0 -11 6 -6" fill="none" stroke="%s" ' \
         'stroke-width="3" stroke-linecap="round"/>' % OUT
    return s


def _eye():
    s = flat(path("M-25 0 Q0 -26 25 0 Q0 26 -25 0 Z"), WHITE)
    s += flat(circle(0, 0, 10), INFO)
    s += '<circle cx="0" cy="0" r="4.5" fill="%s"/>' % OUT
    s += '<circle cx="-3.5" cy="-3.5" r="2.5" fill="#ffffff"/>'
    return s


def _circular_arrow():
    r = 15.0
    a0, a1 = math.radians(-50), math.radians(220)       # svg angles (clockwise from +x)
    p0 = (r * math.cos(a0), r * math.sin(a0))
    p1 = (r * math.cos(a1), r * math.sin(a1))
    d = "M%s %s A%s %s 0 1 1 %s %s" % (f(p0[0]), f(p0[1]), f(r), f(r), f(p1[0]), f(p1[1]))
    # arrowhead at the start of the arc, pointing backwards along it (anticlockwise travel)
    t = (math.sin(a0), -math.cos(a0))                    # anticlockwise tangent at a0
    n = (math.cos(a0), math.sin(a0))
    tip = (p0[0] + t[0] * 12, p0[1] + t[1] * 12)
    b1 = (p0[0] + n[0] * 11 - t[0] * 2, p0[1] + n[1] * 11 - t[1] * 2)
    b2 = (p0[0] - n[0] * 11 - t[0] * 2, p0[1] - n[1] * 11 - t[1] * 2)
    head = poly([tip, b1, b2])
    return stroke_symbol(d, 8) + flat(head, WHITE)


def _undo_arrow():
    # A hook: a half-turn arc over the top, ending in an arrowhead pointing left: "take back".
    d = "M12 14 L12 2 A10 10 0 0 0 -8 2 L-8 6"
    head = poly([(-18, 2), (2, 2), (-8, 16)])
    return stroke_symbol(d, 8) + flat(head, WHITE)


def _cross():
    return stroke_symbol("M-13 -13 L13 13 M13 -13 L-13 13", 10)


def _tick():
    return stroke_symbol("M-16 1 L-5 12 L16 -12", 10)


def _square():
    return flat(rect(-14, -14, 28, 28, 5), WHITE)


def _house():
    s = flat(path("M-21 -1 L0 -21 L21 -1 L15 -1 L15 19 L-15 19 L-15 -1 Z"), WHITE)
    s += '<rect x="-5" y="6" width="10" height="13" rx="2" fill="%s"/>' % OUT
    return s


def _play():
    return flat(path("M-11 -18 L19 0 L-11 18 Z"), WHITE)


def _share():
    pts = [(12, -14), (-12, 0), (12, 14)]
    s = stroke_symbol("M12 -14 L-12 0 L12 14", 4)
    for x, y in pts:
        s += flat(circle(x, y, 7), WHITE)
    return s


BUTTONS = [
    # path, base, shade, symbol, size
    ("ui/back", WOOD, WOOD_SH, _arrow_left, 84),
    ("ui/help", INFO, INFO_SH, _question, 84),
    ("ui/hint", GOLD, GOLD_SH, _bulb, 84),
    ("ui/hint_eye", GOLD, GOLD_SH, _eye, 84),
    ("ui/reload2", WOOD, WOOD_SH, _circular_arrow, 84),
    ("ui/undo", WOOD, WOOD_SH, _undo_arrow, 84),                     # take back the last move
    ("ui/skip", GOOD, GOOD_SH, _arrow_right, 84),
    ("ui/stop", BAD, BAD_SH, _square, 84),
    ("ui/close", BAD, BAD_SH, _cross, 84),
    ("ui/ok", GOOD, GOOD_SH, _tick, 84),
    ("ui/share_android", INFO, INFO_SH, _share, 72),
    ("ui/play_button", GOOD, GOOD_SH, _play, 110),
    ("ui/levels/menu", WOOD, WOOD_SH, _house, 88),
    ("ui/levels/reload", INFO, INFO_SH, _circular_arrow, 88),
    ("ui/reload", GOOD, GOOD_SH, _circular_arrow, 88),              # retry of the game-over panel
    ("ui/undo_panel", GOOD, GOOD_SH, _undo_arrow, 88),              # undo of the game-over panel
    ("ui/levels/forward", ELIXIR, ELIXIR_SH, _arrow_right, 88),
]


def buttons():
    tpl = read_shared("button_body.svg")
    body = tpl[tpl.index("<clipPath"):tpl.index("</svg>")]
    for rel, base, shade, sym, size in BUTTONS:
        c = size / 2.0
        r = c - 4
        k = r / 38.0
        body_s = string.Template(body).substitute(
            id="b", c=f(c), r=f(r), sx=f(c - 0.13 * r), sy=f(c - 0.13 * r), base=base, shade=shade,
            hx=f(c - 0.5 * r), hy=f(c - 0.52 * r), hrx=f(0.24 * r), hry=f(0.13 * r),
            symbol='<g transform="scale(%s)">%s</g>' % (f(k), sym()))
        write(rel, size, size, body_s)


# ---------------------------------------------------------------------------------------------
# Stars and star badges


def stars():
    def star_pic(rel, size, R, r, base, shade, sw, d, with_shine=True, cy_off=1.5):
        c = size / 2.0
        cy = c + cy_off
        sp = path(star_path(c, cy, R, r, round_tips=0.14))
        s = shaded(sp, base, shade, d=d, sw=sw) if shade else flat(sp, base, sw)
        if with_shine:
            s += shine(c - R * 0.28, cy - R * 0.22, R * 0.16, R * 0.09)
        write(rel, size, size, s)

    star_pic("ui/levels/star_on", 76, 35, 16.5, GOLD, GOLD_SH, 4, 5)
    star_pic("ui/levels/star_off", 76, 35, 16.5, GREY, GREY_SH, 4, 5)
    star_pic("ui/levels/star", 40, 18, 8.6, GOLD, GOLD_SH, 3, 3)
    # white, tintable particle (the burst colours it yellow)
    star_pic("ui/particle-stars", 32, 14, 6.5, WHITE, None, 0, 0, with_shine=False, cy_off=1)
    # badge frame: a star ring, transparent inside; the filling is drawn behind it
    c = 28.0
    outer = star_path(c, c + 1.5, 26, 13.5, round_tips=0.14)
    inner = star_path(c, c + 1.5, 14, 6.8, round_tips=0.1)
    ring = '<path fill-rule="evenodd" clip-rule="evenodd" d="%s %s"/>' % (outer, inner)
    write("ui/star_locked", 56, 56, shaded(ring, GREY, GREY_SH, d=3, sw=3) + shine(18, 17, 3.5, 2))
    # filling: a gold star just larger than the frame's hole, smaller than the frame
    c = 22.0
    sp = path(star_path(c, c + 1.2, 19, 9.5, round_tips=0.14))
    write("ui/star_unlocked_inside", 44, 44, shaded(sp, GOLD, GOLD_SH, d=3, sw=3) + shine(18, 17, 3.5, 2))


# ---------------------------------------------------------------------------------------------
# Panels


def panels():
    # 9-slice success / game-over / gate panel: light paper, cut in thirds (corners 80 px)
    s = shaded(rect(2, 2, 236, 236, 40), PAPER, PAPER_SH, d=8)
    s += '<rect x="18" y="18" width="200" height="200" rx="26" fill="none" stroke="%s" stroke-width="4"/>' % PAPER_SH
    write("ui/levels/panel", 240, 240, s)

    # 9-slice chalkboard with a wooden frame
    s = shaded(rect(2, 2, 236, 236, 22), WOOD, WOOD_SH, d=6)
    s += '<path d="M16 12 L224 12 M12 16 L12 200" stroke="%s" stroke-width="4" stroke-linecap="round" fill="none"/>' % WOOD_LT
    s += shaded(rect(30, 30, 180, 176, 8), CHALK, CHALK_SH, d=6)
    # the chalk ledge along the bottom of the board (uniform along its length)
    s += '<rect x="24" y="206" width="192" height="8" fill="%s"/>' % WOOD_SH
    s += outline('<path d="M24 214 L216 214"/>')
    # screws in the corners and a piece of chalk on the ledge (corner slices only)
    for x, y in ((16, 16), (224, 16), (16, 224), (224, 224)):
        s += flat(circle(x, y, 5), WOOD_LT, 3)
    s += flat(rect(40, 199, 26, 8, 3), WHITE, 3)
    write("ui/pizarra", 240, 240, s)

    # 9-slice text-hint panel: paper inside a hint-blue band, a small bulb in the top-left corner
    s = shaded(rect(2, 2, 236, 236, 34), INFO, INFO_SH, d=6)
    s += shaded(rect(16, 16, 208, 208, 22), PAPER, PAPER_SH, d=6)
    s += '<g transform="translate(36 40) scale(0.62)">%s</g>' % _bulb_gold()
    write("ui/layerhint", 240, 240, s)

    def framed(rel, w, h, radius, band):
        s = shaded(rect(2, 2, w - 4, h - 4, radius), WOOD, WOOD_SH, d=5)
        s += '<path d="M%d 8 L%d 8" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (radius, w - radius, WOOD_LT)
        s += shaded(rect(2 + band, 2 + band, w - 4 - 2 * band, h - 4 - 2 * band, radius - band * 0.6), PAPER, PAPER_SH, d=6)
        write(rel, w, h, s)

    framed("ui/info_panel", 460, 200, 28, 12)
    framed("ui/info_panel_xxl", 720, 440, 36, 16)
    framed("ui/hint_panel", 720, 420, 36, 16)

    # toast: a dark pill so the white line of text reads
    s = shaded(rect(2, 2, 516, 60, 30), CHALK, CHALK_SH, d=5)
    s += '<path d="M30 10 L488 10" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.6"/>' % WOOD_LT
    write("ui/toast_panel", 520, 64, s)

    # one row of the bottle-hint steps: paper card with two floor marks where the bottles stand
    s = shaded(rect(2, 2, 556, 106, 20), PAPER, PAPER_SH, d=6)
    for x in (140, 420):
        s += '<ellipse cx="%d" cy="92" rx="48" ry="7" fill="%s"/>' % (x, PAPER_SH)
    write("ui/item_hint_panel", 560, 110, s)

    # wooden plank board of the forbidden-crossing pictures
    w, h = 620, 250
    s = shaded(rect(2, 2, w - 4, h - 4, 26), WOOD, WOOD_SH, d=7)
    for y in (84, 166):
        s += '<path d="M6 %d L%d %d" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (y, w - 6, y, OUT)
        s += '<path d="M20 %d L%d %d" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (y + 6, w - 30, y + 6, WOOD_LT)
    s += '<path d="M30 12 L%d 12" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (w - 30, WOOD_LT)
    for y in (43, 125, 207):
        for x in (22, w - 22):
            s += flat(circle(x, y, 5), WOOD_LT, 3)
    write("ui/panel_brown", w, h, s)

    # vertical scroll track and its bullet
    write("ui/scroll_indicator", 18, 240, shaded(rect(3, 3, 12, 234, 6), GREY, GREY_SH, d=3, sw=3))
    write("ui/scroll_indicator_bullet", 24, 24, shaded(circle(12, 12, 9.5), INFO, INFO_SH, d=3, sw=2) + shine(9, 8.5, 3, 1.8))

    # hint-count badge: a pill whose right part holds the number (the left part hides behind the button)
    # (94 wide: the game puts it at 0.95 of its width right of the button's left edge, so its right
    # end stays inside a 3:2 screen with the button at 0.9 of the width; the number, at 0.65 of
    # the width, lands in the part that shows to the right of the 84-px button)
    # a deep shade of the info blue, so the white number on it reads at better than 4.5:1
    s = shaded(rect(2, 2, 90, 40, 20), "#236f9e", "#1b5a82", d=4, sw=3)
    s += shine(58, 11, 6, 2.8, rot=-10)
    write("ui/shop/hints_counter", 94, 44, s)


def _bulb_gold():
    s = flat(rect(-9, 16, 18, 12, 4), GREY)
    s += shaded(path("M-15 6 C-24 -2 -25 -10 -25 -13 C-25 -28 -13 -36 0 -36 "
                     "C13 -36 25 -28 25 -13 C25 -10 24 -2 15 6 L12 16 L-12 16 Z"), GOLD, GOLD_SH, d=5)
    s += shine(-10, -22, 6, 3.5)
    return s


# ---------------------------------------------------------------------------------------------
# Ribbons


def ribbon(rel, w, h, band, band_sh, tail, tail_sh, fold):
    """Banner: a front band in the upper part (titles sit at 0.67 of the height from the bottom),
    notched tails behind it at both ends."""
    x0, x1 = 0.09 * w, 0.91 * w
    top, bot = 0.12 * h, 0.66 * h
    sag = 0.09 * h
    tw = 0.14 * w
    ty0, ty1 = 0.33 * h, h - 12
    s = ""
    for side in (1, -1):
        def X(x):
            return x if side == 1 else w - x
        tl = poly([(X(4), ty0), (X(x0 + 0.05 * w), ty0), (X(x0 + 0.05 * w), ty1), (X(4), ty1), (X(4 + tw * 0.35), (ty0 + ty1) / 2)])
        s += shaded(tl, tail, tail_sh, d=4)
        s += flat(poly([(X(x0), bot), (X(x0 + 0.05 * w), bot), (X(x0 + 0.05 * w), ty1)]), fold)
    front = path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(x0), f(top + sag), f(w / 2), f(top - sag), f(x1), f(top + sag),
        f(x1), f(bot), f(w / 2), f(bot - 2 * sag), f(x0), f(bot)))
    s += shaded(front, band, band_sh, d=7)
    s += '<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.6"/>' % (
        f(x0 + 14), f(top + sag + 8), f(w / 2), f(top - sag + 8), f(x1 - 24), f(top + sag + 8))
    write(rel, w, h, s)


def ribbons():
    ribbon("ui/levels/ribbon", 440, 120, WHITE, GREY, GREY, GREY_SH, GREY_SH)
    ribbon("ui/levels/ribbon_red", 440, 120, BAD, BAD_SH, BAD_SH, "#8f2c1d", "#8f2c1d")
    ribbon("ui/layernecesitasitems/ribbon", 400, 110, ELIXIR, ELIXIR_SH, ELIXIR_SH, "#5e2d86", "#5e2d86")


# ---------------------------------------------------------------------------------------------
# Prize wheels and arrow


def _wheel(rel, sectors):
    """sectors: list of (from_deg, to_deg, base, shade), degrees clockwise from 12 o'clock."""
    size, c = 560, 280.0
    R, r = 274.0, 236.0
    s = shaded(circle(c, c, R), WOOD, WOOD_SH, d=10)
    s += '<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (
        f(c - 252), f(c - 40), f(252), f(252), f(c - 40), f(c - 252), WOOD_LT)

    def pt(deg, rr):
        a = math.radians(deg)
        return c + rr * math.sin(a), c - rr * math.cos(a)
    for a0, a1, base, shade in sectors:
        p0, p1 = pt(a0, r), pt(a1, r)
        large = 1 if a1 - a0 > 180 else 0
        if a1 - a0 >= 360:
            shp = circle(c, c, r)
        else:
            shp = path("M%s %s L%s %s A%s %s 0 %d 1 %s %s Z" % (f(c), f(c), f(p0[0]), f(p0[1]), f(r), f(r), large, f(p1[0]), f(p1[1])))
        s += shaded(shp, base, shade, d=9)
    # lights around the rim
    for i in range(16):
        x, y = pt(i * 22.5 + 11.25, 256)
        s += flat(circle(x, y, 8), GOLD if i % 2 == 0 else WHITE, 3)
    s += shaded(circle(c, c, 30), WOOD, WOOD_SH, d=5)
    s += shine(c - 28 - 190 * 0.55, c - 190 * 0.6, 26, 12, op=0.35)
    write(rel, size, size, s)


def wheels():
    _wheel("ui/layerganaritem/fondo_ruleta_2", [(0, 180, SKY, SKY_SH), (180, 360, GOLD, GOLD_SH)])
    _wheel("ui/layerganaritem/fondo_ruleta_3", [(0, 120, SKY, SKY_SH), (120, 240, GRASS, GRASS_SH), (240, 360, GOLD, GOLD_SH)])
    # arrow pointing up; its pivot (the hub) at (0.43, 0.14) of the picture, y measured upward
    w, h = 90, 200
    ax, py = 0.43 * w, (1 - 0.14) * h
    arrow = poly([(ax, 6), (ax + 33, 72), (ax + 13, 64), (ax + 13, py), (ax - 13, py), (ax - 13, 64), (ax - 33, 72)])
    s = shaded(arrow, BAD, BAD_SH, d=5)
    s += shine(ax - 8, 40, 6, 3.5, rot=-60)
    s += shaded(circle(ax, py, 22), GOLD, GOLD_SH, d=4)
    s += flat(circle(ax, py, 7), WOOD_SH, 3)
    s += shine(ax - 10, py - 10, 5, 3)
    write("ui/layerganaritem/flecha", w, h, s)


# ---------------------------------------------------------------------------------------------
# Gate progress bar, padlock, check, gift badges


def gate_bits():
    w, h = 400, 64
    s = shaded(rect(50, 10, 346, 44, 22), WOOD, WOOD_SH, d=4)
    s += flat(rect(88, 17, 304, 30, 15), PAPER_SH, 3)
    s += shaded(circle(40, 32, 28), PAPER, PAPER_SH, d=4)
    write("ui/layernecesitasitems/fondo_barra_progreso", w, h, s)

    s = '<rect x="1" y="1" width="298" height="26" rx="13" fill="%s"/>' % ELIXIR_SH
    s += '<rect x="1" y="1" width="298" height="21" rx="11" fill="%s"/>' % ELIXIR
    s += '<rect x="12" y="6" width="276" height="5" rx="2.5" fill="%s"/>' % ELIXIR_LT
    write("ui/layernecesitasitems/barra_rosa", 300, 28, s)

    # padlock (sits rotated on the medium elixir icon)
    s = '<path d="M16 32 L16 20 C16 6 40 6 40 20 L40 32" fill="none" stroke="%s" stroke-width="13" stroke-linecap="round"/>' % OUT
    s += '<path d="M16 32 L16 20 C16 6 40 6 40 20 L40 32" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % GREY
    s += shaded(rect(5, 28, 46, 33, 8), GOLD, GOLD_SH, d=4, sw=3)
    s += '<path d="M28 38 L28 49" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % OUT
    s += '<circle cx="28" cy="39" r="5" fill="%s"/>' % OUT
    s += shine(14, 35, 4, 2.2)
    write("ui/lock", 56, 64, s)

    # check on a met elixir requirement
    s = shaded(circle(18, 18, 15), GOOD, GOOD_SH, d=3, sw=2)
    s += '<path d="M10 18.5 L15.5 24 L26 12.5" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>' % OUT
    s += '<path d="M10 18.5 L15.5 24 L26 12.5" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'
    write("ui/check", 36, 36, s)

    # gift badges of the rating panel: a gold seal with the number
    for n in (10, 20, 30, 40, 50, 60, 150):
        c = 50.0
        pts = []
        for i in range(32):
            a = math.radians(i * 360 / 32.0)
            rr = 46 if i % 2 == 0 else 41
            pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
        s = shaded(poly(pts), GOLD, GOLD_SH, d=5)
        s += '<circle cx="50" cy="50" r="32" fill="none" stroke="%s" stroke-width="3"/>' % GOLD_SH
        s += shine(30, 26, 8, 4.5)
        s += number(str(n), 50, 51, 34 if n < 100 else 28)
        write("ui/layerpuedesvotar/%d" % n, 100, 100, s)


# ---------------------------------------------------------------------------------------------
# Hands and small pictures


def _glove(tip_x, tip_y, rot, k=0.8):
    """White cartoon glove, index finger up with its tip at (tip_x, tip_y), turned by rot."""
    g = ""
    g += shaded(rect(-9, 50, 30, 12, 4), GREY, GREY_SH, d=3)                 # cuff
    g += shaded('<ellipse cx="-13" cy="36" rx="7" ry="12" transform="rotate(-35 -13 36)"/>', WHITE, GREY, d=3)  # thumb
    g += shaded(rect(-7, 0, 14, 38, 7), WHITE, GREY, d=3)                    # index finger
    g += shaded(rect(-12, 24, 35, 29, 12), WHITE, GREY, d=4)                 # fist
    g += '<path d="M8 33 L22 33 M8 43 L22 43" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % OUT
    g += '<path d="M8 26 C6 30 6 44 8 50" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % OUT
    g += shine(-2.5, 8, 3.5, 2, rot=80)
    return '<g transform="translate(%s %s) rotate(%s) scale(%s)">%s</g>' % (f(tip_x), f(tip_y), f(rot), f(k), g)


def small_pictures():
    # the fingertip is the picture's centre (the hand is placed on its target)
    write("ui/hand", 150, 150, _glove(75, 75, -20, 1.12))

    s = ""
    tx, ty = 48, 46
    for rr in (15, 26):
        for a0, a1 in ((-175, -120), (-105, -50)):
            p0 = (tx + rr * math.cos(math.radians(a0)), ty + rr * math.sin(math.radians(a0)))
            p1 = (tx + rr * math.cos(math.radians(a1)), ty + rr * math.sin(math.radians(a1)))
            s += stroke_symbol("M%s %s A%d %d 0 0 1 %s %s" % (f(p0[0]), f(p0[1]), rr, rr, f(p1[0]), f(p1[1])), 5, INFO, 3)
    s += _glove(tx, ty, -20, 0.95)
    write("ui/touch", 120, 120, s)

    # "a hint may help": a lit bulb with rays
    s = ""
    for a in (-150, -115, -90, -65, -30):
        r0, r1 = 49, 58
        x0, y0 = 60 + r0 * math.cos(math.radians(a)), 72 + r0 * math.sin(math.radians(a))
        x1, y1 = 60 + r1 * math.cos(math.radians(a)), 72 + r1 * math.sin(math.radians(a))
        s += stroke_symbol("M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1)), 6, GOLD, 3)
    s += '<g transform="translate(60 76) scale(1.25)">%s</g>' % _bulb_gold()
    s += '<path d="M52 84 L52 74 M68 84 L68 74 M52 74 Q60 67 68 74" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % GOLD_SH
    write("ui/puedes_usar_pista", 120, 140, s)

    # "solve the previous level first": a barred wooden gate with a big padlock
    w, h = 200, 240
    door = path("M22 236 L22 80 C22 30 178 30 178 80 L178 236 Z")
    s = shaded(door, WOOD, WOOD_SH, d=7)
    for x in (61, 100, 139):
        s += '<path d="M%d 46 L%d 232" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (x, x, OUT)
    s += '<path d="M34 70 C50 48 80 42 96 42" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % WOOD_LT
    for y in (96, 196):
        s += shaded(rect(16, y, 168, 18, 6), GREY, GREY_SH, d=3)
        for x in (30, 170):
            s += '<circle cx="%d" cy="%d" r="3.5" fill="%s"/>' % (x, y + 9, OUT)
    lock = '<g transform="translate(58 104) scale(1.5)">%s</g>'
    g = '<path d="M16 32 L16 20 C16 6 40 6 40 20 L40 32" fill="none" stroke="%s" stroke-width="13" stroke-linecap="round"/>' % OUT
    g += '<path d="M16 32 L16 20 C16 6 40 6 40 20 L40 32" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % GREY
    g += shaded(rect(5, 28, 46, 33, 8), GOLD, GOLD_SH, d=4, sw=2.7)
    g += '<path d="M28 38 L28 49" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % OUT
    g += '<circle cx="28" cy="39" r="5" fill="%s"/>' % OUT
    g += shine(14, 35, 4, 2.2)
    s += lock % g
    write("ui/necesitas_superar", w, h, s)

    # gift with an elixir flask peeking out (rating panel, optional)
    s = ""
    s += _flask(78, 56, 1.05, rot=-12)
    s += shaded(rect(22, 78, 116, 76, 10), BAD, BAD_SH, d=6)
    s += flat(rect(70, 78, 20, 76), GOLD)
    s += '<g transform="rotate(-8 80 70)">'
    s += shaded(rect(14, 60, 132, 24, 8), BAD, BAD_SH, d=5)
    s += flat(rect(70, 60, 20, 24), GOLD)
    s += '</g>'
    s += shine(36, 94, 7, 4)
    write("ui/layerpuedesvotar/regalo_elixir", 160, 160, s)


def _flask(cx, cy, k, rot=0):
    """A round elixir flask (bottom at cy + 30k)."""
    g = shaded(rect(-8, -44, 16, 14, 4), WOOD, WOOD_SH, d=3)                 # cork
    g += shaded(path("M-9 -32 L9 -32 L9 -16 C24 -10 30 0 30 10 C30 26 17 36 0 36 "
                     "C-17 36 -30 26 -30 10 C-30 0 -24 -10 -9 -16 Z"), ELIXIR, ELIXIR_SH, d=6)
    g += shine(-13, 2, 7, 4)
    return '<g transform="translate(%s %s) rotate(%s) scale(%s)">%s</g>' % (f(cx), f(cy), f(rot), f(k), g)


# ---------------------------------------------------------------------------------------------


def main():
    buttons()
    stars()
    panels()
    ribbons()
    wheels()
    gate_bits()
    small_pictures()
    import ui_cells
    ui_cells.main()


if __name__ == "__main__":
    main()
