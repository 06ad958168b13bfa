"""Recipes for every short sound effect.

Each recipe takes a seeded random.Random and returns raw mono samples; generate.py trims,
fades and normalises them. Recipes are registered under their cue name with @effect, and
the registry order is the order the cues are listed in.
"""

import math

from synth import (SR, TWO_PI, adsr, const, crackle, env_exp, glide, line, mix, mul, noise, onepole_hp,
                   osc, partials, pluck, samples, saturate, silence, svf, vibrato)

EFFECTS = {}


def effect(name, loop=False):
    def register(fn):
        EFFECTS[name] = (fn, loop)
        return fn
    return register


# ---------------------------------------------------------------- shared pieces

def swoosh(rng, length, f_lo, f_hi, q=1.2):
    """Band-passed noise whose centre rushes up and back: the air a blade cuts."""
    n = samples(length)
    centre = line([(0.0, f_lo), (0.45, f_hi), (1.0, f_lo * 1.3)], n)
    body = svf(noise(n, rng), centre, q=q, mode="bp")
    env = line([(0.0, 0.0), (0.35, 1.0), (0.6, 0.55), (1.0, 0.0)], n)
    return mul(body, env)


def thud(rng, length, f0, f1, tau, noise_cut=600.0, noise_amt=0.5):
    """A heavy low knock: falling sine plus a dull noise burst."""
    n = samples(length)
    tone = mul(osc("sine", glide(f0, f1, n, 0.5)), env_exp(n, tau, 0.001))
    dull = mul(svf(noise(n, rng), noise_cut, q=0.7), env_exp(n, tau * 0.5, 0.001))
    return mix(tone, (dull, noise_amt))


def creak(rng, length, g0, g1, bright=1400.0):
    """Wood under strain: stick-slip, a train of little jolts (g0 to g1 per second, jittery)
    each ringing the wood's two resonances."""
    n = samples(length)
    rates = glide(g0, g1, n)
    drift = svf(noise(n, rng), 6.0, q=0.5)
    top = max(1e-9, max(abs(v) for v in drift))
    jolts = [0.0] * n
    p = 0.0
    for i in range(n):
        p += rates[i] * (1.0 + 0.35 * drift[i] / top) / SR
        if p >= 1.0:
            p -= 1.0
            jolts[i] = 0.5 + 0.5 * rng.random()
    body = mix(svf(jolts, bright, q=7.0, mode="bp"), (svf(jolts, bright * 2.3, q=9.0, mode="bp"), 0.6),
               (svf(jolts, bright * 0.45, q=5.0, mode="bp"), 0.5))
    env = line([(0.0, 0.0), (0.1, 1.0), (0.8, 0.8), (1.0, 0.0)], n)
    return mul(body, env)


def clinks(rng, times, base, length, ratios=(1.0, 2.76, 5.4, 8.93), tau=0.08):
    """Metal pings at given onsets (seconds), each slightly detuned from the last."""
    n = samples(length)
    out = silence(n)
    for k, t in enumerate(times):
        f = base * (1.0 + 0.03 * (rng.random() - 0.5))
        amp = 1.0 / (1.0 + 0.5 * k)
        m = n - int(t * SR)
        if m <= 0:
            continue
        ping = partials(f, ratios, [1.0, 0.6, 0.35, 0.2], [tau, tau * 0.7, tau * 0.45, tau * 0.3], m)
        off = int(t * SR)
        for i, v in enumerate(ping):
            out[off + i] += v * amp
    return out


def bubbles(rng, length, count, f_lo, f_hi, size=0.045):
    """Rising sine blips at random times: liquid, poison, slime."""
    n = samples(length)
    out = silence(n)
    for _ in range(count):
        start = int(rng.random() * (n - samples(size)))
        m = samples(size * (0.6 + 0.8 * rng.random()))
        f = f_lo + (f_hi - f_lo) * rng.random()
        blip = mul(osc("sine", glide(f, f * 2.2, m, 0.6)), env_exp(m, size * 0.35, 0.003))
        for i, v in enumerate(blip):
            if start + i < n:
                out[start + i] += v * (0.5 + 0.5 * rng.random())
    return out


