"""The music: short loops of a melody over chords, a bass and a shaker."""
from kit.synth import hiss, mix, note

CHORDS = {
    "C": ("C3", "G2", "E4 G4 C5"), "Dm": ("D3", "A2", "F4 A4 D4"), "Em": ("E3", "B2", "E4 G4 B4"),
    "F": ("F2", "C3", "F4 A4 C5"), "G": ("G2", "D3", "D4 G4 B4"), "Am": ("A2", "E3", "E4 A4 C5"),
}
STEPS_PER_BAR = 8
SWING = 0.2

# A bar is its chord and eight steps: a note, "-" to hold it or "." for a rest.
CAFE = """
C  E5 -  G5 E5 D5 C5 -  .  | Am C5 -  E5 C5 A4 -  .  G4 | F  A4 C5 F5 -  E5 -  D5 C5 | G  D5 -  -  .  G4 A4 B4 D5
C  E5 -  G5 E5 D5 C5 -  E5 | Am A5 -  G5 E5 C5 -  .  E5 | Dm F5 -  E5 D5 A4 -  B4 D5 | C  C5 -  -  -  .  .  .  .
F  A5 -  A5 G5 F5 -  C5 .  | Em G5 -  G5 E5 B4 -  .  .  | Dm F5 -  F5 E5 D5 -  A4 C5 | G  B4 -  D5 -  G5 -  .  .
F  A5 -  C6 A5 G5 F5 -  .  | C  G5 -  E5 C5 E5 -  G5 .  | G  F5 -  D5 B4 G4 -  B4 D5 | C  C5 -  -  .  .  G4 C5 D5
"""
STROLL = """
C  G4 -  C5 -  E5 -  -  D5 | Em B4 -  -  -  G4 -  .  .  | F  A4 -  C5 -  F5 -  -  E5 | G  D5 -  -  -  .  .  .  .
Am E5 -  -  D5 C5 -  A4 -  | F  C5 -  -  A4 F4 -  A4 -  | G  G4 -  B4 -  D5 -  F5 -  | C  E5 -  -  -  .  .  .  .
F  F5 -  -  E5 F5 -  A5 -  | C  G5 -  -  -  E5 -  C5 -  | Dm D5 -  F5 -  E5 -  C5 -  | G  D5 -  -  -  B4 -  .  .
"""


def loop(score, tempo, lead, shaker):
    step = 30 / tempo
    bars = [bar.split() for row in score.strip().splitlines() for bar in row.split("|")]
    brush = hiss(0.07, brightness=0.8, attack=0.008, decay=45)
    parts = []
    for number, (chord, *melody) in enumerate(bars):
        def time(index):
            return step * (number * STEPS_PER_BAR + index + SWING * (index % 2))

        root, fifth, harmony = CHORDS[chord]
        parts += [(time(0), 0.75, note("bass", root, 3 * step)), (time(4), 0.6, note("bass", fifth, 3 * step))]
        parts += [(time(index) + 0.012 * order, 0.16, note("keys", name, 1.6 * step))
                  for index in (2, 6) for order, name in enumerate(harmony.split())]
        for index, name in enumerate(melody):
            parts.append((time(index), shaker * (1 if index % 2 else 0.5), brush))
            if name not in "-.":
                held = next((count for count, later in enumerate(melody[index + 1:]) if later != "-"), 0)
                parts.append((time(index), 0.6, note(lead, name, (held + 1.3) * step)))
    return mix(parts, loop=len(bars) * STEPS_PER_BAR * step)


def make(output):
    output.music("MUSIC_GAME", loop(CAFE, 116, "marimba", shaker=0.06))
    output.music("MUSIC_menu", loop(STROLL, 88, "keys", shaker=0))
    output.music("MUSIC_map", loop(STROLL, 100, "flute", shaker=0.03))
