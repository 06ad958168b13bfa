"""Short-lived effects and hazards: fire, poison, webs, spikes and flame jets,
explosions, sparks, sparkles, smoke, sword slashes, soft particles and the light
cookie. Pivots are at the frame's centre unless noted."""

import math
import random

from atlas import Atlas
from canvas import Canvas
from shading import bayer, volume, ellipse_mask
from shapes import flame, rng_for, sparkle

FIRE_PIVOT = (0.5, 0.5)


def fire(frame):
    """A patch of flames licking upward (the burning look, and burning ground)."""
    cv = Canvas(16, 20)
    ph = frame * math.pi / 3
    tongues = [(4.5, 7.0, 4.0, 0.0), (8.0, 12.0, 5.5, 1.7), (11.5, 8.0, 4.2, 3.1)]
    for i, (x, h, w, off) in enumerate(tongues):
        hh = h * (0.82 + 0.18 * math.sin(ph * 2 + off * 1.3))
        flame(cv, x + math.sin(ph + off) * 0.5, 19.0, hh, w, ph * 2 + off)
    rng = random.Random(frame * 31 + 7)
    for _ in range(2):
        x = rng.randrange(3, 13)
        y = rng.randrange(0, 6)
        cv.set(x, y, "fire3" if rng.random() < 0.5 else "fire2")
    return cv


