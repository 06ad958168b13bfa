#!/usr/bin/env python3
"""Read every generated sound back and check it is what the game expects.

    python3 tools/sound/check.py            # about two minutes: re-renders the music
    python3 tools/sound/check.py --quick    # files only

For each cue: the file exists; effects are mono 16-bit 22050 Hz WAV of a sensible length,
peaking near -3 dBFS and starting and ending at rest (no click); music loops decode (via
oggdec) to at least 30 s of whole bars, and their last sample runs into the first without a
jump; unless --quick, each song is also rendered three loops long to prove that what rings
over the loop's end is wrapped onto its start exactly. Also checks cues.json against the
cue list. Prints one line per file and exits non-zero on any
failure.
"""

import json
import math
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from cues import CUES, file_stem, records  # noqa: E402
from music import MUSIC  # noqa: E402
from sequencer import Song  # noqa: E402
from synth import read_wav  # noqa: E402

SOUNDS = HERE.parent.parent / "assets" / "sounds"
MUSIC_BUDGET = 1.5 * 1024 * 1024

failures = []


def fail(name, why):
    failures.append("%s: %s" % (name, why))


def dbfs(v):
    return 20.0 * math.log10(v) if v > 0 else -math.inf


def step_percentile(ch, q):
    steps = sorted(abs(ch[i + 1] - ch[i]) for i in range(len(ch) - 1))
    return steps[min(len(steps) - 1, int(q * len(steps)))]


def check_effect(name, path):
    with open(path, "rb") as f:
        if f.read(4) != b"RIFF":
            return fail(name, "not a RIFF/WAV file")
    with wave.open(str(path), "rb") as w:
        fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate())
    if fmt != (1, 2, 22050):
        fail(name, "format %s, want mono 16-bit 22050 Hz" % (fmt,))
    rate, chans = read_wav(path)
    x = chans[0]
    seconds = len(x) / rate
    pk = max(abs(v) for v in x)
    lo, hi = (2.0, 3.0) if name == "Fuse" else (0.05, 1.5)
    if not lo <= seconds <= hi:
        fail(name, "%.2f s outside %.2f-%.2f s" % (seconds, lo, hi))
    if not -3.6 <= dbfs(pk) <= -2.4:
        fail(name, "peak %.1f dBFS, want about -3" % dbfs(pk))
    # A clip that starts or ends away from zero clicks; allow one 16-bit step or so.
    edge = max(abs(x[0]), abs(x[-1]))
    if edge > 0.002:
        fail(name, "edge sample %.4f: would click" % edge)
    print("%-14s %-18s %5.2f s  peak %5.1f dBFS  edges %.4f" % (name, path.name, seconds, dbfs(pk), edge))


def check_music(name, path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "decoded.wav"
        r = subprocess.run(["oggdec", "-Q", "-o", str(wav), str(path)])
        if r.returncode != 0:
            return fail(name, "oggdec could not decode it")
        rate, chans = read_wav(wav)
    seconds = len(chans[0]) / rate
    if rate not in (22050, 44100):
        fail(name, "rate %d" % rate)
    # The loop must be exactly the song's whole bars, or it drifts off the beat on repeat.
    song = MUSIC[name]()
    want = song.length * rate // 22050
    if len(chans[0]) != want:
        fail(name, "%d samples, the %d bars are %d" % (len(chans[0]), song.bars, want))
    if seconds < 30.0:
        fail(name, "%.1f s, want at least 30" % seconds)
    pk = max(max(abs(v) for v in ch) for ch in chans)
    worst = 0.0
    for ch in chans:
        # The seam is the step from the last sample back to the first. It should look like
        # any other step of the music, not like a cut: compare it with the steps inside.
        seam = abs(ch[0] - ch[-1])
        typical = step_percentile(ch, 0.99)
        ratio = seam / typical if typical > 0 else 0.0
        worst = max(worst, ratio)
        # Level continuity too: the loudness just before the end and just after the start.
        w = int(0.05 * rate)
        tail = math.sqrt(sum(v * v for v in ch[-w:]) / w)
        head = math.sqrt(sum(v * v for v in ch[:w]) / w)
        if seam > typical:
            fail(name, "seam step %.4f exceeds the 99th-percentile step %.4f" % (seam, typical))
        if min(head, tail) > 0 and abs(dbfs(head) - dbfs(tail)) > 12.0:
            fail(name, "level jumps across the seam: %.1f vs %.1f dBFS" % (dbfs(tail), dbfs(head)))
    print("%-14s %-18s %5.2f s  peak %5.1f dBFS  %d ch %d Hz  seam/p99 step %.2f  %d bytes"
          % (name, path.name, seconds, dbfs(pk), len(chans), rate, worst, path.stat().st_size))


def tiled(song, times):
    """The same song written out `times` loops long, notes repeated loop after loop."""
    big = Song(song.bpm, song.bars * times)
    big.length = song.length * times
    big.step_samples = song.step_samples
    big.fx = song.fx
    span = song.bars * song.steps_per_bar
    for t in song.tracks:
        copy = big.track(t.instrument, t.pan, t.level, t.reverb, t.delay)
        for k in range(times):
            for step, length, pitch, vel in t.notes:
                copy.note(step + k * span, length, pitch, vel)
    return big


def check_wrap(name):
    """Render the song three loops long: its middle loop hears the real tails of the loop
    before it, which is what a repeating clip must sound like. The single wrapped loop has
    to match it."""
    song = MUSIC[name]()
    n = song.length
    one = song.mixdown(**song.fx)
    three = tiled(song, 3).mixdown(**song.fx)
    top = max(max(abs(v) for v in ch) for ch in one)
    worst = max(abs(a - b) for c in range(2) for a, b in zip(one[c], three[c][n:2 * n]))
    rel = worst / top
    if rel > 1e-3:
        fail(name, "wrapped loop differs from steady playback by %.1f dB of peak" % dbfs(rel))
    print("%-14s wrapped loop vs steady playback: worst difference %.1f dB below peak" % (name, -dbfs(rel)))


def main():
    deep = "--quick" not in sys.argv[1:]
    music_bytes = 0
    for name, _volume, _loop in CUES:
        if name in MUSIC:
            path = SOUNDS / (file_stem(name) + ".ogg")
            if not path.exists():
                fail(name, "missing %s" % path.name)
                continue
            music_bytes += path.stat().st_size
            check_music(name, path)
            if deep:
                check_wrap(name)
        else:
            path = SOUNDS / (file_stem(name) + ".wav")
            if not path.exists():
                fail(name, "missing %s" % path.name)
                continue
            check_effect(name, path)
    if music_bytes > MUSIC_BUDGET:
        fail("music", "%d bytes together, budget %d" % (music_bytes, MUSIC_BUDGET))
    print("music total %d bytes" % music_bytes)

    listed = json.loads((SOUNDS / "cues.json").read_text(encoding="utf-8"))
    if listed != records():
        fail("cues.json", "differs from the cue list: re-run generate.py")
    for rec in listed:
        stem = rec["clip"].split(":", 1)[1]
        if not any((SOUNDS / (stem + ext)).exists() for ext in (".wav", ".ogg")):
            fail("cues.json", "%s names a missing clip" % rec["name"])
    names = [r["name"] for r in listed]
    if len(set(names)) != len(names):
        fail("cues.json", "duplicate cue names")

    for f in failures:
        print("FAIL " + f)
    print("%d files checked, %d problems" % (len(CUES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
