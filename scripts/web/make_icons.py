#!/usr/bin/env python3
"""Draws the home-screen icons of the web version from the game's own sprites.

A small dungeon view (wall behind, a row of ground tiles, the player in gold armour standing on
it), composed at the art's pixel size and scaled up by whole numbers so the pixels stay crisp.
Because it reads the atlases, the icons follow the art when the art changes.

    python3 scripts/web/make_icons.py OUT_DIR

writes icon-192.png, icon-512.png (the "any" purpose) and icon-maskable-512.png (the scene
inside the middle 80 %, which launchers may crop to any shape), plus favicon-32.png.
"""

import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))

from pngio import read_png, write_png  # noqa: E402  (the art tools' PNG reader and writer)

SPRITES = os.path.join(ROOT, "assets", "sprites")
SIZE = 32  # the composed scene, in art pixels


class Atlas:
    def __init__(self, name):
        with open(os.path.join(SPRITES, name + ".json")) as f:
            meta = json.load(f)
        self.frames = meta["frames"]
        self.width, self.height, self.pixels = read_png(os.path.join(SPRITES, meta["image"]))

    def frame(self, name):
        if name not in self.frames:
            raise SystemExit("make_icons: no frame '%s' in the atlas" % name)
        return self.frames[name]["rect"]

    def pick(self, *names):
        """The first of the names the atlas has (the art may rename its variants)."""
        for n in names:
            if n in self.frames:
                return n
        raise SystemExit("make_icons: none of %s in the atlas" % ", ".join(names))


class Canvas:
    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.px = bytearray(bytes(colour) * (w * h))

    def blit(self, atlas, name, x0, y0):
        """Draws a frame with its top-left at (x0, y0), alpha-blended, clipped to the canvas."""
        fx, fy, fw, fh = atlas.frame(name)
        for y in range(fh):
            ty = y0 + y
            if not 0 <= ty < self.h:
                continue
            for x in range(fw):
                tx = x0 + x
                if not 0 <= tx < self.w:
                    continue
                s = ((fy + y) * atlas.width + fx + x) * 4
                r, g, b, a = atlas.pixels[s:s + 4]
                if a == 0:
                    continue
                d = (ty * self.w + tx) * 4
                for c, v in enumerate((r, g, b)):
                    self.px[d + c] = (v * a + self.px[d + c] * (255 - a)) // 255
                self.px[d + 3] = 255

    def scaled(self, factor, out_size, colour):
        """Scales by a whole factor and centres the result on an out_size square of colour."""
        out = bytearray(bytes(colour) * (out_size * out_size))
        off = (out_size - self.w * factor) // 2
        for y in range(self.h * factor):
            src = (y // factor) * self.w
            row = (off + y) * out_size + off
            for x in range(self.w * factor):
                s = (src + x // factor) * 4
                d = (row + x) * 4
                out[d:d + 4] = self.px[s:s + 4]
        return out


def compose():
    backdrop, terrain, player = Atlas("backdrop"), Atlas("terrain"), Atlas("player")
    ink = (20, 12, 28, 255)
    c = Canvas(SIZE, SIZE, ink)
    wall = [n for n in backdrop.frames if n.startswith("wall_")] or [backdrop.pick("wall_0")]
    for i, (x, y) in enumerate([(0, 0), (16, 0), (0, 16), (16, 16)]):
        c.blit(backdrop, wall[(i * 3) % len(wall)], x, y)
    ground_y = SIZE - 8
    c.blit(terrain, terrain.pick("top_1", "top_0"), 0, ground_y)
    c.blit(terrain, terrain.pick("top_2", "top_0"), 16, ground_y)
    hero = player.pick("gold_idle_0", "iron_idle_0", "plain_idle_0")
    fx, fy, fw, fh = player.frame(hero)
    # Stand the lowest drawn row (the feet) on the ground line.
    feet = max((y for y in range(fh) for x in range(fw)
                if player.pixels[((fy + y) * player.width + fx + x) * 4 + 3]), default=fh - 1)
    c.blit(player, hero, (SIZE - fw) // 2, ground_y - 1 - feet)
    return c, ink


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    scene, ink = compose()
    for size, factor, name in [(192, 6, "icon-192.png"), (512, 16, "icon-512.png"),
                               (512, 12, "icon-maskable-512.png"), (32, 1, "favicon-32.png")]:
        write_png(os.path.join(out, name), size, size, scene.scaled(factor, size, ink))


if __name__ == "__main__":
    main()
