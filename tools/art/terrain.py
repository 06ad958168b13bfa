"""Terrain tiles: cut stone in a running bond, moss on the floors, dark undersides.

The bricks are 16x8 with the joints at fixed places in every tile (row one ends at
the tile's right edge, row two is offset by half a brick), so any piece can sit
next to any other and the masonry runs on. Exposed faces follow the light: tops and
left faces catch it, bottoms and right faces fall into shadow.
"""

import random
import zlib

from atlas import Atlas
from canvas import Canvas
from shading import bayer

T = 16


def rng_for(name):
    return random.Random(zlib.crc32(name.encode()))


# ---------------------------------------------------------------- masonry
def masonry(cv, rng, split=None, dark_brick=False, cracks=0, chips=2, fossil=False,
            stain=False, moss_patch=False, hole=False):
    """Fills the whole tile with two courses of bricks."""
    # course A: one brick from x 0 to 14, joint at x 15, bed joint at y 7
    # course B: bricks meet at x 7, bed joint at y 15
    for y in range(T):
        for x in range(T):
            cv.set(x, y, "stone2")
    a_base = "stone1" if dark_brick else "stone2"
    a_hi = "stone2" if dark_brick else "stone3"
    bricks = []
    if split is None:
        bricks.append((0, 14, 0, 6, a_base, a_hi))
    else:
        bricks.append((0, split - 1, 0, 6, a_base, a_hi))
        bricks.append((split + 1, 14, 0, 6, "stone2", "stone3"))
    bricks.append((-8, 6, 8, 14, "stone2", "stone3"))
    bricks.append((8, 22, 8, 14, "stone2", "stone3"))
    for x0, x1, y0, y1, base, hi in bricks:
        for y in range(y0, y1 + 1):
            for x in range(max(0, x0), min(T - 1, x1) + 1):
                c = base
                # light falls across the brick's face from the top left
                t = ((x - x0) / max(1, x1 - x0) + (y - y0) / max(1, y1 - y0)) / 2
                if y == y0 or x == x0:
                    c = hi
                elif y == y1 or x == x1:
                    c = "stone1"
                elif t < 0.22 and bayer(x, y) < 0.5:
                    c = hi
                elif t > 0.72 and bayer(x, y) < 0.45:
                    c = "stone1" if base == "stone2" else "stone0"
                cv.set(x, y, c)
        # the highlight's corner pixel is a touch brighter
        if x0 >= 0:
            cv.set(x0, y0, "stone4" if base == "stone2" else "stone3")
    # joints
    for x in range(T):
        cv.set(x, 7, "stone0")
        cv.set(x, 15, "stone0")
    for y in range(0, 7):
        cv.set(15, y, "stone0")
        if split is not None:
            cv.set(split, y, "stone0")
    for y in range(8, 15):
        cv.set(7, y, "stone0")
    # texture: pits with a lit lower lip, and a few grains catching the light
    for y in range(T):
        for x in range(T):
            c = cv.get(x, y)
            r = rng.random()
            if c == "stone2" and r < 0.07:
                cv.set(x, y, "stone1")
                if cv.get(x + 1, y + 1) == "stone2" and r < 0.035:
                    cv.set(x + 1, y + 1, "stone3")
            elif c == "stone2" and r < 0.10:
                cv.set(x, y, "stone3")
            elif c == "stone1" and r < 0.06:
                cv.set(x, y, "stone0")
    for _ in range(chips):
        x, y = rng.randrange(1, 14), rng.randrange(1, 14)
        if cv.get(x, y) in ("stone2", "stone1") and cv.get(x + 1, y + 1) in ("stone2", "stone1"):
            cv.set(x, y, "stone0")
            cv.set(x + 1, y + 1, "stone3")
    for _ in range(cracks):
        crack(cv, rng)
    if fossil:
        # a small skull set in the stone
        x, y = rng.randrange(3, 9), rng.choice((1, 9))
        cv.rect(x, y, 5, 4, "stone1")
        cv.rect(x + 1, y, 3, 1, "stone3")
        cv.rect(x, y + 1, 5, 2, "stone3")
        cv.set(x + 1, y + 1, "stone0")
        cv.set(x + 3, y + 1, "stone0")
        cv.set(x, y + 1, "stone4")
        cv.set(x + 1, y + 3, "stone2")
        cv.set(x + 3, y + 3, "stone2")
        cv.set(x + 2, y + 2, "stone1")
    if stain:
        # water seeping from a joint darkens the stone below it
        x = rng.randrange(2, 12)
        for y in range(8, 15):
            for dx in (0, 1):
                c = cv.get(x + dx, y)
                if c in ("stone2", "stone3") and (dx == 0 or bayer(x + dx, y) < 0.5):
                    cv.set(x + dx, y, "stone1")
    if moss_patch:
        cx, cy = rng.randrange(3, 12), rng.choice((5, 6, 13, 14))
        for dx in range(-3, 4):
            for dy in range(-1, 2):
                if abs(dx) + abs(dy) * 2 <= 3 and rng.random() < 0.85:
                    cv.set(cx + dx, cy + dy, "moss1" if dy < 1 else "moss0")
        cv.set(cx, cy - 1, "moss2")
    if hole:
        x, y = rng.randrange(3, 10), rng.choice((2, 10))
        cv.rect(x, y, 3, 2, "ink")
        cv.hline(x, x + 2, y + 2, "stone3")
        cv.set(x + 3, y, "stone1")


