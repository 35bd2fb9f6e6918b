"""Tamsa's sitting room, its furniture and the panels that sell it. data/script/Decorations.lua lists the same pieces.

A piece is drawn around its centre. Its pictures are named OBJECT_PRODUCT_COLOUR, each a number.
"""
import random

from kit import figure, food
from kit import palette as p
from kit.furniture import PLANT_SIZE, ROOM_SIZE, plant, shelf, window
from kit.svg import at, blurred, circle, ellipse, heart, line, outlined, path, rect, shadow, star, text
from kit.symbols import button_frames, centred, diamond, padlock, panel, tick

ROOM = "metagame"
PANELS = "metagame_ui"
COLOURS = (p.CORAL, p.TEAL, p.GOLD, p.PLUM)
WALL_FOOT = 790
CLOSE_UP = 1.6
ICON = (180, 180)
SWATCH = (96, 96)
SLOT = (290, 270)
ROUND_BUTTON = (140, 146)


def background():
    width, height = ROOM_SIZE
    dice = random.Random(5)
    planks = [rect(x - 260 * (row % 2), WALL_FOOT + 94 * row, 520, 94, p.mix(p.SAND, p.WOOD, dice.uniform(0.35, 0.6)),
                   **outlined(p.mix(p.WOOD, p.WALNUT, 0.3), 3))
              for row in range(8) for x in range(0, width + 520, 520)]
    sprigs = [star(x + 70 * (row % 2), 40 + 96 * row, 13, p.lighter(p.ROSE, 0.15), points=4, inner=0.45)
              for row in range(6) for x in range(0, width, 140)]
    panelling = [rect(0, 600, width, WALL_FOOT - 600, p.MINT), rect(0, 588, width, 22, p.WHITE),
                 [rect(x, 640, 170, 96, p.darker(p.MINT, 0.07), 10) for x in range(18, width, 202)],
                 rect(0, WALL_FOOT - 26, width, 26, p.WHITE), rect(0, WALL_FOOT, width, 26, p.INK, opacity=0.08)]
    sunlight = path(f"M330 {WALL_FOOT + 40}H720L860 1090H380Z", p.WHITE, opacity=0.16)
    return [rect(0, 0, width, height, p.mix(p.CREAM, p.ROSE, 0.28)), sprigs, planks, panelling, sunlight,
            at(330, 250, window(0, 0, p.BLUE, 260, 200), scale=1.4),
            at(1900, 400, shelf(0, 0, [p.TEAL, p.GOLD, p.CORAL]), scale=1.3)]


def legs(spread, top, length):
    return line(f"M{-spread} {top}l-12 {length}M{spread} {top}l12 {length}", p.WALNUT, 22)


def cushion(x, y, tilt):
    return at(x, y, rect(-56, -52, 112, 104, p.CREAM, 24), heart(0, 0, 24, p.ROSE), rotate=tilt)


def cosy_sofa(colour):
    seats = [[rect(x, -150, 250, 190, p.lighter(colour, 0.12), 50), rect(x, 20, 250, 76, p.lighter(colour, 0.25), 30)]
             for x in (-254, 4)]
    arms = [rect(x, -44, 104, 186, colour, 46) for x in (-346, 242)]
    return [legs(280, 130, 36), rect(-290, -168, 580, 270, p.darker(colour, 0.15), 64),
            rect(-300, 70, 600, 72, p.darker(colour, 0.15), 20), seats, arms, cushion(-176, -22, -12)]


def shell_sofa(colour):
    ribs = [at(46 * index, 70, ellipse(0, -122, 70, 124, p.lighter(colour, 0.08 * (3 - abs(index))),
                                       **outlined(p.darker(colour, 0.18), 5)), rotate=15 * index)
            for index in (-3, 3, -2, 2, -1, 1, 0)]
    return [line("M-250 130l-14 38M250 130l14 38M0 130v38", p.ORANGE, 16), ribs,
            rect(-330, 56, 660, 84, p.darker(colour, 0.12), 42), rect(-330, 30, 660, 78, p.lighter(colour, 0.25), 39),
            circle(190, -6, 52, p.CREAM), circle(190, -6, 9, p.SAND)]


