"""Food and drink, each drawn around its centre to fill an icon of SIZE."""
from kit import palette as p
from kit.svg import at, circle, ellipse, heart, line, outlined, path, rect

SIZE = (100, 100)
EDGE = outlined(p.STONE, 3)


def steam(*places):
    return [line(f"M{x} -24q-7 -6 0 -11q7 -5 0 -11", p.STONE, 4) for x in places]


def coffee():
    return [ellipse(-2, 34, 42, 9, p.WHITE, **EDGE), circle(30, 6, 12, "none", **outlined(p.CORAL, 7)),
            path("M-34 -12H28Q28 34 -3 34Q-34 34 -34 -12Z", p.CORAL), ellipse(-3, -12, 31, 9, p.lighter(p.CORAL)),
            ellipse(-3, -11, 25, 6, p.COFFEE), heart(-3, 13, 9, p.CREAM), steam(-14, 8)]


def tea():
    return [line("M-26 14Q-42 10 -43 -10", p.LEAF, 10), circle(30, 8, 14, "none", **outlined(p.LEAF, 7)),
            ellipse(0, 12, 33, 29, p.LEAF), ellipse(0, -15, 20, 7, p.darker(p.LEAF)), circle(0, -25, 7, p.GOLD),
            path("M-12 22Q-12 2 13 2Q13 22 -12 22Z", p.CREAM)]


def cake():
    return [ellipse(0, 34, 46, 9, p.WHITE, **EDGE), rect(-36, -6, 72, 40, p.COFFEE, 5), rect(-36, 10, 72, 8, p.CREAM),
            path("M-38 -6L18 -26L38 -6Q38 6 28 2Q19 10 9 2Q0 10 -9 2Q-19 10 -28 2Q-38 6 -38 -6Z", p.ROSE),
            line("M12 -30q2 -10 10 -13", p.LEAF, 3), circle(11, -24, 10, p.BERRY)]


def croissant():
    rolls = [(-34, 18, 11, 15, -55), (34, 18, 11, 15, 55), (-21, 4, 14, 23, -28), (21, 4, 14, 23, 28), (0, -2, 17, 29, 0)]
    return [at(x, y, ellipse(0, 0, width, height, p.ORANGE, **outlined(p.WALNUT, 3)), rotate=tilt)
            for x, y, width, height, tilt in rolls]


def lemonade():
    return [line("M4 10L12 -36L26 -43", p.BERRY, 5), path("M-25 -26H25L19 42H-19Z", p.lighter(p.SKY), **outlined(p.SKY, 3)),
            path("M-21 -10H21L16 38H-16Z", p.lighter(p.GOLD, 0.25)), rect(-11, 0, 13, 13, p.WHITE, 3, opacity=0.7),
            circle(-25, -25, 14, p.lighter(p.GOLD, 0.5), **outlined(p.GOLD, 5))]


def icecream():
    return [path("M-21 2H21L0 47Z", p.WOOD), line("M-12 10L6 26M12 10L-6 26", p.WALNUT, 2.5),
            circle(-13, -6, 18, p.MINT), circle(13, -6, 18, p.COFFEE), circle(0, -27, 19, p.ROSE)]


def melting_icecream(share):
    """The scoops sink into a puddle at the cone's foot; `share` runs from 0 to 1."""
    cone, pattern, *_ = icecream()
    left = 1 - share
    scoops = [ellipse(x, y * left, radius, radius * left + 3, colour)
              for x, y, radius, colour in ((-12, -6, 16, p.MINT), (12, -6, 16, p.COFFEE), (0, -27, 17, p.ROSE))]
    return [ellipse(0, 42, 44 * share, 7 * share, p.ROSE), cone, pattern, scoops]


def waffle():
    holes = [rect(-27 + 19 * column, -27 + 19 * row, 14, 14, p.ORANGE, 3) for column in range(3) for row in range(3)]
    return at(0, 2, rect(-35, -35, 68, 68, p.GOLD, 13, **outlined(p.ORANGE, 3)), holes, rotate=-8)


def berry_heap():
    spots = [(-19, 2, p.BERRY), (19, 2, p.PLUM), (-9, -13, p.PLUM), (10, -14, p.BERRY), (0, 4, p.BERRY)]
    return [[circle(x, y, 13, colour), circle(x - 4, y - 4, 3, p.WHITE, opacity=0.6)] for x, y, colour in spots]


def berries():
    return [at(0, -6, berry_heap()), path("M-42 0H42Q38 38 0 38Q-38 38 -42 0Z", p.BLUE)]


def milk():
    return [ellipse(0, -38, 7, 10, p.ORANGE), rect(-20, -20, 40, 62, p.WHITE, 12, **EDGE), rect(-22, -31, 44, 15, p.BLUE, 5),
            line("M-11 0h12M-11 12h12M-11 24h12", p.BLUE, 4)]


def berry_waffle():
    return [waffle(), ellipse(0, 4, 28, 19, p.WHITE), at(0, -2, berry_heap(), scale=0.75)]


PRODUCTS = {"#coffee": coffee, "#tea": tea, "#cake": cake, "#croissant": croissant, "#lemonade": lemonade,
            "#icecream": icecream, "#milk": milk, "#waffle#berries": berry_waffle}
PARTS = {"#waffle": waffle, "#berries": berries}