def crack(cv, rng):
    x, y = rng.randrange(2, 13), rng.randrange(1, 6)
    for _ in range(rng.randrange(5, 9)):
        if cv.get(x, y) is None:
            break
        cv.set(x, y, "ink")
        if cv.get(x + 1, y) not in (None, "ink", "stone0"):
            cv.set(x + 1, y, "stone3")
        y += 1
        x += rng.choice((-1, 0, 0, 1))
        if not (0 <= x < T):
            break


# ---------------------------------------------------------------- exposed faces
def face_top(cv, rng, bare=()):
    """Floor surface: a mat of moss whose fringe hangs unevenly; where the mat is
    worn away (columns in bare) the stone shows a lit lip."""
    depth = []
    d = rng.randrange(2, 4)
    for x in range(T):
        d = max(2, min(4, d + rng.choice((-1, 0, 0, 1))))
        depth.append(d)
    for x in range(T):
        if x in bare:
            cv.set(x, 0, "stone5" if rng.random() < 0.3 else "stone4")
            if cv.get(x, 1) != "stone0":
                cv.set(x, 1, "stone3")
            continue
        dd = depth[x]
        if x - 1 in bare or x + 1 in bare:
            dd = 1  # the mat thins out at its edge
        elif rng.random() < 0.12:
            dd += rng.randrange(2, 4)  # a strand of moss hanging over the stone
        for y in range(dd):
            c = "moss2" if y < dd - 1 else "moss1"
            if y == 0:
                c = "moss3" if rng.random() < 0.55 else "moss2"
            cv.set(x, y, c)
        cv.set(x, dd, "moss0")
        if cv.get(x, dd + 1) not in ("stone0",):
            cv.set(x, dd + 1, "stone1")
    # a few bright blades and dark roots keep the mat from reading as a stripe
    for _ in range(3):
        x = rng.randrange(T)
        if x not in bare:
            cv.set(x, 1, "moss3")
    for _ in range(2):
        x = rng.randrange(T)
        if x not in bare:
            cv.set(x, 2, "moss1")


