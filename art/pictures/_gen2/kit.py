"""Drawing kit for the Quandrix pictures made by make_pictures.py.

Every helper returns SVG text. The house rules (art/STYLE.md) live here: dark-brown outlines with
round joins, one lower-right shade per shape, a white shine at 0.6 opacity on round things.
"""
import math
import os

OUT = '#3a2a1a'
WOOD, WOOD_D, WOOD_L = '#c98a4b', '#a0622d', '#e8b77a'
PAPER, PAPER_D = '#fbf1dc', '#ead8b4'
BOARD, BOARD_D = '#2f4a3a', '#243a2d'
SKY, WATER, DEEP = '#87ceeb', '#4aa3df', '#2e7fc0'
GRASS, GRASS_D = '#6cc04a', '#4e9a34'
ELX, ELX_D, ELX_L = '#b06ad9', '#7d3fb0', '#e5c4f7'
GOLD, GOLD_D = '#ffd23f', '#e0a800'
GOOD, BAD, INFO = '#5cb85c', '#e0533d', '#3fa7d6'
GREY, GREY_D = '#cfcfcf', '#9a9a9a'
WHITE = '#ffffff'
# shades picked from the palette colours for the shading rule
GOOD_D, BAD_D, INFO_D = '#3f9440', '#b8402d', '#2b86b3'
SKIN, SKIN_D = WOOD_L, WOOD
SAND, SAND_D = '#f3d9a0', WOOD_L

_ids = [0]


def uid(prefix='c'):
    _ids[0] += 1
    return '%s%d' % (prefix, _ids[0])


def f(v):
    """Compact number."""
    s = ('%.1f' % v).rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


def svg(w, h, body, defs=''):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s<g stroke-linejoin="round" stroke-linecap="round">\n%s\n</g>\n</svg>\n'
            % (w, h, w, h, ('<defs>%s</defs>\n' % defs) if defs else '', body))


def write(root, rel, text):
    path = os.path.join(root, rel + '.svg')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as fh:
        fh.write(text)


# ---------------------------------------------------------------------------------------------
# shapes (strings without fill / stroke, so groups can colour them)

def rect(x, y, w, h, r=0):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>' % (f(x), f(y), f(w), f(h), f(r))


def circle(cx, cy, r):
    return '<circle cx="%s" cy="%s" r="%s"/>' % (f(cx), f(cy), f(r))


def ellipse(cx, cy, rx, ry, rot=0):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ''
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (f(cx), f(cy), f(rx), f(ry), t)


def path(d):
    return '<path d="%s"/>' % d


