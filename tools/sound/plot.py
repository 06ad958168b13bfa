#!/usr/bin/env python3
"""Draw a waveform over a spectrogram for sound files, as PNGs, to eyeball their shape.

    python3 tools/sound/plot.py assets/sounds/jump.wav assets/sounds/theme.ogg --out /tmp/sounds

OGG files are decoded with oggdec first. Only the first channel is drawn; long files are
cut to --seconds (default 8).
"""

import argparse
import cmath
import math
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from synth import read_wav  # noqa: E402

WIDTH = 800
WAVE_H = 120
SPEC_H = 256
FFT = 512


def load(path):
    path = Path(path)
    if path.suffix == ".ogg":
        with tempfile.TemporaryDirectory() as tmp:
            wav = Path(tmp) / "decoded.wav"
            subprocess.run(["oggdec", "-Q", "-o", str(wav), str(path)], check=True)
            return read_wav(wav)
    return read_wav(path)


def fft(x):
    n = len(x)
    if n == 1:
        return [complex(x[0])]
    even = fft(x[0::2])
    odd = fft(x[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k] = even[k] + t
        out[k + n // 2] = even[k] - t
    return out


def png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def draw(samples, rate, out_path):
    n = len(samples)
    rows = [[20, 20, 30] * WIDTH for _ in range(WAVE_H + SPEC_H)]
    # Waveform: min/max per column.
    mid = WAVE_H // 2
    for c in range(WIDTH):
        seg = samples[c * n // WIDTH:max(c * n // WIDTH + 1, (c + 1) * n // WIDTH)]
        lo, hi = min(seg), max(seg)
        y0 = int(mid - hi * (mid - 2))
        y1 = int(mid - lo * (mid - 2))
        for y in range(max(0, y0), min(WAVE_H, y1 + 1)):
            rows[y][3 * c:3 * c + 3] = [90, 200, 255]
    # Spectrogram: one Hann-windowed FFT per column, dB below the loudest bin mapped to
    # brightness over a 70 dB range.
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / FFT) for i in range(FFT)]
    columns = []
    for c in range(WIDTH):
        start = c * n // WIDTH
        frame = samples[start:start + FFT]
        frame = frame + [0.0] * (FFT - len(frame))
        spectrum = fft([a * w for a, w in zip(frame, window)])
        columns.append([20 * math.log10(abs(spectrum[k]) + 1e-9) for k in range(FFT // 2)])
    top = max(max(col) for col in columns)
    for c, col in enumerate(columns):
        for y in range(SPEC_H):
            k = int((SPEC_H - 1 - y) * (FFT // 2) / SPEC_H)
            v = max(0, min(255, int((col[k] - top + 70) * 255 / 70)))
            rows[WAVE_H + y][3 * c:3 * c + 3] = [v, int(v * 0.7), 255 - v // 2 if v else 30]
    png(out_path, WIDTH, WAVE_H + SPEC_H, rows)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("files", nargs="+")
    ap.add_argument("--out", default="/tmp/sound_plots")
    ap.add_argument("--seconds", type=float, default=8.0)
    args = ap.parse_args()
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for f in args.files:
        rate, chans = load(f)
        x = chans[0][:int(args.seconds * rate)]
        target = out / (Path(f).stem + ".png")
        draw(x, rate, target)
        print(target)


if __name__ == "__main__":
    main()
