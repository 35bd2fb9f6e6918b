"""Everyone who walks. An id is the person's name, the clip, and optional words for direction, tray and mood."""
from kit import food
from kit import palette as p
from kit.figure import PEOPLE, SIZE, baby, figure, frame, walk
from kit.svg import at, circle, ellipse, line, outlined, path, rect, shadow

SECTION = "characters"
GUESTS = ("student", "granny", "banker", "painter", "gardener")
MOODS = ("normal", "angry", "annoyed", "happy", "ecstatic")
DIRECTIONS = ("down", "up", "right")
WAVE = (-8, 0, 8, 0)


def tray(x):
    return at(x, -128, ellipse(0, 0, 44, 11, p.STONE), ellipse(0, -3, 44, 10, p.lighter(p.STONE, 0.6)),
              path("M-28 -5A28 27 0 0 1 28 -5Z", p.WHITE, **outlined(p.STONE, 3)), circle(0, -34, 5, p.GOLD))


def menu():
    return at(52, -140, rect(-24, -32, 48, 62, p.BERRY, 6), line("M-12 -14h24M-12 0h24M-12 12h14", p.CREAM, 4), rotate=10)


def cup(x, y):
    return at(x, y, path("M-15 -16H15L11 10H-11Z", p.WHITE, **outlined(p.STONE, 3)))


def fork(x, y):
    return [line(f"M{x} {y}l14 -20", p.STONE, 5), circle(x + 16, y - 24, 8, p.WOOD)]


def violin(bow):
    return [at(30, -140, ellipse(0, 0, 30, 17, p.WALNUT), line("M10 0H62", p.COFFEE, 7), rotate=-14),
            line(f"M{-8 + bow} {-112 - bow}l58 -58", p.CREAM, 4)]


def add_walker(add, look):
    add("", frame(look))
    add("shadow", shadow(80, 30, 56, 16), size=(160, 60))
    for facing in DIRECTIONS:
        add(f"walk_{facing}", *walk(look, facing))
        add(f"idle_{facing}", frame(look, facing), frame(look, facing, bob=2))


def add_guest(add, look):
    for mood in MOODS:
        word = "" if mood == "normal" else f"_{mood}"
        if word:
            add(f"idle{word}", frame(look, mood=mood))
            for facing in ("down", "right"):
                add(f"walk_{facing}{word}", *walk(look, facing, mood=mood))
        for clip in ("sit_idle", "sit_idle_right"):
            add(clip + word, frame(look, "right", mood, seated=True))
        add(f"sit_order_right{word}",
            *(frame(look, "right", mood, seated=True, far_hand=(84 + sway, -196)) for sway in WAVE))
        add(f"order{word}", *(frame(look, "down", mood, far_hand=(84 + sway, -190)) for sway in WAVE))

    add("think", frame(look, near_hand=(-14, -160), gaze=-3))
    add("sit_read_right", frame(look, "right", seated=True, near_hand=(28, -122), far_hand=(66, -126), prop=menu(), gaze=4))
    bites = [(58, -112), (44, -136), (22, -156), (22, -156), (44, -136), (58, -112)]
    add("eat", *(frame(look, "right", "content" if y < -140 else "normal", seated=True, near_hand=(x - 12, y),
                       prop=fork(x - 12, y)) for x, y in bites))
    add("drink", *(frame(look, "right", "content" if y < -140 else "normal", seated=True, near_hand=(x - 14, y - 8),
                         prop=cup(x, y - 14)) for x, y in bites))


def add_worker(add, look):
    add("clean", *(frame(look, "up", far_hand=(62 + 2 * sway, -150), prop=ellipse(62 + 2 * sway, -158, 24, 14, p.GOLD))
                   for sway in WAVE))
    add("work", *(frame(look, "up", far_hand=(58, -150 + sway), near_hand=(-58, -150 - sway)) for sway in WAVE))
    add("talk", *(frame(look, mood=mood, far_hand=(68, -128)) for mood in ("talking", "normal")))
    add("cheer", *(frame(look, mood="happy", near_hand=(-84, -196 + sway), far_hand=(84, -196 + sway), bob=sway / 2)
                   for sway in WAVE))
    add("sad", frame(look, mood="annoyed", gaze=4, bob=5))
    add("shrug", *(frame(look, mood="annoyed", near_hand=(-76, -128 + sway), far_hand=(76, -128 + sway)) for sway in WAVE))


def add_heroine(add, look):
    carrying = {"far_hand": (62, -118), "prop": tray(62)}
    for facing in DIRECTIONS:
        add(f"walk_tray_{facing}", *walk(look, facing, **carrying))
        add(f"idle_tray_{facing}", frame(look, facing, **carrying), frame(look, facing, bob=2, **carrying))


def add_nanny(add, look):
    def holding(sway=0, crying=False, extra=None):
        return {"near_hand": (-24, -100), "far_hand": (40, -100), "prop": at(6, -122, baby(crying), extra, rotate=sway)}

    add("order", *(frame(look, mood="annoyed", **holding(sway / 2, crying=True)) for sway in WAVE))
    add("rock", *(frame(look, mood="content", gaze=4, **holding(sway)) for sway in WAVE))
    bottle = at(-4, -22, food.milk(), scale=0.5, rotate=-130)
    add("feed", *(frame(look, mood="happy", gaze=4, **holding(sway / 3, extra=bottle)) for sway in WAVE))
    for facing in DIRECTIONS:
        add(f"walk_baby_{facing}", *walk(look, facing, **holding()))


def make(output):
    for name, look in PEOPLE.items():
        def add(words, *frames, size=SIZE):
            output.animation(f"{name}_{words}" if words else name, SECTION, size, *frames)

        add_walker(add, look)
        (add_guest if name in GUESTS else add_worker)(add, look)
        if name in ("tamsa", "cousin"):
            add_heroine(add, look)
        if name == "nanny":
            add_nanny(add, look)
        if name == "entertainer":
            add("entertain", *(frame(look, mood="happy", near_hand=(-8 + sway, -112 - sway), far_hand=(84, -150),
                                     prop=violin(sway)) for sway in WAVE))

        output.image(f"portrait_{name}", "ui", (320, 360), at(160, 470, figure(look, mood="happy"), scale=1.5))
