#!/usr/bin/env python3
"""Damages shipped asset files one at a time and plays the game headless over each damaged copy.

Besides the assets it damages what a player's data folder holds (the save record and the stored
settings, planted before the run) and writes hostile input scripts (--input), their `call` and
`set` lines drawn from the operations and fields the behaviours declare in src/.

Every run must end in one of two ways: the game plays (the damage did not matter), or it stops
with "error: bad data:" naming the damaged file (exit 3), or for an input script with
"error: bad input line:" naming the script's file and line (exit 2). A crash, a hang, a
sanitizer report, another exit status or a refusal that does not name the file is a finding.
A damaged save or settings file must never stop the game: it plays.

    python3 tools/mutate_assets.py --game build-san/undercroft --count 5000 --jobs 6

Prints a table by kind of file and outcome; the findings (with the damage that caused them) go
to <out>/findings.txt, each damaged file to <out>/findings/ to be replayed.
"""
import argparse
import collections
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HUGE = [1e300, -1e300, 3e38, 1e39, -1e39, 4294967296, 18446744073709551616, 2147483648, -2147483649, 1e-30,
        0, -1, 2.5, 0.5]
ODD = ["x", "", [], {}, None, True, [0.5], [1e300, 1e300], "#Nope/Nowhere", "template:../../x",
       "sprite:nosuch/frame", "audio:../x", "item:weapons/none", "anim:none", "#zz1122"]


def json_paths(v, path=()):
    yield path
    if isinstance(v, dict):
        for k, x in v.items():
            yield from json_paths(x, path + (k,))
    elif isinstance(v, list):
        for i, x in enumerate(v):
            yield from json_paths(x, path + (i,))


def get(v, path):
    for p in path:
        v = v[p]
    return v


def put(doc, path, value):
    if not path:
        return value
    parent = get(doc, path[:-1])
    parent[path[-1]] = value
    return doc


def mutate_json(text, rnd):
    doc = json.loads(text)
    paths = list(json_paths(doc))
    path = rnd.choice(paths)
    node = get(doc, path)
    op = rnd.randrange(8)
    if op == 0 or (op == 1 and isinstance(node, (int, float)) and not isinstance(node, bool)):
        number = rnd.choice(HUGE)
        return json.dumps(put(doc, path, number)), "number %r at %s" % (number, list(path))
    if op == 1:
        return json.dumps(put(doc, path, rnd.choice(ODD))), "odd value at %s" % list(path)
    if op == 2 and path:
        parent = get(doc, path[:-1])
        del parent[path[-1]]
        return json.dumps(doc), "removed %s" % list(path)
    if op == 3:
        depth = rnd.choice([200, 5000, 300000])
        return json.dumps(put(doc, path, "@DEEP@")).replace('"@DEEP@"', "[" * depth + "]" * depth), \
            "nested %d deep at %s" % (depth, list(path))
    if op == 4 and isinstance(node, list) and node:
        return json.dumps(put(doc, path, node[: rnd.randrange(len(node))])), "shortened list %s" % list(path)
    if op == 5:
        # Every number of the file at once.
        big = rnd.choice(HUGE)
        def walk(v):
            if isinstance(v, bool):
                return v
            if isinstance(v, (int, float)):
                return big
            if isinstance(v, list):
                return [walk(x) for x in v]
            if isinstance(v, dict):
                return {k: walk(x) for k, x in v.items()}
            return v
        return json.dumps(walk(doc)), "every number %r" % big
    if op == 6:
        cut = rnd.randrange(max(1, len(text)))
        return text[:cut], "truncated at %d" % cut
    return json.dumps(put(doc, path, {"__odd": [1, {"x": None}]})), "object at %s" % list(path)


