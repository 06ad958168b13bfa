#!/usr/bin/env python3
"""Writes every sprite atlas of the game into assets/sprites/.

    python3 tools/art/generate.py            # all atlases
    python3 tools/art/generate.py terrain    # only the named ones

The output is deterministic: the same generator gives byte-identical files. A frame
drawn by hand and saved as tools/art/overrides/<atlas>/<frame>.png is packed in place
of the generated one. The frame list in tools/art/README.md is rewritten from the
same run.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the tree free of caches

import importlib  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "sprites")
README = os.path.join(HERE, "README.md")
OVERRIDES = os.path.join(HERE, "overrides")

# one module per atlas, each named after the atlas it builds
ATLASES = ["terrain", "backdrop", "decor", "doors", "player", "effects", "hud", "touch",
           "items", "enemies"]

BEGIN = "<!-- frame list: written by generate.py -->"
END = "<!-- end of frame list -->"
PAL_BEGIN = "<!-- palette: written by generate.py -->"
PAL_END = "<!-- end of palette -->"


def palette_table():
    from palette import COLOURS, USES
    lines = [PAL_BEGIN, "", "| Name | Colour | Used for |", "|---|---|---|"]
    for name, (r, g, b) in COLOURS.items():
        family = name.rstrip("0123456789")
        lines.append("| `%s` | `#%02x%02x%02x` | %s |" % (name, r, g, b, USES.get(family, "")))
    lines += ["", PAL_END]
    return "\n".join(lines)


def frame_list(atlases):
    lines = [BEGIN, ""]
    for at in atlases:
        placed, _ = at.pack()
        sizes = {name: (cv.w, cv.h) for name, cv, _, _, _ in placed}
        pivots = {name: pivot for name, _, pivot, _, _ in placed}
        lines.append("### `%s`" % at.name)
        lines.append("")
        lines.append("| Frames | Size | Pivot | Meaning |")
        lines.append("|---|---|---|---|")
        noted = set()
        for label, meaning, names in at.notes:
            missing = [n for n in names if n not in sizes]
            if missing:
                raise SystemExit("%s: notes name frames that do not exist: %s"
                                 % (at.name, ", ".join(missing)))
            size = ", ".join(dict.fromkeys("%dx%d" % sizes[n] for n in names))
            pivot = "; ".join(dict.fromkeys("%.4g, %.4g" % pivots[n] for n in names))
            lines.append("| `%s` | %s | %s | %s |" % (label, size, pivot, meaning))
            noted.update(names)
        missing = [n for n in sizes if n not in noted]
        if missing:
            raise SystemExit("%s: frames without a meaning: %s" % (at.name, ", ".join(missing)))
        lines.append("")
    lines.append(END)
    return "\n".join(lines)


def replace_between(doc, begin, end, text):
    if begin not in doc or end not in doc:
        return doc
    return doc.split(begin)[0] + text + doc.split(end)[1]


def update_readme(frames):
    if not os.path.exists(README):
        return
    with open(README) as f:
        doc = f.read()
    doc = replace_between(doc, BEGIN, END, frames)
    doc = replace_between(doc, PAL_BEGIN, PAL_END, palette_table())
    with open(README, "w") as f:
        f.write(doc)


def main(argv):
    wanted = set(argv[1:])
    os.makedirs(OUT, exist_ok=True)
    everything = []
    for name in ATLASES:
        if wanted and name not in wanted:
            continue
        for at in importlib.import_module(name).build():
            everything.append(at)
            kept = at.apply_overrides(OVERRIDES)
            w, h, n = at.write(OUT)
            print("%-9s %4dx%-4d %4d frames%s" % (at.name, w, h, n,
                                                  ", %d drawn by hand" % len(kept) if kept else ""))
    if not wanted:
        update_readme(frame_list(everything))


if __name__ == "__main__":
    main(sys.argv)
