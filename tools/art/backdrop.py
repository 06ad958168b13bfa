"""Room backdrops: a dark wall of small bricks, kept low in contrast and a step
darker than the terrain so the playfield reads in front of it, and a few larger wall
features (arches, moonlit windows, pillars, banners)."""

import math
import random
import zlib

from atlas import Atlas
from canvas import Canvas
from shading import bayer, volume, rect_mask

T = 16


def rng_for(name):
    return random.Random(zlib.crc32(name.encode()))


def brick_wall(cv, rng, x0=0, y0=0, w=T, h=T, warm=0.1, crack=False, moss=False, hole=False,
               soot=False):
    """Courses 4 px high of bricks 8 px long; the joints fall at the same places in
    every tile so the wall runs on across tiles."""
    for y in range(h):
        for x in range(w):
            course = (y0 + y) // 4
            off = 4 if course % 2 else 0
            bx = (x0 + x + off) % 8
            by = (y0 + y) % 4
            if by == 3 or bx == 7:
                c = "ink"
            elif by == 0 and bx < 6:
                c = "stone1"
            elif by == 2 or bx == 6:
                c = "stone0"
            else:
                c = "stone0" if bayer(x, y) < 0.35 else "stone1"
            cv.set(x0 + x, y0 + y, c)
    # some bricks are a warmer clay, a few darker with age
    for course in range(h // 4):
        off = 4 if (y0 // 4 + course) % 2 else 0
        for b in range(-1, w // 8 + 1):
            bx0 = b * 8 - off
            r = rng.random()
            if r < warm:
                tint = {"stone1": "wood0"}
            elif r < warm + 0.2:
                tint = {"stone1": "stone0", "stone0": "stone0"}
            else:
                continue
            for yy in range(course * 4, course * 4 + 3):
                for xx in range(bx0, bx0 + 7):
                    if 0 <= xx < w:
                        c = cv.get(x0 + xx, y0 + yy)
                        if c in tint:
                            cv.set(x0 + xx, y0 + yy, tint[c])
    for _ in range(int(w * h * 0.02)):
        x, y = rng.randrange(w), rng.randrange(h)
        if cv.get(x0 + x, y0 + y) in ("stone1", "wood1"):
            cv.set(x0 + x, y0 + y, "stone2" if rng.random() < 0.5 else "stone0")
    if crack:
        x, y = rng.randrange(3, w - 3), 0
        while y < h:
            cv.set(x0 + x, y0 + y, "ink")
            y += 1
            x = max(1, min(w - 2, x + rng.choice((-1, 0, 1))))
    if moss:
        for _ in range(3):
            x = rng.randrange(w)
            y = rng.choice((3, 7, 11, 15))
            for dx in range(rng.randrange(2, 5)):
                if y < h:
                    cv.set(x0 + (x + dx) % w, y0 + y, "moss0" if dx % 2 else "moss1")
            if y + 1 < h and rng.random() < 0.5:
                cv.set(x0 + x, y0 + y + 1, "moss0")
    if hole:
        # a brick fallen out of the wall
        course = rng.randrange(h // 4)
        off = 4 if course % 2 else 0
        bx0 = 8 * rng.randrange(0, 2) + (4 if off == 0 else 0) - 4 + off
        bx0 = max(0, min(w - 8, bx0))
        for yy in range(course * 4, course * 4 + 3):
            for xx in range(bx0, bx0 + 7):
                cv.set(x0 + xx, y0 + yy, "ink")
        cv.hline(x0 + bx0, x0 + bx0 + 6, y0 + course * 4 + 2, "stone0")
    if soot:
        cx = rng.randrange(4, w - 4)
        for y in range(h):
            for x in range(w):
                d = abs(x - cx) + (h - y) * 0.2
                if d < 3 and bayer(x, y) < 0.5 and cv.get(x0 + x, y0 + y) != "ink":
                    cv.set(x0 + x, y0 + y, "stone0")


def wall_tile(i):
    rng = rng_for("wall_%d" % i)
    cv = Canvas(T, T)
    kw = [{}, {"warm": 0.25}, {"crack": True}, {"moss": True}, {"hole": True}, {"soot": True},
          {"moss": True, "crack": True}, {"warm": 0.0}][i]
    brick_wall(cv, rng, **kw)
    return cv


def arch():
    """A deep arched alcove set into the wall."""
    w, h = 48, 48
    cv = Canvas(w, h)
    cx, base = 24, 20  # centre of the arch's curve, its springing line
    r_out, r_in = 23.5, 17.5
    recess = set()
    ring = set()
    jamb = set()
    for y in range(h):
        for x in range(w):
            dx, dy = x + 0.5 - cx, y + 0.5 - base
            if y < base:
                d = math.hypot(dx, dy)
                if d <= r_in:
                    recess.add((x, y))
                elif d <= r_out:
                    ring.add((x, y))
            else:
                if abs(dx) <= r_in:
                    recess.add((x, y))
                elif abs(dx) <= r_out:
                    jamb.add((x, y))
    # the alcove: darkness deepening toward the back
    for (x, y) in recess:
        # the inner rim of the opening catches a little light; the back is black
        near = min(abs(x + 0.5 - cx + r_in), abs(x + 0.5 - cx - r_in))
        if y < base:
            near = r_in - math.hypot(x + 0.5 - cx, y + 0.5 - base)
        cv.set(x, y, "stone0" if near < 1.5 or (near < 3 and bayer(x, y) < 0.4) else "ink")
    # its floor and a faint lit edge on the left jamb's inner face
    for x in range(int(cx - r_in), int(cx + r_in) + 1):
        cv.set(x, h - 3, "stone1")
        cv.set(x, h - 2, "stone0")
        cv.set(x, h - 1, "ink")
    # voussoirs: wedge stones around the curve
    for (x, y) in ring:
        ang = math.degrees(math.atan2(cx - (x + 0.5), base - (y + 0.5)))
        seg = int((ang + 90) // 15)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - base)
        edge = ((ang + 90) % 15) < 1.2 or d > r_out - 0.9 or d < r_in + 0.9
        lit = (x + 0.5 - cx) + (y + 0.5 - base) < 0
        if edge:
            c = "ink" if d > r_out - 0.9 or ((ang + 90) % 15) < 1.2 else "stone1"
        else:
            c = "stone3" if lit and d < r_in + 2 else "stone2"
            if seg % 2 and c == "stone2" and bayer(x, y) < 0.3:
                c = "stone1"
        cv.set(x, y, c)
    # keystone
    cv.rect(cx - 3, 0, 6, 7, "stone3")
    cv.rect(cx - 3, 0, 1, 7, "stone4")
    cv.rect(cx + 2, 0, 1, 7, "stone1")
    cv.hline(cx - 3, cx + 2, 7, "ink")
    # jambs: blocks with joints
    for (x, y) in jamb:
        left = x < cx
        c = "stone2"
        if (y - base) % 7 == 6:
            c = "ink"
        elif (y - base) % 7 == 0:
            c = "stone3"
        elif (left and x == int(cx - r_out)) or (not left and x == int(cx + r_in) + 1):
            c = "stone3" if left else "stone1"
        elif (left and x == int(cx - r_in) - 1) or (not left and x == int(cx + r_out)):
            c = "stone1" if left else "ink"
        cv.set(x, y, c)
    rng = rng_for("arch_0")
    for (x, y) in sorted(ring | jamb):
        if cv.get(x, y) == "stone2" and rng.random() < 0.08:
            cv.set(x, y, "stone1")
    # a skull resting at the back of the alcove
    sk = [(22, 41, "stone3"), (23, 41, "stone4"), (24, 41, "stone4"), (25, 41, "stone3"),
          (21, 42, "stone3"), (22, 42, "ink"), (23, 42, "stone4"), (24, 42, "ink"), (25, 42, "stone3"),
          (22, 43, "stone2"), (23, 43, "stone3"), (24, 43, "stone2"), (22, 44, "stone1"), (24, 44, "stone1")]
    for x, y, c in sk:
        cv.set(x, y, c)
    return cv


def window(kind):
    """An arched window with the moon beyond its bars, kind 0 tall, 1 round."""
    if kind == 0:
        w, h = 32, 48
        cx, base, r = 16, 14, 10.5
    else:
        w, h = 32, 32
        cx, base, r = 16, 16, 12.5
    cv = Canvas(w, h)
    opening = set()
    for y in range(h):
        for x in range(w):
            dx, dy = x + 0.5 - cx, y + 0.5 - base
            if kind == 0:
                if (y < base and math.hypot(dx, dy) <= r) or (base <= y < h - 7 and abs(dx) <= r):
                    opening.add((x, y))
            elif math.hypot(dx, dy) <= r:
                opening.add((x, y))
    # the frame: a stone surround two pixels proud of the opening
    frame = set()
    for (x, y) in opening:
        for ax in range(-3, 4):
            for ay in range(-3, 4):
                if abs(ax) + abs(ay) <= 4 and (x + ax, y + ay) not in opening:
                    frame.add((x + ax, y + ay))
    frame = {p for p in frame if 0 <= p[0] < w and 0 <= p[1] < h}
    volume(cv, frame, "stone", lo=1, hi=4, radius=2.0)
    # night sky, brighter toward the moon
    mx, my = cx + 3, base - 3
    for (x, y) in opening:
        d = math.hypot(x + 0.5 - mx, y + 0.5 - my)
        v = 1.0 - d / 18.0 + (bayer(x, y) - 0.5) * 0.25
        cv.set(x, y, "blue1" if v > 0.62 else "blue0" if v > 0.25 else "violet0")
    for (x, y) in opening:
        d = math.hypot(x + 0.5 - mx, y + 0.5 - my)
        if d <= 4.0:
            cv.set(x, y, "white" if d < 3.0 and (x + 0.5 - mx) + (y + 0.5 - my) < 1.5 else "blue2")
    rng = rng_for("window_%d" % kind)
    for _ in range(6):
        x, y = rng.choice(sorted(opening))
        if cv.get(x, y) in ("blue0", "violet0"):
            cv.set(x, y, "blue2")
    # bars: the left faces catch the moonlight
    bars = [cx - 5, cx, cx + 5] if kind == 0 else [cx - 1]
    for bx in bars:
        for y in range(h):
            if (bx, y) in opening:
                cv.set(bx, y, "ink")
                cv.set(bx + 1, y, "stone1")
    cross = [base + 8] if kind == 0 else [base - 1]
    for y in cross:
        for x in range(w):
            if (x, y) in opening:
                cv.set(x, y, "ink")
                if (x, y + 1) in opening:
                    cv.set(x, y + 1, "stone1")
    if kind == 0:
        # the sill and the moonlight spilling onto it
        cv.rect(cx - 13, h - 7, 26, 3, "stone3")
        cv.hline(cx - 13, cx + 12, h - 7, "stone4")
        cv.hline(cx - 13, cx + 12, h - 5, "stone1")
        cv.hline(cx - 13, cx + 12, h - 4, "ink")
        for x in range(cx - 9, cx + 10):
            if bayer(x, h - 6) < 0.5:
                cv.set(x, h - 6, "blue2")
    cv.outline("ink")
    return cv


def pillar(kind):
    """Engaged column: capital, round shaft, base. 0: one tile wide, 1: two."""
    w, h = (16, 48) if kind == 0 else (32, 64)
    cv = Canvas(w, h)
    cap = 5 if kind == 0 else 8
    sw = 10 if kind == 0 else 18
    sx = (w - sw) // 2
    volume(cv, rect_mask(sx, cap, sw, h - 2 * cap), "stone", lo=1, hi=4, axis="x")
    # flutes
    for fx in range(sx + 2, sx + sw - 1, 3):
        for y in range(cap, h - cap):
            c = cv.get(fx, y)
            cv.set(fx, y, "stone0" if c in ("stone1", "stone2") else "stone2")
    for y0, hh in ((0, cap), (h - cap, cap)):
        volume(cv, rect_mask(0, y0, w, hh), "stone", lo=1, hi=5, axis="y", radius=hh / 2.0)
        cv.hline(0, w - 1, y0 + (hh - 1 if y0 == 0 else 0), "ink")
    cv.hline(1, w - 2, cap, "stone0")
    cv.hline(1, w - 2, h - cap - 1, "stone0")
    rng = rng_for("pillar_%d" % kind)
    for _ in range(w * h // 30):
        x, y = rng.randrange(w), rng.randrange(h)
        if cv.get(x, y) in ("stone2", "stone3"):
            cv.set(x, y, "stone1")
    # a crack down the shaft
    x = sx + sw // 2 + 1
    for y in range(cap + 4, cap + 4 + h // 3):
        cv.set(x, y, "ink")
        x += rng.choice((0, 0, 1, -1))
        x = max(sx + 1, min(sx + sw - 2, x))
    cv.outline("ink")
    return cv


def banner(kind):
    """Hanging banner on a rod: 0 red with a gold crown, 1 violet with a skull,
    2 red and torn."""
    w, h = 16, 32
    cv = Canvas(w, h)
    cloth = {0: "red", 1: "violet", 2: "red"}[kind]
    ramp = {"red": ("red0", "red1", "red2"), "violet": ("violet0", "violet1", "red2")}[cloth]
    body = set()
    for y in range(3, h - 1):
        for x in range(2, 14):
            tail = y - (h - 7)
            if tail > 0 and abs(x + 0.5 - 8) < tail * 1.2:
                continue  # swallow-tail cut
            if kind == 2 and y > h - 12 and ((x * 7 + y * 3) % 11 < 3 or x in (5, 6) and y > h - 9):
                continue
            body.add((x, y))
    for (x, y) in body:
        # folds: vertical light bands across the cloth
        f = math.sin((x - 2) / 12.0 * math.pi * 2.0 + 0.6)
        if x == 2:
            c = ramp[2]
        elif x == 13:
            c = ramp[0]
        elif f > 0.55:
            c = ramp[2] if bayer(x, y) < 0.5 else ramp[1]
        elif f < -0.45:
            c = ramp[0]
        else:
            c = ramp[1]
        cv.set(x, y, c)
    # gold trim along the top and the hem
    for x in range(2, 14):
        cv.set(x, 4, "gold1")
        cv.set(x, 5, "gold0")
    if kind in (0, 2):
        crown = ["g.g.g", "ggggg", "gfgfg", "ggggg"]
        for yy, row in enumerate(crown):
            for xx, ch in enumerate(row):
                if ch != "." and (6 + xx, 11 + yy) in body:
                    cv.set(6 + xx, 11 + yy, {"g": "gold1", "f": "fire3"}[ch])
        cv.hline(6, 10, 15, "gold0")
    else:
        skull = [".www.", "wkwkw", "wwwww", ".w.w."]
        for yy, row in enumerate(skull):
            for xx, ch in enumerate(row):
                if ch != ".":
                    cv.set(6 + xx, 11 + yy, {"w": "stone5", "k": "ink"}[ch])
    # rod and cords
    cv.hline(0, 15, 2, "wood2")
    cv.hline(0, 15, 1, "wood3")
    cv.set(0, 1, "gold1")
    cv.set(15, 1, "gold1")
    cv.outline("ink")
    return cv


def build():
    at = Atlas("backdrop", 256)
    for i in range(8):
        at.add("wall_%d" % i, wall_tile(i))
    at.note("wall_0..7", "dark brick wall tiles, 16x16, tile freely in any mix: 0-1 plain, "
                                  "2 cracked, 3 mossy joints, 4 a missing brick, 5 soot, 6 moss and "
                                  "crack, 7 plain and cold")
    at.row_break()
    at.add("arch_0", arch(), note="arched alcove with a skull at the back, 3x3 units")
    at.add("window_0", window(0), note="tall barred window, night sky and moon, 2x3 units")
    at.add("window_1", window(1), note="round barred window with the moon, 2x2 units")
    at.add("pillar_0", pillar(0), note="engaged column, 1x3 units")
    at.add("pillar_1", pillar(1), note="large engaged column, 2x4 units")
    for i in range(3):
        at.add("banner_%d" % i, banner(i))
    at.note("banner_0..2", "hanging banners, 1x2 units: 0 red with crown, 1 violet with "
                                    "skull, 2 red and torn")
    return [at]
