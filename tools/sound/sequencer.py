"""A small step sequencer that renders seamless music loops.

A Song is a number of whole bars on a 16th-note grid. Tracks hold notes (step, length,
pitch, velocity) written with small text helpers; render() mixes them into a stereo
buffer exactly one loop long. Anything that rings past the end of the loop (a held note,
a drum tail, echoes, reverb) is wrapped around onto its start, so the last sample runs
straight into the first when the clip repeats.
"""

import math

from synth import SR

NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "dim": (0, 3, 6), "sus4": (0, 5, 7), "7": (0, 4, 7, 10),
                "m7": (0, 3, 7, 10)}


def midi(name):
    """'A4' -> 69, 'C#5' -> 73, 'Bb3' -> 58."""
    letter = name[0].upper()
    i = 1
    shift = 0
    while i < len(name) and name[i] in "#b":
        shift += 1 if name[i] == "#" else -1
        i += 1
    octave = int(name[i:])
    return 12 * (octave + 1) + NOTE_OFFSETS[letter] + shift


def freq(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def chord_tones(chord):
    """'Am' -> (root pitch class, intervals). Root may carry # or b."""
    root = chord[0].upper()
    i = 1
    shift = 0
    while i < len(chord) and chord[i] in "#b":
        shift += 1 if chord[i] == "#" else -1
        i += 1
    return (NOTE_OFFSETS[root] + shift) % 12, CHORD_SHAPES[chord[i:]]


class Track:
    def __init__(self, song, instrument, pan, level, reverb, delay):
        self.song = song
        self.instrument = instrument
        self.pan = pan
        self.level = level
        self.reverb = reverb
        self.delay = delay
        self.notes = []

    def note(self, step, length, pitch, velocity=1.0):
        self.notes.append((step, length, pitch, velocity))

    def _bar_step(self, bar):
        return bar * self.song.steps_per_bar

    def melody(self, bar, text, velocity=1.0, transpose=0):
        """Tokens 'NOTE/steps' (e.g. 'E5/4', 'C#5/2') or 'r/steps' for a rest.

        A trailing '!' accents a note, a trailing '_' plays it softly.
        """
        step = self._bar_step(bar)
        for token in text.split():
            name, length = token.split("/")
            vel = velocity
            if length.endswith("!"):
                length, vel = length[:-1], min(1.0, velocity * 1.25)
            elif length.endswith("_"):
                length, vel = length[:-1], velocity * 0.6
            length = int(length)
            if name != "r":
                self.note(step, length, midi(name) + transpose, vel)
            step += length
        self._whole_bars(bar, step, text)
        return step

    def _whole_bars(self, bar, end, text):
        # A line that over- or under-runs its bar shifts everything after it off the beat.
        used = end - self._bar_step(bar)
        if used <= 0 or used % self.song.steps_per_bar:
            raise ValueError("bar %d: %r fills %d steps, not whole bars of %d"
                             % (bar, text, used, self.song.steps_per_bar))

    def drums(self, bar, pattern, velocity=1.0):
        """One character per 16th: 'x' hit, 'o' soft hit, anything else silent."""
        step = self._bar_step(bar)
        for ch in pattern.replace(" ", ""):
            if ch == "x":
                self.note(step, 1, None, velocity)
            elif ch == "o":
                self.note(step, 1, None, velocity * 0.5)
            step += 1

    def bassline(self, bar, chord, pattern, octave=2, velocity=1.0):
        """Tokens 'degree/steps': 1 root, 3 third, 5 fifth, 8 octave, -5 fifth below, r rest."""
        root, shape = chord_tones(chord)
        base = 12 * (octave + 1) + root
        step = self._bar_step(bar)
        for token in pattern.split():
            deg, length = token.split("/")
            length = int(length)
            if deg != "r":
                interval = {"1": 0, "3": shape[1], "5": shape[2], "8": 12, "-5": shape[2] - 12,
                            "7": 10 if len(shape) < 4 else shape[3]}[deg]
                self.note(step, length, base + interval, velocity)
            step += length
        self._whole_bars(bar, step, pattern)

    def arpeggio(self, bar, chord, pattern, octave=4, rate=1, hold=1, velocity=1.0):
        """Indices into the chord's tones over two octaves, one every `rate` steps; '.' rests."""
        root, shape = chord_tones(chord)
        base = 12 * (octave + 1) + root
        tones = [base + iv for iv in shape] + [base + 12 + iv for iv in shape]
        step = self._bar_step(bar)
        for token in pattern.split():
            if token != ".":
                self.note(step, hold, tones[int(token)], velocity)
            step += rate

    def chord(self, bar, chord, octave=3, length=None, velocity=1.0, step=0):
        root, shape = chord_tones(chord)
        base = 12 * (octave + 1) + root
        length = self.song.steps_per_bar if length is None else length
        for iv in shape[:3]:
            self.note(self._bar_step(bar) + step, length, base + iv, velocity)


class Song:
    def __init__(self, bpm, bars, beats_per_bar=4, steps_per_beat=4):
        self.bpm = bpm
        self.bars = bars
        self.steps_per_bar = beats_per_bar * steps_per_beat
        self.step_seconds = 60.0 / bpm / steps_per_beat
        self.length = int(round(bars * self.steps_per_bar * self.step_seconds * SR))
        # Derived from the whole-sample loop length rather than the tempo, so a note one
        # loop later lands exactly `length` samples later.
        self.step_samples = self.length / (bars * self.steps_per_bar)
        self.tracks = []
        self.fx = {}

    def mix_settings(self, **fx):
        """Remember the effect settings render() uses; returns the song for chaining."""
        self.fx = fx
        return self

    def track(self, instrument, pan=0.0, level=1.0, reverb=0.0, delay=0.0):
        t = Track(self, instrument, pan, level, reverb, delay)
        self.tracks.append(t)
        return t

    def render(self):
        """The finished loop: (left, right), limited and peaking just under full scale."""
        return master(*self.mixdown(**self.fx))

    def mixdown(self, room=0.82, damping=0.3, reverb_level=0.6, delay_steps=3, feedback=0.35,
                delay_level=0.5):
        """The raw stereo sum of the tracks and the effect returns, before limiting."""
        n = self.length
        left = [0.0] * n
        right = [0.0] * n
        rev_send = [0.0] * n
        del_send = [0.0] * n
        for t in self.tracks:
            mono = [0.0] * n
            cache = {}
            for step, length, pitch, vel in t.notes:
                key = (length, pitch, vel)
                if key not in cache:
                    cache[key] = t.instrument(freq(pitch) if pitch is not None else 0.0,
                                              length * self.step_seconds, vel)
                start = int(round(step * self.step_samples)) % n
                _add_wrapped(mono, cache[key], start)
            # Equal-power pan.
            angle = (t.pan + 1.0) * math.pi / 4.0
            gl = math.cos(angle) * t.level
            gr = math.sin(angle) * t.level
            for i, v in enumerate(mono):
                if v:
                    left[i] += v * gl
                    right[i] += v * gr
                    rev_send[i] += v * t.reverb * t.level
                    del_send[i] += v * t.delay * t.level
        if any(rev_send):
            rl, rr = reverb(rev_send, room, damping)
            for i in range(n):
                left[i] += rl[i] * reverb_level
                right[i] += rr[i] * reverb_level
        if any(del_send):
            dl, dr = ping_pong(del_send, int(round(delay_steps * self.step_samples)), feedback)
            for i in range(n):
                left[i] += dl[i] * delay_level
                right[i] += dr[i] * delay_level
        return left, right


def _add_wrapped(buf, sig, start):
    n = len(buf)
    pos = start
    for v in sig:
        buf[pos] += v
        pos += 1
        if pos == n:
            pos = 0


def _circular(x, warm):
    """The loop preceded by its own last `warm` samples, so feedback effects start in the
    state they would be in when the loop comes round again."""
    warm = min(warm, len(x))
    return x[len(x) - warm:] + x, warm


def _comb(x, delay, feedback, damp):
    buf = [0.0] * delay
    out = [0.0] * len(x)
    j = 0
    store = 0.0
    d1 = 1.0 - damp
    for i, v in enumerate(x):
        y = buf[j]
        out[i] = y
        store = y * d1 + store * damp
        buf[j] = v + store * feedback
        j += 1
        if j == delay:
            j = 0
    return out


def _allpass(x, delay, g=0.5):
    buf = [0.0] * delay
    out = [0.0] * len(x)
    j = 0
    for i, v in enumerate(x):
        b = buf[j]
        out[i] = b - v
        buf[j] = v + b * g
        j += 1
        if j == delay:
            j = 0
    return out


def reverb(x, room, damping, warm_seconds=4.0):
    """Freeverb-style: parallel damped combs into series allpasses, per channel spread."""
    n = len(x)
    src, warm = _circular(x, int(warm_seconds * SR))
    src = [v * 0.05 for v in src]
    outs = []
    for spread in (0, 11):
        acc = [0.0] * len(src)
        for d in (558, 638, 711, 778, 594, 745):
            c = _comb(src, d + spread, room, damping)
            for i, v in enumerate(c):
                acc[i] += v
        for d in (278, 220, 170, 112):
            acc = _allpass(acc, d + spread)
        outs.append(acc[warm:warm + n])
    return outs[0], outs[1]


def ping_pong(x, delay, feedback, tone=0.35, warm_seconds=6.0):
    """Echoes bouncing left-right, each a little darker than the last."""
    n = len(x)
    src, warm = _circular(x, int(warm_seconds * SR))
    bl = [0.0] * delay
    br = [0.0] * delay
    ol = [0.0] * len(src)
    orr = [0.0] * len(src)
    j = 0
    lp = 0.0
    for i, v in enumerate(src):
        yl = bl[j]
        yr = br[j]
        ol[i] = yl
        orr[i] = yr
        lp += tone * (yr - lp)
        bl[j] = v + lp * feedback
        br[j] = yl * feedback
        j += 1
        if j == delay:
            j = 0
    return ol[warm:warm + n], orr[warm:warm + n]


def master(left, right, ceiling_db=-1.5):
    """Gentle soft-knee limiting, then peak to the ceiling. Memoryless, so loop-safe."""
    p = max(max(abs(v) for v in left), max(abs(v) for v in right), 1e-9)
    drive = 1.4
    norm = math.tanh(drive)
    tanh = math.tanh
    left = [tanh(drive * v / p) / norm for v in left]
    right = [tanh(drive * v / p) / norm for v in right]
    p = max(max(abs(v) for v in left), max(abs(v) for v in right), 1e-9)
    g = 10.0 ** (ceiling_db / 20.0) / p
    return [v * g for v in left], [v * g for v in right]
