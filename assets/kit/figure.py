"""Draws the game's people: one jointed figure, dressed by a Look and posed by keyword.

The origin is between the feet. `facing` is "down", "up" or "right"; the game mirrors "right" for left.
"""
import dataclasses
import math

from kit import palette as p
from kit.svg import at, circle, ellipse, group, heart, line, outlined, path, rect, star

SIZE = (220, 330)
FEET = (110, 320)
HEAD_Y = -212
SHOULDER_Y = -138
HIP_Y = -62


@dataclasses.dataclass(frozen=True)
class Look:
    skin: str
    hair: str
    style: str
    top: str
    legs: str
    dress: bool = False
    extras: tuple = ()
    accent: str = p.CORAL


def _hair_behind(look):
    return {
        "bun": [circle(0, -72, 27, look.hair), ellipse(0, -4, 68, 62, look.hair)],
        "bob": rect(-74, -62, 148, 122, look.hair, 54),
        "curls": [circle(64 * math.sin(turn), -6 - 58 * math.cos(turn), 24, look.hair)
                  for turn in (0.47 * step for step in range(-4, 5))],
        "braids": [ellipse(0, -4, 67, 61, look.hair),
                   [circle(side * (66 + 3 * knot), 22 + 20 * knot, 16 - knot, look.hair)
                    for side in (-1, 1) for knot in range(3)]],
        "short": ellipse(0, -10, 65, 56, look.hair),
    }[look.style]


def _fringe(look, turn):
    parting = turn - 18
    if look.style in ("short", "curls"):
        return path(f"M-64 0C-72 -84 72 -84 64 0C58 -14 52 -24 46 -32Q{turn} -20 -44 -34C-52 -24 -58 -14 -64 0Z", look.hair)
    return path(f"M-65 10C-76 -86 76 -86 65 10C52 -12 {parting + 20} -16 {parting} -40C{parting - 8} -22 -50 -8 -65 10Z",
                look.hair)


def _eyes(mood, gaze):
    if mood == "ecstatic":
        return [star(x, 6, 13, p.ORANGE, inner=0.55) for x in (-24, 24)]
    if mood in ("happy", "content"):
        return [line(f"M{x - 9} 9Q{x} -4 {x + 9} 9", p.INK, 5) for x in (-24, 24)]
    eyes = [[ellipse(x, 6 + gaze, 7.5, 10, p.INK), circle(x + 2.5, 2 + gaze, 3, p.WHITE)] for x in (-24, 24)]
    slant = {"angry": 11, "annoyed": 2}.get(mood)
    if slant is not None:
        eyes += [line(f"M{side * 36} {-7 - slant / 2}L{side * 13} {-8 + slant / 2}", p.INK, 5) for side in (-1, 1)]
    return eyes


def _mouth(mood):
    if mood in ("happy", "ecstatic", "talking"):
        return [path("M-14 26Q0 29 14 26Q12 45 0 45Q-12 45 -14 26Z", p.darker(p.BERRY, 0.4)), ellipse(0, 41, 7, 4, p.CORAL)]
    bend = {"angry": -12, "annoyed": -2}.get(mood, 10)
    return line(f"M-11 {33 - bend / 3}Q0 {33 + bend} 11 {33 - bend / 3}", p.INK, 4.5)


def _headwear(look, turn):
    hats = {
        "headband": line("M-54 -36Q0 -78 54 -36", look.accent, 12),
        "cap": [path("M-64 -24C-62 -88 62 -88 64 -24Z", look.accent),
                ellipse(turn * 2, -24, 62, 10, p.darker(look.accent))],
        "beret": at(-10, -56, ellipse(0, 0, 62, 24, look.accent), line("M0 -22v-9", look.accent, 8), rotate=-12),
        "flower": at(44, -44, star(0, 0, 18, look.accent, inner=0.7, **outlined(look.accent, 6)), circle(0, 0, 7, p.GOLD)),
    }
    return [hats.get(extra) for extra in look.extras]


def head(look, facing="down", mood="normal", gaze=0):
    """The origin is the middle of the face."""
    if facing == "up":
        return [_hair_behind(look), ellipse(0, -2, 64, 58, look.hair), _headwear(look, 0)]

    turn = 13 if facing == "right" else 0
    skin = p.mix(look.skin, p.BERRY, 0.3) if mood == "angry" else look.skin
    face = [[ellipse(x, 25, 11, 7, p.CORAL, opacity=0.4) for x in (-38, 36)], _eyes(mood, gaze), _mouth(mood)]
    if "glasses" in look.extras:
        face += [[circle(x, 6, 19, "none", **outlined(p.COFFEE, 4)) for x in (-24, 24)], line("M-5 4h10", p.COFFEE, 4)]
    if "moustache" in look.extras:
        face.append(path("M0 20Q-16 12 -26 28Q-10 32 0 25Q10 32 26 28Q16 12 0 20Z", look.hair))
    return [at(-turn / 3, 0, _hair_behind(look)), ellipse(0, 2, 61, 55, skin), at(turn, 0, face),
            _fringe(look, turn), _headwear(look, turn)]


def _leg(look, hip_x, foot, toe, knee=None):
    colour = look.skin if look.dress else look.legs
    bend = f"L{knee[0]} {knee[1]}" if knee else ""
    return [line(f"M{hip_x} {HIP_Y}{bend}L{foot[0]} {foot[1] - 14}", colour, 19 if look.dress else 25),
            ellipse(foot[0] + toe, foot[1] - 8, 17, 10, p.darker(look.legs, 0.5))]


