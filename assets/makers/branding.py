"""The splash screen and the fonts."""
import shutil

from kit import food
from kit import palette as p
from kit.figure import PEOPLE, figure
from kit.svg import at, circle, outlined, text

FONT_FILE = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
SPLASH_SIZE = (1400, 1200)


def splash():
    dishes = [at(700, 470, at(0, -400, circle(0, 0, 66, p.CREAM), at(0, 0, draw(), rotate=-turn)), rotate=turn)
              for draw, turn in zip(food.PRODUCTS.values(), range(-90, 91, 30))]
    return [circle(700, 470, 400, p.TEAL), circle(700, 470, 300, p.MINT), dishes,
            at(700, 850, figure(PEOPLE["tamsa"], mood="happy", far_hand=(84, -196)), scale=2),
            text(700, 1040, "Morsella", 250, p.CORAL, **outlined(p.CORAL, 44)), text(700, 1040, "Morsella", 250, p.CREAM),
            text(700, 1160, "Seat. Serve. Smile.", 70, p.MINT)]


def make(output):
    output.png("branding/morsella.png", SPLASH_SIZE, splash())
    output.png("branding/morsella_1024.png", SPLASH_SIZE, splash(), zoom=0.5)

    shutil.copyfile(FONT_FILE, output.path("fonts/main.ttf"))
    for name, outline in (("main_font", 0), ("main_stroke_font", 6)):
        output.path(f"fonts/{name}.lua").write_text('return "fonts/main.ttf"\n')
        output.resource("Font", name, "fonts", f"fonts/{name}.lua", sizes="40,60,100", outline=outline)
