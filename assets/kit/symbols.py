"""The signs that recur all over the game, each drawn around its centre with a radius of about 40."""
from kit import palette as p
from kit.svg import at, circle, ellipse, line, outlined, path, rect, star, text


def centred(size, *parts, scale=1):
    return at(size[0] / 2, size[1] / 2, *parts, scale=scale)


def coin(width=1):
    """`width` below 1 shows it turned."""
    return [ellipse(0, 0, 5 + 31 * width, 36, p.ORANGE), ellipse(0, -2, 3 + 28 * width, 31, p.GOLD),
            f'<g transform="scale({width} 1)">', star(0, -1, 18, p.lighter(p.GOLD, 0.65)), "</g>"]


def diamond(colour=p.SKY):
    return [path("M-22 -28H22L38 -8L0 34L-38 -8Z", colour, **outlined(p.darker(colour, 0.3), 4)),
            path("M-14 -8L0 -26L14 -8L0 30Z", p.lighter(colour, 0.6))]


def gold_star(lit=True):
    colour = p.GOLD if lit else p.lighter(p.STONE)
    return [star(0, 2, 36, colour, inner=0.55, **outlined(p.ORANGE if lit else p.STONE, 12)),
            star(0, 2, 36, colour, inner=0.55, **outlined(colour, 4))]


def badge(colour, *parts):
    return [circle(0, 0, 38, colour, **outlined(p.WHITE, 6)), parts]


def tick(colour=p.WHITE):
    return line("M-18 2L-5 15L19 -14", colour, 11)


def cross(colour=p.WHITE):
    return line("M-15 -15L15 15M15 -15L-15 15", colour, 11)


def sign(character, colour=p.WHITE):
    return text(0, 21, character, 60, colour, **outlined(colour, 3))


def padlock():
    return [line("M-15 -4V-16A15 15 0 0 1 15 -16V-4", p.STONE, 9), rect(-26, -6, 52, 42, p.SLATE, 9),
            circle(0, 14, 7, p.CREAM)]


def mouse_face():
    ears = [[circle(x, -22, 19, p.STONE), circle(x, -22, 11, p.ROSE)] for x in (-25, 25)]
    return [ears, ellipse(0, 8, 30, 27, p.STONE), [circle(x, 2, 4, p.INK) for x in (-11, 11)], circle(0, 18, 6, p.BERRY)]


def panel(size, fill=p.CREAM, edge=p.WALNUT, radius=36, width=8):
    """A rounded plate that fills `size`; it stretches well as a nine-slice."""
    return rect(width / 2 + 1, width / 2 + 1, size[0] - width - 2, size[1] - width - 2, fill, radius, **outlined(edge, width))


def button_frames(size, colour, *face, radius=34):
    """The four looks of a button: at rest, under the pointer, pressed and disabled."""
    def look(fill, depth):
        width, height = size[0] - 4, size[1] - 14
        return [rect(2, 12, width, height, p.darker(fill, 0.35), radius), rect(2, 12 - depth, width, height, fill, radius),
                at(size[0] / 2, 12 - depth + height / 2, face)]

    return look(colour, 10), look(p.lighter(colour, 0.18), 10), look(p.darker(colour, 0.1), 4), look(p.STONE, 10)
