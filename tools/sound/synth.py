"""Signal building blocks shared by the effects and the music.

Everything works on plain Python lists of floats at the module's sample rate, so the
generator needs nothing beyond the standard library. Noise always comes from a
random.Random the caller seeds, which keeps every rendered file identical across runs.
"""

import math
import struct
import wave

SR = 22050
TWO_PI = 2.0 * math.pi


def samples(seconds):
    return max(1, int(round(seconds * SR)))


def silence(n):
    return [0.0] * n


# ---------------------------------------------------------------- frequency shapes

def const(value, n):
    return [float(value)] * n


def glide(f0, f1, n, curve=1.0):
    """Exponential (pitch-linear) glide; curve > 1 lingers near f0, < 1 rushes to f1."""
    if n <= 1:
        return [float(f1)] * n
    ratio = f1 / f0
    return [f0 * ratio ** ((i / (n - 1)) ** curve) for i in range(n)]


def line(points, n):
    """Piecewise linear curve through (fraction_of_length, value) points."""
    out = [0.0] * n
    pts = sorted(points)
    j = 0
    for i in range(n):
        t = i / max(1, n - 1)
        while j < len(pts) - 2 and t > pts[j + 1][0]:
            j += 1
        (t0, v0), (t1, v1) = pts[j], pts[min(j + 1, len(pts) - 1)]
        if t1 <= t0:
            out[i] = v1
        else:
            a = min(1.0, max(0.0, (t - t0) / (t1 - t0)))
            out[i] = v0 + (v1 - v0) * a
    return out


def vibrato(freqs, rate, depth, delay=0.0):
    """Scale a frequency curve by a sine wobble of `depth` (fraction) at `rate` Hz."""
    start = int(delay * SR)
    out = list(freqs)
    for i in range(start, len(out)):
        out[i] *= 1.0 + depth * math.sin(TWO_PI * rate * (i - start) / SR)
    return out


# ---------------------------------------------------------------- oscillators

def _blep(t, dt):
    # Polynomial band-limited step: rounds off the saw and square corners so their
    # upper harmonics do not fold back down at this low sample rate.
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(kind, freqs, phase=0.0, duty=0.5):
    """One oscillator following a per-sample frequency list.

    kind: "sine", "tri", "saw" or "square" (square uses `duty`).
    """
    n = len(freqs)
    out = [0.0] * n
    p = phase % 1.0
    inv = 1.0 / SR
    if kind == "sine":
        sin = math.sin
        for i in range(n):
            out[i] = sin(TWO_PI * p)
            p += freqs[i] * inv
            p -= int(p)
    elif kind == "tri":
        for i in range(n):
            out[i] = 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
            p += freqs[i] * inv
            p -= int(p)
    elif kind == "saw":
        for i in range(n):
            dt = min(0.5, freqs[i] * inv)
            out[i] = 2.0 * p - 1.0 - _blep(p, dt)
            p += dt
            p -= int(p)
    elif kind == "square":
        for i in range(n):
            dt = min(0.5, freqs[i] * inv)
            v = 1.0 if p < duty else -1.0
            v += _blep(p, dt)
            q = (p - duty) % 1.0
            v -= _blep(q, dt)
            out[i] = v
            p += dt
            p -= int(p)
    else:
        raise ValueError(kind)
    return out


def noise(n, rng):
    r = rng.random
    return [2.0 * r() - 1.0 for _ in range(n)]


def crackle(n, rng, rate, decay=0.002):
    """Sparse random clicks (`rate` per second), each a tiny decaying burst of noise."""
    out = [0.0] * n
    k = math.exp(-1.0 / (decay * SR))
    p = rate / SR
    amp = 0.0
    sign = 1.0
    for i in range(n):
        if rng.random() < p:
            amp = 0.4 + 0.6 * rng.random()
            sign = -sign
        out[i] = amp * sign * (2.0 * rng.random() - 1.0)
        amp *= k
    return out


def pluck(freq, n, rng, decay=0.996, brightness=1.0):
    """Karplus-Strong string: a noise burst circulating in a delay tuned to freq.

    The delay is a whole number of samples, so keep it for low strings where the
    rounding stays within a few cents.
    """
    period = max(2, int(round(SR / freq)))
    buf = [2.0 * rng.random() - 1.0 for _ in range(period)]
    if brightness < 1.0:
        for i in range(1, period):
            buf[i] = buf[i] * brightness + buf[i - 1] * (1.0 - brightness)
    out = [0.0] * n
    j = 0
    for i in range(n):
        nxt = j + 1 if j + 1 < period else 0
        v = buf[j]
        out[i] = v
        buf[j] = decay * 0.5 * (v + buf[nxt])
        j = nxt
    return out


def partials(freq, ratios, amps, decays, n):
    """Sum of decaying sines: bells, coins and metal (inharmonic `ratios`)."""
    out = [0.0] * n
    sin = math.sin
    for r, a, d in zip(ratios, amps, decays):
        f = freq * r
        if f >= SR * 0.45:
            continue
        w = TWO_PI * f / SR
        k = math.exp(-1.0 / (d * SR))
        env = a
        for i in range(n):
            out[i] += env * sin(w * i)
            env *= k
    return out


# ---------------------------------------------------------------- envelopes

