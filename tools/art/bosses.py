"""The two bosses, 48x48 (3x3 units), facing right: a stone golem with fire in its
cracks, and a lich floating in rotten robes with a staff of green flame."""

import math
import random

from canvas import Canvas, from_ascii, ramp_step
from player import flash
from rig import overlay
from shading import volume
from shapes import flame

N = 48
GOLEM_RAMP = ["ink", "stone0", "stone1", "stone2", "stone3", "stone4"]
GOLEM_BACK = ["ink", "ink", "stone0", "stone1", "stone2", "stone3"]


def boulder(cv, cx, cy, rx, ry, ramp, seed, moss=0.0, lo=1, hi=5):
    """A rough rounded block of stone."""
    rng = random.Random(seed)
    m = set()
    bumps = [rng.uniform(-0.12, 0.12) for _ in range(8)]
    for y in range(int(cy - ry) - 2, int(cy + ry) + 3):
        for x in range(int(cx - rx) - 2, int(cx + rx) + 3):
            dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            a = math.atan2(dy, dx)
            k = int((a + math.pi) / (math.pi * 2) * 8) % 8
            # squarish: cut stone worn round at the corners
            d = (abs(dx) ** 3 + abs(dy) ** 3) ** (1 / 3.0)
            if d <= 1.0 + bumps[k]:
                m.add((x, y))
    part = Canvas(N, N)
    volume(part, m, ramp, lo=lo, hi=hi, radius=min(rx, ry) * 0.7, dither=0.7)
    for (x, y) in sorted(m):
        if rng.random() < 0.06 and part.get(x, y) not in ("ink",):
            part.set(x, y, ramp_step(part.get(x, y), -1))
        if moss and (x + 0.5 - cx) + (y + 0.5 - cy) * 1.5 < -rx * 0.6 and rng.random() < moss:
            part.set(x, y, "moss1" if rng.random() < 0.6 else "moss2")
    part.outline("ink")
    overlay(cv, part)
    return m


def crack_glow(cv, pts, hot):
    for i in range(len(pts) - 1):
        for (x, y) in cv.line_points(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]):
            cv.set(x, y, "fire3" if hot else "fire1")
            if cv.get(x + 1, y) not in (None, "ink") and hot:
                cv.set(x + 1, y, "fire1")


def golem(dy=0, back_fist=(10, 37), front_fist=(38, 37), back_leg=0, front_leg=0, lean=0,
          glow=1.0, eyes=True):
    """Broad shoulders, a small head sunk between them, arms hanging to the floor."""
    cv = Canvas(N, N)
    hot = glow > 0.5
    L = lean
    # the far side, in shadow: shoulder, arm, fist, leg
    boulder(cv, 13 + L, 18 + dy, 5.5, 5, GOLEM_BACK, 1)
    boulder(cv, (13 + L + back_fist[0]) / 2.0, (18 + dy + back_fist[1]) / 2.0, 3.5, 4, GOLEM_BACK, 9)
    boulder(cv, back_fist[0], back_fist[1], 5, 5, GOLEM_BACK, 2)
    boulder(cv, 29 + back_leg * 0.5, 43 - abs(back_leg) * 0.4, 4.5, 4.5, GOLEM_BACK, 3)
    # near leg and hips
    boulder(cv, 19 + front_leg * 0.5, 43 - abs(front_leg) * 0.4, 5, 4.5, GOLEM_RAMP, 4, moss=0.2)
    boulder(cv, 24 + L * 0.5, 35 + dy, 7.5, 5, GOLEM_RAMP, 10)
    # the chest, its seam of fire
    boulder(cv, 23 + L, 24 + dy, 10.5, 9, GOLEM_RAMP, 5, moss=0.35)
    crack_glow(cv, [(22 + L, 18 + dy), (25 + L, 22 + dy), (22 + L, 27 + dy), (24 + L, 31 + dy)], hot)
    crack_glow(cv, [(25 + L, 22 + dy), (29 + L, 21 + dy)], hot)
    crack_glow(cv, [(23 + L, 34 + dy), (26 + L, 36 + dy)], hot)
    # head, low between the shoulders, a heavy brow over burning eyes
    hx, hy = 26 + L * 1.5, 12 + dy
    boulder(cv, hx, hy, 5.5, 4.5, GOLEM_RAMP, 6, moss=0.5)
    if eyes:
        ex, ey = int(hx), int(hy) + 1
        cv.hline(ex - 2, ex + 4, ey - 1, "stone1")
        cv.hline(ex - 2, ex + 4, ey, "ink")
        cv.hline(ex - 2, ex + 4, ey + 1, "ink")
        for x in (ex - 1, ex + 2):
            cv.rect(x, ey, 2, 2 if glow > 0.9 else 1, "fire3" if hot else "fire1")
            cv.set(x + 1, ey, "white" if glow > 0.9 else ("fire2" if hot else "fire0"))
    # near shoulder, arm and the great fist
    boulder(cv, 33 + L, 18 + dy, 6, 5.5, GOLEM_RAMP, 7, moss=0.3)
    fx, fy = front_fist
    boulder(cv, (34 + L + fx) / 2.0, (19 + dy + fy) / 2.0, 4, 4.5, GOLEM_RAMP, 11)
    boulder(cv, fx, fy, 6, 6, GOLEM_RAMP, 8)
    for k in range(3):
        cv.set(int(fx + 3), int(fy - 3 + k * 2), "stone1")
        cv.set(int(fx + 2), int(fy - 3 + k * 2), "stone4")
    return cv


