#!/usr/bin/env python3
"""Generates the frog puzzles' pictures (SVG) into art/pictures/frogs/."""
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "frogs")
OL = "#3a2a1a"

def frog(base, shade, belly, spots, stripes=None):
    s = []
    s.append('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="100" viewBox="0 0 120 100">')
    s.append('<!-- A frog of the frog puzzles, seen from the side and facing left (green frogs are mirrored to face '
             'right). Its feet are 92 % of the way down, 42 px below the centre the game places on a stone. -->')
    s.append('<defs><clipPath id="body"><ellipse cx="64" cy="62" rx="42" ry="27"/><ellipse cx="38" cy="51" rx="28" ry="22"/></clipPath>'
             '<clipPath id="thigh"><ellipse cx="86" cy="69" rx="21" ry="17"/></clipPath></defs>')
    s.append('<g stroke-linejoin="round" stroke-linecap="round">')
    # shadow under the frog
    s.append('<ellipse cx="62" cy="93" rx="46" ry="5" fill="#000000" opacity="0.15"/>')
    # hind foot (behind everything)
    s.append(f'<path d="M78 90 Q94 82 112 88 Q114 93 106 94 L82 94 Q76 93 78 90 Z" fill="{shade}" stroke="{OL}" stroke-width="4"/>')
    # body + head: outline behind, one union shape
    s.append(f'<g fill="{OL}" stroke="{OL}" stroke-width="8"><ellipse cx="64" cy="62" rx="42" ry="27"/><ellipse cx="38" cy="51" rx="28" ry="22"/>'
             f'<circle cx="27" cy="32" r="12"/><circle cx="50" cy="30" r="12"/></g>')
    s.append(f'<g clip-path="url(#body)"><rect x="0" y="0" width="120" height="100" fill="{shade}"/>'
             f'<ellipse cx="59" cy="57" rx="42" ry="27" fill="{base}"/><ellipse cx="34" cy="47" rx="28" ry="22" fill="{base}"/>'
             f'<ellipse cx="42" cy="74" rx="24" ry="11" fill="{belly}"/></g>')
    # spots on the back
    for (x, y, rx, ry) in spots:
        s.append(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{shade}"/>')
    # light stripes across the back: a pattern that tells the kinds apart without their colour
    if stripes:
        s.append('<g clip-path="url(#body)">')
        for x in (46, 62, 78, 94):
            s.append(f'<rect x="{x - 4.5}" y="28" width="9" height="34" rx="4.5" fill="{stripes}" '
                     f'stroke="{OL}" stroke-width="2" transform="rotate(14 {x} 45)"/>')
        s.append('</g>')
    # thigh in front of the body
    s.append(f'<ellipse cx="86" cy="69" rx="21" ry="17" fill="{shade}" stroke="{OL}" stroke-width="4"/>')
    s.append(f'<g clip-path="url(#thigh)"><ellipse cx="82" cy="65" rx="21" ry="17" fill="{base}"/></g>')
    s.append(f'<ellipse cx="86" cy="69" rx="21" ry="17" fill="none" stroke="{OL}" stroke-width="4"/>')
    # front leg and foot
    s.append(f'<path d="M34 66 Q42 78 38 88" fill="none" stroke="{OL}" stroke-width="13"/>')
    s.append(f'<path d="M34 66 Q42 78 38 88" fill="none" stroke="{base}" stroke-width="6"/>')
    s.append(f'<path d="M22 94 Q24 86 36 86 Q48 86 50 94 Z" fill="{base}" stroke="{OL}" stroke-width="4"/>')
    # eyes: bumps, whites, pupils looking ahead (left)
    for (cx, cy) in ((27, 32), (50, 30)):
        s.append(f'<circle cx="{cx}" cy="{cy}" r="12" fill="{base}"/>')
        s.append(f'<circle cx="{cx}" cy="{cy - 1}" r="8" fill="#ffffff" stroke="{OL}" stroke-width="3"/>')
        s.append(f'<circle cx="{cx - 3}" cy="{cy}" r="4" fill="{OL}"/>')
        s.append(f'<circle cx="{cx - 4.5}" cy="{cy - 1.5}" r="1.4" fill="#ffffff"/>')
    # mouth, nostril, cheek shine
    s.append(f'<path d="M13 55 Q26 65 44 58" fill="none" stroke="{OL}" stroke-width="3"/>')
    s.append(f'<circle cx="15" cy="45" r="1.8" fill="{OL}"/>')
    s.append('<ellipse cx="30" cy="44" rx="7" ry="3.5" fill="#ffffff" opacity="0.6" transform="rotate(-15 30 44)"/>')
    s.append('</g></svg>')
    return "\n".join(s) + "\n"

def stone(x, cy, rx, ry, depth=20):
    """A flat-topped stepping stone whose top face is centred on (x, cy)."""
    s = []
    s.append(f'<ellipse cx="{x}" cy="{cy + depth + 6}" rx="{rx + 20}" ry="{ry * 0.6 + 4:.1f}" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.5"/>')
    s.append(f'<ellipse cx="{x}" cy="{cy + depth}" rx="{rx + 2}" ry="{ry + 2}" fill="#8f877a" stroke="{OL}" stroke-width="4"/>')
    s.append(f'<rect x="{x - rx - 2}" y="{cy}" width="{2 * rx + 4}" height="{depth}" fill="#8f877a"/>')
    s.append(f'<path d="M{x - rx - 2} {cy} V{cy + depth}" stroke="{OL}" stroke-width="4"/>')
    s.append(f'<path d="M{x + rx + 2} {cy} V{cy + depth}" stroke="{OL}" stroke-width="4"/>')
    s.append(f'<ellipse cx="{x}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#b9b2a6" stroke="{OL}" stroke-width="4"/>')
    s.append(f'<ellipse cx="{x - rx * 0.45:.1f}" cy="{cy - ry * 0.35:.1f}" rx="{rx * 0.22:.1f}" ry="{ry * 0.22:.1f}" fill="#ffffff" opacity="0.6"/>')
    # a tuft of moss on the stone's front, below the face the frogs stand on
    s.append(f'<path d="M{x + rx * 0.25:.1f} {cy + ry + depth * 0.3:.1f} q8 -10 16 0 q8 -12 16 0 q6 -8 12 2" fill="#6cc04a" stroke="{OL}" stroke-width="3"/>')
    return s

def lily(x, y, r, rot=0, flower=False):
    """A lily pad seen at a slant: an ellipse with a wedge cut out, turned by rot degrees."""
    import math
    ry = r * 0.55
    a = math.radians(22)
    x1, y1 = r * math.cos(a), ry * math.sin(a)
    s = [f'<g transform="translate({x} {y})"><g transform="scale(1 0.55) rotate({rot}) scale(1 {1 / 0.55:.4f})">',
         f'<path d="M0 0 L{x1:.1f} {y1:.1f} A{r} {ry:.1f} 0 1 1 {x1:.1f} {-y1:.1f} Z" fill="#6cc04a" stroke="{OL}" stroke-width="4"/>',
         f'<path d="M{-r * 0.55:.1f} {ry * 0.35:.1f} Q{-r * 0.1:.1f} {ry * 0.75:.1f} {r * 0.45:.1f} {ry * 0.5:.1f}" fill="none" stroke="#4e9a34" stroke-width="4"/>',
         '</g>']
    if flower:
        s.append(f'<g transform="translate({-r * 0.3:.1f} {-ry * 0.2:.1f})">'
                 f'<circle cx="-7" cy="0" r="7" fill="#ffffff" stroke="{OL}" stroke-width="3"/><circle cx="7" cy="0" r="7" fill="#ffffff" stroke="{OL}" stroke-width="3"/>'
                 f'<circle cx="0" cy="-7" r="7" fill="#ffffff" stroke="{OL}" stroke-width="3"/><circle cx="0" cy="5" r="7" fill="#ffffff" stroke="{OL}" stroke-width="3"/>'
                 f'<circle cx="0" cy="-1" r="5" fill="#ffd23f" stroke="{OL}" stroke-width="3"/></g>')
    s.append('</g>')
    return s

def reeds(x, y, n=3, h=90):
    s = []
    for i in range(n):
        xx = x + i * 14 - (n - 1) * 7
        hh = h - abs(i - (n - 1) / 2) * 18
        s.append(f'<path d="M{xx} {y} Q{xx + (i - 1) * 6} {y - hh * 0.5} {xx + (i - 1) * 10} {y - hh}" fill="none" stroke="{OL}" stroke-width="10"/>')
        s.append(f'<path d="M{xx} {y} Q{xx + (i - 1) * 6} {y - hh * 0.5} {xx + (i - 1) * 10} {y - hh}" fill="none" stroke="#4e9a34" stroke-width="4"/>')
        if i % 2 == 0:
            tx, ty = xx + (i - 1) * 10, y - hh
            s.append(f'<rect x="{tx - 6}" y="{ty - 8}" width="12" height="30" rx="6" fill="#a0622d" stroke="{OL}" stroke-width="4"/>')
    return s

def bush(x, y, r):
    return [f'<g stroke="{OL}" stroke-width="4">'
            f'<circle cx="{x - r * 0.8:.1f}" cy="{y + r * 0.2:.1f}" r="{r * 0.7:.1f}" fill="#4e9a34"/>'
            f'<circle cx="{x + r * 0.8:.1f}" cy="{y + r * 0.25:.1f}" r="{r * 0.65:.1f}" fill="#4e9a34"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="#6cc04a"/></g>',
            f'<ellipse cx="{x - r * 0.35:.1f}" cy="{y - r * 0.45:.1f}" rx="{r * 0.25:.1f}" ry="{r * 0.14:.1f}" fill="#ffffff" opacity="0.6"/>']

def pond(stones, lilies, comment, extra=(), near_dy=0, near_reeds=((70, 650, 80), (860, 640, 86))):
    """A 4:3 pond (960 x 720 design units, rendered at twice that)."""
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1440" viewBox="0 0 960 720">',
         f'<!-- {comment} Drawn 4:3 so that it is fitted to the screen width on every screen from 4:3 to 20:9: '
         'the stones then lie exactly at their fractions of the width, and their top faces are tall enough to '
         'hold the feet of the frogs at every height the cover scaling gives them. -->',
         '<defs><linearGradient id="water" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4aa3df"/>'
         '<stop offset="1" stop-color="#2e7fc0"/></linearGradient></defs>',
         '<g stroke-linejoin="round" stroke-linecap="round">',
         '<rect width="960" height="720" fill="url(#water)"/>',
         '<rect width="960" height="90" fill="#87ceeb"/>']
    # far bank with bushes
    for (x, y, r) in ((60, 96, 46), (190, 84, 52), (330, 100, 40), (470, 80, 50), (620, 98, 44), (760, 84, 52), (900, 96, 46)):
        s += bush(x, y, r)
    bank = "M-10 110 H970 V192 C900 214 820 176 740 196 C660 216 580 178 500 198 C420 216 340 178 260 196 C180 214 90 180 -10 198 Z"
    s.append(f'<path d="{bank}" transform="translate(0 10)" fill="#4e9a34" stroke="{OL}" stroke-width="4"/>')
    s.append(f'<path d="{bank}" fill="#6cc04a" stroke="{OL}" stroke-width="4"/>')
    s += reeds(40, 212, 3, 100) + reeds(925, 214, 3, 96)
    # ripples in open water
    for (x, y, w) in ((120, 250, 40), (560, 262, 50), (820, 246, 36), (360, 420, 30), (590, 440, 34), (140, 640, 44), (880, 650, 40)):
        s.append(f'<path d="M{x - w} {y} Q{x} {y - 12} {x + w} {y}" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.5"/>')
    for l in lilies:
        s += lily(*l)
    for e in extra:
        s += e
    for st in stones:
        s += stone(*st)
    # near bank at the bottom edge (seen on the taller screens only)
    near = "M-10 720 V640 C70 622 160 652 250 634 C340 616 420 648 520 632 C620 616 700 650 800 630 C870 618 920 640 970 628 V720 Z"
    s.append(f'<path d="{near}" transform="translate(0 {near_dy})" fill="#6cc04a" stroke="{OL}" stroke-width="4"/>')
    for (x, y, h) in near_reeds:
        s += reeds(x, y + near_dy, 3, h)
    s.append('</g></svg>')
    return "\n".join(s) + "\n"