def roar(rng, length, f0, f1, growl=28.0, cut=900.0):
    """A throaty voice: a detuned saw pair with rough amplitude growl, vowel-filtered."""
    n = samples(length)
    freqs = vibrato(glide(f0, f1, n, 0.8), 5.5, 0.03)
    voice = mix(osc("saw", freqs), (osc("saw", [f * 1.012 for f in freqs], 0.3), 0.8))
    rough = svf(noise(n, rng), growl, q=0.8)
    am = [0.6 + 0.4 * math.tanh(8.0 * r) for r in rough]
    voice = mul(voice, am)
    formant = mix((svf(voice, cut, q=3.0, mode="bp"), 1.0), (svf(voice, cut * 2.6, q=4.0, mode="bp"), 0.5))
    breath = svf(noise(n, rng), cut * 1.5, q=1.0, mode="bp")
    return saturate(mix(formant, (breath, 0.25)), 1.8)


def squelch(rng, length, f0, f1, wobble=18.0):
    """Wet, low and wobbly: a sine with fast pitch flutter under muffled noise."""
    n = samples(length)
    freqs = vibrato(glide(f0, f1, n), wobble, 0.35)
    tone = osc("sine", freqs)
    goo = svf(noise(n, rng), line([(0.0, 900.0), (1.0, 300.0)], n), q=3.0, mode="bp")
    return mix(tone, (goo, 0.6))


def squeak(length, f0, f1, flutter=28.0, depth=0.06):
    n = samples(length)
    freqs = vibrato(glide(f0, f1, n, 0.7), flutter, depth)
    return mix(osc("sine", freqs), (osc("tri", [2.0 * f for f in freqs]), 0.15))


def rattle(rng, times, length, lo=900.0, hi=2600.0):
    """Dry bony clicks: woodblock-like inharmonic knocks at the given onsets."""
    n = samples(length)
    out = silence(n)
    for t in times:
        off = int(t * SR)
        if off >= n:
            continue
        m = min(n - off, samples(0.06))
        f = lo + (hi - lo) * rng.random()
        knock = partials(f, (1.0, 1.58, 2.31), (1.0, 0.5, 0.3), (0.018, 0.012, 0.008), m)
        snap = mul(onepole_hp(noise(m, rng), 2500.0), env_exp(m, 0.004, 0.0005))
        a = 0.5 + 0.5 * rng.random()
        for i in range(m):
            out[off + i] += (knock[i] + 0.6 * snap[i]) * a
    return out


def accel_times(rng, start, first_gap, factor, count, jitter=0.15):
    """Onsets whose gaps shrink by `factor`: a bouncing coin, a falling pile of bones."""
    t, gap, out = start, first_gap, []
    for _ in range(count):
        out.append(t)
        t += gap * (1.0 + jitter * (rng.random() - 0.5))
        gap *= factor
    return out


# ---------------------------------------------------------------- bombs and pads

@effect("Fuse", loop=False)
def fuse(rng):
    # Hiss plus sputtering crackle. The clip is built one second longer than kept and
    # the surplus is cross-faded onto the head, so a designer who sets it looping gets
    # no seam.
    keep = 2.5
    extra = 0.5
    n = samples(keep + extra)
    hiss = svf(noise(n, rng), 5200.0, q=0.9, mode="bp")
    flicker = svf(noise(n, rng), 9.0, q=0.6)
    top = max(abs(f) for f in flicker)
    hiss = mul(hiss, [0.6 + 0.4 * f / top for f in flicker])
    spark = onepole_hp(crackle(n, rng, 55.0, 0.0015), 1500.0)
    sizzle = svf(noise(n, rng), 2400.0, q=4.0, mode="bp")
    body = mix((hiss, 0.8), (spark, 1.0), (sizzle, 0.25))
    m = samples(keep)
    x = samples(extra)
    out = body[:m]
    for i in range(x):
        a = i / x
        out[i] = out[i] * a + body[m + i] * (1.0 - a)
    return out


@effect("Explosion")
def explosion(rng):
    n = samples(1.4)
    cutoff = glide(4200.0, 160.0, n, 0.45)
    rumble = svf(noise(n, rng), cutoff, q=0.8)
    rumble = mul(rumble, env_exp(n, 0.38, 0.003))
    boom = mul(osc("sine", glide(110.0, 32.0, n, 0.4)), env_exp(n, 0.28, 0.002))
    debris = mul(onepole_hp(crackle(n, rng, 90.0, 0.003), 800.0), line([(0.0, 0.0), (0.1, 1.0), (1.0, 0.0)], n))
    return saturate(mix((rumble, 2.2), (boom, 0.6), (debris, 0.35)), 1.2)


