"""Scenes, characters, logos and the two maps for make_pictures.py."""
import math
import random
from kit import *  # noqa


def leaf(x, y, length, angle, base=GRASS, shade=GRASS_D, sw=3):
    L = length
    d = 'M0 0 Q%s %s %s 0 Q%s %s 0 0 Z' % (f(L * 0.5), f(-L * 0.32), f(L), f(L * 0.5), f(L * 0.32))
    body = blob([path(d)], base, shade, sw, d=L * 0.08,
                extra='<path d="M%s 0 H%s" stroke="%s" stroke-width="%s"/>' % (f(L * 0.1), f(L * 0.8), shade, f(sw * 0.7)))
    return group(body, x, y, 1, angle)


def leaf_cluster(x, y, s=1.0, angle=0):
    o = ''
    for a, L in ((-40, 52), (0, 62), (40, 50)):
        o += leaf(0, 0, L * s, angle + a)
    return group(o, x, y)




# ------------------------------------------------------------------------------ characters

def face(cx, cy, sw, s=1.0):
    o = ''
    for ex in (cx - 13 * s, cx + 13 * s):
        o += flat(ellipse(ex, cy, 5 * s, 7 * s), OUT)
        o += flat(circle(ex - 1.5 * s, cy - 2.5 * s, 1.8 * s), WHITE)
    o += flat([ellipse(cx - 23 * s, cy + 12 * s, 7 * s, 4 * s), ellipse(cx + 23 * s, cy + 12 * s, 7 * s, 4 * s)], BAD, 0.3)
    o += '<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s"/>' % (
        f(cx - 12 * s), f(cy + 15 * s), f(cx), f(cy + 27 * s), f(cx + 12 * s), f(cy + 15 * s), OUT, f(sw))
    return o


def explorer(sw=4, wave=True):
    """The explorer, drawn in a 200 x 260 box, feet on y = 250."""
    o = shadow(100, 250, 62, 9)
    # backpack behind
    o += blob([rect(118, 104, 40, 62, 12)], WOOD, WOOD_D, sw)
    # legs and boots
    o += blob([rect(76, 186, 18, 46, 6), rect(106, 186, 18, 46, 6)], SKIN, SKIN_D, sw)
    o += blob([path('M68 246 Q68 226 84 226 H96 V246 Z'), path('M104 226 H116 Q132 226 132 246 H104 Z')],
              WOOD_D, '#7a4a22', sw)
    # shorts
    o += blob([path('M66 160 H134 L138 204 H104 L100 190 L96 204 H62 Z')], WOOD, WOOD_D, sw)
    # arms (behind the shirt's sleeves)
    if wave:
        o += line_stroke('M72 118 Q40 112 28 74', 18, SKIN, sw)
        o += blob([circle(26, 64, 13)], SKIN, SKIN_D, sw)
    else:
        o += line_stroke('M70 118 Q54 140 56 168', 18, SKIN, sw)
        o += blob([circle(56, 172, 12)], SKIN, SKIN_D, sw)
    o += line_stroke('M130 118 Q146 140 144 168', 18, SKIN, sw)
    o += blob([circle(144, 172, 12)], SKIN, SKIN_D, sw)
    # shirt with pockets and a belt
    o += blob([rect(62, 100, 76, 72, 26)], GRASS, GRASS_D, sw,
              extra=flat([rect(62, 158, 76, 10)], WOOD_D) + flat([rect(94, 157, 12, 12, 3)], GOLD))
    o += thin('M100 108 V156', sw * 0.6, GRASS_D)
    o += blob([rect(74, 122, 18, 16, 4), rect(108, 122, 18, 16, 4)], GRASS_D, None, sw * 0.6, d=0)
    # backpack straps
    o += thin('M126 104 Q128 130 124 156', sw * 1.6, WOOD_D)
    # scarf
    o += blob([poly([(80, 98), (120, 98), (100, 116)])], BAD, BAD_D, sw)
    # head, ears, face
    o += blob([circle(63, 70, 9), circle(137, 70, 9)], SKIN, SKIN_D, sw)
    o += blob([circle(100, 68, 38)], SKIN, SKIN_D, sw, d=6)
    o += face(100, 72, sw)
    o += flat(ellipse(100, 80, 5, 3.5), SKIN_D)
    # pith helmet
    o += blob([ellipse(100, 46, 58, 11)], PAPER, PAPER_D, sw)
    o += blob([path('M60 46 Q60 6 100 6 Q140 6 140 46 Z')], PAPER, PAPER_D, sw, d=6,
              extra=flat(rect(56, 34, 90, 8), WOOD_D))
    o += blob([circle(100, 6, 5)], PAPER_D, None, sw * 0.8, d=0)
    o += shine(80, 20, 9, 5, -30)
    return o


