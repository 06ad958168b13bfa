"""A small humanoid rig for the side-view characters (the player, the skeleton).

A pose places the hip and the hands and feet; the elbows and knees are found by
two-bone reaching, the limbs are drawn as shaded strips, and head and torso come
from hand-drawn templates. Parts are drawn back to front (back arm, back leg, torso,
front leg, head, front arm), each laid over the others with a dark seam where it
crosses them, and the whole figure gets its outline last.
"""

import math

from canvas import Canvas, from_ascii, ramp_step


def reach(root, target, a, b, bend):
    """Joint between two bones of lengths a and b from root toward target; bend is
    +1 or -1 and chooses which side the joint swings to (in screen x)."""
    rx, ry = root
    tx, ty = target
    dx, dy = tx - rx, ty - ry
    d = math.hypot(dx, dy)
    if d < 1e-6:
        return root
    if d >= a + b:
        return (rx + dx * a / (a + b), ry + dy * a / (a + b))
    # law of cosines
    cos_a = (a * a + d * d - b * b) / (2 * a * d)
    ang = math.atan2(dy, dx)
    off = math.acos(max(-1.0, min(1.0, cos_a)))
    # pick the solution whose joint lies on the bend side
    j1 = (rx + a * math.cos(ang + off), ry + a * math.sin(ang + off))
    j2 = (rx + a * math.cos(ang - off), ry + a * math.sin(ang - off))
    return j1 if (j1[0] - j2[0]) * bend > 0 else j2


def strip(w, h, pts, width, colours):
    """A limb through the points, shaded light on its left and top edges.
    colours: (dark, mid, light)."""
    cv = Canvas(w, h)
    for i in range(len(pts) - 1):
        cv.line(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], colours[1], width=width)
    m = cv.mask()
    for (x, y) in m:
        if (x - 1, y) not in m:
            cv.set(x, y, colours[2])
        elif (x + 1, y) not in m:
            cv.set(x, y, colours[0])
    return cv


def overlay(dst, part, seam=True):
    """Lays part over dst; where the part's edge crosses something already drawn,
    that pixel is darkened a step so the part stays distinct."""
    if seam:
        darken = []
        for y in range(part.h):
            for x in range(part.w):
                if part.get(x, y) is not None:
                    continue
                if dst.get(x, y) is None or dst.get(x, y) == "ink":
                    continue
                if any(part.get(x + ax, y + ay) is not None for ax, ay in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    darken.append((x, y))
        for x, y in darken:
            c = dst.get(x, y)
            if isinstance(c, str):
                dst.set(x, y, ramp_step(c, -2))
    dst.blit(part, 0, 0)


def template(rows, key, x, y, w, h, flip=False):
    t = from_ascii(rows, key)
    cv = Canvas(w, h)
    cv.blit(t, int(x), int(y), flip_x=flip)
    return cv


class Pose:
    """Everything in frame pixels (x right, y down). Feet are ankle points; hands
    are the centre of the fist."""

    def __init__(self, hip=(16, 24), lean=0, head=(0, 0), back_hand=None, front_hand=None,
                 back_foot=None, front_foot=None, back_toe=1, front_toe=1, face="normal",
                 elbow_bend=-1, knee_bend=1):
        self.hip = hip
        self.lean = lean
        self.head = head
        self.back_hand = back_hand
        self.front_hand = front_hand
        self.back_foot = back_foot
        self.front_foot = front_foot
        self.back_toe = back_toe
        self.front_toe = front_toe
        self.face = face
        self.elbow_bend = elbow_bend
        self.knee_bend = knee_bend


def standing(dy=0, **kw):
    hx, hy = 16, 24 + dy
    base = dict(hip=(hx, hy), back_hand=(17, hy - 1), front_hand=(15, hy - 1),
                back_foot=(17, 29), front_foot=(15, 29))
    base.update(kw)
    return Pose(**base)
