"""On-screen touch controls. They carry their own transparency (a see-through
disc, a firmer rim and a near-opaque white symbol), so they sit over the game
without hiding it: draw them at full opacity."""

import math

from atlas import Atlas
from canvas import Canvas

DISC = ("stone0", 130)
DISC_PRESSED = ("stone2", 170)
RIM = ("stone4", 200)
RIM_DARK = ("stone1", 200)
SHINE = ("stone5", 220)
ICON = ("white", 240)
ICON_EDGE = ("ink", 190)


def round_button(size=32, pressed=False):
    cv = Canvas(size, size)
    c = size / 2.0
    r = c - 0.5
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            d = math.hypot(dx, dy)
            if d > r:
                continue
            if d > r - 1.5:
                lit = (dx + dy) < 0
                cv.set(x, y, (SHINE if lit else RIM_DARK) if not pressed else RIM)
            elif d > r - 2.5:
                cv.set(x, y, RIM)
            else:
                cv.set(x, y, DISC_PRESSED if pressed else DISC)
    return cv


def symbol(size, draw):
    """Draws a symbol on its own layer, then rings it with a soft dark edge."""
    s = Canvas(size, size)
    draw(s)
    edge = []
    for y in range(size):
        for x in range(size):
            if s.get(x, y) is None and any(s.get(x + a, y + b) is not None
                                           for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                edge.append((x, y))
    for x, y in edge:
        s.set(x, y, ICON_EDGE)
    return s


def arrow(direction):
    def draw(s):
        pts = [(21, 9), (21, 23), (10, 16)] if direction < 0 else [(11, 9), (11, 23), (22, 16)]
        s.polygon(pts, ICON)
    return draw


def crouch(s):
    s.polygon([(9, 11), (23, 11), (16, 22)], ICON)
    for x in range(9, 24):
        s.set(x, 24, ICON)
        s.set(x, 25, ICON)


def jump(s):
    s.polygon([(16, 7), (24, 16), (19, 16), (19, 24), (13, 24), (13, 16), (8, 16)], ICON)


def attack(s):
    # a bold sword, point up and to the right
    s.polygon([(11, 19), (22, 8), (25, 7), (24, 10), (13, 21)], ICON)
    s.line(7, 17, 14, 24, ICON, width=2)
    s.line(10, 22, 7, 25, ICON, width=2)


def shoot(s):
    for a in range(-70, 71, 3):
        r = math.radians(a - 45)
        x = 10 + math.cos(r) * 12
        y = 22 + math.sin(r) * 12
        s.rect(int(x), int(y), 2, 2, ICON)
    s.line(8, 11, 21, 24, ICON)
    s.line(9, 22, 22, 9, ICON, width=2)
    s.polygon([(24, 7), (24, 12.5), (18.5, 7)], ICON)


def bomb(s):
    s.disc(14.5, 18.5, 7.0, ICON)
    s.rect(16, 9, 4, 3, ICON)
    s.line(19, 9, 21, 7, ICON)
    for a in range(0, 360, 60):
        x = 22.5 + math.cos(math.radians(a)) * 2.5
        y = 6.5 + math.sin(math.radians(a)) * 2.5
        s.set(int(x), int(y), ICON)


def pad(s):
    s.rect(8, 9, 16, 3, ICON)
    for i, y in enumerate(range(13, 21, 2)):
        x0, x1 = (11, 21) if i % 2 == 0 else (12, 20)
        s.hline(x0, x1, y, ICON)
    s.rect(9, 22, 14, 3, ICON)


def pause(s):
    s.rect(11, 9, 4, 14, ICON)
    s.rect(18, 9, 4, 14, ICON)


def control(draw, pressed=False):
    cv = round_button(32, pressed)
    sym = symbol(32, draw)
    if pressed:
        sym = sym.shifted(0, 1)
    cv.blit(sym, 0, 0)
    return cv


def stick_base():
    n = 48
    cv = Canvas(n, n)
    c = n / 2.0
    for y in range(n):
        for x in range(n):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            d = math.hypot(dx, dy)
            if d > c - 0.5:
                continue
            if d > c - 2:
                cv.set(x, y, SHINE if dx + dy < 0 else RIM_DARK)
            elif d > c - 3.5:
                cv.set(x, y, RIM)
            else:
                cv.set(x, y, ("stone0", 100))
    # notches toward the four directions
    for a in (0, 90, 180, 270):
        r = math.radians(a)
        for k in range(3):
            d = c - 6 - k
            w = 2 - k // 2
            for t in range(-w, w + 1):
                x = c + math.cos(r) * d - math.sin(r) * t
                y = c + math.sin(r) * d + math.cos(r) * t
                cv.set(int(x), int(y), ("stone4", 170))
    return cv


def stick_knob():
    n = 24
    cv = Canvas(n, n)
    c = n / 2.0
    for y in range(n):
        for x in range(n):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            d = math.hypot(dx, dy)
            if d > c - 0.5:
                continue
            lit = -(dx + dy) / (c * 1.4)
            if d > c - 1.5:
                col = ("ink", 200)
            elif lit > 0.45 and d < c - 3:
                col = ("white", 230)
            elif lit > 0.1:
                col = ("stone4", 220)
            elif lit > -0.35:
                col = ("stone3", 210)
            else:
                col = ("stone2", 210)
            cv.set(x, y, col)
    return cv


CONTROLS = [
    ("left", arrow(-1), "move left"),
    ("right", arrow(1), "move right"),
    ("crouch", crouch, "crouch"),
    ("jump", jump, "jump"),
    ("attack", attack, "melee attack (sword)"),
    ("shoot", shoot, "shoot the bow"),
    ("bomb", bomb, "place a bomb"),
    ("pad", pad, "place a bounce pad"),
    ("pause", pause, "pause"),
]


def build():
    at = Atlas("touch", 306)
    for name, draw, meaning in CONTROLS:
        at.add(name, control(draw), note="32x32 round button: " + meaning)
    at.row_break()
    for name, draw, meaning in CONTROLS:
        at.add(name + "_pressed", control(draw, True), note="the same button held down")
    at.row_break()
    at.add("stick_base", stick_base(), note="virtual stick base, 48x48")
    at.add("stick_knob", stick_knob(), note="virtual stick knob, 24x24")
    return [at]
