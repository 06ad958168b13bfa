"""Enemies, all facing right (the engine mirrors them) with the pivot at the centre
of the body: slime, bat, skeleton, spider, mimic, and the two bosses of 3x3 units."""

import math
import random

from atlas import Atlas, BOTTOM
from canvas import Canvas, from_ascii, ramp_step
from player import flash
from rig import Pose, overlay, reach, strip, template
from shading import bayer, volume, ellipse_mask, rect_mask
from shapes import bone, plank_box

import bosses


# ---------------------------------------------------------------- slime
SLIME_RAMP = ["ink", "moss0", "moss1", "moss2", "moss3"]


def slime_body(w, h, dy=0, eyes=True, squint=False, size=16):
    """A dome of jelly w wide and h tall, resting on the frame's floor (row 15)."""
    cv = Canvas(size, size)
    cx = size / 2.0
    bottom = size - 1 + dy
    m = set()
    for y in range(size):
        for x in range(size):
            u = (x + 0.5 - cx) / (w / 2.0)
            v = (bottom + 0.5 - (y + 0.5)) / h  # 0 at the floor, 1 at the crown
            if v < 0 or v > 1:
                continue
            # sides bulge a little above the floor, then round over the top
            half = math.sqrt(max(0.0, 1 - v ** 2.2)) * (1.0 if v > 0.15 else 0.9 + v * 0.66)
            if abs(u) <= half:
                m.add((x, y))
    volume(cv, m, SLIME_RAMP, lo=1, hi=4, radius=max(2.0, h / 2.5))
    top = min(p[1] for p in m)
    # a bubble suspended in the jelly and the wet shine
    cv.set(int(cx - w * 0.25), top + 2, "white")
    cv.set(int(cx - w * 0.25) + 1, top + 2, "moss3")
    cv.set(int(cx - w * 0.25), top + 3, "moss3")
    cv.set(int(cx) - 1, bottom - 2, "moss1")
    if eyes:
        ey = top + max(2, int(h * 0.4))
        for ex in (int(cx + w * 0.05), int(cx + w * 0.3)):
            if squint:
                cv.set(ex, ey + 1, "ink")
                cv.set(ex - 1, ey, "ink")
            else:
                cv.set(ex, ey, "ink")
                cv.set(ex, ey + 1, "ink")
                cv.set(ex - 1, ey, "moss0")
    cv.outline("ink")
    return cv


def slime_anims():
    idle = [slime_body(13, 9), slime_body(13.6, 8.5), slime_body(14, 8), slime_body(13.4, 8.8)]
    move = [slime_body(15, 6.5), slime_body(10.5, 11), slime_body(12, 9.5, dy=-3),
            slime_body(14.5, 7)]
    hurt = [flash(slime_body(14, 8, squint=True))]
    die = []
    for i, (w, h) in enumerate(((15, 6), (16, 4), (16, 3), (16, 2.2))):
        cv = slime_body(w, h, eyes=i < 2, squint=True)
        rng = random.Random(i + 3)
        for _ in range(5 - i):
            x, y = rng.randrange(1, 15), rng.randrange(2, 10)
            cv.set(x, y - i, "moss2")
            cv.set(x, y - i + 1, "moss1")
        if i == 3:
            for j, p in enumerate(cv.px):
                x, y = j % 16, j // 16
                if p is not None and bayer(x, y) < 0.5:
                    cv.px[j] = None
        die.append(cv)
    return idle, move, hurt, die


