"""Doors: the stage entrance, the stage exit (shut and open) and the doors between
rooms (shut and open). All pivots are at the centre of the frame."""

import math

from atlas import Atlas
from canvas import Canvas
from shading import bayer
from shapes import rng_for


def arch_frame(cv, w, h, spring, thick=5):
    """Stone surround of a round-headed doorway; returns the opening's pixels."""
    cx = w / 2.0
    r_out = w / 2.0 - 0.5
    r_in = r_out - thick
    opening, stones = set(), set()
    for y in range(h):
        for x in range(w):
            dx, dy = x + 0.5 - cx, y + 0.5 - spring
            d = math.hypot(dx, dy) if y < spring else abs(dx)
            if d <= r_in:
                opening.add((x, y))
            elif d <= r_out and (y >= 0):
                stones.add((x, y))
    for (x, y) in stones:
        dx, dy = x + 0.5 - cx, y + 0.5 - spring
        if y < spring:
            ang = math.degrees(math.atan2(dx, -dy)) + 90
            joint = (ang % 22.5) < 2.5
            d = math.hypot(dx, dy)
        else:
            joint = (y - spring) % 8 == 7
            d = abs(dx)
        outer = d > r_out - 1
        inner = d < r_in + 1
        c = "stone2"
        if joint:
            c = "stone0"
        elif inner:
            c = "stone4" if dx > 0 else "stone1"  # inner faces: the right one faces the light
        elif outer:
            c = "stone1" if dx > 0 else "stone3"
        elif (dx + dy) < -3 and bayer(x, y) < 0.3:
            c = "stone3"
        cv.set(x, y, c)
    rng = rng_for("door_%d_%d" % (w, h))
    for (x, y) in sorted(stones):
        if cv.get(x, y) == "stone2" and rng.random() < 0.1:
            cv.set(x, y, "stone1")
    # keystone
    kx = int(cx)
    cv.rect(kx - 3, 0, 6, thick + 2, "stone3")
    cv.vline(kx - 3, 0, thick + 1, "stone4")
    cv.vline(kx + 2, 0, thick + 1, "stone1")
    cv.hline(kx - 3, kx + 2, thick + 2, "ink")
    return opening


def entrance():
    w, h = 32, 48
    cv = Canvas(w, h)
    opening = arch_frame(cv, w, h, 16)
    # beyond: a dark passage
    for (x, y) in opening:
        cv.set(x, y, "ink" if bayer(x, y) < 0.8 or y < 30 else "stone0")
    # the raised portcullis: its spiked lower edge hangs in the arch
    for (x, y) in opening:
        if y < 14 and (x % 4 == 1):
            cv.set(x, y, "stone2")
        if y in (5, 11) and (x, y) in opening:
            cv.set(x, y, "stone1")
    for x in range(1, w, 4):
        if (x, 14) in opening:
            cv.set(x, 14, "stone3")
            cv.set(x, 15, "stone4")
    # worn steps leading out
    for i, y in enumerate((h - 6, h - 4, h - 2)):
        x0, x1 = 6 - i * 2, w - 7 + i * 2
        cv.hline(x0, x1, y, "stone3")
        cv.hline(x0, x1, y + 1, "stone1")
        cv.set(x0, y, "stone4")
    cv.outline("ink")
    return cv


def door_planks(cv, x0, y0, w, h, opening, seed):
    rng = rng_for(seed)
    for (x, y) in opening:
        if not (x0 <= x < x0 + w and y0 <= y < y0 + h):
            continue
        px = (x - x0) % 5
        c = "wood2"
        if px == 0:
            c = "wood0"
        elif px == 1:
            c = "wood3" if bayer(x, y) < 0.6 else "wood2"
        elif px == 4:
            c = "wood1"
        if rng.random() < 0.06:
            c = "wood1"
        cv.set(x, y, c)


def iron_band(cv, x0, x1, y, opening):
    for x in range(x0, x1 + 1):
        if (x, y) in opening:
            cv.set(x, y, "stone3")
            cv.set(x, y + 1, "stone1")
            if x % 5 == 2:
                cv.set(x, y, "stone5")