def face_bottom(cv, rng):
    """Ceiling underside: the stone falls into shadow and ends in a ragged edge."""
    for x in range(T):
        cv.set(x, 13, "stone1" if cv.get(x, 13) != "stone0" else "stone0")
        cv.set(x, 14, "stone0")
        cv.set(x, 15, "ink")
    x = 0
    while x < T:
        r = rng.random()
        if r < 0.25:
            cv.set(x, 15, None)
        elif r < 0.33 and x < T - 1:
            cv.set(x, 15, None)
            cv.set(x + 1, 15, None)
            cv.set(x, 14, "ink")
            cv.set(x + 1, 14, "ink")
            x += 1
        x += 1
    # drips of rock and roots of moss hang from the underside
    for _ in range(rng.randrange(1, 3)):
        x = rng.randrange(2, 13)
        cv.set(x, 13, "stone1")
        cv.set(x + 1, 13, "stone1")
        cv.set(x, 14, "stone1")
        cv.set(x + 1, 14, "stone0")
        cv.set(x, 15, "stone0")
        cv.set(x + 1, 15, "ink")
        cv.set(x - 1, 15, "ink")
    for _ in range(rng.randrange(0, 2)):
        x = rng.randrange(1, 15)
        for y, c in ((11, "moss0"), (12, "moss1"), (13, "moss1"), (14, "moss0"), (15, "moss0")):
            cv.set(x, y, c)


def face_left(cv, rng, top=False, bottom=False):
    """Left face: it looks toward the light, so it gets a bright rim."""
    for y in range(T):
        c = cv.get(0, y)
        if c in (None, "ink"):
            continue
        if c.startswith("moss"):
            cv.set(0, y, "moss2" if c != "moss0" else "moss1")
            continue
        cv.set(0, y, "stone4" if c != "stone0" else "stone2")
        nxt = cv.get(1, y)
        if nxt in ("stone1", "stone2"):
            cv.set(1, y, "stone3")
    # ragged: a few rim pixels bitten out
    for y in range(2 if top else 0, T - (2 if bottom else 0)):
        if rng.random() < 0.12:
            cv.set(0, y, None)
            if cv.get(1, y) not in (None,):
                cv.set(1, y, "stone4" if not str(cv.get(1, y)).startswith("moss") else "moss2")


def face_right(cv, rng, top=False, bottom=False):
    """Right face: turned from the light, it ends in a dark edge."""
    for y in range(T):
        c = cv.get(15, y)
        if c is None:
            continue
        if c.startswith("moss"):
            cv.set(15, y, "moss0")
            cv.set(14, y, "moss1" if cv.get(14, y) in ("moss2", "moss3") else cv.get(14, y))
            continue
        cv.set(15, y, "ink")
        nxt = cv.get(14, y)
        if nxt in ("stone2", "stone3", "stone4"):
            cv.set(14, y, "stone1")
    for y in range(2 if top else 0, T - (2 if bottom else 0)):
        if rng.random() < 0.12:
            cv.set(15, y, None)
            cv.set(14, y, "ink")


def round_corner(cv, corner, light):
    """Cuts the tile's outer corner so block ends read as rounded."""
    x = 0 if "l" in corner else 15
    y = 0 if "t" in corner else 15
    sx = 1 if x == 0 else -1
    sy = 1 if y == 0 else -1
    cv.set(x, y, None)
    cv.set(x + sx, y, None)
    cv.set(x, y + sy, None)
    edge = light if light else "ink"
    for px, py in ((x + sx, y + sy), (x + 2 * sx, y), (x, y + 2 * sy)):
        c = cv.get(px, py)
        if c is not None:
            cv.set(px, py, edge if not str(c).startswith("moss") else ("moss3" if light else "moss0"))


# ---------------------------------------------------------------- pieces
def piece(name, top=False, bottom=False, left=False, right=False, bare=(), **kw):
    rng = rng_for(name)
    cv = Canvas(T, T)
    masonry(cv, rng, **kw)
    if top:
        face_top(cv, rng, bare)
    if bottom:
        face_bottom(cv, rng)
    if left:
        face_left(cv, rng, top, bottom)
    if right:
        face_right(cv, rng, top, bottom)
    if top and left:
        round_corner(cv, "tl", "moss3")
    if top and right:
        round_corner(cv, "tr", None)
    if bottom and left:
        round_corner(cv, "bl", "stone3")
    if bottom and right:
        round_corner(cv, "br", None)
    return cv