# ---------------------------------------------------------------- bat
def bat(frame):
    cv = Canvas(16, 16)
    cx, cy = 8, 8
    tip_y = [1, 6, 12, 6][frame]
    elbow_y = [3, 6, 9, 6][frame]
    body_dy = [1, 0, -1, 0][frame]
    for side in (-1, 1):
        shoulder = (cx + side * 1.5, cy - 1 + body_dy)
        elbow = (cx + side * 4.5, elbow_y + body_dy)
        tip = (cx + side * 7.5, tip_y + body_dy)
        # the membrane: from the arm bones down to a scalloped trailing edge
        lower = [(cx + side * 7.2, tip_y + 3 + body_dy), (cx + side * 5.5, elbow_y + 3.5 + body_dy),
                 (cx + side * 3.5, elbow_y + 2.5 + body_dy), (cx + side * 1.5, cy + 3 + body_dy)]
        pts = [shoulder, elbow, tip] + lower
        wing = Canvas(16, 16)
        wing.polygon(pts, "violet0")
        for p in wing.mask():
            cv.set(p[0], p[1], "violet0")
        for a, b in ((shoulder, elbow), (elbow, tip)):
            for (x, y) in cv.line_points(a[0], a[1], b[0], b[1]):
                cv.set(x, y, "violet1")
        # notches in the trailing edge
        for (x, y) in ((cx + side * 5.5, elbow_y + 4 + body_dy),):
            cv.set(int(x), int(y), None)
    body = ellipse_mask(cx, cy + 1 + body_dy, 2.6, 3.4)
    volume(cv, body, ["ink", "stone0", "violet0", "violet1", "stone3"], lo=1, hi=4)
    # ears and eyes
    cv.set(cx - 2, cy - 3 + body_dy, "violet0")
    cv.set(cx + 1, cy - 3 + body_dy, "violet0")
    cv.set(cx - 1, cy + body_dy, "red2")
    cv.set(cx + 1, cy + body_dy, "red2")
    cv.set(cx, cy + 2 + body_dy, "white")  # a fang
    cv.outline("ink")
    return cv


# ---------------------------------------------------------------- skeleton
RIBS = [
    "..bwwb..",
    ".bwbwwb.",
    ".bwwbwb.",
    ".bwbwwb.",
    "..bwwb..",
    "...ww...",
    "..wwww..",
]
SKULL_SIDE = [
    "..wwwww.",
    ".wWWwwww",
    "wWWwwwww",
    "wWwwwkrw",
    "wwwwwkkw",
    ".swwwwww",
    "..s.twtw",
    "....sss.",
]
BONE = ("stone4", "stone5", "white")


def skeleton_figure(pose, weapon_angle=None, eye="red2", dark=False):
    S = 32
    cv = Canvas(S, S)
    hx, hy = pose.hip
    sx = hx + pose.lean
    sy = hy - 6
    bones = BONE if not dark else tuple(ramp_step(c, -1) for c in BONE)
    back_bones = tuple(ramp_step(c, -1) for c in bones)

    def limb(a, target, cols, bend, joint_len=3.2):
        mid = reach(a, target, joint_len, joint_len, bend)
        part = strip(S, S, [a, mid, target], 1, cols)
        part.set(int(round(mid[0])), int(round(mid[1])), cols[2])
        return part, mid

    # back arm and leg
    part, _ = limb((sx + 1, sy + 1), pose.back_hand, back_bones, pose.elbow_bend)
    overlay(cv, part, seam=False)
    part, _ = limb((hx + 1, hy), pose.back_foot, back_bones, pose.knee_bend)
    part.rect(int(pose.back_foot[0]) - 1, int(pose.back_foot[1]) + 1, 3, 1, back_bones[1])
    overlay(cv, part)
    part, _ = limb((hx - 1, hy), pose.front_foot, bones, pose.knee_bend)
    part.rect(int(pose.front_foot[0]) - 1, int(pose.front_foot[1]) + 1, 3, 1, bones[1])
    overlay(cv, part)
    # pelvis, ribs, skull
    cv.rect(hx - 2, hy - 1, 4, 2, bones[1])
    cv.hline(hx - 2, hx + 1, hy - 1, bones[2])
    overlay(cv, template(RIBS, {"w": bones[2], "b": "ink"}, sx - 4, hy - 8, S, S))
    head_rows = [r.replace("r", "R") for r in SKULL_SIDE]
    overlay(cv, template(head_rows, {"w": bones[1], "W": bones[2], "k": "ink", "s": bones[0],
                                     "R": eye, "t": "ink"},
                         sx - 4 + pose.head[0], hy - 15 + pose.head[1], S, S))
    # front arm with its rusty blade
    part, _ = limb((sx - 1, sy + 1), pose.front_hand, bones, pose.elbow_bend)
    overlay(cv, part)
    if weapon_angle is not None:
        hxp, hyp = pose.front_hand
        a = math.radians(weapon_angle)
        tipx, tipy = hxp + math.sin(a) * 9, hyp - math.cos(a) * 9
        blade = Canvas(S, S)
        for (x, y) in blade.line_points(hxp + math.sin(a) * 2, hyp - math.cos(a) * 2, tipx, tipy):
            blade.set(x, y, "stone4")
        pts = blade.line_points(hxp + math.sin(a) * 2, hyp - math.cos(a) * 2, tipx, tipy)
        for i, (x, y) in enumerate(pts):
            if i % 3 == 1:
                blade.set(x, y, "wood2")  # rust
        # the cross-guard
        gx, gy = hxp + math.sin(a) * 1.5, hyp - math.cos(a) * 1.5
        blade.set(int(round(gx + math.cos(a))), int(round(gy + math.sin(a))), "wood1")
        blade.set(int(round(gx - math.cos(a))), int(round(gy - math.sin(a))), "wood1")
        overlay(cv, blade)
        cv.set(int(round(hxp)), int(round(hyp)), bones[2])
    cv.outline("ink")
    return cv