def env_exp(n, tau, attack=0.002):
    """Fast linear attack, then exponential decay with time constant tau seconds."""
    a = max(1, int(attack * SR))
    k = math.exp(-1.0 / (tau * SR))
    out = [0.0] * n
    v = 1.0
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            out[i] = v
            v *= k
    return out


def adsr(n, attack, decay, sustain, release):
    """ADSR over n samples; the release occupies the last `release` seconds."""
    a = int(attack * SR)
    d = int(decay * SR)
    r = min(n, int(release * SR))
    hold_end = n - r
    out = [0.0] * n
    for i in range(n):
        if i < a:
            v = i / max(1, a)
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / max(1, d)
        else:
            v = sustain
        if i >= hold_end:
            v *= (n - i) / max(1, r)
        out[i] = v
    return out


# ---------------------------------------------------------------- filters

def onepole_lp(x, cutoff):
    k = 1.0 - math.exp(-TWO_PI * cutoff / SR)
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += k * (v - y)
        out[i] = y
    return out


def onepole_hp(x, cutoff):
    low = onepole_lp(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def svf(x, cutoffs, q=0.7, mode="lp"):
    """Zero-delay state-variable filter with a per-sample cutoff (list or number).

    mode: "lp", "bp" or "hp". Stays stable for any cutoff below Nyquist, which matters
    for the sweeping swooshes.
    """
    n = len(x)
    if not isinstance(cutoffs, list):
        cutoffs = [float(cutoffs)] * n
    out = [0.0] * n
    ic1 = ic2 = 0.0
    kq = 1.0 / q
    tan = math.tan
    lim = SR * 0.49
    last_fc = -1.0
    g = a1 = a2 = a3 = 0.0
    for i in range(n):
        fc = cutoffs[i]
        if fc != last_fc:
            g = tan(math.pi * min(fc, lim) / SR)
            a1 = 1.0 / (1.0 + g * (g + kq))
            a2 = g * a1
            a3 = g * a2
            last_fc = fc
        v0 = x[i]
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "lp":
            out[i] = v2
        elif mode == "bp":
            out[i] = v1
        else:
            out[i] = v0 - kq * v1 - v2
    return out


# ---------------------------------------------------------------- combining

def mul(*signals):
    n = min(len(s) for s in signals)
    out = list(signals[0][:n])
    for s in signals[1:]:
        for i in range(n):
            out[i] *= s[i]
    return out


def gain(x, g):
    return [v * g for v in x]


def mix(*parts):
    """Sum signals, each given as a list or as (list, gain) or (list, gain, offset_s)."""
    norm = []
    for p in parts:
        if isinstance(p, tuple):
            sig, g = p[0], p[1]
            off = int(p[2] * SR) if len(p) > 2 else 0
        else:
            sig, g, off = p, 1.0, 0
        norm.append((sig, g, off))
    n = max(len(s) + off for s, _, off in norm)
    out = [0.0] * n
    for sig, g, off in norm:
        for i, v in enumerate(sig):
            out[off + i] += v * g
    return out


def saturate(x, drive=1.0):
    t = math.tanh
    return [t(v * drive) for v in x]


def remove_dc(x, cutoff=20.0):
    return onepole_hp(x, cutoff)


def fade(x, fade_in=0.004, fade_out=0.01):
    """Raised-cosine fades so no clip starts or ends on a step."""
    out = list(x)
    n = len(out)
    fi = min(n // 2, max(1, int(fade_in * SR)))
    fo = min(n // 2, max(1, int(fade_out * SR)))
    for i in range(fi):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return out


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def normalize(x, dbfs=-3.0):
    p = peak(x)
    if p <= 0.0:
        return list(x)
    g = 10.0 ** (dbfs / 20.0) / p
    return [v * g for v in x]


def trim_tail(x, threshold_db=-60.0, keep=0.01):
    """Drop the inaudible end of a decaying sound."""
    p = peak(x)
    if p <= 0.0:
        return x
    thr = p * 10.0 ** (threshold_db / 20.0)
    end = len(x)
    while end > 1 and abs(x[end - 1]) < thr:
        end -= 1
    return x[: min(len(x), end + int(keep * SR))]


# ---------------------------------------------------------------- files

def to_pcm16(channels):
    """Interleave one or more float channels into 16-bit little-endian PCM bytes."""
    n = len(channels[0])
    ints = []
    for i in range(n):
        for ch in channels:
            v = ch[i]
            v = 1.0 if v > 1.0 else (-1.0 if v < -1.0 else v)
            ints.append(int(round(v * 32767.0)))
    return struct.pack("<%dh" % len(ints), *ints)


def write_wav(path, channels, rate=SR):
    if not isinstance(channels[0], list):
        channels = [channels]
    with wave.open(str(path), "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(to_pcm16(channels))


def read_wav(path):
    """Return (rate, [channel lists of floats in -1..1])."""
    with wave.open(str(path), "rb") as w:
        nch = w.getnchannels()
        if w.getsampwidth() != 2:
            raise ValueError("%s: expected 16-bit PCM" % path)
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    vals = struct.unpack("<%dh" % (len(raw) // 2), raw)
    return rate, [[v / 32768.0 for v in vals[c::nch]] for c in range(nch)]