def exit_door(opened):
    w, h = 32, 48
    cv = Canvas(w, h)
    opening = arch_frame(cv, w, h, 16)
    if not opened:
        door_planks(cv, 0, 0, w, h, opening, "exit")
        # the meeting of the two leaves
        for (x, y) in opening:
            if x == w // 2 - 1:
                cv.set(x, y, "ink")
        for y in (12, 24, 38):
            iron_band(cv, 0, w - 1, y, opening)
        # ring pulls
        for cx in (w // 2 - 4, w // 2 + 3):
            cv.ring(cx + 0.5, 30.5, 1.0, 2.2, "gold1")
            cv.set(cx - 1, 29, "fire3")
        # an iron skull nailed over the door: turn back, or go deeper
        from decor import SKULL
        from canvas import from_ascii
        cv.blit(from_ascii(SKULL, {"b": "ink", "w": "stone4", "s": "stone2", "k": "ink"}), 12, 14)
        cv.set(14, 15, "stone5")
    else:
        # the way on: a passage lit by a fire somewhere deeper down
        for (x, y) in opening:
            d = math.hypot(x + 0.5 - w / 2.0, (y + 0.5 - 41) * 1.25)
            v = 1.0 - d / 15.0 + (bayer(x, y) - 0.5) * 0.22
            c = "ink"
            if v > 0.75:
                c = "fire2"
            elif v > 0.5:
                c = "fire1"
            elif v > 0.25:
                c = "fire0"
            elif v > 0.1:
                c = "red0"
            cv.set(x, y, c)
        # the threshold, its lip catching the glow
        for x in range(0, w):
            if (x, h - 3) in opening:
                cv.set(x, h - 3, "fire3" if 10 < x < w - 10 else "fire2")
                cv.set(x, h - 2, "stone2")
                cv.set(x, h - 1, "stone1")
        # the leaves, swung back against the jambs
        for side in (0, 1):
            xs = range(5, 8) if side == 0 else range(w - 8, w - 5)
            for x in xs:
                for y in range(14 if side == 0 else 14, h - 1):
                    if (x, y) in opening:
                        edge = x == (7 if side == 0 else w - 8)
                        cv.set(x, y, "wood1" if edge else "wood3" if x in (5, w - 6) else "wood2")
            for y in (18, 30, 40):
                for x in xs:
                    if (x, y) in opening:
                        cv.set(x, y, "stone3")
    cv.outline("ink")
    return cv


def room_door(opened):
    """Door between rooms, one tile wide and three high."""
    w, h = 16, 48
    cv = Canvas(w, h)
    if not opened:
        box = {(x, y) for x in range(1, 15) for y in range(0, h)}
        door_planks(cv, 1, 0, 14, h, box, "roomdoor")
        for y in (4, 16, 30, 42):
            iron_band(cv, 1, 14, y, box)
        # a heavy bolt
        cv.rect(10, 22, 4, 3, "stone2")
        cv.hline(10, 13, 22, "stone4")
        cv.set(12, 23, "ink")
        for y in range(h):
            cv.set(1, y, "wood3")
            cv.set(14, y, "wood0")
    else:
        # the door swung back on its hinges: only its edge shows, the way is clear
        for y in range(0, h):
            cv.set(1, y, "wood3")
            cv.set(2, y, "wood2")
            cv.set(3, y, "wood1")
        for y in (4, 16, 30, 42):
            cv.rect(1, y, 3, 2, "stone3")
        # hinge pins
        for y in (6, 40):
            cv.set(4, y, "stone4")
    cv.outline("ink")
    return cv


def build():
    at = Atlas("doors", 128)
    at.add("entrance", entrance(), note="stage entrance: open stone arch with the portcullis "
                                         "raised, 2x3 units")
    at.add("exit_closed", exit_door(False), note="stage exit, shut: iron-bound double door, 2x3 units")
    at.add("exit_open", exit_door(True), note="stage exit, open: the way on, lit by fire from below, 2x3 units")
    at.add("room_closed", room_door(False), note="door between rooms, shut, 1x3 units")
    at.add("room_open", room_door(True), note="door between rooms, open (swung back), 1x3 units")
    return [at]
