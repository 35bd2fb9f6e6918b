"""What happens beside the work: the café's cat, the spilt cocoa, the berry bush and the moment's camera."""

from kit import palette as p
from kit.svg import at, circle, ellipse, heart, line, outlined, path, rect, shadow, star
from kit.symbols import centred
from kit.synth import glide, hiss, mix, run

CAT = (190, 160)
PUDDLE = (240, 110)
SPONGE = (120, 110)
BERRY = (140, 150)
BUSH = (1080, 680)
CAMERA = (220, 180)
BAR = (200, 30)
STRIPE = p.darker(p.ORANGE, 0.3)


def cat_head(x, y, content=False, tilt=0):
    ears = [[path(f"M{side * 33} -8L{side * 30} -46L{side * 6} -26Z", p.ORANGE),
             path(f"M{side * 27} -20L{side * 26} -37L{side * 15} -27Z", p.ROSE)] for side in (-1, 1)]
    eyes = [line(f"M{side * 14 - 6} -2q6 -8 12 0", p.INK, 3.5) if content else circle(side * 14, -4, 4.5, p.INK)
            for side in (-1, 1)]
    return at(x, y, ears, ellipse(0, 0, 36, 30, p.ORANGE), ellipse(0, 13, 18, 13, p.CREAM), eyes,
              line("M-8 -27v8M0 -29v10M8 -27v8", STRIPE, 3), path("M-5 5H5L0 11Z", p.BERRY),
              line("M-8 15q4 4 8 -3q4 7 8 3M-24 9h-16M24 9h16M-23 15l-14 5M23 15l14 5", p.INK, 2), rotate=tilt)


def sitting_cat(sway, content=False, extra=None):
    return [shadow(95, 146, 52, 8), line(f"M72 138Q{30 + sway} 140 {36 + 2 * sway} 96", p.ORANGE, 14),
            ellipse(95, 114, 36, 35, p.ORANGE), ellipse(99, 118, 18, 26, p.CREAM),
            [ellipse(x, 144, 12, 7, p.WHITE) for x in (84, 112)],
            cat_head(98, 68, content, sway if content else 0), extra]


def walking_cat(stride):
    legs = [line(f"M{x} 116L{x + side * stride} 142", colour, 13)
            for x, side, colour in ((66, -1, STRIPE), (114, 1, STRIPE), (56, 1, p.ORANGE), (104, -1, p.ORANGE))]
    return [shadow(90, 146, 60, 8), line(f"M48 100Q16 94 {24 + stride / 2} 54", p.ORANGE, 14), legs,
            ellipse(85, 106, 48, 25, p.ORANGE), line("M66 84v14M80 82v16M94 83v14", STRIPE, 5), cat_head(134, 80)]


def add_cat(output):
    output.image("cat_sit", "diversions", CAT, *(sitting_cat(sway) for sway in (-6, 0, 6, 0)))
    output.image("cat_stroll", "diversions", CAT, *(walking_cat(stride) for stride in (-12, 0, 12, 0)))
    output.image("cat_purr", "diversions", CAT, *(
        sitting_cat(sway, True, heart(156, 56 - 10 * index, 10 + 2 * index, p.BERRY))
        for index, sway in enumerate((-6, 0, 6, 0))))
    output.sound("cat_meow", mix([(0, 1, glide(620, 900, 0.16, decay=1)), (0.12, 1, glide(900, 560, 0.34, decay=4))]),
                 volume=0.25)


def puddle(size):
    blots = [(0, 0, 84, 32), (-58, 14, 44, 22), (60, -10, 42, 20), (100, 24, 13, 7), (-98, -20, 10, 6)]
    mug = at(176, 40, circle(0, -24, 10, "none", **outlined(p.TEAL, 6)), rect(-22, -20, 46, 40, p.TEAL, 9),
             ellipse(-21, 0, 8, 20, p.COFFEE, **outlined(p.lighter(p.TEAL), 4)), rotate=-12)
    return [at(118, 64, [ellipse(*blot, p.COFFEE) for blot in blots], line("M-50 -8q20 -12 46 -12", p.WALNUT, 6),
               scale=size), mug]


def sponge(tilt):
    return at(60, 60, rect(-40, -22, 80, 44, p.GOLD, 12), rect(-40, 10, 80, 14, p.LEAF, 6),
              [circle(x, y, 4, p.ORANGE) for x, y in ((-22, -8), (0, -2), (20, -11))],
              [circle(x, y, radius, p.WHITE, **outlined(p.SKY, 2)) for x, y, radius in ((-26, -30, 10), (24, -34, 8))],
              rotate=tilt)


def berry(colour):
    seeds = [ellipse(x, y, 2.5, 4, p.CREAM) for x, y in ((-22, -8), (0, -4), (22, -8), (-12, 14), (12, 14), (0, 34))]
    return centred(BERRY, path("M0 -34Q52 -42 46 -2Q36 44 0 58Q-36 44 -46 -2Q-52 -42 0 -34Z", colour,
                               **outlined(p.WHITE, 6)), seeds,
                   star(0, -36, 26, p.darker(p.LEAF, 0.35), inner=0.45), line("M0 -40l4 -22", p.darker(p.LEAF, 0.35), 7))


def bush():
    clumps = [(230, 400, 170), (420, 250, 190), (660, 250, 190), (850, 400, 170), (440, 440, 180), (640, 440, 180)]
    return [rect(0, 0, *BUSH, p.lighter(p.SKY), 30), circle(970, 100, 54, p.GOLD),
            path("M0 560H1080V650Q1080 680 1050 680H30Q0 680 0 650Z", p.WOOD),
            [circle(x, y, radius + 10, p.darker(p.LEAF)) for x, y, radius in clumps],
            [circle(x, y, radius, p.LEAF) for x, y, radius in clumps]]


def camera(flash):
    return [flash and star(164, 42, 38, p.GOLD, points=8, inner=0.55), rect(70, 38, 60, 30, p.darker(p.CORAL), 10),
            rect(26, 56, 168, 108, p.CORAL, 22, **outlined(p.WHITE, 6)), circle(110, 110, 40, p.CREAM),
            circle(110, 110, 29, p.TEAL), circle(100, 100, 8, p.WHITE), rect(156, 70, 24, 16, p.CREAM, 5)]


def make(output):
    add_cat(output)

    output.image("puddle", "diversions", PUDDLE, *(puddle(size) for size in (1, 0.72, 0.45)))
    output.image("sponge", "diversions", SPONGE, *(sponge(tilt) for tilt in (-10, 0, 10, 0)))
    output.sound("wipe", hiss(0.4, 0.3, 0.12, 5), volume=0.3)

    output.image("bush", "diversions", BUSH, bush())
    output.image("berry", "diversions", BERRY, berry(p.MINT), berry(p.BERRY))
    output.sound("berry_picked", run("marimba", "G5 D6", 0.05, 0.3), volume=0.4)

    output.image("floater", "moments", CAMERA, camera(False))
    output.image("floater_perfect", "moments", CAMERA, camera(True))
    output.image("floater_bar", "moments", BAR, rect(0, 0, *BAR, p.INK, 15))
    output.image("floater_bar_fill", "moments", BAR, rect(5, 5, BAR[0] - 10, BAR[1] - 10, p.WHITE, 10))
