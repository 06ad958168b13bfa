"""The player: a small adventurer in three looks (no armour, iron, gold), every
animation in a 32x32 frame with the body's centre at the pivot, plus the held
weapons, the shields worn on the arm and the web that wraps a caught player.

Hand positions of the weapon-bearing frames are written to player_hands.json next
to this file, so the held sword and bow can follow the animation.
"""

import json
import math
import os

from atlas import Atlas
from canvas import Canvas, ramp_step
from rig import Pose, overlay, reach, strip, template
from shading import volume

S = 32
HIP_Y = 24
LOOK_NAMES = ("plain", "iron", "gold")
PIVOT = (0.5, (S - 21) / S)  # the centre of the 22-pixel body, rows 10..31

LOOKS = {
    "plain": {
        "T": "red2", "t": "red1", "d": "red0", "b": "wood1", "B": "gold1",
        "M": "red2", "m": "red1", "n": "red0", "w": "red2",
        "h": "wood2", "H": "wood3", "k": "wood1",
        "sleeve": ("red0", "red1", "red2"), "fore": ("skin0", "skin1", "skin1"),
        "hand": ("skin0", "skin1", "white"),
        "pants": ("wood0", "wood1", "wood2"), "boot": ("ink", "wood1", "wood2"),
    },
    "iron": {
        "T": "red2", "t": "red1", "d": "red0", "b": "wood1", "B": "stone4",
        "M": "stone4", "m": "stone3", "n": "stone1", "w": "stone5",
        "h": "stone3", "H": "stone4", "k": "stone1",
        "sleeve": ("red0", "red1", "red2"), "fore": ("stone2", "stone3", "stone4"),
        "hand": ("stone2", "stone4", "stone5"),
        "pants": ("stone1", "stone2", "stone3"), "boot": ("ink", "stone2", "stone4"),
    },
    "gold": {
        "T": "red2", "t": "red1", "d": "red0", "b": "red0", "B": "fire3",
        "M": "fire3", "m": "gold1", "n": "gold0", "w": "white",
        "h": "gold1", "H": "fire3", "k": "gold0",
        "sleeve": ("red0", "red1", "red2"), "fore": ("gold0", "gold1", "fire3"),
        "hand": ("gold0", "gold1", "white"),
        "pants": ("red0", "red0", "red1"), "boot": ("ink", "gold0", "gold1"),
    },
}

# chest and belt; the front of the body is on the right
TORSO = {
    "plain": [
        ".dTTTtd.",
        "dTTTTttd",
        "dTTTtttd",
        "dTTttttd",
        "bbbbbBbb",
        "dTttttdd",
        "dtt..ttd",
    ],
    "armour": [
        ".nMMMmn.",
        "nMwMMmmn",
        "nMMMmmmn",
        "nmMmmmnn",
        "bbbbbBbb",
        "dTttttdd",
        "dtt..ttd",
    ],
}

HEAD = {
    "plain": [
        "..khhhh..",
        ".khHHHhh.",
        "khHHhhhhh",
        "khhhsSSeS",
        "khhsSSSSS",
        ".khsSSSS.",
        "..ksssss.",
    ],
    "helm": [
        "..nmmmm..",
        ".nMMMMmm.",
        "nMMwmmmmm",
        "nmmmnSSeS",
        "nmmmnSSSS",
        ".nmmnSSS.",
        "..nnnsss.",
    ],
}
PLUME = [
    "...pPPp..",
    "..qppq...",
]
FACE = {"S": "skin1", "s": "skin0", "e": "ink"}