@effect("Boing")
def boing(rng):
    n = samples(0.65)
    t = [i / SR for i in range(n)]
    # A spring: the pitch slides up while a fast wobble rings out.
    base = glide(180.0, 330.0, n, 0.6)
    freqs = [b * (1.0 + 0.28 * math.exp(-ti / 0.16) * math.sin(TWO_PI * 11.0 * ti)) for b, ti in zip(base, t)]
    tone = mix(osc("sine", freqs), (osc("tri", [2.0 * f for f in freqs]), 0.25))
    twang = svf(osc("saw", freqs), 1200.0, q=2.0)
    return mul(mix(tone, (twang, 0.25)), env_exp(n, 0.22, 0.003))


# ---------------------------------------------------------------- player movement

@effect("Jump")
def jump(rng):
    n = samples(0.2)
    freqs = glide(260.0, 760.0, n, 0.7)
    tone = osc("square", freqs, duty=0.3)
    tone = svf(tone, 3200.0, q=0.8)
    return mul(tone, adsr(n, 0.004, 0.06, 0.6, 0.08))


@effect("Step")
def step(rng):
    n = samples(0.09)
    scuff = mul(svf(noise(n, rng), 1100.0, q=1.2, mode="bp"), env_exp(n, 0.018, 0.001))
    knock = mul(osc("sine", glide(140.0, 70.0, n)), env_exp(n, 0.02, 0.001))
    return mix((scuff, 0.8), (knock, 0.7))


# ---------------------------------------------------------------- attacks

@effect("Sword")
def sword(rng):
    return swoosh(rng, 0.28, 700.0, 3800.0, q=1.4)


@effect("Fire Sword")
def fire_sword(rng):
    n = samples(0.48)
    air = swoosh(rng, 0.3, 500.0, 2600.0, q=1.1)
    roar_ = svf(noise(n, rng), line([(0.0, 400.0), (0.3, 1500.0), (1.0, 300.0)], n), q=0.8)
    roar_ = mul(roar_, line([(0.0, 0.0), (0.25, 1.0), (1.0, 0.0)], n))
    pops = mul(onepole_hp(crackle(n, rng, 70.0, 0.002), 1200.0), line([(0.0, 0.2), (0.3, 1.0), (1.0, 0.0)], n))
    return mix((air, 1.0), (roar_, 1.4), (pops, 0.6))


@effect("Poison Sword")
def poison_sword(rng):
    n = samples(0.48)
    air = swoosh(rng, 0.3, 600.0, 3000.0, q=1.3)
    fizz = mul(svf(noise(n, rng), 4500.0, q=2.0, mode="bp"), line([(0.0, 0.0), (0.3, 1.0), (1.0, 0.0)], n))
    wet = bubbles(rng, 0.48, 9, 300.0, 700.0)
    return mix((air, 1.0), (fizz, 0.35), (wet, 0.7))


@effect("Bow")
def bow(rng):
    n = samples(0.38)
    string = pluck(147.0, n, rng, decay=0.993, brightness=0.7)
    string = mul(string, env_exp(n, 0.12, 0.001))
    thwip = mul(svf(noise(n, rng), glide(5000.0, 1800.0, n), q=2.0, mode="bp"), env_exp(n, 0.035, 0.002))
    return mix((string, 1.0), (thwip, 0.5))


@effect("Impact")
def impact(rng):
    n = samples(0.16)
    knock = partials(310.0, (1.0, 1.7, 2.9), (1.0, 0.5, 0.25), (0.03, 0.02, 0.012), n)
    hit = mul(svf(noise(n, rng), 1400.0, q=1.0, mode="bp"), env_exp(n, 0.012, 0.0005))
    return mix((knock, 0.8), (hit, 1.0))


# ---------------------------------------------------------------- player state

@effect("Hurt")
def hurt(rng):
    n = samples(0.26)
    freqs = vibrato(glide(440.0, 170.0, n, 0.8), 30.0, 0.05)
    tone = svf(osc("square", freqs, duty=0.4), 2200.0, q=1.0)
    grit = svf(noise(n, rng), 900.0, q=1.5, mode="bp")
    return mul(mix(tone, (grit, 0.4)), adsr(n, 0.003, 0.05, 0.7, 0.12))


