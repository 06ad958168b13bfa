"""Pickups and furniture of the economy: weapons and bows as shown on pedestals and
in the HUD, potions, bombs, coins and gold, chests, the pedestal, the shop sign,
the bounce pad, the lit bomb, the arrow and the enemies' spit."""

import math

from atlas import Atlas, BOTTOM
from canvas import Canvas
from player import BOWS, SWORDS
from shading import volume, ellipse_mask, rect_mask
from shapes import coin, plank_box, rng_for

BLADES = {"iron": ("stone2", "stone4", "stone5"), "blue": ("blue1", "blue2", "white"),
          "fire": ("fire1", "fire2", "fire3"), "moss": ("moss1", "moss2", "moss3"),
          "gold": ("gold0", "gold1", "fire3")}


def sword_icon(kind):
    """The sword laid on the diagonal, point to the top right."""
    length, ramp, guard, grip, pommel, style = SWORDS[kind]
    cv = Canvas(16, 16)
    dark, mid, light = BLADES[ramp]
    n = min(10, length - 2)
    gx, gy = 4, 11  # where the blade meets the guard
    for i in range(n):
        x, y = gx + i + 1, gy - i - 1
        cv.set(x, y, mid)
        cv.set(x, y + 1, dark)  # the lower edge of the blade, turned from the light
        cv.set(x - 1, y, light if i < n - 1 else mid)
        if style == "knight" and 0 < i < n - 1:
            cv.set(x, y, dark)
            cv.set(x + 1, y + 1, dark)
        if style == "royal" and 0 < i < n - 2:
            cv.set(x, y, "gold1")
        if style == "flame" and i % 3 == 1:
            cv.set(x + 1, y + 1, "fire3")
        if style == "short" and i in (2, 5):
            cv.set(x, y + 1, "wood2")
    cv.set(gx + n + 1, gy - n - 1, light)
    # the guard across the blade
    gw = 2 if style in ("short", "flame") else 3
    for k in range(-gw, gw + 1):
        cv.set(gx + k, gy + k, guard)
    cv.set(gx - gw, gy - gw, "fire3" if guard.startswith("gold") else guard)
    # grip and pommel
    for k in range(1, 4):
        cv.set(gx - k, gy + k, grip)
    cv.set(gx - 4, gy + 4, pommel)
    cv.set(gx - 3, gy + 4, pommel)
    cv.set(gx - 4, gy + 3, pommel)
    cv.outline("ink")
    return cv


def bow_icon(kind):
    wood, string, tips = BOWS[kind]
    cv = Canvas(16, 16)
    # the limbs bend up and to the left; the string runs corner to corner
    a0, a1 = (1.5, 13.5), (13.5, 1.5)
    pts = []
    for i in range(21):
        t = i / 20.0
        x = a0[0] + (a1[0] - a0[0]) * t
        y = a0[1] + (a1[1] - a0[1]) * t
        bulge = 5.2 * math.sin(t * math.pi)
        if kind == 1:
            bulge -= 1.4 * math.sin(t * math.pi * 3) * 0.5
        pts.append((x - bulge * 0.7071, y - bulge * 0.7071))
    for i in range(len(pts) - 1):
        cv.line(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], wood[1])
    for i, (x, y) in enumerate(pts):
        if i % 4 == 1:
            cv.set(int(round(x)), int(round(y)), wood[2])
        bx, by = int(round(x)) + 1, int(round(y)) + 1
        if cv.get(bx, by) is None:
            cv.set(bx, by, wood[0])  # the limb's shadowed belly
    mx, my = pts[10]
    cv.set(int(mx), int(my), "red1" if kind != 3 else "blue1")
    cv.set(int(mx) + 1, int(my), "red0" if kind != 3 else "blue0")
    for (x, y) in cv.line_points(a0[0] + 0.5, a0[1] - 0.5, a1[0] - 0.5, a1[1] + 0.5):
        if cv.get(x, y) is None:
            cv.set(x, y, string)
    if tips:
        cv.set(1, 13, tips)
        cv.set(13, 1, tips)
    cv.outline("ink")
    return cv