def _legs(look, facing, stride, seated):
    if seated:
        return [_leg(look, 0, (x, y), 7, knee=(x - 2, y - 52)) for x, y in ((50, -14), (36, -6))]
    if facing == "right":
        return [_leg(look, 8 * side, (10 * side + 26 * stride * side, 0), 7) for side in (1, -1)]
    return [_leg(look, 16 * side, (17 * side, -max(0, 15 * stride * side)), 0) for side in (1, -1)]


def _torso(look, facing, seated):
    hem, flare = (-50, 52) if look.dress else (-56, 40)
    shift = 7 if facing == "right" else 0
    parts = [path(f"M-28 -158Q-40 -150 {-flare} {hem}Q0 {hem + 14} {flare} {hem}Q40 -150 28 -158Z", look.top)]
    if seated and look.dress:
        parts.append(line("M0 -66H38", look.top, 34))
    if "apron" in look.extras and facing == "up":
        parts += [line("M-37 -104H37", p.CREAM, 8), [ellipse(x, -104, 12, 8, p.CREAM) for x in (-12, 12)]]
    elif "apron" in look.extras:
        parts.append(at(shift, 0, path("M-19 -142H19L22 -108L36 -58Q0 -46 -36 -58L-22 -108Z", p.CREAM),
                        heart(0, -82, 12, look.accent)))
    if "tie" in look.extras and facing != "up":
        parts.append(at(shift, 0, path("M-18 -158H18L0 -98Z", p.WHITE), path("M0 -152L8 -116L0 -102L-8 -116Z", look.accent)))
    if "scarf" in look.extras:
        parts += [line("M-26 -152Q0 -138 26 -152", look.accent, 17), line(f"M{14 + shift} -146l4 32", look.accent, 14)]
    return parts


def _arm(look, side, hand):
    shoulder = (30 * side, SHOULDER_Y)
    cuff = [(start + 0.55 * (end - start)) for start, end in zip(shoulder, hand)]
    return [line(f"M{shoulder[0]} {shoulder[1]}L{hand[0]} {hand[1]}", look.skin, 16),
            line(f"M{shoulder[0]} {shoulder[1]}L{cuff[0]} {cuff[1]}", p.darker(look.top, 0.12), 22),
            circle(*hand, 11, look.skin)]


def figure(look, facing="down", mood="normal", stride=0, seated=False, near_hand=None, far_hand=None, prop=None,
           bob=0, gaze=0):
    """`stride` is -1..1 through a step. A hand is a point, or hangs and swings. `prop` is drawn in the hands."""
    swing = (22 * stride, 0) if facing == "right" else (0, 8 * stride)
    near_hand = near_hand or ((-8, -84) if seated else (-50 + swing[0] + (16 if facing == "right" else 0), -86 + swing[1]))
    far_hand = far_hand or ((46, -92) if seated else (50 - swing[0], -86 - swing[1]))
    behind = [_arm(look, 1, far_hand), prop if facing == "up" else None]
    front = [at(0, HEAD_Y + bob / 2, head(look, facing, mood, gaze)), None if facing == "up" else prop,
             _arm(look, -1, near_hand)]
    return [group(behind, transform=f"translate(0 {bob})"), _legs(look, facing, stride, seated),
            at(0, bob, _torso(look, facing, seated), front)]


def baby(crying=False):
    """Swaddled and lying, with its head to the left of the origin."""
    mouth = ellipse(-26, 5, 5, 6, p.BERRY) if crying else line("M-30 4q4 4 8 0", p.INK, 2)
    return [ellipse(8, 2, 40, 21, p.SKY), circle(-26, -4, 20, "#f7d3b8"), line("M-36 -7q3 3 6 0M-22 -7q3 3 6 0", p.INK, 2),
            mouth, line("M-28 -24q6 -8 9 0", p.WALNUT, 3)]


def frame(*arguments, **pose):
    """The figure placed in a frame of SIZE."""
    return at(*FEET, figure(*arguments, **pose))


def walk(look, facing, **pose):
    phases = [2 * math.pi * step / 8 for step in range(8)]
    return [frame(look, facing, stride=math.sin(phase), bob=-4 * abs(math.cos(phase)), **pose) for phase in phases]


PEOPLE = {
    "tamsa": Look("#f0bd96", "#7a3b2a", "bun", p.TEAL, p.BERRY, dress=True, extras=("apron", "headband")),
    "cousin": Look("#d9a27a", "#2f2627", "braids", p.PLUM, p.TEAL, dress=True, extras=("apron",), accent=p.GOLD),
    "student": Look("#c98d62", "#2f2627", "short", p.ORANGE, p.BLUE, extras=("cap",), accent=p.BLUE),
    "granny": Look("#f7d3b8", "#d5d2dc", "curls", p.PLUM, p.PLUM, dress=True, extras=("glasses", "scarf"), accent=p.ROSE),
    "banker": Look("#f2c4a0", "#5a4034", "short", p.SLATE, p.darker(p.SLATE), extras=("tie", "moustache"), accent=p.BERRY),
    "painter": Look("#9a6444", "#2f2627", "bob", p.GOLD, p.TEAL, extras=("beret", "scarf"), accent=p.BERRY),
    "gardener": Look("#f7cfae", "#e39a45", "braids", p.LEAF, p.WALNUT, dress=True, extras=("flower",), accent=p.WHITE),
    "nanny": Look("#e8b48c", "#b5533c", "bob", p.ROSE, p.BERRY, dress=True, extras=("apron", "glasses"), accent=p.PLUM),
    "cleaner": Look("#dba57c", "#6f6a6a", "short", p.BLUE, p.SLATE, extras=("apron", "moustache"), accent=p.SKY),
    "entertainer": Look("#b97b52", "#3b2a2f", "curls", p.BERRY, p.GOLD, dress=True, extras=("flower",), accent=p.GOLD),
}