def garden_bench(colour):
    slats = [line(f"M{x} {-140 + abs(x) * 0.12}V50", p.WOOD, 24) for x in range(-240, 241, 60)]
    stripes = [rect(x, 26, 30, 64, p.WHITE, opacity=0.45) for x in range(-255, 260, 80)]
    pillows = [at(x, -26, rect(-66, -60, 132, 120, colour, 26), star(0, 2, 28, p.CREAM), rotate=x / 18)
               for x in (-190, 190)]
    return [slats, line("M-300 -100Q0 -210 300 -100", p.WALNUT, 28), legs(290, 100, 66),
            line("M-300 -100V90M300 -100V90", p.WALNUT, 26), pillows, rect(-330, 82, 660, 34, p.WALNUT, 14),
            rect(-300, 26, 600, 64, colour, 26), stripes]


def dust_sheet():
    cloth = p.lighter(p.STONE, 0.62)
    return [legs(270, 130, 36),
            path("M-330 140L-322 0Q-316 -44 -268 -46L-250 -120Q-240 -152 -190 -150Q0 -126 190 -150Q240 -152 250 -120"
                 "L268 -46Q316 -44 322 0L330 140Q250 118 170 142T0 140T-170 140T-330 140Z",
                 cloth, **outlined(p.STONE, 5)),
            line("M-262 -40Q-250 40 -262 110M262 -40Q250 40 262 110M-200 34Q0 58 200 34M-80 70l-8 52M96 70l10 50",
                 p.lighter(p.STONE, 0.2), 6)]


def frame(x, width, height, colour, *subject):
    return at(x, 0, rect(-width / 2, -height / 2, width, height, p.CREAM), subject,
              rect(-width / 2, -height / 2, width, height, "none", 8, **outlined(colour, 20)))


def seascape(colour):
    boat = [path("M-74 40H74L48 72H-48Z", p.WALNUT), path("M6 30V-84L78 30Z", p.WHITE),
            path("M-6 30V-58L-62 30Z", colour)]
    return frame(0, 400, 230, colour, rect(-200, -115, 400, 230, p.SKY), circle(128, -54, 30, p.lighter(p.GOLD)),
                 rect(-200, 52, 400, 63, p.BLUE), at(-30, 0, boat), line("M70 84q16 -14 32 0t32 0t32 0", p.WHITE, 6))


def menu_prints(colour):
    dishes = ((-170, food.coffee()), (0, food.cake()), (170, food.croissant()))
    return [at(0, 26 if x else -26, frame(x, 134, 170, colour, at(0, 0, dish, scale=1.1))) for x, dish in dishes]


def shaded_lamp(colour):
    fringe = [circle(x, -148, 9, p.CREAM) for x in range(-108, 109, 27)]
    return [ellipse(0, 312, 76, 18, p.COFFEE), line("M0 -170V306", p.WALNUT, 16), ellipse(0, 60, 18, 30, p.WALNUT),
            path("M-66 -316H66L116 -160H-116Z", colour, **outlined(colour, 12)),
            path("M-30 -322H0L-6 -154H-56Z", p.WHITE, opacity=0.22), fringe]


def arc_lamp(colour):
    return [rect(20, 296, 130, 32, p.SLATE, 14), line("M85 300V-170Q85 -322 -10 -322Q-75 -322 -75 -270", p.SLATE, 13),
            circle(-75, -186, 30, p.lighter(p.GOLD, 0.6)), path("M-165 -190A90 90 0 0 1 15 -190Z", colour),
            line("M-138 -212Q-128 -248 -96 -258", p.lighter(colour, 0.5), 9)]