def potion(liquid, big=False):
    """A round flask: corked neck, glass catching the light, coloured draught."""
    cv = Canvas(12, 14)
    ramp = {"red": ["ink", "red0", "red1", "red2", "skin1"],
            "blue": ["ink", "blue0", "blue1", "blue2", "white"],
            "gold": ["ink", "gold0", "gold1", "fire3", "white"],
            "dark": ["ink", "violet0", "red0", "red1", "skin1"],
            "fire": ["ink", "fire1", "fire2", "fire3", "white"],
            "green": ["ink", "moss1", "moss2", "moss3", "white"],
            "ice": ["ink", "blue1", "blue2", "white", "white"],
            "violet": ["ink", "violet0", "violet1", "blue2", "white"]}[liquid]
    body = ellipse_mask(6, 9, 5, 4.6)
    neck = rect_mask(4, 2, 4, 4)
    volume(cv, body, ramp, lo=1, hi=4, radius=3.5)
    # the surface of the draught: the glass above it is empty
    for (x, y) in body:
        if y < 7:
            cv.set(x, y, ("stone4", 150) if x > 3 else ("stone5", 200))
    cv.hline(3, 8, 7, ramp[3])
    if big:  # filled to the neck
        for (x, y) in body:
            if 4 <= y < 7:
                cv.set(x, y, ramp[2])
    for (x, y) in neck:
        cv.set(x, y, ("stone4", 150))
    cv.vline(4, 3, 5, ("stone5", 220))
    cv.rect(4, 0, 4, 2, "wood2")
    cv.hline(4, 7, 0, "wood3")
    cv.set(7, 1, "wood1")
    # glints
    cv.set(3, 9, "white")
    cv.set(3, 10, ramp[4])
    cv.set(9, 11, ramp[1])
    cv.outline("ink")
    return cv


def bomb_body(cv, cx, cy, r, flash=False):
    ramp = ["ink", "stone0", "stone1", "stone2", "stone4"] if not flash else \
        ["ink", "red0", "red1", "red2", "skin1"]
    volume(cv, ellipse_mask(cx, cy, r, r), ramp, lo=1, hi=4)
    cv.set(int(cx - r * 0.45), int(cy - r * 0.5), "stone5" if not flash else "white")
    cv.rect(int(cx) - 1, int(cy - r) - 1, 3, 2, "stone3")
    cv.hline(int(cx) - 1, int(cx) + 1, int(cy - r) - 1, "stone4")


def bomb_pickup():
    cv = Canvas(12, 13)
    bomb_body(cv, 6, 8, 4.6)
    cv.set(7, 2, "wood3")
    cv.set(8, 1, "wood3")
    cv.set(9, 1, "wood2")
    cv.outline("ink")
    return cv