def mutate_bytes(data, rnd):
    data = bytearray(data)
    op = rnd.randrange(4)
    if op == 0 and data:
        for _ in range(rnd.randint(1, 16)):
            data[rnd.randrange(len(data))] = rnd.randrange(256)
        return bytes(data), "flipped bytes"
    if op == 1:
        cut = rnd.randrange(max(1, len(data)))
        return bytes(data[:cut]), "truncated at %d" % cut
    if op == 2 and len(data) > 8:
        at = rnd.randrange(4, min(len(data), 64))
        data[at:at + 4] = bytes([0xff, 0xff, 0xff, 0x7f])
        return bytes(data), "huge size field at %d" % at
    at = rnd.randrange(max(1, len(data)))
    return bytes(data[:at]) + os.urandom(rnd.randint(1, 64)) + bytes(data[at:]), "inserted bytes at %d" % at


SAVE_SEEDS = ["tests/fuzz/corpus/save/typical.data", "tests/fuzz/corpus/save/fresh.data"]
SETTINGS_SEEDS = ["tests/fuzz/corpus/settings/typical.cfg"]
SCRIPT_VERBS = ["down", "up", "tap", "move", "touch", "call", "set"]
CONTROLS = ["Jump", "Attack", "Shoot", "Bomb", "Crouch", "Submit", "Cancel", "Pause", "Horizontal+",
            "Horizontal-", "Vertical+", "Vertical-", "Escape", "Return", "Space", "A", "Z", "Up", "Nope"]
TAGS = ["Player", "MainCamera", "Enemy", "Boss", "Finish", "Nope", ""]
SCRIPT_NUMBERS = ["0", "0.5", "1", "3", "-1", "1e6", "-1e6", "1e300", "3e38", "nan", "inf", "-0", "x", "1e-40"]
SET_VALUES = ["0", "1", "-1", "1e6", "1e300", "3e38", "nan", "true", "null", "\"x\"", "[]", "[1]",
              "[1e300, 0]", "[0, 0, 0]", "{}", "\"template:../../x\"", "\"sprite:nosuch/x\"",
              "\"item:weapons/none\"", "[" * 500 + "]" * 500, "{\"x\": [1, {\"y\": null}]}"]


def declared_members(src):
    """(class, operation names, field names) as the behaviours declare them in src/."""
    import re
    ops, fields = collections.defaultdict(set), collections.defaultdict(set)
    for root, _, names in os.walk(src):
        for n in names:
            if n.endswith((".h", ".cpp")):
                text = open(os.path.join(root, n), errors="replace").read()
                for kind, name, cls in re.findall(r'\b(Op|Field)\("([A-Za-z_]+)",\s*&([A-Za-z0-9_]+)::', text):
                    (ops if kind == "Op" else fields)[cls].add(name)
    return {c: sorted(v) for c, v in ops.items()}, {c: sorted(v) for c, v in fields.items()}


def hostile_script(rnd, ops, fields):
    lines = []
    for _ in range(rnd.randint(1, 12)):
        t = rnd.choice(["0", "0.1", "0.5", "1", "1.5"]) if rnd.random() < 0.9 else rnd.choice(SCRIPT_NUMBERS)
        verb = rnd.choice(SCRIPT_VERBS) if rnd.random() < 0.95 else rnd.choice(["jump", "", "CALL"])
        if verb in ("down", "up", "tap"):
            rest = rnd.choice(CONTROLS)
        elif verb == "move":
            rest = "%s %s %s" % (rnd.choice(TAGS), rnd.choice(SCRIPT_NUMBERS), rnd.choice(SCRIPT_NUMBERS))
        elif verb == "touch":
            rest = "%s %s" % (rnd.choice(SCRIPT_NUMBERS), rnd.choice(SCRIPT_NUMBERS))
        elif verb == "call" and ops:
            cls = rnd.choice(sorted(ops))
            rest = "%s.%s" % (cls, rnd.choice(ops[cls]))
        elif verb == "set" and fields:
            cls = rnd.choice(sorted(fields))
            rest = "%s.%s %s" % (cls, rnd.choice(fields[cls]), rnd.choice(SET_VALUES))
        else:
            rest = "x"
        if rnd.random() < 0.05:
            rest += " extra"
        lines.append("%s %s %s" % (t, verb, rest))
    if rnd.random() < 0.1:
        lines.append("\x00\xff" * rnd.randint(1, 8))
    return "\n".join(lines) + "\n"


