"""What the rooms are furnished with. Pieces that stand on the floor are drawn with their base at the picture's foot."""
import random

from kit import food
from kit import palette as p
from kit.svg import at, blurred, circle, ellipse, line, outlined, path, rect, shadow

ROOM_SIZE = (2428, 1536)
WALL_FOOT = 500
TABLE_SIZE = (260, 170)
CHAIR_SIZE = (130, 190)
STATION_SIZE = (170, 200)
COUNTER_SIZE = (470, 250)
PLANT_SIZE = (190, 290)


def room(wall, stripe, panelling, floor):
    width, height = ROOM_SIZE
    dice = random.Random(3)
    planks = [rect(x - 210 * (row % 2), WALL_FOOT + 80 * row, 420, 80, p.mix(floor, p.WOOD, dice.uniform(0, 0.22)),
                   **outlined(p.mix(floor, p.WALNUT, 0.22), 3))
              for row in range(13) for x in range(0, width + 420, 420)]
    return [rect(0, 0, width, height, wall), [rect(x, 0, 44, WALL_FOOT, stripe) for x in range(20, width, 110)], planks,
            rect(0, WALL_FOOT, width, 22, p.INK, opacity=0.08), rect(0, 372, width, WALL_FOOT - 372, panelling),
            [rect(x, 400, 120, 62, p.darker(panelling, 0.1), 8) for x in range(14, width, 150)],
            rect(0, 362, width, 18, p.CREAM), rect(0, WALL_FOOT - 16, width, 16, p.darker(panelling))]


def hall(wall, panelling, floor_y):
    """The same room seen from nearer its back wall, which reaches down to `floor_y`."""
    stripe = p.lighter(wall, 0.3)
    return [rect(0, 0, *ROOM_SIZE, wall), [rect(x, 0, 44, floor_y, stripe) for x in range(20, ROOM_SIZE[0], 110)],
            at(0, floor_y - WALL_FOOT, room(wall, stripe, panelling, p.SAND))]


def view(width, height):
    return [rect(0, 0, width, height, p.SKY), circle(width * 0.75, height * 0.28, 22, p.lighter(p.GOLD)),
            path(f"M0 {height}V{height * 0.7}Q{width * 0.3} {height * 0.45} {width * 0.6} {height * 0.75}"
                 f"T{width} {height * 0.7}V{height}Z", p.lighter(p.LEAF, 0.25))]


def window(x, y, curtain, width=300, height=190):
    drape = path(f"M-20 -14H56Q50 {height * 0.5} 8 {height * 0.66}L14 {height + 10}H-20Z", curtain)
    return at(x, y, view(width, height), rect(0, 0, width, height, "none", 4, **outlined(p.WHITE, 14)),
              line(f"M{width / 2} 0V{height}M0 {height / 2}H{width}", p.WHITE, 8), drape, at(width, 0, drape, flip=True),
              line(f"M-30 -16H{width + 30}", p.WALNUT, 10))


def doorway(x, mat):
    return at(x, WALL_FOOT, at(-105, -350, view(210, 300), rect(0, 290, 210, 60, p.SAND)),
              line("M-112 -6V-356H112V-6", p.WALNUT, 22), rect(-130, 14, 260, 70, mat, 16),
              rect(-112, 26, 224, 46, "none", 10, **outlined(p.CREAM, 4)))


def shelf(x, y, colours):
    jars = [[rect(24 + 62 * index, -54 + 10 * (index % 2), 44, 54 - 10 * (index % 2), colour, 9),
             rect(28 + 62 * index, -62 + 10 * (index % 2), 36, 10, p.WALNUT, 3)] for index, colour in enumerate(colours)]
    return at(x, y, jars, rect(0, 0, 30 + 62 * len(colours), 16, p.WALNUT, 6))


def picture(x, y, subject):
    return at(x, y, rect(-64, -64, 128, 128, p.CREAM, 10, **outlined(p.WOOD, 12)), at(0, 0, subject, scale=0.9))


def rug(x, y, width, height, colour):
    return [rect(x, y, width, height, colour, 70, opacity=0.55),
            rect(x + 22, y + 22, width - 44, height - 44, "none", 52, stroke_dasharray="4 22", **outlined(p.CREAM, 8))]


def worktop(x, width, colour):
    """Against the back wall; stations stand on it at y 452."""
    doors = [[rect(left, 496, 150, 80, p.lighter(colour, 0.15), 10), circle(left + 75, 514, 7, p.CREAM)]
             for left in range(x + 22, x + width - 150, 170)]
    return [blurred(8, rect(x, 570, width, 40, p.INK), opacity=0.2), rect(x + 8, 470, width - 16, 126, colour, 8), doors,
            rect(x, 404, width, 78, p.SAND, 12), rect(x, 404, width, 62, p.CREAM, 12)]


