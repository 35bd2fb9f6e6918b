"""A small synthesiser. A sound is a list of mono samples in -1..1; times are in seconds."""
import array
import functools
import math
import random

RATE = 44100

# Per instrument: the attack time, then each partial's frequency ratio, level and decay per second.
INSTRUMENTS = {
    "marimba": (0.002, [(1, 1, 7), (4, 0.25, 22), (9.2, 0.05, 50)]),
    "bell": (0.002, [(1, 1, 4), (2, 0.35, 6), (3, 0.15, 9), (5.4, 0.06, 14)]),
    "keys": (0.006, [(1, 1, 2.4), (2, 0.3, 3.5), (3, 0.1, 6), (4, 0.04, 9)]),
    "pluck": (0.003, [(1, 1, 6), (2, 0.5, 9), (3, 0.3, 13), (4, 0.15, 18)]),
    "bass": (0.008, [(1, 1, 3), (2, 0.4, 5), (3, 0.12, 8)]),
    "flute": (0.04, [(1, 1, 0.8), (2, 0.18, 1.2), (3, 0.06, 2)]),
}
RELEASE = 0.04
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def frequency(name):
    """The pitch of a note such as "A4", "F#5" or "Bb3"."""
    semitone = SEMITONES[name[0]] + name.count("#") - name[1:].count("b") + 12 * int(name[-1])
    return 440 * 2 ** ((semitone - 57) / 12)


def _times(length):
    return [index / RATE for index in range(int(length * RATE))]


def _shaped(samples, attack):
    """Fades both ends, so that nothing clicks."""
    count = len(samples)
    return [value * min(1, index / (attack * RATE), (count - index) / (RELEASE * RATE))
            for index, value in enumerate(samples)]


@functools.cache
def note(instrument, name, length):
    attack, partials = INSTRUMENTS[instrument]
    turn = 2 * math.pi * frequency(name)
    return _shaped([sum(level * math.exp(-decay * t) * math.sin(turn * ratio * t) for ratio, level, decay in partials)
                    for t in _times(length)], attack)


def glide(start, end, length, decay=12):
    """A sine that slides from one frequency to another: pops, drops and thuds."""
    return _shaped([math.exp(-decay * t) * math.sin(2 * math.pi * (start + (end - start) * t / (2 * length)) * t)
                    for t in _times(length)], 0.004)


def hiss(length, brightness=0.2, attack=0.01, decay=10):
    """Noise through a low-pass filter; `brightness` is 0..1."""
    dice = random.Random(1)
    samples = []
    value = 0
    for t in _times(length):
        value += brightness * (dice.uniform(-1, 1) - value)
        samples.append(value * math.exp(-decay * t) / math.sqrt(brightness))
    return _shaped(samples, attack)


def mix(parts, loop=None):
    """Sums (start, level, sound) parts. With a loop length, what rings past the end wraps round to the start."""
    parts = [(int(start * RATE), level, sound) for start, level, sound in parts]
    total = [0.0] * max(int((loop or 0) * RATE), *(start + len(sound) for start, _, sound in parts))
    for start, level, sound in parts:
        end = start + len(sound)
        total[start:end] = [old + level * new for old, new in zip(total[start:end], sound)]
    if loop:
        count = int(loop * RATE)
        for index, value in enumerate(total[count:]):
            total[index] += value
        del total[count:]
    return total


def run(instrument, names, step=0.08, length=0.5):
    """Notes one after another."""
    return mix((index * step, 1, note(instrument, name, length)) for index, name in enumerate(names.split()))


def pcm(samples):
    """16-bit samples at a common peak level."""
    gain = 0.8 * 32767 / max(map(abs, samples))
    return array.array("h", (round(value * gain) for value in samples)).tobytes()
