"""The challenge bar, the signs that challenges put up, and the icon of each challenge day."""
import math

from kit import food
from kit import palette as p
from kit.svg import at, blurred, circle, ellipse, heart, line, outlined, path, rect, star, text
from kit.symbols import badge, centred, cross, panel, sign, tick

SECTION = "gamescene"
DISC = (200, 200)
ICON = (120, 120)
ALERT = (130, 130)
BUTTON_LOOKS = 4
# data/script/scenes/GameScene.lua gives the bar the same two.
RADIUS = 76
ARC = 5.4


def ring(colour, width):
    x, y = RADIUS * math.sin(ARC / 2), -RADIUS * math.cos(ARC / 2)
    return centred(DISC, line(f"M{-x} {y}A{RADIUS} {RADIUS} 0 1 1 {x} {y}", colour, width))


def ring_level(x, y):
    """Clockwise along the ring. Level 0 would never show, so the round cap at its start has the next."""
    from_top = math.atan2(x - DISC[0] / 2, DISC[1] / 2 - y)
    return min(max(from_top / ARC + 0.5, 1 / 255), 1)


def add_bar(output):
    disc = centred(DISC, circle(0, 0, 95, p.CREAM, **outlined(p.WALNUT, 8)))
    output.image("challenge_circle", SECTION, DISC, *[disc] * BUTTON_LOOKS)
    output.image("challenge_panel", SECTION, (120, 120), *[panel((120, 120), width=6)] * BUTTON_LOOKS)
    for name, colour, width in (("gutter", p.SAND, 22), ("fill", p.LEAF, 20), ("fill_red", p.BERRY, 20)):
        output.image(f"challenge_{name}", SECTION, DISC, ring(colour, width))
    output.mask("challenge_mask", SECTION, DISC, ring_level)
    for name, colour in (("bracket", p.CREAM), ("bracket_full", p.lighter(p.LEAF, 0.7))):
        output.image(f"challenge_{name}", SECTION, (8, 24), rect(2, 1, 4, 22, colour))
    output.image("challenge_checkmark", SECTION, ICON, centred(ICON, badge(p.LEAF, tick()), scale=1.4))
    output.image("challenge_lost", SECTION, ICON, centred(ICON, badge(p.BERRY, cross()), scale=1.4))


def add_signs(output):
    output.image("alert", SECTION, ALERT, centred(ALERT, badge(p.BERRY, sign("!"))))
    output.image("alert_glow", SECTION, ALERT, centred(ALERT, blurred(7, circle(0, 0, 44, p.ORANGE), opacity=0.7)))
    cloche = [path("M-40 24A40 44 0 0 1 40 24Z", p.STONE), circle(0, -24, 7, p.SLATE), line("M-44 26H44", p.SLATE, 7)]
    output.image("mystery_product", SECTION, food.SIZE, centred(food.SIZE, cloche, at(0, 2, sign("?"), scale=0.6)))


def full_tray():
    return [at(-22, 0, food.coffee(), scale=0.62), at(24, 2, food.cake(), scale=0.62), line("M-44 30H44", p.WALNUT, 9)]


def delight():
    return [heart(0, 0, 40, p.BERRY), text(0, 14, "5", 46, p.WHITE)]


def tidy_plate():
    sparkles = [star(x, y, radius, p.GOLD, points=4, inner=0.35) for x, y, radius in ((22, -22, 24), (-22, -26, 14))]
    return [ellipse(0, 14, 46, 26, p.WHITE, **outlined(p.BLUE, 5)), ellipse(0, 13, 27, 13, p.SKY), sparkles]


def sleepy():
    return [text(x, y, "Z", size, p.PLUM, **outlined(p.PLUM, 3)) for x, y, size in ((-26, 36, 36), (0, 20, 48), (27, -2, 56))]


def make(output):
    add_bar(output)
    add_signs(output)
    for room, shift, icon in (("room1", 2, full_tray), ("room1", 4, delight), ("room1", 6, delight),
                              ("room2", 2, tidy_plate), ("room2", 4, delight), ("room2", 6, sleepy)):
        output.image(f"challenge-icon{shift}", room, ICON, centred(ICON, icon()))
