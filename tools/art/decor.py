"""Decorations: things that stand on a tile (pivot at the bottom centre, the point
resting on the floor) and things that hang from a ceiling (pivot at the top)."""

import math

from atlas import Atlas, BOTTOM, TOP
from canvas import Canvas, from_ascii
from shading import bayer, volume, rect_mask, ellipse_mask
from shapes import bone, chain, flame, lathe, rng_for


# ---------------------------------------------------------------- bones and skulls
def bones(kind):
    cv = Canvas(16, 8)
    if kind == 0:
        bone(cv, 2, 5, 12, 6)
    elif kind == 1:
        bone(cv, 2, 6, 12, 3)
        bone(cv, 4, 3, 13, 6)
    else:
        # a jaw and two small bones
        bone(cv, 1, 6, 7, 6, knob=1.0)
        bone(cv, 9, 3, 14, 6, knob=1.0)
        jaw = Canvas(16, 8)
        jaw.hline(5, 9, 4, "ink")
        jaw.vline(5, 2, 4, "ink")
        jaw.vline(9, 2, 4, "ink")
        volume(cv, jaw.mask(), "bone", lo=2, hi=4)
        cv.set(6, 3, "stone4")
        cv.set(8, 3, "stone4")
    cv.outline("ink")
    return cv


SKULL = [
    "..bbbbb..",
    ".bwwwwwb.",
    "bwwwwwwsb",
    "bwkkwkksb",
    "bwkkwkksb",
    ".bwwkwsb.",
    "..bwswb..",
    "..b.b.b..",
]


def skull(kind):
    key = {"b": "ink", "w": "stone5", "s": "stone4", "k": "ink"}
    if kind == 0:
        cv = Canvas(11, 9)
        cv.blit(from_ascii(SKULL, key), 1, 1)
        cv.set(3, 2, "white")
        cv.set(4, 2, "white")
    elif kind == 1:
        # an old one: jaw lost, cracked across the brow, moss creeping over it
        cv = Canvas(11, 9)
        cv.blit(from_ascii(SKULL[:6] + ["..bbbbb.."], key), 1, 2)
        cv.set(4, 3, "ink")
        cv.set(5, 4, "ink")
        cv.set(5, 3, "stone4")
        for x, y, c in ((6, 2, "moss1"), (7, 2, "moss2"), (8, 3, "moss1"), (7, 3, "moss1"),
                        (8, 4, "moss0")):
            cv.set(x, y, c)
        cv.set(3, 3, "white")
    else:
        # a little pile: two skulls and a bone
        cv = Canvas(16, 12)
        bone(cv, 1, 10, 14, 9)
        cv.blit(from_ascii(SKULL, key), 0, 3)
        cv.blit(from_ascii(SKULL, key), 7, 2)
        cv.set(9, 4, "white")
        cv.set(2, 5, "white")
    return cv