def variant(i, rng_seed):
    """Decoration of the masonry for variant i: mostly plain, now and then a crack,
    a darker brick, a fossil, a water stain or a moss patch."""
    r = random.Random(rng_seed * 7919 + i)
    kw = {"split": r.choice((None, None, 5, 10, 6, 9)), "chips": r.randrange(1, 4)}
    extra = i % 6
    if extra == 5 and not (rng_seed == 2 and i == 5):
        extra = 0  # the skull in the stone is a rare find: one inner piece only
    if extra == 1:
        kw["cracks"] = 1
    elif extra == 2:
        kw["dark_brick"] = True
    elif extra == 3:
        kw["stain"] = True
    elif extra == 4:
        kw["moss_patch"] = True
    elif extra == 5:
        kw["fossil"] = True
    return kw


def destructible(i):
    """Breakable stone: paler, warmer and split by deep cracks, so it reads as
    something a bomb can clear."""
    rng = rng_for("destruct_%d" % i)
    cv = Canvas(T, T)
    for y in range(T):
        for x in range(T):
            cv.set(x, y, "stone3")
    # one block with its own bevel: the piece stands apart from the masonry
    for x in range(T):
        cv.set(x, 0, "stone4")
        cv.set(x, 15, "ink")
        cv.set(x, 14, "stone1")
    for y in range(T):
        cv.set(0, y, "stone4")
        cv.set(15, y, "ink")
        cv.set(14, y, "stone1")
    cv.set(0, 0, "stone5")
    cv.set(1, 1, "stone5")
    for y in range(1, 14):
        for x in range(1, 14):
            r = rng.random()
            if r < 0.10:
                cv.set(x, y, "stone2")
            elif r < 0.16:
                cv.set(x, y, "stone4")
            elif (x + y) % 7 == 0 and bayer(x, y) < 0.25:
                cv.set(x, y, "wood3")
    # the cracks: a main fissure and branches, with lit lips on their lower-right side
    starts = [((2, 1), (1, 1)), ((13, 2), (-1, 1)), ((7, 14), (0, -1))]
    for n, ((sx, sy), (dx, dy)) in enumerate(starts[: 2 + (i % 2)]):
        x, y = sx + rng.randrange(-1, 2), sy
        for _ in range(rng.randrange(8, 13)):
            if not (1 <= x <= 14 and 1 <= y <= 14):
                break
            cv.set(x, y, "ink")
            if cv.get(x + 1, y) not in ("ink",) and x + 1 < 15:
                cv.set(x + 1, y, "stone5")
            if rng.random() < 0.5:
                x += dx if dx else rng.choice((-1, 1))
            if rng.random() < 0.8:
                y += dy if dy else rng.choice((0, 1))
    if i == 2:
        # a chunk already knocked loose in the corner
        for y in range(10, 15):
            for x in range(10 + (14 - y), 15):
                cv.set(x, y, None)
        cv.line(10, 14, 14, 10, "ink")
    # pebbles of grit
    for _ in range(3):
        x, y = rng.randrange(2, 13), rng.randrange(2, 13)
        if cv.get(x, y) == "stone3":
            cv.set(x, y, "stone1")
            cv.set(x - 1, y - 1, "stone5")
    return cv


