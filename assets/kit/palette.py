"""The game's colours. data/script/common/style.lua repeats those that texts use."""

INK = "#4a3333"
WHITE = "#ffffff"
CREAM = "#fff6e5"
SAND = "#f3dfbd"
WOOD = "#d9a066"
WALNUT = "#9c6644"
COFFEE = "#6b4430"
CORAL = "#f27863"
BERRY = "#d8445f"
ROSE = "#f8b9c0"
GOLD = "#ffc53d"
ORANGE = "#f79a3e"
LEAF = "#6dbb63"
MINT = "#bfe5d2"
TEAL = "#2fa39a"
SKY = "#a9dcf2"
BLUE = "#5690d6"
PLUM = "#8e6bb8"
STONE = "#b9b3b0"
SLATE = "#66707f"


def mix(first, second, amount):
    channels = [round(int(first[i:i + 2], 16) * (1 - amount) + int(second[i:i + 2], 16) * amount) for i in (1, 3, 5)]
    return "#{:02x}{:02x}{:02x}".format(*channels)


def darker(colour, amount=0.22):
    return mix(colour, INK, amount)


def lighter(colour, amount=0.35):
    return mix(colour, WHITE, amount)
