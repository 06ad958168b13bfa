"""Light and texture: every shaded shape is lit from the top left.

`volume` treats a mask as a rounded body (its height grows with the distance to the
silhouette) and picks colours along a ramp from the angle to the light, so blobs,
pots, rocks and coins get a believable form from one call. `bevel` is the flat
version for cut stone and planks: bright top-left rim, dark bottom-right rim.
"""

import math

from palette import RAMPS

# Light from the top left and somewhat in front of the scene.
LIGHT = (-0.55, -0.65, 0.52)
_ln = math.sqrt(sum(v * v for v in LIGHT))
LIGHT = tuple(v / _ln for v in LIGHT)

# 4x4 ordered dither thresholds in 0..1
BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def bayer(x, y):
    return (BAYER4[y % 4][x % 4] + 0.5) / 16.0


def distance_field(mask, w, h, axis=None):
    """Chamfer distance from each mask pixel to the nearest pixel outside it.
    axis='x' measures along rows only (for cylinders), 'y' along columns."""
    inf = 10 ** 6

    # the frame around the canvas counts as outside
    def inm(x, y):
        return (x - 1, y - 1) in mask

    grid = [[inf if inm(x, y) else 0.0 for x in range(w + 2)] for y in range(h + 2)]
    if axis == "x":
        for y in range(h + 2):
            for x in range(1, w + 2):
                grid[y][x] = min(grid[y][x], grid[y][x - 1] + 1)
            for x in range(w, -1, -1):
                grid[y][x] = min(grid[y][x], grid[y][x + 1] + 1)
    elif axis == "y":
        for x in range(w + 2):
            for y in range(1, h + 2):
                grid[y][x] = min(grid[y][x], grid[y - 1][x] + 1)
            for y in range(h, -1, -1):
                grid[y][x] = min(grid[y][x], grid[y + 1][x] + 1)
    else:
        a, b = 1.0, 1.4142
        for y in range(1, h + 2):
            for x in range(1, w + 1):
                v = grid[y][x]
                v = min(v, grid[y][x - 1] + a, grid[y - 1][x] + a, grid[y - 1][x - 1] + b,
                        grid[y - 1][x + 1] + b)
                grid[y][x] = v
        for y in range(h, -1, -1):
            for x in range(w, 0, -1):
                v = grid[y][x]
                v = min(v, grid[y][x + 1] + a, grid[y + 1][x] + a, grid[y + 1][x + 1] + b,
                        grid[y + 1][x - 1] + b)
                grid[y][x] = v
    return {(x, y): grid[y + 1][x + 1] - 0.5 for (x, y) in mask}


def volume(cv, mask, ramp, lo=1, hi=None, radius=None, axis=None, dither=0.0,
           ambient=0.08, light=LIGHT, bias=0.0, rim=True):
    """Shades the mask as a rounded body along RAMPS[ramp] from index lo to hi."""
    colours = RAMPS[ramp] if isinstance(ramp, str) else ramp
    if hi is None:
        hi = len(colours) - 1
    mask = {p for p in mask if 0 <= p[0] < cv.w and 0 <= p[1] < cv.h}
    if not mask:
        return
    dist = distance_field(mask, cv.w, cv.h, axis)
    r = radius or max(1.0, max(dist.values()))

    def height(p):
        if p not in dist:
            return 0.0
        t = min(dist[p], r) / r
        return r * math.sqrt(max(0.0, 1.0 - (1.0 - t) ** 2))

    for (x, y) in mask:
        hx = height((x + 1, y)) - height((x - 1, y))
        hy = height((x, y + 1)) - height((x, y - 1))
        if axis == "x":
            hy = 0.0
        elif axis == "y":
            hx = 0.0
        nx, ny, nz = -hx / 2.0, -hy / 2.0, 1.0
        n = math.sqrt(nx * nx + ny * ny + nz * nz)
        lit = (nx * light[0] + ny * light[1] + nz * light[2]) / n
        # lit: 1 facing the light, ~0.5 facing the viewer, <0 away
        # facing the viewer lands mid-ramp; only faces turned to the light reach the top
        v = ambient + 0.85 * max(0.0, lit) + bias
        if rim and dist[(x, y)] < 1.0 and lit < 0.35:
            v -= 0.15
        if dither:
            v += (bayer(x, y) - 0.5) * dither / max(1, hi - lo)
        idx = lo + int(max(0.0, min(0.999, v)) * (hi - lo + 1))
        cv.set(x, y, colours[max(lo, min(hi, idx))])


def bevel(cv, mask, base, light=None, dark=None, light2=None, width=1):
    """Flat fill with a bright top/left rim and a dark bottom/right rim."""
    for (x, y) in mask:
        cv.set(x, y, base)
    for (x, y) in mask:
        top = (x, y - width) not in mask
        left = (x - width, y) not in mask
        bottom = (x, y + width) not in mask
        right = (x + width, y) not in mask
        if (bottom or right) and dark:
            cv.set(x, y, dark)
        elif (top or left) and light:
            cv.set(x, y, light)
    if light2:
        for (x, y) in mask:
            if (x, y - 1) not in mask and (x - 1, y) not in mask:
                cv.set(x, y, light2)


def speckle(cv, mask, rng, density, colours):
    """Scatters single pixels of the given colours over the mask."""
    for p in sorted(mask):
        if rng.random() < density:
            cv.set(p[0], p[1], rng.choice(colours))


def rect_mask(x, y, w, h):
    return {(xx, yy) for yy in range(y, y + h) for xx in range(x, x + w)}


def ellipse_mask(cx, cy, rx, ry):
    out = set()
    for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            dx = (x + 0.5 - cx) / rx
            dy = (y + 0.5 - cy) / ry
            if dx * dx + dy * dy <= 1.0:
                out.add((x, y))
    return out


def poly_mask(pts):
    from canvas import Canvas
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    w = int(max(xs)) + 2
    h = int(max(ys)) + 2
    c = Canvas(w, h)
    c.polygon(pts, "ink")
    return c.mask()
