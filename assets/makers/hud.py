"""What a shift shows on top of its room: balloons, hearts, the tray, the clock and the score bar."""
import math

from kit import palette as p
from kit.svg import at, blurred, circle, ellipse, heart, line, outlined, path, rect, star, text
from kit.symbols import badge, button_frames, centred, coin, cross, gold_star, padlock, panel, sign

SECTION = "gamescene"
ICON = (90, 90)
SLOT_SPACING = 92
MAX_TRAY_SLOTS = 5
CLOCK = (170, 170)


def add_balloons(output):
    border = {f"border{side}": 40 for side in ("Left", "Top", "Right", "Bottom")}
    output.image("balloon", SECTION, (120, 120), panel((120, 120), p.WHITE, radius=32, width=5), **border)

    # A pointer overlaps the balloon by 38 units and hides its outline there.
    for number, length in enumerate((26, 56, 96), 1):
        edge = f"M8 35L28 {35 + length}L48 35"
        output.image(f"balloon_pointer{number}", SECTION, (56, 42 + length),
                     [path(f"{edge}V28H8Z", p.WHITE), line(edge, p.WALNUT, 5)])
    output.image("balloon_pointer_clear", SECTION, (56, 42), None)
    output.image("balloon_bubble", SECTION, (56, 100),
                 [circle(x, y, radius, p.WHITE, **outlined(p.WALNUT, 5)) for x, y, radius in ((30, 58, 14), (20, 87, 8))])

    for name, drawing in {
        "exclamation": badge(p.ORANGE, sign("!")),
        "questionmark": sign("?", p.WALNUT),
        "think_icon": badge(p.SKY, [circle(x, 0, 6, p.WHITE) for x in (-18, 0, 18)]),
        "order_truncate": [circle(x, 10, 7, p.WALNUT) for x in (-22, 0, 22)],
        "compound_merge_plus": line("M-11 0H11M0 -11V11", p.WALNUT, 7),
        "locked_slot": padlock(),
    }.items():
        output.image(name, SECTION, ICON, centred(ICON, drawing))


def add_stock_counts(output):
    counts = (badge(p.TEAL if count else p.BERRY, sign(str(count))) for count in range(10))
    output.image("item_count", SECTION, (70, 70), *(centred((70, 70), at(0, 0, count, scale=0.7)) for count in counts))


def add_hearts(output):
    size = (42, 40)
    for name, fill in (("mood_heart", p.BERRY), ("mood_heart_little", p.BERRY), ("mood_heart_empty", p.SAND)):
        output.image(name, SECTION, size, [heart(21, 19, 17, fill, **outlined(p.WHITE, 7)), heart(21, 19, 17, fill)])
    output.image("big_heart", SECTION, (170, 160), heart(85, 78, 70, p.BERRY, **outlined(p.WHITE, 8)))


def add_tray(output):
    for slots in range(1, MAX_TRAY_SLOTS + 1):
        size = (140 + SLOT_SPACING * (slots - 1), 104)
        wells = [circle(70 + SLOT_SPACING * slot, 52, 41, p.CREAM) for slot in range(slots)]
        output.image(f"tray{slots}", "widebar", size, [panel(size, p.SAND, p.COFFEE, radius=46, width=5), wells])
    output.image("delete", SECTION, ICON, *(centred(ICON, cross(p.BERRY), scale=0.8 + 0.3 * step) for step in range(4)))


