"""The cue list every scene's sound list is copied from: name, volume, loop.

Order: music first, then the effects grouped by who plays them, then the enemy and boss
voices that templates name in their hurt and die fields. Every name here must have a
recipe in music.py or effects.py; generate.py refuses to run otherwise.
"""

# (cue name, volume, loop)
CUES = [
    ("Theme", 0.6, True),
    ("Battle Music", 0.6, True),
    ("Happy Music", 0.6, True),
    # Bombs and pads. The fuse is never stopped by name, only outlived by the explosion,
    # so it must not loop or it would hiss on after the blast.
    ("Fuse", 0.6, False),
    ("Explosion", 1.0, False),
    ("Boing", 0.8, False),
    # The player.
    ("Jump", 0.6, False),
    ("Step", 0.4, False),
    ("Sword", 0.8, False),
    ("Fire Sword", 0.8, False),
    ("Poison Sword", 0.8, False),
    ("Bow", 0.8, False),
    ("Hurt", 0.9, False),
    ("Heartbeat", 0.5, False),
    ("Equip", 0.8, False),
    ("Equip Weapon", 0.8, False),
    ("Equip Bow", 0.8, False),
    # Loot and fixtures.
    ("Coin Pick", 0.6, False),
    ("Coin Drop", 0.5, False),
    ("Chest", 0.8, False),
    ("Door Open", 0.8, False),
    ("Door Close", 0.8, False),
    # Missiles.
    ("Impact", 0.7, False),
    ("Spit", 0.7, False),
    # Enemy and boss voices.
    ("Slime Hurt", 0.8, False),
    ("Slime Die", 0.8, False),
    ("Bat Hurt", 0.7, False),
    ("Bat Die", 0.7, False),
    ("Skeleton Hurt", 0.8, False),
    ("Skeleton Die", 0.8, False),
    ("Boss Hurt", 0.9, False),
    ("Boss Die", 1.0, False),
    ("Lich Charge", 0.8, False),
    ("Mimic Hurt", 0.8, False),
    ("Mimic Die", 0.8, False),
    ("Spider Hurt", 0.7, False),
    ("Spider Die", 0.7, False),
    ("Brute Hurt", 0.9, False),
    ("Brute Die", 0.9, False),
]


def file_stem(name):
    return name.lower().replace(" ", "_")


def records():
    """The JSON records; music clips are .ogg, effects .wav, both named by their stem."""
    out = []
    for name, volume, loop in CUES:
        out.append({"name": name, "clip": "audio:" + file_stem(name), "volume": volume, "pitch": 1,
                    "loop": loop})
    return out