# Poison glows lime and yellow over a violet stain, a flat pool with bubbles that rise and pop:
# moss is a dull mound of greens that never goes past one bright tip colour, never touches
# violet and never moves, so the two read apart at a glance, even side by side.
def poison(frame):
    """A toxic pool lying flat on the floor: a level, shimmering surface and bubbles that swell
    on it, rise and pop (6-frame loop)."""
    cv = Canvas(16, 16)
    ph = frame * math.pi / 3
    # the pool: three rows on the floor (the frame's bottom row is the floor's top), level on top
    rows = {13: (2, 13), 14: (1, 14), 15: (1, 14)}
    for y, (x0, x1) in rows.items():
        for x in range(x0, x1 + 1):
            if y == 13:
                glint = math.sin(x * 0.8 - ph)
                c = "white" if glint > 0.9 else "fire3" if glint > -0.2 else "moss3"
            elif y == 14:
                c = "fire3" if bayer(x + frame, y) < 0.2 else "moss3"
            else:
                c = "moss2" if (x + frame) % 4 == 0 else "violet1"
            cv.set(x, y, c)
    # a blister swelling on the surface, and bubbles rising from it that pop in a ring of droplets
    swell = frame % 3
    dome = 4 + (frame // 3) * 6
    if swell:
        for x in range(dome - swell + 1, dome + swell):
            cv.set(x, 12, "moss3")
        cv.set(dome, 12, "fire3" if swell == 1 else "white")
    bubbles = [(4.5, 0.0, 1.5), (9.5, 0.34, 1.9), (12.0, 0.67, 1.2)]
    for bx, off, r in bubbles:
        t = (frame / 6.0 + off) % 1.0
        y = 11.5 - t * 10
        x = bx + math.sin(t * 5 + bx) * 0.8
        rr = r * (0.7 + 0.5 * t)
        if t < 0.12:
            continue  # still the swelling on the surface
        if t > 0.8:
            for a in range(0, 360, 60):
                cv.set(int(round(x + math.cos(math.radians(a)) * (rr + 0.8))),
                       int(round(y + math.sin(math.radians(a)) * (rr + 0.8))), "fire3")
            continue
        m = ellipse_mask(x, y, rr, rr)
        for (px, py) in m:
            cv.set(px, py, "moss3")
        for (px, py) in m:
            if any((px + a, py + b) not in m for a, b in ((1, 0), (0, 1))):
                cv.set(px, py, "violet1")
        cv.set(int(x - rr * 0.35), int(y - rr * 0.35), "white")
    # the stain around the pool and each bubble
    cv.outline("violet0")
    return cv


def web(size):
    """A spider web spun across a corner-less gap: radial threads and a spiral."""
    n = 16 * size
    cv = Canvas(n, n)
    c = n / 2.0
    spokes = 8 if size == 1 else 12
    rng = rng_for("web_%d" % size)
    angles = [i / spokes * math.pi * 2 + rng.uniform(-0.12, 0.12) for i in range(spokes)]
    for a in angles:
        for (x, y) in cv.line_points(c, c, c + math.cos(a) * (c + 2), c + math.sin(a) * (c + 2)):
            cv.set(x, y, ("stone5", 230))
    turns = 3 if size == 1 else 5
    for k in range(1, turns + 1):
        r = k * (c - 1) / (turns + 0.3)
        pts = []
        for a in angles + [angles[0] + math.pi * 2]:
            sag = 0.85 if size == 1 else 0.9
            pts.append((c + math.cos(a) * r, c + math.sin(a) * r))
        for i in range(len(pts) - 1):
            (x0, y0), (x1, y1) = pts[i], pts[i + 1]
            # threads sag toward the centre between spokes
            mx, my = (x0 + x1) / 2, (y0 + y1) / 2
            mx = c + (mx - c) * sag
            my = c + (my - c) * sag
            for seg in ((x0, y0, mx, my), (mx, my, x1, y1)):
                for (x, y) in cv.line_points(*seg):
                    cv.set(x, y, ("white", 200))
    cv.set(int(c), int(c), "white")
    # dew catching the light
    for _ in range(3 * size):
        x, y = rng.randrange(n), rng.randrange(n)
        if cv.get(x, y) is not None:
            cv.set(x, y, "blue2")
    return cv


def spikes(kind):
    """Floor spikes on a base plate, filling the bottom of a tile. 1 has bloodied tips."""
    cv = Canvas(16, 16)
    for i in range(3):
        x0 = 1 + i * 5
        tip_y = 2 + (i % 2) * 2
        tri = [(x0 - 0.4, 14.0), (x0 + 2.5, float(tip_y)), (x0 + 5.4, 14.0)]
        cv.polygon(tri, "stone3")
        for y in range(tip_y, 14):
            for x in range(x0 - 1, x0 + 6):
                if cv.get(x, y) == "stone3":
                    if x <= x0 + 1:
                        cv.set(x, y, "stone4")
                    elif x >= x0 + 3:
                        cv.set(x, y, "stone1" if x == x0 + 4 or y > 10 else "stone2")
        cv.set(x0 + 2, tip_y + 1, "stone5")
        cv.set(x0 + 2, tip_y, "white")
        if kind == 1 and i in (0, 2):
            for (x, y) in ((x0 + 2, tip_y + 1), (x0 + 2, tip_y + 2), (x0 + 3, tip_y + 3),
                           (x0 + 1, tip_y + 3), (x0 + 2, tip_y + 3)):
                cv.set(x, y, "red1" if x <= x0 + 2 else "red0")
            cv.set(x0 + 2, tip_y + 5, "red0")
    cv.rect(0, 13, 16, 3, "stone2")
    cv.hline(0, 15, 13, "stone3")
    cv.hline(0, 15, 15, "stone0")
    for x in (2, 7, 12):
        cv.set(x, 14, "stone4")
    cv.outline("ink")
    return cv


def flame_jet(frame):
    """A column of fire roaring out of a floor vent (pivot at the vent's mouth)."""
    cv = Canvas(16, 32)
    ph = frame * math.pi / 2
    h = [24, 29, 31, 27][frame]
    flame(cv, 8, 31.0, h, 11.0, ph * 2, wobble=0.12)
    flame(cv, 5, 31.0, h * 0.55, 5.0, ph * 2 + 2.0, wobble=0.3)
    flame(cv, 11, 31.0, h * 0.5, 5.0, ph * 2 + 4.0, wobble=0.3)
    flame(cv, 8, 31.0, h * 0.7, 5.0, ph * 2 + 1.0, colours=["fire2", "fire3", "white"], wobble=0.1)
    rng = random.Random(frame + 40)
    for _ in range(3):
        cv.set(rng.randrange(3, 13), rng.randrange(0, 31 - h + 4), "fire3")
    return cv


def flame_vent():
    cv = Canvas(16, 6)
    cv.rect(0, 0, 16, 6, "stone2")
    cv.hline(0, 15, 0, "stone4")
    cv.hline(0, 15, 5, "stone0")
    cv.rect(4, 1, 8, 2, "ink")
    cv.hline(5, 10, 2, "fire0")
    for x in (1, 14):
        cv.set(x, 3, "stone4")
    cv.outline("ink")
    return cv


def noisy_radius(rng, n=24):
    bumps = [rng.uniform(-1, 1) for _ in range(n)]

    def r(a):
        t = (a / (math.pi * 2)) * n
        i = int(math.floor(t)) % n
        f = t - math.floor(t)
        f = f * f * (3 - 2 * f)
        return bumps[i] * (1 - f) + bumps[(i + 1) % n] * f
    return r


def explosion(frame):
    """Seven frames over 3x3 units: flash, fireball, billow, break-up into smoke."""
    n = 48
    cv = Canvas(n, n)
    c = n / 2.0
    rough = noisy_radius(random.Random(1234))
    R = [7, 13, 17, 20, 21, 22, 22][frame]
    rise = frame * 0.8
    # smoke: a ring of round puffs, each shaded as its own ball
    if frame >= 2:
        prng = random.Random(77)
        puffs = set()
        count = 11
        for i in range(count):
            a = i / count * math.pi * 2 + prng.uniform(-0.2, 0.2)
            d = R * prng.uniform(0.5, 0.72)
            pr = R * prng.uniform(0.3, 0.42)
            px, py = c + math.cos(a) * d, c + math.sin(a) * d - rise
            puffs |= ellipse_mask(px, py, pr, pr)
        if frame <= 4:
            puffs |= ellipse_mask(c, c - rise, R * 0.6, R * 0.6)
        puffs = {p for p in puffs if 0 <= p[0] < n and 0 <= p[1] < n}
        volume(cv, puffs, "stone", lo=1, hi=4, radius=R * 0.3)
        if frame >= 4:
            # the cloud thins from its middle outward and frays
            hole = (frame - 3) * 0.3
            for (x, y) in sorted(puffs):
                d = math.hypot(x + 0.5 - c, y + 0.5 - c + rise) / R
                if d < hole or bayer(x, y) < (frame - 4) * 0.4:
                    cv.set(x, y, None)
    # fire: the ball of flame, shrinking back into the smoke
    fire_r = [1.0, 1.0, 0.8, 0.55, 0.3, 0.0, 0.0][frame] * R
    if fire_r > 0:
        for y in range(n):
            for x in range(n):
                dx, dy = x + 0.5 - c, y + 0.5 - c + rise * 0.5
                a = math.atan2(dy, dx)
                rr = fire_r * (1 + 0.18 * rough(a + frame))
                d = math.hypot(dx, dy) / rr
                if d > 1:
                    continue
                t = d + (bayer(x, y) - 0.5) * 0.2
                if t < 0.35:
                    col = "white" if frame < 2 else "fire3"
                elif t < 0.6:
                    col = "fire3" if frame < 2 else "fire2"
                elif t < 0.82:
                    col = "fire2" if frame < 3 else "fire1"
                else:
                    col = "fire1" if frame < 3 else "fire0"
                cv.set(x, y, col)
    # flying embers
    if 1 <= frame <= 5:
        er = random.Random(frame)
        for _ in range(12):
            a = er.uniform(0, math.pi * 2)
            d = R + er.uniform(0, 4)
            x, y = c + math.cos(a) * d, c + math.sin(a) * d - rise
            cv.set(int(x), int(y), "fire3" if frame < 4 else "fire1")
    if frame <= 1:
        cv.outline("fire0")
    return cv


def spark(frame):
    """Impact spark: a white-hot point throwing out rays that break up."""
    cv = Canvas(16, 16)
    c = 7.5
    rays = 8
    inner = [0, 1, 3, 5][frame]
    outer = [3, 6, 7, 8][frame]
    for i in range(rays):
        a = i / rays * math.pi * 2 + (0.3 if i % 2 else 0)
        ln = outer if i % 2 == 0 else outer - 2
        for t in range(inner, ln + 1):
            x = int(round(c + math.cos(a) * t))
            y = int(round(c + math.sin(a) * t))
            cv.set(x, y, "white" if t < ln - 1 else "fire3")
    if frame < 2:
        cv.disc(8, 8, 2.0 if frame == 0 else 1.2, "white")
    return cv


def coin_sparkle(frame):
    cv = Canvas(9, 9)
    size = [1, 3, 2, 0][frame]
    sparkle(cv, 4, 4, size, "white", "fire3")
    if frame == 1:
        for (x, y) in ((3, 3), (5, 3), (3, 5), (5, 5)):
            cv.set(x, y, ("fire3", 160))
    return cv


def soft_particle(n):
    cv = Canvas(n, n)
    c = n / 2.0
    for y in range(n):
        for x in range(n):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c) / c
            a = max(0.0, 1.0 - d)
            a = a ** 0.8
            if a > 0:
                cv.set(x, y, (255, 255, 255, int(round(255 * min(1.0, a * 1.3)))))
    return cv