def figure(look, pose, hurt_face=False, dead_face=False):
    L = LOOKS[look]
    cv = Canvas(S, S)
    hx, hy = pose.hip
    sx = hx + pose.lean
    sy = hy - 6
    back_sh = (sx + 2, sy + 1)
    front_sh = (sx, sy + 1)

    def arm(shoulder, hand, back):
        if hand is None:
            hand = (shoulder[0], shoulder[1] + 5)
        elbow = reach(shoulder, hand, 3.2, 3.2, pose.elbow_bend)
        dim = (lambda cs: tuple(ramp_step(c, -1) for c in cs)) if back else (lambda cs: cs)
        part = strip(S, S, [elbow, hand], 2, dim(L["fore"]))
        part.blit(strip(S, S, [shoulder, elbow], 2, dim(L["sleeve"])), 0, 0)
        hc = L["hand"] if not back else tuple(ramp_step(c, -1) for c in L["hand"])
        x, y = int(round(hand[0])), int(round(hand[1]))
        part.rect(x - 1, y - 1, 2, 2, hc[1])
        part.set(x - 1, y - 1, hc[2])
        return part

    def leg(hip, foot, toe, back):
        elbow = reach(hip, foot, 3.2, 3.2, pose.knee_bend)
        cols = L["pants"] if not back else tuple(ramp_step(c, -1) for c in L["pants"])
        part = strip(S, S, [hip, elbow, foot], 3, cols)
        bc = L["boot"] if not back else tuple(ramp_step(c, -1) for c in L["boot"])
        ax, ay = int(round(foot[0])), int(round(foot[1]))
        x0 = ax - 1 if toe > 0 else ax - 2
        part.rect(x0, ay, 4, 2, bc[1])
        part.hline(x0, x0 + 3, ay + 1, bc[0])
        part.set(x0 + (3 if toe > 0 else 0), ay, bc[2] if toe > 0 else bc[1])
        part.set(x0 + (0 if toe > 0 else 3), ay, bc[2])
        return part

    overlay(cv, arm(back_sh, pose.back_hand, True), seam=False)
    overlay(cv, leg((hx + 1, hy), pose.back_foot, pose.back_toe, True))
    overlay(cv, leg((hx - 1, hy), pose.front_foot, pose.front_toe, False))
    key = {k: v for k, v in L.items() if len(k) == 1}
    rows = TORSO["plain" if look == "plain" else "armour"]
    overlay(cv, template(rows, key, sx - 4, hy - 7, S, S))
    head_rows = HEAD["plain" if look == "plain" else "helm"]
    if hurt_face or dead_face:
        head_rows = [r.replace("e", "k" if dead_face else "n") for r in head_rows]
    hk = dict(key)
    hk.update(FACE)
    if look == "plain":
        hk.update({"h": L["h"], "H": L["H"], "k": L["k"]})
    hdx, hdy = pose.head
    head_x, head_y = sx - 4 + hdx, hy - 14 + hdy
    overlay(cv, template(head_rows, hk, head_x, head_y, S, S))
    if hurt_face or dead_face:
        ex, ey = head_x + 7, head_y + 3
        cv.set(ex, ey, "ink")
        if dead_face:
            cv.set(ex - 1, ey - 1, "ink")
            cv.set(ex + 1, ey + 1, "ink")
            cv.set(ex + 1, ey - 1, "ink")
            cv.set(ex - 1, ey + 1, "ink")
    if look == "gold":
        overlay(cv, template(PLUME, {"p": "red1", "P": "red2", "q": "red0"}, head_x - 1,
                             head_y - 2, S, S))
    if look == "iron":
        cv.set(head_x + 4, head_y - 1, "stone3")  # the helmet's little spike
        cv.set(head_x + 4, head_y - 2, "stone4")
    overlay(cv, arm(front_sh, pose.front_hand, False))
    cv.outline("ink")
    return cv


# ---------------------------------------------------------------- poses
def P(dy=0, lean=0, head=(0, 0), bh=None, fh=None, bf=None, ff=None, bt=1, ft=1, eb=-1, kb=1):
    hy = HIP_Y + dy
    hx = 16
    sx = hx + lean
    sy = hy - 6
    if bh is None:
        bh = (1, 5)
    if fh is None:
        fh = (0, 5)
    if bf is None:
        bf = (1, 5 - dy)
    if ff is None:
        ff = (-1, 5 - dy)
    return Pose(hip=(hx, hy), lean=lean, head=head,
                back_hand=(sx + 2 + bh[0], sy + 1 + bh[1]),
                front_hand=(sx + fh[0], sy + 1 + fh[1]),
                back_foot=(hx + 1 + bf[0], hy + bf[1]), front_foot=(hx - 1 + ff[0], hy + ff[1]),
                back_toe=bt, front_toe=ft, elbow_bend=eb, knee_bend=kb)