def round_rug(colour):
    shades = (colour, p.CREAM, p.lighter(colour), colour, p.CREAM, p.lighter(colour))
    return [ellipse(0, 0, 560 - 74 * ring, 140 - 20 * ring, shade) for ring, shade in enumerate(shades)]


def woven_rug(colour):
    lozenges = [[path(f"M{x - 78} 0L{x} -62L{x + 78} 0L{x} 62Z", p.CREAM), ellipse(x, 0, 26, 20, p.darker(colour))]
                for x in range(-360, 361, 180)]
    tassels = [line(f"M{side * (515 + y * 0.34)} {y}h{side * 22}", p.CREAM, 7) for side in (-1, 1)
               for y in range(-110, 121, 22)]
    return [tassels, path("M-470 -126H470L556 130H-556Z", colour), lozenges,
            line("M-452 -96H452M-512 100H512", p.lighter(colour, 0.55), 10)]


def tea_table(colour):
    return [legs(130, 20, 92), ellipse(0, 22, 200, 46, p.darker(colour)), ellipse(0, 6, 200, 46, colour),
            ellipse(0, 6, 120, 27, p.CREAM), at(-44, -40, food.tea(), scale=1.1), at(62, -30, food.cake(), scale=0.9)]


def trunk(colour):
    flowers = [[line(f"M80 -50L{x} {y}", p.LEAF, 6), star(x, y, 17, p.ROSE, points=6, inner=0.7),
                circle(x, y, 6, p.GOLD)]
               for x, y in ((52, -96), (82, -108), (110, -94))]
    return [rect(-180, 0, 360, 120, p.darker(colour, 0.12), 14), rect(-188, -30, 376, 66, colour, 18),
            [rect(x, -30, 28, 150, p.WALNUT) for x in (-128, 100)], rect(-22, 18, 44, 44, p.CREAM, 10),
            rect(-110, -38, 120, 22, p.BLUE, 5), rect(-98, -58, 100, 20, p.CREAM, 5),
            flowers, rect(60, -66, 40, 52, p.WHITE, 14)]


# By object: the size of its pictures, the scale of its icons, its products, and the ellipse of its shadow.
PIECES = {
    "s1": ((760, 420), 0.22, (cosy_sofa, shell_sofa, garden_bench), (0, 170, 340, 22)),
    "s2": ((520, 280), 0.31, (seascape, menu_prints), None),
    "s3": ((360, 700), 0.23, (shaded_lamp, arc_lamp), (36, 322, 116, 14)),
    "s4": ((1180, 300), 0.12, (round_rug, woven_rug), None),
    "s5": ((440, 290), 0.37, (tea_table, trunk), (0, 118, 190, 16)),
}
# What stands in an object's place until one of its products is bought. The table has nothing there: its place is on
# the rug, which comes sooner, and anything standing on it would look as if it wanted a click.
PLAIN_LOOKS = {"s1": dust_sheet}


def add_piece(output, name, size, icon_scale, products, shade):
    # Seen from above, a rug fills more of its icon.
    stretch = 2.6 if name == "s4" else 1
    for product_number, draw in enumerate(products, 1):
        for colour_number, colour in enumerate(COLOURS, 1):
            picture = f"{name}_{product_number}_{colour_number}"
            output.image(picture, ROOM, size, centred(size, draw(colour)))
            icon = [f'<g transform="scale(1 {stretch})">', draw(colour), "</g>"]
            output.image(f"icon_{picture}", PANELS, ICON,
                         [circle(90, 90, 88, p.lighter(p.SKY, 0.6)), centred(ICON, icon, scale=icon_scale)])
    if shade:
        output.image(f"{name}_shadow", ROOM, size, centred(size, shadow(*shade)))
    if name in PLAIN_LOOKS:
        output.image(f"{name}_basic", ROOM, size, centred(size, PLAIN_LOOKS[name]()))
        output.image(f"{name}_basic_shadow", ROOM, size, centred(size, shadow(*shade)))