def platform(kind):
    """One-way wooden platform: a plank along the tile's top resting on a beam."""
    cv = Canvas(T, T)
    rng = rng_for("platform_%d" % kind)
    for x in range(T):
        for y, c in ((0, "wood3"), (1, "wood2"), (2, "wood2"), (3, "wood2"), (4, "wood1"),
                     (5, "ink")):
            cv.set(x, y, c)
        if rng.random() < 0.3:
            cv.set(x, rng.choice((2, 3)), "wood1")
        if rng.random() < 0.2:
            cv.set(x, 1, "wood3")
    # the beam under the plank, set back in shadow
    for x in range(1 if kind == 0 else 0, 15 if kind == 2 else T):
        cv.set(x, 6, "wood1")
        cv.set(x, 7, "wood0")
        cv.set(x, 8, "ink")
    joint = {0: 10, 1: 7, 2: 5}[kind]
    cv.vline(joint, 1, 4, "wood0")
    cv.set(joint, 0, "wood2")
    for nx in (joint - 2, joint + 2):
        cv.set(nx, 2, "stone4")
        cv.set(nx, 3, "stone1")
    if kind == 0:
        cv.set(0, 0, None)
        cv.vline(0, 1, 5, "ink")
        cv.set(1, 1, "wood3")
        cv.vline(0, 6, 8, "ink")
        cv.rect(1, 9, 3, 1, "ink")
        cv.rect(1, 6, 3, 3, "wood2")
        cv.set(2, 7, "stone4")
    if kind == 2:
        cv.set(15, 0, None)
        cv.vline(15, 1, 5, "ink")
        cv.vline(15, 6, 8, "ink")
        cv.rect(12, 9, 3, 1, "ink")
        cv.rect(12, 6, 3, 3, "wood1")
        cv.set(13, 7, "stone4")
    return cv


def column():
    cv = piece("column_0", left=True, right=True)
    return cv


def build():
    at = Atlas("terrain", 256)
    # two of the middle floor pieces have the moss worn through to the stone
    worn = {3: range(4, 11), 5: range(9, 16)}
    for i in range(8):
        left, right = i < 2, i >= 6
        at.add("top_%d" % i, piece("top_%d" % i, top=True, left=left, right=right,
                                   bare=worn.get(i, ()), **variant(i, 1)))
    at.note("top_0..7", "floor surface (nothing above, tile below): 0-1 left end, "
                                 "2-5 middle, 6-7 right end")
    at.row_break()
    for i in range(11):
        left, right = i < 3, i >= 8
        at.add("middle_%d" % i, piece("middle_%d" % i, left=left, right=right,
                                      **variant(i, 2)))
    at.note("middle_0..10", "inside the mass (tiles above and below): 0-2 left face, "
                                     "3-7 inner, 8-10 right face")
    at.row_break()
    for i in range(8):
        left, right = i < 2, i >= 6
        at.add("bottom_%d" % i, piece("bottom_%d" % i, bottom=True, left=left, right=right,
                                      **variant(i, 3)))
    at.note("bottom_0..7", "ceiling underside (tile above, nothing below): 0-1 left end, "
                                    "2-5 middle, 6-7 right end")
    at.row_break()
    ends = [(True, False), (False, False), (False, True), (True, True)]
    for i, (left, right) in enumerate(ends):
        at.add("ledge_%d" % i, piece("ledge_%d" % i, top=True, bottom=True, left=left,
                                     right=right, **variant(i, 4)))
    at.note("ledge_0..3", "one tile thick (nothing above or below): 0 left end, "
                                   "1 middle, 2 right end, 3 single block")
    at.add("column_0", column(),
           note="both side faces exposed, tiles above and below: the sprite for the tile "
                "template itself, kept where a tile has no side neighbours inside a wall")
    at.row_break()
    for i in range(3):
        at.add("destruct_%d" % i, destructible(i))
    at.note("destruct_0..2", "destructible cracked stone, three looks")
    for i in range(3):
        at.add("platform_%d" % i, platform(i))
    at.note("platform_0..2", "one-way wooden platform, plank along the tile's top: "
                                      "0 left end, 1 middle, 2 right end")
    return [at]
