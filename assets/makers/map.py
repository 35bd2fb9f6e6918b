"""The map: one panorama from the café district to the sea, cut into its episodes, and what stands on it."""
import math
import random

from kit import palette as p, town
from kit.svg import at, blurred, circle, ellipse, line, outlined, path, rect, shadow, star
from kit.symbols import badge, button_frames, centred, diamond, gold_star, padlock, panel, sign

SECTION = "map_scene"
EPISODE = (2048, 1536)
WIDTH = 2 * EPISODE[0]
HORIZON = 520
GRASS = p.mix(p.LEAF, "#e9f2a0", 0.45)
SEA = p.mix(p.BLUE, p.SKY, 0.45)

# The road runs under the feet of the days of data/script/rooms/map1.lua and map2.lua.
ROAD = [(430, 740), (450, 960), (730, 1170), (1030, 980), (1330, 1160), (1650, 960), (2020, 1040),
        (2378, 1000), (2668, 1190), (2968, 1010), (3278, 1180), (3578, 1030)]
SHORE = "M3020 520C3060 640 3300 660 3480 740S3840 820 3900 1000S3940 1380 4096 1536"
BOLT = path("M8 -54L-24 -6H-4L-10 26L24 -22H4Z", p.GOLD, **outlined(p.GOLD, 5))


def smooth(points):
    """A curve through the points."""
    padded = [points[0], *points, points[-1]]
    data = "M{} {}".format(*points[0])
    for before, start, end, after in zip(padded, padded[1:], padded[2:], padded[3:]):
        controls = [start[axis] + (end[axis] - before[axis]) / 5 for axis in (0, 1)]
        controls += [end[axis] - (after[axis] - start[axis]) / 5 for axis in (0, 1)]
        data += "C{} {} {} {} {} {}".format(*controls, *end)
    return data


def sky():
    gradient = (f'<linearGradient id="sky" x2="0" y2="1"><stop stop-color="{p.mix(p.SKY, p.BLUE, 0.2)}"/>'
                f'<stop offset="1" stop-color="{p.lighter(p.SKY, 0.65)}"/></linearGradient>')
    gulls = [at(x, y, line("M-26 0Q-13 -16 0 0Q13 -16 26 0", p.WHITE, 6)) for x, y in ((3260, 400), (3340, 360), (3400, 420))]
    return [gradient, rect(0, 0, WIDTH, HORIZON + 10, "url(#sky)"), circle(3560, 470, 120, p.WHITE, opacity=0.4),
            circle(3560, 470, 84, p.lighter(p.GOLD, 0.3)), gulls]


def land():
    hills = [ellipse(x, HORIZON + 40, width, height, p.mix(GRASS, p.MINT, haze))
             for x, width, height, haze in ((150, 520, 200, 0.9), (1150, 600, 230, 0.9), (2150, 560, 210, 0.9),
                                            (650, 480, 140, 0.5), (1700, 500, 160, 0.5), (2560, 460, 130, 0.5))]
    meadows = [ellipse(x, y, 360, 90, p.lighter(GRASS, 0.18)) for x, y in ((300, 1300), (1150, 780), (1800, 1250), (2500, 850), (3000, 1380))]
    return [hills, rect(0, HORIZON, WIDTH, EPISODE[1], GRASS), meadows]


def sea():
    waves = [at(x, y, line("M-36 0q18 -14 36 0q18 14 36 0", p.WHITE, 5, opacity=0.6))
             for x, y in ((3260, 570), (3480, 620), (3640, 560), (3680, 710), (4000, 780), (4020, 1000), (3900, 850), (4040, 1200))]
    beach = path(f"M2860 {HORIZON}C2860 760 3160 760 3260 900S3500 1300 3380 1536H{WIDTH}V{HORIZON}Z", p.SAND)
    return [beach, path(f"{SHORE}V{HORIZON}Z", SEA), line(SHORE, p.WHITE, 16, opacity=0.85, stroke_linecap="butt"), waves]


