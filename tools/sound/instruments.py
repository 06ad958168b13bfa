"""Voices for the sequencer: fn(frequency_hz, gate_seconds, velocity) -> samples.

The returned clip covers the gate plus the voice's release; the sequencer wraps whatever
runs past the loop's end. Drum voices ignore the frequency. Noise in the drums comes from
a fixed seed per voice: a drum machine plays the same hit every time.
"""

import random

from synth import (adsr, const, env_exp, glide, mix, mul, noise, onepole_hp, osc, samples, svf,
                   vibrato)


def _len(gate, release):
    return samples(gate + release)


def _gated(n_gate, n, attack, decay, sustain, release):
    env = adsr(n_gate, attack, decay, sustain, 0.0)
    last = env[-1] if env else sustain
    tail = n - n_gate
    return env + [last * (1.0 - i / max(1, tail)) for i in range(tail)]


# ---------------------------------------------------------------- melodic voices

def flute(f, gate, vel):
    """Breathy, soft lead: sine and triangle with a late vibrato and a little air."""
    rel = 0.18
    n = _len(gate, rel)
    freqs = vibrato(const(f, n), 5.0, 0.006, delay=0.18)
    tone = mix(osc("sine", freqs), (osc("tri", freqs), 0.35))
    air = svf(noise(n, random.Random(int(f))), f * 2.0, q=4.0, mode="bp")
    env = _gated(samples(gate), n, 0.05, 0.1, 0.8, rel)
    return mul(mix(tone, (air, 0.12)), env, const(vel * 0.5, n))


def pulse_lead(f, gate, vel, duty=0.25, cutoff=3200.0):
    """Bright chip lead: a narrow pulse with vibrato, filtered to keep it from fizzing."""
    rel = 0.06
    n = _len(gate, rel)
    freqs = vibrato(const(f, n), 6.0, 0.008, delay=0.12)
    tone = svf(osc("square", freqs, duty=duty), cutoff, q=0.9)
    env = _gated(samples(gate), n, 0.004, 0.08, 0.65, rel)
    return mul(tone, env, const(vel * 0.4, n))


def square_lead(f, gate, vel):
    """Round, cheerful lead: a square plus a sine an octave up."""
    rel = 0.08
    n = _len(gate, rel)
    freqs = vibrato(const(f, n), 5.5, 0.006, delay=0.15)
    tone = mix(svf(osc("square", freqs), 4200.0, q=0.8), (osc("sine", [2.0 * x for x in freqs]), 0.3))
    env = _gated(samples(gate), n, 0.005, 0.1, 0.7, rel)
    return mul(tone, env, const(vel * 0.35, n))


def pad(f, gate, vel):
    """Slow detuned saws, darkly filtered: the chords under everything."""
    rel = 0.7
    n = _len(gate, rel)
    tone = mix((osc("saw", const(f * 0.996, n)), 0.5), (osc("saw", const(f * 1.004, n), 0.37), 0.5),
               (osc("tri", const(f * 0.5, n)), 0.3))
    tone = svf(tone, 1100.0, q=0.7)
    env = _gated(samples(gate), n, 0.35, 0.3, 0.85, rel)
    return mul(tone, env, const(vel * 0.22, n))


def pluck_voice(f, gate, vel, tau=0.18, cutoff=3000.0, duty=0.5):
    """Short plucked tone for arpeggios; rings out by itself, the gate only sets its cap."""
    n = samples(max(gate, 0.05) + 0.25)
    tone = svf(osc("square", const(f, n), duty=duty), cutoff, q=0.8)
    return mul(tone, env_exp(n, tau, 0.002), const(vel * 0.25, n))


def glass_pluck(f, gate, vel):
    """Dim bell-like pluck for the dungeon's arpeggio."""
    n = samples(max(gate, 0.05) + 0.6)
    tone = mix(osc("sine", const(f, n)), (osc("sine", const(f * 3.0, n)), 0.15))
    return mul(tone, env_exp(n, 0.35, 0.003), const(vel * 0.3, n))


