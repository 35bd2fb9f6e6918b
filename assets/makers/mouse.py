"""The mouse that hides in every ordinary day."""
from kit import palette as p
from kit.svg import at, ellipse, line, shadow
from kit.symbols import mouse_face
from kit.synth import run

SIZE = (130, 120)


def pose(tilt):
    return [shadow(62, 112, 40, 5), line(f"M84 104Q{122 + tilt / 2} 108 {112 + tilt / 2} 72", p.ROSE, 6),
            ellipse(60, 92, 30, 24, p.darker(p.STONE, 0.1)), at(58, 52, mouse_face(), rotate=tilt)]


def make(output):
    output.image("mouse", "critters", SIZE, pose(-8), pose(8))
    output.sound("mouse_squeak", run("flute", "E6 G6", 0.06, 0.08), volume=0.3)
    output.sound("mouse_found", run("bell", "C6 E6 G6"))
