#!/usr/bin/env python3
"""Render every game sound into assets/sounds/ and write the cue list.

    python3 tools/sound/generate.py            # everything
    python3 tools/sound/generate.py Jump Boing  # only these cues (cues.json is still rewritten)
    python3 tools/sound/generate.py --effects   # only the effects (or --music)

Effects become mono 16-bit WAV at 22050 Hz, music loops stereo OGG Vorbis. Every random
draw is seeded from the cue's name, and the Vorbis stream serial too, so a re-run writes
byte-identical files.
"""

import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import synth  # noqa: E402
from cues import CUES, file_stem, records  # noqa: E402
from effects import EFFECTS  # noqa: E402
from music import MUSIC  # noqa: E402

OUT = HERE.parent.parent / "assets" / "sounds"
OGG_QUALITY = "3"


def seed(name):
    return zlib.crc32(name.encode("utf-8"))


def ensure_oggenc():
    if shutil.which("oggenc"):
        return
    print("oggenc missing: installing vorbis-tools", flush=True)
    prefix = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    if subprocess.run(prefix + ["apt-get", "install", "-y", "-q", "vorbis-tools"], env=env).returncode != 0:
        subprocess.run(prefix + ["apt-get", "update", "-q"], env=env, check=True)
        subprocess.run(prefix + ["apt-get", "install", "-y", "-q", "vorbis-tools"], env=env, check=True)
    if not shutil.which("oggenc"):
        sys.exit("oggenc still not found after installing vorbis-tools")


def render_effect(name):
    fn, loops = EFFECTS[name]
    x = fn(random.Random(seed(name)))
    x = synth.remove_dc(x)
    if loops:
        x = synth.fade(x, 0.003, 0.003)
    else:
        x = synth.trim_tail(x)
        x = synth.fade(x, 0.003, 0.02)
    x = synth.normalize(x, -3.0)
    path = OUT / (file_stem(name) + ".wav")
    synth.write_wav(path, x)
    return path, len(x) / synth.SR


def render_music(name):
    left, right = MUSIC[name]().render()
    path = OUT / (file_stem(name) + ".ogg")
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "loop.wav"
        synth.write_wav(wav, [left, right])
        subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "--serial", str(seed(name) & 0x7FFFFFFF),
                        "-o", str(path), str(wav)], check=True)
    return path, len(left) / synth.SR


def main(argv):
    names = [c[0] for c in CUES]
    missing = [n for n in names if n not in EFFECTS and n not in MUSIC]
    if missing:
        sys.exit("cues without a recipe: " + ", ".join(missing))
    wanted = []
    for arg in argv:
        if arg == "--effects":
            wanted += [n for n in names if n in EFFECTS]
        elif arg == "--music":
            wanted += [n for n in names if n in MUSIC]
        elif arg in names:
            wanted.append(arg)
        else:
            sys.exit("unknown cue: %s (cue names are case-sensitive; quote names with spaces)" % arg)
    wanted = wanted or names
    OUT.mkdir(parents=True, exist_ok=True)
    if any(n in MUSIC for n in wanted):
        ensure_oggenc()
    for name in wanted:
        path, seconds = render_music(name) if name in MUSIC else render_effect(name)
        print("%-14s %6.2f s %8d bytes  %s" % (name, seconds, path.stat().st_size, path.name), flush=True)
    with open(OUT / "cues.json", "w", encoding="utf-8") as f:
        json.dump(records(), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1:])
