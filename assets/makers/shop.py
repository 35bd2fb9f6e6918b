"""The shop: its room for each episode, and the upgrades. data/script/rooms/shop.lua places them on the shelves."""
from kit import food, furniture
from kit import palette as p
from kit.svg import at, circle, ellipse, heart, line, outlined, path, rect, shadow, star, text
from kit.symbols import coin, panel

SECTION = "shop"
ITEM = (300, 250)
TAG = (380, 160)
# The tags hang below their shelf. The shop's hints stand between the two rows: the welcome in the middle of the
# screen, the pointer to an item of the lower row above it.
SHELVES = (440, 1160)
CABINET = (150, 1360)
FLOOR = 1210


# Each upgrade stands on its origin.
def tray(colour):
    dishes = [at(x, -92, draw(), scale=0.85) for x, draw in ((-88, food.coffee), (0, food.cake), (88, food.tea))]
    return [rect(-70, -30, 140, 30, p.darker(colour), 10), ellipse(0, -44, 142, 30, p.darker(colour)),
            ellipse(0, -52, 142, 28, colour), ellipse(0, -54, 120, 19, p.lighter(colour)), dishes]


def cushions():
    def cushion(colour):
        return [path("M-112 -38Q0 -58 112 -38Q96 0 112 38Q0 52 -112 38Q-96 0 -112 -38Z", colour, **outlined(colour, 10)),
                [circle(x, 0, 7, p.CREAM) for x in (-50, 0, 50)]]
    return [at(0, -46, cushion(p.TEAL)), at(6, -116, cushion(p.CORAL), scale=0.9, rotate=-4),
            at(-4, -178, cushion(p.GOLD), scale=0.72, rotate=5)]


def tip_jar():
    coins = [at(x, y, coin(), scale=0.7) for x, y in ((-42, -34), (42, -34), (0, -36), (-24, -70), (26, -72))]
    return [rect(-82, -166, 164, 164, p.lighter(p.SKY, 0.5), 36, **outlined(p.BLUE, 6)), coins,
            heart(0, -122, 24, p.BERRY), at(0, -204, coin(0.8), scale=0.85), rect(-66, -186, 132, 26, p.WALNUT, 10)]


def brewer():
    return [rect(-105, -220, 210, 220, p.BERRY, 26), rect(-80, -136, 160, 114, p.CREAM, 14),
            rect(-24, -140, 48, 26, p.SLATE, 8), at(0, -62, food.coffee(), scale=0.85),
            circle(-54, -178, 21, p.WHITE), line("M-54 -178l10 -11", p.INK, 5), circle(62, -178, 13, p.LEAF),
            path("M14 -208L-14 -174H2L-6 -148L24 -186H8Z", p.GOLD)]


def sponge():
    bubbles = [circle(x, y, radius, p.WHITE, **outlined(p.SKY, 5))
               for x, y, radius in ((-60, -150, 34), (-12, -140, 26), (62, -168, 22), (18, -208, 16), (96, -214, 11))]
    holes = [circle(x, y, 9, p.ORANGE) for x, y in ((-76, -86), (-34, -60), (8, -92), (52, -62), (80, -94))]
    return [rect(-115, -126, 230, 126, p.GOLD, 28), rect(-115, -40, 230, 40, p.LEAF, 16), holes, bubbles]


def pair(shoe):
    return [at(34, -34, shoe(0.15), scale=0.92), at(-14, 0, shoe(0))]


def running_shoe(shade):
    return [path("M-100 -22V-128Q-70 -104 -32 -128Q-6 -78 64 -70Q112 -62 112 -22Z", p.darker(p.CORAL, shade)),
            rect(-106, -28, 224, 26, p.WHITE, 13, **outlined(p.STONE, 3)),
            line("M-26 -92l18 -12M-6 -76l16 -14M18 -66l12 -15", p.WHITE, 7), star(-62, -66, 24, p.GOLD)]


def slipper(shade):
    return [rect(-108, -30, 224, 30, p.darker(p.ROSE, shade), 15),
            path("M-24 -26Q-24 -108 36 -100Q114 -90 114 -26Z", p.darker(p.PLUM, shade)),
            line("M-22 -30Q-26 -92 10 -102", p.CREAM, 18), circle(66, -98, 26, p.darker(p.ROSE, shade))]