# Frog centre on the design grid of the picture (y down) for a visible width vw, when the 960-unit
# wide picture is fitted to the screen width: 360 + (0.5 - fy) * 640 * 960 / vw. The frog's feet
# are 42 units below its centre.
WIDTHS = (853.3, 960.0, 1137.8, 1386.7)
def feet_range(fy):
    ys = [360 + (0.5 - fy) * 640 * 960 / vw + 42 for vw in WIDTHS]
    return min(ys), max(ys)

def top_for(fy, minry):
    lo, hi = feet_range(fy)
    return (lo + hi) / 2, max(minry, (hi - lo) / 2 + 6)

def help_path():
    """The help board's picture of level 7: the nine stones on their U-shaped path, the greens on
    the front row's right, the browns on the back row, and one arrow of each colour along the
    path showing where that colour goes: greens left along the front, round the bend and right
    along the back; browns the other way."""
    W, H = 640, 340
    front = [(560, 262), (450, 262), (340, 262), (230, 262)]
    bend = (110, 170)
    back = [(230, 78), (340, 78), (450, 78), (560, 78)]
    s = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
         '<!-- Level 7 help: the U-shaped path, and which way each colour goes along it. -->',
         '<g stroke-linejoin="round" stroke-linecap="round">']
    s.append(f'<rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="28" fill="#4aa3df" stroke="{OL}" stroke-width="4"/>')
    # the path under the stones
    s.append(f'<path d="M600 262 H230 Q110 262 110 170 Q110 78 230 78 H600" fill="none" stroke="#87ceeb" stroke-width="26"/>')
    for (x, y) in front + [bend] + back:
        s.append(f'<ellipse cx="{x}" cy="{y + 6}" rx="34" ry="20" fill="#8f877a" stroke="{OL}" stroke-width="4"/>')
        s.append(f'<ellipse cx="{x}" cy="{y}" rx="34" ry="18" fill="#b9b2a6" stroke="{OL}" stroke-width="4"/>')
    for (x, y) in front:
        s.append(f'<circle cx="{x}" cy="{y - 14}" r="20" fill="#6cc04a" stroke="{OL}" stroke-width="4"/>')
    for (x, y) in back:
        s.append(f'<circle cx="{x}" cy="{y - 14}" r="20" fill="#c98a4b" stroke="{OL}" stroke-width="4"/>')
    def arrow(d, head, colour):
        s.append(f'<path d="{d}" fill="none" stroke="{OL}" stroke-width="16"/>')
        s.append(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="9"/>')
        s.append(f'<path d="{head}" fill="{colour}" stroke="{OL}" stroke-width="4"/>')
    # green: outside the U, from the front's right round the bend to the back's right
    arrow('M590 312 H230 Q50 312 50 170 Q50 30 230 30 H560', 'M556 14 L598 30 L556 46 Z', '#6cc04a')
    # brown: inside the U, from the back's right round the bend to the front's right
    arrow('M590 124 H240 Q178 124 178 170 Q178 216 240 216 H556', 'M552 200 L594 216 L552 232 Z', '#c98a4b')
    s.append('</g></svg>')
    return "\n".join(s) + "\n"

def main():
    os.makedirs(OUT, exist_ok=True)
    open(f"{OUT}/frog_green.svg", "w").write(frog("#6cc04a", "#4e9a34", "#fbf1dc", ((66, 43, 6, 4), (80, 50, 5, 3.5), (60, 54, 4, 3))))
    # The brown frog is darker than the green one and striped: the two kinds differ in lightness
    # and pattern, so they stay apart for colour-blind players too.
    open(f"{OUT}/frog_brown.svg", "w").write(frog("#6b4423", "#4f3118", "#e8b77a", (), stripes="#f3dcae"))
    # Level 1: five stones in a row at 0.35 of the screen height.
    cy, ry = top_for(0.35, 24)
    row = [(round(f * 960, 1), round(cy, 1), 60, round(ry, 1)) for f in (0.1875, 0.34375, 0.5, 17 / 24, 0.875)]
    lilies2 = [(96, 300, 34, -10, True), (606, 318, 30, 20), (880, 330, 26, 160), (410, 300, 22, 200),
               (300, 600, 34, 30), (620, 606, 28, 190, True), (770, 600, 22, 60)]
    open(f"{OUT}/frogs_fondo2.svg", "w").write(pond(row, lilies2, "Logic level 1: five stones in a row across the pond."))
    # Level 7: nine stones on a U-path; 0-4 the lower row right to left, 5-8 the upper row.
    path = [(0.875, 0.265625), (0.7083333, 0.296875), (0.53125, 0.328125), (0.34375, 0.359375), (0.1875, 0.40625),
            (0.3125, 0.515625), (0.5, 0.53125), (0.6770833, 0.5625), (0.8541667, 0.5859375)]
    stones7 = []
    for (fx, fy) in path:
        c, r = top_for(fy, 20)
        stones7.append((round(fx * 960, 1), round(c, 1), 52, round(r, 1), 16))
    # Drawn from the back (upper row) to the front.
    stones7.sort(key=lambda t: t[1])
    lilies7 = [(80, 280, 30, -10, True), (640, 300, 24, 20), (900, 270, 22, 160), (90, 560, 30, 30),
               (560, 640, 26, 190, True), (300, 650, 22, 60)]
    open(f"{OUT}/frogs_fondo.svg", "w").write(pond(stones7, lilies7, "Logic level 7: nine stones on a U-shaped path across the pond.", near_dy=36, near_reeds=((60, 650, 80), (930, 650, 70))))
    open(f"{OUT}/help_path.svg", "w").write(help_path())
    for (fx, fy) in path:
        print("level7", fx, fy, [round(v) for v in feet_range(fy)])
    print("level1 top", cy, ry, feet_range(0.35))

main()