def SP(dy=0, lean=0, head=(0, 0), bh=(1, 5), fh=(2, 3), bf=(1, 5), ff=(-1, 5), eb=-1):
    hx, hy = 16, 24 + dy
    sx, sy = hx + lean, hy - 6
    return Pose(hip=(hx, hy), lean=lean, head=head,
                back_hand=(sx + 1 + bh[0], sy + 1 + bh[1]), front_hand=(sx - 1 + fh[0], sy + 1 + fh[1]),
                back_foot=(hx + 1 + bf[0], hy + bf[1] - dy), front_foot=(hx - 1 + ff[0], hy + ff[1] - dy),
                elbow_bend=eb)


def skeleton_anims():
    idle = [skeleton_figure(SP(0), 60), skeleton_figure(SP(1, head=(0, 0), fh=(2, 3)), 62)]
    walk_legs = [((4, 5), (-3, 5)), ((1, 5), (0, 4)), ((-3, 5), (4, 5)), ((0, 4), (1, 5))]
    walk = []
    for i, (bf, ff) in enumerate(walk_legs):
        dy = 0 if i % 2 == 0 else -1
        walk.append(skeleton_figure(SP(dy, lean=1, bh=(-bf[0] // 2, 4), fh=(2 + ff[0] // 3, 3),
                                       bf=bf, ff=ff), 70))
    attack = [skeleton_figure(SP(0, lean=-1, head=(-1, 0), fh=(-2, -5), bf=(3, 5), ff=(-2, 5)), -30),
              skeleton_figure(SP(0, lean=1, fh=(5, -2), bf=(4, 5), ff=(-3, 5)), 60),
              skeleton_figure(SP(1, lean=2, fh=(6, 2), bf=(5, 5), ff=(-3, 5)), 130)]
    hurt = [flash(skeleton_figure(SP(0, lean=-2, head=(-1, 1), fh=(-3, 0)), 20))]
    die = skeleton_collapse()
    return idle, walk, attack, hurt, die


def skeleton_collapse():
    """The bones give way: the skull drops, the frame folds, a heap remains."""
    frames = []
    f0 = skeleton_figure(SP(2, lean=-1, head=(-1, 2), fh=(-2, 2), bh=(2, 4), bf=(2, 3), ff=(-2, 3)),
                         None, eye="red1")
    frames.append(f0)
    for stage in range(1, 4):
        cv = Canvas(32, 32)
        # the heap of bones, settling lower each frame
        heap = [(8, 29, 15, 27), (13, 30, 22, 29), (17, 27, 23, 30), (10, 30, 14, 28)]
        for i, (x0, y0, x1, y1) in enumerate(heap[: 1 + stage]):
            bone(cv, x0, y0 + (1 if stage > 1 else 0) - (3 - stage) * (i % 2) * 2,
                 x1, y1 + (1 if stage > 1 else 0), knob=1.0)
        # the ribcage lying on its side and the skull rolling forward
        ribs = from_ascii(RIBS[:5], {"w": "stone4", "b": "ink"}).rotated90()
        cv.blit(ribs, 12, 31 - ribs.h - (2 if stage == 1 else 0))
        skull = from_ascii(SKULL_SIDE, {"w": "stone4", "W": "stone5", "k": "ink", "s": "stone3",
                                        "r": "red1" if stage < 3 else "ink", "t": "ink"})
        sx = [14, 18, 20][stage - 1]
        sy = [20, 25, 24][stage - 1]
        cv.blit(skull, sx, sy)
        cv.outline("ink")
        frames.append(cv)
    return frames


# ---------------------------------------------------------------- spider
# Lighter than the walls behind it, so the spider reads against the dark stone.
SPIDER_RAMP = ["ink", "wood1", "wood2", "wood3", "skin0"]


def spider(frame):
    """Side view, head to the right: four legs a side arch high over the body and
    plant far out, stepping in two alternating sets."""
    w, h = 24, 16
    cv = Canvas(w, h)
    bob = [0, -1, 0, -1][frame]
    body_y = 10 + bob
    abd = ellipse_mask(8.5, body_y - 0.5, 5.5, 4.0)
    head = ellipse_mask(15.5, body_y + 0.5, 3.2, 2.5)
    legs_far, legs_near = Canvas(w, h), Canvas(w, h)
    feet = [23.0, 19.5, 6.0, 1.0]
    knees = [(20.5, 6.0), (17.5, 5.0), (10.0, 5.0), (5.0, 6.0)]
    for i in range(4):
        hip = (14.5 - i * 0.8, body_y - 1)
        for near, layer in ((False, legs_far), (True, legs_near)):
            moving = (i + (1 if near else 0) + frame) % 2 == 0
            step = (1.5 if frame in (0, 1) else -1.5) * (1 if moving else -1)
            lift = 1 if moving and frame % 2 == 0 else 0
            shift = 0 if near else -1.5
            fx = feet[i] + step * 0.6 + shift
            kx, ky = knees[i]
            knee = (kx + step * 0.3 + shift, ky + bob + (0 if near else 1))
            cols = ("wood1", "wood2", "wood3") if near else ("ink", "wood0", "wood1")
            layer.blit(strip(w, h, [hip, knee, (fx, 15 - lift)], 1, cols), 0, 0)
    overlay(cv, legs_far, seam=False)
    body = Canvas(w, h)
    volume(body, abd, SPIDER_RAMP, lo=1, hi=4)
    volume(body, head, SPIDER_RAMP, lo=1, hi=3)
    # the red mark on its back, the cluster of eyes, the fangs
    for (x, y, c) in ((8, -3, "fire3"), (7, -2, "fire2"), (9, -2, "fire2"), (8, -1, "fire1"),
                      (8, 0, "fire0")):
        body.set(x, body_y + y, c)
    body.set(16, body_y - 1, "red2")
    body.set(17, body_y, "red2")
    body.set(18, body_y, "red1")
    body.set(18, body_y + 2, "stone4")
    body.set(17, body_y + 3, "stone3")
    overlay(cv, body)
    overlay(cv, legs_near)
    cv.outline("ink")
    return cv


# ---------------------------------------------------------------- mimic
def mimic(gape, tongue=False, shut_teeth=False):
    """The chest that bites: gape is how far the lid stands open, in pixels."""
    w, h = 18, 20
    cv = Canvas(w, h)
    wood = ("wood0", "wood1", "wood2", "wood3")
    box_top = 13
    plank_box(cv, w, h, box_top, wood)
    for x in (3, w - 4):
        cv.vline(x, box_top, h - 1, "stone3")
        cv.vline(x + 1, box_top, h - 1, "stone1")
    # the mouth: dark gullet with teeth on both jaws
    lid_bottom = box_top - 1 - gape
    if gape > 0:
        cv.rect(2, lid_bottom + 1, w - 4, gape + 1, "red0")
        cv.rect(3, lid_bottom + 2, w - 6, max(0, gape - 1), "ink")
        for x in range(2, w - 2, 2):
            cv.set(x, box_top - 1, "white")  # lower teeth
            cv.set(x + 1, lid_bottom + 1, "white")  # upper teeth
            if gape > 3:
                cv.set(x, box_top - 2, "stone5")
                cv.set(x + 1, lid_bottom + 2, "stone5")
    elif shut_teeth:
        for x in range(2, w - 2, 2):
            cv.set(x, box_top - 1, "white")
    # the lid
    lid = set()
    top = lid_bottom - 6
    for y in range(top, lid_bottom + 1):
        for x in range(1, w - 1):
            t = (x + 0.5 - w / 2) / (w / 2 - 1)
            if y >= top + int(2.6 * t * t):
                lid.add((x, y))
    volume(cv, lid, ["ink"] + list(wood), lo=2, hi=4, axis="y")
    for x in (3, w - 4):
        for y in range(top, lid_bottom + 1):
            if (x, y) in lid:
                cv.set(x, y, "stone4" if y < top + 3 else "stone3")
                cv.set(x + 1, y, "stone1")
    # the lock has become an eye
    ey = lid_bottom - 1
    cv.rect(7, ey - 1, 4, 3, "stone3")
    cv.set(8, ey, "red2" if gape else "fire3")
    cv.set(9, ey, "ink")
    if tongue:
        for i, (x, y) in enumerate(((10, box_top - 1), (12, box_top), (14, box_top), (15, box_top + 1),
                                     (16, box_top + 2), (16, box_top + 3))):
            cv.set(x, y, "red2" if i % 2 else "red1")
            cv.set(x, y + 1, "red0")
    cv.outline("ink")
    return cv


def mimic_anims():
    idle = [mimic(0), mimic(0, shut_teeth=True)]
    bite = [mimic(3), mimic(7, tongue=True), mimic(1)]
    return idle, bite


# 3x5 pixel figures for the training dummy's hit count.
DIGITS = {
    "0": ("111", "101", "101", "101", "111"), "1": ("010", "110", "010", "010", "111"),
    "2": ("111", "001", "111", "100", "111"), "3": ("111", "001", "011", "001", "111"),
    "4": ("101", "101", "111", "001", "001"), "5": ("111", "100", "111", "001", "111"),
    "6": ("111", "100", "111", "101", "111"), "7": ("111", "001", "010", "010", "010"),
    "8": ("111", "101", "111", "101", "111"), "9": ("111", "101", "111", "001", "111"),
    "+": ("000", "010", "111", "010", "000"),
}


def tally(text):
    """The dummy's hit count over its head: pale figures on a dark rim, readable on any wall."""
    cv = Canvas(4 * len(text) + 1, 7)
    for i, ch in enumerate(text):
        for y, row in enumerate(DIGITS[ch]):
            for x, bit in enumerate(row):
                if bit == "1":
                    cv.set(1 + 4 * i + x, 1 + y, "stone5" if ch != "+" else "gold1")
    cv.outline("ink")
    return cv


def dummy(frame):
    """A straw training dummy on a post: 0, 1 at rest (the straw stirs), 2 struck (leaning back)."""
    cv = Canvas(16, 24)
    lean = 1 if frame == 2 else 0
    cv.rect(7, 14, 2, 10, "wood2")
    cv.vline(7, 14, 23, "wood3")
    cv.rect(4, 22, 8, 2, "wood1")
    cv.hline(4, 11, 22, "wood2")
    body = ellipse_mask(8 + lean, 11, 4.2, 5.2)
    volume(cv, body, "gold", lo=2, hi=4, radius=3)
    for y in (9, 13):
        cv.hline(5 + lean, 11 + lean, y, "wood2")
    cv.hline(2 + lean, 13 + lean, 8, "wood3")
    head = ellipse_mask(8 + lean * 2, 4, 2.8, 2.8)
    volume(cv, head, "gold", lo=2, hi=4, radius=2)
    cv.set(7 + lean * 2, 4, "ink")
    cv.set(9 + lean * 2, 4, "ink")
    if frame == 1:
        cv.set(3 + lean, 7, "gold1")
        cv.set(12 + lean, 9, "gold1")
    # a painted target on the chest
    cv.ring(8 + lean, 11, 1.2, 2.2, "red1")
    cv.set(8 + lean, 11, "red2")
    cv.outline("ink")
    return cv


# ---------------------------------------------------------------- shared
def fade(cv, amount):
    """Dithers a frame away: amount 0 keeps it, 1 clears it."""
    out = cv.copy()
    for j, p in enumerate(out.px):
        if p is not None and bayer(j % out.w, j // out.w) < amount:
            out.px[j] = None
    return out


def to_floor(cv, floor=None):
    """Moves a frame's drawing down until it rests on the floor row (the last row by default)."""
    box = cv.bbox()
    if box is None:
        return cv
    floor = cv.h - 1 if floor is None else floor
    return cv.shifted(0, floor - box[3])


# ---------------------------------------------------------------- bat hurt and death
def bat_anims():
    hurt = [flash(bat(1))]
    folded = bat(2)
    die = [folded.rotated(35), to_floor(folded.rotated(120), 12), to_floor(folded.rotated(180)),
           fade(to_floor(folded.rotated(180)), 0.5)]
    for cv in die:
        cv.outline("ink")
    return hurt, die


# ---------------------------------------------------------------- spider spit, hurt, death
def spider_anims():
    idle = [spider(0), spider(0).shifted(0, 1)]
    # rearing up on its hind legs to spit, then the recoil
    spit = [spider(1).rotated(-12, 8, 14), spider(3).rotated(-20, 8, 14), spider(0)]
    hurt = [flash(spider(2))]
    turned = spider(0).rotated(180)
    die = [spider(2).rotated(25, 12, 10), to_floor(turned), to_floor(turned.shifted(0, 1)),
           fade(to_floor(turned), 0.55)]
    return idle, spit, hurt, die


# ---------------------------------------------------------------- mimic hurt and death
def mimic_death():
    gaping = mimic(7, tongue=True)
    broken = Canvas(18, 20)
    base = mimic(2)
    # the box splits: the lid slides off to the back, the front planks sag
    broken.blit(base.cropped(0, 12, 18, 8), 0, 12)
    lid = base.cropped(0, 4, 18, 9).rotated(-28, 9, 8)
    broken.blit(lid, -3, 5)
    heap = Canvas(18, 20)
    heap.blit(base.cropped(0, 13, 18, 7).rotated(8, 9, 4), 0, 13)
    heap.blit(lid.rotated(-40, 9, 8), -2, 9)
    return [gaping, broken, to_floor(heap), fade(to_floor(heap), 0.5)]


def mimic_hurt():
    return [flash(mimic(3))]


# ---------------------------------------------------------------- brute
BRUTE_HIDE = ["ink", "moss0", "moss1", "moss2", "moss3"]
BRUTE_CLUB = ["ink", "wood0", "wood1", "wood2", "wood3"]


def brute_figure(bob=0, step=0, swing=0, hurt=False):
    """A hulking swamp troll, 32x32, hunched, a knotted club in its front hand. Its hide shrugs
    off poison: greens of the moss ramp, a loincloth of leather, yellow eyes."""
    S = 32
    cv = Canvas(S, S)
    top = 8 + bob
    # legs: short and thick, stepping
    for side, dx in ((-1, -step), (1, step)):
        leg = rect_mask(13 + side * 3 + dx, top + 16, 4, 31 - (top + 16))
        part = Canvas(S, S)
        volume(part, leg, BRUTE_HIDE if side > 0 else ["ink", "moss0", "moss0", "moss1", "moss2"], lo=1, hi=4)
        part.rect(12 + side * 3 + dx, 30, 6, 2, "moss0" if side < 0 else "moss1")
        overlay(cv, part, seam=False)
    # back arm hanging behind the body
    back = Canvas(S, S)
    back.blit(strip(S, S, [(11, top + 6), (8, top + 12), (9, top + 17)], 2,
                    ("moss0", "moss0", "moss1")), 0, 0)
    overlay(cv, back, seam=False)
    # the great hunched body
    body = Canvas(S, S)
    torso = ellipse_mask(15, top + 10, 8.5, 8) | ellipse_mask(16, top + 14, 7, 5)
    volume(body, torso, BRUTE_HIDE, lo=1, hi=4)
    belly = ellipse_mask(17, top + 14, 4, 3.5)
    for (x, y) in belly:
        if (x, y) in torso and body.get(x, y) in ("moss2", "moss3"):
            body.set(x, y, "moss3" if bayer(x, y) < 0.5 else "moss2")
    body.rect(11, top + 17, 12, 3, "wood1")
    body.hline(11, 22, top + 17, "wood2")
    for x in (13, 17, 21):
        body.set(x, top + 19, "wood0")
    overlay(cv, body)
    # small head jutting forward, tusks and yellow eyes
    head = Canvas(S, S)
    hm = ellipse_mask(20.5, top + 4, 3.6, 3.2)
    volume(head, hm, BRUTE_HIDE, lo=1, hi=4)
    eye = "white" if hurt else "fire3"
    head.set(22, top + 3, eye)
    head.set(23, top + 3, "ink")
    head.set(19, top + 2, "moss0")
    head.set(20, top + 2, "moss0")
    head.set(23, top + 6, "white")
    head.set(21, top + 6, "white")
    overlay(cv, head)
    # front arm and the club
    hx, hy = 24, top + 13
    arm = strip(S, S, [(19, top + 7), (23, top + 10), (hx, hy)], 2, ("moss1", "moss2", "moss3"))
    overlay(cv, arm)
    a = math.radians(35 + swing)
    tipx, tipy = hx + math.sin(a) * 9, hy - math.cos(a) * 9
    club = Canvas(S, S)
    for i, (x, y) in enumerate(club.line_points(hx, hy + 1, tipx, tipy)):
        club.set(x, y, "wood2")
        club.set(x + 1, y, "wood1")
    knot = ellipse_mask(tipx, tipy, 2.4, 2.4)
    volume(club, knot, BRUTE_CLUB, lo=1, hi=4)
    club.set(int(tipx) - 1, int(tipy) + 1, "stone3")  # a nail driven through it
    overlay(cv, club)
    cv.set(hx, hy, "moss3")
    cv.outline("ink")
    return flash(cv) if hurt else cv


def brute_anims():
    idle = [brute_figure(0), brute_figure(1, swing=-4)]
    walk = [brute_figure(0, step=2), brute_figure(1, step=0), brute_figure(0, step=-2),
            brute_figure(1, step=0)]
    hurt = [brute_figure(0, swing=-25, hurt=True)]
    fallen = brute_figure(0, swing=30)
    die = [fallen.rotated(-15, 16, 30), to_floor(fallen.rotated(-50, 16, 30)),
           to_floor(fallen.rotated(-85, 16, 30)), fade(to_floor(fallen.rotated(-85, 16, 30)), 0.5)]
    return idle, walk, hurt, die


def build():
    at = Atlas("enemies", 512)
    idle, move, hurt, die = slime_anims()
    at.anim("slime_idle", idle, note="slime wobbling in place, loop")
    at.anim("slime_move", move, note="slime hop: squash, spring, airborne, land")
    at.anim("slime_hurt", hurt, note="slime hit flash")
    at.anim("slime_die", die, note="slime bursting into a fading puddle, plays once")
    at.anim("bat_fly", [bat(i) for i in range(4)], note="bat flapping, loop")
    hurt, die = bat_anims()
    at.anim("bat_hurt", hurt, note="bat hit flash")
    at.anim("bat_die", die, note="bat tumbling down and lying on its back, plays once")
    at.anim("spider_walk", [spider(i) for i in range(4)], note="spider scuttling, loop")
    idle, spit, hurt, die = spider_anims()
    at.anim("spider_idle", idle, note="spider crouched, breathing, loop")
    at.anim("spider_spit", spit, note="spider rearing up to spit venom, then the recoil")
    at.anim("spider_hurt", hurt, note="spider hit flash")
    at.anim("spider_die", die, note="spider flipping onto its back, legs curled, plays once")
    idle, bite = mimic_anims()
    at.anim("mimic_idle", idle, note="mimic at rest, looking like a chest; 1 shows a glint of teeth")
    at.anim("mimic_bite", bite, note="mimic lunging: lid opens, gapes with its tongue out, snaps shut")
    at.anim("dummy_idle", [dummy(0), dummy(1)], BOTTOM, note="training dummy at rest, loop")
    at.anim("dummy_hit", [dummy(2)], BOTTOM, note="training dummy struck, leaning back")
    for n in range(10):
        at.add("tally_%d" % n, tally(str(n)))
    at.add("tally_many", tally("9+"))
    at.note("tally_0..9", "the training dummy's hit count, 0 to 9; tally_many for ten and more")
    at.anim("mimic_hurt", mimic_hurt(), note="mimic hit flash")
    at.anim("mimic_die", mimic_death(), note="mimic gaping, then breaking apart into planks, plays once")
    at.row_break()
    idle, walk, attack, hurt, die = skeleton_anims()
    at.anim("skeleton_idle", idle, note="skeleton swaying with its rusty sword, loop")
    at.anim("skeleton_walk", walk, note="skeleton walking, loop")
    at.anim("skeleton_attack", attack, note="skeleton slash: raise, swing, follow-through")
    at.anim("skeleton_hurt", hurt, note="skeleton hit flash")
    at.anim("skeleton_die", die, note="skeleton collapsing into a heap of bones, plays once")
    at.row_break()
    idle, walk, hurt, die = brute_anims()
    at.anim("brute_idle", idle, note="swamp troll brute (2x2 units) breathing, club on its shoulder, loop")
    at.anim("brute_walk", walk, note="swamp troll brute lumbering forward, loop")
    at.anim("brute_hurt", hurt, note="swamp troll brute hit flash")
    at.anim("brute_die", die, note="swamp troll brute toppling backward, plays once")
    at.row_break()
    for boss, frames in (("golem", bosses.golem_anims()), ("lich", bosses.lich_anims())):
        for name, cvs, meaning in frames:
            at.anim("%s_%s" % (boss, name), cvs, note="%s boss (3x3 units): %s" % (boss, meaning))
        at.row_break()
    return [at]