def idle():
    return [P(0, bh=(0, 5), fh=(0, 5)), P(0, bh=(0, 5), fh=(1, 5)),
            P(1, bh=(0, 4), fh=(1, 4), bf=(1, 4), ff=(-1, 4)),
            P(1, bh=(0, 4), fh=(0, 4), bf=(1, 4), ff=(-1, 4))]


def run():
    # legs (back foot, front foot relative to the hips) through one stride
    legs = [((5, 4), (-4, 3)), ((3, 5), (-4, 1)), ((0, 5), (1, 2)),
            ((-4, 3), (5, 4)), ((-4, 1), (3, 5)), ((1, 2), (0, 5))]
    bob = [0, 0, -1, 0, 0, -1]
    out = []
    for (bf, ff), dy in zip(legs, bob):
        # arms swing against the legs
        swing = (ff[0] - bf[0]) / 9.0
        bh = (int(round(-swing * 4)), 4)
        fh = (int(round(swing * 4)), 4)
        out.append(P(dy, lean=1, bh=bh, fh=fh, bf=(bf[0], bf[1] - dy), ff=(ff[0], ff[1] - dy),
                     bt=1, ft=1))
    return out


def jump():
    return [P(-1, bh=(3, -3), fh=(-3, 2), bf=(3, 3), ff=(-2, 5)),
            P(-2, bh=(3, -4), fh=(-2, 0), bf=(3, 2), ff=(-1, 3))]


def fall():
    return [P(-1, bh=(3, -5), fh=(-3, -4), bf=(3, 6), ff=(-2, 5)),
            P(-1, bh=(4, -4), fh=(-4, -5), bf=(2, 6), ff=(-3, 6))]


def crouch():
    # down on the heels, head low: the held pose is under one tile tall, the crouching body's height
    return [P(3, lean=1, head=(0, 0), bh=(3, 3), fh=(0, 4), bf=(4, 2), ff=(-3, 2)),
            P(5, lean=2, head=(1, 3), bh=(3, 0), fh=(1, 1), bf=(4, 0), ff=(-4, 0))]


def strike():
    return [P(0, lean=-1, head=(-1, 0), bh=(-3, 2), fh=(-2, -6), bf=(3, 5), ff=(-2, 5)),
            P(0, lean=1, bh=(-2, 3), fh=(5, -3), bf=(4, 5), ff=(-3, 5)),
            P(1, lean=2, bh=(-3, 3), fh=(6, 2), bf=(5, 4), ff=(-3, 4)),
            P(0, lean=1, bh=(-1, 4), fh=(4, 3), bf=(3, 5), ff=(-2, 5))]


def shoot():
    return [P(0, bh=(3, 0), fh=(6, 0), bf=(3, 5), ff=(-2, 5)),
            P(0, lean=-1, bh=(0, 0), fh=(7, 0), bf=(3, 5), ff=(-2, 5)),
            P(0, bh=(-3, -1), fh=(7, 0), bf=(3, 5), ff=(-2, 5))]


def hurt():
    p = P(0, lean=-2, head=(-1, 1), bh=(4, -2), fh=(-4, -1), bf=(2, 5), ff=(-3, 5))
    return [p, p]


def anims(look):
    out = []
    out.append(("idle", [figure(look, p) for p in idle()]))
    out.append(("run", [figure(look, p) for p in run()]))
    out.append(("jump", [figure(look, p) for p in jump()]))
    out.append(("fall", [figure(look, p) for p in fall()]))
    out.append(("crouch", [figure(look, p) for p in crouch()]))
    out.append(("strike", [figure(look, p) for p in strike()]))
    out.append(("shoot", [figure(look, p) for p in shoot()]))
    hp = hurt()
    h0 = figure(look, hp[0], hurt_face=True)
    h1 = flash(h0)
    out.append(("hurt", [h0, h1]))
    out.append(("die", die(look)))
    return out


def flash(cv):
    """The white flash of a blow: the silhouette filled pale, the outline kept."""
    out = cv.copy()
    out.px = [p if p is None or p == "ink" else ("white" if isinstance(p, str) and p in
              ("red2", "skin1", "stone4", "stone5", "fire3", "gold1", "wood3", "white")
              else "stone5") for p in out.px]
    return out