def add_bar(output):
    output.image("bar", "widebar", (160, 140), [rect(0, 0, 160, 140, p.WALNUT), rect(0, 0, 160, 12, p.WOOD)])
    output.image("plate", "widebar", (120, 104), panel((120, 104), p.CREAM, p.COFFEE, radius=26, width=5))
    output.image("menu_button", "widebar", (116, 116),
                 *button_frames((116, 116), p.TEAL, line("M-14 -22V22M14 -22V22", p.WHITE, 15)))

    marks = [at(0, 0, line("M0 -62v9", p.WALNUT, 5), rotate=30 * hour) for hour in range(12)]
    output.image("clock_face", "widebar", CLOCK, centred(CLOCK, circle(0, 0, 78, p.CREAM, **outlined(p.COFFEE, 10))))
    output.image("clock_passed", "widebar", CLOCK, centred(CLOCK, circle(0, 0, 70, p.lighter(p.CORAL, 0.4))))
    output.image("clock_frame", "widebar", CLOCK, centred(CLOCK, circle(0, 0, 75, "none", **outlined(p.GOLD, 8)), marks))
    output.image("clock_pointer", "widebar", CLOCK, centred(CLOCK, line("M0 6V-52", p.INK, 9), circle(0, 0, 10, p.INK)))
    output.mask("clock_mask", "widebar", CLOCK,
                lambda x, y: math.atan2(x - CLOCK[0] / 2, CLOCK[1] / 2 - y) / (2 * math.pi) % 1)

    output.image("score_gutter", "widebar", (500, 44), panel((500, 44), p.COFFEE, p.darker(p.COFFEE), radius=19, width=4))
    output.image("score_bar", "widebar", (484, 28), [rect(0, 0, 484, 28, p.GOLD, 14), rect(10, 5, 464, 7, p.WHITE, 4, opacity=0.5)])
    output.image("star1", SECTION, (76, 76), *(centred((76, 76), gold_star(lit), scale=0.85) for lit in (False, False, True)))
    for count in (1, 2, 3):
        stars = [at(250 * (index - (count - 1) / 2), 0, gold_star(), scale=3) for index in range(count)]
        output.image(f"stars_reached{count}", SECTION, (800, 280), centred((800, 280), stars))


def add_effects(output):
    output.image("coin", SECTION, (64, 64),
                 *(centred((64, 64), coin(width), scale=0.8) for width in (1, 0.8, 0.45, 0.1, 0.45, 0.8)))
    output.image("sparkle", SECTION, (48, 48), star(24, 24, 23, p.WHITE, points=4, inner=0.28))
    output.image("hint_arrow", SECTION, (110, 130),
                 path("M36 8H74V62H100L55 122L10 62H36Z", p.GOLD, **outlined(p.WHITE, 9)))
    output.image("unlock_animaton", SECTION, (160, 160),
                 *(centred((160, 160), at(0, -4 * step, padlock(), rotate=tilt), scale=1.5)
                   for step, tilt in enumerate((0, -12, 12, -12, 12, 0))))

    corners = [at(200, 150, line("M-190 -90V-140H-140", p.WHITE, 10), flip=flip, rotate=turn)
               for flip in (False, True) for turn in (0, 180)]
    output.image("live_square", "gamescene_ui_compressed", (400, 300), corners)
    output.image("live_square_back", "gamescene_ui_compressed", (400, 300), rect(0, 0, 400, 300, p.INK, opacity=0.12))
    output.image("live_text", "ui", (200, 70), [circle(30, 35, 18, p.BERRY), text(125, 54, "LIVE", 54, p.WHITE)])

    # The spotlight stretches its hole over the target and fills the rest of the screen with the edge's colour.
    for style, colour in (("focus", "#000000"), ("angel", p.WHITE), ("devil", p.darker(p.BERRY, 0.6))):
        hole = ['<mask id="hole">', rect(0, 0, 256, 256, p.WHITE), blurred(9, ellipse(128, 128, 100, 100, "#000000")), "</mask>"]
        output.image(f"spotlight_{style}", SECTION, (256, 256), [hole, rect(0, 0, 256, 256, colour, mask="url(#hole)")])
    # What the spotlight animates in place of its hole; it is never seen.
    output.image("dummy", SECTION, (4, 4), [])


def make(output):
    for add in (add_balloons, add_stock_counts, add_hearts, add_tray, add_bar, add_effects):
        add(output)
