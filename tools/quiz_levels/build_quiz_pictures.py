#!/usr/bin/env python3
"""Checks the quiz definitions and draws their pictures, for the build.

    build_quiz_pictures.py FRUTAS.toml PSICO.toml SVG_DIR ASSETS_DIR STAMP

1. The checkers solve every definition (frutas_check, psico_check); a broken one stops the
   build with its number and the reason.
2. The generators (art/pictures/_gen_quiz/) write the SVGs into SVG_DIR; a file whose text did
   not change is left alone.
3. Each SVG is rendered to ASSETS_DIR/<same path>.png with rsvg-convert, only when the PNG is
   missing or older than its SVG: a rebuild after a one-level change renders one picture. The
   SVG itself is copied to ASSETS_DIR/@svg/<same path>.svg, for the game to draw at a dense
   window's own scale.
4. PNGs and SVG copies of levels that no longer exist are removed, then STAMP is touched.
"""
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
GEN = os.path.join(ROOT, "art", "pictures", "_gen_quiz")
sys.path.insert(0, HERE)
import frutas_check  # noqa: E402
import psico_check  # noqa: E402

FAMILIES = (os.path.join("frutas", "pruebas"), os.path.join("psico", "pruebas"))


def main():
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    frutas, psico, svg_dir, assets, stamp = sys.argv[1:]
    try:
        frutas_check.check_file(frutas)
        psico_check.check_file(psico)
    except (frutas_check.LevelError, psico_check.SetError) as e:
        print(f"build_quiz_pictures: {e}", file=sys.stderr)
        return 1
    for script, defs in (("frutas_pictures.py", frutas), ("psico_pictures.py", psico)):
        subprocess.check_call([sys.executable, os.path.join(GEN, script), defs, svg_dir])
    wanted = set()
    for family in FAMILIES:
        for folder, _, files in os.walk(os.path.join(svg_dir, family)):
            for name in files:
                if not name.endswith(".svg"):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), svg_dir)[:-4] + ".png"
                wanted.add(rel)
                svg_rel = os.path.join("@svg", rel[:-4] + ".svg")
                wanted.add(svg_rel)
                src, out = os.path.join(folder, name), os.path.join(assets, rel)
                copy = os.path.join(assets, svg_rel)
                if not (os.path.exists(copy) and os.path.getmtime(copy) >= os.path.getmtime(src)):
                    os.makedirs(os.path.dirname(copy), exist_ok=True)
                    shutil.copyfile(src, copy)
                if os.path.exists(out) and os.path.getmtime(out) >= os.path.getmtime(src):
                    continue
                os.makedirs(os.path.dirname(out), exist_ok=True)
                subprocess.check_call(["rsvg-convert", "--format=png", "--output=" + out, src])
    for family in FAMILIES:
        for top in (assets, os.path.join(assets, "@svg")):
            for folder, _, files in os.walk(os.path.join(top, family)):
                for name in files:
                    rel = os.path.relpath(os.path.join(folder, name), assets)
                    if rel not in wanted:
                        os.remove(os.path.join(folder, name))
    with open(stamp, "w") as fh:
        fh.write("%d quiz pictures\n" % (len(wanted) // 2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
