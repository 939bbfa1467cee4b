#!/usr/bin/env python3
"""Draws the picture tests from their definitions.

    psico_pictures.py DEFINITIONS.toml OUT_DIR

Writes, for every set n of art/levels/psico.toml, OUT_DIR/psico/pruebas/n/prueba<n>.svg (the
puzzle, at most 700 x 250: it stands between the scene's top buttons and its solve button) and
n_opcion1.svg ... n_opcion4.svg (130 x 130, on the answer buttons' white faces), the options in
the button order the set's seed gives (psico_check). Sizes and places come from psico_layout,
which the checker reads too. The odd-one-out and count puzzles say what they ask with a "?"
badge: three alike and one not, or the target "= ?"."""
import math
import os
import random
import sys
import tomllib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import quizkit as q  # noqa: E402
import psico_check  # noqa: E402  (quizkit put tools/quiz_levels on the path)
import psico_layout as lay  # noqa: E402

OPTION = lay.OPTION


def figure(text):
    w = text.split()
    fig = {'shape': w[0], 'colour': w[1], 'count': 1, 'dir': 0}
    for x in w[2:]:
        if x.startswith('dir='):
            fig['dir'] = int(x[4:])
        elif x.startswith('count='):
            fig['count'] = int(x[6:])
        elif x == 'empty':
            fig['fill'] = 'empty'
        elif x == 'small':
            fig['size'] = 'small'
        elif x == 'flip':
            fig['flip'] = True
    return fig


def tile_cells(text):
    out = {}
    for part in text.split(';'):
        c, _, f = part.strip().partition(':')
        out[int(c)] = figure(f)
    return out


def box(x, y, w, h, fill=q.PAPER, shade=q.PAPER_D, r=14):
    return q.blob([q.rect(x, y, w, h, r)], fill, shade, 4, d=5)


def question_box(x, y, s):
    return box(x, y, s, s, q.PAPER_D, q.PAPER_D) + q.text_centred('?', x + s / 2, y + s / 2, s * 0.5, colour=q.GOLD)


def tile(cells, x, y, s, marks=None):
    o = box(x, y, s, s)
    cell = lay.tile_cell(s)
    for k in (1, 2):
        o += '<path d="M%s %s V%s M%s %s H%s" stroke="%s" stroke-width="2" opacity="0.35"/>' % (
            q.f(x + 6 + k * cell), q.f(y + 6), q.f(y + s - 6), q.f(x + 6), q.f(y + 6 + k * cell), q.f(x + s - 6), q.OUT)
    slots = lay.tile_slots(s, x, y)
    for c in (marks or ()):
        o += q.blob([q.circle(slots[c][0], slots[c][1], cell * 0.44)], q.GOLD, q.GOLD_D, 4, d=3)
    for c, fig in cells.items():
        o += q.figure(fig, slots[c][0], slots[c][1], lay.tile_radius(s), sw=3)
    return o


def odd_badge(x, y, s):
    """'?' over three alike figures and one that is not: which one differs?"""
    o = box(x, y, s, s, q.PAPER_D, q.PAPER_D)
    grey = {'shape': 'circle', 'colour': 'grey'}
    for i in range(3):
        o += q.figure(grey, x + s * (0.2 + 0.2 * i), y + s * 0.78, s * 0.09, sw=2)
    o += q.figure({'shape': 'square', 'colour': 'grey'}, x + s * 0.8, y + s * 0.78, s * 0.09, sw=2)
    o += q.text_centred('?', x + s / 2, y + s * 0.36, s * 0.42, colour=q.GOLD)
    return o


def path_board(d, x, y, s):
    cells = {c: {'shape': 'arrow', 'colour': 'blue', 'dir': a} for c, a in enumerate(d['arrows'])}
    return tile(cells, x, y, s, marks=[d['start']])


def dim_of(d):
    texts = list(d.get('options', [])) + list(d.get('shown', [])) + [c for c in d.get('cells', []) if c != '?']
    if d['kind'] not in ('sequence', 'odd', 'grid'):
        return None
    return lay.slot_dim(max(figure(t)['count'] for t in texts))