def wizard(sw=4):
    """The wizard, drawn in a 200 x 280 box, feet on y = 270."""
    o = shadow(100, 270, 70, 10)
    # staff with an elixir on top
    o += line_stroke('M38 96 L34 266', 9, WOOD, sw)
    o += group(flask(sw / 0.42), 38 - 21, 40, 0.42)
    # robe
    o += blob([path('M72 116 L40 258 Q100 276 160 258 L128 116 Z')], ELX, ELX_D, sw, d=8,
              extra=flat(rect(40, 176, 120, 14), GOLD) + flat(rect(40, 186, 120, 4), GOLD_D))
    for (x, y, r) in ((82, 220, 7), (120, 236, 6), (136, 206, 5)):
        o += blob([poly(star_pts(x, y, r, r * 0.45))], GOLD, GOLD_D, sw * 0.6, d=1)
    # arms: left holds the staff, right raised with an open hand
    o += line_stroke('M78 128 Q56 150 40 150', 20, ELX, sw)
    o += blob([circle(38, 148, 11)], SKIN, SKIN_D, sw)
    o += line_stroke('M122 128 Q150 118 160 92', 20, ELX, sw)
    o += blob([circle(162, 84, 12)], SKIN, SKIN_D, sw)
    # head and beard
    o += blob([circle(100, 102, 32)], SKIN, SKIN_D, sw, d=5)
    o += face(100, 100, sw, 0.85)
    o += blob([path('M70 108 Q72 150 100 178 Q128 150 130 108 Q116 124 100 120 Q84 124 70 108 Z')],
              WHITE, GREY, sw, d=5)
    o += blob([path('M84 118 Q92 110 100 116 Q108 110 116 118 Q108 126 100 120 Q92 126 84 118 Z')], WHITE, GREY, sw * 0.8, d=2)
    o += flat(ellipse(100, 110, 6, 4.5), SKIN_D)
    o += blob([path('M80 88 Q88 82 96 88'), path('M104 88 Q112 82 120 88')], WHITE, None, sw, d=0)
    # hat
    hat = blob([path('M62 82 Q86 50 96 8 Q104 2 110 10 L106 18 Q124 46 138 82 Z')], ELX, ELX_D, sw, d=7)
    hat += blob([poly(star_pts(100, 54, 10, 4.5))], GOLD, GOLD_D, sw * 0.6, d=1.5)
    hat += blob([poly(star_pts(116, 72, 6, 2.8))], GOLD, GOLD_D, sw * 0.6, d=1)
    hat += blob([ellipse(100, 82, 54, 10)], ELX, ELX_D, sw, d=3)
    hat += shine(84, 40, 5, 10, 20)
    return group(o + group(hat, 0, -8), 0, 8)


def character_pic(pic, rel, w, h, fn, box_w, box_h, **kw):
    s = min((w - 6) / box_w, (h - 4) / box_h)
    body = fn(sw=4 / s, **kw)
    pic(rel, w, h, group(body, (w - box_w * s) / 2, h - 2 - box_h * s, s))


# ----------------------------------------------------------------------------------- logos

LOGO_TEXT = {'': 'QUANDRIX', '_de': 'QUANDRIX', '_ru': 'КВАНДРИКС', '_ko': '퀀드릭스'}


def fitted_word(text, cx, cy, max_w, max_h, sw, colour=GOLD, shade=GOLD_D):
    gap = 40 if text[0] in '퀀' else 30
    units = word_width(text, gap) + 24          # + stroke weight
    h = min(max_h, max_w * 100.0 / units)
    if text[0] == '퀀':
        h *= 0.92
    w = (units - 24) * h / 100.0
    o, _ = word(text, cx - w / 2, cy - h / 2, h, colour, shade, sw, weight=24, gap=gap)
    return o