def table(cloth):
    return [shadow(130, 152, 88, 12), ellipse(130, 150, 54, 12, p.COFFEE), rect(118, 70, 24, 80, p.WALNUT),
            path("M8 48V72Q130 134 252 72V48Z", p.darker(cloth, 0.15)), ellipse(130, 48, 122, 42, cloth),
            ellipse(130, 48, 98, 31, "none", stroke_dasharray="2 14", **outlined(p.WHITE, 6))]


def chair(cushion):
    """Facing right."""
    return [shadow(66, 176, 52, 8), line("M22 176V20M106 176V124", p.WALNUT, 13), rect(8, 10, 28, 84, cushion, 13),
            rect(14, 120, 104, 16, p.WALNUT, 7), rect(18, 106, 98, 22, cushion, 11)]


PLATE_SIZE = (100, 76)
DRINKS = ("#coffee", "#tea", "#lemonade", "#milk")


def _dish():
    return [ellipse(50, 58, 44, 16, p.WHITE, **outlined(p.STONE, 3)), ellipse(50, 58, 29, 9, p.lighter(p.STONE, 0.7))]


def plates(product=None, draw=None):
    """What a guest has on the table while eating, then what is left. A drink stands by itself, food on a plate; with no
    product the plate waits empty."""
    if draw is None:
        served = [_dish(), line("M86 62L98 44", p.SLATE, 5)]
    elif product in DRINKS:
        served = at(50, 40, draw(), scale=0.5)
    else:
        served = [_dish(), at(50, 38, draw(), scale=0.5)]
    crumbs = [circle(x, y, 4, p.WALNUT) for x, y in ((36, 58), (50, 54), (58, 62))]
    return served, [_dish(), crumbs, line("M56 56L86 38", p.SLATE, 5)]


def counter(colour):
    till = at(235, 106, rect(-46, -58, 92, 62, p.SLATE, 10), rect(-32, -92, 64, 38, p.darker(p.SLATE), 8),
              rect(-24, -85, 48, 20, p.MINT, 4), [circle(x, y, 6, p.CREAM) for x in (-24, 0, 24) for y in (-38, -18)])
    return [shadow(235, 232, 222, 12), rect(16, 120, 438, 116, colour, 10),
            [rect(x, 140, 28, 96, p.CREAM, opacity=0.45) for x in range(42, 430, 60)],
            rect(4, 72, 462, 70, p.WALNUT, 14), rect(4, 72, 462, 54, p.WOOD, 14), till]


def plant(pot):
    leaves = [at(95, 200, ellipse(0, -length / 2, 20, length / 2, colour), rotate=tilt)
              for tilt, length, colour in [(-36, 140, p.darker(p.LEAF)), (36, 140, p.darker(p.LEAF)), (-17, 175, p.LEAF),
                                           (17, 175, p.LEAF), (0, 192, p.lighter(p.LEAF, 0.2))]]
    return [shadow(95, 274, 56, 9), leaves, path("M45 196H145L133 276H57Z", pot), rect(38, 186, 114, 26, p.darker(pot, 0.12), 8)]


def machine(colour, item):
    """A station that pours."""
    return [shadow(85, 188, 70, 7), rect(18, 22, 134, 166, colour, 18), rect(32, 76, 106, 100, p.CREAM, 12),
            rect(73, 72, 24, 16, p.SLATE, 4), [circle(x, 48, 9, light) for x, light in ((52, p.GOLD), (85, p.CREAM), (118, p.CREAM))],
            at(85, 132, item, scale=0.92)]


def stand(colour, item):
    """A station that shows its food on a raised dish."""
    return [shadow(85, 188, 56, 7), ellipse(85, 184, 40, 9, p.darker(colour)), rect(76, 156, 18, 28, p.darker(colour)),
            ellipse(85, 152, 78, 19, p.darker(colour, 0.12)), ellipse(85, 147, 78, 17, colour), at(85, 98, item, scale=1.3)]


def griddle(item):
    return [shadow(85, 188, 72, 7), rect(24, 26, 122, 116, p.SLATE, 22), rect(65, 14, 40, 18, p.CORAL, 8),
            rect(10, 134, 150, 54, p.darker(p.SLATE), 16), circle(85, 164, 9, p.GOLD), at(85, 90, item, scale=1.15)]


STATIONS = {
    "coffee": machine(p.COFFEE, food.coffee()),
    "tea": stand(p.WOOD, food.tea()),
    "cake": stand(p.SKY, food.cake()),
    "croissant": stand(p.MINT, food.croissant()),
    "lemonade": machine(p.ORANGE, food.lemonade()),
    "icecream": machine(p.BLUE, food.icecream()),
    "milk": machine(p.SKY, food.milk()),
    "waffle": griddle(food.waffle()),
    "berries": stand(p.ROSE, food.berries()),
}