def road():
    data = smooth(ROAD)
    lanes = f"{data}M1240 720Q1200 860 1030 980M2600 760Q2560 900 2378 1000M3068 850Q3040 930 2968 1010"
    return [line(lanes, p.mix(p.SAND, p.WOOD, 0.6), 92), line(lanes, p.CREAM, 74),
            line(data, p.WOOD, 10, stroke_dasharray="1 34")]


def pond():
    duck = [ellipse(0, 0, 22, 13, p.WHITE), circle(17, -17, 11, p.WHITE), path("M26 -20l12 4l-12 4Z", p.ORANGE)]
    return [ellipse(0, 0, 200, 70, p.SAND), ellipse(0, 0, 184, 58, SEA), at(-50, -6, duck), at(30, 14, duck, scale=0.7)]


def scenery():
    """Everything that stands on the ground, from the back to the front."""
    blossom = p.ROSE
    standing = [(430, 740, town.cafe()), (2600, 760, town.guest_house()), (3860, 680, town.lighthouse()),
                (100, 640, town.house(p.ROSE, p.PLUM)), (780, 620, town.house(p.lighter(p.GOLD, 0.5), p.TEAL, 220)),
                (975, 610, town.house(p.MINT, p.CORAL, 150)), (1520, 620, town.house(p.ROSE, p.BLUE, 210)),
                (1715, 635, town.house(p.CREAM, p.BERRY, 150)), (1910, 620, town.house(p.SKY, p.ORANGE))]
    standing += [(x, y, town.tree()) for x, y in ((90, 900), (1090, 580), (1400, 590), (110, 1330), (240, 1420),
                                                   (1720, 1420), (1980, 1300), (2140, 1380), (560, 1500))]
    standing += [(x, y, town.tree(blossom)) for x, y in ((1810, 800), (420, 1330), (1560, 1510))]
    standing += [(x, y, town.pine()) for x, y in ((2130, 640), (2230, 700), (2270, 1480), (2560, 1490), (2900, 590))]
    standing += [(x, y, town.lamp()) for x, y in ((600, 970), (1470, 1000), (2010, 980), (2810, 1030))]
    return [at(x, y, drawing) for x, y, drawing in sorted(standing, key=lambda item: item[1])]


def panorama():
    chance = random.Random(7)
    flowers = [at(chance.randrange(2860), chance.randrange(680, 1520), town.flower(chance.choice((p.WHITE, p.ROSE, p.WHITE))), scale=0.8)
               for _ in range(110)]
    starfish = [at(x, y, star(0, 0, 16, p.CORAL, **outlined(p.CORAL, 6)), rotate=x) for x, y in ((3480, 1330), (3760, 960), (3700, 1420))]
    return [sky(), land(), flowers, sea(), starfish, road(), at(1030, 1170, pond(), scale=0.72), scenery()]


def add_land(output):
    drawing = panorama()
    for episode in (1, 2):
        output.image(f"episode{episode}", SECTION, EPISODE, at(-EPISODE[0] * (episode - 1), 0, drawing))

    puffs = [circle(x, y, radius, p.WHITE) for x, y, radius in ((100, 150, 56), (180, 110, 76), (270, 142, 60))]
    # Filtering blends the edge with the colour of the clear pixels around it, which would otherwise be black.
    halo = rect(0, 0, 380, 220, p.WHITE, opacity=0.004)
    output.image("cloud", SECTION, (380, 220), [halo, puffs, rect(20, 140, 340, 70, p.WHITE, 35)])

    pins = {"terrace": [town.terrace()], "flower_cart": [town.flower_cart()], "balloons": [town.balloons()],
            "beach_hut": [town.beach_hut()], "sandcastle": [town.sandcastle()], "parasol": [town.parasol(p.BLUE)],
            "flag": [town.flag(p.PLUM, wave) for wave in (-10, 0, 10, 0)],
            "fountain": [town.fountain(splash) for splash in (0, 8, 16, 8)],
            "sailboat": [town.sailboat(tilt) for tilt in (-3, -1, 1, 3, 1, -1)]}
    for name, frames in pins.items():
        output.image(f"pin_{name}", SECTION, (210, 220), *(at(105, 202, frame) for frame in frames))


