#!/usr/bin/env python3
"""Art sheet: every PNG under a built assets folder on one page, for review at a glance.

    python3 tools/art_sheet.py <assets folder> <output.png> [--svg <output.svg>] [--cell 200] [--columns 8]

Each cell shows the picture over a checkerboard (so transparency shows), scaled down to fit the cell
but never enlarged, with its asset path and its pixel size underneath. The sheet is written as SVG
and rendered to PNG with rsvg-convert. Pictures are embedded as data: URIs, so the SVG stands alone.
Standard library only.
"""
import argparse
import base64
import os
import shutil
import struct
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

LABEL_H = 46
PAD = 10


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def collect(root):
    found = []
    for dirpath, dirnames, filenames in os.walk(root):
        if dirpath == root and "@2x" in dirnames:
            dirnames.remove("@2x")  # the same pictures at twice the size
        dirnames.sort()
        for name in sorted(filenames):
            if name.lower().endswith(".png"):
                full = os.path.join(dirpath, name)
                size = png_size(full)
                if size:
                    found.append((os.path.relpath(full, root).replace(os.sep, "/"), full, size))
    found.sort(key=lambda t: t[0])
    return found


def shorten(text, limit):
    return text if len(text) <= limit else "\u2026" + text[-(limit - 1):]


def label_lines(rel, limit):
    """The asset path on one line, or split after a folder onto two when it is too long."""
    if len(rel) <= limit:
        return [rel]
    cut = rel.rfind("/", 0, limit + 1)
    if cut <= 0:
        return [shorten(rel, limit)]
    return [rel[:cut + 1], shorten(rel[cut + 1:], limit)]


def build_svg(pictures, cell, columns, title):
    columns = max(1, min(columns, len(pictures) or 1))
    rows = (len(pictures) + columns - 1) // columns
    cw, ch = cell + 2 * PAD, cell + 2 * PAD + LABEL_H
    head_h = 44
    width, height = columns * cw, head_h + rows * ch
    out = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d" viewBox="0 0 %d %d">' % (width, height, width, height),
           '<defs><pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">'
           '<rect width="16" height="16" fill="#ffffff"/><rect width="8" height="8" fill="#d9d9d9"/>'
           '<rect x="8" y="8" width="8" height="8" fill="#d9d9d9"/></pattern></defs>',
           '<rect width="100%" height="100%" fill="#f4efe6"/>',
           '<text x="%d" y="29" font-family="sans-serif" font-size="20" fill="#3a2a1a">%s</text>'
           % (PAD, escape(title))]
    chars = max(12, int(cell / 6.6))
    for i, (rel, full, (w, h)) in enumerate(pictures):
        col, row = i % columns, i // columns
        x0, y0 = col * cw + PAD, head_h + row * ch + PAD
        k = min(1.0, float(cell) / w, float(cell) / h)
        dw, dh = w * k, h * k
        ix, iy = x0 + (cell - dw) / 2, y0 + (cell - dh) / 2
        with open(full, "rb") as fh:
            data = base64.b64encode(fh.read()).decode("ascii")
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#ffffff" stroke="#cbbfa8"/>'
                   % (x0 - 4, y0 - 4, cell + 8, cell + LABEL_H + 4))
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="url(#checker)"/>' % (ix, iy, dw, dh))
        out.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" preserveAspectRatio="none" '
                   'href="data:image/png;base64,%s" xlink:href="data:image/png;base64,%s"/>'
                   % (ix, iy, dw, dh, data, data))
        scale = "" if k >= 1.0 else "  (shown %d%%)" % round(k * 100)
        ty = y0 + cell + 14
        for line in label_lines(rel, chars):
            out.append('<text x="%d" y="%d" font-family="sans-serif" font-size="11" fill="#3a2a1a">%s</text>'
                       % (x0, ty, escape(line)))
            ty += 13
        out.append('<text x="%d" y="%d" font-family="sans-serif" font-size="11" fill="#7a6a55">%d \u00d7 %d%s</text>'
                   % (x0, ty + 1, w, h, scale))
    out.append("</svg>")
    return "\n".join(out)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("assets", help="built assets folder")
    ap.add_argument("output", help="the PNG to write")
    ap.add_argument("--svg", help="also keep the SVG sheet here")
    ap.add_argument("--cell", type=int, default=200, help="cell size in pixels (default 200)")
    ap.add_argument("--columns", type=int, default=8)
    ap.add_argument("--rsvg", default=shutil.which("rsvg-convert") or "rsvg-convert")
    args = ap.parse_args(argv)

    root = os.path.abspath(args.assets)
    pictures = collect(root)
    if not pictures:
        print("art_sheet: no PNG under %s" % root, file=sys.stderr)
    title = "%s \u2014 %d pictures" % (root, len(pictures))
    doc = build_svg(pictures, args.cell, args.columns, title)

    svg_path = args.svg
    tmp = None
    if not svg_path:
        tmp = tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False)
        svg_path = tmp.name
        tmp.close()
    with open(svg_path, "w", encoding="utf-8") as fh:
        fh.write(doc)
    out_dir = os.path.dirname(os.path.abspath(args.output))
    os.makedirs(out_dir, exist_ok=True)
    try:
        subprocess.run([args.rsvg, "--format=png", "--output=" + args.output, svg_path], check=True)
    finally:
        if tmp:
            os.unlink(svg_path)
    print("art_sheet: %d pictures -> %s" % (len(pictures), args.output))
    return 0


if __name__ == "__main__":
    sys.exit(main())