def bomb_lit(frame):
    cv = Canvas(12, 14)
    bomb_body(cv, 6, 9, 4.6, flash=(frame == 2))
    fuse = [(7, 3), (8, 2), (9, 2)][: 3 - frame // 2]
    for x, y in fuse:
        cv.set(x, y, "wood3")
    cv.outline("ink")
    tip = fuse[-1]
    sparks = [[(0, -1), (1, -1), (1, 0), (2, -2)], [(1, -1), (0, -2), (2, 0), (-1, -1)],
              [(0, -1), (1, 0), (-1, -2), (2, -1)]][frame]
    cv.set(tip[0] + 1, tip[1] - 1, "white")
    for dx, dy in sparks:
        cv.set(tip[0] + dx, tip[1] + dy, "fire3" if (dx + dy) % 2 else "fire2")
    return cv


def coin_frame(phase):
    cv = Canvas(8, 8)
    coin(cv, 4, 4, phase, r=3.3)
    cv.outline("ink")
    return cv


def gold_pile():
    cv = Canvas(16, 10)
    rng = rng_for("gold_pile")
    heap = set()
    for x in range(1, 15):
        h = int(6 * math.sin((x - 0.5) / 14.0 * math.pi) + 1.5)
        for y in range(9 - h, 9):
            heap.add((x, y))
    volume(cv, heap, "gold", lo=2, hi=4, radius=3)
    # coins lying in the heap, edges and faces
    for _ in range(9):
        x, y = rng.choice(sorted(heap))
        cv.set(x, y, "fire3")
        if (x + 1, y) in heap:
            cv.set(x + 1, y, "gold0")
    for (x, y) in ((5, 4), (9, 3)):
        cv.set(x, y, "white")
    cv.hline(2, 13, 9, "gold0")
    cv.outline("ink")
    return cv


def chest(kind, opened):
    """0: plain wooden chest, 1: the rare one, dark wood bound in gold.
    Both looks share the frame so the open lid stays in place."""
    w, h = 16, 18
    cv = Canvas(w, h)
    wood = ("wood0", "wood1", "wood2", "wood3") if kind == 0 else ("ink", "wood0", "wood1", "wood2")
    band, band_hi, band_dark = ("stone3", "stone4", "stone1") if kind == 0 else ("gold1", "fire3", "gold0")
    # the box
    box_top = 11
    plank_box(cv, w, h, box_top, wood)
    for x in (3, w - 4):
        cv.vline(x, box_top, h - 1, band)
        cv.vline(x + 1, box_top, h - 1, band_dark)
    cv.hline(1, w - 2, box_top, band_hi)
    if not opened:
        # the lid, domed
        lid = set()
        for y in range(5, box_top):
            for x in range(1, w - 1):
                t = (x + 0.5 - w / 2) / (w / 2 - 1)
                if y >= 5 + int(2.6 * t * t):
                    lid.add((x, y))
        volume(cv, lid, ["ink"] + list(wood), lo=2, hi=4, axis="y")
        for x in (3, w - 4):
            for y in range(5, box_top):
                if (x, y) in lid:
                    cv.set(x, y, band_hi if y < 8 else band)
                    cv.set(x + 1, y, band_dark)
        cv.hline(1, w - 2, box_top - 1, wood[0])
        # the lock
        cv.rect(6, 9, 4, 4, band)
        cv.hline(6, 9, 9, band_hi)
        cv.set(7, 11, "ink")
        cv.set(7, 12, "ink")
        if kind == 1:
            cv.set(8, 10, "red2")  # a gem in the lock
    else:
        # the lid thrown back: its inside faces us, dark, above the box
        for y in range(3, 9):
            for x in range(2, w - 2):
                c = wood[1] if (y - 3) % 3 else wood[0]
                if x == 2 or y == 3:
                    c = wood[2]
                cv.set(x, y, c)
        for x in (3, w - 4):
            cv.vline(x, 3, 8, band_dark)
        cv.hline(2, w - 3, 9, "ink")
        # the treasure heaped inside, catching the light
        for x in range(2, w - 2):
            hgt = 1 + int(1.8 * math.sin((x - 1.5) / (w - 4) * math.pi))
            for y in range(box_top - hgt, box_top + 1):
                cv.set(x, y, "gold1" if (x + y) % 3 else "fire3")
            cv.set(x, box_top - hgt, "fire3")
        cv.set(6, box_top - 2, "white")
        cv.set(10, box_top - 1, "white")
        cv.hline(1, w - 2, box_top + 1, band_hi)
        cv.rect(6, box_top + 2, 4, 2, band)
    cv.outline("ink")
    return cv


def pedestal():
    cv = Canvas(16, 12)
    volume(cv, rect_mask(1, 0, 14, 3), "stone", lo=2, hi=5, axis="y")
    volume(cv, rect_mask(4, 3, 8, 6), "stone", lo=1, hi=4, axis="x")
    volume(cv, rect_mask(2, 9, 12, 3), "stone", lo=2, hi=4, axis="y")
    cv.hline(1, 14, 0, "stone5")
    for x in (6, 9):
        cv.vline(x, 4, 8, "stone1")  # flutes
    cv.set(3, 1, "gold1")
    cv.set(12, 1, "gold1")
    cv.outline("ink")
    return cv


def shop_sign():
    """A board hung from a bracket, painted with a coin: the shop stand."""
    cv = Canvas(16, 16)
    cv.hline(1, 14, 1, "stone3")
    cv.set(1, 0, "stone3")
    cv.set(1, 2, "stone2")
    for x in (4, 11):
        cv.vline(x, 2, 4, "wood3")
    board = rect_mask(1, 5, 14, 10)
    for (x, y) in board:
        c = "wood2"
        if y in (8, 11):
            c = "wood1"
        if x == 1 or y == 5:
            c = "wood3"
        if x == 14 or y == 14:
            c = "wood0"
        cv.set(x, y, c)
    coin(cv, 8, 10, 0, r=3.4)
    cv.outline("ink")
    return cv


def pad(pushed):
    """Bounce pad: a plate on a coiled spring."""
    cv = Canvas(16, 12)
    top = 4 if pushed else 0
    cv.rect(1, 9, 14, 3, "stone2")
    cv.hline(1, 14, 9, "stone3")
    cv.hline(1, 14, 11, "stone0")
    coils = range(top + 3, 9)
    for i, y in enumerate(coils):
        x0, x1 = (4, 11) if i % 2 == 0 else (5, 10)
        cv.hline(x0, x1, y, "stone4" if i % 2 == 0 else "stone2")
    cv.rect(1, top, 14, 3, "blue1")
    cv.hline(1, 14, top, "blue2")
    cv.hline(1, 14, top + 2, "blue0")
    cv.set(1, top, "white")
    for x in (3, 12):
        cv.set(x, top + 1, "stone4")
    cv.outline("ink")
    return cv


def arrow(kind="plain"):
    """The arrow in flight, pointing up its own y axis: the bow lays it along the facing.
    A fire arrow's head glows with a flame at the tip; a poisoned one drips green."""
    cv = Canvas(13, 5)
    cv.hline(2, 9, 2, "wood3")
    cv.hline(3, 9, 2, "wood2")
    cv.set(2, 2, "wood3")
    head = {"plain": ("stone4", "stone5", "stone2", "stone4"),
            "fire": ("fire1", "fire3", "fire0", "fire2"),
            "poison": ("moss2", "moss3", "moss1", "moss2")}[kind]
    cv.set(10, 1, head[0])
    cv.set(10, 2, head[1])
    cv.set(10, 3, head[2])
    cv.set(11, 2, head[3])
    if kind == "fire":
        cv.set(12, 2, "fire3")
        cv.set(11, 1, "fire2")
        cv.set(9, 1, "fire1")
    elif kind == "poison":
        cv.set(10, 4, "moss3")
        cv.set(8, 3, "moss2")
    for x, y, c in ((0, 1, "red2"), (1, 1, "red1"), (0, 3, "red1"), (1, 3, "red0"), (1, 2, "red1"),
                    (2, 1, "red1"), (2, 3, "red0")):
        cv.set(x, y, c)
    cv.outline("ink")
    return cv.rotated90(clockwise=False)


def spit(frame):
    """A glob of venom in flight (travelling right), with its drips."""
    cv = Canvas(10, 8)
    stretch = [0.0, 0.6, 0.3][frame]
    m = ellipse_mask(6 - stretch, 4, 2.8 + stretch, 2.5 - stretch * 0.4)
    volume(cv, m, "moss", lo=2, hi=4, radius=2)
    cv.set(5, 3, "white")
    trail = [[(2, 4), (1, 5)], [(1, 3), (2, 5)], [(2, 3), (0, 4)]][frame]
    for x, y in trail:
        cv.set(x, y, "moss2")
    cv.outline("ink")
    return cv


def build():
    at = Atlas("items", 256)
    for i in range(len(SWORDS)):
        at.add("sword_%d" % i, sword_icon(i))
    at.note("sword_0..5", "swords, 16x16, laid on the diagonal: 0 rusty shortsword, "
                                   "1 iron sword, 2 knight's blade, 3 ember blade, 4 venom sword, "
                                   "5 royal sword")
    for i in range(len(BOWS)):
        at.add("bow_%d" % i, bow_icon(i))
    at.note("bow_0..3", "bows, 16x16: 0 hunting bow, 1 dark recurve, 2 bone bow, "
                                 "3 elven gold bow")
    at.add("potion_health", potion("red"), BOTTOM, note="health potion (red)")
    at.add("potion_armour", potion("blue"), BOTTOM, note="armour potion (blue)")
    at.add("potion_shield", potion("gold"), BOTTOM, note="shield potion (gold)")
    at.add("potion_health_big", potion("red", big=True), BOTTOM, note="great health potion (big red)")
    at.add("potion_bitter", potion("dark"), BOTTOM, note="bitter tonic (dark red): hurts, then armours")
    at.add("potion_fire", potion("fire"), BOTTOM, note="fire oil for the blade (orange)")
    at.add("potion_poison", potion("green"), BOTTOM, note="venom vial for the blade (green)")
    at.add("potion_ice", potion("ice"), BOTTOM, note="frost shard in a flask (pale blue)")
    at.add("potion_shock", potion("violet"), BOTTOM, note="storm jar (violet)")
    at.add("bomb_pickup", bomb_pickup(), BOTTOM, note="bomb pickup")
    at.row_break()
    at.anim("coin", [coin_frame(i) for i in range(4)],
            note="coin spinning, 4-frame loop (face, turning, edge, turning back)")
    at.add("gold_pile", gold_pile(), BOTTOM, note="a heap of gold")
    at.add("chest_wood_closed", chest(0, False), BOTTOM, note="wooden chest, shut")
    at.add("chest_wood_open", chest(0, True), BOTTOM, note="wooden chest, open")
    at.add("chest_gold_closed", chest(1, False), BOTTOM, note="gold-bound chest, shut")
    at.add("chest_gold_open", chest(1, True), BOTTOM, note="gold-bound chest, open")
    at.add("pedestal", pedestal(), BOTTOM, note="item pedestal; the item floats just above it")
    at.add("shop_sign", shop_sign(), (0.5, 1.0), note="shop stand sign, hangs from its top")
    at.add("pad_idle", pad(False), BOTTOM, note="bounce pad at rest")
    at.add("pad_pushed", pad(True), BOTTOM, note="bounce pad pressed down (the bounce)")
    at.row_break()
    at.anim("bomb_lit", [bomb_lit(i) for i in range(3)], BOTTOM,
            note="placed bomb with a burning fuse, 3-frame loop; the last frame flashes red")
    at.add("arrow", arrow(), note="arrow in flight, pointing up (the bow turns it onto its facing)")
    at.add("arrow_fire", arrow("fire"), note="arrow shot with the fire enchantment, pointing up")
    at.add("arrow_poison", arrow("poison"), note="arrow shot with the poison enchantment, pointing up")
    at.anim("spit", [spit(i) for i in range(3)], note="enemy missile: a glob of venom flying "
                                                      "right, 3-frame loop")
    return [at]