def add_days(output):
    """DaySprite places the number, the stars and the markers; these pictures leave room for them."""
    def token(colour):
        return [ellipse(0, 66, 58, 20, p.darker(colour, 0.35)), ellipse(0, 58, 58, 20, p.darker(colour, 0.1)),
                path("M-34 30L0 66L34 30Z", p.WHITE), circle(0, -16, 66, colour, **outlined(p.WHITE, 9))]

    def shield(colour, *emblem):
        return [star(0, -10, 72, p.WHITE, points=10, inner=0.84, **outlined(p.WHITE, 10)), circle(0, -10, 56, colour), emblem,
                rect(-68, 28, 136, 54, p.darker(colour, 0.35), 27, **outlined(p.WHITE, 5))]

    def glow(radius, y):
        return blurred(7, circle(0, y, radius, "none", **outlined(p.GOLD, 16)))

    day, challenge = (220, 220), (180, 220)
    ground = shadow(0, 78, 70, 16)
    for name, size, drawing in (
            ("day_base", day, [ground, token(p.STONE)]),
            ("day_event_base", day, [ground, token(p.STONE), at(-72, 20, BOLT, scale=0.6)]),
            ("day_available_overlay", day, token(p.TEAL)),
            ("day_glow", day, glow(76, -16)),
            ("day_challenge_base", challenge, [ground, shield(p.STONE, at(0, -16, padlock(), scale=0.9))]),
            ("day_challenge_available_overlay", challenge, shield(p.PLUM, BOLT)),
            ("day_challenge_glow", day, glow(78, -10))):
        output.image(name, SECTION, size, centred(size, drawing))

    small = (56, 56)
    mouse = [[circle(x, -20, 16, p.STONE), circle(x, -20, 9, p.ROSE)] for x in (-22, 22)]
    mouse += [circle(0, 6, 26, p.STONE), [circle(x, 2, 4, p.INK) for x in (-10, 10)], circle(0, 16, 5, p.BERRY)]
    output.image("day_star", SECTION, small, centred(small, gold_star(), scale=0.58))
    output.image("day_diamond", SECTION, small, centred(small, diamond(), scale=0.54))
    output.image("day_mouse", SECTION, small, centred(small, mouse, scale=0.7))


def looks(size, drawing):
    """A picture as a button: at rest, under the pointer, pressed and disabled."""
    return [centred(size, drawing, scale=scale) for scale in (1, 1.05, 0.97, 1)]


def add_boxes(output):
    size = (150, 150)
    body = [shadow(0, 52, 56, 10), rect(-44, -14, 88, 66, p.BERRY, 8), rect(-9, -14, 18, 66, p.GOLD)]
    lid = [rect(-52, -34, 104, 26, p.CORAL, 8), rect(-9, -34, 18, 26, p.GOLD),
           [at(0, -36, path("M0 0C10 -34 50 -18 26 -2Z", "none", **outlined(p.GOLD, 8)), flip=flip) for flip in (False, True)]]
    output.image("surprisebox", SECTION, size, *looks(size, [body, lid]))
    output.image("surprisebox_open", SECTION, size,
                 *looks(size, [at(8, -10, lid, rotate=16, scale=0.9), body, rect(-44, -18, 88, 14, p.darker(p.BERRY, 0.5), 6)]))
    output.image("icon_questionmark", SECTION, (90, 90), centred((90, 90), badge(p.ORANGE, sign("?")), scale=0.85))