@effect("Heartbeat")
def heartbeat(rng):
    # Low health: a soft lub-dub felt more than heard, two dull knocks a fifth of a second apart.
    n = samples(0.5)
    lub = thud(rng, 0.18, 62.0, 44.0, 0.05, noise_cut=220.0, noise_amt=0.25)
    dub = thud(rng, 0.16, 55.0, 40.0, 0.04, noise_cut=200.0, noise_amt=0.2)
    return mix((lub, 1.0), (dub, 0.75, 0.2))[:n]


@effect("Equip")
def equip(rng):
    # Armour straps and a plate settling: a rustle then two dull metal clanks.
    n = samples(0.45)
    rustle = mul(svf(noise(n, rng), 2500.0, q=0.9, mode="bp"), line([(0.0, 0.0), (0.1, 1.0), (0.35, 0.0), (1.0, 0.0)], n))
    clank = clinks(rng, [0.07, 0.16], 520.0, 0.45, ratios=(1.0, 2.4, 3.9, 6.1), tau=0.09)
    return mix((rustle, 0.5), (clank, 1.0))


@effect("Equip Weapon")
def equip_weapon(rng):
    # Blade drawn from the scabbard: a scraping rise ending on a ringing "shing".
    n = samples(0.6)
    scrape = svf(noise(n, rng), glide(1800.0, 7000.0, n, 0.6), q=3.0, mode="bp")
    scrape = mul(scrape, line([(0.0, 0.0), (0.05, 0.6), (0.3, 1.0), (0.4, 0.0), (1.0, 0.0)], n))
    ring = clinks(rng, [0.22], 1760.0, 0.6, ratios=(1.0, 2.1, 3.3, 4.7), tau=0.22)
    return mix((scrape, 0.7), (ring, 0.6))


@effect("Equip Bow")
def equip_bow(rng):
    # Wood creaks as the bow is strung, then the string is tested with a low twang.
    n = samples(0.5)
    wood = creak(rng, 0.22, 60.0, 90.0, bright=900.0)
    twang = pluck(110.0, samples(0.3), rng, decay=0.994, brightness=0.6)
    twang = mul(twang, env_exp(len(twang), 0.1, 0.001))
    return mix((wood, 0.7), (twang, 1.0, 0.18))[:n]


# ---------------------------------------------------------------- coins and chests

@effect("Coin Pick")
def coin_pick(rng):
    # The classic bright two-note ping: B5 then E6.
    a = samples(0.075)
    b = samples(0.34)
    first = mul(osc("square", const(987.77, a), duty=0.5), adsr(a, 0.002, 0.02, 0.7, 0.01))
    second = mul(osc("square", const(1318.51, b), duty=0.5), env_exp(b, 0.11, 0.002))
    tone = mix((first, 0.8), (second, 0.8, 0.07))
    return svf(tone, 6500.0, q=0.7)


@effect("Coin Drop")
def coin_drop(rng):
    times = accel_times(rng, 0.0, 0.13, 0.62, 6)
    return clinks(rng, times, 2100.0, 0.62, ratios=(1.0, 1.5, 2.7, 4.1), tau=0.06)


@effect("Chest")
def chest(rng):
    n = samples(1.0)
    lid = creak(rng, 0.55, 35.0, 65.0, bright=1100.0)
    latch = thud(rng, 0.3, 150.0, 70.0, 0.06, noise_cut=900.0)
    # A little reward shimmer climbing a major arpeggio once the lid is up.
    notes = [1046.5, 1318.5, 1568.0, 2093.0]
    shimmer = silence(samples(0.5))
    for k, f in enumerate(notes):
        m = samples(0.3)
        ping = partials(f, (1.0, 2.0, 3.0), (1.0, 0.3, 0.1), (0.12, 0.08, 0.05), m)
        off = int(0.07 * k * SR)
        for i, v in enumerate(ping):
            if off + i < len(shimmer):
                shimmer[off + i] += v
    return mix((latch, 1.0), (lid, 0.8, 0.05), (shimmer, 0.25, 0.45))[:n]


# ---------------------------------------------------------------- doors