def logo(lang):
    W, H = 560, 190
    o = ''
    # leaves behind the sign
    o += leaf_cluster(40, 36, 0.6, 225) + leaf_cluster(W - 40, H - 34, 0.6, 45)
    if lang == '_de':
        o += leaf_cluster(W - 110, 30, 0.5, -90) + leaf_cluster(110, H - 30, 0.5, 90)
    # the wooden sign
    o += blob([rect(24, 26, W - 48, H - 52, 36)], WOOD, WOOD_D, 4, d=9,
              extra=''.join(thin('M40 %d H%d' % (y, W - 40), 3, WOOD_D) for y in (70, 120)))
    o += shine(70, 42, 26, 6, -6)
    for x, y in ((46, 48), (W - 46, 48), (46, H - 48), (W - 46, H - 48)):
        o += blob([circle(x, y, 6)], GREY, GREY_D, 3, d=2)
    o += fitted_word(LOGO_TEXT[lang], W / 2 - 30, H / 2 + 2, W - 190, 104, 4)
    # the elixir hanging on the right end of the sign
    o += flask_at(W - 62, H / 2 + 4, 76, 4)
    if lang == '_de':
        o += blob([poly(star_pts(W - 92, 40, 16, 7))], GOLD, GOLD_D, 3, d=3)
    else:
        o += blob([poly(star_pts(W - 30, 40, 16, 7))], GOLD, GOLD_D, 3, d=3)
    return W, H, o


def simplelogo(lang):
    W, H = 440, 120
    o = fitted_word(LOGO_TEXT[lang], W / 2 - 34, H / 2, W - 100, 96, 4)
    o += flask_at(W - 30, H / 2 + 6, 72, 4)
    if lang == '_de':
        o += blob([poly(star_pts(W - 58, 22, 12, 5.5))], GOLD, GOLD_D, 3, d=2)
    return W, H, o


# -------------------------------------------------------------------------------- scenery

CLOUD, CLOUD_D = WHITE, '#d6ecf7'
ROCK, ROCK_D = GREY, GREY_D
FAR, FAR_D = '#8fd16f', '#6cc04a'          # distant hills: grass tinted toward the sky


def palm(x, y, h, lean=20, sw=4, s=1.0):
    tx, ty = x + lean, y - h
    trunk = 'M%s %s Q%s %s %s %s' % (f(x), f(y), f(x + lean * 0.2), f(y - h * 0.6), f(tx), f(ty))
    o = line_stroke(trunk, 14 * s, WOOD, sw)
    for k in (0.25, 0.45, 0.65):
        px = x + (tx - x) * k * k + lean * 0.2 * 2 * k * (1 - k)
        py = y - h * (2 * k * (1 - k) * 0.6 + k * k)
        o += thin('M%s %s h%s' % (f(px - 6 * s), f(py), f(12 * s)), sw * 0.7, WOOD_D)
    k = max(1.0, h / 150.0)
    for a, L in ((-160, 62), (-120, 56), (-60, 58), (-20, 62), (20, 50), (160, 50)):
        o += leaf(tx, ty, L * s * k, a, sw=sw)
    o += blob([circle(tx - 6 * s, ty + 6 * s, 6 * s), circle(tx + 6 * s, ty + 7 * s, 6 * s)], WOOD_D, '#7a4a22', sw * 0.8, d=1.5 * s)
    return o


def tree(x, y, r, sw=4, base=GRASS, shade=GRASS_D):
    o = blob([rect(x - r * 0.18, y - r * 0.6, r * 0.36, r * 0.75, r * 0.1)], WOOD, WOOD_D, sw, d=r * 0.08)
    o += blob([circle(x, y - r * 1.25, r * 0.8), circle(x - r * 0.55, y - r * 0.8, r * 0.6),
               circle(x + r * 0.55, y - r * 0.8, r * 0.62)], base, shade, sw, d=r * 0.16)
    o += shine(x - r * 0.35, y - r * 1.55, r * 0.18, r * 0.1, -30)
    return o


def bush(x, y, r, sw=4, base=GRASS, shade=GRASS_D):
    return blob([circle(x - r * 0.6, y - r * 0.4, r * 0.55), circle(x, y - r * 0.6, r * 0.7),
                 circle(x + r * 0.6, y - r * 0.4, r * 0.55), rect(x - r * 1.1, y - r * 0.5, r * 2.2, r * 0.5, r * 0.25)],
                base, shade, sw, d=r * 0.14)


def cloud(x, y, s=1.0, sw=4):
    return blob([circle(x - 40 * s, y, 24 * s), circle(x, y - 14 * s, 34 * s), circle(x + 40 * s, y, 26 * s),
                 rect(x - 64 * s, y - 4 * s, 130 * s, 28 * s, 14 * s)], CLOUD, CLOUD_D, sw, d=6 * s)