def golem_anims():
    idle = [golem(0, glow=0.8), golem(1, glow=1.0), golem(1, glow=1.0), golem(0, glow=0.8)]
    walk = [golem(0, back_fist=(13, 36), front_fist=(36, 38), back_leg=3, front_leg=-3, lean=1),
            golem(-1, back_fist=(12, 36), front_fist=(37, 37), lean=1),
            golem(0, back_fist=(9, 38), front_fist=(40, 36), back_leg=-3, front_leg=3, lean=1),
            golem(-1, back_fist=(11, 37), front_fist=(38, 37), lean=1)]
    attack = [golem(0, front_fist=(36, 9), back_fist=(10, 35), lean=-1, glow=1.0),
              golem(-1, front_fist=(32, 6), back_fist=(9, 34), lean=-2, glow=1.0),
              golem(2, front_fist=(41, 41), back_fist=(13, 38), lean=3, glow=1.0),
              golem(1, front_fist=(40, 40), back_fist=(12, 37), lean=2, glow=0.8)]
    # dust thrown up by the slam
    for cv in attack[2:3]:
        for (x, y) in ((33, 45), (35, 44), (47, 44), (45, 43), (32, 43)):
            cv.set(x, y, "stone3")
            cv.set(x, y - 1, "stone4")
    hurt = [flash(golem(0, lean=-1))]
    die = golem_death()
    return [("idle", idle, "idle, breathing embers, loop"), ("walk", walk, "stomping walk, loop"),
            ("attack", attack, "overhead fist slam: raise, raise high, slam, recover"),
            ("hurt", hurt, "hit flash"), ("die", die, "cracks blaze, then it crumbles to rubble; "
                                                     "plays once")]


def golem_death():
    frames = [golem(1, glow=1.0, lean=-1), golem(3, glow=1.0, lean=-2, front_fist=(37, 38),
                                                 back_fist=(12, 38))]
    # the body breaks: blocks slump and spread, the fire in them dying
    pieces = [(13, 18, 5.5, 5, 1), (10, 37, 5, 5, 2), (29, 43, 4.5, 4.5, 3), (19, 43, 5, 4.5, 4),
              (24, 35, 7.5, 5, 10), (23, 24, 10.5, 9, 5), (26, 12, 5.5, 4.5, 6), (33, 18, 6, 5.5, 7),
              (38, 37, 6, 6, 8)]
    for stage in (1, 2, 3):
        cv = Canvas(N, N)
        rng = random.Random(stage)
        for (x, y, rx, ry, seed) in sorted(pieces, key=lambda p: p[1]):
            fall = stage / 3.0
            shrink = 1.0 - 0.15 * stage
            nx = x + (x - 24) * 0.25 * fall + rng.uniform(-1, 1)
            ny = y + (44 - ry * shrink - y) * fall
            boulder(cv, nx, min(ny, 46 - ry * shrink), rx * shrink + 0.5 * stage, ry * shrink,
                    GOLEM_RAMP if stage < 3 else GOLEM_BACK, seed)
        if stage < 3:
            for _ in range(6 - stage * 2):
                x, y = rng.randrange(12, 38), rng.randrange(30, 46)
                if cv.get(x, y) not in (None, "ink"):
                    cv.set(x, y, "fire2" if stage == 1 else "fire0")
        frames.append(cv)
    return frames