def mutate_lines(text, rnd):
    """A damaged "key" = value settings file."""
    lines = text.splitlines()
    op = rnd.randrange(5)
    if op == 0 and lines:
        i = rnd.randrange(len(lines))
        key = lines[i].split("=")[0].strip() or '"Dificulty"'
        lines[i] = "%s = %s" % (key, rnd.choice(SCRIPT_NUMBERS + ['"x"', "", "= =", "1 2"]))
        return "\n".join(lines), "value of line %d" % (i + 1)
    if op == 1:
        lines.append('"%s" = %s' % (rnd.choice(["HealthLvl", "TotalCoins", "FrameCap", "Volume", "Tutorial", "x" * 300,
                                                "\\\"", ""]), rnd.choice(SCRIPT_NUMBERS)))
        return "\n".join(lines), "added a key"
    if op == 2:
        return "\n".join(lines * rnd.choice([50, 5000])), "repeated lines"
    if op == 3:
        return '"' * rnd.randint(1, 5000), "unclosed quotes"
    data, what = mutate_bytes(text.encode(), rnd)
    return data.decode("latin-1"), what


def kind_of(rel):
    if rel.startswith("@"):
        return rel[1:]
    top = rel.split("/")[0]
    ext = rel.rsplit(".", 1)[-1]
    if ext in ("tmj", "tsj"):
        return "tiled " + ext
    if ext in ("wav", "ogg"):
        return "sound " + ext
    return top


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    ap.add_argument("--count", type=int, default=5000)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--seconds", type=float, default=2)
    ap.add_argument("--data-share", type=float, default=0.15,
                    help="share of the runs that damage the data folder or play a hostile input script")
    ap.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "undercroft-mutations"))
    a = ap.parse_args()
    assets = os.path.abspath(a.assets)
    files = []
    for root, _, names in os.walk(assets):
        for n in names:
            if n.rsplit(".", 1)[-1] in ("json", "tmj", "tsj", "wav", "ogg"):
                files.append(os.path.relpath(os.path.join(root, n), assets))
    files.sort()
    scenes = json.load(open(os.path.join(assets, "scenes", "index.json")))["scenes"]
    shutil.rmtree(a.out, ignore_errors=True)
    os.makedirs(os.path.join(a.out, "findings"))
    rnd = random.Random(a.seed)
    plans = []
    repo = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    ops, fields = declared_members(os.path.join(repo, "src"))
    for i in range(a.count):
        draw = rnd.random()
        if draw < a.data_share:
            # A damaged file in the player's data folder, or a hostile input script.
            which = rnd.choice(["@save", "@settings", "@script"])
            if which == "@script":
                damaged, what = hostile_script(rnd, ops, fields).encode("latin-1", "replace"), "script"
            elif which == "@save":
                seed = open(os.path.join(repo, rnd.choice(SAVE_SEEDS)), "rb").read()
                damaged, what = mutate_bytes(seed, rnd)
            else:
                seed = open(os.path.join(repo, rnd.choice(SETTINGS_SEEDS))).read()
                text, what = mutate_lines(seed, rnd)
                damaged = text.encode("latin-1", "replace")
            plans.append((i, which, damaged, what, rnd.choice([2, 2, 0, 1, 3, 4, 5])))
            continue
        rel = rnd.choice(files)
        original = open(os.path.join(assets, rel), "rb").read()
        try:
            if rel.endswith((".json", ".tmj", ".tsj")):
                text, what = mutate_json(original.decode(), rnd)
                damaged = text.encode()
            else:
                damaged, what = mutate_bytes(original, rnd)
        except (ValueError, UnicodeDecodeError):
            damaged, what = mutate_bytes(original, rnd)
        name = os.path.basename(rel)
        scene = scenes.index(name) if rel.startswith("scenes/") and name in scenes else rnd.choice([2, 2, 2, 0, 1, 3, 4, 5])
        plans.append((i, rel, damaged, what, scene))

    workers = []
    for w in range(a.jobs):
        copy = os.path.join(a.out, "assets-%d" % w)
        shutil.copytree(assets, copy)
        workers.append(copy)
    free = list(range(a.jobs))
    import threading
    lock = threading.Lock()

    def run(plan):
        i, rel, damaged, what, scene = plan
        with lock:
            w = free.pop()
        copy = workers[w]
        data = tempfile.mkdtemp(prefix="mut-data-", dir=a.out)
        extra = []
        if rel.startswith("@"):
            # Nothing of the assets is damaged: the data folder or the script is.
            target = os.path.join(data, {"@save": "player.data", "@settings": "settings.cfg",
                                         "@script": "script.txt"}[rel])
            if rel == "@script":
                extra = ["--input", target]
            original = None
        else:
            target = os.path.join(copy, rel)
            original = open(target, "rb").read()
        try:
            open(target, "wb").write(damaged)
            cmd = [a.game, "--headless", "--assets", copy, "--scene", str(scene), "--seed", str(i),
                   "--seconds", str(a.seconds), "--data-dir", data] + extra
            try:
                p = subprocess.run(cmd, capture_output=True, text=True, errors="replace", timeout=120)
                status, err = p.returncode, p.stderr
            except subprocess.TimeoutExpired as e:
                status, err = "hang", (e.stderr or b"").decode(errors="replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
            shutil.rmtree(data, ignore_errors=True)
        finally:
            if original is not None:
                open(target, "wb").write(original)
            with lock:
                free.append(w)
        if status == "hang":
            outcome = "hang"
        elif "Sanitizer" in err or "runtime error:" in err:
            outcome = "sanitizer report"
        elif status == 0:
            outcome = "played"
        elif rel == "@script" and status == 2 and "error: bad input line:" in err:
            outcome = "refused, names the file" if "script.txt:" in err else "refused, file unnamed"
        elif status == 3 and "error: bad data:" in err and not rel.startswith("@"):
            outcome = "refused, names the file" if rel in err or os.path.basename(rel) in err else "refused, file unnamed"
        elif isinstance(status, int) and status < 0:
            outcome = "crash (signal %d)" % -status
        else:
            outcome = "exit %s" % status
        return i, rel, what, scene, outcome, err

    results = []
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for n, r in enumerate(pool.map(run, plans), 1):
            results.append(r)
            if n % 250 == 0:
                print("%d/%d" % (n, len(plans)), file=sys.stderr, flush=True)
    good = {"played", "refused, names the file"}
    table = collections.defaultdict(collections.Counter)
    with open(os.path.join(a.out, "findings.txt"), "w") as f:
        for i, rel, what, scene, outcome, err in results:
            table[kind_of(rel)][outcome] += 1
            if outcome not in good:
                f.write("#%d %s (%s) scene %d: %s\n%s\n\n" % (i, rel, what, scene, outcome, err.strip()[-1500:]))
                open(os.path.join(a.out, "findings", "%d-%s" % (i, rel.replace("/", "_"))), "wb").write(plans[i][2])
    outcomes = sorted({o for c in table.values() for o in c})
    print("| kind | files | " + " | ".join(outcomes) + " |")
    print("|---|---|" + "---|" * len(outcomes))
    for kind in sorted(table):
        c = table[kind]
        print("| %s | %d | %s |" % (kind, sum(c.values()), " | ".join(str(c[o]) for o in outcomes)))
    total = collections.Counter()
    for c in table.values():
        total.update(c)
    print("| all | %d | %s |" % (sum(total.values()), " | ".join(str(total[o]) for o in outcomes)))
    bad = sum(v for k, v in total.items() if k not in good)
    print("findings: %d (details in %s)" % (bad, os.path.join(a.out, "findings.txt")))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