def poly(pts, closed=True):
    d = 'M' + ' L'.join('%s %s' % (f(x), f(y)) for x, y in pts)
    return path(d + (' Z' if closed else ''))


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly(pts, r):
    """Closed polygon with rounded corners (quadratic corners)."""
    n = len(pts)
    d = ''
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        def toward(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            L = math.hypot(dx, dy) or 1
            k = min(dist, L / 2) / L
            return (a[0] + dx * k, a[1] + dy * k)
        a = toward(p1, p0, r)
        b = toward(p1, p2, r)
        d += ('M' if i == 0 else 'L') + '%s %s Q%s %s %s %s ' % (f(a[0]), f(a[1]), f(p1[0]), f(p1[1]), f(b[0]), f(b[1]))
    return path(d + 'Z')


def smooth(pts, closed=False, tension=1.0):
    """Catmull-Rom through pts as cubic Beziers (path data)."""
    P = list(pts)
    n = len(P)
    d = 'M%s %s' % (f(P[0][0]), f(P[0][1]))
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = P[(i - 1) % n] if (closed or i > 0) else P[i]
        p1 = P[i]
        p2 = P[(i + 1) % n]
        p3 = P[(i + 2) % n] if (closed or i + 2 < n) else P[(i + 1) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d += ' C%s %s %s %s %s %s' % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + (' Z' if closed else '')


# ---------------------------------------------------------------------------------------------
# painting

def blob(shapes, base, shade, sw, d=None, extra='', outline=True):
    """A filled union of shapes: dark outline around the union, a lower-right shade band of width
    d (a crescent on round shapes), then `extra` (details drawn inside, clipped to the union)."""
    if isinstance(shapes, str):
        shapes = [shapes]
    if d is None:
        d = sw * 2.2
    s = ''.join(shapes)
    o = ''
    if outline:
        o += '<g fill="%s" stroke="%s" stroke-width="%s">%s</g>' % (OUT, OUT, f(2 * sw), s)
    if shade and d:
        paint = '<g fill="%s">%s</g><g fill="%s" transform="translate(%s %s)">%s</g>' % (
            shade, s, base, f(-d), f(-d), s)
    else:
        paint = '<g fill="%s">%s</g>' % (base, s)
    # one clip per shape: the renderer merges a clip's children into one path, so shapes of
    # opposite winding would cancel out where they overlap
    for one in shapes:
        cid = uid()
        o += '<clipPath id="%s">%s</clipPath><g clip-path="url(#%s)">%s%s</g>' % (cid, one, cid, paint, extra)
    return o


def flat(shapes, fill, opacity=None):
    if isinstance(shapes, str):
        shapes = [shapes]
    op = ' opacity="%s"' % f(opacity) if opacity is not None else ''
    return '<g fill="%s"%s>%s</g>' % (fill, op, ''.join(shapes))


def shine(cx, cy, rx, ry, rot=-30):
    return '<g fill="#ffffff" opacity="0.6">%s</g>' % ellipse(cx, cy, rx, ry, rot)


def line_stroke(d, width, colour, sw, outline=True):
    """A thick stroked line (arm, letter, rope) with its outline."""
    o = ''
    if outline:
        o += '<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (d, OUT, f(width + 2 * sw))
    o += '<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (d, colour, f(width))
    return o


def thin(d, sw, colour=OUT, fill='none'):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (d, fill, colour, f(sw))


def group(body, tx=0, ty=0, s=1, rot=0, extra=''):
    t = []
    if tx or ty:
        t.append('translate(%s %s)' % (f(tx), f(ty)))
    if rot:
        t.append('rotate(%s)' % f(rot))
    if s != 1:
        t.append('scale(%s)' % ('%.4f' % s).rstrip('0'))
    return '<g%s%s>%s</g>' % (' transform="%s"' % ' '.join(t) if t else '', extra, body)


def shadow(cx, cy, rx, ry):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#000000" opacity="0.15"/>' % (
        f(cx), f(cy), f(rx), f(ry))


# ---------------------------------------------------------------------------------------------
# the elixir flask: drawn in a 100 x 120 box (cork on top, round belly); sw in box units

FLASK_W, FLASK_H = 100, 120


def flask(sw, liquid=ELX, liquid_d=ELX_D, glass=ELX_L, emblem='', bubbles=True, cork=WOOD, cork_d=WOOD_D):
    belly = circle(50, 76, 38)
    neck = rect(37, 18, 26, 34, 4)
    lip = rect(31, 14, 38, 11, 5)
    liquid_path = path('M21.3 52 A38 38 0 1 0 78.7 52 Z')
    inside = (flat(liquid_path, liquid_d) +
              '<g fill="%s" transform="translate(-5 -5)">%s</g>' % (liquid, liquid_path) +
              '<path d="M21.3 52 Q50 58 78.7 52" fill="none" stroke="%s" stroke-width="%s"/>' % (OUT, f(sw * 0.6)))
    if bubbles:
        inside += flat([circle(62, 70, 4), circle(70, 84, 2.6), circle(56, 92, 2)], glass, 0.9)
    o = blob([belly, neck], glass, '#cfa6ea', sw, d=sw * 1.6, extra=inside)
    o += shine(34, 60, 7, 12, 30) + shine(45, 28, 2.5, 6, 0)
    o += blob([lip], PAPER, PAPER_D, sw, d=sw)
    o += blob([rect(40, 2, 20, 16, 5)], cork, cork_d, sw, d=sw * 1.2)
    return o + emblem


def flask_at(cx, cy, height, sw_px, **kw):
    """The flask centred at (cx, cy), `height` px tall, outline sw_px px."""
    s = height / FLASK_H
    return group(flask(sw_px / s, **kw), cx - FLASK_W * s / 2, cy - FLASK_H * s / 2, s)


def brain(sw):
    lobes = [circle(42, 76, 11), circle(58, 76, 11), circle(38, 88, 10), circle(62, 88, 10),
             circle(50, 70, 10), circle(50, 92, 10)]
    o = blob(lobes, '#f7b6cf', '#e08aac', sw, d=sw)
    o += thin('M50 64 V100 M40 80 Q46 84 44 92 M60 80 Q54 84 56 92', sw * 0.8)
    return o + shine(42, 72, 3, 4)


def strawberry(sw):
    berry = path('M50 104 C30 96 30 70 38 66 Q50 62 62 66 C70 70 70 96 50 104 Z')
    seeds = flat([ellipse(x, y, 1.6, 2.4) for x, y in [(44, 74), (56, 74), (50, 82), (42, 86), (58, 86), (50, 94)]], GOLD)
    o = blob([berry], BAD, BAD_D, sw, d=sw * 1.3, extra=seeds)
    o += blob([poly([(38, 66), (44, 58), (50, 64), (56, 58), (62, 66), (50, 70)])], GRASS, GRASS_D, sw * 0.8, d=sw)
    return o + shine(43, 76, 3, 5, 20)


def bolt(sw):
    b = poly([(56, 58), (38, 84), (50, 84), (44, 106), (64, 76), (52, 76), (58, 58)])
    return blob([b], GOLD, GOLD_D, sw * 0.9, d=sw)


def padlock(sw, cx=50, cy=82, s=1.0):
    body = rect(cx - 17 * s, cy - 8 * s, 34 * s, 26 * s, 5 * s)
    o = '<path d="M%s %s V%s A%s %s 0 0 1 %s %s V%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
        f(cx - 10 * s), f(cy - 6 * s), f(cy - 14 * s), f(10 * s), f(10 * s), f(cx + 10 * s), f(cy - 14 * s),
        f(cy - 6 * s), OUT, f(9 * s + 2 * sw))
    o += '<path d="M%s %s V%s A%s %s 0 0 1 %s %s V%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
        f(cx - 10 * s), f(cy - 6 * s), f(cy - 14 * s), f(10 * s), f(10 * s), f(cx + 10 * s), f(cy - 14 * s),
        f(cy - 6 * s), GREY, f(7 * s))
    o += blob([body], GOLD, GOLD_D, sw, d=sw * 1.2)
    o += blob([circle(cx, cy + 3 * s, 3.6 * s)], OUT, None, 0.01, outline=False)
    o += flat(rect(cx - 1.6 * s, cy + 4 * s, 3.2 * s, 8 * s, 1.5 * s), OUT)
    return o