def bass(f, gate, vel, cutoff=700.0, bite=0.0):
    """Saw bass with a sine sub; `bite` adds a filter snap on each note."""
    rel = 0.04
    n = _len(gate, rel)
    saw = osc("saw", const(f, n))
    if bite > 0.0:
        cut = [cutoff * (1.0 + bite * e) for e in env_exp(n, 0.06, 0.001)]
    else:
        cut = cutoff
    tone = mix(svf(saw, cut, q=1.1), (osc("sine", const(f, n)), 0.6))
    env = _gated(samples(gate), n, 0.004, 0.12, 0.7, rel)
    return mul(tone, env, const(vel * 0.45, n))


def soft_bass(f, gate, vel):
    """Round triangle bass for the dungeon."""
    rel = 0.08
    n = _len(gate, rel)
    tone = mix(osc("tri", const(f, n)), (osc("sine", const(f, n)), 0.5))
    env = _gated(samples(gate), n, 0.01, 0.2, 0.75, rel)
    return mul(tone, env, const(vel * 0.5, n))


# ---------------------------------------------------------------- drums

def kick(_f, _gate, vel):
    n = samples(0.32)
    body = mul(osc("sine", glide(150.0, 42.0, n, 0.35)), env_exp(n, 0.11, 0.001))
    click = mul(onepole_hp(noise(n, random.Random(1)), 2000.0), env_exp(n, 0.004, 0.0005))
    return mul(mix(body, (click, 0.25)), const(vel * 0.9, n))


def soft_kick(_f, _gate, vel):
    n = samples(0.35)
    body = mul(osc("sine", glide(110.0, 45.0, n, 0.4)), env_exp(n, 0.13, 0.003))
    return mul(body, const(vel * 0.8, n))


def snare(_f, _gate, vel):
    n = samples(0.24)
    rattle = mul(svf(noise(n, random.Random(2)), 2400.0, q=0.7, mode="bp"), env_exp(n, 0.07, 0.001))
    shell = mul(osc("sine", glide(230.0, 180.0, n)), env_exp(n, 0.035, 0.001))
    return mul(mix((rattle, 1.2), (shell, 0.6)), const(vel * 0.55, n))


def rim(_f, _gate, vel):
    """A dry side-stick for the quiet groove."""
    n = samples(0.08)
    knock = mul(osc("sine", const(820.0, n)), env_exp(n, 0.012, 0.0005))
    tick = mul(svf(noise(n, random.Random(5)), 3000.0, q=1.5, mode="bp"), env_exp(n, 0.006, 0.0005))
    return mul(mix(knock, (tick, 0.6)), const(vel * 0.4, n))


def hat(_f, _gate, vel):
    n = samples(0.07)
    tone = mul(onepole_hp(noise(n, random.Random(3)), 7000.0), env_exp(n, 0.018, 0.0005))
    return mul(tone, const(vel * 0.3, n))


def open_hat(_f, _gate, vel):
    n = samples(0.3)
    tone = mul(onepole_hp(noise(n, random.Random(4)), 6000.0), env_exp(n, 0.09, 0.001))
    return mul(tone, const(vel * 0.25, n))


def shaker(_f, _gate, vel):
    n = samples(0.09)
    tone = mul(svf(noise(n, random.Random(6)), 6500.0, q=1.2, mode="bp"),
               adsr(n, 0.015, 0.02, 0.4, 0.05))
    return mul(tone, const(vel * 0.3, n))


def crash(_f, _gate, vel):
    n = samples(1.6)
    body = mul(onepole_hp(noise(n, random.Random(7)), 4000.0), env_exp(n, 0.45, 0.002))
    return mul(body, const(vel * 0.22, n))


def boom(_f, _gate, vel):
    """Deep low tom-like hit for the dungeon's distant drums."""
    n = samples(0.7)
    body = mul(osc("sine", glide(90.0, 55.0, n, 0.5)), env_exp(n, 0.25, 0.004))
    skin = mul(svf(noise(n, random.Random(8)), 300.0, q=1.0), env_exp(n, 0.05, 0.002))
    return mul(mix(body, (skin, 0.5)), const(vel * 0.7, n))