def smoke(frame):
    cv = Canvas(16, 16)
    r = [2.6, 3.6, 4.4, 5.0][frame]
    cy = 10 - frame * 1.3
    m = set()
    for (dx, dy, k) in ((0, 0, 1.0), (-2.6, 1.4, 0.72), (2.6, 1.2, 0.78), (0.8, -2.2, 0.66),
                        (-1.5, -1.2, 0.6)):
        m |= ellipse_mask(8 + dx * (1 + frame * 0.25), cy + dy * (1 + frame * 0.2), r * k, r * k)
    m = {p for p in m if 0 <= p[0] < 16 and 0 <= p[1] < 16}
    volume(cv, m, "stone", lo=3, hi=5, radius=2.5)
    for (x, y) in sorted(m):
        if any((x + a, y + b) not in m for a, b in ((1, 0), (0, 1))):
            cv.set(x, y, "stone2")
    for (x, y) in sorted(m):
        if frame >= 2 and bayer(x, y) < (frame - 1) * 0.3:
            cv.set(x, y, None)
        elif cv.get(x, y):
            cv.set(x, y, (cv.get(x, y), 215 - frame * 25))  # smoke, not stone: let light through
    return cv


def slash(frame):
    """A crescent swoosh for a sword stroke (drawn facing right): a thick bright
    head leading a tail that thins and fades."""
    cv = Canvas(32, 32)
    cx, cy = 12.0, 16.0
    a0, a1 = [(-120, -30), (-95, 40), (-40, 95)][frame]
    r_out = 14.5
    for y in range(32):
        for x in range(32):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            a = math.degrees(math.atan2(dy, dx))
            d = math.hypot(dx, dy)
            if not (a0 <= a <= a1) or d > r_out:
                continue
            t = (a - a0) / (a1 - a0)  # 0 at the tail, 1 at the head
            thick = 1.0 + 5.0 * t ** 1.5
            if d < r_out - thick:
                continue
            edge = d > r_out - 1.3
            if edge:
                cv.set(x, y, "white" if t > 0.25 else ("white", 160))
            else:
                cv.set(x, y, ("stone5", int(90 + 140 * t)))
    return cv


