#!/usr/bin/env python3
"""Renders the atlases in assets/sprites/ for a look, scaled 3x, into /tmp/art_preview/.

    python3 tools/art/preview.py              # every atlas, plus a mock room
    python3 tools/art/preview.py player       # one atlas
    python3 tools/art/preview.py --scene      # only the mock room
    python3 tools/art/preview.py --frames player iron_run   # some frames, enlarged

Each atlas is drawn over a dark checkerboard (so transparency shows) with every
frame's rect outlined faintly and its pivot marked. The mock room reads frames back
through the JSON tables, tiles the terrain by the same neighbour rules the game uses,
and places backdrop, decorations, doors, the player and some enemies, so the pieces
can be judged together at game scale.
"""

import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the tree free of caches

from pngio import read_png, write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
OUT = "/tmp/art_preview"


class Image:
    def __init__(self, w, h, fill=(0, 0, 0, 255)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(fill) * (w * h))

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            a = c[3] / 255.0
            for k in range(3):
                self.px[i + k] = int(self.px[i + k] * (1 - a) + c[k] * a)
            self.px[i + 3] = 255

    def get(self, x, y):
        i = (y * self.w + x) * 4
        return tuple(self.px[i:i + 4])

    def scaled(self, k):
        out = Image(self.w * k, self.h * k)
        for y in range(out.h):
            sy = y // k
            row = self.px[sy * self.w * 4:(sy + 1) * self.w * 4]
            line = bytearray()
            for x in range(self.w):
                line += row[x * 4:x * 4 + 4] * k
            out.px[y * out.w * 4:(y + 1) * out.w * 4] = line
        return out

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