# ---------------------------------------------------------------------------------------------
# buttons

def round_button(cx, cy, r, colour, shade, sw, symbol=''):
    o = blob([circle(cx, cy, r)], colour, shade, sw, d=r * 0.16)
    o += shine(cx - r * 0.45, cy - r * 0.5, r * 0.22, r * 0.13, -35)
    return o + symbol


def pill_button(x, y, w, h, colour, shade, sw):
    r = h / 2 - 2
    o = blob([rect(x, y, w, h, r)], colour, shade, sw, d=h * 0.12)
    o += shine(x + r * 0.9, y + h * 0.3, r * 0.45, h * 0.1, -12)
    return o


def tick_symbol(cx, cy, size, sw, colour=WHITE):
    s = size / 2
    d = 'M%s %s L%s %s L%s %s' % (f(cx - s), f(cy + s * 0.05), f(cx - s * 0.3), f(cy + s * 0.7), f(cx + s), f(cy - s * 0.7))
    return line_stroke(d, size * 0.22, colour, sw)


def play_symbol(cx, cy, size, sw, colour=WHITE):
    s = size / 2
    return blob([rounded_poly([(cx - s * 0.7, cy - s), (cx + s, cy), (cx - s * 0.7, cy + s)], size * 0.12)],
                colour, None, sw, d=0)