def light_cookie():
    n = 64
    cv = Canvas(n, n)
    c = n / 2.0
    for y in range(n):
        for x in range(n):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c) / c
            if d < 1:
                a = (1 - d * d) ** 2
                cv.set(x, y, (255, 255, 255, int(round(255 * a))))
    return cv


def build():
    at = Atlas("effects", 256)
    at.anim("fire", [fire(i) for i in range(6)], FIRE_PIVOT,
            note="flames, 6-frame loop (10-12 frames per second): burning player or enemy, "
                 "burning hazard")
    at.anim("poison", [poison(i) for i in range(6)],
            note="toxic pool on the floor with rising, popping bubbles, 6-frame loop")
    at.anim("spark", [spark(i) for i in range(4)], note="impact spark, plays once")
    at.anim("sparkle", [coin_sparkle(i) for i in range(4)], note="coin sparkle, plays once or loops")
    at.anim("smoke", [smoke(i) for i in range(4)], note="smoke puff rising and thinning, plays once")
    at.row_break()
    at.add("web_0", web(1), note="spider web hazard, 1x1 unit")
    at.add("web_1", web(2), note="spider web hazard, 2x2 units")
    for i in range(2):
        at.add("spikes_%d" % i, spikes(i), (0.5, 0.5))
    at.note("spikes_0..1", "floor spikes filling a tile's lower part: 0 clean, 1 bloodied")
    at.add("flamejet_vent", flame_vent(), (0.5, 0.5), note="the floor vent of a flame jet")
    at.anim("flamejet", [flame_jet(i) for i in range(4)], (0.5, 2 / 32.0),
            note="flame jet roaring up, 4-frame loop; pivot at the vent's mouth")
    at.anim("slash", [slash(i) for i in range(3)], (12 / 32.0, 0.5),
            note="sword swoosh drawn facing right, pivot at the swing's centre (the shoulder)")
    at.row_break()
    at.anim("explosion", [explosion(i) for i in range(7)],
            note="bomb blast, 3x3 units, plays once (about 14 frames per second)")
    at.row_break()
    at.add("particle_4", soft_particle(4), note="soft round particle, white, 4x4: tint it")
    at.add("particle_8", soft_particle(8), note="soft round particle, white, 8x8: tint it")
    at.add("light", light_cookie(), note="light cookie: white radial falloff in alpha, 64x64, "
                                          "for 2D lights (scale to the light's range)")
    return [at]
