"""A small pixel canvas: palette colours by name, drawing primitives, outlines,
flips and rotations that keep pixel art crisp.

A pixel is None (transparent), a palette name, a (name, alpha) pair, or an
(r, g, b, a) tuple for the few sprites that need soft alpha.
"""

import math

from palette import COLOURS, RAMPS, rgba


class Canvas:
    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.px = [None] * (w * h)

    # ---- access -----------------------------------------------------------
    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return None

    def set(self, x, y, c):
        x = int(x)
        y = int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def opaque(self, x, y):
        return self.get(x, y) is not None

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = list(self.px)
        return c

    def mask(self):
        return {(i % self.w, i // self.w) for i, p in enumerate(self.px) if p is not None}

    def bbox(self):
        pts = self.mask()
        if not pts:
            return None
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        return min(xs), min(ys), max(xs), max(ys)

    # ---- primitives -------------------------------------------------------
    def rect(self, x, y, w, h, c):
        for yy in range(int(y), int(y + h)):
            for xx in range(int(x), int(x + w)):
                self.set(xx, yy, c)

    def hline(self, x0, x1, y, c):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        """Bresenham line; width > 1 stamps a small square brush."""
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx = abs(x1 - x0)
        dy = -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        lo = -(width // 2)
        hi = lo + width
        while True:
            for by in range(lo, hi):
                for bx in range(lo, hi):
                    self.set(x0 + bx, y0 + by, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def line_points(self, x0, y0, x1, y1):
        pts = []
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx = abs(x1 - x0)
        dy = -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            pts.append((x0, y0))
            if x0 == x1 and y0 == y1:
                return pts
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, cx, cy, rx, ry, c):
        """Fills pixels whose centres lie inside the ellipse (cx, cy in pixel units,
        so cx = 7.5 centres on the boundary between pixels 7 and 8)."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx = (x + 0.5 - cx) / rx if rx else 0
                dy = (y + 0.5 - cy) / ry if ry else 0
                if dx * dx + dy * dy <= 1.0:
                    self.set(x, y, c)

    def disc(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def ring(self, cx, cy, r0, r1, c):
        for y in range(int(cy - r1) - 1, int(cy + r1) + 2):
            for x in range(int(cx - r1) - 1, int(cx + r1) + 2):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r0 <= d <= r1:
                    self.set(x, y, c)

    def polygon(self, pts, c):
        """Even-odd fill of a polygon, sampling pixel centres."""
        ys = [p[1] for p in pts]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            yc = y + 0.5
            xs = []
            n = len(pts)
            for i in range(n):
                x0, y0 = pts[i]
                x1, y1 = pts[(i + 1) % n]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.set(x, y, c)

    def fill_mask(self, pts, c):
        for x, y in pts:
            self.set(x, y, c)

    def blit(self, src, dx, dy, flip_x=False):
        for y in range(src.h):
            for x in range(src.w):
                p = src.px[y * src.w + x]
                if p is not None:
                    tx = dx + (src.w - 1 - x if flip_x else x)
                    self.set(tx, dy + y, p)

    def recolour(self, mapping):
        self.px = [mapping.get(p, p) if isinstance(p, str) else p for p in self.px]
        return self

    # ---- outlines ---------------------------------------------------------
    def outline(self, c="ink", diagonal=False):
        """Rings every opaque area with a 1-pixel line in the transparent pixels
        around it."""
        add = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y * self.w + x] is not None:
                    continue
                nbrs = [(1, 0), (-1, 0), (0, 1), (0, -1)]
                if diagonal:
                    nbrs += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
                if any(self.get(x + ax, y + ay) not in (None, c) for ax, ay in nbrs):
                    add.append((x, y))
        for x, y in add:
            self.set(x, y, c)
        return self

    # ---- transforms -------------------------------------------------------
    def flipped(self):
        out = Canvas(self.w, self.h)
        out.blit(self, 0, 0, flip_x=True)
        return out

    def cropped(self, x, y, w, h):
        out = Canvas(w, h)
        for yy in range(h):
            for xx in range(w):
                out.set(xx, yy, self.get(x + xx, y + yy))
        return out

    def shifted(self, dx, dy):
        out = Canvas(self.w, self.h)
        out.blit(self, dx, dy)
        return out

    def scale2x(self):
        """EPX / Scale2x: doubles the size while keeping edges sharp."""
        out = Canvas(self.w * 2, self.h * 2)
        for y in range(self.h):
            for x in range(self.w):
                p = self.get(x, y)
                a = self.get(x, y - 1)
                b = self.get(x + 1, y)
                c = self.get(x - 1, y)
                d = self.get(x, y + 1)
                e0 = e1 = e2 = e3 = p
                if c == a and c != d and a != b:
                    e0 = a
                if a == b and a != c and b != d:
                    e1 = b
                if d == c and d != b and c != a:
                    e2 = c
                if b == d and b != a and d != c:
                    e3 = d
                out.set(2 * x, 2 * y, e0)
                out.set(2 * x + 1, 2 * y, e1)
                out.set(2 * x, 2 * y + 1, e2)
                out.set(2 * x + 1, 2 * y + 1, e3)
        return out

    def rotated(self, degrees, cx=None, cy=None):
        """Rotation in the manner of RotSprite: upscale 8x with Scale2x, rotate by
        nearest sampling, sample back down. Clockwise for positive angles (y down)."""
        if cx is None:
            cx = self.w / 2.0
        if cy is None:
            cy = self.h / 2.0
        big = self.scale2x().scale2x().scale2x()
        k = 8
        a = math.radians(degrees)
        ca, sa = math.cos(a), math.sin(a)
        out = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                # sample the centre of the output pixel in the big image
                px = x + 0.5 - cx
                py = y + 0.5 - cy
                sx = ca * px + sa * py + cx
                sy = -sa * px + ca * py + cy
                bx = int(math.floor(sx * k))
                by = int(math.floor(sy * k))
                out.set(x, y, big.get(bx, by))
        return out

    def rotated90(self, clockwise=True):
        out = Canvas(self.h, self.w)
        for y in range(self.h):
            for x in range(self.w):
                p = self.get(x, y)
                if clockwise:
                    out.set(self.h - 1 - y, x, p)
                else:
                    out.set(y, self.w - 1 - x, p)
        return out

    # ---- output -----------------------------------------------------------
    def rgba_bytes(self):
        out = bytearray()
        for p in self.px:
            if p is None:
                out += b"\0\0\0\0"
            elif isinstance(p, str):
                out += bytes(rgba(p))
            elif isinstance(p[0], str):
                out += bytes(rgba(p[0], p[1]))
            else:
                out += bytes(p)
        return out


def from_ascii(rows, key):
    """Builds a canvas from rows of characters; key maps a character to a colour
    name ('.' and ' ' are transparent unless the key says otherwise)."""
    h = len(rows)
    w = max(len(r) for r in rows)
    c = Canvas(w, h)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in key:
                c.set(x, y, key[ch])
    return c


def ramp_step(colour, steps, ramp_name=None):
    """Moves a colour along the ramp it belongs to (the named ramp, or the first
    ramp that holds it); stays put when it falls off either end."""
    ramps = [RAMPS[ramp_name]] if ramp_name else RAMPS.values()
    for r in ramps:
        if colour in r:
            i = max(0, min(len(r) - 1, r.index(colour) + steps))
            return r[i]
    return colour


def lighter(canvas, steps=1, keep=("ink",)):
    out = canvas.copy()
    out.px = [p if (p is None or not isinstance(p, str) or p in keep) else ramp_step(p, steps)
              for p in out.px]
    return out


def is_colour(name):
    return name in COLOURS
