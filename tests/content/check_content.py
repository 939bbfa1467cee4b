#!/usr/bin/env python3
"""The content check: what the game needs at run time is there, and nothing is there unexplained.

1. Every file of art/manifest.txt exists in the assets folders (built first, then committed).
2. Every content path that the game's code names in a string literal exists; a literal with a
   %i/%d placeholder must be a family declared in art/manifest.txt or art/families.txt (values
   after '|'), and every member must exist.
3. Every text key the code looks up (getStringForKey("..."), LocalizedString("...")) and every key
   of art/text-keys.txt is a string in all six language files, and every language file parses.
4. Every asset file is named by the manifest, by the code, or by art/unused.txt with a reason.
   Names of files the game writes itself at run time (art/runtime-files.txt) are not content.
5. A bitmap font's page pictures exist next to it.
"""
import argparse
import json
import os
import re
import sys

LANGUAGES = ["en", "sp", "fr", "de", "ru", "ko"]
CONTENT_EXT = r"(?:png|mp3|wav|ttf|otf|fnt|plist|json|sqlite)"
LITERAL = re.compile(r'"((?:[A-Za-z0-9_.%-]+/)*[A-Za-z0-9_.%-]+\.' + CONTENT_EXT + r')"')
KEY_LOOKUP = re.compile(r'(?:getStringForKey|LocalizedString)\(\s*"([^"\\]+)"')
CODE_DIRS = ["source", "platform"]
IGNORED = {"README.md"}


def family_members(pattern, values):
    placeholder = re.search(r"%[id]", pattern)
    return [re.sub(r"%[id]", v, pattern) for v in values] if placeholder else [pattern]


def read_list(path):
    """Lines of a list file without comments; 'path | a,b,c' declares a family's values."""
    entries = {}
    if not os.path.exists(path):
        return entries
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, _, rest = line.partition("|")
            entries[name.strip()] = [v.strip() for v in rest.split(",") if v.strip()] if rest else []
    return entries


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    ap.add_argument("--built", required=True)
    args = ap.parse_args()
    roots = [args.built, os.path.join(args.source, "assets")]
    art = os.path.join(args.source, "art")
    problems = []

    def exists(rel):
        return any(os.path.isfile(os.path.join(r, rel)) for r in roots)

    # 1. The manifest.
    manifest = read_list(os.path.join(art, "manifest.txt"))
    families = dict(manifest)
    families.update(read_list(os.path.join(art, "families.txt")))
    runtime = read_list(os.path.join(art, "runtime-files.txt"))
    expected = set()
    for pattern, values in manifest.items():
        if re.search(r"%[id]", pattern) and not values:
            problems.append(f"manifest: family {pattern} has no values")
        for member in family_members(pattern, values):
            expected.add(member)
            if not exists(member):
                problems.append(f"missing: {member} (art/manifest.txt)")

    # 2 and 3. What the code names.
    keys_used = set()
    for top in CODE_DIRS:
        for dirpath, _, files in os.walk(os.path.join(args.source, top)):
            for name in files:
                if not name.endswith((".cpp", ".h", ".hpp")):
                    continue
                path = os.path.join(dirpath, name)
                text = open(path, encoding="utf-8", errors="replace").read()
                where = os.path.relpath(path, args.source)
                for literal in LITERAL.findall(text):
                    if literal in runtime:
                        continue
                    if re.search(r"%[id]", literal):
                        if literal not in families:
                            problems.append(f"{where}: family '{literal}' is not declared in art/families.txt")
                            continue
                        members = family_members(literal, families[literal])
                    else:
                        members = [literal]
                    for member in members:
                        expected.add(member)
                        if not exists(member):
                            problems.append(f"missing: {member} (named in {where})")
                keys_used.update(KEY_LOOKUP.findall(text))

    key_list = [l.strip() for l in open(os.path.join(art, "text-keys.txt"), encoding="utf-8") if l.strip()]
    for lang in LANGUAGES:
        rel = f"locate/Localized_{lang}.json"
        expected.add(rel)
        path = next((os.path.join(r, rel) for r in roots if os.path.isfile(os.path.join(r, rel))), None)
        if not path:
            problems.append(f"missing: {rel}")
            continue
        try:
            data = json.load(open(path, encoding="utf-8"))
        except (ValueError, UnicodeDecodeError) as e:
            problems.append(f"{rel}: does not parse: {e}")
            continue
        if not isinstance(data, dict):
            problems.append(f"{rel}: not one JSON object")
            continue
        for key in sorted(set(key_list) | keys_used):
            if not isinstance(data.get(key), str):
                problems.append(f"{rel}: no text for key {key}")

    # 5. Bitmap fonts and their pages.
    for root in roots:
        for dirpath, _, files in os.walk(root):
            for name in files:
                if name.endswith(".fnt"):
                    folder = os.path.relpath(dirpath, root)
                    for page in re.findall(r'page id=\d+ file="([^"]+)"', open(os.path.join(dirpath, name)).read()):
                        rel = os.path.normpath(os.path.join(folder, page))
                        expected.add(rel)
                        if not exists(rel):
                            problems.append(f"missing: {rel} (page of {name})")

    # 4. Nothing unexplained.
    unused = read_list(os.path.join(art, "unused.txt"))
    for pattern in unused:
        if not unused[pattern]:
            problems.append(f"art/unused.txt: '{pattern}' needs a reason after '|'")
    for root in roots:
        for dirpath, _, files in os.walk(root):
            for name in files:
                rel = os.path.normpath(os.path.relpath(os.path.join(dirpath, name), root))
                if name in IGNORED or name.startswith(".") or rel.startswith("fonts/licences/") or rel.endswith(".tmp"):
                    continue
                twin = rel[len("@2x/"):] if rel.startswith("@2x/") else None
                if twin is not None:
                    # A 2x picture is explained by its 1x picture, which must exist.
                    if not exists(twin):
                        problems.append(f"2x picture without a 1x picture: {rel}")
                    continue
                if rel.startswith("@svg/"):
                    # A picture's SVG source is explained by its 1x picture, which must exist.
                    if not rel.endswith(".svg") or not exists(rel[len("@svg/"):-len(".svg")] + ".png"):
                        problems.append(f"picture source without a 1x picture: {rel}")
                    # The game draws it from memory, with nothing beside it: a piece it names
                    # in another file would be missing from the drawing.
                    text = open(os.path.join(dirpath, name), encoding="utf-8", errors="replace").read()
                    for ref in re.findall(r'(?:xlink:)?href\s*=\s*["\']([^"\']*)', text):
                        if not ref.startswith("#") and not ref.startswith("data:"):
                            problems.append(f"picture source names another file: {rel} ({ref})")
                    continue
                if rel not in expected and not any(re.fullmatch(p.replace("*", ".*"), rel) for p in unused):
                    problems.append(f"unexplained asset: {rel} (not in the manifest, the code or art/unused.txt)")

    for p in sorted(set(problems)):
        print(p)
    print(f"content check: {len(expected)} files expected, {len(set(problems))} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
