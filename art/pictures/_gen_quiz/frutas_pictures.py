#!/usr/bin/env python3
"""Draws the fruit-equation pictures from their definitions.

    frutas_pictures.py DEFINITIONS.toml OUT_DIR

Writes OUT_DIR/frutas/pruebas/<picture>.svg for every level of art/levels/frutas.toml: one row
per equation ("apple + apple = 10"), then the question row ("apple + banana = ?"). A level that
asks "? = N" shows its four choices, lettered A to D in the order the level's seed gives them,
in a box on the right. A row that both multiplies and adds shows its products in brackets, so it
reads the same left to right as by the rule that x comes first (frutas_check.shown_tokens). The picture is
520 x 260 (it sits on the 660 x 380 panel at 0.6 of its height); the rows keep 20 px clear of
the sides, where the scene's top buttons may pass over the panel."""
import os
import sys
import tomllib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools', 'quiz_levels'))
import answer_order  # noqa: E402
import frutas_check  # noqa: E402
import quizkit as q  # noqa: E402

W, H = 520, 260
MARGIN = 20
ROW_MAX = 66


def row_items(text):
    left, eq, right = text.partition('=')
    words = [str(t) for t in frutas_check.shown_tokens(frutas_check.tokens(left))] if left.strip() != '?' else ['?']
    if eq:
        words += ['='] + right.split()
    items = []
    for word in words:
        if word in q.FRUITS:
            items.append(('fruit', word))
        elif word.isdigit():
            items.append(('num', word))
        elif word in ('+', '-', 'x', '=', '?', '(', ')'):
            items.append(('sign', '*' if word == 'x' else word))
        else:
            raise ValueError("can't draw '%s'" % word)
    return items


def item_width(item, s):
    kind, v = item
    if kind == 'fruit':
        return s
    if kind == 'num':
        return q.text_width(v, s * 0.62)
    if v in '()':
        return q.text_width(v, s * 0.8)
    return q.text_width(v, s * 0.62)


def draw_row(items, cx, cy, s, max_w):
    gap = s * 0.16
    widths = [item_width(i, s) for i in items]
    total = sum(widths) + gap * (len(items) - 1)
    if total > max_w:
        k = max_w / total
        s, gap, widths, total = s * k, gap * k, [w * k for w in widths], max_w
    x = cx - total / 2
    o = ''
    for (kind, v), w in zip(items, widths):
        mid = x + w / 2
        if kind == 'fruit':
            o += q.FRUITS[v](mid, cy, s)
        else:
            colour = q.GOLD if v == '?' else (q.WHITE if kind == 'num' else q.PAPER)
            o += q.text_centred(v, mid, cy, s * (0.8 if v in '()' else 0.62), colour=colour)
        x += w + gap
    return o


def picture(level):
    lines = list(level['lines'])
    question = level['question']
    choices = level.get('choices')
    if choices:
        choices = answer_order.shuffled(choices, level['seed'])
    rows = [row_items(l) for l in lines]
    if choices:
        rows.append(row_items(question))
    else:
        rows.append(row_items(question + ' = ?'))
    area_w = W - 2 * MARGIN
    left_w = area_w - 170 if choices else area_w
    left_cx = MARGIN + left_w / 2
    pitch = min(ROW_MAX, (H - 8) / len(rows))
    s = pitch * 0.8
    top = (H - pitch * len(rows)) / 2
    o = ''
    # a pale strip under the question row
    qy = top + pitch * (len(rows) - 1)
    o += '<rect x="%s" y="%s" width="%s" height="%s" rx="12" fill="%s"/>' % (
        q.f(MARGIN - 8), q.f(qy + 2), q.f(left_w + 16), q.f(pitch - 4), q.PAPER_D)
    for i, items in enumerate(rows):
        o += draw_row(items, left_cx, top + pitch * (i + 0.5), s, left_w)
    if choices:
        bx, by, bw, bh = W - MARGIN - 160, 14, 160, H - 28
        o += q.blob([q.rect(bx, by, bw, bh, 16)], q.PAPER, q.PAPER_D, 4, d=5)
        for k, fruit in enumerate(choices):
            col, row = k % 2, k // 2
            cx = bx + bw * (0.27 + 0.5 * col)
            cy = by + bh * (0.28 + 0.48 * row)
            o += q.text_centred('ABCD'[k], cx - 10, cy - 34, 30, colour=q.GOLD)
            o += q.FRUITS[fruit](cx + 14, cy + 14, 54)
    comment = '<!-- fruit picture %d: %s; asks %s -->\n' % (level['picture'], ' / '.join(lines), question)
    return q.svg(W, H, comment + o)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], 'rb') as fh:
        levels = tomllib.load(fh).get('level', [])
    out = os.path.join(sys.argv[2], 'frutas', 'pruebas')
    os.makedirs(out, exist_ok=True)
    for level in levels:
        text = picture(level)
        path = os.path.join(out, '%d.svg' % level['picture'])
        old = open(path).read() if os.path.exists(path) else None
        if old != text:
            with open(path, 'w') as fh:
                fh.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