# ---------------------------------------------------------------- plants
def grass(kind):
    rng = rng_for("grass_%d" % kind)
    cv = Canvas(16, 10)
    blades = [5, 7, 9][kind]
    for i in range(blades):
        x = 2 + (12 * i) // max(1, blades - 1) + rng.choice((-1, 0, 0, 1))
        h = rng.randrange(4, 10 if kind else 8)
        lean = rng.choice((-1, 0, 1))
        pts = []
        for t in range(h):
            pts.append((x + (lean * t * t) // (h * 2), 9 - t))
        for t, (px, py) in enumerate(pts):
            c = "moss1" if t < h // 3 else "moss2" if t < h - 2 else "moss3"
            cv.set(px, py, c)
    if kind == 2:
        # a pale bloom on the tallest stalk
        cv.set(8, 1, "fire3")
        cv.set(7, 2, "white")
        cv.set(9, 2, "white")
        cv.set(8, 2, "gold1")
    cv.outline("moss0")
    return cv


def moss(kind):
    rng = rng_for("moss_%d" % kind)
    cv = Canvas(16, 6)
    w = [10, 14, 6][kind]
    x0 = (16 - w) // 2
    m = set()
    for x in range(x0, x0 + w):
        t = (x - x0 + 0.5) / w
        h = 1 + int(3.2 * math.sin(t * math.pi) + rng.random() * 1.2)
        for y in range(6 - h, 6):
            m.add((x, y))
    volume(cv, m, "moss", lo=1, hi=4, radius=2.0, dither=0.8)
    for _ in range(w // 3):
        x = rng.randrange(x0, x0 + w)
        ys = [y for (xx, y) in m if xx == x]
        if ys:
            cv.set(x, min(ys), "moss3")
    if kind == 1:
        cv.set(x0 + 4, 6 - 4, "red2")
        cv.set(x0 + 9, 6 - 3, "blue2")
    cv.outline("moss0")
    return cv


def mushroom(kind):
    cv = Canvas(16, 14)
    caps = {
        0: [(8, 13, 5.0, 3.2, 6, "red")],  # one large red toadstool
        1: [(5, 13, 3.0, 2.0, 4, "wood"), (10, 13, 3.6, 2.4, 6, "wood"), (13, 13, 2.0, 1.5, 3, "wood")],
        2: [(6, 13, 3.4, 2.2, 5, "blue"), (11, 13, 2.6, 1.8, 7, "blue")],  # glowing caps
    }[kind]
    for (x, base, rx, ry, stem, ramp) in caps:
        sm = rect_mask(x - 1, base - stem, 2, stem)
        volume(cv, sm, "bone", lo=2, hi=4, axis="x")
        cap = {p for p in ellipse_mask(x, base - stem, rx, ry) if p[1] <= base - stem}
        lo, hi = {"red": (1, 3), "wood": (2, 4), "blue": (1, 4)}[ramp]
        volume(cv, cap, ramp, lo=lo, hi=hi, radius=ry)
        under = [p for p in cap if p[1] == base - stem]
        for p in under:
            cv.set(p[0], p[1], "stone1" if ramp != "blue" else "blue0")
        if ramp == "red":
            for (dx, dy) in ((-2, -2), (1, -3), (3, -1), (-3, 0)):
                cv.set(x + dx, base - stem + dy, "white")
    if kind == 2:
        for (x, y) in ((3, 5), (13, 3), (8, 2)):
            cv.set(x, y, "blue2")  # spores drifting up
    cv.outline("ink")
    return cv


# ---------------------------------------------------------------- candles
def candle_stick(cv, x, base, h, lit_phase=0.0):
    lathe(cv, x + 1.0, base - h, [1.0] * h, "bone", lo=2, hi=4)
    cv.set(x, base - h, "white")
    cv.set(x + 1, base - h + 1, "stone4")  # a drip
    cv.set(x + 1, base - h + 2, "stone4")
    cv.set(x, base - h - 1, "ink")  # wick
    flame(cv, x + 0.5, base - h - 0.5, 4.5, 2.6, lit_phase)


def candle(kind):
    cv = Canvas(14, 16)
    if kind == 0:
        candle_stick(cv, 6, 14, 7, 0.5)
        lathe(cv, 7, 14, [3.5, 2.5], "gold", lo=2, hi=4)  # brass dish
    elif kind == 1:
        for x, h, ph in ((2, 5, 1.0), (6, 8, 2.5), (10, 4, 4.0)):
            candle_stick(cv, x, 15, h, ph)
    else:
        # stuck on a skull
        cv.blit(from_ascii(SKULL, {"b": "ink", "w": "stone5", "s": "stone4", "k": "ink"}), 2, 8)
        candle_stick(cv, 6, 9, 4, 3.0)
        cv.set(6, 9, "white")
        cv.set(8, 9, "white")
    cv.outline("ink")
    return cv


# ---------------------------------------------------------------- containers
def crate(kind):
    if kind == 0:
        w, h = 14, 13
    else:
        w, h = 12, 10
    cv = Canvas(w, h)
    rng = rng_for("crate_%d" % kind)
    for y in range(h):
        for x in range(w):
            c = "wood2"
            if (y % 4) == 3:
                c = "wood1"
            elif (y % 4) == 0:
                c = "wood3" if bayer(x, y) < 0.4 else "wood2"
            if rng.random() < 0.08:
                c = "wood1"
            cv.set(x, y, c)
    # frame and brace
    for x in range(w):
        cv.set(x, 0, "wood3")
        cv.set(x, 1, "wood2")
        cv.set(x, h - 2, "wood1")
        cv.set(x, h - 1, "wood0")
    for y in range(h):
        cv.set(0, y, "wood3")
        cv.set(1, y, "wood2")
        cv.set(w - 2, y, "wood1")
        cv.set(w - 1, y, "wood0")
    for p in cv.line_points(2, h - 3, w - 3, 2):
        cv.set(p[0], p[1], "wood3")
        cv.set(p[0], p[1] + 1, "wood1")
    if kind == 1:
        for (x, y) in ((0, 0), (w - 2, 0), (0, h - 2), (w - 2, h - 2)):
            cv.rect(x, y, 2, 2, "stone3")
            cv.set(x, y, "stone5")
    else:
        for (x, y) in ((1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2)):
            cv.set(x, y, "stone4")
    cv.outline("ink")
    return cv


def barrel(kind):
    w, h = (12, 15) if kind == 0 else (16, 11)
    cv = Canvas(w, h)
    if kind == 0:
        prof = [4.2, 4.8, 5.2, 5.4, 5.5, 5.5, 5.5, 5.5, 5.5, 5.5, 5.5, 5.4, 5.2, 4.8, 4.2]
        lathe(cv, 6, 0, prof, "wood", lo=1, hi=4)
        for y in (2, 12):
            for x in range(w):
                if cv.get(x, y):
                    cv.set(x, y, "stone2" if x > 3 else "stone4")
                    cv.set(x, y + 1, "stone1" if cv.get(x, y + 1) else None)
        for x in (3, 6, 9):
            for y in range(1, 14):
                if cv.get(x, y) in ("wood2", "wood3"):
                    cv.set(x, y, "wood1")
        cv.hline(3, 8, 0, "wood0")
    else:
        # a barrel on its side, its end toward the viewer
        body = rect_mask(0, 1, 10, 9)
        volume(cv, body, "wood", lo=1, hi=4, axis="y")
        for x in (2, 7):
            for y in range(1, 10):
                cv.set(x, y, "stone2" if y > 3 else "stone4")
        end = ellipse_mask(11.5, 5.5, 3.5, 5.0)
        volume(cv, end, "wood", lo=2, hi=4, radius=1.5)
        for (x, y) in end:
            if abs(x + 0.5 - 11.5) < 1.5 and abs(y + 0.5 - 5.5) < 3:
                cv.set(x, y, "wood1")
        cv.set(11, 5, "ink")  # the bung
    cv.outline("ink")
    return cv


def pot(kind):
    cv = Canvas(12, 14)
    if kind == 0:
        # squat clay pot with a wide mouth
        prof = [3.0, 2.4, 3.2, 4.2, 5.0, 5.4, 5.5, 5.4, 5.0, 4.4, 3.6]
        ramp = ["ink", "fire0", "wood2", "wood3", "fire2"]
    elif kind == 1:
        # tall glazed urn with a narrow neck
        prof = [2.6, 1.8, 1.8, 2.6, 3.6, 4.3, 4.6, 4.6, 4.4, 4.0, 3.5, 3.0, 3.2]
        ramp = ["ink", "blue0", "blue1", "blue2", "white"]
    else:
        # round green jug
        prof = [1.8, 1.4, 2.6, 3.8, 4.6, 5.0, 5.0, 4.8, 4.2, 3.4, 2.6]
        ramp = ["ink", "moss0", "moss1", "moss2", "moss3"]
    top = 14 - len(prof)
    lathe(cv, 6, top, prof, ramp, lo=1, hi=4, dither=0.0)
    # the mouth: a dark opening behind a lit rim
    r = prof[0]
    cv.hline(int(6 - r), int(6 + r) - 1, top, ramp[3])
    cv.hline(int(6 - r) + 1, int(6 + r) - 2, top, "ink")
    # a painted band round the belly
    band = top + len(prof) // 2 + 1
    for x in range(12):
        if cv.get(x, band) and cv.get(x, band) != ramp[1]:
            cv.set(x, band, "gold1" if kind != 1 else "white")
        elif cv.get(x, band):
            cv.set(x, band, "gold0" if kind != 1 else "blue1")
    if kind == 0:
        cv.set(8, top + 3, "ink")  # a chip
        cv.set(9, top + 4, "ink")
    cv.outline("ink")
    return cv


# ---------------------------------------------------------------- hanging things
def hanging_chain(kind):
    h = [24, 32, 40][kind]
    cv = Canvas(9, h)
    chain(cv, 4, 0, h - (6 if kind else 0))
    if kind == 1:
        # a hook
        for (x, y) in ((4, h - 6), (4, h - 5), (4, h - 4), (4, h - 3), (5, h - 2), (6, h - 3),
                       (6, h - 4), (3, h - 2), (4, h - 2)):
            cv.set(x, y, "stone3")
        cv.set(6, h - 5, "stone5")
        cv.set(4, h - 4, "stone5")
    elif kind == 2:
        # a shackle, open
        cv.ring(4.5, h - 3.0, 1.6, 3.2, "stone3")
        for (x, y) in ((2, h - 4), (2, h - 5), (3, h - 6)):
            cv.set(x, y, "stone5")
        for x in range(3, 6):
            cv.set(x, h - 2, None)
            cv.set(x, h - 1, None)
    cv.outline("ink")
    return cv


def torch(frame):
    """Wall torch: an iron bracket, a wrapped handle and a living flame."""
    cv = Canvas(14, 26)
    # bracket bolted to the wall
    cv.rect(5, 20, 4, 3, "stone2")
    cv.hline(5, 8, 20, "stone4")
    cv.set(6, 21, "ink")
    cv.line(7, 19, 11, 23, "stone2")
    # handle with its cloth wrapping at the head
    for y in range(12, 22):
        cv.set(6, y, "wood3")
        cv.set(7, y, "wood2")
    cv.rect(5, 11, 4, 3, "wood1")
    cv.hline(5, 8, 11, "wood2")
    cv.set(5, 12, "wood2")
    cv.outline("ink")
    ph = frame * math.pi / 2
    h = 9 + [0, 1.5, 0.5, 2][frame]
    flame(cv, 7.0, 12.0, h, 5.5, ph, lean=[0, 0.1, -0.1, 0.05][frame])
    # sparks drifting up
    sparks = [[(9, 2)], [(5, 1), (10, 4)], [(6, 0)], [(8, 1), (4, 3)]][frame]
    for x, y in sparks:
        cv.set(x, y, "fire3")
    return cv


def build():
    at = Atlas("decor", 256)
    groups = [
        ("bones", bones, 3, BOTTOM, "scattered bones lying on the floor"),
        ("skull", skull, 3, BOTTOM, "skulls: 0 upright, 1 on its side, 2 a small pile"),
        ("grass", grass, 3, BOTTOM, "grass tufts: 0 short, 1 tall, 2 with a flower"),
        ("moss", moss, 3, BOTTOM, "moss mounds: 0 medium, 1 wide with tiny flowers, 2 small"),
        ("mushroom", mushroom, 3, BOTTOM, "mushrooms: 0 red toadstool, 1 brown cluster, 2 glowing blue"),
        ("candle", candle, 3, BOTTOM, "candles: 0 in a brass dish, 1 three stubs, 2 on a skull"),
        ("crate", crate, 2, BOTTOM, "crates: 0 large, 1 small with iron corners"),
        ("barrel", barrel, 2, BOTTOM, "barrels: 0 standing, 1 on its side"),
        ("pot", pot, 3, BOTTOM, "pots: 0 clay, 1 blue glaze, 2 green glaze"),
    ]
    for name, fn, n, pivot, note in groups:
        for i in range(n):
            at.add("%s_%d" % (name, i), fn(i), pivot)
        at.note("%s_0..%d" % (name, n - 1), note + "; pivot on the floor line")
    at.row_break()
    for i in range(3):
        at.add("chain_%d" % i, hanging_chain(i), TOP)
    at.note("chain_0..2", "chains hanging from a ceiling, pivot at the top: 0 short, "
                                   "1 with a hook, 2 long with a shackle")
    at.anim("torch", [torch(i) for i in range(4)], (0.5, 4 / 26.0),
            note="wall torch, 4-frame flicker loop (about 8 frames per second); the pivot is "
                 "the bracket's bolt on the wall")
    return [at]
