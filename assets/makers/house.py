"""The guest house by the sea."""
from kit import food
from kit import palette as p
from kit.figure import PEOPLE, baby, head
from kit.furniture import STATION_SIZE, doorway, picture, room, rug, shelf, window, worktop
from kit.restaurant import add_room
from kit.svg import at, circle, ellipse, line, outlined, path, rect, shadow, text

SECTION = "room2"
RESIDENTS = ("granny", "painter")
BED_SIZE = (400, 140)
HEADBOARD_SIZE = (150, 260)
CRADLE_SIZE = (170, 160)
SLEEPER_SIZE = (300, 230)


def bed():
    """Seen from the side. It is drawn over its occupant's legs."""
    return [shadow(200, 126, 186, 10), line("M24 128V90M380 128V24", p.WALNUT, 18), rect(14, 74, 374, 32, p.WOOD, 10),
            rect(20, 42, 352, 40, p.WHITE, 16), path("M84 26Q220 4 366 34V96H84Z", p.BLUE), rect(72, 22, 44, 76, p.CREAM, 14),
            [circle(x, y, 7, p.SKY) for x in range(146, 360, 48) for y in (46, 78)]]


def headboard():
    return [line("M22 250V30", p.WALNUT, 22), circle(22, 20, 16, p.WOOD),
            at(64, 136, ellipse(0, 0, 30, 58, p.WHITE, **outlined(p.STONE, 3)), rotate=-18)]


def sleeper(look, breath):
    snore = [text(128 + 34 * index, 70 - 20 * index - 6 * breath, "z", 34 + 8 * index, p.SLATE) for index in range(breath + 1)]
    return [at(76, 138, head(look, "down", "content"), rotate=-32, scale=0.9), ellipse(196, 196, 96, 34 + 2 * breath, p.BLUE), snore]


def cradle():
    return [shadow(85, 150, 70, 7), line("M24 136Q85 164 146 136M54 146V110M116 146V110", p.WALNUT, 10),
            path("M10 70Q6 8 70 8V70Z", p.lighter(p.ROSE)), path("M8 66H162Q158 124 85 124Q12 124 8 66Z", p.WOOD),
            rect(4, 60, 162, 16, p.ROSE, 8)]


def dresser():
    drawers = [[rect(28, y, 164, 36, p.lighter(p.ROSE), 8), circle(110, y + 18, 7, p.WHITE)] for y in (66, 110)]
    return [shadow(110, 160, 100, 9), rect(14, 50, 192, 110, p.ROSE, 10), drawers, rect(6, 36, 208, 22, p.CREAM, 10),
            [rect(26, y, 74, 12, colour, 6) for y, colour in ((24, p.SKY), (12, p.MINT))], at(166, 14, food.milk(), scale=0.5)]


def crate():
    return [shadow(85, 188, 72, 7), [at(x, y, food.croissant(), scale=0.75) for x, y in ((56, 88), (112, 84), (84, 66))],
            rect(12, 100, 146, 88, p.WOOD, 8), line("M16 130H154M16 158H154", p.WALNUT, 4), line("M26 104V184M144 104V184", p.WALNUT, 10)]


def make(output):
    background = [
        room(wall=p.lighter(p.SKY, 0.5), stripe=p.lighter(p.SKY, 0.2), panelling=p.BLUE, floor=p.lighter(p.SAND, 0.3)),
        shelf(300, 222, [p.BLUE, p.WHITE, p.CORAL, p.TEAL]), window(940, 60, p.GOLD, height=150),
        picture(760, 180, food.croissant()), window(1840, 140, p.GOLD), doorway(1530, p.BLUE),
        worktop(230, 1064, p.TEAL), rug(250, 800, 1350, 540, p.SKY), rug(1620, 1120, 590, 240, p.MINT),
    ]
    add_room(output, SECTION, background, cloth=p.GOLD, cushion=p.CORAL, counter=p.BLUE)

    output.image("bed", SECTION, BED_SIZE, bed())
    output.image("headboard", SECTION, HEADBOARD_SIZE, headboard())
    for name in RESIDENTS:
        output.image(f"sleeper_{name}", SECTION, SLEEPER_SIZE, *(sleeper(PEOPLE[name], breath) for breath in range(3)))
    output.image("cradle", SECTION, CRADLE_SIZE, cradle())
    output.image("baby", SECTION, (110, 60), at(56, 34, baby()))
    output.image("dresser", SECTION, (220, 182), at(0, 12, dresser()))
    output.image("crate", SECTION, STATION_SIZE, crate())