def sun(x, y, r, sw=4):
    rays = ''.join(poly([(x + r * 1.15 * math.cos(math.radians(a - 8)), y + r * 1.15 * math.sin(math.radians(a - 8))),
                         (x + r * 1.55 * math.cos(math.radians(a)), y + r * 1.55 * math.sin(math.radians(a))),
                         (x + r * 1.15 * math.cos(math.radians(a + 8)), y + r * 1.15 * math.sin(math.radians(a + 8)))])
                   for a in range(0, 360, 30))
    o = blob([rays], GOLD, GOLD_D, sw * 0.8, d=2)
    o += blob([circle(x, y, r)], GOLD, GOLD_D, sw, d=r * 0.14)
    return o + shine(x - r * 0.4, y - r * 0.4, r * 0.22, r * 0.14)


def waves(pts, sw=3, colour=WHITE, op=0.7):
    return '<g fill="none" stroke="%s" stroke-width="%s" opacity="%s">%s</g>' % (colour, f(sw), f(op), ''.join(
        '<path d="M%s %s q%s %s %s 0 q%s %s %s 0"/>' % (f(x), f(y), f(w / 4), f(-w / 6), f(w / 2), f(w / 4), f(w / 6), f(w / 2))
        for x, y, w in pts))


def rock(x, y, r, sw=4):
    return blob([path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        f(x - r), f(y), f(x - r * 0.8), f(y - r * 1.2), f(x), f(y - r), f(x + r * 1.1), f(y - r * 0.8), f(x + r), f(y)))],
        ROCK, ROCK_D, sw, d=r * 0.2)


def mountain(x, y, w, h, sw=4, base=FAR, shade=FAR_D, snow=False):
    d = 'M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (f(x - w / 2), f(y), f(x - w * 0.1), f(y - h * 1.25), f(x), f(y - h),
                                                f(x + w * 0.1), f(y - h * 1.25), f(x + w / 2), f(y))
    return blob([path(d)], base, shade, sw, d=w * 0.04)


def volcano(x, y, w, h, sw=4):
    d = 'M%s %s L%s %s Q%s %s %s %s L%s %s Z' % (f(x - w / 2), f(y), f(x - w * 0.14), f(y - h), f(x), f(y - h - 10),
                                                 f(x + w * 0.14), f(y - h), f(x + w / 2), f(y))
    o = blob([path(d)], WOOD, WOOD_D, sw, d=w * 0.05,
             extra=flat(path('M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z' % (
                 f(x - w * 0.14), f(y - h), f(x - w * 0.2), f(y - h * 0.6), f(x - w * 0.12), f(y - h * 0.5),
                 f(x - w * 0.06), f(y - h * 0.7), f(x), f(y - h * 0.45), f(x + w * 0.08), f(y - h * 0.68),
                 f(x + w * 0.16), f(y - h * 0.55), f(x + w * 0.2), f(y - h * 0.62), f(x + w * 0.14), f(y - h))), BAD))
    for i, (dx, r) in enumerate(((0, 16), (14, 22), (-6, 28))):
        o += blob([circle(x + dx, y - h - 30 - i * 34, r)], GREY, GREY_D, sw, d=r * 0.2)
    return o


def island(cx, cy, w, h, sw=4):
    o = blob([ellipse(cx, cy, w / 2, h / 2)], SAND, SAND_D, sw, d=h * 0.08)
    o += blob([ellipse(cx - w * 0.04, cy - h * 0.12, w * 0.36, h * 0.3)], GRASS, GRASS_D, sw, d=h * 0.06)
    return o


def sky_grad(id_, top, bottom, y1=0, y2=1):
    return ('<linearGradient id="%s" x1="0" y1="%s" x2="0" y2="%s"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (id_, f(y1), f(y2), top, bottom))


# ------------------------------------------------------------------------------ backgrounds

def title_background():
    W, H = 1280, 720
    defs = sky_grad('sky', '#5fbfe8', '#d3f1fb') + sky_grad('sea', WATER, DEEP)
    o = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H)
    o += sun(300, 150, 54)
    o += cloud(520, 120, 0.9) + cloud(900, 90, 1.1) + cloud(1130, 200, 0.7) + cloud(160, 280, 0.6)
    # far islands on the horizon
    o += mountain(240, 440, 360, 120) + mountain(430, 440, 260, 80)
    o += mountain(1010, 440, 420, 140) + mountain(800, 440, 220, 64)
    o += '<rect y="430" width="%d" height="%d" fill="url(#sea)"/>' % (W, H - 430)
    o += thin('M0 430 H%d' % W, 4)
    o += waves([(x, y, w) for x, y, w in ((180, 480, 60), (420, 470, 44), (640, 500, 70), (880, 470, 50),
                                           (1060, 510, 60), (300, 540, 56), (760, 560, 60), (1000, 580, 50),
                                           (520, 600, 66), (220, 610, 40))])
    # beach in the foreground with palms at both sides
    o += blob([path('M-10 730 L-10 600 Q200 560 420 640 Q640 700 860 640 Q1080 570 1290 610 L1290 730 Z')], SAND, SAND_D, 4, d=10)
    o += palm(150, 640, 230, 40) + palm(250, 660, 170, -30, s=0.85)
    o += palm(1130, 630, 240, -44) + palm(1040, 660, 160, 30, s=0.8)
    o += bush(90, 660, 50) + bush(1200, 650, 56) + rock(340, 668, 22) + rock(960, 664, 18)
    return W, H, o, defs


