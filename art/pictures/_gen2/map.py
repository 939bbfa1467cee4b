"""The Logic-mode map: a tall island world with a winding path through the 14 level spots."""
import math
import random
from kit import *  # noqa
import scenes as S

W, H = 960, 2400
# level spots as fractions of the picture (y measured from the bottom)
CELLS = [(0.23, 0.12), (0.6, 0.18), (0.92, 0.25), (0.74, 0.32), (0.5, 0.38), (0.25, 0.42), (0.1, 0.51),
         (0.35, 0.57), (0.74, 0.57), (0.9, 0.66), (0.84, 0.785), (0.4, 0.8), (0.23, 0.9), (0.64, 0.87)]
SPOTS = [(x * W, H * (1 - y)) for x, y in CELLS]


def catmull(pts, steps=24):
    out = []
    n = len(pts)
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        for k in range(steps):
            t = k / steps
            u = 1 - t
            out.append((u ** 3 * p1[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * p2[0],
                        u ** 3 * p1[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * p2[1]))
    out.append(pts[-1])
    return out


def dist_to(pts, p):
    return min(math.hypot(p[0] - q[0], p[1] - q[1]) for q in pts)


def seg_intersections(a, b):
    hits = []
    for i in range(len(a) - 1):
        for j in range(len(b) - 1):
            p, p2, q, q2 = a[i], a[i + 1], b[j], b[j + 1]
            r = (p2[0] - p[0], p2[1] - p[1])
            s = (q2[0] - q[0], q2[1] - q[1])
            den = r[0] * s[1] - r[1] * s[0]
            if abs(den) < 1e-9:
                continue
            t = ((q[0] - p[0]) * s[1] - (q[1] - p[1]) * s[0]) / den
            u = ((q[0] - p[0]) * r[1] - (q[1] - p[1]) * r[0]) / den
            if 0 <= t <= 1 and 0 <= u <= 1:
                hits.append((p[0] + t * r[0], p[1] + t * r[1], math.degrees(math.atan2(r[1], r[0]))))
    return hits


def build(pic):
    rnd = random.Random(14)
    defs = S.sky_grad('msky', '#5fbfe8', '#cdeefa', 0, 1)
    # reusable scenery pieces (drawn once, placed many times)
    defs += '<g id="treeA">%s</g>' % S.tree(0, 0, 44)
    defs += '<g id="treeB">%s</g>' % S.tree(0, 0, 34, base='#5fb243', shade=GRASS_D)
    defs += '<g id="treeC">%s</g>' % S.tree(0, 0, 54, base=GRASS_D, shade='#3c7a28')
    defs += '<g id="palmA">%s</g>' % S.palm(0, 0, 120, 18, 4, 0.9)
    defs += '<g id="palmB">%s</g>' % S.palm(0, 0, 110, -20, 4, 0.85)
    defs += '<g id="bush">%s</g>' % S.bush(0, 0, 30)
    defs += '<g id="rock">%s</g>' % S.rock(0, 0, 18)
    defs += '<g id="flower">%s</g>' % (blob([circle(-5, 0, 5), circle(5, 0, 5), circle(0, -5, 5), circle(0, 5, 5)], WHITE, GREY, 2.5, d=1.5)
                                       + flat(circle(0, 0, 3.5), GOLD))

    def use(id_, x, y, s=1.0, flip=False):
        t = 'translate(%s %s)' % (f(x), f(y))
        if s != 1 or flip:
            t += ' scale(%s %s)' % (f(-s if flip else s), f(s))
        return '<use href="#%s" transform="%s"/>' % (id_, t)

    o = '<rect width="%d" height="%d" fill="%s"/>' % (W, H, WATER)
    # the island: grass from the mountains down to the beach, bays on both sides
    coast = [(-30, 160), (990, 160), (990, 1120), (930, 1170), (900, 1290), (935, 1420), (990, 1470),
             (990, 2150), (860, 2220), (640, 2250), (420, 2270), (200, 2250), (40, 2200), (-30, 2150),
             (-30, 1900), (40, 1840), (70, 1720), (40, 1600), (-30, 1560)]
    sand = [(x + (0 if x < 0 or x > 960 else (14 if x > 480 else -14)), y + (30 if y > 2000 else 0)) for x, y in coast]
    o += S.waves([(rnd.uniform(40, 900), rnd.uniform(2290, 2380), rnd.uniform(40, 70)) for _ in range(12)] +
               [(rnd.uniform(900, 940), rnd.uniform(1200, 1440), 30) for _ in range(2)] +
               [(rnd.uniform(10, 40), rnd.uniform(1600, 1840), 30) for _ in range(3)], 3)
    o += blob([path(smooth(sand, closed=True))], SAND, SAND_D, 4, d=8)
    o += blob([path(smooth(coast, closed=True))], GRASS, GRASS_D, 4, d=10)
    # sky and mountains in the top strip
    o += '<rect width="%d" height="150" fill="url(#msky)"/>' % W
    o += S.cloud(160, 50, 0.7) + S.cloud(780, 40, 0.8)
    for x, w_, h_ in ((90, 320, 130), (330, 300, 110), (620, 360, 150), (880, 320, 120)):
        o += S.mountain(x, 210, w_, h_, base='#9ccf7f', shade=GRASS)
    o += blob([path('M-10 230 Q240 170 480 210 Q720 170 970 220 V260 H-10 Z')], GRASS, GRASS_D, 4, d=0)
    # the river, from the mountains to the eastern bay
    river_pts = [(500, 170), (505, 330), (470, 480), (505, 640), (560, 800), (530, 960), (560, 1080),
                 (690, 1180), (830, 1250), (1000, 1300)]
    river_d = smooth(river_pts)
    o += '<path d="%s" fill="none" stroke="%s" stroke-width="58"/>' % (river_d, OUT)
    o += '<path d="%s" fill="none" stroke="%s" stroke-width="50"/>' % (river_d, WATER)
    o += '<path d="%s" fill="none" stroke="%s" stroke-width="14" opacity="0.5" stroke-dasharray="30 60"/>' % (river_d, WHITE)
    # a lake with the source at the foot of the mountains
    o += blob([ellipse(500, 200, 70, 34)], WATER, DEEP, 4, d=5)
    # the trail
    start = (120, 2270)
    trail = [start, (170, 2190)] + SPOTS
    trail_d = smooth(trail)
    trail_pts = catmull(trail)
    river_s = catmull(river_pts)
    o += '<path d="%s" fill="none" stroke="%s" stroke-width="50"/>' % (trail_d, OUT)
    o += '<path d="%s" fill="none" stroke="%s" stroke-width="42"/>' % (trail_d, SAND)
    o += '<path d="%s" fill="none" stroke="%s" stroke-width="9" stroke-dasharray="1 24" opacity="0.9"/>' % (trail_d, WOOD)
    # bridges where the trail crosses the river
    for x, y, a in seg_intersections(trail_pts, river_s):
        b = blob([rect(-46, -30, 92, 60, 8)], WOOD, WOOD_D, 4, d=5,
                 extra=''.join(thin('M%d -30 V30' % k, 3, WOOD_D) for k in range(-30, 40, 15)))
        b += line_stroke('M-50 -34 H50', 7, WOOD_L, 3) + line_stroke('M-50 34 H50', 7, WOOD_L, 3)
        o += group(b, x, y, 1, a)
    # a jetty and a boat where the trail starts
    o += blob([rect(96, 2250, 48, 110, 6)], WOOD, WOOD_D, 4, d=5,
              extra=''.join(thin('M96 %d H144' % y, 3, WOOD_D) for y in range(2270, 2360, 18)))
    o += blob([path('M170 2330 H270 Q262 2370 226 2372 H214 Q178 2370 170 2330 Z')], BAD, BAD_D, 4, d=6)
    o += line_stroke('M220 2330 V2270', 6, WOOD, 3)
    o += blob([path('M224 2272 L262 2314 H224 Z')], WHITE, GREY, 3, d=3)
    # the volcano on the eastern shore and a hut village on the west
    deco_keep = [(820, 2120, 120), (110, 1280, 60)]
    o += S.volcano(430, 2140, 230, 120)
    # level spots: a sandy clearing with a ring of stones
    for x, y in SPOTS:
        rx = min(86, x - 8, W - 8 - x)
        o += blob([ellipse(x, y + 18, rx, 52)], SAND, SAND_D, 4, d=6)
        o += flat(ellipse(x, y + 14, rx * 0.7, 32), '#f8e6bb')
    # scenery scattered where there is room
    placed = []
    keep_clear = [(430, 2080, 140)]
    for y in range(250, 2230, 56):
        for x in range(20, 960, 64):
            px, py = x + rnd.uniform(-20, 20), y + rnd.uniform(-18, 18)
            if dist_to(trail_pts, (px, py)) < 70 or dist_to(river_s, (px, py)) < 62:
                continue
            if any(((px - a) / 130) ** 2 + ((py - 45 - b) / 150) ** 2 < 1 for a, b in SPOTS):
                continue
            if any(math.hypot(px - a, py - b) < r for a, b, r in keep_clear):
                continue
            if not inside(coast, px, py + 20) or not inside(coast, px, py - 60):
                continue
            if any(math.hypot(px - a, py - b) < 56 for a, b, _ in placed):
                continue
            k = rnd.random()
            kind = 'treeA' if k < 0.35 else 'treeB' if k < 0.55 else 'treeC' if k < 0.72 else 'bush' if k < 0.84 else \
                'palmA' if k < 0.92 else 'rock'
            if py > 2050 and kind.startswith('tree'):
                kind = 'palmA' if rnd.random() < 0.5 else 'palmB'
            placed.append((px, py, kind))
    placed.sort(key=lambda t: t[1])
    for px, py, kind in placed:
        o += use(kind, px, py, 1.0, rnd.random() < 0.5 and not kind.startswith('palm'))
    for _ in range(40):
        px, py = rnd.uniform(30, 930), rnd.uniform(260, 2200)
        if dist_to(trail_pts, (px, py)) > 34 and dist_to(SPOTS, (px, py)) > 100 and dist_to(river_s, (px, py)) > 40 \
                and inside(coast, px, py):
            o += use('flower', px, py)
    pic('level_selector', W, H, o, defs)


def inside(poly_pts, x, y):
    c = False
    n = len(poly_pts)
    for i in range(n):
        x1, y1 = poly_pts[i]
        x2, y2 = poly_pts[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            c = not c
    return c
