"""Panels, buttons and icons for dialogs and scenes. data/script/common/widgets.lua puts them together."""
from kit import palette as p
from kit.svg import circle, line, outlined, path, rect
from kit.symbols import button_frames, centred, coin, cross, diamond, gold_star, panel, tick

SECTION = "ui"
ICON = (90, 90)
BUTTON = (160, 120)
ROUND_BUTTON = (116, 120)


def make(output):
    output.image("panel", SECTION, (200, 200), panel((200, 200), radius=56, width=12))
    output.image("inset", SECTION, (120, 120), panel((120, 120), p.WHITE, p.SAND, radius=26, width=6))
    output.image("ribbon", SECTION, (160, 130), panel((160, 130), p.CORAL, p.darker(p.CORAL), radius=44))

    for name, colour in (("green", p.LEAF), ("teal", p.TEAL), ("coral", p.CORAL)):
        output.image(f"button_{name}", SECTION, BUTTON, *button_frames(BUTTON, colour))
    for name, colour, face in (("close", p.CORAL, cross()), ("left", p.TEAL, line("M9 -22L-13 0L9 22", p.WHITE, 13)),
                               ("right", p.TEAL, line("M-9 -22L13 0L-9 22", p.WHITE, 13))):
        output.image(f"button_{name}", SECTION, ROUND_BUTTON, *button_frames(ROUND_BUTTON, colour, face, radius=54))

    # A switch's four looks unticked, then ticked.
    box = rect(-36, -36, 72, 72, p.WHITE, 18, **outlined(p.WALNUT, 7))
    output.image("checkbox", SECTION, ICON, *(centred(ICON, box, mark) for mark in (None, tick(p.LEAF)) for _ in range(4)))
    output.image("checkbox_full", SECTION, ICON, centred(ICON, box, tick(p.LEAF)))
    output.image("slider_track", SECTION, (420, 28), panel((420, 28), p.SAND, p.WALNUT, radius=11, width=4))
    output.image("slider_thumb", SECTION, (76, 76), [circle(38, 38, 34, p.TEAL, **outlined(p.WHITE, 6))])

    output.image("icon_coin", SECTION, ICON, centred(ICON, coin()))
    output.image("rotating_coin", SECTION, ICON, *(centred(ICON, coin(width)) for width in (1, 0.8, 0.45, 0.1, 0.45, 0.8)))
    output.image("icon_diamond", SECTION, ICON, centred(ICON, diamond()))
    output.image("icon_warning", SECTION, ICON, centred(ICON, path("M0 -34L38 32H-38Z", p.GOLD, **outlined(p.GOLD, 10)),
                                                        line("M0 -12V8M0 24v1", p.INK, 9)))
    output.image("big_star", SECTION, (220, 220), *(centred((220, 220), gold_star(lit), scale=2.4) for lit in (False, True)))