@effect("Door Open")
def door_open(rng):
    n = samples(1.0)
    hinge = creak(rng, 0.85, 28.0, 75.0, bright=1300.0)
    unlatch = thud(rng, 0.12, 400.0, 200.0, 0.02, noise_cut=1500.0)
    return mix((unlatch, 0.6), (hinge, 1.0, 0.06))[:n]


@effect("Door Close")
def door_close(rng):
    n = samples(0.7)
    hinge = creak(rng, 0.28, 70.0, 35.0, bright=1200.0)
    slam = thud(rng, 0.45, 95.0, 45.0, 0.1, noise_cut=500.0, noise_amt=0.9)
    return mix((hinge, 0.6), (slam, 1.3, 0.22))[:n]


# ---------------------------------------------------------------- enemies

@effect("Spit")
def spit(rng):
    n = samples(0.22)
    burst = svf(noise(n, rng), glide(3500.0, 900.0, n), q=2.5, mode="bp")
    burst = mul(burst, env_exp(n, 0.05, 0.002))
    pop = mul(osc("sine", glide(600.0, 220.0, n, 0.5)), env_exp(n, 0.03, 0.001))
    return mix((burst, 1.0), (pop, 0.6))


@effect("Slime Hurt")
def slime_hurt(rng):
    n = samples(0.3)
    return mul(squelch(rng, 0.3, 260.0, 180.0, 22.0), adsr(n, 0.005, 0.08, 0.6, 0.12))


@effect("Slime Die")
def slime_die(rng):
    n = samples(0.85)
    goo = mul(squelch(rng, 0.85, 240.0, 70.0, 14.0), line([(0.0, 0.0), (0.05, 1.0), (0.5, 0.6), (1.0, 0.0)], n))
    pops = bubbles(rng, 0.85, 12, 180.0, 500.0, size=0.06)
    splat = thud(rng, 0.2, 120.0, 60.0, 0.04, noise_cut=700.0, noise_amt=1.0)
    return mix((goo, 1.0), (pops, 0.5), (splat, 0.8, 0.55))


@effect("Bat Hurt")
def bat_hurt(rng):
    n = samples(0.16)
    return mul(squeak(0.16, 2300.0, 1700.0, 35.0, 0.05), adsr(n, 0.003, 0.03, 0.7, 0.07))


@effect("Bat Die")
def bat_die(rng):
    n = samples(0.55)
    cry = mul(squeak(0.55, 2600.0, 650.0, 24.0, 0.08), adsr(n, 0.004, 0.1, 0.7, 0.2))
    flaps = mul(svf(noise(n, rng), 700.0, q=1.0, mode="bp"),
                [max(0.0, v) ** 4 for v in osc("sine", glide(18.0, 6.0, n))])
    return mix((cry, 1.0), (flaps, 0.5))


@effect("Skeleton Hurt")
def skeleton_hurt(rng):
    return rattle(rng, [0.0, 0.035, 0.06, 0.1, 0.13], 0.26)


@effect("Skeleton Die")
def skeleton_die(rng):
    times = accel_times(rng, 0.0, 0.09, 0.88, 16, jitter=0.6)
    bones = rattle(rng, times, 1.1, lo=700.0, hi=2400.0)
    land = thud(rng, 0.3, 110.0, 55.0, 0.07, noise_cut=800.0)
    return mix((bones, 1.0), (land, 0.6, 0.7))


@effect("Boss Hurt")
def boss_hurt(rng):
    n = samples(0.55)
    return mul(roar(rng, 0.55, 110.0, 80.0, 30.0, 700.0), adsr(n, 0.01, 0.1, 0.8, 0.25))


@effect("Boss Die")
def boss_die(rng):
    n = samples(1.5)
    voice = mul(roar(rng, 1.5, 120.0, 45.0, 24.0, 650.0), line([(0.0, 0.0), (0.03, 1.0), (0.6, 0.7), (1.0, 0.0)], n))
    rumble = mul(svf(noise(n, rng), glide(900.0, 90.0, n), q=0.8), line([(0.0, 0.0), (0.4, 1.0), (1.0, 0.0)], n))
    crash = thud(rng, 0.6, 80.0, 30.0, 0.18, noise_cut=400.0, noise_amt=1.0)
    return mix((voice, 1.0), (rumble, 1.0), (crash, 0.9, 0.85))[:n]


