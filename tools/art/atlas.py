"""Packs frames into one atlas image with its frame table.

Frames go in rows in the order they are added, so an animation's frames sit side
by side where an artist expects them. One pixel of transparent padding separates
frames from each other and from the image's edge.
"""

import json
import os

from canvas import Canvas
from pngio import read_png, write_png

PIXELS_PER_UNIT = 16


class Atlas:
    def __init__(self, name, width=256):
        self.name = name
        self.width = width
        self.frames = []  # (name, canvas, pivot)
        self.notes = []  # (label, meaning) for the frame list
        self.breaks = set()

    def add(self, name, canvas, pivot=(0.5, 0.5), note=None):
        if any(f[0] == name for f in self.frames):
            raise ValueError("%s: frame %s added twice" % (self.name, name))
        self.frames.append((name, canvas, pivot))
        if note:
            self.note(name, note)

    def anim(self, name, canvases, pivot=(0.5, 0.5), note=None):
        """Adds numbered frames name_0, name_1, ..."""
        for i, c in enumerate(canvases):
            self.add("%s_%d" % (name, i), c, pivot)
        if note:
            self.note("%s_0..%d" % (name, len(canvases) - 1), note)

    def note(self, label, meaning, names=None):
        """Describes frames for the frame list. label 'x_0..5' covers x_0 to x_5; a
        label with a placeholder must list the frames it covers."""
        if names is None:
            if ".." in label:
                stem, last = label.split("..")
                base, first = stem.rsplit("_", 1)
                names = ["%s_%d" % (base, i) for i in range(int(first), int(last) + 1)]
            else:
                names = [label]
        self.notes.append((label, meaning, names))

    def row_break(self):
        """The next frame starts a new row."""
        self.breaks.add(len(self.frames))

    def pack(self):
        x, y, row_h = 1, 1, 0
        placed = []
        for i, (name, cv, pivot) in enumerate(self.frames):
            if cv.w + 2 > self.width:
                raise ValueError("%s: frame %s is wider than the atlas" % (self.name, name))
            if (i in self.breaks and x > 1) or x + cv.w + 1 > self.width:
                x = 1
                y += row_h + 1
                row_h = 0
            placed.append((name, cv, pivot, x, y))
            x += cv.w + 1
            row_h = max(row_h, cv.h)
        height = y + row_h + 1
        return placed, height

    def apply_overrides(self, folder):
        """Frames drawn by hand replace the generated ones: overrides/<atlas>/<frame>.png.
        Returns the names of the frames taken from there."""
        here = os.path.join(folder, self.name)
        if not os.path.isdir(here):
            return []
        used = []
        for i, (name, cv, pivot) in enumerate(self.frames):
            path = os.path.join(here, name + ".png")
            if os.path.exists(path):
                w, h, px = read_png(path)
                art = Canvas(w, h)
                for k in range(w * h):
                    r, g, b, a = px[k * 4:k * 4 + 4]
                    if a:
                        art.px[k] = (r, g, b, a)
                self.frames[i] = (name, art, pivot)
                used.append(name)
        unknown = sorted(n[:-4] for n in os.listdir(here) if n.endswith(".png")
                         and n[:-4] not in {f[0] for f in self.frames})
        if unknown:
            raise ValueError("%s: overrides for frames the atlas does not have: %s"
                             % (self.name, ", ".join(unknown)))
        return used

    def write(self, folder):
        placed, height = self.pack()
        sheet = Canvas(self.width, height)
        frames = {}
        for name, cv, pivot, x, y in placed:
            sheet.blit(cv, x, y)
            frames[name] = {"rect": [x, y, cv.w, cv.h],
                            "pivot": [round(pivot[0], 4), round(pivot[1], 4)]}
        image = self.name + ".png"
        write_png(os.path.join(folder, image), sheet.w, sheet.h, sheet.rgba_bytes())
        doc = {"image": image, "pixelsPerUnit": PIXELS_PER_UNIT, "frames": frames}
        with open(os.path.join(folder, self.name + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        return sheet.w, sheet.h, len(frames)


def pivot_px(cv, x, y_from_top):
    """Pivot fractions for a point given in pixels from the frame's top-left."""
    return (x / cv.w, (cv.h - y_from_top) / cv.h)


BOTTOM = (0.5, 0.0)
TOP = (0.5, 1.0)
CENTRE = (0.5, 0.5)