def tutorial_background():
    W, H = 1280, 720
    defs = sky_grad('sky2', '#7fd0f0', '#e4f6fc')
    o = '<rect width="%d" height="%d" fill="url(#sky2)"/>' % (W, H)
    o += cloud(380, 110, 0.8) + cloud(860, 140, 1.0) + cloud(1100, 80, 0.6)
    o += mountain(300, 470, 520, 190) + mountain(980, 470, 560, 220) + mountain(640, 470, 380, 120)
    o += blob([path('M-10 470 Q320 410 640 460 Q960 420 1290 460 V730 H-10 Z')], GRASS, GRASS_D, 4, d=10)
    o += ''.join(tree(x, 470 + dy, r) for x, dy, r in ((180, 10, 60), (420, -6, 46), (860, -2, 50), (1100, 8, 64)))
    o += blob([path('M-10 730 V600 Q640 540 1290 600 V730 Z')], SAND, SAND_D, 4, d=10)
    # framing jungle leaves in the top corners
    for x, y, a in ((30, 20, 60), (90, -10, 90), (-10, 90, 30), (1250, 20, 120), (1190, -10, 90), (1290, 90, 150)):
        o += leaf(x, y, 140, a, sw=4)
    o += bush(640, 600, 40) + rock(560, 610, 18) + rock(740, 606, 14)
    return W, H, o, defs


def map_background():
    W, H = 1280, 720
    o = '<rect width="%d" height="%d" fill="%s"/>' % (W, H, PAPER)
    # faint dotted trails and a compass rose, like an old map
    o += '<g fill="none" stroke="%s" stroke-width="6" stroke-dasharray="2 18" opacity="0.8">' % PAPER_D
    o += '<path d="%s"/><path d="%s"/></g>' % (
        smooth([(120, 700), (300, 520), (260, 330), (520, 210), (760, 330), (980, 180), (1180, 40)]),
        smooth([(200, 40), (420, 120), (640, 80), (900, 420), (1160, 560), (1260, 700)]))
    o += '<g opacity="0.5">%s</g>' % blob([poly(star_pts(1040, 520, 70, 16, 4))], PAPER_D, None, 3, d=0)
    for (x, y, a) in ((150, 90, 20), (1130, 620, 200), (1160, 100, 140), (130, 640, -40)):
        o += group(leaf_cluster(0, 0, 1.3, a), x, y, extra=' opacity="0.55"')
    return W, H, o, ''


# ---------------------------------------------------------------------------- comic bubbles

def bubble(tail_left=True, inner=''):
    W, H = 520, 340
    body = rect(8, 8, W - 16, 262, 90)
    if tail_left:
        tail = path('M120 240 Q110 300 56 330 Q150 318 200 250 Z')
    else:
        tail = path('M%s 240 Q%s 300 %s 330 Q%s 318 %s 250 Z' % (W - 120, W - 110, W - 56, W - 150, W - 200))
    o = blob([tail, body], PAPER, PAPER_D, 4, d=9, extra=inner)
    o += shine(70, 44, 30, 9, -20)
    return W, H, o