@effect("Lich Charge")
def lich_charge(rng):
    # The tell before the lich's volley: a hollow, rising whine that swells and cuts off
    # as the first bolt leaves, so the ear hears "now" without looking.
    n = samples(0.75)
    rise = glide(220.0, 660.0, n, 1.6)
    whine = mix(osc("saw", rise), (osc("sine", [f * 1.5 for f in rise]), 0.6))
    whine = svf(whine, glide(600.0, 2600.0, n), q=4.0, mode="bp")
    hiss = svf(noise(n, rng), glide(1500.0, 5000.0, n), q=1.5, mode="bp")
    swell = line([(0.0, 0.0), (0.85, 1.0), (1.0, 0.2)], n)
    return mul(mix((whine, 1.0), (hiss, 0.35)), swell)


@effect("Mimic Hurt")
def mimic_hurt(rng):
    # A chest with teeth: wooden knock and a snapping bite.
    n = samples(0.28)
    knock = thud(rng, 0.2, 240.0, 120.0, 0.035, noise_cut=1200.0, noise_amt=0.7)
    snap = rattle(rng, [0.09, 0.11], 0.2, lo=1800.0, hi=2800.0)
    growl = mul(roar(rng, 0.28, 160.0, 130.0, 35.0, 900.0), adsr(n, 0.01, 0.05, 0.5, 0.1))
    return mix((knock, 1.0), (snap, 0.7, 0.0), (growl, 0.35))[:n]


@effect("Mimic Die")
def mimic_die(rng):
    n = samples(1.25)
    groan = creak(rng, 0.7, 45.0, 18.0, bright=900.0)
    howl = mul(roar(rng, 0.7, 150.0, 60.0, 26.0, 800.0), line([(0.0, 0.0), (0.1, 1.0), (1.0, 0.0)], samples(0.7)))
    collapse = thud(rng, 0.35, 120.0, 50.0, 0.08, noise_cut=700.0, noise_amt=1.0)
    coins = clinks(rng, accel_times(rng, 0.0, 0.07, 0.8, 7, jitter=0.5), 2200.0, 0.45,
                   ratios=(1.0, 1.5, 2.7, 4.1), tau=0.05)
    return mix((groan, 0.8), (howl, 0.5), (collapse, 1.0, 0.65), (coins, 0.35, 0.75))[:n]


@effect("Spider Hurt")
def spider_hurt(rng):
    # A dry chitter: a few quick clicks over a short hiss.
    n = samples(0.22)
    clicks = rattle(rng, [0.0, 0.03, 0.055, 0.075, 0.1], 0.22, lo=2600.0, hi=4200.0)
    hiss = mul(svf(noise(n, rng), 3200.0, q=0.9, mode="bp"), adsr(n, 0.005, 0.05, 0.4, 0.1))
    return mix((clicks, 1.0), (hiss, 0.45))[:n]


@effect("Spider Die")
def spider_die(rng):
    # The legs scrabble, slow down and curl up, with a last wet hiss.
    n = samples(0.8)
    times = accel_times(rng, 0.0, 0.035, 0.65, 14, jitter=0.5)
    scrabble = rattle(rng, times, 0.8, lo=1800.0, hi=3800.0)
    hiss = mul(svf(noise(n, rng), glide(3000.0, 900.0, n), q=0.8, mode="bp"),
               line([(0.0, 0.0), (0.1, 0.8), (0.7, 0.5), (1.0, 0.0)], n))
    return mix((scrabble, 1.0), (hiss, 0.6))[:n]


@effect("Brute Hurt")
def brute_hurt(rng):
    n = samples(0.45)
    grunt = mul(roar(rng, 0.45, 95.0, 70.0, 28.0, 600.0), adsr(n, 0.01, 0.08, 0.7, 0.2))
    slap = thud(rng, 0.15, 160.0, 90.0, 0.03, noise_cut=900.0, noise_amt=0.8)
    return mix((grunt, 1.0), (slap, 0.6))[:n]


@effect("Brute Die")
def brute_die(rng):
    n = samples(1.3)
    groan = mul(roar(rng, 1.0, 100.0, 40.0, 22.0, 550.0), line([(0.0, 0.0), (0.05, 1.0), (0.7, 0.6), (1.0, 0.0)], samples(1.0)))
    fall = thud(rng, 0.5, 70.0, 35.0, 0.15, noise_cut=450.0, noise_amt=1.0)
    return mix((groan, 1.0), (fall, 1.0, 0.75))[:n]
