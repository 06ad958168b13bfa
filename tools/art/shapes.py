"""Shapes that several atlases share: flames, bones, chain links, lathe-turned
bodies (pots, potions), coins."""

import math
import random
import zlib

from canvas import Canvas
from shading import bayer, volume

FLAME = ["fire0", "fire1", "fire2", "fire3", "white"]


def rng_for(name):
    return random.Random(zlib.crc32(name.encode()))


def flame(cv, cx, base, height, width, phase, lean=0.0, colours=FLAME, core=True, wobble=0.45):
    """A tongue of flame rising from (cx, base): hottest at the foot of its core,
    wavering with phase (radians)."""
    top = base - height
    for y in range(int(top) - 2, int(base) + 2):
        for x in range(int(cx - width) - 2, int(cx + width) + 3):
            v = (base - (y + 0.5)) / height  # 0 at the foot, 1 at the tip
            if v < -0.15 or v > 1.0:
                continue
            # the body: round at the foot, drawn to a point at the top
            taper = math.sqrt(max(0.0, 1.0 - v)) * (1.0 if v > 0 else 1.0 + v * 3)
            sway = math.sin(v * 5.0 + phase) * v * width * wobble + lean * v * width
            half = width * 0.5 * taper * (1.0 + 0.12 * math.sin(phase * 2 + v * 9))
            if half <= 0.2:
                continue
            u = abs(x + 0.5 - cx - sway) / half
            if u > 1.0:
                continue
            heat = (1.0 - u) * 0.65 + (1.0 - v) * 0.55 + (bayer(x, y) - 0.5) * 0.18
            if not core:
                heat *= 0.8
            idx = int(max(0, min(len(colours) - 1, heat * (len(colours) - 0.5))))
            cv.set(x, y, colours[idx])


def ember(cv, x, y, hot=True):
    cv.set(x, y, "fire3" if hot else "fire1")


def bone(cv, x0, y0, x1, y1, knob=1.3):
    """A long bone with knobbly ends, shaded as a rounded body."""
    m = Canvas(cv.w, cv.h)
    m.line(x0, y0, x1, y1, "ink", width=2)
    for (x, y) in ((x0, y0), (x1, y1)):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1
        px, py = -dy / n, dx / n
        m.disc(x + px * 0.9 + 0.5, y + py * 0.9 + 0.5, knob, "ink")
        m.disc(x - px * 0.9 + 0.5, y - py * 0.9 + 0.5, knob, "ink")
    volume(cv, m.mask(), "bone", lo=1, hi=4, radius=1.5)


def lathe(cv, cx, top, profile, ramp, lo=1, hi=None, dither=0.6):
    """A body turned on a lathe: profile is a list of half-widths, one per row from
    the top. Shaded as a cylinder whose sides curve away from the light."""
    mask = set()
    for i, r in enumerate(profile):
        for x in range(int(math.floor(cx - r)), int(math.ceil(cx + r))):
            if abs(x + 0.5 - cx) <= r:
                mask.add((x, top + i))
    volume(cv, mask, ramp, lo=lo, hi=hi, axis="x", dither=dither)
    return mask


def chain(cv, x, y0, y1, colour="stone3"):
    """Hanging chain: links alternate face-on (an oval ring) and edge-on (a bar)."""
    y = y0
    i = 0
    while y < y1:
        if i % 2 == 0:
            # face-on link, 3 wide and 5 tall with a hole
            for yy in range(y, min(y + 5, y1)):
                for xx in (x - 1, x + 1):
                    cv.set(xx, yy, colour)
            cv.set(x, y, colour)
            if y + 4 < y1:
                cv.set(x, y + 4, colour)
            cv.set(x - 1, y + 1, "stone5")
            cv.set(x + 1, y + 3, "stone1")
            y += 4
        else:
            for yy in range(y, min(y + 4, y1)):
                cv.set(x, yy, "stone4" if yy == y + 1 else colour)
            y += 3
        i += 1


def coin(cv, cx, cy, phase, r=3.5):
    """A gold coin seen at a turn of phase 0..3 (face, three-quarter, edge,
    three-quarter back)."""
    rx = [r, r * 0.65, 1.0, r * 0.65][phase % 4]
    m = set()
    for y in range(int(cy - r) - 1, int(cy + r) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            dx = (x + 0.5 - cx) / max(rx, 0.6)
            dy = (y + 0.5 - cy) / r
            if dx * dx + dy * dy <= 1.0:
                m.add((x, y))
    if phase % 4 == 2:
        for (x, y) in m:
            cv.set(x, y, "gold1" if x < cx else "gold0")
        cv.set(int(cx) - 1, int(cy - r) + 1, "fire3")
        return m
    # a flat disc: lit rim toward the light, dark rim away, an embossed inner ring
    for (x, y) in m:
        cv.set(x, y, "gold1")
    for (x, y) in m:
        ux, uy = x + 0.5 - cx, y + 0.5 - cy
        outer = any((x + a, y + b) not in m for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        if outer:
            cv.set(x, y, "fire3" if ux + uy < 0 else "gold0")
        elif rx >= 3 and ((ux / (rx - 1.4)) ** 2 + (uy / (r - 1.4)) ** 2) > 1.0:
            cv.set(x, y, "gold0" if ux + uy < 0 else "fire3")
    if rx >= 2:
        # the stamped mark
        cv.set(int(cx), int(cy), "gold0")
        cv.set(int(cx) - 1 if rx > 2.5 else int(cx), int(cy) - 1, "fire3")
        cv.set(int(cx) - (1 if rx > 2.5 else 0), int(cy - r) + 1, "white")
    return m


def sparkle(cv, cx, cy, size, colour="white", tip="fire3"):
    """Four-pointed twinkle."""
    cv.set(cx, cy, colour)
    for d in range(1, size + 1):
        c = colour if d < size else tip
        for ax, ay in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            cv.set(cx + ax * d, cy + ay * d, c)


def plank_box(cv, w, h, box_top, wood):
    """A chest's box from box_top down: planks every third row, lit left edge, dark right and
    bottom edges. wood: four shades, darkest first."""
    for y in range(box_top, h):
        for x in range(1, w - 1):
            c = wood[2]
            if (y - box_top) % 3 == 2:
                c = wood[1]
            if x == 1:
                c = wood[3]
            if x == w - 2 or y == h - 1:
                c = wood[0]
            cv.set(x, y, c)
