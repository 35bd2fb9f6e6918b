"""The counters of diamonds and coins. data/script/common/counters.lua puts them together."""
from kit import palette as p
from kit.svg import line
from kit.symbols import button_frames, centred, coin, diamond, panel

SECTION = "ui"
ICON = (124, 124)
PLUS = (68, 74)


def make(output):
    output.image("counter", SECTION, (120, 96), panel((120, 96), radius=42, width=6))
    output.image("counter_coin", SECTION, ICON, centred(ICON, coin(), scale=1.45))
    output.image("counter_diamond", SECTION, ICON, *(centred(ICON, diamond(), scale=scale) for scale in (1.4, 1.5, 1.35, 1.4)))
    output.image("counter_plus", SECTION, PLUS, *button_frames(PLUS, p.LEAF, line("M-14 0H14M0 -14V14", p.WHITE, 9), radius=30))
