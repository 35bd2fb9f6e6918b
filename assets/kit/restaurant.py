"""The pictures that every room with guests needs in its own sections."""
from kit import food, furniture
from kit.svg import at
from kit.symbols import centred, coin

def add_room(output, section, background, cloth, cushion, counter):
    output.image("background", section, furniture.ROOM_SIZE, background)
    output.image("table", section, furniture.TABLE_SIZE, furniture.table(cloth))
    output.image("chair_right", section, furniture.CHAIR_SIZE, furniture.chair(cushion))
    output.image("chair_left", section, furniture.CHAIR_SIZE, at(furniture.CHAIR_SIZE[0], 0, furniture.chair(cushion), flip=True))
    output.image("counter", section, furniture.COUNTER_SIZE, furniture.counter(counter))
    output.image("plant", section, furniture.PLANT_SIZE, furniture.plant(cushion))
    output.image("plate_right", section, furniture.PLATE_SIZE, *furniture.plates())
    for name, draw in food.PRODUCTS.items():
        output.image(f"plate{name}_right", section, furniture.PLATE_SIZE, *furniture.plates(name, draw))
    for name, drawing in furniture.STATIONS.items():
        output.image(f"button#{name}", section, furniture.STATION_SIZE, drawing)

    # A room offers exactly the products that have an icon here and whose parts its stations supply.
    icons = f"{section}_icons"
    for prefix, drawings in (("product", food.PRODUCTS), ("icon", food.PARTS)):
        for name, draw in drawings.items():
            output.image(prefix + name, icons, food.SIZE, centred(food.SIZE, draw()))
    melting = (centred(food.SIZE, food.melting_icecream(step / 5)) for step in range(1, 6))
    output.image("product#icecream_decay", icons, food.SIZE, *melting)
    output.image("pay_icon", icons, food.SIZE, centred(food.SIZE, coin()))
