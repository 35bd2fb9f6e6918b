"""The café."""
from kit import food
from kit import palette as p
from kit.furniture import doorway, picture, room, rug, shelf, window, worktop
from kit.restaurant import add_room


def make(output):
    background = [
        room(wall=p.lighter(p.MINT, 0.3), stripe=p.MINT, panelling=p.TEAL, floor=p.SAND),
        shelf(300, 222, [p.CORAL, p.GOLD, p.TEAL, p.ROSE]), shelf(940, 222, [p.PLUM, p.ORANGE, p.LEAF, p.CORAL]),
        picture(760, 180, food.coffee()), window(1840, 140, p.CORAL), doorway(1530, p.CORAL),
        worktop(230, 1064, p.CORAL), rug(250, 800, 1510, 540, p.ROSE),
    ]
    add_room(output, "room1", background, cloth=p.CORAL, cushion=p.TEAL, counter=p.TEAL)
