"""Heads-up display pieces: 12x12 icons, bar frames and fills, a panel cut into
nine 8x8 pieces, and button frames. Everything that stretches is drawn so it can be
nine-sliced (the borders are listed in the README)."""

import math

from atlas import Atlas
from canvas import Canvas, from_ascii
from shading import volume, ellipse_mask, rect_mask
from shapes import coin, flame

I = 12


def icon_heart():
    rows = [
        "............",
        "..rr....rr..",
        ".rRRr..rrrr.",
        "rRWRrrrrrrrr",
        "rRRrrrrrrrrd",
        "rrrrrrrrrrrd",
        ".rrrrrrrrrd.",
        "..rrrrrrrd..",
        "...rrrrrd...",
        "....rrrd....",
        ".....rd.....",
        "............",
    ]
    cv = from_ascii(rows, {"r": "red1", "R": "red2", "W": "white", "d": "red0"})
    return cv.outline("ink")


def icon_armour(gold=False):
    m, l, d, s = ("gold1", "fire3", "gold0", "white") if gold else ("stone3", "stone4", "stone1", "stone5")
    rows = [
        "............",
        "..mm....mm..",
        ".mlmm..mmmd.",
        ".mlsmmmmmmd.",
        ".mlmmmmmmmd.",
        "..lmmmmmmd..",
        "..lmm..mmd..",
        "..lmmmmmmd..",
        "..lmmmmmmd..",
        "...mmmmmd...",
        "....dddd....",
        "............",
    ]
    cv = from_ascii(rows, {"m": m, "l": l, "d": d, "s": s})
    return cv.outline("ink")