def die(look):
    stagger = figure(look, P(0, lean=-2, head=(-1, 1), bh=(4, -1), fh=(-3, 0), bf=(2, 5),
                             ff=(-3, 5)), hurt_face=True)
    knees = figure(look, P(5, lean=1, head=(1, 1), bh=(2, 4), fh=(1, 5), bf=(3, 0), ff=(-3, 0)),
                   hurt_face=True)
    tipping = figure(look, P(4, lean=0, head=(0, 0), bh=(-3, 3), fh=(-4, 2), bf=(4, 1),
                             ff=(-2, 1)), hurt_face=True)
    tipping = tipping.rotated(-45, 16, 31)
    lying = figure(look, P(0, bh=(0, 5), fh=(-2, 5)), dead_face=True)
    # on its back, head toward the rear: turn the figure onto its back about the feet
    lying = lying.rotated90(clockwise=False)
    flat = Canvas(S, S)
    flat.blit(lying, 0, 31 - lying.bbox()[3])
    lying = flat
    last = lying.copy()
    # the last frame: settled a pixel lower, the colours gone dim
    last = last.shifted(0, 0)
    for i, p in enumerate(last.px):
        if isinstance(p, str) and p != "ink":
            last.px[i] = ramp_step(p, -1)
    return [stagger, knees, tipping, lying, last]


# ---------------------------------------------------------------- held things
SWORDS = [
    # (blade length, blade ramp, guard colour, grip colour, pommel colour, style)
    (11, "iron", "wood2", "wood1", "stone3", "short"),     # 0 rusty shortsword
    (13, "iron", "stone3", "wood1", "stone4", "arming"),   # 1 iron sword
    (14, "blue", "gold1", "red0", "gold1", "knight"),      # 2 knight's blade
    (12, "fire", "stone1", "ink", "fire2", "flame"),       # 3 ember blade
    (13, "moss", "violet1", "violet0", "moss3", "venom"),  # 4 venom sword
    (15, "iron", "gold1", "blue0", "blue2", "royal"),      # 5 royal sword
    (15, "iron", "gold1", "red0", "gold1", "rapier"),      # 6 rapier
    (12, "iron", "stone1", "wood1", "stone3", "cleaver"),  # 7 war cleaver
]