# ---------------------------------------------------------------- lich
ROBE = ["ink", "violet0", "violet0", "violet1", "red2"]
LICH_SKULL = [
    "..gfgfg...",
    "..ggggg...",
    ".bwwwwwb..",
    "bwWWwwwwb.",
    "bwWwwwwwb.",
    "bwwkEwkEb.",
    "bwwkkwkkb.",
    ".bwwwkwwb.",
    "..bwtwtb..",
    "...btbt...",
]


def lich(dy=0, lean=0, staff_hand=(35, 26), staff_angle=0.0, cast_hand=None, orb=1.0, hem=0,
         eyes="moss3", robe_drop=0, show_body=True, orb_flare=False):
    cv = Canvas(N, N)
    cx = 22 + lean
    top = 14 + dy
    # the robe: a long bell that ends in rags, floating above the floor
    robe = set()
    bottom = min(N - 1, 43 + dy + robe_drop // 3)
    for y in range(top + robe_drop, bottom + 1):
        t = (y - top) / float(bottom - top)
        half = 5 + 7 * t ** 0.8
        shift = -lean * t * 2 - hem * t * t * 1.5
        for x in range(int(cx - half + shift) - 1, int(cx + half + shift) + 2):
            if abs(x + 0.5 - cx - shift) <= half:
                # ragged hem
                if y > bottom - 4 and ((x * 5 + hem * 3) % 7) < (y - (bottom - 4)) * 1.5:
                    continue
                robe.add((x, y))
    part = Canvas(N, N)
    volume(part, robe, ROBE, lo=1, hi=3, axis="x", dither=0.15)
    # folds falling from the shoulders
    for fx in (-3, 1, 5):
        for y in range(top + 6 + robe_drop, bottom - 2):
            t = (y - top) / float(bottom - top)
            x = int(cx + fx * (1 + t) - lean * t * 2 - hem * t * t * 1.5)
            if (x, y) in robe:
                part.set(x, y, "ink" if t > 0.5 else "violet0")
    # a gold-trimmed collar
    for x in range(int(cx) - 6, int(cx) + 7):
        if (x, top + 2 + robe_drop) in robe:
            part.set(x, top + 2 + robe_drop, "gold1" if x % 2 else "gold0")
    part.outline("ink")
    if show_body:
        # the back hand, raised in a spell or hanging in its sleeve
        hand = Canvas(N, N)
        if cast_hand:
            hx, hy = cast_hand
            hand.line(cx - 3, top + 6, hx, hy, "violet0", width=3)
            for (x, y) in ((hx, hy - 1), (hx - 1, hy - 2), (hx + 1, hy - 2), (hx, hy - 3)):
                hand.set(x, y, "stone4")
            hand.outline("ink")
            overlay(cv, hand)
    overlay(cv, part)
    if show_body:
        skull = from_ascii(LICH_SKULL, {"w": "stone5", "W": "white", "b": "stone3", "k": "ink",
                                        "E": eyes, "t": "stone3", "g": "gold1", "f": "fire3"})
        sk = Canvas(N, N)
        sk.blit(skull, int(cx) - 3, top - 9 + robe_drop)
        # the hood framing the skull
        for (x, y) in ((int(cx) - 4, top - 5), (int(cx) - 4, top - 4), (int(cx) - 4, top - 3),
                       (int(cx) - 4, top - 2), (int(cx) - 3, top - 1), (int(cx) - 5, top - 3),
                       (int(cx) - 5, top - 2), (int(cx) - 5, top - 1), (int(cx) - 4, top)):
            sk.set(x, y + robe_drop, "violet0")
        sk.outline("ink")
        overlay(cv, sk)
        # the staff: gnarled wood, a claw holding the green flame
        sx, sy = staff_hand
        a = math.radians(staff_angle)
        ux, uy = math.sin(a), -math.cos(a)
        tip = (sx + ux * 16, sy + uy * 16)
        foot = (sx - ux * 12, sy - uy * 12)
        st = Canvas(N, N)
        for (x, y) in st.line_points(foot[0], foot[1], tip[0], tip[1]):
            st.set(x, y, "wood2")
            st.set(x + 1, y, "wood1")
        st.set(int(tip[0]) - 1, int(tip[1]), "stone3")
        st.set(int(tip[0]) + 2, int(tip[1]), "stone3")
        # the hand gripping it, from the sleeve
        st.line(cx + 4, top + 7, sx, sy, "violet1", width=3)
        st.rect(int(sx) - 1, int(sy) - 1, 3, 2, "stone4")
        st.outline("ink")
        overlay(cv, st)
        if orb > 0:
            ox, oy = tip[0] + 0.5, tip[1] - 2
            flame(cv, ox, oy + 2, 6 * orb + (3 if orb_flare else 0), 5 * orb + (2 if orb_flare else 0),
                  staff_angle + dy, colours=["moss1", "moss2", "moss3", "white"])
            cv.disc(ox, oy, 1.6 * orb, "moss3")
            cv.set(int(ox), int(oy), "white")
            if orb_flare:
                for ang in range(0, 360, 45):
                    r = math.radians(ang)
                    cv.set(int(ox + math.cos(r) * 7), int(oy + math.sin(r) * 7), "moss3")
    return cv


def wisps(cv, seed, count, rise):
    rng = random.Random(seed)
    for _ in range(count):
        x = rng.randrange(10, 38)
        y = rng.randrange(4, 40) - rise
        cv.set(x, y, "moss3")
        cv.set(x, y + 1, "moss2")
        cv.set(x, y + 2, ("moss1", 160))


def smoke(cv, seed, count, x0, y0, rise):
    """Grey smoke curling up from a flame that has gone out."""
    rng = random.Random(seed)
    for i in range(count):
        x = int(x0 + rng.uniform(-2, 2) + math.sin((i + rise) * 0.9) * 1.5)
        y = int(y0 - i * 2 - rise)
        if 0 <= y < N:
            cv.set(x, y, "stone3" if i < count // 2 else "stone2")
            cv.set(x + 1, y, ("stone2", 150))


def lich_spent(bob):
    """Slumped after a volley: the skull hangs, the staff droops with its flame out, the eyes
    dim, and smoke rises from the cold orb: the moment to strike."""
    cv = lich(3 + bob, lean=-2, staff_hand=(34, 31), staff_angle=58, orb=0, hem=-1 - bob,
              eyes="moss0", robe_drop=2)
    smoke(cv, 40 + bob, 6, 44, 24 - bob, bob)
    return cv


def lich_anims():
    idle = [lich(0, hem=0), lich(-1, hem=1), lich(-2, hem=2), lich(-1, hem=1)]
    for i, cv in enumerate(idle):
        wisps(cv, 10 + i, 2, i)
    walk = [lich(-1, lean=1, hem=2, staff_angle=10), lich(-2, lean=1, hem=3, staff_angle=12),
            lich(-1, lean=1, hem=2, staff_angle=10), lich(0, lean=1, hem=3, staff_angle=8)]
    attack = [lich(-1, staff_hand=(33, 22), staff_angle=-10, cast_hand=(12, 12)),
              lich(-3, staff_hand=(32, 18), staff_angle=-20, cast_hand=(11, 10), orb_flare=True),
              lich(-1, lean=2, staff_hand=(38, 24), staff_angle=40, cast_hand=(14, 16), orb=1.3,
                   orb_flare=True),
              lich(0, lean=1, staff_hand=(36, 26), staff_angle=15, orb=0.8)]
    spent = [lich_spent(0), lich_spent(1), lich_spent(2), lich_spent(1)]
    hurt = [flash(lich(0, lean=-2, hem=-1))]
    die = [lich(0, lean=-2, eyes="white", orb=0.6), lich(2, lean=-1, eyes="moss2", orb=0.3, robe_drop=2)]
    for stage in (1, 2, 3):
        cv = lich(2, robe_drop=6 * stage, show_body=stage < 2, orb=0, eyes="moss1")
        if stage >= 2:
            # only the robe is left, slumped, and the crown on top of it
            crown = from_ascii(["g.g.g", "ggggg", "gfgfg"], {"g": "gold1", "f": "fire3"})
            cv.blit(crown, 19 + stage, 35 + stage)
            cv.outline("ink")
        wisps(cv, 30 + stage, 8 - stage * 2, stage * 4)
        die.append(cv)
    return [("idle", idle, "floating, robe stirring, loop"), ("walk", walk, "gliding forward, loop"),
            ("attack", attack, "spell: raise the staff, gather, thrust the flame, recover"),
            ("spent", spent, "spent after a volley: slumped, staff drooping, flame out and smoking, loop"),
            ("hurt", hurt, "hit flash"),
            ("die", die, "the spirit leaves: robe sinks, bones vanish, crown left on the rags; "
                         "plays once")]