def icon_shield(gold=False):
    cv = Canvas(I, I)
    mask = set()
    for y in range(1, 11):
        for x in range(1, 11):
            t = (y - 1) / 9.0
            half = 4.5 if t < 0.5 else 4.5 * math.sqrt(max(0.0, 1 - ((t - 0.5) / 0.52) ** 2))
            if abs(x + 0.5 - 6) <= half:
                mask.add((x, y))
    volume(cv, mask, "gold" if gold else "iron", lo=2, hi=5, radius=3.0)
    for (x, y) in mask:
        if any((x + a, y + b) not in mask for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            cv.set(x, y, "gold0" if gold else "stone2")
    # a cross on the face
    for y in range(3, 9):
        cv.set(6, y, "red1" if gold else "blue1")
    for x in range(4, 9):
        cv.set(x, 5, "red1" if gold else "blue1")
    return cv.outline("ink")


def icon_bomb():
    cv = Canvas(I, I)
    volume(cv, ellipse_mask(5.5, 7.0, 4.5, 4.5), ["ink", "stone0", "stone1", "stone2", "stone4"],
           lo=1, hi=4)
    cv.set(3, 5, "stone5")
    cv.rect(6, 2, 2, 1, "stone2")  # the cap
    cv.set(8, 1, "wood3")
    cv.set(9, 0, "fire3")
    cv.set(10, 1, "fire2")
    cv.set(9, 1, "white")
    return cv.outline("ink")


def icon_coin():
    cv = Canvas(I, I)
    coin(cv, 6, 6, 0, r=4.6)
    return cv.outline("ink")


def icon_sword():
    cv = Canvas(I, I)
    for i in range(7):
        cv.set(3 + i, 8 - i, "stone4")
        cv.set(4 + i, 8 - i, "stone2")
        cv.set(3 + i, 7 - i, "stone5")
    cv.line(1, 6, 5, 10, "gold1")
    cv.set(1, 6, "fire3")
    cv.set(2, 9, "wood2")
    cv.set(1, 10, "gold1")
    return cv.outline("ink")


def icon_bow():
    cv = Canvas(I, I)
    for a in range(-60, 61, 4):
        r = math.radians(a - 45)
        x = 3.5 + math.cos(r) * 7
        y = 8.5 + math.sin(r) * 7
        cv.set(int(x), int(y), "wood3" if a < 0 else "wood2")
    cv.line(2, 2, 9, 9, "stone4")  # the string
    cv.line(2, 9, 9, 2, "stone5")  # an arrow across
    cv.set(9, 2, "white")
    cv.set(2, 9, "red1")
    cv.set(3, 9, "red1")
    return cv.outline("ink")


def icon_fire():
    cv = Canvas(I, I)
    flame(cv, 6, 11.5, 10, 8, 1.2)
    return cv.outline("ink")


def icon_poison():
    rows = [
        ".....g......",
        ".....g......",
        "....gGg.....",
        "....gGg.....",
        "...gGWgg....",
        "..gGWggg....",
        "..gGgggd....",
        "..gggggd....",
        "...gggd.....",
        "............",
        "........G...",
        "..........g.",
    ]
    cv = from_ascii(rows, {"g": "moss2", "G": "moss3", "W": "white", "d": "moss1"})
    return cv.outline("ink")


def icon_pad():
    cv = Canvas(I, I)
    cv.rect(1, 2, 10, 2, "blue1")
    cv.hline(1, 10, 2, "blue2")
    # the spring's coils
    for y in range(4, 9):
        if y % 2:
            cv.line(4, y, 7, y, "stone3")
        cv.set(4 if y % 2 else 7, y, "stone4")
    cv.vline(4, 4, 8, "stone3")
    cv.vline(7, 4, 8, "stone2")
    cv.rect(2, 9, 8, 2, "stone2")
    cv.hline(2, 9, 9, "stone3")
    return cv.outline("ink")


def icon_stage():
    rows = [
        "............",
        "...wwwwww...",
        "..wWWwwwws..",
        ".wWwwwwwwws.",
        ".wwkkwwkkws.",
        ".wwkkwwkkws.",
        ".wwwwkwwwws.",
        "..swwwwwws..",
        "...wswsws...",
        "...w.w.w....",
        "............",
        "............",
    ]
    cv = from_ascii(rows, {"w": "stone5", "W": "white", "s": "stone3", "k": "ink"})
    return cv.outline("ink")


# ---------------------------------------------------------------- bars
def bar_frame():
    """32x10, nine-slice borders of 3 px; the inner 26x4 shows the fill."""
    w, h = 32, 10
    cv = Canvas(w, h)
    cv.rect(1, 1, w - 2, h - 2, "stone2")
    cv.hline(1, w - 2, 1, "stone4")
    cv.vline(1, 1, h - 2, "stone3")
    cv.hline(1, w - 2, h - 2, "stone1")
    cv.vline(w - 2, 1, h - 2, "stone1")
    cv.rect(3, 3, w - 6, h - 6, "ink")
    for x, y in ((1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2)):
        cv.set(x, y, "gold1")
    cv.outline("ink")
    return cv


def bar_back():
    cv = Canvas(8, 4)
    cv.rect(0, 0, 8, 4, "stone0")
    cv.hline(0, 7, 0, "ink")
    return cv


def bar_fill(ramp):
    """Horizontally uniform so it stretches to any width: light on top."""
    dark, mid, light = ramp
    cv = Canvas(8, 4)
    cv.hline(0, 7, 0, light)
    cv.hline(0, 7, 1, mid)
    cv.hline(0, 7, 2, mid)
    cv.hline(0, 7, 3, dark)
    return cv


FILLS = {
    "health": ("red0", "red1", "red2"),
    "armour": ("stone2", "stone3", "stone5"),
    "armour_gold": ("gold0", "gold1", "fire3"),
    "shield": ("blue0", "blue1", "blue2"),
    "shield_gold": ("gold0", "fire2", "fire3"),
    "fire": ("fire0", "fire1", "fire2"),
    "poison": ("moss1", "moss2", "moss3"),
    "bounce": ("violet0", "violet1", "blue2"),
}


# ---------------------------------------------------------------- panel and buttons
def panel_pieces():
    """A 24x24 panel drawn whole and cut into nine 8x8 pieces."""
    n = 24
    cv = Canvas(n, n)
    for y in range(n):
        for x in range(n):
            cv.set(x, y, ("stone0", 235))
    # frame: three pixels of carved stone
    for i in range(n):
        for k, c in ((0, "ink"), (1, "stone3"), (2, "stone1")):
            cv.set(i, k, c)
            cv.set(k, i, c)
        cv.set(i, n - 1, "ink")
        cv.set(n - 1, i, "ink")
        cv.set(i, n - 2, "stone1")
        cv.set(n - 2, i, "stone1")
        cv.set(i, n - 3, "ink")
        cv.set(n - 3, i, "ink")
    for i in range(1, n - 1):
        cv.set(i, 1, "stone3")
        cv.set(1, i, "stone3")
    # a faint light line inside the top edge
    for x in range(3, n - 3):
        cv.set(x, 3, ("stone1", 235))
    # gold rivets at the corners
    for (x, y) in ((2, 2), (n - 3, 2), (2, n - 3), (n - 3, n - 3)):
        cv.set(x, y, "gold1")
        cv.set(x - 1 if x > 2 else x + 1, y, "fire3" if x == 2 and y == 2 else "gold0")
    names = [["tl", "t", "tr"], ["l", "c", "r"], ["bl", "b", "br"]]
    out = []
    for j in range(3):
        for i in range(3):
            out.append(("panel_" + names[j][i], cv.cropped(i * 8, j * 8, 8, 8)))
    return out


def button(pressed):
    """24x16, nine-slice borders of 4 px (5 at the bottom, the raised lip)."""
    w, h = 24, 16
    cv = Canvas(w, h)
    off = 2 if pressed else 0
    face_h = h - 2 - 2
    # lip under the face
    if not pressed:
        cv.rect(1, 3, w - 2, h - 4, "stone0")
    body = rect_mask(1, 1 + off, w - 2, face_h)
    body -= {(1, 1 + off), (w - 2, 1 + off), (1, face_h + off), (w - 2, face_h + off)}
    for (x, y) in body:
        cv.set(x, y, "stone1" if pressed else "stone2")
    for (x, y) in body:
        if (x, y - 1) not in body:
            cv.set(x, y, "stone2" if pressed else "stone4")
        elif (x - 1, y) not in body:
            cv.set(x, y, "stone2" if pressed else "stone3")
        elif (x, y + 1) not in body or (x + 1, y) not in body:
            cv.set(x, y, "stone0" if pressed else "stone1")
    cv.outline("ink")
    return cv


def build():
    at = Atlas("hud", 128)
    icons = [
        ("heart", icon_heart(), "health"),
        ("armour", icon_armour(), "iron armour"),
        ("armour_gold", icon_armour(True), "gold armour"),
        ("shield", icon_shield(), "iron shield"),
        ("shield_gold", icon_shield(True), "gold shield"),
        ("bomb", icon_bomb(), "bombs carried"),
        ("coin", icon_coin(), "coins"),
        ("sword", icon_sword(), "melee weapon"),
        ("bow", icon_bow(), "bow"),
        ("fire", icon_fire(), "fire enchantment"),
        ("poison", icon_poison(), "poison enchantment"),
        ("pad", icon_pad(), "bounce pad"),
        ("stage", icon_stage(), "stage number"),
    ]
    for name, cv, meaning in icons:
        at.add("icon_" + name, cv, note="12x12 icon: " + meaning)
    at.row_break()
    at.add("bar_frame", bar_frame(), note="bar frame, nine-slice borders 3 px on every side; "
                                          "the inner 26x4 holds the fill")
    at.add("bar_back", bar_back(), note="empty bar interior, 8x4, stretch to the inner area")
    for name, ramp in FILLS.items():
        at.add("bar_fill_" + name, bar_fill(ramp))
    at.note("bar_fill_<kind>", "bar fills, 8x4, uniform across so they stretch: "
                                        "health, armour, armour_gold, shield, shield_gold, fire, "
                                        "poison, bounce", ["bar_fill_" + k for k in FILLS])
    at.row_break()
    for name, cv in panel_pieces():
        at.add(name, cv)
    at.note("panel_<tl|t|tr|l|c|r|bl|b|br>", "panel nine-slice pieces, 8x8 each: corners, "
                                                       "edges (repeat or stretch) and a translucent "
                                                       "centre", [n for n, _ in panel_pieces()])
    at.add("button_normal", button(False), note="button frame, nine-slice borders 4 px "
                                                "(5 at the bottom)")
    at.add("button_pressed", button(True), note="button frame pressed: the face sunk 2 px")
    return [at]