def logic_world_mini(x, y, w, h):
    """The Logic world as a small picture (island, palm, volcano, path of level spots)."""
    cid = uid()
    frame = rect(x, y, w, h, 28)
    o = '<clipPath id="%s">%s</clipPath><g clip-path="url(#%s)">' % (cid, frame, cid)
    o += flat(rect(x, y, w, h), SKY) + flat(rect(x, y + h * 0.45, w, h), WATER)
    o += cloud(x + w * 0.2, y + h * 0.2, 0.45, 3)
    o += waves([(x + w * 0.08, y + h * 0.8, 30), (x + w * 0.82, y + h * 0.62, 30)], 3)
    o += volcano(x + w * 0.72, y + h * 0.62, w * 0.3, h * 0.3, 3)
    o += island(x + w * 0.5, y + h * 0.75, w * 0.74, h * 0.42, 3)
    o += palm(x + w * 0.28, y + h * 0.78, h * 0.44, 10, 3, 0.7)
    spots = [(0.38, 0.86), (0.52, 0.78), (0.64, 0.84)]
    o += '<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-dasharray="2 9"/>' % (
        smooth([(x + w * a, y + h * b) for a, b in spots]), WOOD_D)
    for a, b in spots:
        o += blob([circle(x + w * a, y + h * b, 9)], GOLD, GOLD_D, 3, d=2)
    o += '</g>' + '<g fill="none" stroke="%s" stroke-width="4">%s</g>' % (OUT, frame)
    return o


def elixir_world_mini(x, y, w, h):
    cid = uid()
    frame = rect(x, y, w, h, 28)
    o = '<clipPath id="%s">%s</clipPath><g clip-path="url(#%s)">' % (cid, frame, cid)
    o += flat(rect(x, y, w, h), '#caa0e8')
    o += flat(rect(x, y + h * 0.6, w, h), ELX_D)
    return o + '</g>'


# ------------------------------------------------------------------------------ world buttons

def world_button(kind):
    W, H = 420, 250
    x, y, w, h = 14, 14, W - 28, H - 28
    cid = uid()
    inner = rect(x + 14, y + 14, w - 28, h - 28, 22)
    o = blob([rect(x, y, w, h, 36)], WOOD, WOOD_D, 4, d=9)
    o += shine(x + 40, y + 12, 22, 5, -6)
    pic_ = '<clipPath id="%s">%s</clipPath><g clip-path="url(#%s)">' % (cid, inner, cid)
    ix, iy, iw, ih = x + 14, y + 14, w - 28, h - 28
    if kind == 'elixir':
        pic_ += flat(rect(ix, iy, iw, ih), '#d7b3f0')
        for (sx, sy, r) in ((ix + 40, iy + 40, 9), (ix + 120, iy + 26, 6), (ix + 300, iy + 36, 8), (ix + 250, iy + 80, 5),
                            (ix + 70, iy + 110, 5)):
            pic_ += blob([poly(star_pts(sx, sy, r, r * 0.45))], WHITE, ELX_L, 3, d=1.5)
        pic_ += mountain(ix + 80, iy + ih, 260, 80, base=ELX, shade=ELX_D)
        pic_ += mountain(ix + 300, iy + ih, 240, 100, base='#c58ae3', shade=ELX)
        # the wizard's tower
        tx = ix + 290
        pic_ += blob([rect(tx - 26, iy + 70, 52, ih - 60, 6)], PAPER, PAPER_D, 4, d=6,
                     extra=flat(rect(tx - 8, iy + 100, 16, 24, 8), ELX_D))
        pic_ += blob([path('M%s %s L%s %s L%s %s Z' % (tx - 38, iy + 74, tx, iy + 14, tx + 38, iy + 74))], ELX, ELX_D, 4, d=6)
        pic_ += blob([poly(star_pts(tx, iy + 50, 8, 3.6))], GOLD, GOLD_D, 3, d=1.5)
        pic_ += flask_at(ix + 130, iy + ih * 0.52, 150, 4)
        pic_ += blob([poly(star_pts(ix + 196, iy + 50, 14, 6))], GOLD, GOLD_D, 3, d=3)
        pic_ += blob([poly(star_pts(ix + 64, iy + 150, 10, 4.5))], GOLD, GOLD_D, 3, d=2)
    else:
        pic_ += flat(rect(ix, iy, iw, ih), SKY) + flat(rect(ix, iy + ih * 0.55, iw, ih), WATER)
        pic_ += thin('M%s %s H%s' % (ix, iy + ih * 0.55, ix + iw), 3)
        pic_ += cloud(ix + 260, iy + 40, 0.55, 3) + cloud(ix + 60, iy + 30, 0.4, 3)
        pic_ += volcano(ix + 100, iy + ih * 0.62, 130, 70, 4)
        pic_ += island(ix + 180, iy + ih * 0.8, 320, 110, 4)
        pic_ += palm(ix + 250, iy + ih * 0.84, 110, 20, 4, 0.9)
        spots = [(ix + 60, iy + ih * 0.9), (ix + 140, iy + ih * 0.78), (ix + 210, iy + ih * 0.9)]
        pic_ += '<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-dasharray="2 11"/>' % (smooth(spots), WOOD_D)
        for sx, sy in spots:
            pic_ += blob([circle(sx, sy, 11)], GOLD, GOLD_D, 3, d=2)
        pic_ += waves([(ix + 300, iy + ih * 0.68, 34), (ix + 20, iy + ih * 0.64, 26)], 3)
    pic_ += '</g>'
    o += pic_ + '<g fill="none" stroke="%s" stroke-width="4">%s</g>' % (OUT, inner)
    # a round badge on the outer lower corner: an elixir (left button) or a light bulb (right button)
    if kind == 'elixir':
        o += round_button(x + 40, y + h - 34, 34, ELX, ELX_D, 4, flask_at(x + 40, y + h - 34, 44, 3))
    else:
        bx, by = x + w - 40, y + h - 34
        sym = blob([circle(bx, by - 5, 12), rect(bx - 6, by + 2, 12, 8, 2)], GOLD, GOLD_D, 3, d=2)
        sym += blob([rect(bx - 7, by + 8, 14, 8, 3)], GREY, GREY_D, 3, d=1.5)
        o += round_button(bx, by, 34, INFO, INFO_D, 4, sym)
    return W, H, o