class Sheet:
    def __init__(self, name):
        with open(os.path.join(SPRITES, name + ".json")) as f:
            self.doc = json.load(f)
        self.w, self.h, self.px = read_png(os.path.join(SPRITES, self.doc["image"]))
        self.frames = self.doc["frames"]

    def pixel(self, x, y):
        i = (y * self.w + x) * 4
        return tuple(self.px[i:i + 4])

    def stand(self, img, frame, x, floor, flip=False):
        """Draws a frame with its bottom row resting on the floor line (y of the
        tile's top edge) and its pivot at x."""
        fw, fh = self.frames[frame]["rect"][2:]
        py = self.frames[frame]["pivot"][1]
        self.draw(img, frame, x, floor - int(round(py * fh)), flip)

    def draw(self, img, frame, x, y, flip=False, tint=None):
        """Draws a frame with its pivot at (x, y) in image pixels (y down)."""
        fx, fy, fw, fh = self.frames[frame]["rect"]
        px, py = self.frames[frame]["pivot"]
        ox = x - int(round(px * fw))
        oy = y - int(round((1 - py) * fh))
        for j in range(fh):
            for i in range(fw):
                c = self.pixel(fx + (fw - 1 - i if flip else i), fy + j)
                if c[3]:
                    if tint:
                        c = (c[0] * tint[0] // 255, c[1] * tint[1] // 255, c[2] * tint[2] // 255,
                             c[3] * tint[3] // 255)
                    img.put(ox + i, oy + j, c)


def atlas_preview(name, scale=3):
    sheet = Sheet(name)
    img = Image(sheet.w, sheet.h)
    for y in range(sheet.h):
        for x in range(sheet.w):
            dark = ((x // 4) + (y // 4)) % 2
            img.put(x, y, (38, 34, 46, 255) if dark else (50, 46, 60, 255))
    for name_, fr in sheet.frames.items():
        fx, fy, fw, fh = fr["rect"]
        for x in range(fx - 1, fx + fw + 1):
            img.put(x, fy - 1, (90, 90, 120, 120))
            img.put(x, fy + fh, (90, 90, 120, 120))
        for y in range(fy - 1, fy + fh + 1):
            img.put(fx - 1, y, (90, 90, 120, 120))
            img.put(fx + fw, y, (90, 90, 120, 120))
    for y in range(sheet.h):
        for x in range(sheet.w):
            c = sheet.pixel(x, y)
            if c[3]:
                img.put(x, y, c)
    big = img.scaled(scale)
    for fr in sheet.frames.values():
        fx, fy, fw, fh = fr["rect"]
        px = int((fx + fr["pivot"][0] * fw) * scale)
        py = int((fy + (1 - fr["pivot"][1]) * fh) * scale)
        for d in range(-2, 3):
            big.put(px + d, py, (255, 0, 255, 200))
            big.put(px, py + d, (255, 0, 255, 200))
    path = os.path.join(OUT, name + ".png")
    big.save(path)
    return path


# ---------------------------------------------------------------- mock room
ROOM = [
    "################################",
    "#..............................#",
    "#..............................#",
    "#..............................#",
    "#.........######.......###.....#",
    "#.........######..........#....#",
    "#..............................#",
    "#.....###................====..#",
    "#.......................######.#",
    "#.#........#####.......#####.#.#",
    "#.#............................#",
    "#.##.............##............#",
    "#####.....DD.....##......#######",
    "################################",
]


def fit(room, x, y):
    def tile(ax, ay):
        if 0 <= ay < len(room) and 0 <= ax < len(room[0]):
            return room[ay][ax] == "#"
        return True
    u, d, l, r = tile(x, y - 1), tile(x, y + 1), tile(x - 1, y), tile(x + 1, y)
    rng = random.Random(x * 131 + y * 71)
    if not u and d:
        return "top_%d" % (rng.randint(0, 1) if (r and not l) else rng.randint(6, 7)
                           if (l and not r) else rng.randint(2, 5))
    if u and d:
        if r and not l:
            return "middle_%d" % rng.randint(0, 2)
        if l and not r:
            return "middle_%d" % rng.randint(8, 10)
        if l and r:
            return "middle_%d" % rng.randint(3, 7)
        return "column_0"
    if u and not d:
        return "bottom_%d" % (rng.randint(0, 1) if (r and not l) else rng.randint(6, 7)
                              if (l and not r) else rng.randint(2, 5))
    return "ledge_%d" % (0 if (r and not l) else 1 if (l and r) else 2 if l else 3)


def scene_preview(scale=3):
    have = {n[:-5] for n in os.listdir(SPRITES) if n.endswith(".json")}
    sheets = {n: Sheet(n) for n in have}
    w, h = len(ROOM[0]) * 16, len(ROOM) * 16
    img = Image(w, h, (12, 8, 16, 255))
    rng = random.Random(5)
    bd = sheets.get("backdrop")
    if bd:
        walls = sorted(f for f in bd.frames if f.startswith("wall_"))
        for ty in range(len(ROOM)):
            for tx in range(len(ROOM[0])):
                bd.draw(img, rng.choice(walls), tx * 16 + 8, ty * 16 + 8)
        for frame, x, y in (("window_0", 120, 40), ("banner_0", 330, 40), ("pillar_0", 250, 112),
                            ("arch_0", 440, 176), ("banner_1", 60, 56)):
            if frame in bd.frames:
                bd.draw(img, frame, x, y)
    t = sheets["terrain"]
    for ty, row in enumerate(ROOM):
        for tx, ch in enumerate(row):
            if ch == "#":
                t.draw(img, fit(ROOM, tx, ty), tx * 16 + 8, ty * 16 + 8)
            elif ch == "=":
                left = ROOM[ty][tx - 1] != "="
                right = ROOM[ty][tx + 1] != "="
                t.draw(img, "platform_%d" % (0 if left else 2 if right else 1), tx * 16 + 8,
                       ty * 16 + 8)
    dc = sheets.get("decor")
    if dc:
        floor = [(x * 16 + 8, y * 16) for y in range(1, len(ROOM)) for x in range(len(ROOM[0]))
                 if ROOM[y][x] == "#" and ROOM[y - 1][x] == "."]
        looks = sorted(f for f in dc.frames if not f.startswith(("torch", "chain")))
        for i, (x, y) in enumerate(floor):
            if rng.random() < 0.45:
                dc.stand(img, rng.choice(looks), x, y)
        for x, y in ((104, 16), (232, 16), (392, 16)):
            chains = sorted(f for f in dc.frames if f.startswith("chain"))
            if chains:
                dc.draw(img, rng.choice(chains), x, y)
        if "torch_0" in dc.frames:
            dc.draw(img, "torch_0", 200, 150)
            dc.draw(img, "torch_2", 40, 100)
    dr = sheets.get("doors")
    if dr and "entrance" in dr.frames:
        dr.stand(img, "entrance", 11 * 16, 12 * 16)
        dr.stand(img, "exit_open", 22 * 16, 12 * 16)
        dr.stand(img, "room_closed", 2 * 16 + 8, 11 * 16)
    it = sheets.get("items")
    if it:
        for frame, x, y in (("chest_wood_closed", 300, 64), ("chest_gold_open", 140, 112),
                            ("potion_health", 150, 192), ("pedestal", 420, 128), ("pad_idle", 360, 208),
                            ("bomb_lit_0", 330, 208), ("gold_pile", 90, 208)):
            if frame in it.frames:
                it.stand(img, frame, x, y)
        it.draw(img, "coin_0", 60, 170)
        it.draw(img, "coin_2", 72, 168)
        if "sword_2" in it.frames:
            it.draw(img, "sword_2", 420, 112)
    pl = sheets.get("player")
    if pl:
        for frame, x, floor, flip in (("plain_idle_0", 120, 208, False), ("iron_run_2", 240, 208, False),
                                      ("gold_strike_2", 440, 176, True)):
            if frame in pl.frames:
                pl.stand(img, frame, x, floor, flip)
    en = sheets.get("enemies")
    if en:
        for frame, x, floor in (("slime_idle_0", 300, 208), ("skeleton_walk_1", 470, 128),
                                ("spider_walk_1", 205, 144), ("mimic_idle_0", 250, 64)):
            if frame in en.frames:
                en.stand(img, frame, x, floor, flip=True)
        en.draw(img, "bat_fly_1", 330, 90)
    fx = sheets.get("effects")
    if fx:
        fx.draw(img, "web_1", 40, 40)
        fx.stand(img, "spikes_0", 392, 144)
        fx.stand(img, "spikes_0", 408, 144)
    path = os.path.join(OUT, "scene.png")
    img.scaled(scale).save(path)
    return path


def frames_preview(atlas, prefix, scale=5, per_row=10):
    """Frames of one atlas whose names start with prefix, side by side, enlarged."""
    sheet = Sheet(atlas)
    names = [n for n in sheet.frames if n.startswith(prefix)]
    cw = max(sheet.frames[n]["rect"][2] for n in names) + 4
    ch = max(sheet.frames[n]["rect"][3] for n in names) + 4
    cols = min(per_row, len(names))
    rows = (len(names) + cols - 1) // cols
    img = Image(cw * cols, ch * rows, (44, 40, 54, 255))
    for i, n in enumerate(names):
        x0, y0 = (i % cols) * cw, (i // cols) * ch
        for y in range(ch):
            for x in range(cw):
                if (x // 2 + y // 2) % 2:
                    img.put(x0 + x, y0 + y, (36, 32, 44, 255))
        fx, fy, fw, fh = sheet.frames[n]["rect"]
        for y in range(fh):
            for x in range(fw):
                c = sheet.pixel(fx + x, fy + y)
                if c[3]:
                    img.put(x0 + 2 + x, y0 + 2 + y, c)
    path = os.path.join(OUT, "frames_%s_%s.png" % (atlas, prefix or "all"))
    img.scaled(scale).save(path)
    return path


def main(argv):
    os.makedirs(OUT, exist_ok=True)
    args = argv[1:]
    if args == ["--scene"]:
        print(scene_preview())
        return
    if args and args[0] == "--frames":
        print(frames_preview(args[1], args[2] if len(args) > 2 else "",
                             int(args[3]) if len(args) > 3 else 5))
        return
    names = args or sorted(n[:-5] for n in os.listdir(SPRITES) if n.endswith(".json"))
    for n in names:
        print(atlas_preview(n))
    if not args:
        print(scene_preview())


if __name__ == "__main__":
    main(sys.argv)
