"""Houses, trees and ornaments for the map. Each stands on its origin."""
from kit import food, palette as p
from kit.svg import at, circle, ellipse, line, outlined, path, rect, shadow, star, text


def window(x, y, width=44, height=56):
    return [rect(x - width / 2, y - height / 2, width, height, p.SKY, 8, **outlined(p.WHITE, 6)),
            line(f"M{x} {y - height / 2}v{height}", p.WHITE, 4)]


def door(x, colour, width=52, height=84):
    return [path(f"M{x - width / 2} 0v{width / 2 - height}a{width / 2} {width / 2} 0 0 1 {width} 0V0Z", colour),
            circle(x + width / 4, -height / 2.4, 4, p.GOLD)]


def awning(x, y, width, colour, stripes):
    step = width / stripes
    return [path(f"M{x + index * step} {y}h{step}v34a{step / 2} {step / 2.6} 0 0 1 {-step} 0Z", p.WHITE if index % 2 else colour)
            for index in range(stripes)]


def shell(width, height, wall, roof, pitch=80):
    """Walls, a roof and a chimney."""
    half = width / 2
    return [shadow(0, 0, half + 24, 16), rect(half * 0.4, -height - pitch - 34, 30, 70, p.darker(wall), 4),
            rect(-half, -height, width, height, wall, 6), rect(-half, -height, width, 20, p.darker(wall, 0.15)),
            path(f"M{-half - 14} {-height}L{-half + 40} {-height - pitch}H{half - 40}L{half + 14} {-height}Z", roof,
                 **outlined(roof, 12))]


def house(wall, roof, height=190):
    upper = [window(x, 62 - height, 38, 46) for x in (-40, 40)] if height > 170 else None
    return [shell(170, height, wall, roof, 62), upper, window(-38, -54, 42, 48), door(40, p.darker(roof), 46, 76)]


def signboard(y, width, words, colour):
    return [rect(-width / 2, y - 30, width, 60, colour, 20, **outlined(p.WHITE, 5)), text(0, y + 14, words, 40, p.WHITE)]


def cafe():
    return [shell(400, 250, p.CREAM, p.CORAL, 90), door(0, p.TEAL, 72, 108),
            [window(x, -72, 104, 76) for x in (-118, 118)], awning(-209, -162, 418, p.CORAL, 11),
            signboard(-204, 280, "Tamsa's Café", p.TEAL), circle(0, -300, 48, p.CREAM, **outlined(p.WHITE, 6)),
            at(0, -300, food.coffee(), scale=0.8)]


def guest_house():
    upper = [window(x, -262, 54, 62) for x in (-165, -55, 55, 165)]
    balcony = [line(f"M{x} -214v26", p.BLUE, 6) for x in range(-210, 211, 28)]
    return [shell(470, 330, p.WHITE, p.BLUE, 80), upper, balcony, line("M-216 -214H216M-216 -188H216", p.BLUE, 8),
            [window(x, -62, 84, 70) for x in (-145, 145)], door(0, p.CORAL, 76, 100),
            signboard(-142, 310, "Gull's Rest", p.BLUE), circle(0, -372, 24, p.SKY, **outlined(p.WHITE, 7))]


def lighthouse():
    bands = [path(f"M{-50 + 5 * band} {-70 * band}H{50 - 5 * band}l-5 -70H{-45 + 5 * band}Z", p.WHITE if band % 2 else p.BERRY)
             for band in range(4)]
    return [ellipse(0, 10, 130, 36, p.lighter(p.SKY, 0.5)), path("M-110 12Q-80 -40 0 -34Q90 -44 112 12Q0 40 -110 12Z", p.STONE),
            at(0, -16, bands, rect(-24, -330, 48, 50, p.GOLD, 6), rect(-42, -288, 84, 14, p.SLATE, 6),
               path("M-34 -328L0 -364L34 -328Z", p.BERRY, **outlined(p.BERRY, 8)), door(0, p.SLATE, 30, 46))]


def tree(colour=p.LEAF):
    crown = [circle(x, y, radius, p.darker(colour, 0.14)) for x, y, radius in ((-34, -84, 42), (34, -84, 42), (0, -122, 50))]
    return [shadow(0, 0, 52, 12), rect(-10, -70, 20, 72, p.WALNUT, 7), crown, circle(-10, -116, 38, colour),
            circle(-36, -88, 26, colour)]


def pine():
    colour = p.darker(p.TEAL, 0.1)
    return [shadow(0, 0, 44, 10), rect(-8, -40, 16, 42, p.WALNUT, 6),
            [path(f"M{-width} {y}L0 {y - 74}L{width} {y}Z", fill, **outlined(fill, 10))
             for width, y, fill in ((50, -36, colour), (40, -78, p.TEAL), (28, -114, p.lighter(p.TEAL, 0.15)))]]


