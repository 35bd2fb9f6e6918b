"""The trophies, earned and locked, and their room. data/script/rooms/trophyroom.lua places them on the shelves."""
from kit import food, furniture
from kit import palette as p
from kit.svg import at, circle, ellipse, heart, line, outlined, path, rect, star, text
from kit.symbols import centred, coin, diamond, gold_star, mouse_face, padlock, panel, tick

SECTION = "trophy_scene"
ICON = (260, 290)
PICTURE = (720, 800)
CORNER = (200, 200)
SHINE = (400, 400)
SHELVES = (460, 790, 1120)


def house(roof):
    return [rect(-28, -6, 56, 42, p.SAND), path("M-42 -2L0 -40L42 -2Z", roof), rect(-9, 10, 18, 26, p.WALNUT, 4)]


def signpost():
    return [rect(-5, -40, 10, 80, p.WALNUT, 4), path("M-32 -30H24L42 -12L24 6H-32Z", p.TEAL), line("M-18 -12H18", p.WHITE, 6)]


def bag(colour):
    return [line("M-14 -14V-24A14 14 0 0 1 14 -24V-14", p.WALNUT, 6), path("M-28 -16H28L34 38H-34Z", colour), heart(0, 12, 13, p.WHITE)]


def footprints():
    return [at(x, y, ellipse(0, -10, 13, 20, p.BLUE), ellipse(0, 22, 10, 9, p.BLUE), rotate=x / 2) for x, y in ((-19, 8), (19, -8))]


def calendar():
    return [rect(-34, -32, 68, 68, p.WHITE, 9, **outlined(p.STONE, 3)), rect(-35, -34, 70, 20, p.BERRY, 7), at(0, 11, tick(p.LEAF), scale=0.8)]


def crown():
    return [path("M-32 28L-40 -20L-17 0L0 -32L17 0L40 -20L32 28Z", p.GOLD, **outlined(p.ORANGE, 4)), circle(0, 12, 7, p.BERRY)]


def flag():
    return [line("M-24 -36V38", p.WALNUT, 7), path("M-22 -36L40 -14L-22 8Z", p.BERRY)]


def cup(metal, ribbon):
    """The three shapes of a trophy stand on the origin, and carry their emblem 175 above it."""
    handles = [at(0, 0, line("M-80 -232Q-130 -240 -116 -190Q-106 -156 -66 -146", p.darker(metal, 0.15), 15), flip=flip) for flip in (False, True)]
    return [handles, path("M-12 -110H12Q12 -62 44 -48H-44Q-12 -62 -12 -110Z", p.darker(metal, 0.15)),
            path("M-90 -258H90Q96 -96 0 -92Q-96 -96 -90 -258Z", metal), rect(-98, -270, 196, 22, p.lighter(metal), 11)]


def rosette(metal, ribbon):
    tails = [at(0, 0, path("M-44 -130L-76 -56L-44 -66L-26 -48L0 -120Z", ribbon), flip=flip) for flip in (False, True)]
    return [rect(-9, -120, 18, 80, p.darker(metal, 0.15)), tails, star(0, -175, 102, ribbon, points=16, inner=0.86), circle(0, -175, 78, metal)]


def shield(metal, ribbon):
    outline = "M0 -272Q44 -246 94 -250Q104 -104 0 -62Q-104 -104 -94 -250Q-44 -246 0 -272Z"
    return [rect(-22, -80, 44, 40, p.darker(metal, 0.15)), path(outline, ribbon, **outlined(metal, 14))]


