"""The pictures that only the dialogs show."""
import pathlib
import re
import string

from kit import food
from kit import palette as p
from kit.svg import at, circle, line, outlined, path, rect, text
from kit.symbols import centred, coin, diamond, gold_star, padlock, panel

SECTION = "ui"
LARGE = (280, 280)
CONFETTI = (1200, 900)
POPUP_ICON = (150, 150)
PRODUCTS_SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "data/script/Products.lua"
SOURCES = [PRODUCTS_SCRIPT]


def add_hint(output):
    output.image("hint_bubble", SECTION, (120, 120), panel((120, 120), p.WHITE, p.TEAL, radius=38, width=8))
    # Its top covers the bubble's outline.
    output.image("hint_pointer", SECTION, (88, 76),
                 [path("M10 0H78V9L44 70L10 9Z", p.WHITE), line("M4 9H10L44 70L78 9H84", p.TEAL, 8)])
    output.image("hint_highlight", SECTION, (120, 120), panel((120, 120), "none", p.GOLD, radius=38, width=12))


def gift(closed, *contents):
    box = [rect(-84, -20, 168, 130, p.CORAL, 14), rect(-18, -20, 36, 130, p.GOLD)]
    bow = line("M0 -18C-70 -90 -80 -10 0 -18C70 -90 80 -10 0 -18", p.GOLD, 14)
    lid = [bow, rect(-98, -20, 196, 44, p.darker(p.CORAL, 0.12), 12), rect(-18, -20, 36, 44, p.GOLD)]
    return centred(LARGE, contents, box, at(0, -30, lid) if closed else at(-46, -76, lid, rotate=-24, scale=0.8))


def confetti():
    colours = (p.CORAL, p.GOLD, p.TEAL, p.PLUM, p.LEAF)
    # Along the two sides, clear of the words.
    return [at(30 + 37 * index ** 2 % 127 + (index % 2) * (CONFETTI[0] - 190), 340 + 10.5 * index,
               rect(-14, -7, 28, 14, colours[index % len(colours)], 4), rotate=47 * index) for index in range(50)]


def read_choices():
    """The dishes in the script's `productGroups`: for each episode, their names by group."""
    table = re.search(r"^productGroups = {$(.*?)^}", PRODUCTS_SCRIPT.read_text(), re.M | re.S)[1]
    episodes = re.findall(r"^    {$(.*?)^    }", table, re.M | re.S)
    return [{group: re.findall(r'dish\("(\w+)"', dishes) for group, dishes in re.findall(r"(\w+) = {([^}]*)}", episode)}
            for episode in episodes]


def add_choices(output):
    """The icons of the popup that announces an unlocked dish."""
    for episode, groups in enumerate(read_choices(), 1):
        for group, dishes in groups.items():
            for letter, dish in zip(string.ascii_lowercase, dishes):
                icon = centred(POPUP_ICON, food.PRODUCTS["#" + dish](), scale=POPUP_ICON[0] / food.SIZE[0])
                output.image(f"{group}-{letter}", f"room{episode}_choices", POPUP_ICON, icon)


def make(output):
    add_hint(output)
    add_choices(output)
    looks = ((p.WHITE, p.SAND), (p.WHITE, p.TEAL), (p.MINT, p.TEAL), (p.SAND, p.SAND))
    output.image("card", SECTION, (120, 120), *(panel((120, 120), fill, edge, radius=30) for fill, edge in looks))
    output.image("name_field", SECTION, (640, 120), panel((640, 120), p.WHITE, p.TEAL, radius=26, width=6))
    output.image("caret", SECTION, (6, 64), rect(1, 0, 4, 64, p.INK))
    output.image("icon_lock", SECTION, (130, 130), centred((130, 130), padlock(), scale=1.5))
    output.image("extra_diamond", SECTION, (170, 90), [text(42, 64, "+1", 56, p.INK), at(124, 45, diamond())])
    output.image("confetti", SECTION, CONFETTI, confetti())
    rays = [at(0, 0, path("M0 0L-24 -180H24Z", p.lighter(p.GOLD, 0.55)), rotate=30 * index) for index in range(12)]
    output.image("rays", SECTION, (370, 370), centred((370, 370), rays, circle(0, 0, 120, p.lighter(p.GOLD, 0.55))))

    for name, symbol in (("big_coin", coin()), ("big_diamond", diamond()), ("gold_star", gold_star())):
        output.image(name, SECTION, LARGE, centred(LARGE, symbol, scale=2.9))
    output.image("gift", SECTION, LARGE, gift(True))
    output.image("gift_open", SECTION, LARGE, gift(False))
    output.image("gift_coins", SECTION, LARGE, gift(False, [at(x, y, coin()) for x, y in ((50, -30), (-4, -24), (30, -62))]))
    for name, draw in food.PRODUCTS.items():
        output.image("dish" + name, "dishes", LARGE, centred(LARGE, draw(), scale=LARGE[0] / food.SIZE[0]))
