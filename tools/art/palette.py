"""The game's palette: 32 colours for a dark, warm dungeon.

Everything the generator draws uses these names. Only the soft particles and the
light cookie step outside it: they are white with a falloff in alpha so the engine
can tint them.
"""

COLOURS = {
    # near-black with a purple cast: outlines and the deepest shadows
    "ink": (20, 12, 28),
    # cold stone, darkest to brightest
    "stone0": (35, 37, 58),
    "stone1": (52, 58, 82),
    "stone2": (75, 84, 110),
    "stone3": (104, 115, 142),
    "stone4": (142, 152, 176),
    "stone5": (194, 200, 214),
    # wood, leather, earth
    "wood0": (46, 30, 28),
    "wood1": (78, 50, 38),
    "wood2": (118, 73, 46),
    "wood3": (166, 108, 58),
    # fire and torchlight
    "fire0": (142, 42, 30),
    "fire1": (210, 80, 30),
    "fire2": (242, 146, 40),
    "fire3": (253, 208, 90),
    # moss, slime, poison
    "moss0": (28, 51, 36),
    "moss1": (46, 90, 48),
    "moss2": (78, 140, 60),
    "moss3": (148, 200, 96),
    # gold
    "gold0": (140, 92, 28),
    "gold1": (216, 160, 50),
    # blood and hearts
    "red0": (92, 20, 40),
    "red1": (170, 42, 58),
    "red2": (232, 90, 90),
    # iron sheen, armour potions, moonlight
    "blue0": (35, 62, 116),
    "blue1": (62, 114, 192),
    "blue2": (132, 190, 240),
    # magic
    "violet0": (62, 36, 88),
    "violet1": (126, 78, 160),
    # skin
    "skin0": (184, 120, 90),
    "skin1": (234, 180, 140),
    # bone, paper, sparks, the hottest flame
    "white": (255, 248, 224),
}

USES = {
    "ink": "outlines, deepest shadow",
    "stone": "terrain, walls, iron, smoke",
    "wood": "wood, leather, hair, earth",
    "fire": "torches, flames, explosions, warm glow",
    "moss": "moss, grass, slime, poison",
    "gold": "gold, coins, brass",
    "red": "blood, hearts, cloth, health",
    "blue": "moonlight, steel sheen, armour potion, bounce pad",
    "violet": "magic, bats, the lich's robes",
    "skin": "skin",
    "white": "bone, sparks, the hottest flame, highlights",
}

# Ramps run from shadow to light; shading code picks along them.
RAMPS = {
    # where a colour sits in several ramps, the first one listed decides how it
    # steps darker or lighter (white darkens to bone grey, not to flame yellow)
    "stone": ["ink", "stone0", "stone1", "stone2", "stone3", "stone4", "stone5"],
    "wood": ["ink", "wood0", "wood1", "wood2", "wood3", "gold1"],
    "bone": ["ink", "stone2", "stone4", "stone5", "white"],
    "gold": ["ink", "wood1", "gold0", "gold1", "fire3", "white"],
    "skin": ["wood1", "skin0", "skin1", "white"],
    "red": ["ink", "red0", "red1", "red2", "skin1"],
    "moss": ["ink", "moss0", "moss1", "moss2", "moss3"],
    "blue": ["ink", "blue0", "blue1", "blue2", "white"],
    "violet": ["ink", "violet0", "violet1", "red2"],
    "iron": ["ink", "stone1", "stone2", "stone3", "stone4", "stone5", "white"],
    "fire": ["fire0", "fire1", "fire2", "fire3", "white"],
}


def rgba(name, alpha=255):
    r, g, b = COLOURS[name]
    return (r, g, b, alpha)


def hex_code(name):
    return "#%02x%02x%02x" % COLOURS[name]