# ----------------------------------------------------------------------------- Elixir map

def plank(x, y, w, h, sw=4, r=14, nails=True, grain=True):
    ex = ''
    if grain:
        for k in (0.34, 0.68):
            yy = y + h * k
            ex += thin('M%s %s Q%s %s %s %s T%s %s' % (f(x + w * 0.06), f(yy), f(x + w * 0.25), f(yy - 4), f(x + w * 0.45), f(yy),
                                                       f(x + w * 0.9), f(yy)), sw * 0.7, WOOD_D)
    o = blob([rect(x, y, w, h, r)], WOOD, WOOD_D, sw, d=max(4, h * 0.06), extra=ex)
    o += shine(x + r + 14, y + 10, 16, 4, -6)
    if nails:
        for nx in (x + 16, x + w - 16):
            o += blob([circle(nx, y + h / 2, 5)], GREY, GREY_D, 3, d=1.5)
    return o


def elixir_map_pieces(pic):
    pic('levelsv2/madero_superior', 940, 104, plank(6, 8, 928, 88, r=20))
    # title: the three quiz elixirs side by side with sparkles
    s = 70 / FLASK_H
    o = ''
    for i, emb in enumerate((brain, strawberry, bolt)):
        cx = 70 + i * 80
        o += group(flask(4 / s, emblem=emb(4 / s * 0.8), bubbles=False), cx - FLASK_W * s / 2, 42 - FLASK_H * s / 2 + (6 if i != 1 else 0), s)
    for sx, sy, r in ((20, 24, 9), (292, 22, 10), (26, 66, 6), (286, 66, 7)):
        o += blob([poly(star_pts(sx, sy, r, r * 0.45))], GOLD, GOLD_D, 3, d=2)
    pic('levelsv2/elixir_mode', 310, 84, o)
    # left panel: wooden frame, paper face (texts, explorer and elixir go on it)
    W, H = 250, 440
    o = blob([rect(6, 6, W - 12, H - 12, 30)], WOOD, WOOD_D, 4, d=8)
    o += blob([rect(22, 22, W - 44, H - 44, 20)], PAPER, PAPER_D, 4, d=-6)
    o += shine(46, 14, 16, 4, -6)
    pic('levelsv2/panel_izquierdo', W, H, o)
    o = ''
    for a, L, dx in ((-150, 80, 0), (-110, 92, 6), (-70, 76, 10), (-30, 60, 6)):
        o += leaf(70 + dx, 110, L, a)
    o += leaf(60, 112, 54, 200, GRASS_D, '#3c7a28')
    pic('levelsv2/hojas_izquierda', 170, 120, o)
    # the plank cell of one quiz level: number goes in the round tag at the bottom
    W, H = 220, 150
    o = blob([rect(5, 5, W - 10, H - 10, 22)], WOOD, WOOD_D, 4, d=7,
             extra=thin('M20 34 Q60 28 100 34 T200 32', 3, WOOD_D) + thin('M24 92 Q70 98 110 92 T196 94', 3, WOOD_D))
    o += blob([rect(16, 14, W - 32, 92, 18)], WOOD_D, '#8a5326', 3, d=-4)
    # the number plate in dark wood: the cell's white number reads on it at better than 4.5:1
    o += blob([rect(W / 2 - 34, 102, 68, 38, 18)], '#8a5326', '#6e4420', 3, d=3)
    o += shine(28, 14, 12, 3.5, -6)
    for nx, ny in ((16, 124), (W - 16, 124)):
        o += blob([circle(nx, ny, 5)], GREY, GREY_D, 3, d=1.5)
    pic('levelsv2/item_madera', W, H, o)