def sword_sprite(kind):
    """A sword pointing up, 8 wide; its grip's centre is returned with it."""
    length, ramp, guard, grip, pommel, style = SWORDS[kind]
    h = length + 7
    cv = Canvas(7, h)
    cx = 3
    blade = set()
    for y in range(0, length):
        wdt = {"knight": 3, "rapier": 1, "cleaver": 4}.get(style, 2)
        if y == 0:
            blade.add((cx, 0))
            continue
        for x in range(cx - (wdt - 1) // 2, cx + wdt // 2 + 1):
            blade.add((x, y))
    if style == "flame":
        for y in range(2, length, 3):
            blade.add((cx + 2, y))
    ramps = {"iron": ("stone2", "stone4", "stone5"), "blue": ("blue1", "blue2", "white"),
             "fire": ("fire1", "fire2", "fire3"), "moss": ("moss1", "moss2", "moss3"),
             "gold": ("gold0", "gold1", "fire3")}[ramp]
    for (x, y) in blade:
        cv.set(x, y, ramps[1])
        if x <= cx - (0 if style != "knight" else 1) and x < cx + 1:
            cv.set(x, y, ramps[2])
        if x > cx:
            cv.set(x, y, ramps[0])
    cv.set(cx, 0, ramps[2])
    if style == "short":
        for y in (4, 7):
            cv.set(cx + 1, y, "wood2")  # rust spots
    if style in ("knight", "royal"):
        for y in range(2, length - 1):
            if cv.get(cx, y):
                cv.set(cx, y, ramps[0] if style == "knight" else "gold1")  # fuller
    gy = length
    gw = {"short": 2, "arming": 3, "knight": 3, "flame": 2, "venom": 3, "royal": 3, "rapier": 2,
          "cleaver": 3}[style]
    cv.hline(cx - gw, cx + gw, gy, guard)
    cv.set(cx - gw, gy, ramp_step(guard, 1))
    if style in ("royal", "venom"):
        cv.set(cx - gw, gy - 1, guard)
        cv.set(cx + gw, gy - 1, guard)
    for y in range(gy + 1, gy + 5):
        cv.set(cx, y, grip)
        cv.set(cx - 1 if y % 2 else cx, y, ramp_step(grip, 1))
    cv.set(cx, gy + 5, pommel)
    cv.set(cx - 1, gy + 5, ramp_step(pommel, 1))
    cv.set(cx + 1, gy + 5, pommel)
    cv.outline("ink")
    return cv, (cx + 0.5, gy + 2.5)


BOWS = [
    # (wood ramp, string colour, tips)
    (("wood1", "wood2", "wood3"), "stone4", None),      # 0 hunting bow
    (("wood0", "wood1", "wood2"), "stone4", "stone4"),  # 1 dark recurve with iron tips
    (("stone2", "stone4", "white"), "stone3", "red1"),  # 2 bone bow
    (("gold0", "gold1", "fire3"), "white", "blue2"),    # 3 elven gold bow
    (("wood1", "wood2", "wood3"), "white", "moss2"),    # 4 hunting bow, fletched green
    (("wood0", "wood1", "wood3"), "stone4", "fire3"),   # 5 longbow with brass tips
]


def bow_sprite(kind):
    """A bow held upright, string on the left (toward the archer) when facing right."""
    wood, string, tips = BOWS[kind]
    h = 18
    cv = Canvas(8, h)
    pts = []
    for y in range(h):
        t = (y + 0.5) / h * 2 - 1  # -1 top, 1 bottom
        bulge = 4.0 * (1 - t * t)
        if kind == 1 and abs(t) > 0.8:
            bulge -= 0.8  # the recurve: tips flick back toward the archer
        x = 1 + bulge
        pts.append((x, y))
    for i, (x, y) in enumerate(pts):
        xi = int(round(x))
        cv.set(xi, y, wood[1])
        cv.set(xi + 1, y, wood[0])
        if y % 5 == 2:
            cv.set(xi, y, wood[2])
    # the grip, wrapped
    for y in range(h // 2 - 2, h // 2 + 2):
        cv.set(5, y, "red1" if kind != 3 else "blue1")
        cv.set(6, y, "red0" if kind != 3 else "blue0")
    # string
    for y in range(1, h - 1):
        cv.set(1, y, string)
    if tips:
        cv.set(1, 0, tips)
        cv.set(1, h - 1, tips)
        cv.set(2, 0, tips)
        cv.set(2, h - 1, tips)
    cv.outline("ink")
    return cv, (5.5, h / 2.0)


def shield(kind):
    """Small shields worn on the arm: 0 wooden buckler, 1 iron, 2 gold."""
    cv = Canvas(9, 11)
    mask = set()
    for y in range(11):
        for x in range(9):
            t = y / 10.0
            half = 4.2 if t < 0.55 else 4.2 * math.sqrt(max(0.0, 1 - ((t - 0.55) / 0.48) ** 2))
            if abs(x + 0.5 - 4.5) <= half:
                mask.add((x, y))
    ramp = {0: "wood", 1: "iron", 2: "gold"}[kind]
    lo, hi = {0: (1, 4), 1: (2, 5), 2: (2, 5)}[kind]
    volume(cv, mask, ramp, lo=lo, hi=hi, radius=3.0)
    # rim and boss
    for (x, y) in mask:
        edge = any((x + ax, y + ay) not in mask for ax, ay in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        if edge:
            cv.set(x, y, {0: "stone3", 1: "stone2", 2: "gold0"}[kind])
    cv.set(4, 4, {0: "stone4", 1: "stone5", 2: "white"}[kind])
    cv.set(3, 4, {0: "stone3", 1: "stone4", 2: "fire3"}[kind])
    cv.set(4, 5, {0: "stone2", 1: "stone3", 2: "gold1"}[kind])
    if kind == 2:
        cv.set(4, 7, "red1")  # a jewel
        cv.set(4, 8, "red0")
    if kind == 0:
        for y in range(1, 10):
            if (4, y) in mask and y not in (4, 5):
                cv.set(6, y, "wood1")
    cv.outline("ink")
    return cv


def web_overlay(frame):
    """Sticky web wrapped around a caught player, drawn over the 32x32 frame."""
    cv = Canvas(S, S)
    cx, cy = 16, 21
    strands = 9
    for i in range(strands):
        a = i / strands * math.pi * 2 + frame * 0.18
        r = 11 + (i % 3)
        x1 = cx + math.cos(a) * r
        y1 = cy + math.sin(a) * r * 1.05
        for (x, y) in cv.line_points(cx + math.cos(a) * 3, cy + math.sin(a) * 3, x1, y1):
            cv.set(x, y, ("white", 235))
    for k, r in enumerate((4.5, 7.5, 10.5)):
        pts = []
        for i in range(strands + 1):
            a = i / strands * math.pi * 2 + frame * 0.18
            sag = 0.8 if (i + k + frame) % 2 else 0
            pts.append((cx + math.cos(a) * (r - sag), cy + math.sin(a) * (r - sag) * 1.05))
        for i in range(strands):
            for (x, y) in cv.line_points(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]):
                cv.set(x, y, ("stone5", 200))
    # clumps of silk at the crossings
    for (x, y) in ((10, 15), (21, 26), (18, 12), (12, 27)) if frame == 0 else ((11, 17), (22, 24), (16, 11), (13, 28)):
        cv.set(x, y, ("white", 255))
        cv.set(x + 1, y, ("white", 200))
    return cv


def hand_anchors():
    """Where the front hand is in every frame (pixels from the pivot, y up), so the
    held weapon can be placed frame by frame."""
    poses = {"idle": idle(), "run": run(), "jump": jump(), "fall": fall(), "crouch": crouch(),
             "strike": strike(), "shoot": shoot(), "hurt": hurt()}
    px, py = PIVOT[0] * S, S - PIVOT[1] * S
    out = {}
    for name, ps in poses.items():
        out[name] = [[round((p.front_hand[0] - px) / 16.0, 4), round((py - p.front_hand[1]) / 16.0, 4)]
                     for p in ps]
    return out


STRIKE_ANGLES = [-70, 35, 110, 80]  # degrees clockwise from straight up, per strike frame


def build():
    at = Atlas("player", 512)
    for look in LOOK_NAMES:
        for name, frames in anims(look):
            at.anim("%s_%s" % (look, name), frames, PIVOT)
        at.row_break()
    meanings = [
        ("idle", 4, "standing, breathing; armour is plain, iron or gold"),
        ("run", 6, "run cycle"),
        ("jump", 2, "rising"),
        ("fall", 2, "falling"),
        ("crouch", 2, "crouching down, then held"),
        ("strike", 4, "melee swing: wind-up, swing, follow-through, recover"),
        ("shoot", 3, "bow: raise, draw, release"),
        ("hurt", 2, "knocked back, then the white flash of the blow"),
        ("die", 5, "stagger, knees, topple, lying, lying dimmed (hold the last)"),
    ]
    for anim, n, meaning in meanings:
        at.note("<armour>_%s_0..%d" % (anim, n - 1), meaning,
                ["%s_%s_%d" % (look, anim, i) for look in LOOK_NAMES for i in range(n)])
    for i in range(len(SWORDS)):
        cv, grip = sword_sprite(i)
        at.add("sword_%d" % i, cv, (grip[0] / cv.w, (cv.h - grip[1]) / cv.h))
    at.note("sword_0..%d" % (len(SWORDS) - 1), "held swords pointing up, pivot at the grip (same looks as "
                                   "items/sword_0..)")
    for i in range(len(BOWS)):
        cv, grip = bow_sprite(i)
        at.add("bow_%d" % i, cv, (grip[0] / cv.w, (cv.h - grip[1]) / cv.h))
    at.note("bow_0..%d" % (len(BOWS) - 1), "held bows, upright with the string toward the archer, pivot at "
                                 "the grip (same looks as items/bow_0..)")
    for i in range(3):
        at.add("shield_%d" % i, shield(i))
    at.note("shield_0..2", "small shields on the arm: 0 wooden, 1 iron (shield up to 100), "
                                    "2 gold (over 100)")
    at.anim("web", [web_overlay(0), web_overlay(1)], PIVOT,
            note="web wrapped over a caught player, same frame and pivot as the body; "
                 "2-frame struggle loop")
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "player_hands.json"), "w") as f:
        json.dump({"unit": "world units from the player's pivot, y up",
                   "frontHand": hand_anchors(),
                   "strikeAngles": STRIKE_ANGLES}, f, indent=1)
        f.write("\n")
    return [at]