def option_svg(d, text):
    kind = d['kind']
    if kind in ('mirror', 'rotate', 'overlay'):
        body = tile(tile_cells(text), 1, 1, lay.TILE_SMALL)
    elif kind == 'path':
        body = tile({}, 1, 1, lay.TILE_SMALL, marks=[int(text)])
    elif kind == 'count':
        body = q.text_centred(text, OPTION / 2, OPTION / 2, 74, colour=q.BOARD, outline=False, weight=16)
    else:
        body = q.figure(figure(text), OPTION / 2, OPTION / 2, lay.OPTION_R, dim=dim_of(d))
    return q.svg(OPTION, OPTION, body)


def puzzle_svg(d):
    kind = d['kind']
    if kind == 'sequence':
        n = len(d['shown'])
        s, gap = 124, 18
        w = (n + 1) * s + n * gap + 8
        o = ''
        for i, t in enumerate(d['shown']):
            x = 4 + i * (s + gap)
            o += box(x, 4, s, s) + q.figure(figure(t), x + s / 2, 4 + s / 2, lay.SEQ_R, dim=dim_of(d))
            o += '<path d="M%s %s l8 -8 M%s %s l8 8" stroke="%s" stroke-width="4" fill="none" opacity="0.6"/>' % (
                q.f(x + s + gap / 2 - 4), q.f(4 + s / 2 + 4), q.f(x + s + gap / 2 - 4), q.f(4 + s / 2 - 4), q.OUT) \
                if False else ''
        o += question_box(4 + n * (s + gap), 4, s)
        return q.svg(int(w), s + 8, o)
    if kind == 'grid':
        s = 78
        o = box(2, 2, 3 * s + 12, 3 * s + 12, q.WOOD_L, q.WOOD)
        for i, t in enumerate(d['cells']):
            r, c = divmod(i, 3)
            x, y = 8 + c * s, 8 + r * s
            if t == '?':
                o += question_box(x + 3, y + 3, s - 6)
            else:
                o += box(x + 3, y + 3, s - 6, s - 6, r=10) + q.figure(figure(t), x + s / 2, y + s / 2, lay.GRID_R, sw=3,
                                                                      dim=dim_of(d))
        return q.svg(3 * s + 16, 3 * s + 16, o)
    if kind == 'odd':
        # the four options as the buttons show them, in button order, and the question badge;
        # kept low so the answer panel, when open, stays clear of it
        s, gap = lay.ODD_BOX, 16
        o = ''
        for i, t in enumerate(d['buttons']):
            x = 4 + i * (s + gap)
            o += box(x, 4, s, s) + q.figure(figure(t), x + s / 2, 4 + s / 2, lay.ODD_R, dim=dim_of(d))
        bx = 4 + 4 * (s + gap)
        o += odd_badge(bx, 4, s)
        return q.svg(int(bx + s + 6), s + 8, o)
    if kind == 'overlay':
        s = lay.TILE_OVERLAY
        o = tile(tile_cells(d['first']), 4, 40, s)
        x = 4 + s + 8
        if d['op'] == 'common':
            o += '<circle cx="%d" cy="%d" r="16" fill="none" stroke="%s" stroke-width="6"/>' % (x + 14, 120, q.INFO)
            o += '<circle cx="%d" cy="%d" r="16" fill="none" stroke="%s" stroke-width="6"/>' % (x + 30, 120, q.INFO)
        else:
            o += q.text_centred('+' if d['op'] == 'add' else '-', x + 22, 120, 40, colour=q.INFO)
        x += 44
        o += tile(tile_cells(d['second']), x, 40, s)
        x += s + 8
        o += q.text_centred('=', x + 20, 120, 36, colour=q.INFO)
        x += 44
        o += question_box(x, 40, s)
        return q.svg(int(x + s + 6), 248, o)
    if kind == 'path':
        s = lay.TILE_PATH
        o = path_board(d, 4, 14, s)
        mx = 4 + s + 16
        o += q.figure({'shape': 'arrow', 'colour': 'yellow'}, mx + 60, 80, 34)
        o += q.text_centred('%d' % d['steps'], mx + 60, 150, 60, colour=q.GOLD)
        o += question_box(mx + 140, 34, 180)
        return q.svg(int(mx + 140 + 186), 248, o)
    if kind in ('mirror', 'rotate'):
        s = 200
        o = tile(tile_cells(d['tile']), 4, 24, s)
        mx = 4 + s + 20
        if kind == 'mirror':
            if d['axis'] == 'vertical':
                o += '<path d="M%d 10 V240" stroke="%s" stroke-width="6" stroke-dasharray="14 10"/>' % (mx + 40, q.INFO)
                o += q.line_stroke('M%d 124 h-24 m24 0 h24' % (mx + 40), 0.1, q.INFO, 0.1, outline=False)
                o += q.line_stroke('M%d 112 l-14 12 l14 12 M%d 112 l14 12 l-14 12' % (mx + 20, mx + 60), 5, q.INFO, 3)
            else:
                o += box(mx, 74, 80, 100, q.WHITE, q.PAPER_D)
                o += '<path d="M%d 124 H%d" stroke="%s" stroke-width="6" stroke-dasharray="10 7"/>' % (mx + 8, mx + 72, q.INFO)
                o += q.line_stroke('M%d 112 l-12 -14 l-12 14 M%d 136 l-12 14 l-12 -14' % (mx + 52, mx + 52), 5, q.INFO, 3)
        else:
            o += q.line_stroke('M%d 150 A34 34 0 1 1 %d 150' % (mx + 14, mx + 66), 9, q.INFO, 3)
            o += q.blob([q.poly([(mx + 54, 140), (mx + 80, 142), (mx + 70, 166)])], q.INFO, None, 3, d=0)
            o += q.text_centred('%d°' % d['angle'], mx + 40, 60, 34, colour=q.INFO)
        o += question_box(mx + 100, 24, s)
        return q.svg(mx + 100 + s + 6, 248, o)
    if kind == 'count':
        fw, fh = 470, 236
        o = box(4, 4, fw, fh)
        figs = []
        for entry in d['field']:
            text, _, times = entry.rpartition(' x')
            figs += [figure(text)] * int(times)
        rnd = random.Random(d['number'])
        cols, rows = 6, 3
        spots = [(c, r) for c in range(cols) for r in range(rows)]
        rnd.shuffle(spots)
        cw, ch = (fw - 20) / cols, (fh - 20) / rows
        for fig, (c, r) in zip(figs, spots):
            x = 14 + (c + 0.5) * cw + rnd.uniform(-8, 8)
            y = 14 + (r + 0.5) * ch + rnd.uniform(-6, 6)
            o += q.figure(dict(fig, dir=rnd.choice([0, 90, 180, 270]) if fig['shape'] in ('triangle',) else fig['dir']),
                          x, y, min(cw, ch) * 0.38, sw=3)
        words = d['target'].split()
        tx = fw + 20
        o += box(tx, 54, 200, 130, q.WHITE, q.PAPER_D)
        target = {'shape': words[0], 'colour': words[1] if len(words) > 1 else 'grey'}
        o += q.figure(target, tx + 52, 119, 36)
        o += q.text_centred('=?', tx + 142, 119, 50, colour=q.GOLD)
        return q.svg(tx + 206, fh + 8, o)
    raise ValueError('unknown kind ' + kind)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path) as fh:
            if fh.read() == text:
                return
    with open(path, 'w') as fh:
        fh.write(text)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], 'rb') as fh:
        sets = tomllib.load(fh).get('set', [])
    for n, d in enumerate(sets, 1):
        d = dict(d, buttons=psico_check.check_set(d, n)['buttons'])
        folder = os.path.join(sys.argv[2], 'psico', 'pruebas', str(n))
        os.makedirs(folder, exist_ok=True)
        write_if_changed(os.path.join(folder, 'prueba%d.svg' % n), puzzle_svg(d))
        for k, text in enumerate(d['buttons'], 1):
            write_if_changed(os.path.join(folder, '%d_opcion%d.svg' % (n, k)), option_svg(d, str(text)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