def flower(colour):
    return [star(0, 0, 8, colour, inner=0.6, **outlined(colour, 6)), circle(0, 0, 4, p.GOLD)]


def lamp():
    return [shadow(0, 0, 20, 6), line("M0 0V-110", p.SLATE, 8), circle(0, -124, 17, p.lighter(p.GOLD), **outlined(p.SLATE, 5))]


def parasol(colour):
    return [shadow(0, 0, 66, 12), line("M0 0V-140", p.WALNUT, 7), path("M-80 -104Q0 -206 80 -104Z", colour, **outlined(colour, 6)),
            path("M-28 -102Q-22 -142 0 -156Q22 -142 28 -102Z", p.WHITE)]


def terrace():
    stools = [[line(f"M{x} 0v-26", p.WALNUT, 6), ellipse(x, -28, 18, 7, p.TEAL)] for x in (-62, 62)]
    return [parasol(p.CORAL), stools, ellipse(0, -48, 42, 12, p.WHITE)]


def flag(colour, wave):
    return [shadow(0, 0, 26, 7), line("M0 0V-160", p.WALNUT, 8), circle(0, -166, 9, p.GOLD),
            path(f"M4 -154Q40 {-148 + wave} 82 {-124 - wave}Q40 {-108 + wave} 4 -96Z", colour)]


def fountain(splash):
    jets = [line(f"M0 -96Q{x * 0.6} {-170 - splash} {x} -40", p.lighter(p.SKY), 7) for x in (-62, 62)]
    return [ellipse(0, -18, 92, 28, p.darker(p.STONE, 0.1)), ellipse(0, -32, 92, 28, p.lighter(p.STONE)),
            ellipse(0, -33, 76, 19, p.BLUE), rect(-10, -92, 20, 60, p.lighter(p.STONE), 6),
            ellipse(0, -92, 36, 10, p.lighter(p.STONE)), jets, circle(0, -130 - splash, 9, p.WHITE)]


def flower_cart():
    colours = (p.BERRY, p.WHITE, p.PLUM, p.CORAL, p.ROSE)
    blooms = [at(26 * index - 52, -98 - 14 * (index % 2), flower(colour), scale=1.4) for index, colour in enumerate(colours)]
    return [shadow(0, 0, 74, 10), ellipse(0, -88, 68, 28, p.darker(p.LEAF)), blooms, rect(-72, -82, 144, 52, p.WOOD, 10),
            [circle(x, -22, 20, p.CREAM, **outlined(p.WALNUT, 7)) for x in (-40, 40)]]


def balloons():
    bunch = ((-40, -128, p.BERRY), (40, -132, p.BLUE), (0, -160, p.GOLD))
    return [shadow(0, 0, 24, 7), [line(f"M0 -8L{x} {y}", p.WHITE, 3) for x, y, _ in bunch], rect(-14, -18, 28, 18, p.WALNUT, 5),
            [[ellipse(x, y, 29, 34, colour), circle(x - 10, y - 12, 7, p.lighter(colour, 0.6))] for x, y, colour in bunch]]


def beach_hut():
    stripes = [rect(x, -104, 20, 104, p.TEAL) for x in (-50, -10, 30)]
    return [shadow(0, 0, 72, 11), rect(-60, -104, 120, 104, p.WHITE), stripes, door(0, p.GOLD, 46, 76),
            path("M-72 -102L0 -158L72 -102Z", p.CORAL, **outlined(p.CORAL, 10))]


def sandcastle():
    towers = [[rect(x - 20, -height, 40, height, p.WOOD, 4), path(f"M{x - 24} {-height}l24 -30l24 30Z", p.darker(p.WOOD, 0.15))]
              for x, height in ((-48, 64), (48, 64), (0, 100))]
    return [shadow(0, 0, 80, 11), rect(-50, -44, 100, 44, p.darker(p.WOOD, 0.08)), towers, door(0, p.WALNUT, 22, 34),
            line("M0 -128v-30", p.WALNUT, 4), path("M2 -160l30 10l-30 10Z", p.BERRY)]


def sailboat(tilt):
    return [ellipse(0, -8, 90, 12, p.lighter(p.SKY, 0.5)),
            at(0, -8, line("M0 -30V-176", p.WALNUT, 6), path("M8 -170L72 -46H8Z", p.WHITE), path("M-8 -140L-56 -46H-8Z", p.GOLD),
               path("M-76 -34H76L52 0H-52Z", p.CORAL, **outlined(p.CORAL, 6)), rotate=tilt)]