def add_tamsa(output):
    """The room is seen from closer by than the café, and she is as much taller."""
    look = figure.PEOPLE["tamsa"]
    size = tuple(round(side * CLOSE_UP) for side in figure.SIZE)
    clips = {
        "tamsa": [figure.frame(look)],
        "tamsa_idle": [figure.frame(look, bob=bob) for bob in (0, 2)],
        "tamsa_talk": [figure.frame(look, mood=mood, far_hand=(68, -128)) for mood in ("talking", "normal")],
    }
    for name, frames in clips.items():
        output.image(f"home_{name}", ROOM, size, *(at(0, 0, drawing, scale=CLOSE_UP) for drawing in frames))
    output.image("home_tamsa_shadow", ROOM, (240, 80), shadow(120, 44, 88, 20))


def add_panels(output):
    def add(name, size, *drawing, scale=1):
        output.image(name, PANELS, size, centred(size, drawing, scale=scale))

    output.image("slot", PANELS, SLOT, *(panel(SLOT, fill, p.SAND, 30, 6)
                                         for fill in (p.WHITE, p.lighter(p.GOLD, 0.8))))
    output.image("slot_locked", PANELS, SLOT, panel(SLOT, p.lighter(p.STONE, 0.6), p.STONE, 30, 6))
    for name, colour in (("edit", p.TEAL), ("day", p.SLATE)):
        output.image(f"plate_{name}", PANELS, (80, 60), rect(0, 0, 80, 60, colour, 28))
    add("brush", (100, 50), line("M-38 0H4", p.WHITE, 10), path("M12 -15H26Q38 -14 46 0Q38 14 26 15H12Z", p.WHITE))
    add("lock", (110, 110), padlock(), scale=1.3)
    add("new", (120, 56), rect(-57, -25, 114, 50, p.BERRY, 25, **outlined(p.WHITE, 5)))
    add("ring", (200, 200), circle(0, 0, 89, "none", **outlined(p.SAND, 7)))
    add("ring_chosen", (200, 200), circle(0, 0, 91, "none", **outlined(p.LEAF, 13)))
    add("price", (130, 62), rect(-62, -28, 124, 56, p.WHITE, 28, **outlined(p.WALNUT, 5)),
        at(-26, -1, diamond(), scale=0.58))
    for number, colour in enumerate(COLOURS, 1):
        add(f"icon_{number}", SWATCH, circle(0, 0, 42, colour, **outlined(p.darker(colour), 5)))
    add("swatch_chosen", SWATCH, tick())

    camera = [rect(-38, -22, 76, 54, p.WHITE, 12), rect(-16, -33, 32, 18, p.WHITE, 6), circle(0, 5, 18, p.TEAL),
              circle(0, 5, 9, p.WHITE)]
    for name, colour, face in (("ok", p.LEAF, at(0, 0, tick(), scale=1.5)), ("camera", p.TEAL, camera)):
        output.image(f"button_{name}", PANELS, ROUND_BUTTON, *button_frames(ROUND_BUTTON, colour, face, radius=66))
    add("logo", (520, 150), [text(0, 38, "Morsella", 112, p.CORAL, **outlined(edge, width))
                             for edge, width in ((p.WHITE, 24), (p.CORAL, 4))])


def make(output):
    output.image("background", ROOM, ROOM_SIZE, background())
    for name, piece in PIECES.items():
        add_piece(output, name, *piece)
    output.image("glow", ROOM, (420, 420), blurred(36, circle(210, 210, 110, p.lighter(p.GOLD, 0.55)), opacity=0.45))
    output.image("s6_1_1", ROOM, (PLANT_SIZE[0] * 3 // 2, PLANT_SIZE[1] * 3 // 2), at(0, 0, plant(p.BLUE), scale=1.5))
    add_tamsa(output)
    add_panels(output)