SILVER = p.mix(p.SKY, p.STONE, 0.5)
TROPHIES = [
    (rosette, SILVER, p.CORAL, food.coffee()), (shield, SILVER, p.TEAL, signpost()), (cup, p.GOLD, p.CORAL, food.cake()),
    (cup, p.GOLD, p.PLUM, house(p.PLUM)), (rosette, SILVER, p.LEAF, bag(p.LEAF)), (shield, SILVER, p.BLUE, footprints()),
    (rosette, p.GOLD, p.TEAL, coin()), (cup, SILVER, p.BERRY, heart(0, 0, 36, p.BERRY)), (shield, p.GOLD, p.BERRY, flag()),
    (cup, p.GOLD, p.TEAL, bag(p.CORAL)), (rosette, p.GOLD, p.PLUM, food.icecream()), (shield, SILVER, p.ORANGE, mouse_face()),
    (rosette, SILVER, p.BLUE, calendar()), (cup, p.GOLD, p.BLUE, gold_star()), (shield, p.GOLD, p.PLUM, crown()),
    (cup, SILVER, p.LEAF, diamond()),
]


def trophy(shape, metal, ribbon, emblem):
    return [shape(metal, ribbon), circle(0, -178, 60, p.CREAM), at(0, -178, emblem, scale=1.05),
            rect(-72, -50, 144, 50, p.COFFEE, 10), rect(-42, -35, 84, 20, metal, 5)]


def locked(shape):
    dull = p.mix(p.MINT, p.SLATE, 0.55)
    return [shape(dull, p.darker(dull, 0.15)), rect(-72, -50, 144, 50, p.darker(dull, 0.3), 10),
            circle(0, -178, 58, p.lighter(dull, 0.55)), at(0, -182, padlock())]


def corner(colour):
    leaves = [at(x, y, ellipse(0, 0, 20, 9, p.LEAF), rotate=tilt) for x, y, tilt in ((96, 38, 35), (140, 36, 35), (38, 96, 55), (36, 140, 55))]
    return [line("M20 184V50Q20 20 50 20H184", colour, 9), leaves, star(46, 46, 36, colour, points=8, inner=0.7), circle(46, 46, 13, p.GOLD)]


def rays(inner, outer, colour, opacity):
    ray = path(f"M-{inner / 12} -{inner}L-{outer / 9} -{outer}H{outer / 9}L{inner / 12} -{inner}Z", colour, opacity=opacity)
    return [at(0, 0, ray, rotate=30 * step) for step in range(12)]


def background():
    shelves = [[rect(250, y + 24, 1928, 22, p.INK, opacity=0.15), rect(236, y, 1956, 26, p.WOOD, 8)] for y in SHELVES]
    return [furniture.hall(p.SAND, p.WALNUT, 1210), rect(220, 124, 1988, 1110, p.WALNUT, 30),
            rect(250, 154, 1928, 992, p.darker(p.TEAL, 0.35), 12), shelves,
            [rect(x, 1166, 440, 46, p.darker(p.WALNUT, 0.15), 10) for x in range(274, 2100, 480)]]


def make(output):
    output.image("background", SECTION, furniture.ROOM_SIZE, background())
    output.image("shine", SECTION, SHINE, centred(SHINE, rays(120, 165, p.lighter(p.GOLD, 0.5), 0.55)))
    output.image("info", SECTION, (150, 150), centred((150, 150), circle(0, 0, 70, p.TEAL), text(0, 36, "i", 104, p.WHITE)))
    output.image("hint_trophy_popup", "ui", (246, 240), at(0, 10, panel((246, 200), p.CREAM, p.GOLD, radius=70, width=12)))

    for number, (shape, metal, ribbon, emblem) in enumerate(TROPHIES, 1):
        earned = trophy(shape, metal, ribbon, emblem)
        output.image(f"trophy_icon_{number}", "trophies_ui", ICON, at(ICON[0] / 2, ICON[1] - 4, earned))
        output.image(f"trophy_icon_lock_{number}", SECTION, ICON, at(ICON[0] / 2, ICON[1] - 4, locked(shape)))
        output.image(f"trophy_{number}", SECTION, PICTURE,
                     centred(PICTURE, rays(60, 350, p.GOLD, 0.25), at(0, 340, earned, scale=2.4)))
        output.image(f"corner_{number}", SECTION, CORNER, corner(ribbon))