# -------------------------------------------------------------------------- level unlocked

def unlocked_pieces(pic):
    W, H = 240, 200
    o = blob([rounded_poly(star_pts(120, 100, 96, 62, 12, -75), 6)], GOLD, GOLD_D, 4, d=8)
    o += blob([rounded_poly(star_pts(120, 100, 64, 42, 10, -70), 5)], WHITE, '#fff0b8', 4, d=5)
    o += blob([poly(star_pts(120, 102, 34, 15))], GOLD, GOLD_D, 4, d=4)
    o += shine(104, 84, 6, 4)
    for (x, y, r, c) in ((20, 30, 10, BAD), (222, 40, 9, INFO), (26, 174, 8, GOOD), (214, 168, 10, ELX)):
        o += blob([poly(star_pts(x, y, r, r * 0.45))], c, None, 3, d=0)
    for (x, y, a, c) in ((58, 18, 30, INFO), (190, 182, -20, BAD), (12, 100, 70, GOOD), (228, 104, -60, GOLD)):
        o += group(blob([rect(-7, -3, 14, 6, 2)], c, None, 2.5, d=0), x, y, 1, a)
    pic('levelunlocked/yeah', W, H, o)

    W, H = 320, 400
    rays = ''.join(poly([(160 + 140 * math.cos(math.radians(a - 5)), 150 + 140 * math.sin(math.radians(a - 5))),
                         (160 + 145 * math.cos(math.radians(a)), 150 + 145 * math.sin(math.radians(a))),
                         (160 + 140 * math.cos(math.radians(a + 5)), 150 + 140 * math.sin(math.radians(a + 5))),
                         (160 + 116 * math.cos(math.radians(a)), 150 + 116 * math.sin(math.radians(a)))])
                   for a in range(-180, 1, 30))
    o = blob([rays], GOLD, GOLD_D, 4, d=3)
    glass = path('M160 30 A110 110 0 0 1 232 222 Q210 246 208 280 H112 Q110 246 88 222 A110 110 0 0 1 160 30 Z')
    o += blob([glass], '#fff2a8', GOLD, 4, d=14)
    o += '<path d="M130 278 Q124 220 138 196 Q150 180 160 200 Q170 180 182 196 Q196 220 190 278" fill="none" stroke="%s" stroke-width="5" opacity="0.8"/>' % GOLD_D
    o += shine(106, 100, 22, 40, 30) + shine(132, 62, 8, 6, 30)
    o += blob([rect(108, 276, 104, 30, 10), rect(112, 302, 96, 30, 10), rect(118, 328, 84, 30, 10)], GREY, GREY_D, 4, d=4)
    o += blob([path('M136 356 H184 Q180 388 160 390 Q140 388 136 356 Z')], OUT, None, 1, d=0)
    pic('levelunlocked/bombilla', W, H, o)

    pic('levelunlocked/play', 130, 130, round_button(65, 65, 58, GOOD, GOOD_D, 4, play_symbol(70, 65, 62, 4)))


def build(pic):
    character_pic(pic, 'levelunlocked/explorer_xxl_without_bulb', 240, 300, explorer, 200, 256)
    character_pic(pic, 'levelsv2/explorer_small', 130, 160, explorer, 200, 256, wave=False)
    character_pic(pic, 'tutorial/brujo_xxl', 240, 320, wizard, 200, 284)
    for lang in LOGO_TEXT:
        pic('inicio/logo' + lang, *logo(lang))
        pic('inicio/simplelogo' + lang, *simplelogo(lang))
    pic('inicio/background', *title_background())
    pic('tutorial/fondo', *tutorial_background())
    pic('levelsv2/background', *map_background())
    W, H, o = bubble(True)
    pic('tutorial/comic', W, H, o)
    W, H, o = bubble(False)
    pic('tutorial/comic_reverse', W, H, o)
    W, H, o = bubble(True)
    pic('tutorial/comic_logic', W, H, o + logic_world_mini(70, 34, 380, 216))
    pic('inicio/izquierda', *world_button('elixir'))
    pic('inicio/derecha', *world_button('logic'))
    elixir_map_pieces(pic)
    unlocked_pieces(pic)