def add_shop(output):
    """The round sign on the roof is where ShopButton turns its coin."""
    def shop(colour, *emblem):
        return [shadow(0, 140, 130, 14), rect(-112, -50, 224, 190, p.mix(colour, p.CREAM, 0.8), 8), circle(-3, -114, 54, colour, **outlined(p.WHITE, 7)),
                at(-3, -114, emblem), at(0, 140, town.door(58, p.darker(colour), 54, 84), town.window(-42, -50, 88, 54)),
                town.awning(-126, -2, 252, colour, 7), at(0, -34, town.signboard(0, 236, "Shop", colour))]

    size = (320, 370)
    output.image("button_shop", SECTION, size, *[centred(size, shop(p.PLUM))] * 4)
    output.image("button_shop_unavailable", SECTION, size, *[centred(size, shop(p.STONE, padlock()))] * 4)


def add_hud(output):
    cup = [line("M-26 -26H-42Q-44 2 -20 2M26 -26H42Q44 2 20 2", p.GOLD, 7), path("M-28 -36H28V-10Q26 14 6 18V30H20V40H-20V30H-6V18Q-26 14 -28 -10Z", p.GOLD),
           star(0, -13, 13, p.WHITE)]
    armchair = [rect(-30, -38, 60, 56, p.CREAM, 16), rect(-44, -6, 88, 36, p.ROSE, 12), rect(-26, -6, 52, 16, p.WHITE, 6),
                line("M-30 32v8M30 32v8", p.CREAM, 8)]
    bars = line("M-30 -24H30M-30 0H30M-30 24H30", p.WHITE, 12)
    entry, face = (170, 196), (140, 136)
    for name, colour, emblem in (("menu", p.TEAL, bars), ("trophy", p.BLUE, cup), ("decoration", p.CORAL, armchair)):
        output.image(f"button_{name}", SECTION, entry, *(at(15, 18, frame) for frame in button_frames(face, colour, emblem, radius=40)))
    output.image("badge", SECTION, (64, 64), circle(32, 32, 28, p.BERRY, **outlined(p.WHITE, 5)))

    rays = [at(0, 0, path("M0 0L-24 -150H24Z", "url(#ray)"), rotate=turn) for turn in range(0, 360, 30)]
    fade = ('<radialGradient id="ray" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="150"><stop offset="0.4" stop-color="#fff"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    output.image("title_rays", SECTION, (300, 300), [fade, centred((300, 300), rays)])


def add_daily(output):
    clock = (120, 120)
    output.image("daily_button", SECTION, (330, 210), *button_frames((330, 210), p.PLUM, radius=44))
    output.image("daily_time", SECTION, (280, 62), panel((280, 62), p.CREAM, p.darker(p.PLUM), radius=26, width=4))
    output.image("daily_face", SECTION, clock, centred(clock, circle(0, 0, 50, p.CREAM, **outlined(p.GOLD, 9))))
    output.image("daily_passed", SECTION, clock, centred(clock, circle(0, 0, 44, p.lighter(p.CORAL, 0.4))))
    output.image("daily_hand", SECTION, clock, centred(clock, line("M0 0V-28", p.INK, 8), circle(0, 0, 7, p.INK)))
    output.image("daily_hand_little", SECTION, clock, centred(clock, line("M0 6V-38", p.BERRY, 4)))
    output.mask("daily_mask", SECTION, clock, lambda x, y: math.atan2(x - 60, 60 - y) / (2 * math.pi) % 1)
    picture = (300, 300)
    output.image("daily_task", SECTION, picture, centred(picture, badge(p.PLUM, at(0, 9, BOLT, scale=0.65)), scale=2.6))
    for name, building in (("cafe", town.cafe()), ("house", town.guest_house())):
        output.image(f"daily_{name}", SECTION, picture, at(150, 268, building, scale=0.55))
    for name, colour in (("diamond_little", p.SKY), ("diamond_empty_little", p.darker(p.PLUM))):
        output.image(name, "shift_start_ui", (56, 56), centred((56, 56), diamond(colour), scale=0.62))


def make(output):
    for add in (add_land, add_days, add_boxes, add_shop, add_hud, add_daily):
        add(output)