def radio():
    return [line("M50 -150L108 -230", p.SLATE, 7), rect(-125, -156, 250, 156, p.WALNUT, 34),
            circle(-52, -78, 54, p.SAND), line("M-84 -102h64M-94 -78h84M-84 -54h64", p.WALNUT, 7),
            rect(20, -128, 84, 44, p.CREAM, 10), line("M70 -122v32", p.BERRY, 5),
            [circle(x, -46, 15, p.GOLD) for x in (38, 86)],
            line("M-60 -184V-228L-24 -236V-194", p.PLUM, 7), circle(-69, -182, 12, p.PLUM), circle(-33, -192, 12, p.PLUM)]


def flowers():
    blooms = [[line(f"M0 -90L{x} {y}", p.LEAF, 8), [at(x, y, circle(0, -23, 17, colour), rotate=72 * petal) for petal in range(5)],
               circle(x, y, 14, p.GOLD)] for x, y, colour in ((-72, -166, p.CORAL), (72, -166, p.PLUM), (0, -202, p.BERRY))]
    return [blooms, path("M-34 -116H34Q22 -92 50 -62Q66 -24 34 0H-34Q-66 -24 -50 -62Q-22 -92 -34 -116Z", p.BLUE),
            heart(0, -44, 18, p.CREAM)]


def kettle():
    return [line("M-56 -130Q0 -262 56 -130", p.COFFEE, 15), line("M-70 -50Q-116 -70 -122 -128", p.ORANGE, 26),
            path("M-96 0Q-104 -150 0 -150Q104 -150 96 0Z", p.ORANGE), circle(0, -156, 14, p.COFFEE),
            rect(-100, -22, 200, 22, p.darker(p.ORANGE), 9), path("M12 -122L-22 -74H-2L-12 -36L26 -88H4Z", p.CREAM),
            at(-120, -122, food.steam(-6, 10), scale=1.5)]


def duster():
    feathers = [at(0, -110, ellipse(0, -66, 22, 66, colour), rotate=tilt)
                for tilt, colour in ((-52, p.ROSE), (52, p.ROSE), (-26, p.CORAL), (26, p.CORAL), (0, p.BERRY))]
    return [feathers, rect(-10, -120, 20, 110, p.WALNUT, 8), rect(-20, -126, 40, 26, p.GOLD, 8),
            path("M-52 -62H52L42 0H-42Z", p.TEAL)]


UPGRADES = {
    "cafeTray": tray(p.WOOD), "cafeCushions": cushions(), "cafeTipJar": tip_jar(), "cafeMachine": brewer(),
    "cafeSponge": sponge(), "cafeShoes": pair(running_shoe),
    "houseTray": tray(p.STONE), "houseRadio": radio(), "houseFlowers": flowers(), "houseKettle": kettle(),
    "houseDuster": duster(), "houseSlippers": pair(slipper),
}


def awning(left, width, colour):
    stripe = width / 12
    return [path(f"M{left + stripe * index} 116h{stripe}v54a{stripe / 2} 40 0 0 1 {-stripe} 0Z", p.WHITE if index % 2 else colour)
            for index in range(12)]


def background(wall, accent):
    top, bottom = CABINET
    cabinet = [rect(250, top, 1380, bottom - top, p.WALNUT, 16), rect(276, top + 26, 1328, bottom - top - 52, p.SAND),
               [[rect(276, y + 26, 1328, 26, p.INK, opacity=0.08), rect(262, y - 4, 1356, 32, p.WOOD, 8)] for y in SHELVES]]
    # Low enough for the counters, which the scene stacks at the top right.
    sign = [line("M1850 280V380M2050 280V380", p.WALNUT, 7), rect(1820, 266, 260, 18, p.WALNUT, 9),
            at(1750, 360, panel((400, 170), p.CREAM, accent, width=12)), text(1950, 478, "SHOP", 96, accent)]
    return [furniture.hall(wall, accent, FLOOR), cabinet, awning(226, 1428, accent), rect(216, 104, 1448, 24, p.darker(accent), 12),
            sign, furniture.window(1800, 590, accent)]


def make(output):
    for room, colours in enumerate(((p.MINT, p.CORAL), (p.lighter(p.ROSE), p.PLUM)), 1):
        output.image(f"background{room}", SECTION, furniture.ROOM_SIZE, background(*colours))
    output.image("counter", SECTION, furniture.COUNTER_SIZE, furniture.counter(p.TEAL))
    output.image("tag", SECTION, TAG, [panel(TAG, p.CREAM, p.WALNUT, radius=28, width=6), [circle(x, 26, 7, p.WALNUT) for x in (28, 352)]])
    for group, drawing in UPGRADES.items():
        output.image(group, SECTION, ITEM, at(ITEM[0] / 2, ITEM[1] - 6, shadow(0, -4, 110, 6), drawing))