# ---------------------------------------------------------------------------------------------
# stroke lettering (logos and numbers): centre lines in a 100-unit cap height, drawn thick

LETTERS = {
    'Q': (84, 'M2 50 A38 48 0 1 1 78 50 A38 48 0 1 1 2 50 M50 70 L84 102'),
    'U': (74, 'M0 0 V60 A37 40 0 0 0 74 60 V0'),
    'A': (80, 'M0 100 L40 0 L80 100 M18 64 H62'),
    'N': (70, 'M0 100 V0 L70 100 V0'),
    'D': (72, 'M0 0 H24 A48 50 0 0 1 24 100 H0 Z'),
    'R': (70, 'M0 100 V0 H36 A25 26 0 0 1 36 52 H0 M34 52 L70 100'),
    'I': (0, 'M0 0 V100'),
    'X': (72, 'M0 0 L72 100 M72 0 L0 100'),
    # Cyrillic capitals for the Russian logo
    'А': (80, 'M0 100 L40 0 L80 100 M18 64 H62'),
    'К': (64, 'M0 0 V100 M62 0 L6 54 M24 38 L66 100'),
    'В': (66, 'M0 50 V0 H32 A22 25 0 0 1 32 50 H0 V100 H36 A25 25 0 0 0 36 50'),
    'Н': (64, 'M0 0 V100 M64 0 V100 M0 50 H64'),
    'Д': (80, 'M14 84 L20 0 H64 V84 M0 112 V84 H80 V112'),
    'Р': (64, 'M0 100 V0 H36 A25 26 0 0 1 36 52 H0'),
    'И': (64, 'M0 0 V100 L64 0 V100'),
    'С': (70, 'M72 14 A40 48 0 1 0 72 86'),
    # Hangul syllables for the Korean logo, each in a 100-wide square
    '퀀': (96, 'M4 2 H42 V38 M6 20 H40 M0 48 H58 M29 48 V66 M86 0 V66 M62 30 H86 M10 74 V100 H96'),
    '드': (86, 'M76 2 H10 V46 H78 M0 80 H86'),
    '릭': (90, 'M4 2 H46 V22 H4 V42 H48 M76 0 V64 M10 76 H66 V104'),
    '스': (86, 'M43 0 L6 48 M43 0 L80 48 M0 80 H86'),
}


def word_width(text, gap):
    return sum(LETTERS[c][0] for c in text) + gap * (len(text) - 1)


def word(text, x, y, height, colour, shade, sw, weight=24, gap=34):
    """Letters drawn as thick paths: outline, lower-right shade, colour, shine dots.
    (x, y) = top-left of the word; returns (svg, width in px)."""
    s = height / 100.0
    lw = weight
    ds = []
    cx = 0
    for c in text:
        w, d = LETTERS[c]
        ds.append((cx, d))
        cx += w + gap
    total = (cx - gap) * s

    def pass_(colour_, width, dx=0, dy=0):
        g = ''.join('<path transform="translate(%s 0)" d="%s"/>' % (f(px), d) for px, d in ds)
        return '<g transform="translate(%s %s) scale(%s)" fill="none" stroke="%s" stroke-width="%s">%s</g>' % (
            f(x + dx), f(y + dy), '%.4f' % s, colour_, f(width), g)

    o = pass_(OUT, lw + 2 * sw / s)
    o += pass_(shade, lw)
    o += pass_(colour, lw * 0.62, -lw * 0.13 * s, -lw * 0.13 * s)
    return o, total
