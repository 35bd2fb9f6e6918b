"""The sound effects. The program asks for most of them by these ids."""
from kit.synth import glide, hiss, mix, note, run


def pop(pitch):
    return glide(pitch, 2 * pitch, 0.11, decay=25)


def whoosh(length=0.3):
    return hiss(length, brightness=0.06, attack=length / 2, decay=6)


def clink(name):
    return mix([(0, 1, glide(260, 150, 0.08, decay=40)), (0, 0.5, note("bell", name, 0.22))])


def pour():
    bubbles = [(index * 0.07, 0.5, pop(300 + 35 * index + 60 * (index % 3))) for index in range(8)]
    return mix([(0, 0.3, hiss(0.7, attack=0.1, decay=2)), *bubbles])


def till():
    return mix([(0, 0.5, hiss(0.08, 0.5, decay=30)), (0.09, 1, run("bell", "E6 A6", 0.07, 0.7))])


def make(output):
    interface = {
        "button": pop(420),
        "dialog_show": mix([(0, 0.4, whoosh(0.2)), (0.08, 1, run("marimba", "G4 D5", 0.06, 0.3))]),
        "dialog_hide": mix([(0, 0.4, whoosh(0.2)), (0.02, 1, run("marimba", "D5 G4", 0.06, 0.3))]),
    }
    for name, samples in interface.items():
        output.sound(name, samples, sections="default|sound", volume=0.35)

    soft = {
        "balloon_pops_up": pop(520),
        "cleaning_loop": mix([(0.25 * index, 1, hiss(0.22, 0.25 + 0.2 * (index % 2), 0.09, 6)) for index in range(4)], 1),
        "customer_eating_1_loop": mix([(start, 1, clink(name)) for start, name in [(0.1, "G6"), (0.9, "E6"), (1.3, "A6")]], 2.2),
        "for_memories_sparkles_loop": mix([(0, 1, run("bell", "E6 G6 C7 A6 G6 D7", 0.2))], 1.2),
        # The fuller the stock, the higher the pitch.
        **{f"stock_sounds{step}": pop(240 + 20 * step) for step in range(1, 10)},
        "coin1": run("bell", "B5 E6", 0.05, 0.3),
        "coin2": run("bell", "C#6 F#6", 0.05, 0.3),
        "coin3": run("bell", "D#6 G#6", 0.05, 0.3),
    }
    for name, samples in soft.items():
        output.sound(name, samples, volume=0.18)

    effects = {
        "1star_score_reached": run("bell", "C5 E5 G5 C6", 0.09, 0.9),
        "2star_score_reached": run("bell", "D5 F#5 A5 D6", 0.09, 0.9),
        "3star_score_reached": run("bell", "E5 G#5 B5 E6 G#6 B6", 0.08, 1.1),
        "buy_an_upgrade": mix([(0, 1, till()), (0.25, 0.7, run("marimba", "C5 E5 G5 C6"))]),
        "cash_register": till(),
        "customer_arrives": run("bell", "A5 F5", 0.2, 0.8),
        "customer_becomes_angry": run("pluck", "E4 Eb4 A3", 0.13),
        "customer_becomes_annoyed": run("pluck", "G4 E4", 0.13),
        "customer_finished_eating": clink("C6"),
        "customer_happy": run("marimba", "E5 G5 C6", 0.06),
        "customer_orders": run("marimba", "G5 C6", 0.1),
        "customer_sits_at_table": glide(190, 110, 0.16, decay=20),
        "customer_wants_to_pay": note("bell", "D6", 0.7),
        "food_on_tray": clink("A5"),
        "food_to_tray": whoosh(0.18),
        "for_memories_photoflash": mix([(0, 1, hiss(0.06, 0.7, 0.002, 50)), (0.09, 0.8, hiss(0.1, 0.4, 0.002, 35))]),
        "hint_open": run("keys", "C5 G5", 0.08),
        "ingamestorystarts": run("keys", "F4 A4 C5 F5", 0.11, 0.9),
        "map_unlock_new_area": run("bell", "G4 C5 E5 G5 C6 E6", 0.07, 0.9),
        "mini-game_pop-up": mix([(0, 1, pop(300)), (0.08, 1, run("marimba", "C5 D5 E5 G5", 0.05))]),
        "pour_juice": pour(),
        "remove_item_from_tray": glide(620, 220, 0.2),
        "serve_food_to_standing_customer": clink("E6"),
        "level_won": run("bell", "C5 E5 G5 C6", 0.11, 1.2),
        "level_lost": run("marimba", "E4 D4 C4", 0.22, 0.6),
        "shift_closed": run("bell", "G5 E5 C5", 0.28, 1.2),
        "tray_is_full": run("marimba", "D4 D4", 0.13, 0.25),
        "trophy_unlocked": mix([(0, 1, run("flute", "G4 C5 E5", 0.12, 0.16)), (0.36, 0.7, run("bell", "G5 C6 E6", 0.02, 1.2))]),
        "veska_mooddrop": glide(440, 250, 0.35, decay=6),
        "veska_negative_effect_customer": run("bass", "A3 F3 D3", 0.12, 0.35),
    }
    for name, samples in effects.items():
        output.sound(name, samples, volume=0.4)
